#include "platform/TerminationSignals.h"

// Windows ends a session through the session manager's question, handled elsewhere.
void onTerminationSignal(QObject*, std::function<void()>) {}
