#include "desktop/FrontDoor.h"

#include <QLocalServer>
#include <QLocalSocket>

// A named pipe through QLocalServer, which restricts it to this user.
struct FrontDoor::Door {
    QLocalServer server;
};

namespace {
constexpr int knockTimeoutMs = 2000;
}

FrontDoor::FrontDoor() : m_door(std::make_unique<Door>()) {
    m_door->server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&m_door->server, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* visitor = m_door->server.nextPendingConnection()) {
            visitor->disconnectFromServer();
            visitor->deleteLater();
            if (OnKnock)
                OnKnock();
        }
    });
}

FrontDoor::~FrontDoor() = default;

QString FrontDoor::errorString() const {
    return m_door->server.errorString();
}

bool FrontDoor::open(const QString& address) {
    // Only the lock's holder gets here; a pipe of that name held by anything else must not be
    // taken over, so a failure is left as it is.
    return m_door->server.listen(address);
}

bool FrontDoor::knock(const QString& address) {
    QLocalSocket socket;
    socket.connectToServer(address);
    if (!socket.waitForConnected(knockTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}
