/*
 * Gives askOnlyAnExistingSessionBus an empty body, so on Windows the call changes nothing.
 */
#include "platform/SessionBus.h"

void askOnlyAnExistingSessionBus() {}
