#pragma once

class QGuiApplication;
class TForm1;

// Keeps a session's end from losing the timetable: where the session manager lets the program
// ask, the quit question decides and a confirmed quit saves; where the session ends the program
// without asking (SIGTERM, SIGHUP, SIGINT), the timetable is saved without asking.
void installSessionEndHandling(QGuiApplication& app, TForm1& form);
