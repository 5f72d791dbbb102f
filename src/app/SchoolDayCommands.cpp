#include "app/SchoolDayCommands.h"

#include "app/TForm1.h"
#include "platform/ErrorBox.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

void addSchoolDayItems(QMenu* menu, TForm1& form) {
    const QPointer<TForm1> guarded(&form);
    QAction* bells = menu->addAction(QStringLiteral("Csengetési rend…"));
    bells->setObjectName(QStringLiteral("SchoolDaySettings"));
    // The menu goes away while it closes: the dialog opens once the menu's event is through.
    QObject::connect(
        bells, &QAction::triggered, &form,
        [guarded] {
            if (guarded != nullptr)
                ErrorBox::guarded([&] { guarded->editSchoolDay(); });
        },
        Qt::QueuedConnection);
    if (!form.hasTwoWeeks())
        return;
    QAction* otherWeek = menu->addAction(QStringLiteral("Másik hét"));
    otherWeek->setObjectName(QStringLiteral("OtherWeek"));
    // Shown beside the item; the form's own shortcut does the work, also while no menu is open.
    otherWeek->setShortcut(QKeySequence(Qt::Key_F6));
    otherWeek->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(otherWeek, &QAction::triggered, &form, [guarded] {
        if (guarded != nullptr)
            ErrorBox::guarded([&] { guarded->showOtherWeek(); });
    });
}
