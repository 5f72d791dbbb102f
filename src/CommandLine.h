#pragma once

#include <optional>

// The two arguments a user or a package tool may ask the program with: "--version" prints the
// program's name and version, "--help" a short usage; either ends the program at once, before a
// display is looked for and before any file is touched. Every other argument is left alone, as a
// session manager or a desktop may pass some of its own. Gives the exit status when one of them
// was answered, std::nullopt otherwise.
std::optional<int> answerCommandLine(int argc, char** argv);
