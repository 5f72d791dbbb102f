#include "appearance/window/SystemMenuKey.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <vector>
#include <windows.h>

namespace {
// Alt+Space comes as WM_SYSKEYDOWN and would go on to the system menu (WM_SYSCOMMAND with
// SC_KEYMENU and a blank), which the frameless window does not have: it opens the window's own
// menu instead and goes no further.
class SystemMenuKeys final : public QAbstractNativeEventFilter {
public:
    static SystemMenuKeys& instance() {
        static SystemMenuKeys* keys = [] {
            auto* made = new SystemMenuKeys;
            QCoreApplication::instance()->installNativeEventFilter(made);
            return made;
        }();
        return *keys;
    }

    void add(QWidget* window, std::function<void()> open) {
        std::erase_if(m_windows, [](const Entry& entry) { return entry.window == nullptr; });
        m_windows.push_back({window, std::move(open)});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        const bool altSpace = msg->message == WM_SYSKEYDOWN && msg->wParam == VK_SPACE &&
                              (GetKeyState(VK_MENU) & 0x8000) != 0 &&
                              (GetKeyState(VK_CONTROL) & 0x8000) == 0;
        const bool keyMenu = msg->message == WM_SYSCOMMAND &&
                             (msg->wParam & 0xFFF0) == SC_KEYMENU && msg->lParam == VK_SPACE;
        if (!altSpace && !keyMenu)
            return false;
        // The key goes to the window with the focus, a cell inside the form included.
        const HWND top = GetAncestor(msg->hwnd, GA_ROOT);
        for (const Entry& entry : m_windows) {
            if (entry.window == nullptr || !entry.window->isVisible() ||
                reinterpret_cast<HWND>(entry.window->internalWinId()) != top)
                continue;
            entry.open();
            if (result != nullptr)
                *result = 0;
            return true;
        }
        return false;
    }

private:
    struct Entry {
        QPointer<QWidget> window;
        std::function<void()> open;
    };
    std::vector<Entry> m_windows;
};
} // namespace

void onSystemMenuKey(QWidget* window, std::function<void()> open) {
    SystemMenuKeys::instance().add(window, std::move(open));
}
