#include "desktop/TaskbarHint.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <windows.h>

namespace {
// Owned windows get no taskbar button: a hidden window of our own owns the form while the button
// is unwanted.
HWND hiddenOwner() {
    static const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                              nullptr, GetModuleHandleW(nullptr), nullptr);
    return owner;
}

// Windows gives a taskbar button to every visible top-level window that has no owner and is no
// tool window, and decides it when the window shows. Qt sets a window's owner anew from its
// transient parent each time it shows the window (none for the form), and menus show unowned: so
// the owner is given back at every showing, just before the window appears, to every window of
// ours but the one window meant for the taskbar.
class OwnerKeeper final : public QAbstractNativeEventFilter {
public:
    static OwnerKeeper& instance() {
        static OwnerKeeper* keeper = [] {
            auto* made = new OwnerKeeper;
            QCoreApplication::instance()->installNativeEventFilter(made);
            return made;
        }();
        return *keeper;
    }

    // The window that keeps its taskbar button (none while every window keeps off).
    QPointer<QWidget> onTaskbar;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        const bool showing =
            (msg->message == WM_SHOWWINDOW && msg->wParam == TRUE) ||
            (msg->message == WM_WINDOWPOSCHANGING &&
             (reinterpret_cast<const WINDOWPOS*>(msg->lParam)->flags & SWP_SHOWWINDOW) != 0);
        if (showing)
            keepOwned(msg->hwnd);
        return false;
    }

    void keepOwned(HWND window) const {
        if (window == hiddenOwner() || (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0)
            return;
        if (onTaskbar != nullptr && reinterpret_cast<HWND>(onTaskbar->internalWinId()) == window)
            return;
        const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
        if ((extended & WS_EX_APPWINDOW) != 0)
            SetWindowLongPtrW(window, GWL_EXSTYLE, extended & ~LONG_PTR(WS_EX_APPWINDOW));
        if (GetWindow(window, GW_OWNER) == nullptr && (extended & WS_EX_TOOLWINDOW) == 0)
            SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hiddenOwner()));
    }
};
} // namespace

void setSkipTaskbar(QWidget* window, bool skip) {
    OwnerKeeper& keeper = OwnerKeeper::instance();
    if (skip && keeper.onTaskbar == window)
        keeper.onTaskbar = nullptr;
    else if (!skip)
        keeper.onTaskbar = window;
    const auto id = reinterpret_cast<HWND>(window->winId());
    SetWindowLongPtrW(id, GWLP_HWNDPARENT, skip ? reinterpret_cast<LONG_PTR>(hiddenOwner()) : 0);
}

void keepBesideOnTaskbar(QWidget*, bool) {
    // Dialogs stand over the form, which owns them; the keeper watches from before the first one.
    OwnerKeeper::instance();
}
