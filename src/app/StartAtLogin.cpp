/*
 * Builds the checkable start-at-login item, marked from the autostart entry as it stands, and
 * switches that entry when the item is chosen.
 */
#include "app/StartAtLogin.h"

#include "desktop/Autostart.h"
#include "platform/ErrorBox.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

QAction* addStartAtLoginItem(QMenu* menu, const QString& executable) {
    QAction* item = menu->addAction(QStringLiteral("Indítás bejelentkezéskor"));
    item->setObjectName(QStringLiteral("StartAtLogin"));
    item->setCheckable(true);
    // Read at every opening: the entry may have been changed or removed outside the program.
    item->setChecked(Autostart::isEnabled(executable));
    const QPointer<QAction> guarded(item);
    QObject::connect(item, &QAction::triggered, menu, [guarded, executable](bool checked) {
        const bool switched =
            ErrorBox::guarded([&] { Autostart::setEnabled(executable, checked); });
        // Qt flips the mark before triggered fires, so a failed switch flips it back; the guard
        // skips an item already deleted.
        if (!switched && guarded != nullptr)
            guarded->setChecked(!checked);
    });
    return item;
}
