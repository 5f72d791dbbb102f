/*
 * Fades out a just-hidden dialog. A picture of the dialog is shown in its own frameless window
 * that takes no input, placed at the dialog's geometry. The window's opacity then animates from 1
 * to 0 over Motion::dialogHideMs, after which the window closes itself.
 */
#include "appearance/motion/DialogFader.h"

#include "appearance/motion/Motion.h"
#include "platform/Compositing.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPainter>
#include <QVariantAnimation>
#include <QWindow>

namespace {
class Afterimage final : public QWidget {
public:
    explicit Afterimage(QDialog* dialog)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                               Qt::NoDropShadowWindowHint),
          m_picture(dialog->grab()) {
        setObjectName(QStringLiteral("DialogAfterimage"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_X11DoNotAcceptFocus);
        setAttribute(Qt::WA_DeleteOnClose);
        setGeometry(dialog->geometry());
        // It stands for the dialog a moment longer, over the window the dialog stood over.
        if (const QWindow* shown = dialog->windowHandle()) {
            // winId creates the native window, so that windowHandle is not null when the transient
            // parent is set.
            winId();
            windowHandle()->setTransientParent(shown->transientParent());
        }
        auto* fade = new QVariantAnimation(this);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        fade->setDuration(Motion::dialogHideMs);
        connect(fade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { setWindowOpacity(value.toReal()); });
        // With WA_DeleteOnClose set, the close at the fade's end also deletes the afterimage, so
        // nothing else has to own it.
        connect(fade, &QVariantAnimation::finished, this, &QWidget::close);
        show();
        Compositing::markAsDecoration(windowHandle());
        fade->start();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, m_picture); }

private:
    QPixmap m_picture;
};
} // namespace

void fadeOutHiddenDialog(QDialog& dialog) {
    // The afterimage is skipped for dialogs that are not windows, for empty sizes, during
    // shutdown, and without compositing, where window opacity would not show.
    if (dialog.isWindow() && !dialog.size().isEmpty() && !QCoreApplication::closingDown() &&
        Motion::compositing())
        new Afterimage(&dialog); // closes and deletes itself when the fade has ended
}
