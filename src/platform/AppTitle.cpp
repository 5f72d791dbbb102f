/*
 * Derives a title from the executable's path, treating both slash and backslash as folder
 * separators.
 */
#include "platform/AppTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

QString applicationTitleFor(const QString& executablePath) {
    QString name = executablePath;
    const qsizetype folderEnd = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(folderEnd + 1);
    // A name without a dot is kept whole, so "C:/x/KVALTOR.EXE" yields "Kvaltor".
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() {
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}
