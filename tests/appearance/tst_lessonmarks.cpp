#include "Resources.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/Skin.h"
#include "appearance/style/LessonMarkPainting.h"
#include "appearance/style/SkinColours.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsPanel.h"
#include "appearance/style/TsSkinStyle.h"
#include "support/ErrorBoxRecorder.h"
#include "support/EventCount.h"
#include "support/SkinPieces.h"
#include "support/UnderWine.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString nowWords = QStringLiteral("3. óra, 9:50–10:35 – most tart, még 12 perc");
const QString nextWords = QStringLiteral("4. óra, 10:45–11:30 – következik");

// The cell's panel as the style paints it in the given state.
QImage panelImage(TsEdit& cell, QStyle::State state, qreal scale = 1) {
    QStyleOptionFrame option;
    option.initFrom(&cell);
    option.state = state;
    QImage image = magentaImage(cell.size() * scale);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    cell.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &cell);
    return image;
}

int lightnessAt(const QImage& image, QPoint p) {
    return image.pixelColor(p).lightness();
}

// The built-in skins and an older one of a user's, each at 100 % and 200 %.
void everySkinAtBothScales() {
    QTest::addColumn<QString>("skin");
    QTest::addColumn<qreal>("scale");
    for (const char* skin : {"Alu", "Fa", "KékÜveg", "Old"})
        for (const qreal scale : {1.0, 2.0})
            QTest::addRow("%s at %d%%", skin, int(scale * 100)) << QString::fromUtf8(skin) << scale;
}
} // namespace

class TestLessonMarks final : public QObject {
    Q_OBJECT

    QTemporaryDir m_noUserSkins;
    std::unique_ptr<TsSkinManager> m_manager;
    ErrorBoxRecorder m_errorBoxes;

private slots:
    void initTestCase() {
        initKvaltorResources();
        installSkinStyle(*qApp);
    }
    void init() {
        m_manager = std::make_unique<TsSkinManager>(nullptr);
        m_manager->SkinDirectory = m_noUserSkins.path();
        m_manager->InternalSkins = TsSkinManager::builtInSkins();
        // A skin of the user's made before the marks: cells and a selection colour only.
        m_manager->InternalSkins.push_back(
            {QStringLiteral("Old"),
             optionsOnly({"[GLOBALINFO]", "COLOR=8421504", "[TABLEFT]", "COLOR=15790320",
                          "HOTCOLOR=16777215", "FONTCOLOR=0", "[SELECTION]", "COLOR=8388608"})});
        paintSkinsOf(m_manager.get(), *skinStyleOf(nullptr));
    }
    void cleanup() {
        m_manager.reset();
        QVERIFY2(m_errorBoxes.boxes.empty(), qPrintable(m_errorBoxes.texts().join(u'\n')));
    }

    // Each mark shows in every skin by a frame of another lightness than the cell's own edge,
    // not by a hue alone, at 100 % and 200 %; the lesson now has the wider frame.
    void markedCellsStandOut_data() { everySkinAtBothScales(); }
    void markedCellsStandOut() {
        QFETCH(QString, skin);
        QFETCH(qreal, scale);
        m_manager->setSkinName(skin);
        QCOMPARE(m_manager->SkinName(), skin);
        QWidget parent;
        TsEdit cell(&parent, QStringLiteral("TABLEFT"));
        cell.resize(121, 24);
        cell.ensurePolished();
        const QStyle::State idle = QStyle::State_Enabled;
        const QImage plain = panelImage(cell, idle, scale);
        cell.setLessonMark(LessonMark::Now, nowWords);
        const QImage now = panelImage(cell, idle, scale);
        cell.setLessonMark(LessonMark::Next, nextWords);
        const QImage next = panelImage(cell, idle, scale);

        // The left edge halfway down, and one (logical) pixel inside it.
        const int s = int(scale);
        const QPoint edge(0, 12 * s);
        const QPoint inside(1 * s, 12 * s);
        for (const QPoint p : {edge, inside})
            QVERIFY2(std::abs(lightnessAt(now, p) - lightnessAt(plain, p)) >= 40,
                     qPrintable(QStringLiteral("now at %1,%2").arg(p.x()).arg(p.y())));
        // The next lesson's frame is one pixel wide and dashed, inside the cell's own edge.
        const QPoint dash(1 * s, 14 * s);
        const QPoint gap(1 * s, 12 * s);
        QVERIFY(std::abs(lightnessAt(next, dash) - lightnessAt(plain, dash)) >= 25);
        QCOMPARE(next.pixelColor(gap), plain.pixelColor(gap));
        QCOMPARE(next.pixelColor(edge), plain.pixelColor(edge));
        QCOMPARE(next.pixelColor(QPoint(2 * s, 14 * s)), plain.pixelColor(QPoint(2 * s, 14 * s)));

        // Gone again, the cell is painted exactly as if it had never been marked.
        cell.setLessonMark(LessonMark::None, {});
        QCOMPARE(panelImage(cell, idle, scale), plain);
    }

