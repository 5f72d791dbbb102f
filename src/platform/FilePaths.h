#pragma once

#include <QString>

// The path with its extension replaced: the last '.', '/', '\\' or ':' decides; when it is a dot,
// it and what follows are replaced, otherwise the extension is appended ("plan" -> "plan.ini").
QString changeFileExt(const QString& path, const QString& extension);

// The timetable file beside the running executable.
QString timetableFilePath();

// Where the timetable file is read from at start and written to at a save.
struct TimetableFileLocation {
    QString readFrom;
    QString writeTo;
};

// A copy of the program in a folder it may write keeps its file beside itself, so it can be
// carried around on a stick with its timetable. One that cannot write there (installed for all
// users, started from a read-only share) could never save, so its file lives in the user's
// configuration folder, <configHome>/kvaltor/, under the same file name; until the first save
// there, a file beside the executable (one put there by an administrator, say) is what is read.
TimetableFileLocation locateTimetableFile(const QString& executablePath, bool folderWritable,
                                          const QString& configHome);

// The path to save to, with its folder created when missing (the configuration folder does not
// exist before the first save) and, at the first save there, the file that was read copied in as
// its starting content. A failure here shows in the save's own error.
QString prepareToWrite(const TimetableFileLocation& location);

// The same for the running executable and this user.
TimetableFileLocation timetableFileLocation();
QString timetableFileToRead();
QString timetableFileToWrite();

// The path's one spelling: links and dot segments of its folders resolved (the file's own name
// stays as it is). The file, and even its folder, may not exist yet (before the first save): the
// nearest folder that exists decides.
QString canonicalFilePath(const QString& path);

// Whether this user may create and replace files in the folder; false for a missing folder and for
// anything that is no folder.
bool isWritableFolder(const QString& folder);

// Whether the folder is one of the system's own for installed programs (/usr/bin, /usr/local/bin,
// /bin …): the timetable file never goes beside a program there, even for root, who may write
// into them, so that a package's removal finds only its own files and every user keeps a file of
// their own.
bool isSystemProgramFolder(const QString& folder);

// The user's own folder for settings: $XDG_CONFIG_HOME or ~/.config, the roaming application
// data folder on Windows. Empty when there is none.
QString userConfigHome();
// The user's own folder for data: $XDG_DATA_HOME or ~/.local/share, the local application data
// folder on Windows. Empty when there is none.
QString userDataHome();

// Where the user's own skins are looked for: c:\Skins on Windows, as it always was there;
// $XDG_DATA_HOME/kvaltor/skins (~/.local/share/kvaltor/skins) elsewhere.
QString userSkinFolder();
