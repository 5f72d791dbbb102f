/*
 * Lets the user move a window with the keyboard and mouse until the move is ended: start creates a
 * mode parented to the window, which installs an application-wide event filter and grabs keyboard
 * and mouse. The filter swallows input, turning arrow keys and cursor motion into moves through
 * the moveTo callback. Enter, a click, hiding or deactivation keep the position; Escape puts the
 * window back. finish releases the grabs and deletes the mode.
 */
#include "appearance/window/WindowMoveMode.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {
// Pixels per arrow press; Ctrl makes it 1.
constexpr int keyStep = 10;
}

WindowMoveMode* WindowMoveMode::start(QWidget* window, std::function<void(QPoint)> moveTo) {
    // The window owns the mode; finish deletes it, so callers keep no pointer.
    return new WindowMoveMode(window, std::move(moveTo));
}

WindowMoveMode::WindowMoveMode(QWidget* window, std::function<void(QPoint)> moveTo)
    : QObject(window), m_window(window), m_moveTo(std::move(moveTo)), m_original(window->pos()),
      m_lastCursor(QCursor::pos()) {
    // Filtering the whole application catches input for every widget, not only the window.
    qApp->installEventFilter(this);
    window->grabKeyboard();
    window->grabMouse(Qt::SizeAllCursor);
}

// A window that goes away while it is being moved takes the mode with it.
WindowMoveMode::~WindowMoveMode() {
    // Skipped once finish has already removed the filter.
    if (!m_finished)
        qApp->removeEventFilter(this);
}

void WindowMoveMode::moveBy(QPoint delta) {
    // A zero delta does not call moveTo.
    if (m_window && !delta.isNull())
        m_moveTo(m_window->pos() + delta);
}

void WindowMoveMode::finish(bool keep) {
    // Several end events can arrive, for example a press and then a Hide; only the first one acts.
    if (m_finished)
        return;
    m_finished = true;
    qApp->removeEventFilter(this);
    if (m_window) {
        m_window->releaseMouse();
        m_window->releaseKeyboard();
        // Escape restores with a plain move, bypassing moveTo.
        if (!keep)
            m_window->move(m_original);
    }
    deleteLater();
}

bool WindowMoveMode::eventFilter(QObject* watched, QEvent* event) {
    if (m_finished)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepting the override stops shortcuts from firing; the key then arrives as a KeyPress
        // and is swallowed.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int step = key->modifiers() & Qt::ControlModifier ? 1 : keyStep;
        switch (key->key()) {
        case Qt::Key_Left:
            moveBy({-step, 0});
            break;
        case Qt::Key_Right:
            moveBy({step, 0});
            break;
        case Qt::Key_Up:
            moveBy({0, -step});
            break;
        case Qt::Key_Down:
            moveBy({0, step});
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finish(true);
            break;
        case Qt::Key_Escape:
            finish(false);
            break;
        default:
            break;
        }
        return true;
    }
    case QEvent::KeyRelease:
        return true;
    case QEvent::MouseMove: {
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The cursor moving from (100,100) to (105,98) moves the window by (5,-2).
        moveBy(cursor - m_lastCursor);
        m_lastCursor = cursor;
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        finish(true);
        return true;
    case QEvent::MouseButtonRelease:
        return true;
    case QEvent::Hide:
        if (watched == m_window)
            finish(true);
        return false;
    case QEvent::ApplicationDeactivate:
        finish(true);
        return false;
    default:
        return false;
    }
}
