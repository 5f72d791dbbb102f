#include "appearance/window/TsSkinProvider.h"

#include "appearance/TsSkinManager.h"
#include "appearance/motion/ShadowFrame.h"
#include "appearance/skin/Skin.h"
#include "appearance/style/TitleBarPainting.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/ScreenSnap.h"
#include "appearance/window/SystemMenuKey.h"
#include "appearance/window/WindowMenu.h"
#include "appearance/window/WindowMoveMode.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <QtMath>

namespace {
constexpr int addedTitleGap = 4;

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

// A caption of blanks (the main form's is one) draws nothing: it only keeps the added text its
// advance away from the centre. The face the added text is drawn in gives that advance, loaded
// already: loading the caption's face for it would cost the first frame a font search, and a
// blank differs between the two faces by less than a pixel.
int captionAdvance(const QString& caption, const QFont& addedFont) {
    const bool blank = caption.trimmed().isEmpty();
    return QFontMetrics(blank ? addedFont : titleCaptionFont()).horizontalAdvance(caption);
}
} // namespace

QList<QKeySequence> windowMenuKeys() {
    return {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::ALT | Qt::Key_Minus)};
}

void TacAddedTitle::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    m_redraw();
}

TitleLayout layoutTitle(const QRect& area, const QString& caption, const QFontMetrics& captionFm,
                        const QString& added, const QFontMetrics& addedFm, int addedWidth) {
    return layoutTitle(area, captionFm.horizontalAdvance(caption), added, addedFm, addedWidth);
}

TitleLayout layoutTitle(const QRect& area, int captionWidth, const QString& added,
                        const QFontMetrics& addedFm, int addedWidth) {
    TitleLayout layout;
    if (added.isEmpty())
        addedWidth = 0;
    else if (addedWidth < 0)
        addedWidth = addedFm.horizontalAdvance(added);
    const int blockWidth = captionWidth + (addedWidth > 0 ? addedTitleGap + addedWidth : 0);
    const int left =
        blockWidth < area.width() ? area.left() + (area.width() - blockWidth) / 2 : area.left();
    layout.caption = QRect(left, area.top(), std::min(captionWidth, area.width()), area.height());
    const int addedLeft = left + captionWidth + addedTitleGap;
    const int room = area.right() + 1 - addedLeft;
    if (addedWidth > addedTitleGap && room > addedTitleGap) {
        // The clock's text nearly always fits: shaping it again to cut and measure it is left
        // to the rare text that does not.
        if (addedWidth <= room) {
            layout.addedText = added;
            layout.added = QRect(addedLeft, area.top(), addedWidth, area.height());
        } else {
            layout.addedText = addedFm.elidedText(added, Qt::ElideRight, room);
            layout.added =
                QRect(addedLeft, area.top(),
                      std::min(addedFm.horizontalAdvance(layout.addedText), room), area.height());
        }
    }
    return layout;
}

TsSkinProvider::TsSkinProvider(QWidget* form, QWidget* clientArea)
    : QObject(form), AddedTitle([this] { titleTextChanged(); }), m_form(form), m_client(clientArea),
      m_caption(form->windowTitle()) {
    m_client->installEventFilter(this);
    attach();
    attachShadowFrame();
}

TsSkinProvider::TsSkinProvider(QWidget* window)
    : QObject(window), AddedTitle([this] { titleTextChanged(); }), m_form(window),
      m_client(nullptr), m_caption(window->windowTitle()) {
    OnIconDoubleClick = [this] { m_form->close(); };
    attach();
}

void TsSkinProvider::attach() {
    makeFrameless(m_form);
    m_form->setMouseTracking(true);
    m_form->installEventFilter(this);
    followSkinChanges(m_form, [this] { updateFrame(); });
    // Alt+Space where the window manager leaves it to programs; Alt+- (once the key of a
    // document window's menu) reaches the menu under every window manager.
    for (const QKeySequence& key : windowMenuKeys()) {
        auto* windowMenuKey = new QShortcut(key, m_form);
        connect(windowMenuKey, &QShortcut::activated, this,
                [this] { openWindowMenu(windowMenuAnchor()); });
    }
    onSystemMenuKey(m_form, [this] { openWindowMenu(windowMenuAnchor()); });
    updateFrame();
}

void TsSkinProvider::attachShadowFrame() {
    m_shadow = new ShadowFrame(m_form);
}

int TsSkinProvider::shadowMargin() const {
    return m_shadow != nullptr ? m_shadow->margin() : 0;
}

TsSkinStyle* TsSkinProvider::skinStyle() const {
    return skinStyleOf(m_form);
}

const Skin* TsSkinProvider::skin() const {
    return skinOf(m_form);
}

