// Reads a file, writes keys into it, saves and reads it again: every key must come back as
// written (or as it was, when not written), a value that cannot be stored must be refused, and the
// lines the writes did not touch must keep their bytes (line ends aside) and their order. A file
// it cannot decode must keep every byte.
// Input: the file's bytes, optionally followed by "\xFFOPS" and the writes to make.
#include "platform/IniFile.h"
#include "platform/text/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const char* const kSections[] = {"Hetfo", "HETFO", "kedd", "Pentek", "SkinName", "Uj szakasz"};
const char* const kKeys[] = {"H1", "h1", "K2", "P8", "Skin", "SZ1"};
constexpr QByteArrayView kOpsMarker("\xFFOPS");

struct Write {
    QString section;
    QString key;
    QString value;
};

[[noreturn]] void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz_inifile: %s %s\n", what, qPrintable(detail));
    std::abort();
}

QString valueFrom(FuzzedDataProvider& fdp) {
    const std::string bytes = fdp.ConsumeRandomLengthString(48);
    switch (fdp.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    case 1: { // any UTF-16 units: lone surrogates, U+FEFF, NUL
        QString text;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += QChar(char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
        return text;
    }
    default:
        return Cp1250::decode(QByteArray(bytes.data(), qsizetype(bytes.size())));
    }
}

std::vector<Write> writesFrom(QByteArrayView ops) {
    if (ops.isNull())
        return {{u"Hetfo"_s, u"H1"_s, u"Történelem"_s},
                {u"kedd"_s, u"K2"_s, QString()},
                {u"Pentek"_s, u"P8"_s, u"ő ✓"_s},
                {u"SkinName"_s, u"Skin"_s, u"Fa"_s}};
    FuzzedDataProvider fdp(reinterpret_cast<const uint8_t*>(ops.data()), size_t(ops.size()));
    std::vector<Write> writes;
    while (fdp.remaining_bytes() > 0 && writes.size() < 12) {
        const char* section = kSections[fdp.ConsumeIntegralInRange<size_t>(0, 5)];
        const char* key = kKeys[fdp.ConsumeIntegralInRange<size_t>(0, 5)];
        writes.push_back({QString::fromLatin1(section), QString::fromLatin1(key), valueFrom(fdp)});
    }
    return writes;
}

using Values = std::map<std::pair<QString, QString>, QString>;

Values readAll(const QString& path) {
    const TIniFile ini(path);
    Values values;
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            const QString s = QString::fromLatin1(section).toCaseFolded();
            const QString k = QString::fromLatin1(key).toCaseFolded();
            values[{s, k}] = ini.ReadString(s, k, u"<nincs>"_s);
        }
    }
    return values;
}

// The lines without their ends; CR LF, a lone CR and a lone LF each end a line, as for the reader.
std::vector<QByteArray> linesOf(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.push_back(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.mid(start));
    return lines;
}

// A line that a write may have replaced or added: a written key's line or a section header.
bool mayBeWritten(QByteArray line, const std::vector<Write>& writes) {
    line = line.trimmed();
    if (line.startsWith('['))
        return true;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    const QByteArray name = line.left(eq).trimmed().toLower();
    for (const Write& w : writes) {
        if (w.key.toLower().toLatin1() == name)
            return true;
    }
    return false;
}

void checkUntouchedLines(const QByteArray& before, const QByteArray& after,
                         const std::vector<Write>& writes) {
    // The mark stays, and the first line after it is a line like any other.
    constexpr QByteArrayView bom("\xEF\xBB\xBF");
    if (before.startsWith(bom) != after.startsWith(bom))
        fail("the byte order mark came or went");
    const qsizetype skip = before.startsWith(bom) ? bom.size() : 0;
    const std::vector<QByteArray> old = linesOf(before.mid(skip));
    const std::vector<QByteArray> now = linesOf(after.mid(skip));
    size_t j = 0;
    for (size_t i = 0; i < old.size(); ++i) {
        const QByteArray& line = old[i];
        if (mayBeWritten(line, writes)) {
            // Kept, or replaced in its place.
            if (j < now.size() && (now[j] == line || mayBeWritten(now[j], writes)))
                ++j;
            continue;
        }
        size_t k = j;
        while (k < now.size() && now[k] != line)
            ++k;
        if (k == now.size())
            fail("a line was lost:", QString::fromLatin1(line.toHex()));
        for (size_t added = j; added < k; ++added) {
            if (!mayBeWritten(now[added], writes))
                fail("a line changed or moved:", QString::fromLatin1(now[added].toHex()));
        }
        j = k + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every save syncs the file to disk; in memory that costs nothing.
    static QTemporaryDir dir(QFileInfo(u"/dev/shm"_s).isWritable()
                                 ? u"/dev/shm/kvaltor-fuzz-XXXXXX"_s
                                 : QDir::tempPath() + u"/kvaltor-fuzz-XXXXXX"_s);
    if (size > 256 * 1024)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype marker = input.indexOf(kOpsMarker);
    const QByteArray before = (marker < 0 ? input : input.first(marker)).toByteArray();
    const std::vector<Write> writes =
        writesFrom(marker < 0 ? QByteArrayView() : input.sliced(marker + kOpsMarker.size()));

    const QString path = dir.filePath(u"kvaltor.ini"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(before) != before.size())
            fail("cannot write the input");
    }
    Values expected = readAll(path);
    TIniFile ini(path);
    for (const Write& w : writes) {
        try {
            ini.WriteString(w.section, w.key, w.value);
        } catch (const EIniFileException&) {
            if (!w.value.contains(QChar(0)))
                fail("refused a value without NUL:", w.value);
            continue;
        }
        if (w.value.contains(QChar(0)))
            fail("took a value with NUL");
        QString stored = w.value;
        stored.replace(u'\r', u' ').replace(u'\n', u' ');
        expected[{w.section.toCaseFolded(), w.key.toCaseFolded()}] = stored;
    }
    // A file we cannot decode is never replaced: the save is refused and every byte stays.
    const bool ours = ini.unreadable() == TIniFile::Unreadable::No;
    try {
        ini.UpdateFile();
    } catch (const EIniFileException& e) {
        if (ours)
            fail("save failed:", e.message());
    }
    if (!ours) {
        QFile kept(path);
        if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != before)
            fail("changed a file it could not read");
        return 0;
    }
    const Values after = readAll(path);
    for (const auto& [name, value] : expected) {
        const QString got = after.at(name);
        if (got != value)
            fail("value changed:", name.first + u' ' + name.second + u": "_s +
                                       value.toUtf8().toHex() + u" -> "_s + got.toUtf8().toHex());
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read the result");
    const QByteArray saved = file.readAll();
    // A switch to UTF-16 rewrites every byte, and UTF-16 lines do not split at byte 0x0A.
    const auto isUtf16 = [](const QByteArray& bytes) {
        return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    };
    const bool utf16 = isUtf16(before) || isUtf16(saved);
    if (!utf16)
        checkUntouchedLines(before, saved, writes);
    return 0;
}
