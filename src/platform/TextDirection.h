#pragma once

#include <QString>

// Text that carries a direction of its own (right-to-left letters or digits, direction marks,
// embeddings, as an Arabic date pattern does) wrapped in a first-strong isolate (U+2068 … U+2069):
// it then keeps its own order inside a left-to-right sentence and cannot reorder the text around
// it. An embedding alone would not do, since the marks inside still pull the digits apart. Other
// text comes back unchanged.
QString isolatedDirection(const QString& text);
