#pragma once

#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class QEvent;
class QMenu;
class QWidget;
class TrayIcon;

// Where the window is for the user: shown and in front, hidden behind its tray icon, or on the
// taskbar where no tray can bring it back; and in its one size wherever a window manager
// stretches it. The window hands its events on; this knows no timetable.
class WindowPresence final {
public:
    // firstShowing: what the first showing does before the window is placed (the clock's tick,
    // so the first frame already shows the time).
    WindowPresence(QWidget* window, std::function<void()> firstShowing);

    // The tray icon stands for the window from now on: a double-click shows it, the right
    // button opens menu.
    void attachTray(TrayIcon* tray, QMenu* menu, std::function<void()> showWindow);
    bool trayHoldsIcon() const;
    bool shownBefore() const { return m_shownBefore; }

    // Visible and in front; the first showing is centred on the primary screen.
    void show();
    void hide();
    // "Elrejt": behind the tray icon, or with no tray icon to bring it back, to the taskbar; the
    // cell holding the focus gets it back when the window returns.
    void hideOrMinimise();
    // Off the taskbar while the tray icon can be seen; on it otherwise, as the only way back.
    void applyTaskbarHint();

    // The window's events that concern its presence.
    void activated();
    void windowIconChanged();
    void moved();
    void stateChanged(const QEvent& event);

private:
    void trayChanged();
    void keepOneSize();

    QWidget* m_window;
    std::function<void()> m_firstShowing;
    TrayIcon* m_tray = nullptr;
    bool m_shownBefore = false;
    // The cell that had the keyboard focus when "Elrejt" took the window away.
    QPointer<QWidget> m_focusBeforeHiding;
    // Where the window stood last in its one size, for putting it back after a stretch.
    std::optional<QPoint> m_unstretchedPos;
};
