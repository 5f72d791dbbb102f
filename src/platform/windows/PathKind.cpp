#include "platform/PathKind.h"

#include <QFile>
#include <QFileInfo>

// No sticky shared folders here, and a reparse point is the file system's business: only the kind
// of what is there counts.
PathKind pathKind(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return PathKind::Missing;
    return info.isFile() ? PathKind::File : PathKind::NotAFile;
}

bool openPlainFileForReading(QFile& file) {
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}
