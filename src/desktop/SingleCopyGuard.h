#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class FrontDoor;
class GuardLock;

// One running copy per data file and user: the first copy to claim a file takes a lock named
// after the file's path and holds it for the whole run; a later copy finds the lock taken, knocks
// on the running copy's front door to bring it forward, and ends.
class SingleCopyGuard final : public QObject {
    Q_OBJECT
public:
    explicit SingleCopyGuard(QObject* parent = nullptr);
    ~SingleCopyGuard() override;

    // True when this copy holds the file now (or no safe place for the lock exists, said on
    // stderr: a program that cannot start would be worse); false when a running copy holds it
    // and has been asked to come forward. Must run before the file is read.
    bool claim(const QString& filePath);

    // Lets later starts bring this copy forward (OnAnotherStart). Until then they knock again
    // for a while, so a copy may open its door once its window is on the screen: opening one
    // touches the file system the first frame need not wait for.
    void openDoors();

    // Called in the copy that holds the file when another copy of the same user starts on it.
    std::function<void()> OnAnotherStart;

    // The name the copies of one file meet under: the same for every spelling of the path.
    static QString guardName(const QString& filePath);

private:
    void openDoor(FrontDoor& door, const QString& address);

    // A lock this copy holds and the door beside it; the door goes first, while the lock is still
    // held.
    struct Held {
        std::unique_ptr<GuardLock> lock;
        std::unique_ptr<FrontDoor> door;
        QString address;
    };
    std::vector<Held> m_held;
    bool m_doorsOpen = false;
};