int TsSkinProvider::borderWidth() const {
    const Skin* inForce = skin();
    return inForce != nullptr ? inForce->global().borderWidth : 4;
}

int TsSkinProvider::titleHeight() const {
    const Skin* inForce = skin();
    return inForce != nullptr ? inForce->global().titleHeight : 24;
}

void TsSkinProvider::updateFrame() {
    const int border = borderWidth();
    if (m_client != nullptr) {
        m_client->move(border, border + titleHeight());
        m_form->setFixedSize(m_client->width() + 2 * border,
                             m_client->height() + titleHeight() + 2 * border);
    } else {
        // The window's layout keeps its contents inside the frame; its size grows by as much
        // as the frame takes beyond what it took before.
        const QMargins before = m_form->contentsMargins();
        const QMargins frame(border, border + titleHeight(), border, border);
        m_form->setContentsMargins(frame);
        const QSize grown =
            m_form->size() + QSize(frame.left() + frame.right() - before.left() - before.right(),
                                   frame.top() + frame.bottom() - before.top() - before.bottom());
        if (m_form->minimumSize() == m_form->maximumSize())
            m_form->setFixedSize(grown);
        else
            m_form->resize(grown);
    }
    m_titleStale = true;
    m_captionWidth = -1;
    m_form->update();
}

void TsSkinProvider::setCaption(const QString& caption) {
    m_caption = caption;
    m_titleStale = true;
    m_captionWidth = -1;
    m_form->update(titleRect());
}

QRect TsSkinProvider::clientRect() const {
    return m_client != nullptr ? m_client->geometry() : m_form->contentsRect();
}

void TsSkinProvider::titleTextChanged() {
    if (!m_form->isVisible()) {
        m_titleStale = true;
        return;
    }
    const TitleLayout before = m_titleLayout;
    const bool wasWhole = m_titleWhole;
    const bool headKept = layOutTitle();
    const TitleLayout& after = m_titleLayout;
    if (headKept && wasWhole && m_titleWhole && before.caption == after.caption &&
        before.added.left() == after.added.left()) {
        // Only the end of the text changed (the clock's seconds): only it is drawn again.
        const int from = after.added.left() + qFloor(m_shapedTitle.tailLeft());
        const int to = std::max(before.added.right(), after.added.right());
        m_form->update(QRect(from, after.added.top(), to + 1 - from, after.added.height()));
        return;
    }
    m_form->update(before.caption | before.added | after.caption | after.added);
}

bool TsSkinProvider::layOutTitle() {
    m_titleStale = false;
    const bool headKept = m_shapedTitle.setText(AddedTitle.Text(), AddedTitle.Font);
    // The caption stays while the clock ticks: it is measured again only after a change.
    if (m_captionWidth < 0)
        m_captionWidth = captionAdvance(m_caption, AddedTitle.Font);
    m_titleLayout = layoutTitle(titleTextRect(), m_captionWidth, AddedTitle.Text(),
                                QFontMetrics(AddedTitle.Font), m_shapedTitle.width());
    m_titleWhole = m_titleLayout.addedText == AddedTitle.Text();
    if (!m_titleWhole) { // cut with an ellipsis
        m_cutTitle.setText(m_titleLayout.addedText);
        m_cutTitle.setTextFormat(Qt::PlainText);
        m_cutTitle.prepare(QTransform(), AddedTitle.Font);
    }
    return headKept;
}

QRect TsSkinProvider::titleRect() const {
    const int border = borderWidth();
    return QRect(border, border, m_form->width() - 2 * border, titleHeight());
}

SkinTitleBarOption TsSkinProvider::titleBarOption(const QRect& exposed, bool geometryOnly) const {
    SkinTitleBarOption option;
    option.rect = titleRect();
    option.subControls =
        QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton;
    option.titleBarFlags = m_form->windowFlags();
    if (geometryOnly)
        return option;
    option.initFrom(m_form);
    option.rect = titleRect(); // initFrom takes the whole window
    option.exposed = exposed;
    option.text = m_caption;
    option.icon = m_form->windowIcon();
    const bool active = m_form->isActiveWindow();
    option.titleBarState = active ? Qt::WindowActive : Qt::WindowNoState;
    if (active)
        option.state |= QStyle::State_Active;
    else
        option.state &= ~QStyle::State_Active;
    if (m_closeState != SkinState::Normal) {
        option.activeSubControls = QStyle::SC_TitleBarCloseButton;
        option.state |=
            m_closeState == SkinState::Pressed ? QStyle::State_Sunken : QStyle::State_MouseOver;
    }
    option.addedFont = AddedTitle.Font;
    option.layout = &m_titleLayout;
    option.addedWhole = m_titleWhole;
    option.shapedAdded = &m_shapedTitle;
    option.cutAdded = &m_cutTitle;
    return option;
}

