#pragma once

class QWidget;

// Keeps a top-level window off the taskbar and the pager (skip = true) or puts it back. Works on
// a shown window and on a hidden one, where it takes effect at the next showing. Does nothing on
// window systems that have no such hint.
void setSkipTaskbar(QWidget* window, bool skip);
