#pragma once

class QWidget;

// Keeps a top-level window off the taskbar and the pager (skip = true) or puts it back. Works on
// a shown window and on a hidden one, where it takes effect at the next showing. Does nothing on
// window systems that have no such hint.
void setSkipTaskbar(QWidget* window, bool skip);

// The same for a dialog that stands over a window kept off the taskbar (skip = true) or on it.
// Where owned windows never get a taskbar button of their own (Windows), nothing is needed.
void keepBesideOnTaskbar(QWidget* dialog, bool skip);
