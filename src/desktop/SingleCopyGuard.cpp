#include "desktop/SingleCopyGuard.h"

#include "desktop/FrontDoor.h"
#include "desktop/GuardIdentity.h"
#include "desktop/GuardLock.h"
#include "desktop/GuardPlace.h"
#include "platform/Diagnostics.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace {
// A copy that holds the lock opens its door once its window is up, within a second or so, though
// on a loaded machine that may take longer; one that still does not answer after this long is
// hung, and a second copy must not run beside it all the same.
constexpr int answerWaitMs = 5000;
constexpr int knockIntervalMs = 50;

enum class Outcome { Taken, HeldByAnother, Unavailable };

// Takes the lock, or brings the copy that holds it forward.
Outcome take(GuardLock& lock, const GuardPlace& place, const QString& filePath) {
    const QDeadlineTimer deadline(answerWaitMs);
    for (;;) {
        switch (lock.tryTake()) {
        case GuardLock::Attempt::Taken:
            return Outcome::Taken;
        case GuardLock::Attempt::Failed:
            diagnose(QStringLiteral("cannot take the single-copy lock %1")
                         .arg(QDir::toNativeSeparators(place.lockFile)));
            return Outcome::Unavailable;
        case GuardLock::Attempt::HeldByAnother:
            break;
        }
        if (FrontDoor::knock(place.doorAddress))
            return Outcome::HeldByAnother;
        // The holder may have taken the lock a moment ago and not opened its door yet, or have
        // ended since: the next round either reaches it or takes the lock.
        if (deadline.hasExpired()) {
            if (lock.clearAbandoned())
                continue;
            diagnose(QStringLiteral("another copy runs on %1 but does not answer")
                         .arg(QDir::toNativeSeparators(filePath)));
            return Outcome::HeldByAnother;
        }
        QThread::msleep(knockIntervalMs);
    }
}
} // namespace

SingleCopyGuard::SingleCopyGuard(QObject* parent) : QObject(parent) {}

SingleCopyGuard::~SingleCopyGuard() = default;

QString SingleCopyGuard::guardName(const QString& filePath) {
    // The file, and in the configuration folder before the first save even its folder, may not
    // exist yet: the nearest folder that exists gives the canonical spelling, so that a link on the
    // way (a home folder reached through one) names the same file the same before and after.
    QString rest = QFileInfo(filePath).fileName();
    QString folder = QFileInfo(filePath).absolutePath();
    QString canonical = QFileInfo(folder).canonicalFilePath();
    while (canonical.isEmpty() && !QDir(folder).isRoot()) {
        rest = QFileInfo(folder).fileName() + u'/' + rest;
        folder = QFileInfo(folder).absolutePath();
        canonical = QFileInfo(folder).canonicalFilePath();
    }
    const QString path = QDir::cleanPath((canonical.isEmpty() ? folder : canonical) + u'/' + rest);
    const QByteArray hash =
        QCryptographicHash::hash(guardIdentity(path).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("kvaltor-") + QString::fromLatin1(hash.toHex().left(32));
}

bool SingleCopyGuard::claim(const QString& filePath) {
    const QList<GuardPlace> places = guardPlaces(guardName(filePath));
    for (const GuardPlace& place : places) {
        auto lock = std::make_unique<GuardLock>(place.lockFile);
        switch (take(*lock, place, filePath)) {
        case Outcome::Taken:
            m_held.push_back({std::move(lock), std::make_unique<FrontDoor>(), place.doorAddress});
            break;
        case Outcome::HeldByAnother:
            m_held.clear();
            return false;
        case Outcome::Unavailable:
            break;
        }
    }
    if (m_held.empty())
        diagnose(QStringLiteral("no safe place for the single-copy lock; a second copy on this "
                                "file is not kept away"));
    return true;
}

void SingleCopyGuard::openDoors() {
    // Only once every lock is held: a start that knocks meanwhile waits, and does not take an
    // answer from a copy that may still have to end.
    if (m_doorsOpen)
        return;
    m_doorsOpen = true;
    for (Held& held : m_held)
        openDoor(*held.door, held.address);
}

void SingleCopyGuard::openDoor(FrontDoor& door, const QString& address) {
    door.OnKnock = [this] {
        if (OnAnotherStart)
            OnAnotherStart();
    };
    // Without a door the lock still keeps a second copy away; it only cannot bring this one
    // forward.
    if (!door.open(address))
        diagnose(door.errorString());
}
