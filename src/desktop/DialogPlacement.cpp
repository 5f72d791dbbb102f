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

// By the windows' insides: ours draw their frames themselves, and the frame Qt assumes a window
// manager adds may be a stale guess until the window is mapped.
void place(QWidget& dialog, const QWidget* window) {
    const bool overWindow = window != nullptr && window->isVisible() && !window->isMinimized();
    const QRect screen = freeAreaOf(overWindow ? window : &dialog);
    const QRect over = overWindow ? window->geometry() : screen;
    const QSize size = dialog.size();
    dialog.setGeometry(QRect(centredPlace(size, over, screen), size));
}

// Follows the dialog's size until it has been painted, after the events in hand: a skin's frame
// put on as it shows, or a message box's own sizing, settle its size only then. Later the user
// alone moves or sizes it.
class Recentring final : public QObject {
public:
    Recentring(QDialog& dialog, const QWidget* window) : QObject(&dialog), m_window(window) {
        dialog.installEventFilter(this);
        QTimer::singleShot(0, this, [this] { m_eventsInHandDone = true; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Resize) {
            place(*dialog, m_window);
        } else if (event->type() == QEvent::Paint && m_eventsInHandDone) {
            // Once more for the frame the window system gave it meanwhile.
            place(*dialog, m_window);
            dialog->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<const QWidget> m_window;
    bool m_eventsInHandDone = false;
};

} // namespace

QPoint centredPlace(QSize dialog, const QRect& over, const QRect& screen) {
    QPoint topLeft(over.left() + (over.width() - dialog.width()) / 2,
                   over.top() + (over.height() - dialog.height()) / 2);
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
