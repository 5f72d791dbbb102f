#pragma once

#include "app/RecoveryFile.h"

#include <QObject>
#include <QTimer>

// Keeps the recovery file of one timetable file up to date while the program runs: a few seconds
// after the last edit (one single-shot timer, restarted by each edit), at once when asked (the
// write protection goes back on), and, from texts already collected, when the process ends by
// exit() without a save (Qt ends so when the X connection breaks: no event loop, no X call then).
// After a save the recovery file goes.
class RecoveryKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int quietMs = 3000;

    // recoveryPath empty: nothing is kept (the user has no state folder).
    RecoveryKeeper(QString recoveryPath, QString canonicalTimetablePath, QByteArray fileDigest,
                   Timetable asRead, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // The timetable as the user sees it now.
    void edited(const Timetable& now);
    // Writes what is pending now instead of after the quiet time.
    void writeNow();
    // The timetable file holds everything now: the recovery file goes, and `now` is the new base.
    void saved(const Timetable& now);
    // The timetable file was rewritten without a change to its texts (the calendar's record went
    // in): a recovery names the file's new contents from now on, so that it still matches them
    // after a crash.
    void fileRewritten(const QByteArray& fileDigest, const Timetable& now);
    // The user chose to end without saving: the texts are not to come back.
    void discard();

private:
    void writePending();

    QString m_path;
    Recovery m_base;
    Timetable m_asRead;
    QTimer m_quiet;
};
