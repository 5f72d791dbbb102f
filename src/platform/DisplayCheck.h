#pragma once

// Watches the creation of the application object. Where no display can be reached, Qt ends the
// program with an English advice to reinstall it and an abort; this says so in one Hungarian line
// instead and ends with status 1. Messages Qt prints meanwhile are held back and passed on once
// the display was reached.
class DisplayCheck final {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The application object exists: the messages held back go out and the watch ends.
    void reached();

    // Said after the program's name (platform/Diagnostics.h).
    static constexpr const char* NoDisplayMessage = "nem érhető el grafikus kijelző";
};
