/*
 * Fades a top-level window in or out by driving its window opacity through one animation owned by
 * a fader that is the window's child. show and hide first stop whatever runs. Without a compositor
 * they act at once; with one they call fadeTo from the opacity the window has now. finish ends
 * both paths: it hides the window when a hide was pending and always leaves the window opaque.
 */
#include "appearance/motion/WindowFader.h"

#include "appearance/motion/Motion.h"

#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

WindowFader* WindowFader::of(QWidget* window) {
    // Looked up among direct children, so a second call returns the same fader instead of making
    // another.
    if (auto* fader = window->findChild<WindowFader*>(QString(), Qt::FindDirectChildrenOnly))
        return fader;
    return new WindowFader(window);
}

WindowFader::WindowFader(QWidget* window)
    : QObject(window), m_window(window), m_animation(new QVariantAnimation(this)) {
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toReal()); });
    connect(m_animation, &QVariantAnimation::finished, this, &WindowFader::finish);
}

void WindowFader::show() {
    // Stopping the animation does not run finish, so the pending hide is dropped here; otherwise a
    // fade-in taken up mid-fade-out could still end hidden.
    m_hiding = false;
    m_animation->stop();
    if (!Motion::compositing()) {
        setOpacity(1);
        m_window->show();
        return;
    }
    if (!m_window->isVisible()) {
        // Only a hidden window starts from transparent. A visible one, even one fading out, fades
        // in from where it stands.
        setOpacity(0);
        m_window->show();
    }
    fadeTo(1, Motion::formShowMs);
}

void WindowFader::hide() {
    m_animation->stop();
    if (!m_window->isVisible() || !Motion::compositing()) {
        m_hiding = false;
        m_window->hide();
        setOpacity(1);
        return;
    }
    m_hiding = true;
    fadeTo(0, Motion::formHideMs);
}

void WindowFader::fadeTo(qreal target, int fullLengthMs) {
    const qreal from = m_window->windowOpacity();
    // A fade taken up halfway runs only the rest of the way, at the same pace.
    const int length = int(std::lround(std::abs(target - from) * fullLengthMs));
    // Nothing is left to fade, for example when hiding at opacity 0, so finish runs at once and a
    // pending hide still takes place.
    if (length <= 0) {
        finish();
        return;
    }
    m_animation->setStartValue(from);
    m_animation->setEndValue(target);
    m_animation->setDuration(length);
    m_animation->start();
}

void WindowFader::finish() {
    if (m_hiding) {
        m_hiding = false;
        m_window->hide();
    }
    // Hidden or shown, the window ends opaque, so a show that bypasses the fader is whole.
    setOpacity(1);
}

void WindowFader::setOpacity(qreal opacity) {
    m_window->setWindowOpacity(opacity);
    emit opacityChanged(opacity);
}
