// fuzz_seeds <fixtures folder> <packed seeds folder> <options seeds folder>
// Every folder under the fixtures that holds an Options.dat becomes one packed seed (its option
// text and images) and one option-text seed.
#include "FuzzImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Succeeds only when the file opens and every byte is written; an empty array still leaves an
// empty file behind.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Exits with 2 for a wrong argument count, 1 when a seed cannot be written or no fixture gave one,
// and 0 otherwise.
int main(int argc, char** argv) {
    initFuzzQt();
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz_seeds <fixtures> <packed seeds> <options seeds>\n");
        return 2;
    }
    const QDir fixtures(QString::fromLocal8Bit(argv[1]));
    const QString packedOut = QString::fromLocal8Bit(argv[2]);
    const QString optionsOut = QString::fromLocal8Bit(argv[3]);
    // Missing parent folders are made as well; a folder that cannot be made shows up later as a
    // failed write.
    QDir().mkpath(packedOut);
    QDir().mkpath(optionsOut);

    int seeds = 0;
    for (const QString& sub : fixtures.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(fixtures.filePath(sub));
        std::vector<PackedEntry> entries;
        QByteArray options;
        // Files are taken in name order, so a folder always packs its entries in the same order,
        // and Options.dat is packed among them under its name as found.
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(file.filePath());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = f.readAll();
            if (file.fileName().compare(QLatin1String("Options.dat"), Qt::CaseInsensitive) == 0)
                options = bytes;
            entries.push_back({file.fileName(), bytes});
        }
        // A folder without an Options.dat, or with an empty one, gives no seed at all and is not
        // counted.
        if (options.isEmpty())
            continue;
        // writePackedSkin may throw SkinLoadError for entries it cannot pack; the message is
        // printed and the whole run stops.
        try {
            if (!write(QDir(packedOut).filePath(sub + QLatin1String(".asz")),
                       writePackedSkin(entries)) ||
                !write(QDir(optionsOut).filePath(sub + QLatin1String(".dat")), options)) {
                std::fprintf(stderr, "fuzz_seeds: cannot write the seeds of %s\n", qPrintable(sub));
                return 1;
            }
        } catch (const SkinLoadError& e) {
            std::fprintf(stderr, "fuzz_seeds: %s\n", qPrintable(e.message()));
            return 1;
        }
        ++seeds;
    }
    // The fuzzers' own images packed, and the smallest valid packed skin.
    if (!write(QDir(packedOut).filePath(QStringLiteral("images.asz")),
               writePackedSkin(fuzzImages())) ||
        !write(QDir(packedOut).filePath(QStringLiteral("empty.asz")), writePackedSkin({}))) {
        std::fprintf(stderr, "fuzz_seeds: cannot write to %s\n", argv[2]);
        return 1;
    }
    // The shared seeds above are written before this check, so they exist even when no fixture
    // folder qualified.
    if (seeds == 0) {
        std::fprintf(stderr, "fuzz_seeds: no fixture folder with an Options.dat in %s\n", argv[1]);
        return 1;
    }
    std::printf("fuzz_seeds: %d fixture skins\n", seeds);
    return 0;
}
