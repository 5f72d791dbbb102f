#include "platform/FilePaths.h"

#include <QCoreApplication>

QString changeFileExt(const QString& path, const QString& extension) {
    // Folder separators of both systems and the drive colon count, so that a dot in a folder's name
    // is never taken for the file's extension.
    qsizetype i = path.size() - 1;
    while (i >= 0 && path[i] != u'.' && path[i] != u'/' && path[i] != u'\\' && path[i] != u':')
        --i;
    if (i >= 0 && path[i] == u'.')
        return path.left(i) + extension;
    return path + extension;
}

QString timetableFilePath() {
    return changeFileExt(QCoreApplication::applicationFilePath(), QStringLiteral(".ini"));
}
