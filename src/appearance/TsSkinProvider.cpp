/*
 * Replaces a form's window frame with a skinned frame drawn on the form itself. The form goes
 * frameless, and the client area sits inside a border and title bar whose sizes come from the skin
 * in force. An event filter on both the form and the client paints the frame and turns left-button
 * input into window dragging and a close button. The title shows the window caption, then an
 * optional added text that is elided to fit; that layout is cached and recomputed at the next
 * paint whenever it is marked stale.
 */
#include "appearance/TsSkinProvider.h"

#include "appearance/ShadowFrame.h"
#include "appearance/Skin.h"
#include "appearance/TsSkinManager.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <QtMath>

namespace {
// Pixels between the caption and the added text; layoutTitle also uses it as the minimum width and
// room the added text needs before it is shown.
constexpr int addedTitleGap = 4;
constexpr int iconSize = 16;
// The close button's inset inside the title bar; its side is the title height less twice this.
constexpr int buttonMargin = 3;

// nullptr when no skin is in force; every size and colour below then falls back to fixed numbers
// or to the form's palette.
const Skin* skinInForce() {
    return TsSkinManager::skinInForce().get();
}

// nullptr both without a skin and when the skin lacks a section of that name.
const SkinSection* sectionOf(const char* name) {
    const Skin* skin = skinInForce();
    return skin != nullptr ? skin->section(QString::fromLatin1(name)) : nullptr;
}

// The application font in bold, used both to measure the caption and to draw it, so the layout
// matches the painted text.
QFont captionFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}
} // namespace

// An unchanged text causes no redraw; otherwise the callback given at construction runs, which for
// TsSkinProvider is titleTextChanged.
void TacAddedTitle::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    m_redraw();
}

// Centres caption and added text as one block, or starts it at the area's left edge when the block
// is at least as wide as the area; a negative addedWidth means measure with addedFm. Example: area
// x 0, 200 wide, caption 60, added 40: block 104, left 48, added at 112 with room 88.
TitleLayout layoutTitle(const QRect& area, const QString& caption, const QFontMetrics& captionFm,
                        const QString& added, const QFontMetrics& addedFm, int addedWidth) {
    TitleLayout layout;
    const int captionWidth = captionFm.horizontalAdvance(caption);
    if (added.isEmpty())
        addedWidth = 0;
    else if (addedWidth < 0)
        addedWidth = addedFm.horizontalAdvance(added);
    const int blockWidth = captionWidth + (addedWidth > 0 ? addedTitleGap + addedWidth : 0);
    const int left =
        blockWidth < area.width() ? area.left() + (area.width() - blockWidth) / 2 : area.left();
    // The caption rectangle is clipped to the area, but the added text still starts after the full
    // caption width, so a caption wider than the area leaves no room (room goes negative).
    layout.caption = QRect(left, area.top(), std::min(captionWidth, area.width()), area.height());
    const int addedLeft = left + captionWidth + addedTitleGap;
    const int room = area.right() + 1 - addedLeft;
    // Added text is shown only when it is wider than the gap and more than the gap of room is
    // left; it is elided to the room, and its rectangle shrinks to the elided width.
    if (addedWidth > addedTitleGap && room > addedTitleGap) {
        layout.addedText = addedFm.elidedText(added, Qt::ElideRight, room);
        layout.added =
            QRect(addedLeft, area.top(),
                  std::min(addedFm.horizontalAdvance(layout.addedText), room), area.height());
    }
    return layout;
}

// The form is made frameless and filtered before updateFrame sizes it around the client, and the
// shadow frame comes last; as the form's child, the provider is deleted with it.
TsSkinProvider::TsSkinProvider(QWidget* form, QWidget* clientArea)
    : QObject(form), AddedTitle([this] { titleTextChanged(); }), m_form(form),
      m_client(clientArea) {
    m_form->setWindowFlag(Qt::FramelessWindowHint, true);
    m_form->setMouseTracking(true);
    m_form->installEventFilter(this);
    m_client->installEventFilter(this);
    // updateFrame is the action handed to connectControl for the form, because border and title
    // sizes differ from skin to skin.
    TsSkinManager::connectControl(m_form, [this] { updateFrame(); });
    updateFrame();
    attachShadowFrame();
}

// The shadow is created with the form as its parent; shadowMargin reports 0 until it exists.
void TsSkinProvider::attachShadowFrame() {
    m_shadow = new ShadowFrame(m_form);
}

int TsSkinProvider::shadowMargin() const {
    return m_shadow != nullptr ? m_shadow->margin() : 0;
}

// Without a skin the frame uses a 4-pixel border and a 24-pixel title bar.
int TsSkinProvider::borderWidth() const {
    const Skin* skin = skinInForce();
    return skin != nullptr ? skin->global().borderWidth : 4;
}

int TsSkinProvider::titleHeight() const {
    const Skin* skin = skinInForce();
    return skin != nullptr ? skin->global().titleHeight : 24;
}

