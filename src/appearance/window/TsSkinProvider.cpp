#include "appearance/window/TsSkinProvider.h"

#include "appearance/motion/ShadowFrame.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/ScreenSnap.h"
#include "appearance/window/WindowMoveMode.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace {
// The frame and title bar are ours: the window system draws none. Its title-bar hints go, as the
// platform lets a customised title bar override the frameless hint. A window that exists already
// is told directly, so that it never shows the window manager's frame, not even for a moment.
void makeFrameless(QWidget* window) {
    constexpr Qt::WindowFlags titleBarHints =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
        Qt::WindowContextHelpButtonHint;
    const Qt::WindowFlags flags =
        (window->windowFlags() & ~titleBarHints) | Qt::FramelessWindowHint;
    if (window->testAttribute(Qt::WA_WState_Created) && window->windowHandle() != nullptr) {
        window->overrideWindowFlags(flags);
        window->windowHandle()->setFlags(flags);
    } else {
        window->setWindowFlags(flags);
    }
}
} // namespace

TsSkinProvider::TsSkinProvider(QWidget* window, std::unique_ptr<FrameContents> contents)
    : QObject(window), AddedTitle([this] { m_title.addedTextChanged(); }), m_form(window),
      m_contents(std::move(contents)), m_geometry(window, *m_contents),
      m_title(window, window->windowTitle(), AddedTitle, m_geometry), m_mouse(*this, window),
      m_menu(*this, window) {}

TsSkinProvider::TsSkinProvider(QWidget* form, QWidget* clientArea)
    : TsSkinProvider(form, clientAreaContents(form, clientArea)) {
    // The client area's bare points belong to the frame's hit test too.
    clientArea->installEventFilter(this);
    attach();
    m_shadow = new ShadowFrame(m_form);
}

TsSkinProvider::TsSkinProvider(QWidget* window)
    : TsSkinProvider(window, ownLayoutContents(window)) {
    OnIconDoubleClick = [this] { m_form->close(); };
    attach();
}

void TsSkinProvider::attach() {
    makeFrameless(m_form);
    m_form->setMouseTracking(true);
    m_form->installEventFilter(this);
    followSkinChanges(m_form, [this] { updateFrame(); });
    m_menu.listenForKeys();
    updateFrame();
}

int TsSkinProvider::shadowMargin() const {
    return m_shadow != nullptr ? m_shadow->margin() : 0;
}

int TsSkinProvider::borderWidth() const {
    return m_geometry.borderWidth();
}

int TsSkinProvider::titleHeight() const {
    return m_geometry.titleHeight();
}

void TsSkinProvider::updateFrame() {
    m_contents->fit(m_geometry.frameMargins());
    m_title.invalidate();
    m_form->update();
}

void TsSkinProvider::setCaption(const QString& caption) {
    m_title.setCaption(caption);
}

QRect TsSkinProvider::titleRect() const {
    return m_geometry.titleRect();
}

QRect TsSkinProvider::closeButtonRect() const {
    return m_geometry.titleBarPart(QStyle::SC_TitleBarCloseButton);
}

QRect TsSkinProvider::iconRect() const {
    return m_geometry.titleBarPart(QStyle::SC_TitleBarSysMenu);
}

QRect TsSkinProvider::titleTextRect() const {
    return m_geometry.titleBarPart(QStyle::SC_TitleBarLabel);
}

HitTest TsSkinProvider::hitTest(const QPoint& pos) const {
    return m_geometry.hitTest(pos, FormHitTest);
}

void TsSkinProvider::moveWindow(QPoint topLeft) {
    if (ScreenSnap && m_form->isVisible() && topLeft != QPoint(0, 0))
        topLeft = snapToScreen(*m_form, topLeft, SnapBuffer);
    m_form->move(topLeft);
}

void TsSkinProvider::openWindowMenu(const QPoint& globalPos) {
    m_menu.open(globalPos);
}

QMenu* TsSkinProvider::windowMenu() const {
    return m_menu.menu();
}

QPoint TsSkinProvider::windowMenuAnchor() const {
    return m_menu.anchor();
}

void TsSkinProvider::startMoveMode() {
    WindowMoveMode::start(m_form, [this](QPoint topLeft) { moveWindow(topLeft); });
}

bool TsSkinProvider::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form) {
        switch (event->type()) {
        case QEvent::Paint:
            paintFrame(static_cast<QPaintEvent*>(event)->rect());
            // A window that lays out its contents itself also paints them itself.
            return !m_contents->windowPaintsContents();
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            m_form->update(titleRect());
            break;
        case QEvent::Leave:
            m_mouse.mouseLeft();
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::ContextMenu ||
        (event->type() >= QEvent::MouseButtonPress && event->type() <= QEvent::MouseMove))
        return mouseEvent(watched, event);
    return QObject::eventFilter(watched, event);
}

bool TsSkinProvider::mouseEvent(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched); // the form or its client area
    const auto toForm = [&](const QPoint& pos) {
        return widget == m_form ? pos : widget->mapTo(m_form, pos);
    };
    // Points on the form's child controls are theirs, also when an event comes up from them.
    const auto onChild = [&](const QPoint& pos) {
        const QWidget* child = widget->childAt(pos);
        return child != nullptr && child != m_contents->clientArea();
    };
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() != QContextMenuEvent::Mouse || onChild(menu->pos()))
            return false;
        // The title bar's right button opens the window menu on its release instead.
        const HitTest hit = hitTest(toForm(menu->pos()));
        return hit == HitTest::Caption || hit == HitTest::SysMenu;
    }
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (!m_mouse.holdsTheMouse() && onChild(pos))
        return false;
    const QPoint formPos = toForm(pos);
    return m_menu.handleMouse(event, formPos) || m_mouse.handle(event, formPos);
}

void TsSkinProvider::paintFrame(const QRect& exposed) {
    m_title.layOutIfStale();
    QPainter painter(m_form);
    if (m_contents->windowPaintsContents())
        painter.setClipRegion(QRegion(m_form->rect()).subtracted(m_geometry.clientRect()));
    const QStyle* style = m_form->style();
    SkinWindowFrameOption frame;
    frame.initFrom(m_form);
    frame.titleBar = titleRect();
    frame.exposed = exposed;
    style->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, m_form);
    const SkinTitleBarOption title = titleBarOption(exposed);
    style->drawComplexControl(QStyle::CC_TitleBar, &title, &painter, m_form);
}

SkinTitleBarOption TsSkinProvider::titleBarOption(const QRect& exposed) const {
    SkinTitleBarOption option = m_geometry.titleBarOption();
    option.initFrom(m_form);
    option.rect = titleRect(); // initFrom takes the whole window
    option.exposed = exposed;
    option.icon = m_form->windowIcon();
    const bool active = m_form->isActiveWindow();
    option.titleBarState = active ? Qt::WindowActive : Qt::WindowNoState;
    if (active)
        option.state |= QStyle::State_Active;
    else
        option.state &= ~QStyle::State_Active;
    if (m_mouse.closeState() != SkinState::Normal) {
        option.activeSubControls = QStyle::SC_TitleBarCloseButton;
        option.state |= m_mouse.closeState() == SkinState::Pressed ? QStyle::State_Sunken
                                                                   : QStyle::State_MouseOver;
    }
    m_title.describe(option);
    return option;
}
