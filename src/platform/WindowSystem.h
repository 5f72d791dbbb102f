#pragma once

// Settings for the window system that must be made before the application object exists.
void prepareWindowSystem();
