#pragma once

#include <QObject>

class QApplication;
class QWidget;

// The skin's part in watching the program's dialogs (platform/DialogWatch.h): gives every dialog
// the program shows the skin's frame and title bar (a provider of its own, section "FORM", no skin
// list), so that no dialog needs code for it; menus, tooltips and windows that bring a provider or
// a frame of their own are left alone. Every dialog the program closes fades out where a
// compositing manager runs. Its jobs last as long as it does.
class DialogSkinner final : public QObject {
    Q_OBJECT
public:
    explicit DialogSkinner(QObject* parent);

    // Whether window gets a provider when it shows.
    static bool wantsSkinnedFrame(const QWidget* window);
};

// Gives the application its dialog skinner, once; later calls change nothing.
void installDialogSkinning(QApplication& app);
