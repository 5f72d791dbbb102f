#pragma once

#include <QObject>
#include <functional>

class QWidget;

// While it lives, every dialog the program shows without a window of its own to stand over
// stands over window (transient for it) and keeps off the taskbar while window does: a program
// that lives in the tray shows no question or error box on the taskbar either.
class DialogOwner final : public QObject {
    Q_OBJECT
public:
    // offTaskbar: whether window keeps off the taskbar now; asked at each dialog's showing.
    DialogOwner(QWidget* window, std::function<bool()> offTaskbar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<bool()> m_offTaskbar;
};
