#include "platform/ini/IniEncoding.h"

#include "platform/text/Cp1250.h"

namespace Ini {
namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");
constexpr QByteArrayView kUtf16LeBom("\xFF\xFE");
constexpr QByteArrayView kUtf16BeBom("\xFE\xFF");
// With their lengths: an array would end at its first NUL.
constexpr QByteArrayView kUtf32LeBom("\xFF\xFE\x00\x00", 4);
constexpr QByteArrayView kUtf32BeBom("\x00\x00\xFE\xFF", 4);

enum class Utf8Form { Invalid, Ascii, Multibyte };

// Valid UTF-8 has no overlong forms, no surrogates and nothing past U+10FFFF.
Utf8Form utf8Form(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    bool multibyte = false;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            return Utf8Form::Invalid;
        }
        if (end - p < length)
            return Utf8Form::Invalid;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return Utf8Form::Invalid;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return Utf8Form::Invalid;
        multibyte = true;
        p += length;
    }
    return multibyte ? Utf8Form::Multibyte : Utf8Form::Ascii;
}

// Text without a mark whose first four bytes hold NULs in the pattern of UTF-16 or UTF-32 text
// that starts with two characters below U+0100: no Windows-1250 or UTF-8 timetable has them.
bool looksLikeWideTextWithoutMark(QByteArrayView bytes) {
    if (bytes.size() < 4)
        return false;
    bool nul[4];
    for (int i = 0; i < 4; ++i)
        nul[i] = bytes[i] == '\0';
    const bool utf16le = !nul[0] && nul[1] && !nul[2] && nul[3];
    const bool utf16be = nul[0] && !nul[1] && nul[2] && !nul[3];
    const bool utf32le = !nul[0] && nul[1] && nul[2] && nul[3];
    const bool utf32be = nul[0] && nul[1] && nul[2] && !nul[3];
    return utf16le || utf16be || utf32le || utf32be;
}

} // namespace

bool isUtf16(Encoding encoding) {
    return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
}

QByteArray bomOf(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return kUtf8Bom.toByteArray();
    case Encoding::Utf16Le:
        return kUtf16LeBom.toByteArray();
    case Encoding::Utf16Be:
        return kUtf16BeBom.toByteArray();
    case Encoding::Cp1250:
        break;
    }
    return {};
}

std::optional<std::pair<Encoding, qsizetype>> detectEncoding(QByteArrayView bytes) {
    if (bytes.startsWith(kUtf32LeBom) || bytes.startsWith(kUtf32BeBom))
        return std::nullopt;
    if (bytes.startsWith(kUtf16LeBom))
        return std::pair(Encoding::Utf16Le, kUtf16LeBom.size());
    if (bytes.startsWith(kUtf16BeBom))
        return std::pair(Encoding::Utf16Be, kUtf16BeBom.size());
    if (bytes.startsWith(kUtf8Bom)) {
        if (utf8Form(bytes.sliced(kUtf8Bom.size())) == Utf8Form::Invalid)
            return std::nullopt;
        return std::pair(Encoding::Utf8, kUtf8Bom.size());
    }
    if (looksLikeWideTextWithoutMark(bytes))
        return std::nullopt;
    const bool utf8 = utf8Form(bytes) == Utf8Form::Multibyte;
    return std::pair(utf8 ? Encoding::Utf8 : Encoding::Cp1250, qsizetype(0));
}

QString decodeBytes(Encoding encoding, const char* data, qsizetype size) {
    switch (encoding) {
    case Encoding::Utf8: {
        // QString::fromUtf8 drops a byte order mark at the start of what it is given; past the
        // file's first bytes it is a character of the text (a value may start with U+FEFF).
        QString marks;
        while (QByteArrayView(data, size).startsWith(kUtf8Bom)) {
            marks += QChar(0xFEFF);
            data += kUtf8Bom.size();
            size -= kUtf8Bom.size();
        }
        return marks + QString::fromUtf8(data, size);
    }
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        // Unit by unit, so that even a lone surrogate survives unchanged; an odd last byte is no
        // character at all.
        const int low = encoding == Encoding::Utf16Le ? 0 : 1;
        QString text(size / 2, Qt::Uninitialized);
        QChar* out = text.data();
        for (qsizetype i = 0; i < size / 2; ++i) {
            const auto lo = static_cast<unsigned char>(data[2 * i + low]);
            const auto hi = static_cast<unsigned char>(data[2 * i + 1 - low]);
            out[i] = QChar(char16_t(lo | (hi << 8)));
        }
        return text;
    }
    case Encoding::Cp1250:
        break;
    }
    return Cp1250::decode(QByteArray::fromRawData(data, size));
}

QByteArray encodeText(Encoding encoding, const QString& text) {
    switch (encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        const int low = encoding == Encoding::Utf16Le ? 0 : 1;
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            bytes[2 * i + low] = static_cast<char>(c & 0xFF);
            bytes[2 * i + 1 - low] = static_cast<char>(c >> 8);
        }
        return bytes;
    }
    case Encoding::Cp1250:
        break;
    }
    return Cp1250::encode(text);
}

bool fits(Encoding encoding, const QString& text) {
    switch (encoding) {
    case Encoding::Utf8:
        return text.isValidUtf16(); // a lone surrogate has no UTF-8 form
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return true;
    case Encoding::Cp1250:
        break;
    }
    return Cp1250::canEncode(text);
}

} // namespace Ini
