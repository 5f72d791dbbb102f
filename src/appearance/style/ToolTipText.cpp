#include "appearance/style/ToolTipText.h"

#include <QFont>
#include <QTextLayout>

QString toolTipShownText(const QString& text, int maxCharacters) {
    QString shown = text.left(maxCharacters);
    if (shown.size() < text.size())
        shown += u'…';
    return shown;
}

QString toolTipText(const QString& text, const QFont& font, int maxWidth, int maxCharacters) {
    const QString shown = toolTipShownText(text, maxCharacters);
    // The lines are broken here rather than by the tooltip, which would choose a narrow width of
    // its own and wrap a short text early; "pre" keeps them as they are.
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxWidth);
        QString piece = shown.mid(line.textStart(), line.textLength());
        while (piece.endsWith(u' ')) // the blank the line was broken at
            piece.chop(1);
        lines.append(piece.toHtmlEscaped());
    }
    layout.endLayout();
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}
