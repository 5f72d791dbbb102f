/*
 * centreDialog moves the dialog once through place, then leaves a Recentring object on it until
 * the event loop's next turn, so each resize during the showing moves it again. place centres over
 * the window's frame while that window is shown and not minimised, otherwise over the free area of
 * the dialog's own screen. centredPlace then keeps the result inside that free area.
 */
#include "desktop/DialogPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

QRect freeAreaOf(const QWidget* window) {
    QScreen* screen = window != nullptr && window->screen() != nullptr
                          ? window->screen()
                          : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void place(QWidget& dialog, const QWidget* window) {
    const bool overWindow = window != nullptr && window->isVisible() && !window->isMinimized();
    const QRect screen = freeAreaOf(overWindow ? window : &dialog);
    const QRect over = overWindow ? window->frameGeometry() : screen;
    dialog.move(centredPlace(dialog.frameGeometry().size(), over, screen));
}

// Follows the dialog's size until its showing is through: later the user alone moves it.
class Recentring final : public QObject {
public:
    Recentring(QDialog& dialog, const QWidget* window) : QObject(&dialog), m_window(window) {
        dialog.installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            place(*static_cast<QWidget*>(watched), m_window);
        return false;
    }

private:
    // Guarded, so a window destroyed before the showing ends reads as null and place centres over
    // the screen instead.
    QPointer<const QWidget> m_window;
};

} // namespace

QPoint centredPlace(QSize dialog, const QRect& over, const QRect& screen) {
    QPoint topLeft(over.left() + (over.width() - dialog.width()) / 2,
                   over.top() + (over.height() - dialog.height()) / 2);
    // Example: over (0,0) 800x600 with a 300x200 dialog gives (250,200). On a 1920-wide area, a
    // dialog 2000 wide is clamped to x -80, then to 0.
    if (screen.isEmpty())
        return topLeft;
    // The right and bottom edges first: a dialog larger than the screen shows its title bar.
    topLeft.setX(
        std::max(screen.left(), std::min(topLeft.x(), screen.right() + 1 - dialog.width())));
    topLeft.setY(
        std::max(screen.top(), std::min(topLeft.y(), screen.bottom() + 1 - dialog.height())));
    return topLeft;
}

void centreDialog(QDialog& dialog, const QWidget* window) {
    place(dialog, window);
    new Recentring(dialog, window);
}
