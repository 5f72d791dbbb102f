#pragma once

#include "app/Timetable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What a run typed that the timetable file does not hold yet, kept in the user's own state folder
// so that a kill, a power cut or a dead display costs at most the last few seconds: the texts that
// differ from the file as it was read, and which file, as it was read, they belong to.
struct Recovery {
    struct Text {
        Week week = Week::A;
        int day = 0;
        int lesson = 0;
        QString text;
        friend bool operator==(const Text&, const Text&) = default;
    };
    // The timetable file's canonical path, and the SHA-256 of its bytes as read (empty for a file
    // that was not there): texts typed over another file, or over this one since changed, would
    // land on cells they were never meant for.
    QString timetablePath;
    QByteArray fileDigest;
    QList<Text> texts;
    friend bool operator==(const Recovery&, const Recovery&) = default;
};

namespace RecoveryFile {

// The texts of `now` that differ from `asRead`: both weeks, lessons 0 … 9.
QList<Recovery::Text> differences(const Timetable& asRead, const Timetable& now);
void apply(const Recovery& recovery, Timetable& timetable);

// The digest a recovery names its file by: hexadecimal SHA-256 of the bytes read.
QByteArray digestOf(const QByteArray& fileBytes);

QByteArray encode(const Recovery& recovery);
// std::nullopt with the reason in *why for anything but what encode() writes.
std::optional<Recovery> decode(const QByteArray& bytes, QString* why);

// <state folder>/kvaltor/<hash of the path>.recovery: one per timetable file, in the user's own
// folders, never beside a shared copy's executable. Empty where the user has no state folder.
QString pathFor(const QString& canonicalTimetablePath);

// Written all or nothing by the program's one write rule, in a folder only the user may read;
// false with the reason in Hungarian in *error. The second form takes what encode() made.
bool write(const QString& path, const Recovery& recovery, QString* error);
bool write(const QString& path, const QByteArray& encoded, QString* error);

// A recovery typed over the timetable file as it was before it changed (a sync tool, a hand
// edit, a stick used elsewhere), moved aside under a name with its date.
struct SetAside {
    QString path;
    Recovery recovery;
};

// The recovery left for this file as it was read now; std::nullopt when there is none, and also,
// with one line on stderr, when it is damaged, unreadable or belongs to another file. One that
// belongs to other contents of this file is moved aside, never to be overwritten, and named in
// *setAside.
std::optional<Recovery> readMatching(const QString& path, const QString& canonicalTimetablePath,
                                     const QByteArray& fileDigest,
                                     std::optional<SetAside>* setAside = nullptr);
// What the start-up box says of it: where it is and what it holds.
QString setAsideNote(const SetAside& setAside);

} // namespace RecoveryFile