    void marksReadInLuminance_data() { everySkinAtBothScales(); }
    // Measured against the cell as painted: the lesson now's band at least 4.5:1 with a "▸" in
    // it that reads on the band, the next one's dashes at least 3:1 and less than the band, so
    // that both still read in greyscale and to a colour-blind eye, the lesson now the most.
    void marksReadInLuminance() {
        QFETCH(QString, skin);
        QFETCH(qreal, scale);
        m_manager->setSkinName(skin);
        QWidget parent;
        TsEdit cell(&parent, QStringLiteral("TABLEFT"));
        cell.resize(121, 24);
        cell.ensurePolished();
        const QImage plain = panelImage(cell, QStyle::State_Enabled, scale);
        cell.setLessonMark(LessonMark::Now, nowWords);
        const QImage now = panelImage(cell, QStyle::State_Enabled, scale);
        cell.setLessonMark(LessonMark::Next, nextWords);
        const QImage next = panelImage(cell, QStyle::State_Enabled, scale);
        const int s = int(scale);

        // Against the cell's fill, inside its own edge line.
        double band = 21;
        for (int x = s; x < 10 * s; ++x)
            for (const int y : {2 * s, 5 * s, 19 * s, 21 * s})
                band = std::min(band, contrastRatio(now.pixelColor(x, y), plain.pixelColor(x, y)));
        QVERIFY2(band >= 4.5, qPrintable(QString::number(band)));
        const QPoint pointer(5 * s, 12 * s);
        QVERIFY(contrastRatio(now.pixelColor(pointer), now.pixelColor(1 * s, 12 * s)) >= 3);
        // The rest of the cell keeps its own look but for a light tint: the text reads on it.
        const QPoint middle(60 * s, 12 * s);
        QVERIFY(contrastRatio(now.pixelColor(middle), plain.pixelColor(middle)) < 1.5);

        double dashes = 21;
        for (const int y : {1, 2, 3, 4, 7, 8, 9, 10, 13, 14, 15, 16})
            dashes = std::min(dashes, contrastRatio(next.pixelColor(1 * s, y * s),
                                                    plain.pixelColor(1 * s, y * s)));
        QVERIFY2(dashes >= 3, qPrintable(QString::number(dashes)));
        QVERIFY(dashes < band);
    }

    // The text of a cell marked now starts after the band, and comes back when the mark goes.
    void textMakesRoomForTheBand() {
        QWidget parent;
        TsEdit cell(&parent, QStringLiteral("TABLEFT"));
        cell.resize(121, 24);
        const int plain = cell.textMargins().left();
        cell.setLessonMark(LessonMark::Next, nextWords);
        QCOMPARE(cell.textMargins().left(), plain);
        cell.setLessonMark(LessonMark::Now, nowWords);
        QVERIFY(cell.textMargins().left() > LessonNowBandWidth);
        cell.setLessonMark(LessonMark::None, {});
        QCOMPARE(cell.textMargins().left(), plain);
    }

