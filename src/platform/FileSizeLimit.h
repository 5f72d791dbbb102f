#pragma once

// Lets a write past the process's file size limit (RLIMIT_FSIZE on POSIX, a quota-like limit)
// fail with EFBIG like a full disk, instead of ending the program by SIGXFSZ and losing every
// unsaved edit. Nothing to do where no such signal exists.
void keepRunningPastFileSizeLimit();
