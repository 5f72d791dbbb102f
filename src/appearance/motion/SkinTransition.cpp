#include "appearance/motion/SkinTransition.h"

#include "appearance/motion/Motion.h"
#include "appearance/window/TsSkinProvider.h"

#include <QApplication>
#include <QEasingCurve>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {
bool playsTransition(const QWidget* window) {
    return window->isVisible() && !window->isMinimized() && !window->size().isEmpty() &&
           window->findChild<TsSkinProvider*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// Lies over the whole window while the transition plays: the new look, and over it the old one
// growing fainter. Opaque, so the window below it is not drawn again for every frame.
class TransitionOverlay final : public QWidget {
public:
    TransitionOverlay(QWidget* window, QPixmap before, QPixmap after)
        : QWidget(window), m_before(std::move(before)), m_after(std::move(after)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
    }

    void setOldLookOpacity(qreal opacity) { m_oldOpacity = opacity; }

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

SkinTransition::SkinTransition(bool active) {
    if (!active)
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (playsTransition(window))
            m_scenes.push_back({window, window->grab()});
}

SkinTransition::~SkinTransition() = default;

void SkinTransition::play() {
    std::vector<std::unique_ptr<TransitionOverlay>> overlays;
    for (Scene& scene : m_scenes) {
        if (scene.window.isNull() || !scene.window->isVisible())
            continue;
        // The window has taken the new skin by now; grab() draws it at once.
        const QPixmap after = scene.window->grab();
        auto overlay = std::make_unique<TransitionOverlay>(scene.window, scene.before, after);
        overlay->show();
        overlay->raise();
        overlays.push_back(std::move(overlay));
    }
    m_scenes.clear();
    if (overlays.empty())
        return;

    const Motion::Clock& clock = Motion::clock();
    const QEasingCurve easing(QEasingCurve::InOutSine);
    const qint64 start = clock.now();
    for (;;) {
        const qint64 elapsed = clock.now() - start;
        const qreal progress = std::clamp(qreal(elapsed) / Motion::skinChangeMs, 0.0, 1.0);
        for (const auto& overlay : overlays) {
            overlay->setOldLookOpacity(1 - easing.valueForProgress(progress));
            overlay->repaint(); // drawn and put on the screen now: the event loop waits
        }
        if (progress >= 1)
            break;
        clock.wait(int(std::min<qint64>(Motion::frameMs, Motion::skinChangeMs - elapsed)));
    }
    // The overlays' last frame is the new look, so taking them away shows no change; the
    // windows below them are drawn afresh in full.
    for (const auto& overlay : overlays) {
        QWidget* window = overlay->parentWidget();
        overlay->hide();
        window->update();
    }
}
