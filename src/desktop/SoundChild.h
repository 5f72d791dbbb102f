#pragma once

#include <QString>

#include <optional>

// Where a sound server's client library is loaded to play a one-second sound, it and the
// libraries it pulls in would stay in the program's memory for the rest of the run. On such
// platforms the program plays its sounds from a short-lived child instead: the same executable,
// started with a private argument, which plays the sound and ends before Qt ever starts in it.

// Called first thing in main(). In the child: plays the embedded sound its command line names
// and gives the exit status. In the program itself: std::nullopt, and from now on sounds play in
// such a child.
std::optional<int> runSoundChildIfAsked(int argc, char** argv);

// Starts the embedded sound `name` in a child, stopping one still playing, and returns at once.
// False where sounds play in the program itself (this platform, or an executable whose main()
// does not serve as the child, as in the tests): the caller then plays it.
bool playInSoundChild(const QString& name);
