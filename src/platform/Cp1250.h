#pragma once

#include <QByteArray>
#include <QString>

// Windows-1250 (Central European) code page, the byte encoding of the timetable file.
namespace Cp1250 {
QString decode(const QByteArray& bytes);
// Characters the code page cannot hold become '?'; *ok tells whether that happened.
QByteArray encode(const QString& text, bool* ok = nullptr);
bool canEncode(const QString& text);
} // namespace Cp1250
