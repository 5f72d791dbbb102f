#pragma once

#include <QFont>
#include <QRect>
#include <QStyle>

class QPainter;
class Skin;
class SkinTitleBarOption;
class SkinWindowFrameOption;

// The font of a skinned window's caption.
QFont titleCaptionFont();

// A skinned window's frame measures from GLOBALINFO, the same without a skin as for a skin that
// does not give them.
int windowBorderWidth(const Skin* skin);
int titleBarHeight(const Skin* skin);

// Where a part of a skinned title bar lies: the close box (SC_TitleBarCloseButton) at the right,
// the window icon (SC_TitleBarSysMenu) at the left, the texts (SC_TitleBarLabel) between them.
// An empty rectangle for any other part.
QRect titleBarPart(const QRect& titleBar, QStyle::SubControl part);
// The part of the title bar at pos; SC_None outside it.
QStyle::SubControl titleBarPartAt(const QRect& titleBar, const QPoint& pos);

// The window's background from "FORM", or the palette's button colour without it.
void paintWindowFrame(QPainter& painter, const SkinWindowFrameOption& option, const Skin* skin);
// The title bar from "FORMTITLE" (hot while the window is active), icon, caption, added text and
// the skin's close box in its state; without them, the palette's highlight colours.
void paintTitleBar(QPainter& painter, const SkinTitleBarOption& option, const Skin* skin);
