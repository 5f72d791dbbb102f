#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QEvent;
class QMenu;
class QWidget;
class TsSkinProvider;

// The keys that open the window menu of a skinned window.
QList<QKeySequence> windowMenuKeys();

// Opens the window menu of a skinned window, built anew at each opening: from the keys, from a
// right click on the title bar (on its release) and from a press on the icon at the left of the
// title bar. A double-click on the icon runs the provider's OnIconDoubleClick instead, also when
// its first press opened the menu.
class WindowMenuOpener final : public QObject {
    Q_OBJECT
public:
    WindowMenuOpener(TsSkinProvider& provider, QWidget* window)
        : m_provider(provider), m_window(window) {}

    // The window menu keys open the menu from now on.
    void listenForKeys();
    // Opens the menu with its top-left corner at globalPos.
    void open(const QPoint& globalPos);
    // The menu while it is open; nullptr otherwise.
    QMenu* menu() const;
    // Where the menu opens from the keyboard or the icon: below the icon's left edge.
    QPoint anchor() const;
    // Takes a mouse event on the window at windowPos; returns whether it was the menu's.
    bool handleMouse(QEvent* event, const QPoint& windowPos);

protected:
    // The open menu's events: a press on the icon while the menu is open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool menuMouse(QEvent* event);

    TsSkinProvider& m_provider;
    QWidget* m_window;
    // A widget pointer: the menu's events still reach the filter while it is being destroyed.
    QPointer<QWidget> m_menu;
    quint64 m_iconPressTime = 0; // when the icon last opened the menu
};
