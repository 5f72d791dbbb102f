#pragma once

#include <QString>

// Starting the program at the user's login: an XDG autostart entry on Linux, the user's Run key
// on Windows. Kept apart from the timetable file, since it is the session's business, not the
// timetable's.
namespace Autostart {

// Whether the user's session starts executable at login: an entry exists and runs that very
// program (an entry left by a copy elsewhere does not count).
bool isEnabled(const QString& executable);

// Makes the session start executable at login, or stops it. Throws KvaltorError when the entry
// cannot be written or removed; what was there stays as it was.
void setEnabled(const QString& executable, bool enabled);

} // namespace Autostart
