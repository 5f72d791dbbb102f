#include "platform/WindowClass.h"

// Other window systems name a program's windows by the executable or the desktop file name.
void giveWindowsTheProgramClass(QCoreApplication&) {}
