#include "desktop/ResourceSound.h"

#include "desktop/SoundChild.h"
#include "desktop/WavePlayer.h"
#include "platform/text/KvaltorError.h"

#include <QDir>
#include <QHash>
#include <QResource>

namespace {
QString resourcePath(const QString& name, const QString& folder) {
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

// A sound the resource compiler packed has no bytes of its own in the image; its unpacked copy
// is kept for the rest of the run, since the player may still read it long after the call.
QByteArrayView unpackedOnce(const QString& path, const QResource& resource) {
    static QHash<QString, QByteArray> unpacked;
    auto found = unpacked.find(path);
    if (found == unpacked.end())
        found = unpacked.insert(path, resource.uncompressedData());
    return QByteArrayView(*found);
}
} // namespace

QByteArrayView findResourceSound(const QString& name, const QString& folder) {
    const QString path = resourcePath(name, folder);
    const QResource resource(path);
    if (path.isEmpty() || !resource.isValid())
        throw KvaltorError(QStringLiteral("Resource %1 not found").arg(name));
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return unpackedOnce(path, resource);
    return QByteArrayView(resource.data(), resource.size());
}

void PlayResourceSound(const QString& name) {
    const QByteArrayView image = findResourceSound(name);
    if (!playInSoundChild(name))
        playWaveImage(image);
}
