#pragma once

#include <QObject>

// Closing dialogs fade out where a compositing manager can show it. A dialog is gone from the
// screen by the time it says it hid, so what fades is a picture of it, in a window of its own
// that takes no input and goes once the fade has ended. Watches every dialog of the program.
class DialogFader final : public QObject {
    Q_OBJECT
public:
    explicit DialogFader(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
