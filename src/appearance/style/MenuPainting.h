#pragma once

#include <QSize>
#include <QStyleOption>

class QPainter;
class QRect;
class QStyle;
class QWidget;
class Skin;
struct SkinSection;

// How TsSkinStyle draws menus from a skin: the panel from "MAINMENU", items from "MENUITEM",
// separators from "MENULINE", an icon strip from "ICOLINE" where the skin has one.

// The kinds of item the skin draws; the base style draws the rest.
bool menuItemDrawnBySkin(QStyleOptionMenuItem::MenuItemType type);

// The width of the panel's border: its border art's margin, or a one-pixel edge without art.
int menuPanelWidth(const Skin& skin, const SkinSection& menu);
void paintMenuPanel(QPainter& painter, const QRect& rect, const Skin& skin,
                    const SkinSection& menu);

// textFlags: the alignment and mnemonic flags for the item's text.
void paintMenuSeparator(QPainter& painter, const QStyleOptionMenuItem& item, const Skin& skin,
                        int textFlags);
void paintMenuItem(QPainter& painter, const QStyle& style, const QStyleOptionMenuItem& item,
                   const QWidget* widget, const Skin& skin, const SkinSection& section,
                   int textFlags);

// The size of an item or separator whose contents measure contents.
QSize menuItemSize(const QStyleOptionMenuItem& item, const QSize& contents);
