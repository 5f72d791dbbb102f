#pragma once

class QCoreApplication;

// Gives every window the program makes the class "kvaltor"/"Kvaltor" from its creation on,
// whatever the executable is called: desktops group a program's windows, and find its menu entry
// (name and icon), by that class. Qt would name the class after the executable, in lower case.
void giveWindowsTheProgramClass(QCoreApplication& app);
