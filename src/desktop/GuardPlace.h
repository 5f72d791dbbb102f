#pragma once

#include <QList>
#include <QString>

// Where the copies of one user (one session on Windows) meet for the file the name stands for:
// the lock file that decides which copy runs and the address of the running copy's front door.
struct GuardPlace {
    QString lockFile;
    QString doorAddress;
};

// The place to use first; after it, places where a copy started in other circumstances may hold
// the file, which a copy must take as well. Empty when no place is safe; the reason is then on
// stderr.
QList<GuardPlace> guardPlaces(const QString& name);
