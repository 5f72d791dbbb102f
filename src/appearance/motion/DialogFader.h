#pragma once

class QDialog;

// Closing dialogs fade out where a compositing manager can show it. A dialog is gone from the
// screen by the time it says it hid, so what fades is a picture of it, in a window of its own
// that takes no input and goes once the fade has ended. Called for a dialog that has just hidden
// at the program's request; does nothing without a compositing manager or while the program
// ends.
void fadeOutHiddenDialog(QDialog& dialog);
