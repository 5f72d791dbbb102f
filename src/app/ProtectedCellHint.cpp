#include "app/ProtectedCellHint.h"

#include "appearance/style/HintBubble.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

ProtectedCellHint::ProtectedCellHint(QObject* parent) : QObject(parent) {}

QString ProtectedCellHint::text() {
    return QStringLiteral(
        "Írásvédett. Kikapcsolás: F10, majd Enter (vagy jobb klikk egy nap fejlécén)");
}

void ProtectedCellHint::watch(QLineEdit* cell) {
    cell->installEventFilter(this);
}

bool ProtectedCellHint::wouldWrite(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste))
        return true;
    const QString typed = key.text();
    if (typed.isEmpty() || !typed.front().isPrint())
        return false;
    // Ctrl or Alt alone make a shortcut of the key; both together are AltGr on Windows.
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == Qt::NoModifier || held == (Qt::ControlModifier | Qt::AltModifier);
}

bool ProtectedCellHint::eventFilter(QObject* watched, QEvent* event) {
    if (m_shown)
        return false;
    auto* cell = qobject_cast<QLineEdit*>(watched);
    if (cell == nullptr || !cell->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (wouldWrite(*static_cast<QKeyEvent*>(event)))
            show(*cell);
        break;
    case QEvent::InputMethod: // a character composed by an input method
        if (!static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
            show(*cell);
        break;
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection where the window system has one.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection())
            show(*cell);
        break;
    default:
        break;
    }
    return false;
}

void ProtectedCellHint::show(QLineEdit& cell) {
    m_shown = true;
    // Long enough to read twice; the pupil typing on does not take it away.
    new HintBubble(&cell, text(), 10000);
}
