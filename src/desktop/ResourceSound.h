#pragma once

#include <QString>

// Starts the embedded sound of the given name (any letter case) and returns at once; a second
// call restarts it. Throws a KvaltorError "Resource <name> not found" when there is none.
void PlayResourceSound(const QString& name);
