#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

class QDialog;
class QWidget;

// While it lives, every dialog the program shows without a window of its own to stand over
// stands over window (transient for it) and keeps off the taskbar while window does: a program
// that lives in the tray shows no question or error box on the taskbar either. Every dialog opens
// centred over the window it stands over, or over the screen while that window is hidden, each
// time it opens. When a dialog that stood over window closes, window takes the keyboard back,
// into the widget that had it: a window manager that hands the focus to no window kept off the
// taskbar would leave a keyboard-only user with nothing to type into. Jobs of the program's one
// watcher of dialogs (platform/DialogWatch.h).
class DialogOwner final : public QObject {
    Q_OBJECT
public:
    // offTaskbar: whether window keeps off the taskbar now; asked at each dialog's showing.
    DialogOwner(QWidget* window, std::function<bool()> offTaskbar);

private:
    void standOver(QDialog& dialog);
    void giveKeyboardBack(QDialog& dialog);

    QWidget* m_window;
    std::function<bool()> m_offTaskbar;
    // The dialogs open over window, each with the widget of window that had the keyboard.
    std::vector<std::pair<QPointer<QDialog>, QPointer<QWidget>>> m_openOver;
};
