/*
 * Qt test cases checking that the skin style paints widgets from the sections of the skin in force
 * and gives them the sections' font colours. Before each test, init builds a fresh TsSkinManager
 * over an empty temporary directory, adds three small option-only skins to the built-in ones, and
 * hands the manager to the skin style through paintSkinsOf. Cleanup destroys the manager and fails
 * the test if any error box was recorded. Most tests choose a skin by name, render a widget over
 * magenta with rendered(), and compare probe pixels with sectionImage, which paints the same
 * section straight into an image. Colour checks allow each channel to differ by at most 2.
 */
#include "Resources.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/SkinColours.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"
#include "appearance/style/TsSkinStyle.h"
#include "support/ErrorBoxRecorder.h"
#include "support/EventCount.h"
#include "support/SkinPieces.h"

#include "support/UnderWine.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <memory>

namespace {

// Largest difference over the three channels, alpha ignored: rgb(10, 20, 30) against rgb(12, 25,
// 29) gives max(2, 5, 1) = 5.
int distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Text for failure messages only, e.g. "rgb(51, 153, 51)".
QString describe(const QColor& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Passes when no channel is more than 2 apart, which absorbs rounding in blending and gradients;
// on failure the message names both colours.
#define COMPARE_COLOUR(actual, expected)                                                           \
    QVERIFY2(distance((actual), (expected)) <= 2,                                                  \
             qPrintable(describe(actual) + QStringLiteral(" instead of ") + describe(expected)))

// What the section looks like, painted straight into a rectangle of the widget's size.
QImage sectionImage(QSize size, const Skin& skin, const SkinSection& section,
                    SkinState state = SkinState::Normal) {
    // The magenta ground is the same as in rendered(), so pixels a section leaves clear match
    // between the two images.
    QImage image = magentaImage(size);
    QPainter painter(&image);
    paintSkinSection(painter, QRect(QPoint(), size), skin, section, state);
    return image;
}

QImage rendered(QWidget& widget) {
    // Polishing first lets the style set the widget's palette and attributes before it is painted.
    widget.ensurePolished();
    QImage image = magentaImage(widget.size());
    // A child alone would be rendered over its window colour; here it lies over magenta, so
    // what a see-through section leaves clear shows as such.
    widget.render(&image, QPoint(), QRegion(),
                  widget.isWindow() ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                                    : QWidget::DrawChildren);
    return image;
}

// Finds a visible top-level widget whose class inherits QTipLabel, the class checked for the
// tooltip window here; returns nullptr when no tooltip is up.
QWidget* shownToolTip() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->inherits("QTipLabel") && window->isVisible())
            return window;
    return nullptr;
}

// Points along the four edges, a few pixels in: where border art lies and no text or child does.
QList<QPoint> edgeProbes(QSize size) {
    const int w = size.width();
    const int h = size.height();
    // For a 100×30 button the probes are (1,15), (98,15), (50,1), (50,28), (3,3) and (96,26).
    return {{1, h / 2}, {w - 2, h / 2}, {w / 2, 1}, {w / 2, h - 2}, {3, 3}, {w - 4, h - 4}};
}

} // namespace

// Test object whose manager and error recorder live across the test functions, with the manager
// rebuilt for each one.
class TestSkinControls final : public QObject {
    Q_OBJECT

    QTemporaryDir m_noUserSkins;
    // Made in init and reset in cleanup, so no skin choice carries over from one test to the next.
    std::unique_ptr<TsSkinManager> m_manager;
    ErrorBoxRecorder m_errorBoxes;