// The client's size decides the form's size, which is fixed to that size plus the frame. Example:
// a 300×200 client, border 4 and title 24 put the client at (4,28) and fix the form at 308×232.
// The title is only marked stale here and is laid out again at the next paint.
void TsSkinProvider::updateFrame() {
    const int border = borderWidth();
    m_client->move(border, border + titleHeight());
    m_form->setFixedSize(m_client->width() + 2 * border,
                         m_client->height() + titleHeight() + 2 * border);
    m_titleStale = true;
    m_form->update();
}

// While the form is hidden, the title is only marked stale. While it is shown, the layout is
// redone at once and just the union of the old and new text rectangles is repainted, so a ticking
// added text does not redraw the whole frame.
void TsSkinProvider::titleTextChanged() {
    if (!m_form->isVisible()) {
        m_titleStale = true;
        return;
    }
    const QRect before = m_titleLayout.caption | m_titleLayout.added;
    layOutTitle();
    m_form->update(before | m_titleLayout.caption | m_titleLayout.added);
}

// The added text is prepared as plain static text first, so its measured width feeds layoutTitle.
// If the layout elided it, the text is prepared again with the cut string, so the painted text
// matches its rectangle.
void TsSkinProvider::layOutTitle() {
    m_titleStale = false;
    m_addedTitle.setText(AddedTitle.Text());
    m_addedTitle.setTextFormat(Qt::PlainText);
    m_addedTitle.prepare(QTransform(), AddedTitle.Font);
    m_titleLayout = layoutTitle(titleTextRect(), m_form->windowTitle(), QFontMetrics(captionFont()),
                                AddedTitle.Text(), QFontMetrics(AddedTitle.Font),
                                qCeil(m_addedTitle.size().width()));
    if (m_titleLayout.addedText != AddedTitle.Text()) { // cut with an ellipsis
        m_addedTitle.setText(m_titleLayout.addedText);
        m_addedTitle.prepare(QTransform(), AddedTitle.Font);
    }
}

QRect TsSkinProvider::titleRect() const {
    const int border = borderWidth();
    return QRect(border, border, m_form->width() - 2 * border, titleHeight());
}

// A square at the title bar's right end, inset by buttonMargin. Example: a 308-wide form with
// border 4 gives title x 4..303 and height 24, so the side is 18, the left edge 283 and the top 7.
QRect TsSkinProvider::closeButtonRect() const {
    const QRect title = titleRect();
    const int side = title.height() - 2 * buttonMargin;
    return QRect(title.right() - buttonMargin - side + 1, title.top() + buttonMargin, side, side);
}

// A 16-pixel icon, 4 pixels from the title's left edge and centred vertically.
QRect TsSkinProvider::iconRect() const {
    const QRect title = titleRect();
    return QRect(title.left() + 4, title.top() + (title.height() - iconSize) / 2, iconSize,
                 iconSize);
}

// The text area runs from 5 pixels right of the icon to 5 pixels left of the close button; in the
// example above that is x 28, 250 wide.
QRect TsSkinProvider::titleTextRect() const {
    const QRect title = titleRect();
    const int left = iconRect().right() + 5;
    return QRect(left, title.top(), closeButtonRect().left() - 5 - left, title.height());
}

// Returns a frame hit code for a point in form coordinates. The close button is tested before the
// title bar that contains it. Close, icon and border results return at once; only outside, caption
// and client results pass through FormHitTest.
int TsSkinProvider::hitTest(const QPoint& pos) const {
    TWMNCHitTest message{pos, HTNOWHERE};
    const QRect outer = m_form->rect();
    const int border = borderWidth();
    if (!outer.contains(pos)) {
        message.Result = HTNOWHERE;
    } else if (closeButtonRect().contains(pos)) {
        return HTCLOSE;
    } else if (iconRect().contains(pos)) {
        return HTSYSMENU;
    } else if (titleRect().contains(pos)) {
        message.Result = HTCAPTION;
    } else if (m_client->geometry().contains(pos)) {
        message.Result = HTCLIENT;
    } else {
        // Anything outside the title and the client counts as the border. The top band is tested
        // before the bottom band, and any remaining point counts as the left edge when it lies in
        // the left band, otherwise as the right edge.
        const bool left = pos.x()<border, right = pos.x()> outer.right() - border;
        const bool top = pos.y()<border, bottom = pos.y()> outer.bottom() - border;
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        return left ? HTLEFT : HTRIGHT;
    }
    // The form's handler may change the result for the outside, caption and client cases.
    if (FormHitTest)
        FormHitTest(message);
    return message.Result;
}

