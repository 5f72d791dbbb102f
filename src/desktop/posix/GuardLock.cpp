#include "desktop/GuardLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A lock the system holds for the process (flock): it goes with the process however that ends,
// so no lock is ever left behind. Nothing is synced to the disk either: the lock lives in the
// kernel, and the file only names its holder.
struct GuardLock::State {
    QByteArray path;
    int fd = -1;
};

namespace {
// The holder's pid, program and host, one to a line: what QLockFile writes, so that an earlier
// version of the program that takes its lock through QLockFile sees a live holder, not a stale
// lock.
void nameHolder(int fd) {
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                              QCoreApplication::applicationName().toUtf8() + '\n' +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) == 0)
        (void)!::write(fd, holder.constData(), std::size_t(holder.size()));
}

bool sameFile(int fd, const QByteArray& path) {
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
} // namespace

GuardLock::GuardLock(const QString& path) : m_state(std::make_unique<State>()) {
    m_state->path = QFile::encodeName(path);
}

GuardLock::~GuardLock() {
    if (m_state->fd < 0)
        return;
    // Removed while still held: a start that opened the file meanwhile finds it gone once it has
    // the lock, and tries again with a new one.
    ::unlink(m_state->path.constData());
    ::close(m_state->fd);
}

GuardLock::Attempt GuardLock::tryTake() {
    if (m_state->fd >= 0)
        return Attempt::Taken;
    // A few rounds: each one lost only to a holder that ended between our open and our lock.
    for (int round = 0; round < 8; ++round) {
        const int fd =
            ::open(m_state->path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return Attempt::Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Attempt::HeldByAnother : Attempt::Failed;
        }
        if (sameFile(fd, m_state->path)) {
            nameHolder(fd);
            m_state->fd = fd;
            return Attempt::Taken;
        }
        ::close(fd);
    }
    return Attempt::Failed;
}

bool GuardLock::clearAbandoned() {
    return false;
}
