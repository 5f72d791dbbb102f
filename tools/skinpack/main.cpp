// skinpack <folder> <out.asz>: packs a skin folder into one packed skin. Options.dat goes first,
// then the BMP, PNG and JPEG images sorted by name. The result is loaded back as a skin before it
// is written, so a fault in the option text or an image fails the build, not the program.
#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/Skin.h"
#include "platform/text/AtomicWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

bool isImage(const QString& fileName) {
    static const QStringList suffixes{QStringLiteral("bmp"), QStringLiteral("png"),
                                      QStringLiteral("jpg"), QStringLiteral("jpeg")};
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SkinLoadError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

QByteArray pack(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists())
        throw SkinLoadError(QStringLiteral("skin folder %1 does not exist").arg(folder));

    std::vector<PackedEntry> entries;
    QStringList images;
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.compare(QLatin1String("Options.dat"), Qt::CaseInsensitive) == 0) {
            if (!entries.empty())
                throw SkinLoadError(
                    QStringLiteral("skin folder %1 holds more than one Options.dat").arg(folder));
            entries.push_back({QStringLiteral("Options.dat"), readFile(dir.filePath(name))});
        } else if (isImage(name)) {
            images.append(name);
        } else {
            std::fprintf(stderr, "skinpack: not packed (not an image): %s\n",
                         qPrintable(dir.filePath(name)));
        }
    }
    if (entries.empty())
        throw SkinLoadError(QStringLiteral("skin folder %1 has no Options.dat").arg(folder));
    // A plain code-point order keeps the output the same on every machine and locale.
    std::sort(images.begin(), images.end());
    for (const QString& name : std::as_const(images))
        entries.push_back({name, readFile(dir.filePath(name))});

    QByteArray packed = writePackedSkin(entries);
    Skin::fromPacked(QFileInfo(folder).fileName(), packed);
    return packed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // image plugins (JPEG) are found through the application
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: skinpack <skin folder> <out.asz>\n");
        return 2;
    }
    try {
        const QByteArray packed = pack(args[1]);
        // An unchanged output keeps its time stamp, so the build does not re-embed it.
        QFile existing(args[2]);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == packed)
            return 0;
        QString error;
        if (!writeFileAtomically(args[2], packed, &error))
            throw SkinLoadError(QStringLiteral("cannot write %1: %2").arg(args[2], error));
    } catch (const SkinLoadError& e) {
        std::fprintf(stderr, "skinpack: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
