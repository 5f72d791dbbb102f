#include "platform/FileSizeLimit.h"

#include <csignal>

void keepRunningPastFileSizeLimit() {
    // Ignored, the signal is not sent and write() returns EFBIG, which the save reports.
    std::signal(SIGXFSZ, SIG_IGN);
}
