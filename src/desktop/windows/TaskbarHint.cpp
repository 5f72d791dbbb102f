#include "desktop/TaskbarHint.h"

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
} // namespace

void setSkipTaskbar(QWidget* window, bool skip) {
    const auto id = reinterpret_cast<HWND>(window->winId());
    SetWindowLongPtrW(id, GWLP_HWNDPARENT, skip ? reinterpret_cast<LONG_PTR>(hiddenOwner()) : 0);
}

void keepBesideOnTaskbar(QWidget*, bool) {}
