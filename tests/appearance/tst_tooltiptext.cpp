/*
 * Tests toolTipText, which turns a cell's text into tooltip markup from a font, a pixel width and
 * a character limit. Each case passes text through toolTipText, then shownLines renders the
 * returned markup back to plain text and splits it into the lines a reader would see. The checks
 * cover markup shown literally, kept blanks, cutting with an ellipsis, wrapping between words
 * within the width, and the cost of huge input. The last test shows the result through the real
 * QToolTip and measures the label it creates.
 */
#include "appearance/style/ToolTipText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest>

namespace {
// Pixel width passed to every toolTipText call, and the upper bound each shown line's advance is
// checked against.
constexpr int maxWidth = 400;

QStringList shownLines(const QString& tip) {
    // Rendered breaks can come back as QChar::LineSeparator rather than newlines, so both are made
    // newlines before splitting into lines.
    QString text = QTextDocumentFragment::fromHtml(tip).toPlainText();
    return text.replace(QChar::LineSeparator, u'\n').split(u'\n');
}

// Finds QToolTip's label by its class name among top-level widgets, and returns nullptr until it
// is visible so QTRY_VERIFY can poll for it.
QLabel* shownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    return nullptr;
}
} // namespace

// The text of a cell's tooltip: as wide as it needs, cut where it would cost too much.
class TestToolTipText final : public QObject {
    Q_OBJECT

private slots:
    void lines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a short text on one line")
            << "Ének-zene és rajz szakkör" << QStringList{"Ének-zene és rajz szakkör"};
        QTest::newRow("markup shown as it is")
            << "<b>Ének</b> & zene" << QStringList{"<b>Ének</b> & zene"};
        QTest::newRow("blanks kept inside a line")
            << "Matek   (2 óra)" << QStringList{"Matek   (2 óra)"};
        // With a limit of 30, the first 30 characters ("Ne " 3, "felejtsd " 12, "el " 15, "a " 17,
        // "tornazsákot " 29, "é" 30) are kept and "…" is appended.
        QTest::newRow("cut after 30 characters") << "Ne felejtsd el a tornazsákot és a tollat!"
                                                 << QStringList{"Ne felejtsd el a tornazsákot é…"};
    }
    void lines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // The last argument is a character limit, so every row but the last stays under it and
        // comes back unchanged.
        QCOMPARE(shownLines(toolTipText(text, QToolTip::font(), maxWidth, 30)), lines);
    }

    void aLongTextBreaksBetweenWordsWithinTheWidth() {
        QStringList words;
        // Sixty hyphenated words of about eleven characters each; the limit of 10000 is never
        // reached, so only wrapping shapes the lines.
        for (int i = 0; i < 60; ++i)
            words.append(QStringLiteral("Ének-zene%1").arg(i));
        const QString text = words.join(u' ');
        const QStringList lines = shownLines(toolTipText(text, QToolTip::font(), maxWidth, 10000));
        QVERIFY(lines.size() > 2);
        const QFontMetrics metrics(QToolTip::font());
        for (const QString& line : lines) {
            QVERIFY2(metrics.horizontalAdvance(line) <= maxWidth, qPrintable(line));
            // No early breaks: every line but the last fills most of the width.
            if (&line != &lines.last())
                QVERIFY2(metrics.horizontalAdvance(line) > maxWidth * 3 / 4, qPrintable(line));
        }
        // Broken at blanks (which go) or after hyphens.
        QCOMPARE(lines.join(QString()).remove(u' '), QString(text).remove(u' '));
    }

    void aHugeTextCostsOnlyItsBeginning() {
        // Eight million characters with no blanks; only the first 1000 and the ellipsis may come
        // back.
        const QString huge(8 * 1024 * 1024, u'x');
        const QStringList lines = shownLines(toolTipText(huge, QToolTip::font(), maxWidth, 1000));
        // Joining the lines ignores where the 1000 characters wrap, so only the cut position is
        // checked.
        QCOMPARE(lines.join(QString()), QString(1000, u'x') + u'…');
    }

    // The tooltip itself chooses no narrower width than the text needs.
    void theShownTooltipTakesTheWidthItNeeds() {
        QWidget anchor;
        anchor.resize(100, 30);
        anchor.show();
        // Waits until the anchor is on screen so that mapToGlobal gives a real position for the
        // tooltip.
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        const QString text = QStringLiteral("Ének-zene és rajz szakkör a tornateremben");
        QToolTip::showText(anchor.mapToGlobal(QPoint(5, 5)),
                           toolTipText(text, QToolTip::font(), maxWidth, 1000), &anchor);
        QTRY_VERIFY(shownToolTip() != nullptr);
        QLabel* label = shownToolTip();
        const QFontMetrics metrics(label->font());
        QVERIFY(label->width() >= metrics.horizontalAdvance(text));
        // Under two line spacings high means the label kept the text on one line.
        QVERIFY(label->height() < 2 * metrics.lineSpacing());
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestToolTipText)
#include "tst_tooltiptext.moc"
