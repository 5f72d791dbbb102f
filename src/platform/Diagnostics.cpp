#include "platform/Diagnostics.h"

#include <QString>
#include <cstdio>

void diagnose(const QString& text) {
    std::fprintf(stderr, "kvaltor: %s\n", text.toUtf8().constData());
    // A caller may end the program at once (std::_Exit), which flushes nothing.
    std::fflush(stderr);
}
