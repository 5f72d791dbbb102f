#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>

// Text is Windows-1250 unless the file starts with a UTF-16LE, UTF-16BE or UTF-8 byte order mark,
// or is valid UTF-8 with at least one multi-byte sequence and no mark, as editors on Linux save it;
// such a file is written back as UTF-8 without a mark, and a UTF-16BE one as UTF-16BE. Windows-1250
// text with accents is practically never valid UTF-8 ("ő" alone is the byte 0xF5), and a file of
// plain ASCII reads the same either way. A text that the file's encoding cannot hold, or that would
// make a Windows-1250 file read as another encoding next time, turns the file into UTF-16LE, which
// the profile functions read too.
// A file we cannot decode is not ours: one with a UTF-32 mark, one whose UTF-8 mark is followed by
// bytes that are no UTF-8, and one without a mark that starts like UTF-16 or UTF-32 text (Latin
// letters and NUL bytes). Anything written into it would be in the wrong encoding, so nothing of
// it is read and it is never replaced.
namespace Ini {

enum class Encoding { Cp1250, Utf8, Utf16Le, Utf16Be };

bool isUtf16(Encoding encoding);
// The byte order mark of a file turned into this encoding; none for Windows-1250.
QByteArray bomOf(Encoding encoding);
// The encoding of a file's bytes and the length of its mark; nothing for a file we cannot decode.
std::optional<std::pair<Encoding, qsizetype>> detectEncoding(QByteArrayView bytes);
QString decodeBytes(Encoding encoding, const char* data, qsizetype size);
QByteArray encodeText(Encoding encoding, const QString& text);
// Whether the encoding can hold every character of the text.
bool fits(Encoding encoding, const QString& text);

} // namespace Ini
