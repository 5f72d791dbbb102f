#include "platform/FilePaths.h"

#include "platform/IniFile.h"
#include "platform/text/AtomicWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

TimetableFileLocation locateTimetableFile(const QString& executablePath, bool folderWritable,
                                          const QString& configHome) {
    const QString beside = changeFileExt(executablePath, QStringLiteral(".ini"));
    if (folderWritable || configHome.isEmpty())
        return {beside, beside};
    const QString own =
        QDir(configHome).filePath(QStringLiteral("kvaltor/") + QFileInfo(beside).fileName());
    const bool firstStart = !QFileInfo::exists(own) && QFileInfo::exists(beside);
    return {firstStart ? beside : own, own};
}

bool isSystemProgramFolder(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    return path.startsWith(QLatin1String("/usr/")) || path == QLatin1String("/bin") ||
           path == QLatin1String("/sbin");
}

TimetableFileLocation timetableFileLocation() {
    const QString executable = QCoreApplication::applicationFilePath();
    const QString folder = QFileInfo(executable).absolutePath();
    return locateTimetableFile(
        executable, isWritableFolder(folder) && !isSystemProgramFolder(folder), userConfigHome());
}

QString timetableFileToRead() {
    return timetableFileLocation().readFrom;
}

QString prepareToWrite(const TimetableFileLocation& location) {
    makeFolders(QFileInfo(location.writeTo).absolutePath(), FolderAccess::AsUmask);
    // The first save starts from the file that was read, so that its comments and other lines
    // stay, as they would in a save in place; one we could not read stays where it is, and the
    // save starts afresh.
    const QFileInfo start(location.readFrom);
    if (location.readFrom != location.writeTo && !QFileInfo::exists(location.writeTo) &&
        start.isFile() && TIniFile(location.readFrom).unreadable() == TIniFile::Unreadable::No) {
        QFile file(location.readFrom);
        if (file.open(QIODevice::ReadOnly))
            writeFileAtomically(location.writeTo, file.read(TIniFile::MaxFileSize));
    }
    return location.writeTo;
}

QString timetableFileToWrite() {
    return prepareToWrite(timetableFileLocation());
}

QString canonicalFilePath(const QString& path) {
    const QFileInfo info(path);
    QString rest = info.fileName();
    QString folder = info.absolutePath();
    QString canonical = QFileInfo(folder).canonicalFilePath();
    while (canonical.isEmpty() && !QDir(folder).isRoot()) {
        rest = QFileInfo(folder).fileName() + u'/' + rest;
        folder = QFileInfo(folder).absolutePath();
        canonical = QFileInfo(folder).canonicalFilePath();
    }
    return QDir::cleanPath((canonical.isEmpty() ? folder : canonical) + u'/' + rest);
}
