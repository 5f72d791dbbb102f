#pragma once

#include <QObject>

class QApplication;
class QWidget;

// The one watcher of the program's dialogs. Gives every dialog the program shows the skin's
// frame and title bar (a provider of its own, section "FORM", no skin list), so that no dialog
// needs code for it; menus, tooltips and windows that bring a provider or a frame of their own
// are left alone. Every dialog the program closes fades out where a compositing manager runs.
class DialogSkinner final : public QObject {
    Q_OBJECT
public:
    explicit DialogSkinner(QObject* parent) : QObject(parent) {}

    // Whether window gets a provider when it shows.
    static bool wantsSkinnedFrame(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the watcher on the application, once; later calls change nothing.
void installDialogSkinning(QApplication& app);
