#pragma once

// Settings for the window system that must be made before the application object exists.
void prepareWindowSystem();

// Whether this program may place its own windows and move them from its code: not on a Wayland
// session, where the compositor moves them.
bool programPlacesWindows();
