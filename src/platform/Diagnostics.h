#pragma once

class QString;

// The program's one way to say something on stderr that no one is shown in a window: a line with
// the program's name before it ("kvaltor: …"), in UTF-8, written at once. Safe from any thread.
void diagnose(const QString& text);
