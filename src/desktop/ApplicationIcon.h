#pragma once

class QIcon;
class QWidget;

// The program's icon in the sizes up to 32 pixels: what the title bar, the tray and the first
// showing of the window need. Each image is decoded once per run and shared by every caller.
QIcon applicationIcon();

// The same images and the larger sizes that task switchers and docks ask for; those are
// decoded at the first call.
QIcon completeApplicationIcon();

// Gives the application the complete icon once `window` has painted for the first time: the
// larger sizes cost the first frame time and the window system a large property, and nothing
// shows them before then.
void completeApplicationIconAfterFirstPaint(QWidget* window);
