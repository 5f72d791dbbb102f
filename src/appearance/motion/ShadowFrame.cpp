#include "appearance/motion/ShadowFrame.h"

#include "appearance/motion/Motion.h"
#include "appearance/motion/WindowFader.h"
#include "appearance/skin/Skin.h"
#include "appearance/style/TsSkinStyle.h"
#include "platform/Compositing.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <cmath>

ShadowFrame::ShadowFrame(QWidget* window)
    : QWidget(window, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                          Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                          Qt::NoDropShadowWindowHint),
      m_window(window) {
    setObjectName(QStringLiteral("ShadowFrame"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    m_window->installEventFilter(this);
    connect(WindowFader::of(m_window), &WindowFader::opacityChanged, this,
            [this](qreal opacity) { setWindowOpacity(opacity); });
    followSkinChanges(this, [this] { takeSkin(); });
    takeSkin();
}

ShadowFrame::Slices ShadowFrame::slicesFor(const Skin* skin) {
    if (skin != nullptr && !skin->global().exBorder.isEmpty() && skin->global().exBorderWidth > 0) {
        const int width = skin->global().exBorderWidth;
        const QImage image = skin->image(skin->global().exBorder);
        if (image.width() > 2 * width && image.height() > 2 * width)
            return {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), width};
    }
    return {builtInSlices(builtInWidth), builtInWidth};
}

QImage ShadowFrame::builtInSlices(int width) {
    // A little taller below than above would need slices of different widths; an even shadow
    // all round reads as the window lifted straight towards the user.
    const int side = 2 * width + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    const QRectF inner(width, width, 2, 2);
    const double sigma = width / 2.6;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double dx = std::max({inner.left() - px, 0.0, px - inner.right()});
            const double dy = std::max({inner.top() - py, 0.0, py - inner.bottom()});
            const double distance = std::hypot(dx, dy);
            // A Gaussian fall-off, pulled down to nothing at the outer edge.
            const double edge = std::clamp(1.0 - distance / width, 0.0, 1.0);
            const double alpha = 0.34 * std::exp(-distance * distance / (2 * sigma * sigma)) * edge;
            line[x] = qRgba(0, 0, 0, int(std::lround(alpha * 255)));
        }
    }
    return image;
}

void ShadowFrame::takeSkin() {
    const Slices slices = slicesFor(skinOf(this));
    m_slices = slices.image;
    const bool widthChanged = slices.width != m_width;
    m_width = slices.width;
    if (isVisible()) {
        if (widthChanged)
            follow();
        update();
    }
}

bool ShadowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            windowShown();
            break;
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (isVisible())
                follow();
            break;
        case QEvent::WindowActivate:
            // The window manager raises the window it activates; the shadow goes along. A
            // compositing manager that stopped meanwhile would leave the shadow a black band, one
            // that started would want one: each activation asks again.
            if (!isVisible())
                windowShown();
            else if (!Motion::compositing())
                hide();
            else
                Compositing::stackBelow(windowHandle(), m_window->windowHandle());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ShadowFrame::windowShown() {
    if (!m_window->isVisible() || !Motion::compositing()) {
        hide();
        return;
    }
    setWindowOpacity(m_window->windowOpacity());
    follow();
    // The window system may still place the window once it is mapped.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            follow();
    });
    show();
    Compositing::markAsDecoration(windowHandle());
    Compositing::stackBelow(windowHandle(), m_window->windowHandle());
}

void ShadowFrame::follow() {
    setGeometry(m_window->frameGeometry().adjusted(-m_width, -m_width, m_width, m_width));
}

void ShadowFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int w = m_width, sw = m_slices.width(), sh = m_slices.height();
    const int W = width(), H = height();
    // Nine slices without the centre, which lies under the window.
    const struct {
        QRect target, source;
    } slices[] = {
        {{0, 0, w, w}, {0, 0, w, w}},
        {{W - w, 0, w, w}, {sw - w, 0, w, w}},
        {{0, H - w, w, w}, {0, sh - w, w, w}},
        {{W - w, H - w, w, w}, {sw - w, sh - w, w, w}},
        {{w, 0, W - 2 * w, w}, {w, 0, sw - 2 * w, w}},
        {{w, H - w, W - 2 * w, w}, {w, sh - w, sw - 2 * w, w}},
        {{0, w, w, H - 2 * w}, {0, w, w, sh - 2 * w}},
        {{W - w, w, w, H - 2 * w}, {sw - w, w, w, sh - 2 * w}},
    };
    for (const auto& slice : slices)
        painter.drawImage(slice.target, m_slices, slice.source);
}
