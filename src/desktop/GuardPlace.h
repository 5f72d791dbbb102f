#pragma once

#include <QString>

// Where the copies of one user (one session on Windows) meet for the file the name stands for:
// the lock file that decides which copy runs and the address of the running copy's front door.
// Both empty when no place is safe; the reason is then on stderr.
struct GuardPlace {
    QString lockFile;
    QString doorAddress;
};

GuardPlace guardPlace(const QString& name);
