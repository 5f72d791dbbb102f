#include "desktop/GuardLock.h"

#include <QLockFile>

struct GuardLock::State {
    explicit State(const QString& lockPath) : path(lockPath), lock(lockPath) {}
    QString path;
    QLockFile lock;
};

GuardLock::GuardLock(const QString& path) : m_state(std::make_unique<State>(path)) {
    // The lock is held for the whole run, so its age says nothing: only an owner that is gone (a
    // process that ended) makes it stale.
    m_state->lock.setStaleLockTime(0);
}

GuardLock::~GuardLock() = default;

GuardLock::Attempt GuardLock::tryTake() {
    if (m_state->lock.tryLock(0))
        return Attempt::Taken;
    return m_state->lock.error() == QLockFile::LockFailedError ? Attempt::HeldByAnother
                                                               : Attempt::Failed;
}

// A lock that still names no owner after the wait was cut short while it was written (a crash or
// power loss at that instant); left alone, it would keep every later start away.
bool GuardLock::clearAbandoned() {
    qint64 pid = 0;
    QString host, application;
    if (m_state->lock.getLockInfo(&pid, &host, &application))
        return false;
    // Two starts here at once must not remove the fresh lock one of them took meanwhile: the same
    // guard Qt puts around its own removal of stale locks.
    QLockFile removing(m_state->path + QStringLiteral(".rmlock"));
    return removing.tryLock(0) && !m_state->lock.getLockInfo(&pid, &host, &application) &&
           m_state->lock.removeStaleLockFile();
}
