#pragma once

#include <QObject>
#include <functional>

class QDialog;
class QWidget;

// While it lives, every dialog the program shows without a window of its own to stand over
// stands over window (transient for it) and keeps off the taskbar while window does: a program
// that lives in the tray shows no question or error box on the taskbar either. A job of the
// program's one watcher of dialogs (platform/DialogWatch.h).
class DialogOwner final : public QObject {
    Q_OBJECT
public:
    // offTaskbar: whether window keeps off the taskbar now; asked at each dialog's showing.
    DialogOwner(QWidget* window, std::function<bool()> offTaskbar);

private:
    void standOver(QDialog& dialog);

    QWidget* m_window;
    std::function<bool()> m_offTaskbar;
};
