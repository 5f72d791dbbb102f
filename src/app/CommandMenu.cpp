/*
 * Builds the command menu in a fixed order, keeping each action in its named member, and wires
 * every item that has a handler to run it under ErrorBox's guard. Skin items run through
 * connectAfterMenu, the others on triggered; the menu keys are installed once all items exist.
 */
#include "app/CommandMenu.h"

#include "app/MenuKeys.h"
#include "appearance/window/AfterMenu.h"
#include "platform/ErrorBox.h"

#include <QAction>
#include <QMenu>

CommandMenu::CommandMenu(QWidget* window, QWidget* clientArea, const Handlers& handlers) {
    PopupMenu1 = new QMenu(window);
    ReadOnlyOn = item(window, "Írásvédelem bekapcsolása", handlers.readOnlyOn);
    N1 = PopupMenu1->addSeparator();
    ReadOnlyOff = item(window, "Írásvédelem kikapcsolása", handlers.readOnlyOff);
    N3 = PopupMenu1->addSeparator();
    Skinek1 = item(window, "Skinek", nullptr);
    N2 = PopupMenu1->addSeparator();
    // A skin change may show a skin's error box: never from inside the menu's activation.
    Aluminiumskin1 = item(window, "Aluminium", handlers.aluminium, true);
    Faskin1 = item(window, "Famintás", handlers.fa, true);
    Kkveg1 = item(window, "Kékes", handlers.kekes, true);
    N4 = PopupMenu1->addSeparator();
    Elrejts1 = item(window, "Elrejt", handlers.hide);
    Mutat1 = item(window, "Mutat", handlers.show);
    N5 = PopupMenu1->addSeparator();
    Kilps1 = item(window, "Kilépés", handlers.quit);
    installMenuKeys(window, clientArea, PopupMenu1);
}

QAction* CommandMenu::item(QWidget* window, const char* caption, const Handler& handler,
                           bool afterMenu) {
    QAction* action = PopupMenu1->addAction(QString::fromUtf8(caption));
    // An item without a handler, such as the "Skinek" heading, is added but does nothing when
    // chosen.
    if (!handler)
        return action;
    // The lambda keeps its own copies of the action pointer and the handler, so it outlives the
    // Handlers passed to the constructor.
    const auto run = [action, handler] { ErrorBox::guarded([&] { handler(action); }); };
    if (afterMenu)
        connectAfterMenu(action, window, run);
    else
        QObject::connect(action, &QAction::triggered, window, run);
    return action;
}

void CommandMenu::showWriteProtection(bool on) {
    // Only whether each item can be chosen changes; both stay in the menu.
    ReadOnlyOn->setEnabled(!on);
    ReadOnlyOff->setEnabled(on);
}