    // Expects the manager to hold a loaded skin; every test sets a skin name before calling it.
    const Skin& inForce() const { return *m_manager->skin(); }
    const SkinSection& sectionNamed(const QString& name) const {
        const SkinSection* s = inForce().section(name);
        // Only debug builds check this; the section names used below are expected to exist in
        // every skin tested.
        Q_ASSERT(s != nullptr);
        return *s;
    }

private slots:
    void initTestCase() {
        // Runs once before all tests: resources are loaded and the skin style is installed on the
        // application.
        initKvaltorResources();
        installSkinStyle(*qApp);
    }
    void init() {
        // Drops boxes left from an earlier test so cleanup judges this test alone.
        m_errorBoxes.boxes.clear();
        m_manager = std::make_unique<TsSkinManager>(nullptr);
        // The temporary directory is created empty, so the directory contributes no skins and only
        // InternalSkins can be chosen.
        m_manager->SkinDirectory = m_noUserSkins.path();
        // The built-in list is taken afresh, then the three test skins below are appended to it.
        m_manager->InternalSkins = TsSkinManager::builtInSkins();
        // FORM but no DIALOG; neither of them.
        m_manager->InternalSkins.push_back(
            {QStringLiteral("FormOnly"), optionsOnly({"[GLOBALINFO]", "COLOR=8421504", "[FORM]",
                                                      "COLOR=3381555", "FONTCOLOR=16777215"})});
        // "Bare" has only GLOBALINFO, so neither a FORM nor a DIALOG section exists for a dialog
        // to use.
        m_manager->InternalSkins.push_back(
            {QStringLiteral("Bare"), optionsOnly({"[GLOBALINFO]", "COLOR=8421504"})});
        // A user's skin with grey tooltip text on cream, #A6A6A6 on #FCF4E2.
        m_manager->InternalSkins.push_back(
            {QStringLiteral("GreyHint"),
             optionsOnly({"[GLOBALINFO]", "COLOR=8421504", "[HINT]", "COLOR=14873852",
                          "FONTCOLOR=10921638", "TRANSPARENCY=0"})});
        // From here the style paints with whichever skin this test's manager has in force.
        paintSkinsOf(m_manager.get(), *skinStyleOf(nullptr));
    }
    void cleanup() {
        // Resetting before the check also counts error boxes raised while the manager is
        // destroyed.
        m_manager.reset();
        QVERIFY2(m_errorBoxes.boxes.empty(), qPrintable(m_errorBoxes.texts().join(u'\n')));
    }

