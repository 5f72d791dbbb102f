#include "desktop/FrontDoor.h"

#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

// A plain Unix socket: QtNetwork's library chain would cost every start more than the rest of
// the guard. The event loop watches the listening socket through a notifier.
struct FrontDoor::Door {
    int fd = -1;
    QByteArray path;
    std::unique_ptr<QSocketNotifier> notifier;
    QString error;
};

namespace {
constexpr int knockTimeoutSeconds = 2;

bool toAddress(const QByteArray& path, sockaddr_un* address) {
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof(address->sun_path))
        return false;
    std::memcpy(address->sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// The user at the other end of a connected socket: the folder keeps other users out already,
// but root and a folder made reachable by mistake could still let them in.
bool peerIsThisUser(int fd) {
    ucred peer = {};
    socklen_t size = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

QString lastError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

FrontDoor::FrontDoor() : m_door(std::make_unique<Door>()) {}

FrontDoor::~FrontDoor() {
    m_door->notifier.reset();
    if (m_door->fd >= 0) {
        ::close(m_door->fd);
        ::unlink(m_door->path.constData());
    }
}

QString FrontDoor::errorString() const {
    return m_door->error;
}

bool FrontDoor::open(const QString& address) {
    const QByteArray path = QFile::encodeName(address);
    sockaddr_un name;
    if (!toAddress(path, &name)) {
        m_door->error = QStringLiteral("socket path too long: %1").arg(address);
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        m_door->error = lastError("socket");
        return false;
    }
    // What lies at the address was left by a copy that was killed: only the lock's holder
    // gets here, and only the lock's holder makes a socket there.
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&name), sizeof(name)) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        m_door->error = lastError("socket");
        ::close(fd);
        return false;
    }
    m_door->fd = fd;
    m_door->path = path;
    m_door->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_door->notifier.get(), &QSocketNotifier::activated, [this] {
        for (;;) {
            const int visitor =
                ::accept4(m_door->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (visitor < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                return;
            }
            const bool sameUser = peerIsThisUser(visitor);
            ::close(visitor);
            if (sameUser && OnKnock)
                OnKnock();
        }
    });
    return true;
}

bool FrontDoor::knock(const QString& address) {
    sockaddr_un name;
    if (!toAddress(QFile::encodeName(address), &name))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A copy that stopped taking knocks fills its queue; waiting on it must end.
    const timeval timeout = {knockTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    const bool heard = ::connect(fd, reinterpret_cast<const sockaddr*>(&name), sizeof(name)) == 0 &&
                       peerIsThisUser(fd);
    ::close(fd);
    return heard;
}
