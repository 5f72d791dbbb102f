#include "desktop/SingleCopyGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdio>

namespace {
constexpr int answerTimeoutMs = 2000;
}

SingleCopyGuard::SingleCopyGuard(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
    // Only the same user's copies meet: another user's start must not raise this window.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
            if (OnAnotherStart)
                OnAnotherStart();
        }
    });
}

QString SingleCopyGuard::serverName(const QString& filePath) {
    // The file may not exist yet; its folder does, and gives the canonical spelling.
    const QFileInfo file(filePath);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString path =
        folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("kvaltor-") + QString::fromLatin1(hash.toHex().left(32));
}

bool SingleCopyGuard::askRunningCopy(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(answerTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

bool SingleCopyGuard::claim(const QString& filePath) {
    const QString name = serverName(filePath);
    if (askRunningCopy(name))
        return false;
    if (m_server->listen(name))
        return true;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Either a copy started at the same moment, or a copy that was killed left its name
        // behind; only the second may be cleared away.
        if (askRunningCopy(name))
            return false;
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            return true;
    }
    // Without the guard the program still works; it only cannot keep a second copy away.
    std::fprintf(stderr, "kvaltor: %s\n", qPrintable(m_server->errorString()));
    return true;
}
