/*
 * Here a guard's identity is simply the path it is given.
 */
#include "desktop/GuardIdentity.h"

QString guardIdentity(const QString& path) {
    return path;
}
