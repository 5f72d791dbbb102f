#include "appearance/window/WindowMenuOpener.h"

#include "appearance/TsSkinManager.h"
#include "appearance/window/SystemMenuKey.h"
#include "appearance/window/TsSkinProvider.h"
#include "appearance/window/WindowMenu.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyleHints>
#include <QWidget>

QList<QKeySequence> windowMenuKeys() {
    return {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::ALT | Qt::Key_Minus)};
}

void WindowMenuOpener::listenForKeys() {
    // Alt+Space where the window manager leaves it to programs; Alt+- (once the key of a
    // document window's menu) reaches the menu under every window manager.
    for (const QKeySequence& key : windowMenuKeys()) {
        auto* windowMenuKey = new QShortcut(key, m_window);
        connect(windowMenuKey, &QShortcut::activated, this, [this] { open(anchor()); });
    }
    onSystemMenuKey(m_window, [this] { open(anchor()); });
}

QMenu* WindowMenuOpener::menu() const {
    return qobject_cast<QMenu*>(m_menu.data());
}

QPoint WindowMenuOpener::anchor() const {
    return m_window->mapToGlobal(m_provider.iconRect().bottomLeft() + QPoint(0, 1));
}

void WindowMenuOpener::open(const QPoint& globalPos) {
    if (m_menu != nullptr)
        m_menu->hide();
    WindowMenuCommands commands;
    commands.move = [this] { m_provider.startMoveMode(); };
    commands.close = [this] { m_window->close(); }; // the window system's close request
    commands.addOwnItems = m_provider.AddToWindowMenu;
    // The skin list is the form's own manager's: the window knows it as its child.
    QMenu* menu = buildWindowMenu(
        m_window,
        m_provider.MakeSkinMenu
            ? m_window->findChild<TsSkinManager*>(QString(), Qt::FindDirectChildrenOnly)
            : nullptr,
        commands);
    // The menu and its skin list live only while it is open.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->installEventFilter(this);
    m_menu = menu;
    menu->popup(globalPos);
}

// A press on the icon opens the menu at once; the second press of a double-click then reaches the
// open menu, which hands it back here (menuMouse).
bool WindowMenuOpener::handleMouse(QEvent* event, const QPoint& windowPos) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const HitTest hit = m_provider.hitTest(windowPos);
    const bool icon = mouse->button() == Qt::LeftButton && hit == HitTest::SysMenu;
    const bool titleBar = hit == HitTest::Caption || hit == HitTest::SysMenu;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (icon) {
            m_iconPressTime = mouse->timestamp();
            open(anchor());
            return true;
        }
        return mouse->button() == Qt::RightButton && titleBar;
    case QEvent::MouseButtonDblClick:
        if (icon) {
            if (m_menu != nullptr)
                m_menu->hide(); // the double-click closes; it leaves no menu behind
            if (!m_provider.OnIconDoubleClick)
                return false;
            m_provider.OnIconDoubleClick();
            return true;
        }
        return mouse->button() == Qt::RightButton && titleBar;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::RightButton && titleBar) {
            open(mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool WindowMenuOpener::eventFilter(QObject* watched, QEvent* event) {
    if (m_menu == nullptr || watched != m_menu.data())
        return false;
    return menuMouse(event);
}

bool WindowMenuOpener::menuMouse(QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (m_menu->rect().contains(m_menu->mapFromGlobal(global)) ||
        !m_provider.iconRect().contains(m_window->mapFromGlobal(global)))
        return false;
    // A press on the icon closes the menu and is not passed on, so it does not open the menu
    // again; soon enough after the press that opened it, it is the second half of a double-click.
    m_menu->setAttribute(Qt::WA_NoMouseReplay);
    const bool doubleClick = mouse->button() == Qt::LeftButton &&
                             mouse->timestamp() - m_iconPressTime <
                                 quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (doubleClick && m_provider.OnIconDoubleClick)
        QMetaObject::invokeMethod(
            this, [this] { m_provider.OnIconDoubleClick(); }, Qt::QueuedConnection);
    return false;
}
