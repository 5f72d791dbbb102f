#pragma once

#include <QString>
#include <memory>

// The single-copy lock in one place: held from a successful tryTake() until it is destroyed,
// which removes its file. One implementation per system.
class GuardLock final {
public:
    explicit GuardLock(const QString& path);
    ~GuardLock();
    GuardLock(const GuardLock&) = delete;
    GuardLock& operator=(const GuardLock&) = delete;

    enum class Attempt { Taken, HeldByAnother, Failed };
    Attempt tryTake();

    // Clears a lock left by a copy that ended while it took it, and says whether it did. Only
    // where such a thing can be left behind at all.
    bool clearAbandoned();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
