#pragma once

#include <QString>
#include <functional>

class QMenu;
class QWidget;
class TsSkinManager;

// The window's own commands as the window menu offers them.
struct WindowMenuCommands {
    std::function<void()> move;
    std::function<void()> close;
    // The window's own items, placed after the skin list and its separator.
    std::function<void(QMenu*)> addOwnItems;
};

// Builds a window menu for window, anew at each opening: where manager is given, the submenu
// "Rendelkezésreálló felület" with the skins available now comes first, then the commands of a
// window of fixed size with a close box only. The menu belongs to window.
QMenu* buildWindowMenu(QWidget* window, TsSkinManager* manager, const WindowMenuCommands& commands);

// The skin list names at most this many skins, the first in its order. A page of the list holds
// about 150 names on a common screen: a dozen pages is as far as anyone will turn, and the menu
// stays quick to build.
constexpr int MaxListedSkins = 2000;

// Names of the menu's parts, for whoever needs to find them again.
namespace WindowMenuNames {
inline const QString skinList = QStringLiteral("SkinList");
inline const QString restore = QStringLiteral("Restore");
inline const QString move = QStringLiteral("Move");
inline const QString size = QStringLiteral("Size");
inline const QString close = QStringLiteral("Close");
} // namespace WindowMenuNames
