#include "desktop/posix/ChildLaunch.h"

#include <QFile>
#include <QProcess>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

KeptExecutable::KeptExecutable(const QString& path) : m_path(path) {
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

KeptExecutable::~KeptExecutable() {
    if (m_fd >= 0)
        ::close(m_fd);
}

QString KeptExecutable::program() const {
    // The kernel opens the file by this name before it closes the close-on-exec descriptors, so
    // the child's copy of ours still names the file there; and a binary, unlike a script, needs it
    // no longer once it runs.
    if (m_fd >= 0 && ::access("/proc/self/fd", X_OK) == 0)
        return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    return m_path;
}

namespace {
// Runs in the child between fork and exec: only async-signal-safe calls.
void closeOnExecAbove2() {
#ifdef SYS_close_range
    constexpr unsigned closeRangeCloexec = 1u << 2; // CLOSE_RANGE_CLOEXEC, Linux 5.11
    if (::syscall(SYS_close_range, 3u, ~0u, closeRangeCloexec) == 0)
        return;
#endif
    rlimit limit{};
    rlim_t last = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        last = limit.rlim_cur;
    if (last > 65536)
        last = 65536;
    for (int fd = 3; rlim_t(fd) < last; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}
} // namespace

void passNoDescriptors(QProcess& process) {
    // Close-on-exec rather than closed: QProcess's own channel that reports a failed start must
    // live until the exec.
    process.setChildProcessModifier(closeOnExecAbove2);
}