    // Hover lights the cell without a frame; only the focus frames it.
    void hoverIsNotFocus_data() {
        QTest::addColumn<QString>("skin");
        for (const char* skin : {"Alu", "Fa", "KékÜveg", "Old"})
            QTest::newRow(skin) << QString::fromUtf8(skin);
    }
    void hoverIsNotFocus() {
        QFETCH(QString, skin);
        m_manager->setSkinName(skin);
        QWidget parent;
        TsEdit cell(&parent, QStringLiteral("TABLEFT"));
        cell.resize(121, 24);
        cell.ensurePolished();
        const QImage idle = panelImage(cell, QStyle::State_Enabled);
        const QImage hover = panelImage(cell, QStyle::State_Enabled | QStyle::State_MouseOver);
        const QImage focus = panelImage(cell, QStyle::State_Enabled | QStyle::State_HasFocus);
        const QImage both = panelImage(cell, QStyle::State_Enabled | QStyle::State_HasFocus |
                                                 QStyle::State_MouseOver);
        QVERIFY(hover != focus);
        QCOMPARE(both, focus);
        const QPoint centre(60, 12);
        QVERIFY(lightnessAt(hover, centre) > lightnessAt(idle, centre));
        // The outermost ring stays the idle cell's edge.
        for (const QPoint p : {QPoint(0, 12), QPoint(60, 0), QPoint(120, 12), QPoint(60, 23)})
            QCOMPARE(hover.pixelColor(p), idle.pixelColor(p));
        // A greyed cell is never lit.
        QCOMPARE(panelImage(cell, QStyle::State_MouseOver), panelImage(cell, QStyle::State_None));
    }

    // The focus frame stays visible around a marked cell.
    void focusFrameShowsAroundMark() {
        m_manager->setSkinName(QStringLiteral("Alu"));
        QWidget parent;
        TsEdit cell(&parent, QStringLiteral("TABLEFT"));
        cell.resize(121, 24);
        cell.ensurePolished();
        const QStyle::State focused = QStyle::State_Enabled | QStyle::State_HasFocus;
        const QImage focus = panelImage(cell, focused);
        cell.setLessonMark(LessonMark::Now, nowWords);
        const QImage both = panelImage(cell, focused);
        QCOMPARE(both.pixelColor(0, 12), focus.pixelColor(0, 12));
        QVERIFY(both.pixelColor(2, 12) != focus.pixelColor(2, 12));
    }

