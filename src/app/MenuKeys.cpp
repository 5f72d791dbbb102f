#include "app/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace {
void openCommandMenu(QWidget* window, QWidget* clientArea, QMenu* menu) {
    QWidget* focus = window->focusWidget();
    const QPoint at = focus != nullptr && focus != window && focus->isVisible()
                          ? focus->mapToGlobal(QPoint(0, focus->height()))
                          : clientArea->mapToGlobal(QPoint(0, 0));
    menu->popup(at);
    for (QAction* action : menu->actions()) {
        if (action->isEnabled() && !action->isSeparator() && action->isVisible()) {
            menu->setActiveAction(action);
            break;
        }
    }
}

// The Menu key reaches a widget as a context-menu request rather than as a key (the X11
// platform turns it into one before any shortcut sees it, whatever modifier is held): with Ctrl
// held, the request is the command menu's.
class CtrlMenuKey final : public QObject {
public:
    CtrlMenuKey(QWidget* window, QWidget* clientArea, QMenu* menu)
        : QObject(window), m_window(window), m_clientArea(clientArea), m_menu(menu) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() != QContextMenuEvent::Keyboard ||
            !request->modifiers().testFlag(Qt::ControlModifier) || m_clientArea == nullptr ||
            m_menu == nullptr)
            return false;
        openCommandMenu(m_window, m_clientArea, m_menu);
        return true;
    }

private:
    QWidget* m_window;
    QPointer<QWidget> m_clientArea;
    QPointer<QMenu> m_menu;
};

// Shift+F10 asks the focused widget for its menu as the Menu key does, where the platform does
// not do so itself (X11).
void openFocusedWidgetsMenu(QWidget* window) {
    QWidget* focus = window->focusWidget();
    if (focus == nullptr)
        return;
    // Where the Menu key's request points: the middle of the text cursor.
    const QPoint pos = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, focus->mapToGlobal(pos),
                              Qt::ShiftModifier);
    QApplication::sendEvent(focus, &request);
}
} // namespace

QList<QKeySequence> commandMenuKeys() {
    return {QKeySequence(Qt::Key_F10), QKeySequence(Qt::CTRL | Qt::Key_Menu)};
}

void installMenuKeys(QWidget* window, QWidget* clientArea, QMenu* menu) {
    const QPointer<QWidget> area(clientArea);
    const QPointer<QMenu> guarded(menu);
    for (const QKeySequence& key : commandMenuKeys()) {
        auto* shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window, [window, area, guarded] {
            if (area != nullptr && guarded != nullptr)
                openCommandMenu(window, area, guarded);
        });
    }
    auto* ctrlMenu = new CtrlMenuKey(window, clientArea, menu);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(ctrlMenu);
    }
    auto* shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    QObject::connect(shiftF10, &QShortcut::activated, window,
                     [window] { openFocusedWidgetsMenu(window); });
}
