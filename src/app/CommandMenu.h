#pragma once

#include <functional>
#include <tuple>

class QAction;
class QMenu;
class QObject;
class QWidget;

// The program's command menu, PopupMenu1: write protection on and off, the three skins, hiding and
// showing the window, quitting. It knows no form: each item runs the handler it is handed, with the
// item as its sender, under the error box's guard.
class CommandMenu final {
public:
    using Handler = std::function<void(QObject* sender)>;
    struct Handlers {
        Handler readOnlyOn, readOnlyOff, aluminium, fa, kekes, hide, show, quit;
    };

    // The menu belongs to window; its keys open it at the focused cell, or at the client area's
    // corner (installMenuKeys). Call once the window's children are in place.
    CommandMenu(QWidget* window, QWidget* clientArea, const Handlers& handlers);

    // The menu and its items by the designer's names, in the menu's order.
    auto items() const {
        return std::tuple(PopupMenu1, ReadOnlyOn, N1, ReadOnlyOff, N3, Skinek1, N2, Aluminiumskin1,
                          Faskin1, Kkveg1, N4, Elrejts1, Mutat1, N5, Kilps1);
    }

    // Write protection on: its item can no longer be chosen, the other one can; off, the other
    // way round.
    void showWriteProtection(bool on);

private:
    QAction* item(QWidget* window, const char* caption, const Handler& handler,
                  bool afterMenu = false);

    QMenu* PopupMenu1 = nullptr;
    QAction *ReadOnlyOn = nullptr, *ReadOnlyOff = nullptr, *N1 = nullptr, *N2 = nullptr,
            *Aluminiumskin1 = nullptr, *Faskin1 = nullptr, *Kkveg1 = nullptr, *N3 = nullptr,
            *Skinek1 = nullptr;
    QAction *N4 = nullptr, *Kilps1 = nullptr, *Elrejts1 = nullptr, *Mutat1 = nullptr, *N5 = nullptr;
};
