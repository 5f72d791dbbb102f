#include "desktop/ResourceSound.h"

void PlayResourceSound(const QString&) {}
