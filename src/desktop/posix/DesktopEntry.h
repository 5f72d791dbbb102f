#pragma once

#include <QString>

// The value of a desktop entry's Exec= key that runs program (an absolute path) with no
// arguments: the path quoted by the Desktop Entry rules, so that blanks, quotes, backslashes, '$',
// '`' and '%' in it stay part of the path and never become arguments, variables or field codes.
QString desktopExecValue(const QString& program);

// The program that an Exec= value (as stored in the file) runs: its first argument with the
// file's escapes, the quoting and the doubled '%' undone. Empty when the value holds no program
// or its quoting is broken.
QString programOfDesktopExec(const QString& value);

// The value of key in the [Desktop Entry] group of a desktop entry file's text; a null string
// when the key is missing.
QString desktopEntryValue(const QString& text, const QString& key);

// Where the user's autostart entry of the program lives: <configHome>/autostart/kvaltor.desktop.
QString autostartEntryPath(const QString& configHome);
