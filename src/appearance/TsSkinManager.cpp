#include "appearance/TsSkinManager.h"

#include "appearance/skin/Skin.h"
#include "platform/ErrorBox.h"
#include "platform/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <new>
#include <optional>

namespace {
// A name from the timetable file must not reach outside the skin directory.
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'\0');
}

// Refused by its size before anything is read, so a sparse file of any size costs nothing.
QByteArray readWhole(const QString& path) {
    std::optional<QByteArray> data = readSkinFile(path, PackedSkinLimits::maxPackedBytes);
    if (!data)
        throw SkinLoadError(QStringLiteral("Packed skin is %1 bytes, larger than the %2 allowed")
                                .arg(QFileInfo(path).size())
                                .arg(PackedSkinLimits::maxPackedBytes));
    return *std::move(data);
}
} // namespace

TsSkinManager::TsSkinManager(QObject* parent)
    : QObject(parent), SkinDirectory(defaultSkinDirectory()) {}

TsSkinManager::~TsSkinManager() = default;

QString TsSkinManager::defaultSkinDirectory() {
    return userSkinFolder();
}

std::vector<TsSkinManager::TsStoredSkin> TsSkinManager::builtInSkins() {
    const std::pair<const char16_t*, const char*> skins[] = {
        {u"Alu", ":/skins/Alu.asz"},
        {u"Fa", ":/skins/Fa.asz"},
        {u"KékÜveg", ":/skins/KekUveg.asz"},
    };
    std::vector<TsStoredSkin> result;
    for (const auto& [name, resource] : skins) {
        QFile file(QString::fromLatin1(resource));
        result.push_back({QString::fromUtf16(name),
                          file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
    }
    return result;
}

// Selecting a skin by name V: a ".asz" suffix (any letter case) is cut; then the skin directory's
// packed file N.asz, then its folder N holding Options.dat, then the first built-in skin whose
// name equals N exactly; a name no skin bears selects the first built-in skin. A load that fails
// keeps the skin in force and its name, and says why in an error box.
void TsSkinManager::setSkinName(const QString& value) {
    // Shown windows still draw from the skin in force: whoever pictures their old look does it
    // now, before any of the new skin takes its place.
    emit skinAboutToChange();
    const QString previous = m_skinName;
    QString name = value;
    if (name.size() > 4 && name.right(4).compare(QStringLiteral(".asz"), Qt::CaseInsensitive) == 0)
        name.chop(4);
    m_skinName = name;
    // A skin is a file a user downloaded: whatever it holds ends here as a load error, never as
    // the end of the program.
    const auto failed = [&](const QString& message) {
        m_skinName = previous;
        ErrorBox::report(QStringLiteral("Error"), message);
    };
    try {
        m_skin = loadSkin(name);
    } catch (const KvaltorError& error) {
        failed(error.message());
    } catch (const std::bad_alloc&) {
        failed(QStringLiteral("Not enough memory to load skin \"%1\"").arg(name));
    } catch (const std::exception& error) {
        failed(QStringLiteral("Cannot load skin \"%1\": %2")
                   .arg(name, QString::fromLocal8Bit(error.what())));
    }
    if (!m_loading)
        emit skinApplied();
}

// A skin from the skin directory is read again at every selection: the user may have changed it.
std::shared_ptr<const Skin> TsSkinManager::userSkin(std::shared_ptr<const Skin> skin) {
    m_skinData.clear();
    return skin;
}

std::shared_ptr<const Skin> TsSkinManager::loadSkin(const QString& name) {
    if (isPlainFileName(name) && !SkinDirectory.isEmpty()) {
        const QDir directory(SkinDirectory);
        const QString packed = directory.filePath(name + QStringLiteral(".asz"));
        if (QFileInfo(packed).isFile())
            return userSkin(Skin::fromPacked(name, readWhole(packed)));
        const QString folder = directory.filePath(name);
        if (QFileInfo(folder + QStringLiteral("/Options.dat")).isFile())
            return userSkin(Skin::fromFolder(name, folder));
    }
    for (const TsStoredSkin& stored : InternalSkins) {
        if (stored.Name == name)
            return builtInSkin(stored);
    }
    if (InternalSkins.empty())
        throw SkinLoadError(QStringLiteral("No skin is available"));
    m_skinName = InternalSkins.front().Name;
    return builtInSkin(InternalSkins.front());
}

// The form names "Alu" before the timetable file names its skin, usually "Alu" again: the skin
// in force is kept when it was unpacked from the very same stored bytes.
std::shared_ptr<const Skin> TsSkinManager::builtInSkin(const TsStoredSkin& stored) {
    if (m_skin != nullptr && !stored.Data.isEmpty() &&
        m_skinData.constData() == stored.Data.constData() && m_skin->name() == stored.Name)
        return m_skin;
    std::shared_ptr<const Skin> skin = Skin::fromPacked(stored.Name, stored.Data);
    m_skinData = stored.Data;
    return skin;
}

void TsSkinManager::EndLoading() {
    m_loading = false;
    emit skinApplied();
}
