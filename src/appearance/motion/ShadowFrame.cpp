#include "appearance/motion/ShadowFrame.h"

#include "appearance/motion/Motion.h"
#include "appearance/motion/WindowFader.h"
#include "appearance/style/TsSkinStyle.h"
#include "platform/Compositing.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QWindow>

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

void ShadowFrame::takeSkin() {
    const TsSkinStyle* style = skinStyleOf(this);
    const int width =
        style != nullptr ? style->pixelMetric(TsSkinStyle::PM_WindowShadowWidth, nullptr, this) : 0;
    const bool widthChanged = width != m_width;
    m_width = width;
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
    // The desktop counts the shadow with the window it lies under, never as a window of its own.
    winId();
    windowHandle()->setTransientParent(m_window->windowHandle());
    show();
    Compositing::markAsDecoration(windowHandle());
    Compositing::stackBelow(windowHandle(), m_window->windowHandle());
}

void ShadowFrame::follow() {
    setGeometry(m_window->frameGeometry().adjusted(-m_width, -m_width, m_width, m_width));
}

void ShadowFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.rect = rect();
    style()->drawPrimitive(TsSkinStyle::PE_WindowShadow, &option, &painter, this);
}
