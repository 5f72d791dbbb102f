#pragma once

class QObject;

// The signals that end the program without asking (SIGTERM, SIGHUP, SIGINT) are caught from
// before the window is made: one that comes while a box of the start is up closes the box instead
// of ending the program on the spot, and the start then ends through the window's close sequence.
// The session's own handling takes over later (installSessionEndHandling).
class EarlyTermination final {
public:
    explicit EarlyTermination(QObject* context);
    EarlyTermination(const EarlyTermination&) = delete;
    EarlyTermination& operator=(const EarlyTermination&) = delete;

    bool requested() const { return m_requested; }

private:
    bool m_requested = false;
};
