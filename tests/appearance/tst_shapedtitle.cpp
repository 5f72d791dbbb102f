/*
 * Tests ShapedTitle, which lays out a title text in a font and draws it. One test feeds texts tick
 * by tick, like a running clock, and checks the bool returned by the last setText, which reports
 * whether the unchanged head was kept. Another shows that a new font always means laying out again
 * and gives a new width. The last draws the title into an image after two setText calls and
 * compares it pixel for pixel, and by width, with a QStaticText of the whole text.
 */
#include "appearance/style/ShapedTitle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QtTest>

namespace {
// A pixel size, not a point size, keeps the glyph metrics independent of the screen's resolution.
QFont titleFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Both renderings start from the same opaque white pixels, so any difference comes from the
// drawing.
QImage canvas() {
    QImage image(600, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}
} // namespace

class TestShapedTitle final : public QObject {
    Q_OBJECT

private slots:
    // The head is shaped again only when it changes: not for the seconds, the minutes or the
    // hours of a clock, but for a new day or a first text. The texts come one a tick.
    void headKeptWhileOnlyTheEndChanges_data() {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<bool>("kept");
        const QString day =
            QStringLiteral("Kvaltor -- Ma 2024. 03. 15. Péntek van.  A pontos idő: ");
        // With no earlier text there is no head to keep, so the result is false.
        QTest::newRow("first text") << QStringList{day + "9:05:07"} << false;
        QTest::newRow("next second")
            << QStringList{day + "9:05:06", day + "9:05:07", day + "9:05:08"} << true;
        QTest::newRow("next hour")
            << QStringList{day + "9:59:58", day + "9:59:59", day + "10:00:00"} << true;
        // The changing digits are followed by a fixed " pm", and the head is still kept.
        QTest::newRow("12-hour clock")
            << QStringList{day + "9:05:06 pm", day + "9:05:07 pm", day + "9:05:08 pm"} << true;
        QTest::newRow("next day")
            << QStringList{day + "23:59:58", day + "23:59:59",
                           QStringLiteral(
                               "Kvaltor -- Ma 2024. 03. 16. Szombat van.  A pontos idő: 0:00:00")}
            << false;
        // Setting the text it already holds also reports true.
        QTest::newRow("laid out again")
            << QStringList{day + "9:05:06", day + "9:05:07", day + "9:05:07"} << true;
    }
    void headKeptWhileOnlyTheEndChanges() {
        QFETCH(QStringList, ticks);
        QFETCH(bool, kept);
        ShapedTitle title;
        // Only the last call's result is compared; the earlier ticks just bring the title to its
        // state.
        bool last = false;
        for (const QString& text : ticks)
            last = title.setText(text, titleFont());
        QCOMPARE(last, kept);
        QCOMPARE(title.text(), ticks.last());
    }

    void anotherFontShapesAgain() {
        ShapedTitle title;
        const QString text = QStringLiteral("Ma 15. Péntek van.  A pontos idő: 9:05:07");
        title.setText(text, titleFont());
        // Set twice so the title has a kept head before the font changes.
        title.setText(text, titleFont());
        QFont larger = titleFont();
        larger.setPixelSize(16);
        QVERIFY(!title.setText(text, larger));
        // The width is the font's float advance at the new size, rounded up to a whole pixel.
        QCOMPARE(title.width(), qCeil(QFontMetricsF(larger).horizontalAdvance(text)));
    }

    // Drawn in two parts, the title looks exactly as the whole text shaped at once would.
    void drawsAsTheWholeText_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        const QString day =
            QStringLiteral("Kvaltor -- Ma 2024. 03. 15. Péntek van.  A pontos idő: ");
        QTest::newRow("seconds") << day + "9:05:07" << day + "9:05:08";
        QTest::newRow("hours") << day + "9:59:59" << day + "10:00:00";
        QTest::newRow("am/pm") << day + "11:59:59 am" << day + "12:00:00 pm";
        // Letters whose spacing depends on their neighbour sit at the changing end, so drawing
        // head and end apart must keep that spacing for the images to match.
        QTest::newRow("kerning pairs at the end") << "AVA To: Ta"
                                                  << "AVA To: Te";
        // An empty text before means the second call is the title's first real layout.
        QTest::newRow("first text") << QString() << day + "9:05:08";
    }
    void drawsAsTheWholeText() {
        QFETCH(QString, before);
        QFETCH(QString, text);
        const QFont font = titleFont();
        const QPointF at(7, 6);

        QImage whole = canvas();
        {
            QPainter painter(&whole);
            painter.setFont(font);
            QStaticText shaped(text);
            shaped.setTextFormat(Qt::PlainText);
            // prepare with an identity transform lays the text out once, in this font, before
            // drawing.
            shaped.prepare(QTransform(), font);
            painter.drawStaticText(at, shaped);
        }
        ShapedTitle title;
        title.setText(before, font);
        title.setText(text, font);
        QImage parts = canvas();
        {
            QPainter painter(&parts);
            painter.setFont(font);
            // Drawn at the same point as the reference; the whole canvas is passed as the
            // rectangle.
            title.draw(painter, at, parts.rect());
        }
        // QImage equality compares every pixel, so even a one-pixel shift of one glyph fails.
        QCOMPARE(parts, whole);
        // A fresh QStaticText is prepared only to read the whole text's size; the title's width
        // must be that width rounded up.
        QStaticText shaped(text);
        shaped.prepare(QTransform(), font);
        QCOMPARE(title.width(), qCeil(shaped.size().width()));
    }
};

QTEST_MAIN(TestShapedTitle)
#include "tst_shapedtitle.moc"
