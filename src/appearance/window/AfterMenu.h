#pragma once

#include <QAction>
#include <QObject>
#include <utility>

// Connects a menu item to a command that runs once the menu has closed and its activation has
// returned, from the event loop. A command that may open a modal box (a skin that fails to load
// says so in one) must not run inside the menu's own trigger: the box's event loop may delete the
// menu or its action while the menu still has to touch them on the way back. The command must not
// hold on to the item either, which may be gone by then (a window menu lives only while it is
// open). With context gone before then, the command does not run.
template <typename Command>
QMetaObject::Connection connectAfterMenu(QAction* item, QObject* context, Command&& command) {
    return QObject::connect(item, &QAction::triggered, context, std::forward<Command>(command),
                            Qt::QueuedConnection);
}
