/*
 * Tests the menu painting and metrics of TsSkinStyle, the proxy style installed once for the whole
 * application in initTestCase. init builds a fresh TsSkinManager over an empty temporary
 * directory, with the built-in skins followed by four skins made up here, and hands it to the
 * installed style. Menus are rendered into images over magenta at a chosen device pixel ratio. The
 * tests then probe single pixels or count pixels near a colour, with logical coordinates turned
 * into device pixels. cleanup destroys the manager and fails the test if any error box was
 * recorded.
 */
#include "Resources.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/TitleBarOption.h"
#include "appearance/style/TsSkinStyle.h"
#include "support/ErrorBoxRecorder.h"

#include "support/UnderWine.h"

#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Colours of the skins made up here, chosen far apart so a wrong one cannot pass.
const QColor plainPanel(250, 246, 236);
const QColor plainInk(40, 40, 120);
const QColor plainHot(30, 110, 60);
const QColor plainHotInk(255, 255, 255);
const QColor stripColour(200, 220, 150);

// The program's font: bold sans-serif, 13 pixels.
QFont programFont() {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Packs a colour as the skin files write it, red in the low byte: (128, 128, 128) gives 128 + 128
// * 256 + 128 * 65536 = 8421504, the value bareSkin writes directly.
QString windowsColour(const QColor& c) {
    return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Lines are joined with CRLF, a final CRLF is added, and the result is encoded as Latin-1 bytes.
QByteArray optionsText(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Menu sections in plain colours, no border art and no MENULINE; ICOLINE on request.
QByteArray plainSkin(bool withStrip) {
    // GLOBALINFO is mid grey with font colour 0. The menu panel and its items use the far-apart
    // colours above, so a probe cannot mistake one for another.
    QStringList lines = {
        "[GLOBALINFO]",
        "COLOR=" + windowsColour(QColor(128, 128, 128)),
        "FONTCOLOR=0",
        "[MAINMENU]",
        "COLOR=" + windowsColour(plainPanel),
        "FONTCOLOR=" + windowsColour(plainInk),
        "[MENUITEM]",
        "COLOR=" + windowsColour(plainPanel),
        "FONTCOLOR=" + windowsColour(plainInk),
        "HOTCOLOR=" + windowsColour(plainHot),
        "HOTFONTCOLOR=" + windowsColour(plainHotInk),
    };
    if (withStrip)
        lines << "[ICOLINE]"
              << "COLOR=" + windowsColour(stripColour);
    // Packed with Options.dat as its only entry, so the skin has no images.
    return writePackedSkin({{QStringLiteral("Options.dat"), optionsText(lines)}});
}

// The plain menu sections, with mark shapes of its own: a full square for the check mark and a
// square ring for the radio dot, neither of them anything the engine would draw by itself.
QByteArray markedSkin() {
    // Starts from the plain skin's entries and adds two 32 by 32 white shapes.
    std::vector<PackedEntry> entries = readPackedSkin(plainSkin(false));
    auto png = [](bool ring) {
        QImage shape(32, 32, QImage::Format_ARGB32);
        shape.fill(Qt::white);
        if (ring) {
            QPainter painter(&shape);
            // Clear composition replaces pixels with transparency; a transparent fill in the
            // default source-over mode would leave the white untouched and no hole.
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.fillRect(8, 8, 16, 16, Qt::transparent);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        shape.save(&buffer, "PNG");
        return bytes;
    };
    entries.push_back({QStringLiteral("CHECK.PNG"), png(false)});
    entries.push_back({QStringLiteral("RADIO.PNG"), png(true)});
    return writePackedSkin(entries);
}

// A skin with no menu sections at all.
QByteArray bareSkin() {
    // Has only GLOBALINFO and FORM, so the style finds no menu section to draw with.
    return writePackedSkin(
        {{QStringLiteral("Options.dat"),
          optionsText({"[GLOBALINFO]", "COLOR=8421504", "[FORM]", "COLOR=8421504"})}});
}

QColor blend(const QColor& from, const QColor& to, qreal amount) {
    // Each channel is mixed linearly and rounded half away from zero: halfway between 0 and 255 is
    // 127.5, which gives 128.
    auto mix = [amount](int a, int b) { return int(std::lround(a + (b - a) * amount)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

int distance(const QColor& a, const QColor& b) {
    // The largest difference in any one channel; alpha is not compared.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Whether every channel of colour lies strictly between those of two colours that differ in it.
bool strictlyBetween(const QColor& colour, const QColor& a, const QColor& b) {
    const auto between = [](int c, int x, int y) {
        // A channel on which both colours agree must match exactly. Otherwise it must lie strictly
        // inside: with panel red 250 and ink red 40, red must be 41 to 249.
        return x == y ? c == x : std::min(x, y) < c && c < std::max(x, y);
    };
    return colour != a && colour != b && between(colour.red(), a.red(), b.red()) &&
           between(colour.green(), a.green(), b.green()) &&
           between(colour.blue(), a.blue(), b.blue());
}

// The default tolerance of 2 allows for rounding in the painting.
bool near(const QColor& a, const QColor& b, int tolerance = 2) {
    return distance(a, b) <= tolerance;
}

QString describe(const QColor& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// On failure, prints both colours as rgb triples instead of a bare "false".
#define COMPARE_COLOUR(actual, expected)                                                           \
    QVERIFY2(near((actual), (expected)),                                                           \
             qPrintable(describe(actual) + QStringLiteral(" instead of ") + describe(expected)))

// "-" entries become separators; entry 1 is the first separator, which the tests reach as
// actions().at(1).
QStringList timetableCaptions() {
    return {"Írásvédelem bekapcsolása",
            "-",
            "Írásvédelem kikapcsolása",
            "-",
            "Skinek",
            "-",
            "Aluminium",
            "Famintás",
            "Kékes",
            "-",
            "Elrejt",
            "Mutat",
            "-",
            "Kilépés"};
}

std::unique_ptr<QMenu> timetableMenu() {
    auto menu = std::make_unique<QMenu>();
    for (const QString& caption : timetableCaptions()) {
        if (caption == QLatin1String("-"))
            menu->addSeparator();
        else
            menu->addAction(caption);
    }
    return menu;
}

// Returns the first action whose text matches exactly, or null if none does.
QAction* actionNamed(QMenu& menu, const QString& text) {
    const QList<QAction*> actions = menu.actions();
    for (QAction* action : actions)
        if (action->text() == text)
            return action;
    return nullptr;
}

// The menu as it paints itself, at the given device pixel ratio, over magenta.
QImage render(QMenu& menu, qreal scale) {
    // Polishing first lets the style's fonts and metrics take effect before sizeHint is read. The
    // image is the logical size times the scale, so a 150 by 200 menu at 2.0 gives 300 by 400
    // pixels. Magenta shows any pixel the menu leaves unpainted.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    QImage image((QSizeF(menu.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta);
    menu.render(&image);
    return image;
}

QPoint device(const QImage& image, QPointF logical) {
    const qreal scale = image.devicePixelRatio();
    // Both coordinates are floored: (0.5, 1.5) at scale 2 gives device pixel (1, 3), and at scale
    // 1 gives (0, 1).
    return QPoint(int(std::floor(logical.x() * scale)), int(std::floor(logical.y() * scale)));
}

QColor pixel(const QImage& image, QPointF logical) {
    return image.pixelColor(device(image, logical));
}

// Every device pixel of a logical rectangle.
template <typename F> void forEachPixel(const QImage& image, const QRect& logical, F&& visit) {
    // Covers the half-open device range of the rectangle, width * height * scale^2 pixels: 14 by
    // 14 at scale 2 visits 784.
    const QPoint from = device(image, logical.topLeft());
    const QPoint to =
        device(image, QPointF(logical.left() + logical.width(), logical.top() + logical.height()));
    for (int y = from.y(); y < to.y(); ++y)
        for (int x = from.x(); x < to.x(); ++x)
            visit(x, y, image.pixelColor(x, y));
}

int countNear(const QImage& image, const QRect& logical, const QColor& colour, int tolerance) {
    int count = 0;
    forEachPixel(image, logical, [&](int, int, const QColor& c) {
        if (near(c, colour, tolerance))
            ++count;
    });
    return count;
}

int farthestFrom(const QImage& image, const QRect& logical, const QColor& colour) {
    int farthest = 0;
    forEachPixel(image, logical, [&](int, int, const QColor& c) {
        farthest = std::max(farthest, distance(c, colour));
    });
    return farthest;
}

// The band of an item where its text lies, clear of its border art.
QRect textBand(const QRect& item) {
    // 6 pixels in from each side.
    return item.adjusted(6, 6, -6, -6);
}

} // namespace

class TestSkinStyle final : public QObject {
    Q_OBJECT

    QTemporaryDir m_noUserSkins;
    std::unique_ptr<TsSkinManager> m_manager;
    ErrorBoxRecorder m_errorBoxes;

    // Fails the current test unless the name selected is the one now in force.
    void useSkin(const QString& name) {
        m_manager->setSkinName(name);
        QVERIFY(m_manager->skin() != nullptr);
        QCOMPARE(m_manager->skin()->name(), name);
    }
    const SkinSection& section(const char* name) {
        const SkinSection* s = m_manager->skin()->section(QLatin1String(name));
        // Q_ASSERT checks only in debug builds; callers ask only for sections the chosen skin has.
        Q_ASSERT(s != nullptr);
        return *s;
    }

private slots:
    void initTestCase() {
        initKvaltorResources();
        installSkinStyle(*qApp, programFont());
    }
    // Each test gets a new manager, so a skin chosen earlier never carries over. Its directory is
    // the empty temporary one, so no user skin can shadow a name. Plain, Strip, Bare and Marked
    // follow the built-ins.
    void init() {
        m_errorBoxes.boxes.clear();
        m_manager = std::make_unique<TsSkinManager>(nullptr);
        m_manager->SkinDirectory = m_noUserSkins.path();
        m_manager->InternalSkins = TsSkinManager::builtInSkins();
        m_manager->InternalSkins.push_back({QStringLiteral("Plain"), plainSkin(false)});
        m_manager->InternalSkins.push_back({QStringLiteral("Strip"), plainSkin(true)});
        m_manager->InternalSkins.push_back({QStringLiteral("Bare"), bareSkin()});
        m_manager->InternalSkins.push_back({QStringLiteral("Marked"), markedSkin()});
        paintSkinsOf(m_manager.get(), *skinStyleOf(nullptr));
    }
    void cleanup() {
        // The manager is destroyed first, so a box raised while tearing down is still counted.
        m_manager.reset();
        QVERIFY2(m_errorBoxes.boxes.empty(), qPrintable(m_errorBoxes.texts().join(u'\n')));
    }

    // A second install must keep the same style object. The program font must reach plain menus
    // and the context menu QLineEdit makes for itself.
    void installsOnceWithTheProgramFont() {
        QStyle* style = QApplication::style();
        QVERIFY(qobject_cast<TsSkinStyle*>(style) != nullptr);
        installSkinStyle(*qApp);
        QCOMPARE(QApplication::style(), style);

        QMenu menu;
        menu.ensurePolished();
        QCOMPARE(menu.font().pixelSize(), 13);
        QVERIFY(menu.font().bold());
        QLineEdit edit;
        std::unique_ptr<QMenu> context(edit.createStandardContextMenu());
        context->ensurePolished();
        QCOMPARE(context->font().pixelSize(), 13);
        QVERIFY(context->font().bold());
    }

    void drawsTheBuiltInSkins_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<qreal>("scale");
        // Six rows; "%d00%%" with int(scale) gives names such as "Alu at 100%" and "Fa at 200%".
        for (const char* skin : {"Alu", "Fa", "KékÜveg"})
            for (qreal scale : {1.0, 2.0})
                QTest::addRow("%s at %d00%%", skin, int(scale)) << QString::fromUtf8(skin) << scale;
    }
    // Renders the timetable menu with one greyed item and one hot item, then checks the border art
    // at both edges, a one-pixel separator rule on bare panel, and normal, hot and greyed text.
    void drawsTheBuiltInSkins() {
        QFETCH(QString, skin);
        QFETCH(qreal, scale);
        useSkin(skin);
        const SkinSection& panel = section("MAINMENU");
        const SkinSection& item = section("MENUITEM");
        const SkinSection& line = section("MENULINE");

        auto menu = timetableMenu();
        QAction* disabled = actionNamed(*menu, QStringLiteral("Írásvédelem bekapcsolása"));
        QAction* hot = actionNamed(*menu, QStringLiteral("Famintás"));
        QAction* normal = actionNamed(*menu, QStringLiteral("Kilépés"));
        QAction* separator = menu->actions().at(1);
        disabled->setEnabled(false);
        menu->setActiveAction(hot);
        const QImage image = render(*menu, scale);

        // The panel's border art runs round the edge; its left slice is uniform down its length.
        const QImage border = m_manager->skin()->image(panel.bordersMask);
        const QColor edge = border.pixelColor(0, border.height() / 2);
        COMPARE_COLOUR(pixel(image, QPointF(0, menu->height() / 2.0)), edge);
        // width - 0.5 falls in the last device column at any scale: at 2.0 it gives pixel 2 *
        // width - 1.
        COMPARE_COLOUR(pixel(image, QPointF(menu->width() - 0.5, menu->height() / 2.0)), edge);

        // Beside the separator's rule lies the bare panel; the rule is one pixel high.
        const QRect sep = menu->actionGeometry(separator);
        // Integer half of the height, plus 0.5 to land in the middle of a pixel: a 9-pixel
        // separator at top 100 gives 104.5.
        const qreal ruleY = sep.top() + sep.height() / 2 + 0.5;
        COMPARE_COLOUR(pixel(image, QPointF(sep.center().x(), ruleY)), line.color);
        COMPARE_COLOUR(pixel(image, QPointF(sep.center().x(), ruleY - 1)), panel.color);
        COMPARE_COLOUR(pixel(image, QPointF(sep.center().x(), ruleY + 1)), panel.color);

        // An ordinary item: its fill right of the text, its text in the font colour.
        const QRect plain = menu->actionGeometry(normal);
        COMPARE_COLOUR(pixel(image, QPointF(plain.right() - 6, plain.center().y())), item.color);
        QVERIFY(countNear(image, textBand(plain), item.fontColor, 8) > 10);

        // The item under the mouse: hot fill, hot font colour, and no trace of the normal one.
        const QRect lit = menu->actionGeometry(hot);
        COMPARE_COLOUR(pixel(image, QPointF(lit.right() - 8, lit.center().y())), item.hotColor);
        QVERIFY(countNear(image, textBand(lit), item.hotFontColor, 8) > 10);
        // No pixel of the hot item's text band may be near the normal font colour.
        QCOMPARE(countNear(image, textBand(lit), item.fontColor, 8), 0);

        // A greyed item: text halfway between font and fill colour, never darker than that.
        const QRect grey = menu->actionGeometry(disabled);
        const QColor greyed = blend(item.fontColor, item.color, 0.5);
        QVERIFY(countNear(image, textBand(grey), greyed, 8) > 10);
        // Greyed text must stay no farther from the fill than the halfway colour is, with 8 of
        // tolerance, so full-strength ink there fails.
        QVERIFY2(farthestFrom(image, textBand(grey), item.color) <=
                     distance(greyed, item.color) + 8,
                 "a greyed item has text in more than half the font colour");
    }

    // Plain has no MENULINE and no border art, so the rule and the menu's outer edge must be
    // derived from the panel and ink colours, strictly between them in each channel.
    void plainColoursMakeRuleAndEdge() {
        useSkin(QStringLiteral("Plain"));
        auto menu = timetableMenu();
        const QImage image = render(*menu, 1);
        const QRect sep = menu->actionGeometry(menu->actions().at(1));
        const qreal ruleY = sep.top() + sep.height() / 2 + 0.5;
        // Rule and edge are drawn in the skin's own hue: between the panel and its ink.
        const QColor rule = pixel(image, QPointF(sep.center().x(), ruleY));
        QVERIFY2(strictlyBetween(rule, plainPanel, plainInk), qPrintable(rule.name()));
        // 2.5 above the separator's centre, within its height and clear of the rule; pixel 0 is
        // the edge and pixel 1 already bare panel.
        const qreal midY = sep.center().y() - 2.5;
        const QColor edge = pixel(image, QPointF(0.5, midY));
        QVERIFY2(strictlyBetween(edge, plainPanel, plainInk), qPrintable(edge.name()));
        COMPARE_COLOUR(pixel(image, QPointF(1.5, midY)), plainPanel);
    }

    // None of the built-in skins has ICOLINE; only the made-up Strip does.
    void stripOnlyWhereTheSkinHasOne_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("strip");
        QTest::newRow("Alu") << QStringLiteral("Alu") << false;
        QTest::newRow("Fa") << QStringLiteral("Fa") << false;
        QTest::newRow("KékÜveg") << QStringLiteral("KékÜveg") << false;
        QTest::newRow("with ICOLINE") << QStringLiteral("Strip") << true;
    }
    void stripOnlyWhereTheSkinHasOne() {
        QFETCH(QString, skin);
        QFETCH(bool, strip);
        useSkin(skin);
        const QColor fill = section("MENUITEM").color;
        auto menu = timetableMenu();
        const QImage image = render(*menu, 1);
        const QRect item = menu->actionGeometry(actionNamed(*menu, QStringLiteral("Kilépés")));
        const QRect sep = menu->actionGeometry(menu->actions().at(1));
        // Ten pixels in from the item's left: strip colour when the skin has one, plain item fill
        // otherwise.
        const QColor left = pixel(image, QPointF(item.left() + 10, item.center().y()));
        // With a strip, it must run on past the separator rows too, not stop at items.
        const QColor besideRule = pixel(image, QPointF(sep.left() + 10, sep.top() + 4.5));
        if (strip) {
            COMPARE_COLOUR(left, stripColour);
            COMPARE_COLOUR(besideRule, stripColour);
        } else {
            COMPARE_COLOUR(left, fill);
        }
        // Right of the text the item fill shows whether or not there is a strip.
        COMPARE_COLOUR(pixel(image, QPointF(item.right() - 6, item.center().y())), fill);
    }

    void fallsBackToTheBaseStyle_data() {
        QTest::addColumn<QString>("skin"); // empty: no skin in force
        QTest::newRow("no skin") << QString();
        QTest::newRow("skin without menu sections") << QStringLiteral("Bare");
    }
    // A second style is made by name from the installed proxy's base style, so the reference menu
    // is painted without the skin. The two must agree in size and in every pixel, hot item
    // included.
    void fallsBackToTheBaseStyle() {
        QFETCH(QString, skin);
        if (!skin.isEmpty())
            useSkin(skin);
        auto menu = timetableMenu();
        menu->setActiveAction(actionNamed(*menu, QStringLiteral("Famintás")));
        const std::unique_ptr<QStyle> base(QStyleFactory::create(
            qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name()));
        auto reference = timetableMenu();
        reference->setStyle(base.get());
        reference->setActiveAction(actionNamed(*reference, QStringLiteral("Famintás")));
        QCOMPARE(menu->sizeHint(), reference->sizeHint());
        QCOMPARE(render(*menu, 1), render(*reference, 1));
    }

    void checkAndRadioMarks_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("100%") << 1.0;
        QTest::newRow("200%") << 2.0;
    }
    void checkAndRadioMarks() {
        QFETCH(qreal, scale);
        useSkin(QStringLiteral("Alu"));
        const QColor ink = section("MENUITEM").fontColor;
        QMenu menu;
        QAction* checked = menu.addAction(QStringLiteral("Bekapcsolva"));
        QAction* unchecked = menu.addAction(QStringLiteral("Kikapcsolva"));
        for (QAction* a : {checked, unchecked})
            a->setCheckable(true);
        checked->setChecked(true);
        auto* group = new QActionGroup(&menu);
        QAction* chosen = group->addAction(QStringLiteral("Alu"));
        QAction* other = group->addAction(QStringLiteral("Fa"));
        for (QAction* a : {chosen, other}) {
            a->setCheckable(true);
            menu.addAction(a);
        }
        chosen->setChecked(true);
        const QImage image = render(menu, scale);

        // The 22 pixels at the item's left, where the mark is drawn.
        auto markColumn = [&menu](QAction* a) {
            const QRect r = menu.actionGeometry(a);
            return QRect(r.left(), r.top(), 22, r.height());
        };
        // 8 logical pixels of full ink, in device pixels: 8 at 100% and 32 at 200%.
        const int solid = int(8 * scale * scale); // a few logical pixels of full ink
        QVERIFY(countNear(image, markColumn(checked), ink, 8) >= solid);
        QVERIFY(countNear(image, markColumn(chosen), ink, 8) >= solid);
        COMPARE_COLOUR(pixel(image, QRectF(markColumn(chosen)).center()), ink);
        // Unchecked items must show nothing but fill in their mark column, not even a faint
        // outline.
        QCOMPARE(farthestFrom(image, markColumn(unchecked), section("MENUITEM").color), 0);
        QCOMPARE(farthestFrom(image, markColumn(other), section("MENUITEM").color), 0);
    }

    void marksTakeTheSkinsShapes_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("ownShapes");
        QTest::newRow("skin with CHECK.PNG and RADIO.PNG") << QStringLiteral("Marked") << true;
        QTest::newRow("skin without them") << QStringLiteral("Plain") << false;
    }
    void marksTakeTheSkinsShapes() {
        QFETCH(QString, skin);
        QFETCH(bool, ownShapes);
        useSkin(skin);
        QMenu menu;
        QAction* checked = menu.addAction(QStringLiteral("Bekapcsolva"));
        checked->setCheckable(true);
        checked->setChecked(true);
        auto* group = new QActionGroup(&menu);
        QAction* chosen = group->addAction(QStringLiteral("Alu"));
        chosen->setCheckable(true);
        chosen->setChecked(true);
        menu.addAction(chosen);
        menu.setActiveAction(chosen); // the mark takes the hot text colour on the hot item
        // Rendered at 2.0, so each logical pixel is 4 device pixels.
        const QImage image = render(menu, 2);

        auto mark = [&menu](QAction* a) {
            const QRect r = menu.actionGeometry(a);
            // A 14 by 14 square from 4 in from the left, centred on the item's height, so all = 14
            // * 14 * 4 = 784 device pixels.
            return QRect(r.left() + 4, r.center().y() - 7, 14, 14); // inside the 16-pixel mark
        };
        const int all = 14 * 14 * 4;
        const int checkInk = countNear(image, mark(checked), plainInk, 8);
        const int radioInk = countNear(image, mark(chosen), plainHotInk, 8);
        if (ownShapes) {
            // Every pixel of the skin's full square shows in the checked item's font colour.
            QCOMPARE(checkInk, all); // the square, in the item's font colour
            const QRect ring = mark(chosen);
            // The centre 4 by 4 logical pixels, 64 device pixels, must all show the hot fill
            // through the ring's transparent hole.
            QCOMPARE(
                countNear(image, QRect(ring.center() - QPoint(2, 2), QSize(4, 4)), plainHot, 8),
                4 * 4 * 4); // the ring's hole shows the hot fill
            QVERIFY(radioInk > all / 2);
        } else {
            // The engine's own marks are thinner shapes: some ink, but under a third of the 784
            // pixels, fewer than 262.
            QVERIFY(checkInk > 0 && checkInk < all / 3);
            QVERIFY(radioInk > 0 && radioInk < all / 3);
        }
    }

    // Separators must be 9 pixels high and items 22 to 26. In each item the first 20 pixels and a
    // band 11 to 4 pixels in from the right must be pure fill, top and bottom 4 pixels aside.
    void itemsAreRoomyWithTextInset() {
        if (runningUnderWine())
            QSKIP("Wine's stand-in font makes taller menu items than a Windows or Linux font");
        useSkin(QStringLiteral("KékÜveg"));
        const QColor fill = section("MENUITEM").color;
        auto menu = timetableMenu();
        const QImage image = render(*menu, 1);
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            const QRect r = menu->actionGeometry(action);
            if (action->isSeparator()) {
                QCOMPARE(r.height(), 9);
                continue;
            }
            QVERIFY2(r.height() >= 22 && r.height() <= 26, qPrintable(action->text()));
            // Nothing but fill in the left padding; the text ends well before the right edge.
            QCOMPARE(farthestFrom(image, QRect(r.left(), r.top() + 4, 20, r.height() - 8), fill),
                     0);
            QCOMPARE(
                farthestFrom(image, QRect(r.right() - 11, r.top() + 4, 8, r.height() - 8), fill),
                0);
        }
    }

    void followsTheSkinInForce() {
        useSkin(QStringLiteral("Bare"));
        auto menu = timetableMenu();
        // Measured while Bare is in force, before the switch to Alu.
        const QSize bareSize = menu->sizeHint();
        useSkin(QStringLiteral("Alu"));
        // Another skin may measure items otherwise; the menu must not keep the old layout.
        QCOMPARE(menu->sizeHint(), timetableMenu()->sizeHint());
        QVERIFY(menu->sizeHint() != bareSize);
        const QRect quit = menu->actionGeometry(actionNamed(*menu, QStringLiteral("Kilépés")));
        const QPointF probe(quit.right() - 6, quit.center().y());
        // The same probe point must show each new skin's item fill without recreating the menu.
        COMPARE_COLOUR(pixel(render(*menu, 1), probe), section("MENUITEM").color);
        useSkin(QStringLiteral("Fa"));
        COMPARE_COLOUR(pixel(render(*menu, 1), probe), section("MENUITEM").color);
    }

    void greyedItemsNeverTakeTheHighlight() {
        useSkin(QStringLiteral("Alu"));
        // The classic Windows style lets the keyboard rest on greyed items; ours must not.
        TsSkinStyle style(QStyleFactory::create(QStringLiteral("Windows")));
        paintSkinsOf(m_manager.get(), style);
        auto menu = timetableMenu();
        menu->setStyle(&style);
        QAction* disabled = actionNamed(*menu, QStringLiteral("Írásvédelem bekapcsolása"));
        disabled->setEnabled(false);
        menu->setActiveAction(disabled);
        // The greyed item cannot become the active action.
        QCOMPARE(menu->activeAction(), nullptr);
    }

    // The combo box stands in as the widget for a selected menu item option. For a widget that is
    // not a menu, painting, item size and panel width must all equal the base style's.
    void leavesOtherWidgetsToTheBaseStyle() {
        useSkin(QStringLiteral("Alu"));
        // Combo box pop-ups draw their items as menu items too, but are not menus.
        QComboBox combo;
        QStyleOptionMenuItem item;
        item.initFrom(&combo);
        item.rect = QRect(0, 0, 120, 24);
        item.text = QStringLiteral("Hétfő");
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.state |= QStyle::State_Selected;
        const QStyle* style = QApplication::style();
        const QStyle* base = qobject_cast<const QProxyStyle*>(style)->baseStyle();
        auto paint = [&](const QStyle* by) {
            QImage image(item.rect.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta);
            QPainter painter(&image);
            by->drawControl(QStyle::CE_MenuItem, &item, &painter, &combo);
            by->drawPrimitive(QStyle::PE_PanelMenu, &item, &painter, &combo);
            return image;
        };
        QCOMPARE(paint(style), paint(base));
        QCOMPARE(style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(40, 16), &combo),
                 base->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(40, 16), &combo));
        QCOMPARE(style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &combo),
                 base->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &combo));
    }

    // A skinned window's frame measures what the skin gives, asked of the style with the frame's
    // own options. Qt's own title bar option (a QMdiSubWindow's) keeps the base style's answers
    // whatever its version, so that no later Qt's option is taken for the skin's.
    void measuresTheSkinnedFrame_data() {
        QTest::addColumn<QString>("skin"); // empty: no skin in force
        QTest::addColumn<int>("titleHeight");
        QTest::addColumn<int>("borderWidth");
        QTest::newRow("no skin") << QString() << 24 << 4;
        QTest::newRow("Alu") << QStringLiteral("Alu") << 24 << 4;
        QTest::newRow("Fa") << QStringLiteral("Fa") << 24 << 5;
        QTest::newRow("made up") << QStringLiteral("Tall") << 31 << 7;
    }
    void measuresTheSkinnedFrame() {
        QFETCH(QString, skin);
        QFETCH(int, titleHeight);
        QFETCH(int, borderWidth);
        // Added again in each row; init rebuilds the skin list, so the rows never see two "Tall"
        // entries.
        const QStringList tall = {"[GLOBALINFO]", "TITLEHEIGHT=31", "BORDERWIDTH=7"};
        m_manager->InternalSkins.push_back(
            {QStringLiteral("Tall"),
             writePackedSkin({{QStringLiteral("Options.dat"), optionsText(tall)}})});
        if (!skin.isEmpty())
            useSkin(skin);
        const QStyle* style = QApplication::style();
        // Default-constructed options of the style's own types suffice for the metrics asked here.
        const SkinTitleBarOption title;
        const SkinWindowFrameOption frame;
        QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarHeight, &title), titleHeight);
        QCOMPARE(style->pixelMetric(TsSkinStyle::PM_WindowBorderWidth, &frame), borderWidth);

        const QStyle* base = qobject_cast<const QProxyStyle*>(style)->baseStyle();
        // Qt's title bar option in versions 1 to 3 must get the base style's height and close
        // button rectangle, not the skin's.
        for (const int version : {1, 2, 3}) {
            QStyleOptionTitleBar stock;
            stock.version = version;
            stock.rect = QRect(0, 0, 300, titleHeight);
            stock.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint;
            stock.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
            QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarHeight, &stock),
                     base->pixelMetric(QStyle::PM_TitleBarHeight, &stock));
            QCOMPARE(
                style->subControlRect(QStyle::CC_TitleBar, &stock, QStyle::SC_TitleBarCloseButton),
                base->subControlRect(QStyle::CC_TitleBar, &stock, QStyle::SC_TitleBarCloseButton));
        }
    }

    // The context menu QLineEdit creates for itself must use the skin's item fill and font colour,
    // checked on its last item.
    void lineEditContextMenuFollowsTheSkin() {
        useSkin(QStringLiteral("Fa"));
        QLineEdit edit(QStringLiteral("Matematika"));
        std::unique_ptr<QMenu> context(edit.createStandardContextMenu());
        const QImage image = render(*context, 1);
        const QList<QAction*> actions = context->actions();
        QAction* last = actions.last();
        const QRect r = context->actionGeometry(last);
        COMPARE_COLOUR(pixel(image, QPointF(r.right() - 6, r.center().y())),
                       section("MENUITEM").color);
        QVERIFY(countNear(image, textBand(r), section("MENUITEM").fontColor, 8) > 10);
    }
};

QTEST_MAIN(TestSkinStyle)
#include "tst_skinstyle.moc"
