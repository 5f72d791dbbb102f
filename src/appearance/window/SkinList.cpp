/*
 * Copies the built-in names, adds the skins found in the skin directory, then sorts the whole list
 * once.
 */
#include "appearance/window/SkinList.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QStringList availableSkinNames(const QStringList& builtInNames, const QString& skinDirectory) {
    QStringList names = builtInNames;
    const QDir directory(skinDirectory);
    // An empty path is tested first, as QDir("") would name the current directory.
    if (!skinDirectory.isEmpty() && directory.exists()) {
        const QFileInfoList entries = directory.entryInfoList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString fileName = entry.fileName();
            // Hidden entries are listed, but any name starting with "." is dropped here.
            if (fileName.startsWith(u'.') || fileName.contains(u'\n') || fileName.contains(u'\r'))
                continue;
            if (entry.isDir()) {
                if (QFileInfo(entry.filePath() + QStringLiteral("/Options.dat")).isFile())
                    names.append(fileName);
            } else if (fileName.endsWith(QStringLiteral(".asz"), Qt::CaseSensitive)) {
                // The name ends at the first ".", so "Blue.v2.asz" is listed as "Blue".
                names.append(fileName.left(fileName.indexOf(u'.')));
            }
        }
    }
    // Being stable, the sort keeps a built-in "Blue" ahead of a found "blue", since they compare
    // equal.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString skinItemCaption(const QString& skinName) {
    QString caption = skinName;
    // "R&B" becomes "R&&B", which a menu item shows as "R&B".
    return caption.replace(u'&', QStringLiteral("&&"));
}