    void wordsInToolTipAndDescription_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("short text") << QStringLiteral("Matek") << true;
        QTest::newRow("empty cell") << QString() << true;
        QTest::newRow("too long") << QStringLiteral(
                                         "Magyar nyelv és irodalom, fakultáció, 2. csoport")
                                  << false;
    }
    void wordsInToolTipAndDescription() {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QWidget parent;
        TsEdit cell(&parent, QStringLiteral("TABLEFT"));
        cell.resize(121, 24);
        cell.setWholeText(text);
        QCOMPARE(cell.textFits(), fits);
        const QString tipBefore = cell.toolTip();
        const QString descriptionBefore = cell.accessibleDescription();

        cell.setLessonMark(LessonMark::Now, nowWords);
        QCOMPARE(cell.lessonMark(), LessonMark::Now);
        QVERIFY(cell.toolTip().contains(nowWords));
        if (fits) {
            QCOMPARE(cell.accessibleDescription(), nowWords);
        } else {
            // The words first, the long text below them.
            QVERIFY(cell.toolTip().indexOf(nowWords) <
                    cell.toolTip().indexOf(QStringLiteral("fakult")));
            QCOMPARE(cell.accessibleDescription(), nowWords + u'\n' + text);
        }
        cell.setLessonMark(LessonMark::Next, nextWords);
        QVERIFY(cell.toolTip().contains(nextWords));
        QVERIFY(!cell.toolTip().contains(nowWords));
        QVERIFY(cell.accessibleDescription().startsWith(nextWords));

        // Words are escaped like any text of a tooltip.
        cell.setLessonMark(LessonMark::Next, QStringLiteral("<b>x</b>"));
        QVERIFY(cell.toolTip().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));

        cell.setLessonMark(LessonMark::None, nextWords);
        QCOMPARE(cell.lessonMark(), LessonMark::None);
        QCOMPARE(cell.toolTip(), tipBefore);
        QCOMPARE(cell.accessibleDescription(), descriptionBefore);
    }

    // The clock sets the marks every second: the same again costs no paint and no change.
    void sameMarkAgainChangesNothing() {
        if (runningUnderWine())
            QSKIP("under Wine the first showing paints again after it was exposed");
        m_manager->setSkinName(QStringLiteral("Fa"));
        OneCellWindow window;
        TsEdit* cell = window.cell;
        cell->setWholeText(QStringLiteral("Matematika"));
        window.show();

        QVERIFY(paintEventsOf(cell, [cell] {
                    cell->setLessonMark(LessonMark::Now, nowWords);
                    QTest::qWait(100);
                }) > 0);
        EventCount changes(cell, {QEvent::ToolTipChange});
        const int paints = paintEventsOf(cell, [cell] {
            for (int tick = 0; tick < 3; ++tick) {
                cell->setLessonMark(LessonMark::Now, QString(nowWords)); // an equal, new string
                QTest::qWait(50);
            }
        });
        QCOMPARE(paints, 0);
        QCOMPARE(changes.count, 0);
        // Only the words change (a minute less left): the tooltip follows, the cell is not
        // repainted.
        const QString later = QStringLiteral("3. óra, 9:50–10:35 – most tart, még 11 perc");
        QCOMPARE(paintEventsOf(cell,
                               [cell, &later] {
                                   cell->setLessonMark(LessonMark::Now, later);
                                   QTest::qWait(50);
                               }),
                 0);
        QVERIFY(cell->toolTip().contains(later));
    }

    // Not a check: with KVALTOR_SHOTS naming a folder, a day column with a lesson now, the next
    // one, a hovered and a focused cell in each skin at 100 % and 200 %, to be looked at.
    void pictures() {
        const QString folder = qEnvironmentVariable("KVALTOR_SHOTS");
        if (folder.isEmpty())
            QSKIP("KVALTOR_SHOTS names no folder to draw into");
        const QStringList texts{
            "Matek", "Magyar nyelv és irodalom", "Történelem", "Angol", "Tesi", "Fizika", "Kémia",
            "Rajz"};
        const std::pair<const char*, const char*> skins[] = {
            {"Alu", "Alu"}, {"Fa", "Fa"}, {"KékÜveg", "KekUveg"}};
        for (const auto& [name, fileName] : skins) {
            m_manager->setSkinName(QString::fromUtf8(name));
            QWidget window;
            window.resize(145, 230);
            auto* panel = new TsPanel(&window);
            panel->setGeometry(4, 4, 137, 222);
            QList<TsEdit*> cells;
            for (int lesson = 0; lesson < 8; ++lesson) {
                auto* cell = new TsEdit(panel, QStringLiteral("TABLEFT"));
                cell->setGeometry(8, 24 + 24 * lesson, 121, 24);
                cell->setWholeText(texts[lesson]);
                cell->setReadOnly(true);
                cells << cell;
            }
            cells[2]->setLessonMark(LessonMark::Now, nowWords);
            cells[3]->setLessonMark(LessonMark::Next, nextWords);
            cells[5]->setAttribute(Qt::WA_UnderMouse);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.activateWindow();
            cells[7]->setFocus();
            QTest::qWait(50);
            for (const int scale : {1, 2}) {
                QImage image(window.size() * scale, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(scale);
                window.render(&image);
                QVERIFY(image.save(QStringLiteral("%1/marks-%2-%3x.png")
                                       .arg(folder, QLatin1String(fileName))
                                       .arg(scale)));
            }
        }
    }
};

QTEST_MAIN(TestLessonMarks)
#include "tst_lessonmarks.moc"
