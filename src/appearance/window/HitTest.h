#pragma once

#include <QPoint>

// What a point of a skinned window is. The values are Windows' own hit-test codes, named after
// them (Client is HTCLIENT, Caption is HTCAPTION, ...): the form's rule (TWMNCHitTest) is the
// answer to the window system's WM_NCHITTEST there, and with the same numbers an answer can go
// back to the window system as it is and means what Windows' documentation says it means. The
// names are scoped and differ from the HT* ones because <windows.h> defines those as macros,
// which would break any file that includes both.
enum class HitTest : int {
    Nowhere = 0,      // HTNOWHERE
    Client = 1,       // HTCLIENT
    Caption = 2,      // HTCAPTION
    SysMenu = 3,      // HTSYSMENU
    Menu = 5,         // HTMENU
    Left = 10,        // HTLEFT
    Right = 11,       // HTRIGHT
    Top = 12,         // HTTOP
    TopLeft = 13,     // HTTOPLEFT
    TopRight = 14,    // HTTOPRIGHT
    Bottom = 15,      // HTBOTTOM
    BottomLeft = 16,  // HTBOTTOMLEFT
    BottomRight = 17, // HTBOTTOMRIGHT
    Close = 20,       // HTCLOSE
};

// A hit-test question: a point in the form's coordinates and the answer.
struct TWMNCHitTest {
    QPoint Pos;
    HitTest Result = HitTest::Nowhere;
};
