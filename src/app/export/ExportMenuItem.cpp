#include "app/export/ExportMenuItem.h"

#include "app/Timetable.h"
#include "app/export/ExportCommand.h"
#include "platform/ErrorBox.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

QAction* addExportItem(QMenu* menu, QWidget* window, std::function<Timetable()> current,
                       std::function<void()> timetableFileChanged) {
    QAction* item = menu->addAction(QStringLiteral("Exportálás…"));
    item->setObjectName(QStringLiteral("Export"));
    // Asked at every opening: the bell times may have been set since.
    if (current().bells.isEmpty()) {
        item->setToolTip(
            QStringLiteral("PDF vagy PNG; a naptár (.ics) csengetési rend nélkül nem érhető el"));
        menu->setToolTipsVisible(true);
    }
    const QPointer<QWidget> guarded(window);
    QObject::connect(
        item, &QAction::triggered, menu,
        [guarded, current = std::move(current), changed = std::move(timetableFileChanged)] {
            // The menu goes away once it has closed: the dialogs run after that, on their own.
            QTimer::singleShot(0, guarded, [guarded, current, changed] {
                if (guarded != nullptr)
                    ErrorBox::guarded([&] { exportTimetable(guarded, current(), changed); });
            });
        });
    return item;
}
