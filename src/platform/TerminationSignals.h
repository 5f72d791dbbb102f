#pragma once

#include <functional>

class QObject;

// Calls handler on the UI thread when the system asks the program to end without asking the
// user (SIGTERM, SIGHUP or SIGINT on POSIX systems; nothing elsewhere).
void onTerminationSignal(QObject* context, std::function<void()> handler);
