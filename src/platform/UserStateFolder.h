#pragma once

#include <QString>

// The user's own folder for state kept between runs: $XDG_STATE_HOME or ~/.local/state, the
// local application data folder on Windows. Empty when there is none. (Beside the other user
// folders, in UserFolders.cpp.)
QString userStateHome();
