/*
 * Checks what the accessibility layer reports for the timetable window: each lesson cell's role,
 * name, value and read-only state, the description P3 carries, and the names of the window, its
 * day columns and their headings. Each test builds its own TForm1 and reads it only through
 * QAccessible interfaces, never through the widgets' own getters. The fixture member is there so
 * that cleanup can check, after every test, that no error box appeared.
 */
#include "app/TForm1.h"
#include "app/Timetable.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"
#include "platform/FilePaths.h"
#include "support/AppFixture.h"

#include <QAccessible>
#include <QFile>
#include <QtTest>

// What a screen reader is told about the window, through the same interfaces the AT-SPI bridge
// asks.
class TestScreenReader final : public QObject {
    Q_OBJECT

    AppFixture m_app;

    // Shorthand for the interface Qt gives a widget; every assertion in this class reads its
    // answers through it.
    static QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }

private slots:
    // No test here expects an error box.
    void cleanup() { m_app.verifyNoBoxShown(); }

    // Cells are indexed day by day, eight lessons to a day, so index = day * 8 + (lesson - 1): 19
    // is 2 * 8 + 3, the third day's fourth lesson, and 39 is 4 * 8 + 7, the fifth day's eighth.
    void cellsAreNamedByDayAndLesson_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("Monday's first") << 0 << "Hétfő, 1. óra";
        QTest::newRow("Monday's last") << 7 << "Hétfő, 8. óra";
        QTest::newRow("Tuesday's first") << 8 << "Kedd, 1. óra";
        QTest::newRow("Wednesday's fourth") << 19 << "Szerda, 4. óra";
        QTest::newRow("Thursday's sixth") << 29 << "Csütörtök, 6. óra";
        QTest::newRow("Friday's last") << 39 << "Péntek, 8. óra";
    }
    void cellsAreNamedByDayAndLesson() {
        QFETCH(int, index);
        QFETCH(QString, name);
        TForm1 form;
        TsEdit* cell = form.cells()[index];
        // A subject is typed in so the test can show the name still gives the position while the
        // typed text goes to Value.
        cell->setText("Ének-zene");
        QAccessibleInterface* iface = of(cell);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Value), "Ének-zene");
    }

    // Five days of eight lessons make 40 cells, so a set of 40 names means no two cells share one;
    // the data-driven test above only samples six of them.
    void everyCellHasItsOwnName() {
        TForm1 form;
        QSet<QString> names;
        for (TsEdit* cell : form.cells())
            names.insert(of(cell)->text(QAccessible::Name));
        QCOMPARE(names.size(), 40);
    }

    void readOnlyFollowsTheWriteProtection() {
        TForm1 form;
        QAccessibleInterface* cell = of(form.Cs5);
        QVERIFY(cell->state().readOnly); // every start is protected
        // The actions are triggered directly, without a menu, and the state is asked again after
        // each toggle.
        form.ReadOnlyOff->trigger();
        QVERIFY(!cell->state().readOnly);
        form.ReadOnlyOn->trigger();
        QVERIFY(cell->state().readOnly);
    }

    // Three cases: a short text gives neither tooltip nor description; a longer one gives the
    // whole typed text, markup signs and repeated spaces included; a 1500-character text is cut to
    // 1000 characters plus an ellipsis.
    void descriptionIsTheTooltipsPlainText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        QTest::newRow("fits: none") << "Rajz"
                                    << "";
        const QString longText = "Matematika <b>és</b> fizika & kémia,   három  szóköz, "
                                 "Ének-zene és testnevelés a tornateremben";
        QTest::newRow("cut off: the whole text, as typed") << longText << longText;
        const QString huge = QString(1500, u'x');
        QTest::newRow("huge: what the tooltip shows") << huge << QString(1000, u'x') + u'…';
    }
    void descriptionIsTheTooltipsPlainText() {
        QFETCH(QString, text);
        QFETCH(QString, description);
        TForm1 form;
        form.P3->setText(text);
        // Only emptiness is compared with the tooltip; the exact text is checked through the
        // description.
        QCOMPARE(form.P3->toolTip().isEmpty(), description.isEmpty());
        QCOMPARE(of(form.P3)->text(QAccessible::Description), description);
        // A text that fits again takes the description away with the tooltip.
        form.P3->setText("Rajz");
        QCOMPARE(of(form.P3)->text(QAccessible::Description), QString());
    }

    // Lesson 0's row, made after the others, is met first and lesson 9's last, as on the screen
    // and by Tab.
    void extraRowsAreReadInTheirPlaces() {
        TForm1 form;
        Timetable timetable;
        // Day index 1 is the second column, the one whose names begin with Kedd.
        timetable.text(Week::A, 1, 0) = "Úszás";
        timetable.text(Week::A, 1, 9) = "Szakkör";
        form.showTimetable(timetable);
        QAccessibleInterface* column = of(form.panels()[1]);
        QStringList cells;
        // Only editable children are kept, so the heading and any other child cannot shift the
        // list; the expected names run from lesson 0 to lesson 9.
        for (int i = 0; i < column->childCount(); ++i) {
            if (column->child(i)->role() == QAccessible::EditableText)
                cells << column->child(i)->text(QAccessible::Name);
        }
        QStringList expected;
        for (int lesson = 0; lesson <= 9; ++lesson)
            expected << QStringLiteral("Kedd, %1. óra").arg(lesson);
        QCOMPARE(cells, expected);
    }

    // A column and its heading must carry the same day name, indexed by the same day number the
    // cells use.
    void windowColumnsAndHeadingsAreNamed() {
        TForm1 form;
        QCOMPARE(of(&form)->role(), QAccessible::Window);
        QCOMPARE(of(&form)->text(QAccessible::Name), "Kvaltor");
        const QStringList days{"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek"};
        for (int day = 0; day < TForm1::DayCount; ++day) {
            QAccessibleInterface* column = of(form.panels()[day]);
            QCOMPARE(column->role(), QAccessible::Grouping);
            QCOMPARE(column->text(QAccessible::Name), days[day]);
            QAccessibleInterface* heading = of(form.headings()[day]);
            QCOMPARE(heading->role(), QAccessible::StaticText);
            QCOMPARE(heading->text(QAccessible::Name), days[day]);
        }
    }
};

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
