/*
 * Scans the text and wraps all of it in U+2068 … U+2069 at the first character that carries a
 * direction; otherwise it returns the text unchanged.
 */
#include "platform/TextDirection.h"

namespace {
bool carriesDirection(QChar c) {
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    // Arabic digits count here, while European digits (DirEN) do not.
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}
} // namespace

QString isolatedDirection(const QString& text) {
    for (const QChar c : text) {
        if (carriesDirection(c))
            return QChar(0x2068) + text + QChar(0x2069);
    }
    return text;
}
