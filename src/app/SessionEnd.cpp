/*
 * Routes each way a session can end into the form's close sequence: the session manager's commit
 * request, interactive only where the manager allows it, and a termination signal, which never
 * asks.
 */
#include "app/SessionEnd.h"

#include "app/TForm1.h"
#include "platform/TerminationSignals.h"

#include <QGuiApplication>
#include <QSessionManager>

void installSessionEndHandling(QGuiApplication& app, TForm1& form) {
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &form,
        [&form](QSessionManager& manager) {
            const bool interactive = manager.allowsInteraction();
            const bool ends = form.runCloseSequence(interactive);
            if (interactive)
                manager.release();
            if (!ends)
                manager.cancel(); // refused, or the save failed: the session must not end
        },
        Qt::DirectConnection);

    // Without interaction the sequence saves with no quit question.
    onTerminationSignal(&form, [&form] { form.runCloseSequence(false); });
}
