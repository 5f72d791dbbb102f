#include "app/SessionEnd.h"

#include "app/TForm1.h"
#include "platform/ErrorBox.h"
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <cstdio>

void installSessionEndHandling(QGuiApplication& app, TForm1& form) {
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &form,
        [&form](QSessionManager& manager) {
            if (manager.allowsInteraction()) {
                bool canClose = true;
                form.FormCloseQuery(&form, canClose);
                manager.release();
                if (!canClose || !ErrorBox::guarded([&form] { form.FormClose(&form); })) {
                    manager.cancel(); // refused, or the save failed: the session must not end
                    return;
                }
            } else if (!ErrorBox::guarded([&form] { form.FormClose(&form); })) {
                return;
            }
            QCoreApplication::exit(0);
        },
        Qt::DirectConnection);

    onTerminationSignal(&form, [&form] {
        try {
            form.FormClose(&form);
        } catch (const KvaltorError& error) {
            std::fprintf(stderr, "kvaltor: %s\n", qPrintable(error.message()));
        }
        QCoreApplication::exit(0);
    });
}
