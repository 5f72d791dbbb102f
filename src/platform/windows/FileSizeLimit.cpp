/*
 * Gives keepRunningPastFileSizeLimit an empty body, so on Windows the call changes nothing.
 */
#include "platform/FileSizeLimit.h"

void keepRunningPastFileSizeLimit() {}
