#include "desktop/SoundChild.h"

// The system's own player keeps nothing of the program's loaded: sounds play in the program.
std::optional<int> runSoundChildIfAsked(int, char**) {
    return std::nullopt;
}

bool playInSoundChild(const QString&) {
    return false;
}