// The form's paint event is handled entirely here and swallowed, so the form's own paintEvent
// never runs. Activation changes repaint only the title, whose state and text colour depend on it.
bool TsSkinProvider::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form) {
        switch (event->type()) {
        case QEvent::Paint:
            paintFrame(static_cast<QPaintEvent*>(event)->rect());
            return true;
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
    // QEvent numbers press, release, double-click and move consecutively, so this range covers all
    // four. Client positions are mapped into the form so that hitTest sees one coordinate system.
    if (event->type() >= QEvent::MouseButtonPress && event->type() <= QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint formPos = watched == m_form
                                   ? mouse->position().toPoint()
                                   : m_client->mapTo(m_form, mouse->position().toPoint());
        return handleMouse(event, formPos);
    }
    return QObject::eventFilter(watched, event);
}

// Returning true consumes the event, so the client never sees it; presses anywhere but the caption
// or the close button pass through.
bool TsSkinProvider::handleMouse(QEvent* event, const QPoint& formPos) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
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
        // During a drag, each move keeps the pointer at the offset from the frame's corner that it
        // had at the press.
        if (m_dragging) {
            m_form->move(global - m_dragOffset);
            return true;
        }
        // Without a drag, the close button shows Pressed while it is held and hovered, Hot when it
        // is only hovered, and Normal elsewhere.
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
        // The close happens on release, and only with the pointer still over the button, so moving
        // off the button before releasing cancels it.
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
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        if (QWindow* window = m_form->windowHandle())
            window->startSystemMove();
        return;
    }
    m_dragging = true;
    // The pointer's distance from the frame's top-left corner; MouseMove subtracts it from each
    // new global position.
    m_dragOffset = globalPos - m_form->frameGeometry().topLeft();
}

// Only a real state change repaints, and then only the button's rectangle.
void TsSkinProvider::setCloseState(SkinState state) {
    if (state == m_closeState)
        return;
    m_closeState = state;
    m_form->update(closeButtonRect());
}

// Painted in order: form background, title bar (Hot state while active), icon, caption, added
// text, close button. Each skinned part falls back to a palette brush when the skin or its section
// is absent.
void TsSkinProvider::paintFrame(const QRect& exposed) {
    QPainter painter(m_form);
    const Skin* skin = skinInForce();
    const SkinSection* form = sectionOf("FORM");
    const SkinSection* title = sectionOf("FORMTITLE");
    const bool active = m_form->isActiveWindow();

    const QRect titleArea = titleRect();
    // The clock redraws only its text once a second; where an opaque title bar covers all that
    // must be drawn, the window background below it is left out.
    const bool titleCoversAll =
        titleArea.contains(exposed) && title != nullptr && title->transparency < 100;
    if (skin != nullptr && form != nullptr) {
        if (!titleCoversAll)
            paintSkinSection(painter, m_form->rect(), *skin, *form);
    } else {
        // Without a skin or a FORM section, the whole form gets the button brush, even when only
        // the title was exposed.
        painter.fillRect(m_form->rect(), m_form->palette().button());
    }

    if (skin != nullptr && title != nullptr)
        paintSkinSection(painter, titleArea, *skin, *title,
                         active ? SkinState::Hot : SkinState::Normal);
    else
        painter.fillRect(titleArea, m_form->palette().highlight());

    QApplication::windowIcon().paint(&painter, iconRect());

    QColor textColour = m_form->palette().highlightedText().color();
    // An active window uses the title's hot font colour unless the skin leaves it invalid;
    // otherwise it uses the plain font colour.
    if (title != nullptr) {
        const QColor& chosen = active ? title->hotFontColor : title->fontColor;
        textColour = chosen.isValid() ? chosen : title->fontColor;
    }
    // A stale layout is computed here at the latest, with the frame's size already settled for
    // this paint.
    if (m_titleStale)
        layOutTitle();
    const TitleLayout& layout = m_titleLayout;
    painter.setPen(textColour);
    painter.setFont(captionFont());
    painter.drawText(layout.caption, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     m_form->windowTitle());
    // The clip keeps the static text inside its elided rectangle, and clipping is switched off
    // again before the close button is drawn.
    if (!layout.added.isEmpty()) {
        painter.setFont(AddedTitle.Font);
        painter.setClipRect(layout.added, Qt::IntersectClip);
        const qreal top =
            layout.added.top() + (layout.added.height() - m_addedTitle.size().height()) / 2;
        painter.drawStaticText(QPointF(layout.added.left(), top), m_addedTitle);
        painter.setClipping(false);
    }

    const QRect close = closeButtonRect();
    // The skin's close image is a strip of equal-width frames, one per state, from left to right.
    // A state count of 0 or less counts as 1, and states past the last frame take the last.
    // Example: a 60-pixel strip with 3 states gives 20-pixel frames, and state 2 is taken from x
    // 40.
    const QImage glyphs = skin != nullptr ? skin->image(skin->global().closeButton) : QImage();
    if (!glyphs.isNull()) {
        const int states = std::max(1, skin->global().closeButtonStates);
        const int index = std::min(states - 1, int(m_closeState));
        const int width = glyphs.width() / states;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(close, glyphs, QRect(index * width, 0, width, glyphs.height()));
    } else {
        painter.setPen(QPen(textColour, 2));
        painter.drawLine(close.adjusted(5, 5, -5, -5).topLeft(),
                         close.adjusted(5, 5, -5, -5).bottomRight());
        painter.drawLine(close.adjusted(5, 5, -5, -5).topRight(),
                         close.adjusted(5, 5, -5, -5).bottomLeft());
    }
}