QRect TsSkinProvider::styledTitleBarPart(QStyle::SubControl part) const {
    const SkinTitleBarOption option = titleBarOption({}, true);
    return m_form->style()->subControlRect(QStyle::CC_TitleBar, &option, part, m_form);
}

QStyle::SubControl TsSkinProvider::styledTitleBarHit(const QPoint& pos) const {
    const SkinTitleBarOption option = titleBarOption({}, true);
    return m_form->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos, m_form);
}

QRect TsSkinProvider::closeButtonRect() const {
    return styledTitleBarPart(QStyle::SC_TitleBarCloseButton);
}

QRect TsSkinProvider::iconRect() const {
    return styledTitleBarPart(QStyle::SC_TitleBarSysMenu);
}

QRect TsSkinProvider::titleTextRect() const {
    return styledTitleBarPart(QStyle::SC_TitleBarLabel);
}

int TsSkinProvider::hitTest(const QPoint& pos) const {
    TWMNCHitTest message{pos, HTNOWHERE};
    const QRect outer = m_form->rect();
    const int border = borderWidth();
    if (!outer.contains(pos)) {
        message.Result = HTNOWHERE;
    } else if (const QStyle::SubControl part = styledTitleBarHit(pos); part != QStyle::SC_None) {
        if (part == QStyle::SC_TitleBarCloseButton)
            return HTCLOSE;
        if (part == QStyle::SC_TitleBarSysMenu)
            return HTSYSMENU;
        message.Result = HTCAPTION;
    } else if (clientRect().contains(pos)) {
        message.Result = HTCLIENT;
    } else {
        const bool left = pos.x()<border, right = pos.x()> outer.right() - border;
        const bool top = pos.y()<border, bottom = pos.y()> outer.bottom() - border;
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        return left ? HTLEFT : HTRIGHT;
    }
    if (FormHitTest)
        FormHitTest(message);
    return message.Result;
}

bool TsSkinProvider::eventFilter(QObject* watched, QEvent* event) {
    if (m_windowMenu != nullptr && watched == m_windowMenu.data())
        return windowMenuFilter(event);
    if (watched == m_form) {
        switch (event->type()) {
        case QEvent::Paint:
            paintFrame(static_cast<QPaintEvent*>(event)->rect());
            // A window that lays out its contents itself also paints them itself.
            return m_client != nullptr;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            m_form->update(titleRect());
            break;
        case QEvent::Leave:
            setCloseState(SkinState::Normal);
            break;
        default:
            break;
        }
    }
    const auto toForm = [&](const QPoint& pos) {
        return watched == m_form ? pos : m_client->mapTo(m_form, pos);
    };
    // Points on the form's child controls are theirs, also when an event comes up from them.
    const auto onChild = [&](const QPoint& pos) {
        const QWidget* child = static_cast<QWidget*>(watched)->childAt(pos);
        return child != nullptr && child != m_client;
    };
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() != QContextMenuEvent::Mouse || onChild(menu->pos()))
            return false;
        // The title bar's right button opens the window menu on its release instead.
        const int hit = hitTest(toForm(menu->pos()));
        return hit == HTCAPTION || hit == HTSYSMENU;
    }
    if (event->type() >= QEvent::MouseButtonPress && event->type() <= QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        if (!m_dragging && !m_closePressed && onChild(pos))
            return false;
        return handleMouse(event, toForm(pos));
    }
    return QObject::eventFilter(watched, event);
}

