#pragma once

#include <QString>
#include <functional>
#include <memory>

// The running copy's front door: a later start of the same user knocks, and the running copy
// comes forward. A knock carries no other message and decides nothing; the lock decides which
// copy runs.
class FrontDoor final {
public:
    FrontDoor();
    ~FrontDoor();
    FrontDoor(const FrontDoor&) = delete;
    FrontDoor& operator=(const FrontDoor&) = delete;

    // Starts answering knocks at the address; false with the reason in errorString(). Only the
    // holder of the lock opens it, so whatever was left at the address is cleared away.
    bool open(const QString& address);
    QString errorString() const;

    // Called, from the event loop, for each knock of the same user; other users' knocks go
    // unanswered.
    std::function<void()> OnKnock;

    // True when a copy of the same user opened the door at the address and heard the knock.
    static bool knock(const QString& address);

private:
    struct Door;
    std::unique_ptr<Door> m_door;
};
