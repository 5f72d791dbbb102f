#pragma once

#include <QByteArray>
#include <QString>

// Windows-1250 (Central European) code page, the byte encoding of the timetable file. Every byte
// decodes (the five the code page leaves undefined to the C1 controls of the same number), so
// decoding and encoding again gives back any byte sequence.
namespace Cp1250 {
QString decode(const QByteArray& bytes);
// Characters the code page cannot hold become '?'; *ok tells whether that happened.
QByteArray encode(const QString& text, bool* ok = nullptr);
bool canEncode(const QString& text);
} // namespace Cp1250
