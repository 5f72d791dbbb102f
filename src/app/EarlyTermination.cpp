#include "app/EarlyTermination.h"

#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

EarlyTermination::EarlyTermination(QObject* context) {
    onTerminationSignal(context, [this] {
        m_requested = true;
        // Boxes of the start open one at a time; a few rounds close any that opened another.
        for (int round = 0; round < 8; ++round) {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                break;
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->reject();
            else
                box->close();
        }
    });
}