bool TsSkinProvider::handleMouse(QEvent* event, const QPoint& formPos) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (windowMenuMouse(event, formPos))
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        switch (hitTest(formPos)) {
        case HTCAPTION:
            beginDrag(global);
            return true;
        case HTCLOSE:
            m_closePressed = true;
            setCloseState(SkinState::Pressed);
            return true;
        default:
            return false;
        }
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton && hitTest(formPos) == HTSYSMENU &&
            OnIconDoubleClick) {
            OnIconDoubleClick();
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (m_dragging) {
            moveWindow(global - m_dragOffset);
            return true;
        }
        setCloseState(hitTest(formPos) == HTCLOSE
                          ? (m_closePressed ? SkinState::Pressed : SkinState::Hot)
                          : SkinState::Normal);
        return false;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        if (m_closePressed) {
            m_closePressed = false;
            const bool inside = hitTest(formPos) == HTCLOSE;
            setCloseState(inside ? SkinState::Hot : SkinState::Normal);
            if (inside)
                m_form->close(); // the window system's close request: the form decides
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TsSkinProvider::beginDrag(const QPoint& globalPos) {
    // Where the platform lets a program place its windows, move the window ourselves so that
    // every step of the drag is a move the program sees.
    if (!programPlacesWindows()) {
        if (QWindow* window = m_form->windowHandle())
            window->startSystemMove();
        return;
    }
    m_dragging = true;
    m_dragOffset = globalPos - m_form->frameGeometry().topLeft();
}

void TsSkinProvider::setCloseState(SkinState state) {
    if (state == m_closeState)
        return;
    m_closeState = state;
    m_form->update(closeButtonRect());
}

void TsSkinProvider::paintFrame(const QRect& exposed) {
    if (m_titleStale)
        layOutTitle();
    QPainter painter(m_form);
    if (m_client == nullptr) // the window's contents are its own
        painter.setClipRegion(QRegion(m_form->rect()).subtracted(clientRect()));
    const QStyle* style = m_form->style();
    SkinWindowFrameOption frame;
    frame.initFrom(m_form);
    frame.titleBar = titleRect();
    frame.exposed = exposed;
    style->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, m_form);
    const SkinTitleBarOption title = titleBarOption(exposed);
    style->drawComplexControl(QStyle::CC_TitleBar, &title, &painter, m_form);
}

void TsSkinProvider::moveWindow(QPoint topLeft) {
    if (ScreenSnap && m_form->isVisible() && topLeft != QPoint(0, 0)) {
        const QRect target(topLeft, m_form->size());
        const QScreen* screen = QGuiApplication::screenAt(target.center());
        if (screen == nullptr)
            screen = m_form->screen();
        if (screen != nullptr)
            topLeft =
                snapToWorkArea(topLeft, m_form->size(), screen->availableGeometry(), SnapBuffer);
    }
    m_form->move(topLeft);
}

QMenu* TsSkinProvider::windowMenu() const {
    return qobject_cast<QMenu*>(m_windowMenu.data());
}

QPoint TsSkinProvider::windowMenuAnchor() const {
    return m_form->mapToGlobal(iconRect().bottomLeft() + QPoint(0, 1));
}

void TsSkinProvider::openWindowMenu(const QPoint& globalPos) {
    if (m_windowMenu != nullptr)
        m_windowMenu->hide();
    WindowMenuCommands commands;
    commands.move = [this] { startMoveMode(); };
    commands.close = [this] { m_form->close(); }; // the window system's close request
    commands.addOwnItems = AddToWindowMenu;
    QMenu* menu = buildWindowMenu(
        m_form,
        MakeSkinMenu ? m_form->findChild<TsSkinManager*>(QString(), Qt::FindDirectChildrenOnly)
                     : nullptr,
        commands);
    // The menu and its skin list live only while it is open.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->installEventFilter(this);
    m_windowMenu = menu;
    menu->popup(globalPos);
}

void TsSkinProvider::startMoveMode() {
    WindowMoveMode::start(m_form, [this](QPoint topLeft) { moveWindow(topLeft); });
}

// A press on the icon opens the window menu at once; the second press of a double-click then
// reaches the open menu, which hands it back here (windowMenuFilter).
bool TsSkinProvider::windowMenuMouse(QEvent* event, const QPoint& formPos) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int hit = hitTest(formPos);
    const bool titleBar = hit == HTCAPTION || hit == HTSYSMENU;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && hit == HTSYSMENU) {
            m_iconPressTime = mouse->timestamp();
            openWindowMenu(windowMenuAnchor());
            return true;
        }
        return mouse->button() == Qt::RightButton && titleBar;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton && hit == HTSYSMENU && m_windowMenu != nullptr)
            m_windowMenu->hide(); // the double-click closes; it leaves no menu behind
        return mouse->button() == Qt::RightButton && titleBar;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::RightButton && titleBar) {
            openWindowMenu(mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TsSkinProvider::windowMenuFilter(QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (m_windowMenu->rect().contains(m_windowMenu->mapFromGlobal(global)) ||
        !iconRect().contains(m_form->mapFromGlobal(global)))
        return false;
    // A press on the icon closes the menu and is not passed on, so it does not open the menu
    // again; soon enough after the press that opened it, it is the second half of a double-click.
    m_windowMenu->setAttribute(Qt::WA_NoMouseReplay);
    const bool doubleClick = mouse->button() == Qt::LeftButton &&
                             mouse->timestamp() - m_iconPressTime <
                                 quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (doubleClick && OnIconDoubleClick)
        QMetaObject::invokeMethod(
            this, [this] { OnIconDoubleClick(); }, Qt::QueuedConnection);
    return false;
}
