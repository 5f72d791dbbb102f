#include "app/RecoveryKeeper.h"

#include "platform/Diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <mutex>

namespace {
// What the exit hook writes: the path and the encoded bytes, ready before the end, so the hook
// needs nothing but a file write. Guarded: Qt may call exit() away from the UI thread.
struct Pending {
    std::mutex lock;
    QString path;
    QByteArray bytes; // empty: nothing waits to be written
};

Pending& pending() {
    static Pending instance;
    return instance;
}

void writeRecoveryBytes(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!RecoveryFile::write(path, bytes, &error))
        diagnose(QStringLiteral("cannot write the recovery file %1: %2")
                     .arg(QDir::toNativeSeparators(path), error));
}

void writeAtExit() {
    Pending& state = pending();
    const std::lock_guard guard(state.lock);
    if (state.path.isEmpty() || state.bytes.isEmpty())
        return;
    writeRecoveryBytes(state.path, state.bytes);
    state.bytes.clear();
}

void setPending(const QString& path, const QByteArray& bytes) {
    static const bool hooked = [] {
        pending(); // made before the hook is registered, so it is destroyed after it runs
        return std::atexit(writeAtExit) == 0;
    }();
    (void)hooked;
    Pending& state = pending();
    const std::lock_guard guard(state.lock);
    state.path = path;
    state.bytes = bytes;
}
} // namespace

RecoveryKeeper::RecoveryKeeper(QString recoveryPath, QString canonicalTimetablePath,
                               QByteArray fileDigest, Timetable asRead, QObject* parent)
    : QObject(parent), m_path(std::move(recoveryPath)), m_base{std::move(canonicalTimetablePath),
                                                               std::move(fileDigest),
                                                               {}},
      m_asRead(std::move(asRead)) {
    m_quiet.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, in the middle of the user's typing.
    m_quiet.setTimerType(Qt::PreciseTimer);
    m_quiet.setInterval(quietMs);
    connect(&m_quiet, &QTimer::timeout, this, &RecoveryKeeper::writePending);
}

RecoveryKeeper::~RecoveryKeeper() {
    // An ordinary end: what the user chose (a save, or a quit without one) stands, and the exit
    // hook has nothing left to do; a pending recovery still reaches its file.
    writePending();
    setPending(m_path, {});
}

void RecoveryKeeper::edited(const Timetable& now) {
    if (m_path.isEmpty())
        return;
    Recovery recovery = m_base;
    recovery.texts = RecoveryFile::differences(m_asRead, now);
    // Kept encoded at every edit, for an end that leaves no time to collect the texts.
    setPending(m_path, recovery.texts.isEmpty() && !QFileInfo::exists(m_path)
                           ? QByteArray()
                           : RecoveryFile::encode(recovery));
    m_quiet.start();
}

void RecoveryKeeper::fileRewritten(const QByteArray& fileDigest, const Timetable& now) {
    m_base.fileDigest = fileDigest;
    edited(now);
    writePending();
}

void RecoveryKeeper::writeNow() {
    writePending();
}

void RecoveryKeeper::writePending() {
    m_quiet.stop();
    if (m_path.isEmpty())
        return;
    Pending& state = pending();
    const std::lock_guard guard(state.lock);
    if (state.bytes.isEmpty())
        return;
    writeRecoveryBytes(m_path, state.bytes);
    state.bytes.clear();
}

void RecoveryKeeper::saved(const Timetable& now) {
    m_asRead = now;
    discard();
}

void RecoveryKeeper::discard() {
    m_quiet.stop();
    setPending(m_path, {});
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}
