#pragma once

#include <QString>

class QFont;

// The rich text of a tooltip that shows text in font: on one line as wide as the text needs, or
// broken between words into lines no wider than maxWidth; a text longer than maxCharacters ends
// after that many in "…", so that a huge text costs no more than a screenful.
QString toolTipText(const QString& text, const QFont& font, int maxWidth, int maxCharacters);

// What that tooltip says, as plain text on one line: text cut after maxCharacters with "…".
QString toolTipShownText(const QString& text, int maxCharacters);
