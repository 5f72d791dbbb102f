// Reads a timetable file of any bytes into the value, then saves it unchanged and reads it again:
// the value and the list of damaged settings must come back as they were (a damaged value nobody
// changed stays in the file), every setting taken must be one the program can use, and the school
// day must be reckoned from it without fault at any moment.
#include "app/SchoolDayState.h"
#include "app/TimetableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_timetablefile: %s\n", what);
    std::abort();
}

void checkUsable(const Timetable& timetable) {
    for (const std::optional<LessonTime>& time : timetable.bells.lessons) {
        if (time && !(time->start.isValid() && time->end.isValid() && time->start < time->end))
            fail("took a lesson time that is none");
    }
    if (timetable.reminderMinutes < 0 || timetable.reminderMinutes > 15)
        fail("took reminder minutes out of range");
    if (timetable.anchorMonday.isValid() && timetable.anchorMonday.dayOfWeek() != Qt::Monday)
        fail("took an anchor that is no Monday");
}

void reckon(const Timetable& timetable) {
    const QDate monday(2026, 12, 14);
    for (int day = 0; day < 7; day += 3) {
        for (int minute = 0; minute < 24 * 60; minute += 7) {
            const QDateTime at(monday.addDays(day), QTime(minute / 60, minute % 60));
            const SchoolDayState state = schoolDayAt(timetable, at);
            if (state.nowLesson && state.nextLesson)
                fail("a lesson now and a next one at once");
            if (const std::optional<LessonReminder> due = reminderDue(timetable, at)) {
                if (due->text.trimmed().isEmpty() || due->time.start <= at.time())
                    fail("a reminder for an empty cell or a started lesson");
            }
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir(QFileInfo(u"/dev/shm"_s).isWritable()
                                 ? u"/dev/shm/kvaltor-fuzz-XXXXXX"_s
                                 : QDir::tempPath() + u"/kvaltor-fuzz-XXXXXX"_s);
    if (size > 256 * 1024)
        return 0;
    const QString path = dir.filePath(u"kvaltor.ini"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            fail("cannot write the input");
    }
    LoadedTimetable loaded;
    try {
        loaded = loadTimetable(TIniFile(path));
    } catch (const KvaltorError&) {
        return 0; // a file we cannot read: its own fuzz target checks it is never written
    }
    checkUsable(loaded.timetable);
    reckon(loaded.timetable);
    {
        TIniFile file(path);
        try {
            saveTimetable(file, loaded.timetable, loaded.timetable);
        } catch (const KvaltorError&) {
            fail("could not save what it read");
        }
    }
    const LoadedTimetable again = loadTimetable(TIniFile(path));
    if (!(again.timetable == loaded.timetable))
        fail("the timetable changed in a save");
    if (again.problems != loaded.problems)
        fail("the damaged settings changed in a save");
    return 0;
}