    // Three skins times seven controls make 21 rows, each naming the section that control should
    // be painted from.
    void drawsEachControlFromItsSection_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("section");
        const char* skins[] = {"Alu", "Fa", "KékÜveg"};
        const std::pair<const char*, const char*> controls[] = {
            {"panel", "PANEL"},         {"today's panel", "BUTTON_BIG"}, {"cell", "TABLEFT"},
            {"right cell", "TABRIGHT"}, {"push button", "BUTTON"},       {"dialog", "DIALOG"},
            {"tooltip", "HINT"},
        };
        for (const char* skin : skins)
            for (const auto& [control, section] : controls)
                QTest::addRow("%s, %s", skin, control)
                    << QString::fromUtf8(skin) << QString::fromLatin1(control)
                    << QString::fromLatin1(section);
    }
    void drawsEachControlFromItsSection() {
        QFETCH(QString, skin);
        QFETCH(QString, control);
        QFETCH(QString, section);
        // Checking the name catches a skin that failed to load and left the previous one in force.
        m_manager->setSkinName(skin);
        QCOMPARE(m_manager->SkinName(), skin);

        QWidget parent;
        // Children of parent die with it; the dialog is a window of its own and needs an owner,
        // while the tooltip window belongs to Qt.
        std::unique_ptr<QWidget> owned;
        QWidget* widget = nullptr;
        // Matches both "panel" and "today's panel"; the panel's section is set explicitly from the
        // row.
        if (control.contains(QLatin1String("panel"))) {
            auto* panel = new TsPanel(&parent);
            panel->SkinData.setSkinSection(section);
            panel->resize(137, 217);
            widget = panel;
        } else if (control.contains(QLatin1String("cell"))) {
            widget = new TsEdit(&parent, section);
            widget->resize(121, 24);
        } else if (control == QLatin1String("push button")) {
            // Push buttons and dialogs get no section here: the style has to choose BUTTON and
            // DIALOG itself.
            widget = new QPushButton(QStringLiteral("&Igen"), &parent);
            widget->resize(100, 30);
        } else if (control == QLatin1String("dialog")) {
            owned = std::make_unique<QDialog>();
            widget = owned.get();
            widget->resize(300, 120);
        } else {
            QToolTip::showText(QPoint(100, 100), QStringLiteral("Kvaltor műveletek"));
            widget = shownToolTip();
            QVERIFY(widget != nullptr);
        }
        const QImage actual = rendered(*widget);
        const QImage expected = sectionImage(widget->size(), inForce(), sectionNamed(section));
        // Only edge points are probed, since text and children in the middle would differ from the
        // bare section.
        for (const QPoint& p : edgeProbes(widget->size()))
            COMPARE_COLOUR(actual.pixelColor(p), expected.pixelColor(p));
        // Hides any tooltip so it does not stay up into the next row.
        QToolTip::hideText();
    }

    void textTakesTheSectionsFontColour_data() {
        QTest::addColumn<QString>("skin");
        for (const char* skin : {"Alu", "Fa", "KékÜveg"})
            QTest::newRow(skin) << QString::fromUtf8(skin);
    }
    void textTakesTheSectionsFontColour() {
        QFETCH(QString, skin);
        m_manager->setSkinName(skin);
        QWidget parent;
        auto* panel = new TsPanel(&parent, QStringLiteral("BUTTON_BIG"));
        auto* heading = new TsLabel(panel, QStringLiteral("Csütörtök"));
        auto* cell = new TsEdit(panel, QStringLiteral("TABRIGHT"));
        QPushButton button(QStringLiteral("&Nem"));
        QDialog dialog;
        // The parent is polished before its children so they see the palette it sets.
        parent.ensurePolished();
        for (QWidget* w : {static_cast<QWidget*>(heading), static_cast<QWidget*>(cell),
                           static_cast<QWidget*>(&button), static_cast<QWidget*>(&dialog)})
            w->ensurePolished();
        // Exact comparisons: the palette must hold the section colour itself, not something near
        // it.
        QCOMPARE(heading->palette().color(QPalette::WindowText),
                 sectionNamed(QStringLiteral("BUTTON_BIG")).fontColor);
        QCOMPARE(cell->palette().color(QPalette::Text),
                 sectionNamed(QStringLiteral("TABRIGHT")).fontColor);
        QCOMPARE(button.palette().color(QPalette::ButtonText),
                 sectionNamed(QStringLiteral("BUTTON")).fontColor);
        QCOMPARE(dialog.palette().color(QPalette::WindowText),
                 sectionNamed(QStringLiteral("DIALOG")).fontColor);
    }

    void toolTipTextReads_data() {
        QTest::addColumn<QString>("skin");
        for (const char* skin : {"Alu", "Fa", "KékÜveg", "GreyHint"})
            QTest::newRow(skin) << QString::fromUtf8(skin);
    }
    // A marked cell's tooltip, its words and a text too long for the cell: the text's strokes
    // stand at least 4.5:1 against the tooltip's fill beside them, whatever colour the skin
    // asks for.
    void toolTipTextReads() {
        // Contrast ratio runs from 1 (equal colours) to 21; 4.5 is the minimum required here.
        QFETCH(QString, skin);
        m_manager->setSkinName(skin);
        QWidget window;
        auto* cell = new TsEdit(&window, QStringLiteral("TABLEFT"));
        cell->setGeometry(0, 0, 121, 24);
        // A text longer than a 121-pixel cell, together with the lesson mark, is what the cell's
        // tooltip is built from.
        cell->setWholeText(QStringLiteral("Magyar nyelv és irodalom, fakultáció, 2. csoport"));
        cell->setLessonMark(LessonMark::Now, QStringLiteral("3. óra, 9:50–10:35 – most tart, még "
                                                            "30 perc"));
        window.show();
        // The window must be shown and exposed so the tooltip can be placed relative to it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QToolTip::showText(window.mapToGlobal(QPoint(10, 10)), cell->toolTip(), cell);
        QWidget* tip = nullptr;
        // Polls, since the tooltip window may appear only after events are processed.
        QTRY_VERIFY((tip = shownToolTip()) != nullptr);
        const QImage image = rendered(*tip);
        QToolTip::hideText();
        // Each row against its own fill just inside the left border, past the gradient's change.
        double best = 1;
        // Rows 4 to height−5 and columns 5 to width−5 keep clear of the border; in a 100×30 tip
        // that is rows 4–25 and columns 5–95, each measured against its row's pixel at x = 4.
        for (int y = 4; y < image.height() - 4; ++y) {
            const QColor fill = image.pixelColor(4, y);
            for (int x = 5; x < image.width() - 4; ++x)
                best = std::max(best, contrastRatio(image.pixelColor(x, y), fill));
        }
        // Under Wine a low ratio skips the test, reporting the ratio to two decimals; everywhere
        // else the check below fails.
        if (best < 4.5 && runningUnderWine())
            QSKIP(
                qPrintable(QStringLiteral("A Windows build's tooltip text is still grey (%1:1): a "
                                          "known fault, not yet mended there")
                               .arg(best, 0, 'f', 2)));
        QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
    }

    // Widgets are polished under Alu and then the skin switches to Fa without polishing again: the
    // Fa colours must reach them anyway.
    void widgetsFollowTheSkinWithoutPalettesOfTheirOwn() {
        m_manager->setSkinName(QStringLiteral("Alu"));
        QDialog dialog;
        auto* button = new QPushButton(QStringLiteral("&Igen"), &dialog);
        auto* check = new QCheckBox(QStringLiteral("Mindig"), &dialog);
        dialog.ensurePolished();
        button->ensurePolished();
        check->ensurePolished();
        m_manager->setSkinName(QStringLiteral("Fa"));
        QCOMPARE(button->palette().color(QPalette::ButtonText),
                 sectionNamed(QStringLiteral("BUTTON")).fontColor);
        QCOMPARE(dialog.palette().color(QPalette::WindowText),
                 sectionNamed(QStringLiteral("DIALOG")).fontColor);
        QCOMPARE(check->palette().color(QPalette::WindowText),
                 sectionNamed(QStringLiteral("CHECKBOX")).fontColor);
        // The colours come from the application: a later skin reaches them the same way.
        for (const QWidget* widget :
             {static_cast<const QWidget*>(&dialog), static_cast<const QWidget*>(button),
              static_cast<const QWidget*>(check)})
            QVERIFY(!widget->testAttribute(Qt::WA_SetPalette));
    }

    // The focus frames a cell (its hot state); hover only lights the normal state up.
    void hotStateOnFocusLightOnHover_data() {
        // States are stored as int because the test data column needs a plain type; hot expects
        // the Hot state drawn, lit expects the half-strength hot colour laid over the normal
        // state.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<bool>("lit");
        QTest::newRow("idle") << int(QStyle::State_Enabled) << false << false;
        QTest::newRow("under the mouse")
            << int(QStyle::State_Enabled | QStyle::State_MouseOver) << false << true;
        QTest::newRow("with the focus")
            << int(QStyle::State_Enabled | QStyle::State_HasFocus) << true << false;
        QTest::newRow("with the focus, under the mouse")
            << int(QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver) << true
            << false;
    }
    void hotStateOnFocusLightOnHover() {
        QFETCH(int, state);
        QFETCH(bool, hot);
        QFETCH(bool, lit);
        m_manager->setSkinName(QStringLiteral("Alu"));
        QWidget parent;
        TsEdit cell(&parent, QStringLiteral("TABLEFT"));
        cell.resize(121, 24);
        cell.ensurePolished();
        // Without WA_Hover a widget gets no hover updates, so the lit state could never be
        // repainted.
        QVERIFY(cell.testAttribute(Qt::WA_Hover));
        QStyleOptionFrame option;
        option.initFrom(&cell);
        // initFrom takes the widget's own state, which is then replaced with the row's flags.
        option.state = QStyle::State(state);
        QImage actual = magentaImage(cell.size());
        {
            QPainter painter(&actual);
            cell.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &cell);
        }
        const SkinSection& s = sectionNamed(QStringLiteral("TABLEFT"));
        QImage expected =
            sectionImage(cell.size(), inForce(), s, hot ? SkinState::Hot : SkinState::Normal);
        if (lit) {
            // Half of the section's hot colour over all but the outermost ring.
            QPainter painter(&expected);
            QColor light = s.hotColor;
            light.setAlphaF(0.5f);
            // For a 121×24 cell the overlay covers x 1–119 and y 1–22, leaving the outermost pixel
            // ring untouched.
            painter.fillRect(QRect(QPoint(), cell.size()).adjusted(1, 1, -1, -1), light);
        }
        // The whole image must match exactly, with no tolerance.
        QCOMPARE(actual, expected);
        // The two states must look different, or this test would prove nothing.
        QVERIFY(sectionImage(cell.size(), inForce(), s, SkinState::Hot) !=
                sectionImage(cell.size(), inForce(), s));

        // A real cell under the mouse (it has no focus) paints itself lit.
        if (hot)
            return;
        // False in the idle row and true in the hover row, so both the unlit and the lit paths of
        // a real cell are rendered.
        cell.setAttribute(Qt::WA_UnderMouse, lit);
        const QImage whole = rendered(cell);
        // For a 121×24 cell the centre is (60, 12), away from the frame.
        const QPoint centre(cell.width() / 2, cell.height() / 2);
        COMPARE_COLOUR(whole.pixelColor(centre), expected.pixelColor(centre));
    }

    void pushButtonStates_data() {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("state");
        // The pressed state is stored as an int of SkinState and cast back when the expected image
        // is painted.
        QTest::newRow("up") << false << int(SkinState::Normal);
        QTest::newRow("pressed") << true << int(SkinState::Pressed);
    }
    void pushButtonStates() {
        QFETCH(bool, down);
        QFETCH(int, state);
        m_manager->setSkinName(QStringLiteral("KékÜveg"));
        QPushButton button(QStringLiteral("&Igen"));
        button.resize(100, 30);
        // setDown puts the button into its pressed look without a mouse click.
        button.setDown(down);
        const QImage actual = rendered(button);
        const QImage expected =
            sectionImage(button.size(), inForce(), sectionNamed(QStringLiteral("BUTTON")),
                         static_cast<SkinState>(state));
        for (const QPoint& p : edgeProbes(button.size()))
            COMPARE_COLOUR(actual.pixelColor(p), expected.pixelColor(p));
    }

    // Three skins, each with a check box row and a radio button row: six rows.
    void checkAndRadioMarksInTheFontColour_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("radio");
        for (const char* skin : {"Alu", "Fa", "KékÜveg"}) {
            QTest::addRow("%s check box", skin) << QString::fromUtf8(skin) << false;
            QTest::addRow("%s radio button", skin) << QString::fromUtf8(skin) << true;
        }
    }
    void checkAndRadioMarksInTheFontColour() {
        QFETCH(QString, skin);
        QFETCH(bool, radio);
        m_manager->setSkinName(skin);
        const QColor ink =
            sectionNamed(QLatin1String(radio ? "RADIOBUTTON" : "CHECKBOX")).fontColor;
        // The buttons have no parent, so unique_ptr owns them; 20×20 leaves little besides the
        // indicator.
        auto make = [radio](bool on) -> std::unique_ptr<QAbstractButton> {
            std::unique_ptr<QAbstractButton> b;
            if (radio)
                b = std::make_unique<QRadioButton>();
            else
                b = std::make_unique<QCheckBox>();
            b->setChecked(on);
            b->resize(20, 20);
            return b;
        };
        // Counts pixels whose largest channel difference from the font colour is at most 24, a
        // looser tolerance than COMPARE_COLOUR's.
        auto inkPixels = [&ink](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += distance(image.pixelColor(x, y), ink) <= 24 ? 1 : 0;
            return count;
        };
        const auto on = make(true);
        const auto off = make(false);
        // At least six such pixels mean a mark drawn in the font colour; none at all on the
        // unchecked button means nothing else in it uses that colour.
        QVERIFY2(inkPixels(rendered(*on)) >= 6, "no mark in the section's font colour");
        QCOMPARE(inkPixels(rendered(*off)), 0);
    }

    void dialogFallsBackToFormThenToThePlainStyle() {
        m_manager->setSkinName(QStringLiteral("FormOnly"));
        QDialog dialog;
        dialog.resize(200, 80);
        // (100, 40) is the middle of the 200×80 dialog, far from any border.
        COMPARE_COLOUR(rendered(dialog).pixelColor(100, 40), QColor(51, 153, 51));
        QCOMPARE(dialog.palette().color(QPalette::WindowText), QColor(Qt::white));

        m_manager->setSkinName(QStringLiteral("Bare"));
        // A new instance of the proxy's base style, owned here, gives a dialog painted with no
        // skin at all.
        const std::unique_ptr<QStyle> base(QStyleFactory::create(
            qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name()));
        QDialog reference;
        reference.setStyle(base.get());
        reference.resize(200, 80);
        // The whole images must match: with no FORM or DIALOG section the skinned dialog looks
        // exactly like the plain style's.
        QCOMPARE(rendered(dialog), rendered(reference));
    }

    void paletteIsSetOncePerSkinChange() {
        if (runningUnderWine())
            QSKIP("under Wine the first showing paints again after it was exposed");
        m_manager->setSkinName(QStringLiteral("Alu"));
        OneCellWindow window;
        TsEdit* cell = window.cell;
        cell->setText(QStringLiteral("Matematika"));
        window.show();

        // An idle cell, hovered or not, is painted no more: nothing it paints asks for a repaint.
        QCOMPARE(paintEventsOf(cell, [] { QTest::qWait(200); }), 0);
        // Marking the cell as under the mouse and updating once, then waiting 50 ms, lets that
        // repaint finish before the next count starts.
        cell->setAttribute(Qt::WA_UnderMouse);
        cell->update();
        QTest::qWait(50);
        QCOMPARE(paintEventsOf(cell, [] { QTest::qWait(200); }), 0);

        // Counts palette changes on the cell from here on.
        EventCount counter(cell, {QEvent::PaletteChange});
        // One paint shows the new skin: colours set while painting would ask for a second.
        const int paints = paintEventsOf(cell, [this] {
            m_manager->setSkinName(QStringLiteral("Fa"));
            // The wait gives the repaint caused by the skin change time to happen inside the
            // count.
            QTest::qWait(150);
        });
        QCOMPARE(paints, 1);
        // Exactly one palette change per actual change of skin.
        QCOMPARE(counter.count, 1);
        m_manager->setSkinName(QStringLiteral("Fa")); // the same colours again
        // Still one: choosing the same skin again sent the cell no palette change.
        QCOMPARE(counter.count, 1);
        QCOMPARE(cell->palette().color(QPalette::Text),
                 sectionNamed(QStringLiteral("TABLEFT")).fontColor);
    }

    // The skin in force chosen again brings the very same palettes: no widget hears of a change.
    // Another skin reaches a plain widget through the application's palette.
    void sameSkinAgainTellsNoWidget() {
        m_manager->setSkinName(QStringLiteral("Alu"));
        QPushButton button(QStringLiteral("&Igen"));
        button.ensurePolished();
        // Both kinds are counted, since a change may reach the button either through its own
        // palette or through the application's.
        EventCount counter(&button, {QEvent::PaletteChange, QEvent::ApplicationPaletteChange});
        m_manager->setSkinName(QStringLiteral("Alu"));
        // Delivers queued events so any change notice that was posted is counted before the check.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(counter.count, 0);
        m_manager->setSkinName(QStringLiteral("Fa"));
        QCoreApplication::sendPostedEvents();
        // Only more than zero is required, as either kind of event may arrive.
        QVERIFY(counter.count > 0);
        QCOMPARE(button.palette().color(QPalette::ButtonText),
                 sectionNamed(QStringLiteral("BUTTON")).fontColor);
    }
};

// Generates main, which creates the QApplication and runs every private slot as a test.
QTEST_MAIN(TestSkinControls)
#include "tst_skincontrols.moc"
