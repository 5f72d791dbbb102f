// The file behind a TIniFile: read whole on first use, unless it is too large, not a plain file or
// not decodable (see ini/IniEncoding.h), and replaced atomically by UpdateFile().

#include "platform/IniFile.h"

#include "platform/PathKind.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniValue.h"
#include "platform/text/AtomicWrite.h"
#include "platform/text/FileReplacement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Ini;

TIniFile::TIniFile(QString path) : m_path(std::move(path)) {}

QString TIniFile::fullPath() const {
    return QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath());
}

TIniFile::~TIniFile() = default;

TIniFile::Document& TIniFile::doc() const {
    if (m_doc)
        return *m_doc;
    m_doc = std::make_unique<Document>();
    const PathKind kind = pathKind(m_path);
    if (kind == PathKind::Missing)
        return *m_doc;
    // A folder, a device or a pipe (which could block the read forever) is not read, nor is what
    // another user's link in a shared folder points at, nor a file over the cap or one we cannot
    // decode; none of them may be replaced by what little we know of it.
    m_doc->replaceable = false;
    m_doc->unreadable = kind == PathKind::StrangersLink ? Unreadable::StrangersLink
                        : kind == PathKind::NotAFile    ? Unreadable::NotAFile
                                                        : Unreadable::Other;
    if (kind != PathKind::File)
        return *m_doc;
    const QFileInfo info(m_path);
    bool complete = false;
    QByteArray bytes;
    if (info.size() > MaxFileSize)
        m_doc->unreadable = Unreadable::TooLarge;
    if (info.size() <= MaxFileSize) {
        QFile file(m_path);
        if (retryWhileHeld(m_path, [&file] { return openPlainFileForReading(file); })) {
            // read(n) sets aside n bytes, so ask for what the file holds, then go on in small
            // pieces in case it grew meanwhile; one byte past the cap is enough to know.
            qint64 want = info.size() + 1;
            for (;;) {
                const QByteArray piece = file.read(want);
                bytes += piece;
                if (piece.isEmpty() || bytes.size() > MaxFileSize)
                    break;
                want = std::min<qint64>(64 * 1024, MaxFileSize + 1 - bytes.size());
            }
            complete = file.error() == QFileDevice::NoError && bytes.size() <= MaxFileSize;
            if (bytes.size() > MaxFileSize)
                m_doc->unreadable = Unreadable::TooLarge;
        }
    }
    if (complete) {
        m_doc->unreadable = Unreadable::UnknownEncoding;
        m_doc->digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    }
    if (complete && m_doc->setContents(std::move(bytes))) {
        m_doc->replaceable = true;
        m_doc->unreadable = Unreadable::No;
    }
    return *m_doc;
}

QByteArray TIniFile::digestAsRead() const {
    return doc().digest;
}

TIniFile::Unreadable TIniFile::unreadable() const {
    return doc().unreadable;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    return doc().read(section, key, def);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return doc().contains(section, key);
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& text) {
    if (text.contains(QChar(0)))
        throw EIniFileException(writeFailure(
            fullPath(),
            QStringLiteral("a(z) [%1] szakasz %2 kulcsának értéke NUL karaktert tartalmaz")
                .arg(trimBlanks(section), trimBlanks(key))));
    doc().write(section, key, oneLine(text));
}

QString TIniFile::whyNotReplaceable() const {
    switch (m_doc->unreadable) {
    case Unreadable::TooLarge:
        return QStringLiteral("a fájl túl nagy a beolvasáshoz, ezért nem írom felül");
    case Unreadable::UnknownEncoding:
        return QStringLiteral("a fájl kódolását nem ismerem fel, ezért nem írom felül");
    case Unreadable::NotAFile:
    case Unreadable::StrangersLink:
        return refusalOf(writeTarget(m_path));
    case Unreadable::No:
    case Unreadable::Other:
        break;
    }
    // What the user can change comes first (a program holding the file, its read-only mark).
    if (const QString why = FileReplacement::obstacle(m_path); !why.isEmpty())
        return why;
    return QStringLiteral("a fájlt nem sikerült beolvasni, ezért nem írom felül");
}

void TIniFile::UpdateFile() {
    if (!m_doc || !m_doc->hasChanges())
        return;
    if (!m_doc->replaceable)
        throw EIniFileException(writeFailure(fullPath(), whyNotReplaceable()));
    QByteArray bytes = m_doc->serialize();
    // What we could not read back ourselves (a file of NULs turned UTF-16 gains a UTF-32 mark)
    // would be lost to the next start.
    if (!detectEncoding(bytes))
        throw EIniFileException(
            writeFailure(fullPath(), QStringLiteral("a tartalma így nem lenne újra beolvasható")));
    // The write rule looks again: a link planted since the file was read takes the save nowhere.
    QString why;
    if (!writeFileAtomically(m_path, bytes, &why))
        throw EIniFileException(writeFailure(fullPath(), why));
    // What is on disk now is what a later look compares with.
    m_doc->digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    m_doc->setContents(std::move(bytes));
}
