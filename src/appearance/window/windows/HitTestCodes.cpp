// The hit-test codes are Windows' own (HitTest.h): the compiler holds them to it here, in a file
// that includes <windows.h>, whose HT* macros the scoped names must live beside.
#include "appearance/window/HitTest.h"

#include <windows.h>

static_assert(int(HitTest::Nowhere) == HTNOWHERE && int(HitTest::Client) == HTCLIENT &&
              int(HitTest::Caption) == HTCAPTION && int(HitTest::SysMenu) == HTSYSMENU &&
              int(HitTest::Menu) == HTMENU && int(HitTest::Left) == HTLEFT &&
              int(HitTest::Right) == HTRIGHT && int(HitTest::Top) == HTTOP &&
              int(HitTest::TopLeft) == HTTOPLEFT && int(HitTest::TopRight) == HTTOPRIGHT &&
              int(HitTest::Bottom) == HTBOTTOM && int(HitTest::BottomLeft) == HTBOTTOMLEFT &&
              int(HitTest::BottomRight) == HTBOTTOMRIGHT && int(HitTest::Close) == HTCLOSE);
