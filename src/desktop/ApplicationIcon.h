#pragma once

class QIcon;

// The program's icon in every size it ships: window, title bar and tray take it from here.
QIcon applicationIcon();
