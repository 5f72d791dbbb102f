#include "appearance/motion/SkinTransition.h"

#include "appearance/motion/Motion.h"
#include "appearance/window/TsSkinProvider.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {
bool playsTransition(const QWidget* window) {
    return window->isVisible() && !window->isMinimized() && !window->size().isEmpty() &&
           window->findChild<TsSkinProvider*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// Lies over the whole window while the transition plays: the new look, and over it the old one
// growing fainter. Opaque, so the window below it is not drawn again for every frame; clicks go
// through to the window.
class TransitionOverlay final : public QWidget {
public:
    TransitionOverlay(QWidget* window, QPixmap before, QPixmap after)
        : QWidget(window), m_before(std::move(before)), m_after(std::move(after)) {
        setObjectName(QStringLiteral("SkinTransitionOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
    }

    void setOldLookOpacity(qreal opacity) {
        if (opacity == m_oldOpacity)
            return;
        m_oldOpacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_after);
        if (m_oldOpacity > 0) {
            painter.setOpacity(m_oldOpacity);
            painter.drawPixmap(0, 0, m_before);
        }
    }

private:
    QPixmap m_before, m_after;
    qreal m_oldOpacity = 1;
};
} // namespace

SkinTransition::SkinTransition() : m_fade(new QVariantAnimation(this)) {
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->setDuration(Motion::skinChangeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { showFrame(value.toReal()); });
    // The last frame is the new look, so taking the overlays away then shows no change.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        removeOverlays();
        emit finished();
    });
    for (QWidget* window : QApplication::topLevelWidgets())
        if (playsTransition(window))
            m_scenes.push_back({window, window->grab()});
}

SkinTransition::~SkinTransition() {
    m_fade->stop();
    removeOverlays();
}

void SkinTransition::play() {
    for (Scene& scene : m_scenes) {
        if (scene.window.isNull() || !scene.window->isVisible())
            continue;
        // The window has taken the new skin by now; grab() draws it at once.
        const QPixmap after = scene.window->grab();
        auto* overlay = new TransitionOverlay(scene.window, std::move(scene.before), after);
        overlay->show();
        overlay->raise();
        scene.window->installEventFilter(this);
        m_overlays.emplace_back(overlay);
    }
    m_scenes.clear();
    if (m_overlays.empty())
        return;
    m_fade->start();
    // Qt's animation timer ticks every 16 ms, so its first tick past the end comes up to 16 ms
    // late: a timer of its own ends the cross-fade on time.
    QTimer::singleShot(Motion::skinChangeMs, Qt::PreciseTimer, m_fade, [fade = m_fade] {
        if (fade->state() == QAbstractAnimation::Running)
            fade->setCurrentTime(fade->duration());
    });
}

bool SkinTransition::isPlaying() const {
    return m_fade->state() == QAbstractAnimation::Running;
}

void SkinTransition::showFrame(qreal oldLookOpacity) {
    dropGoneOverlays();
    for (const QPointer<QWidget>& overlay : m_overlays)
        static_cast<TransitionOverlay*>(overlay.data())->setOldLookOpacity(oldLookOpacity);
}

bool SkinTransition::eventFilter(QObject* watched, QEvent* event) {
    // A hidden window shows its new look whenever it shows again.
    if (event->type() == QEvent::Hide) {
        for (const QPointer<QWidget>& overlay : m_overlays)
            if (!overlay.isNull() && overlay->parent() == watched)
                delete overlay.data();
        watched->removeEventFilter(this);
        if (isPlaying())
            dropGoneOverlays();
    }
    return QObject::eventFilter(watched, event);
}

void SkinTransition::removeOverlays() {
    for (const QPointer<QWidget>& overlay : std::exchange(m_overlays, {})) {
        if (overlay.isNull())
            continue;
        QWidget* window = overlay->parentWidget();
        window->removeEventFilter(this);
        delete overlay.data();
        window->update();
    }
}

void SkinTransition::dropGoneOverlays() {
    std::erase_if(m_overlays, [](const QPointer<QWidget>& overlay) { return overlay.isNull(); });
    if (m_overlays.empty() && isPlaying()) {
        m_fade->stop();
        emit finished();
    }
}
