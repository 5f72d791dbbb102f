#pragma once

#include "app/SchoolDays.h"
#include "app/Timetable.h"
#include "platform/FormatSettings.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QShortcut;
class QTimer;
class CloseSequence;
class CommandMenu;
class LessonMarks;
class LessonReminders;
class QuitQuestion;
class RecoveryKeeper;
class TimetableGrid;
class TsEdit;
class TsLabel;
class TsPanel;
class TsSkinManager;
class TsSkinProvider;
class TrayIcon;
class WindowPresence;
struct TWMNCHitTest;

// The program's one window: five day columns of eight lesson cells each, and rows for lessons 0
// and 9 where the timetable has them. It wires its components and handlers, by the designer's
// names, to the pieces that do the work: the grid, the command menu, the window's presence on the
// screen and in the tray, the close sequence, the school day and the recovery file.
//
// Show, Hide and Close are the form's own operations, not Qt's show, hide and close: Show fades
// the window in, brings it to the front and keeps it off the taskbar while the tray icon stands
// for it (centring it the first time), Hide fades it out, and Close runs the close sequence, which
// ends the whole program rather than closing a window. Qt's calls stay the plain widget operations
// the fade and the window system use; a close the window manager asks for comes back through
// closeEvent to the close sequence.
class TForm1 final : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 713;
    static constexpr int ClientHeight = 226; // with lessons 1 … 8; each extra row adds 24
    static constexpr int DayCount = SchoolDayCount;
    static constexpr int LessonCount = LessonsPerDay;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TsSkinManager* sSkinManager1 = nullptr;
    TsPanel* HPanel = nullptr;
    TsEdit *H1 = nullptr, *H2 = nullptr, *H3 = nullptr, *H4 = nullptr, *H5 = nullptr, *H6 = nullptr,
           *H7 = nullptr, *H8 = nullptr;
    TsLabel* HLabel = nullptr;
    TsPanel* KPanel = nullptr;
    TsLabel* KLabel = nullptr;
    TsEdit *K1 = nullptr, *K2 = nullptr, *K3 = nullptr, *K4 = nullptr, *K5 = nullptr, *K6 = nullptr,
           *K7 = nullptr, *K8 = nullptr;
    TsPanel* SzPanel = nullptr;
    TsLabel* SzLabel = nullptr;
    TsEdit *Sz1 = nullptr, *Sz2 = nullptr, *Sz3 = nullptr, *Sz4 = nullptr, *Sz5 = nullptr,
           *Sz6 = nullptr, *Sz7 = nullptr, *Sz8 = nullptr;
    TsPanel* CSPanel = nullptr;
    TsLabel* CsLabel = nullptr;
    TsEdit *Cs1 = nullptr, *Cs2 = nullptr, *Cs3 = nullptr, *Cs4 = nullptr, *Cs5 = nullptr,
           *Cs6 = nullptr, *Cs7 = nullptr, *Cs8 = nullptr;
    TsPanel* PPanel = nullptr;
    TsLabel* PLabel = nullptr;
    TsEdit *P1 = nullptr, *P2 = nullptr, *P3 = nullptr, *P4 = nullptr, *P5 = nullptr, *P6 = nullptr,
           *P7 = nullptr, *P8 = nullptr;
    TsSkinProvider* Prov = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *ReadOnlyOn = nullptr, *ReadOnlyOff = nullptr, *N1 = nullptr, *N2 = nullptr,
            *Aluminiumskin1 = nullptr, *Faskin1 = nullptr, *Kkveg1 = nullptr, *N3 = nullptr,
            *Skinek1 = nullptr;
    QTimer* Timer1 = nullptr;
    QAction *N4 = nullptr, *Kilps1 = nullptr, *Elrejts1 = nullptr, *Mutat1 = nullptr, *N5 = nullptr;

    // The day columns Monday to Friday, and the 40 cells Monday 1 … Friday 8.
    const std::array<TsPanel*, DayCount>& panels() const { return m_panels; }
    const std::array<TsLabel*, DayCount>& headings() const { return m_headings; }
    const std::array<TsEdit*, DayCount * LessonCount>& cells() const { return m_cells; }
    // Any cell by day (0 = Monday) and lesson number 0 … 9; nullptr while its row is not there.
    TsEdit* cell(int day, int lesson) const;
    // "A hét" or "B hét" over the cells while the timetable has two weeks; nullptr otherwise.
    TsLabel* weekLabel() const;
    // The widget that holds the day columns: the form's client area.
    QWidget* clientArea() const { return m_client; }

    // Form operations.
    void Show(); // visible and in front; the first showing is centred on the primary screen
    void Hide();
    void Close(); // the close sequence: question, save, end of the program
    // The one way the program ends, whatever asked for it (CloseSequence). Interactive: the quit
    // question, the save, and after a failed save the question whether to end without it.
    // Otherwise (a signal, a session ending without interaction): the save alone, and the end.
    // Returns whether the program ends.
    bool runCloseSequence(bool interactive);

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormClose(QObject* Sender);
    void ReadOnlyOnClick(QObject* Sender);
    void ReadOnlyOffClick(QObject* Sender);
    void Aluminiumskin1Click(QObject* Sender);
    void Faskin1Click(QObject* Sender);
    void Kkveg1Click(QObject* Sender);
    void Elrejts1Click(QObject* Sender);
    void Mutat1Click(QObject* Sender);
    void KilepGombClick(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void WMNCHitTest(TWMNCHitTest& Message);

    // The timetable the window shows: its texts go to the cells (the shown week's set), its bell
    // times to the rows and marks. timetable() gives it back with the cells' texts and the skin
    // in force; what the window does not show is kept as it was given.
    void showTimetable(const Timetable& timetable);
    Timetable timetable() const;
    // Which week's set the cells show; this week's unless the user switched ("Másik hét", F6).
    Week shownWeek() const { return m_shownWeek; }
    bool hasTwoWeeks() const { return m_timetable.twoWeeks; }
    void showOtherWeek();
    // "Csengetési rend…": the school-day settings in their dialog, applied on OK.
    void editSchoolDay();

    // The regional settings the clock formats with; re-read when the system's locale changes.
    void setFormatSettings(const FormatSettings& settings) { m_format = settings; }

    // From now on what the user types is kept in a recovery file until it is saved; first the
    // texts a run that ended without its save left for this timetable file come back into the
    // cells, and the user is told so.
    void keepUnsavedEdits();
    // Something other than the save wrote into the timetable file (the calendar's record): the
    // recovery file follows the file's new contents.
    void timetableFileRewritten();

    // Runs the close sequence from an event: an error leaving it shows the error box.
    void requestClose();

    // The notification-area icon, there from the first step of FormCreate on.
    TrayIcon* trayIcon() const { return TrayIconData; }
    // What the first activation plays; tests put a listener in its place.
    std::function<void(const QString& name)> ActivationSound;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void createComponents();
    // The client area with its five day columns, Monday first; the designer's names are set too.
    void createDayColumns();
    void createSkinProvider();
    void createTimer();
    void createMenu();
    void createCloseSequence();
    // The menu's items, the cells, and the recovery file once the cells are closed again.
    void setWriteProtection(bool on);
    // The timer's event, also raised once by the first showing.
    void tick();
    // Rows, shown week, its label and the marks after the timetable's settings changed.
    void applySchoolDaySettings(bool keepShownWeek);
    void applyRows();
    void showWeek(Week week);
    // Back from the other week to this week's set, as the window comes back from hiding.
    void showThisWeek();
    // The school day's part of the tick: the week turning over, the marks, the reminder.
    void tickSchoolDay(const QDateTime& now);

    QWidget* m_client = nullptr;
    std::array<TsPanel*, DayCount> m_panels{};
    std::array<TsLabel*, DayCount> m_headings{};
    std::array<TsEdit*, DayCount * LessonCount> m_cells{};
    std::unique_ptr<TimetableGrid> m_grid;
    // What the window shows, kept up to date with every change of a cell's text: the one place
    // the texts are read from (save, export, recovery, marks); the cells only show them.
    Timetable m_timetable;
    Week m_shownWeek = Week::A;
    Week m_thisWeek = Week::A;
    QDate m_weekDate; // the day m_thisWeek was reckoned for
    bool m_readOnly = true;
    std::unique_ptr<LessonMarks> m_marks;
    std::unique_ptr<LessonReminders> m_reminders;
    QShortcut* m_otherWeekKey = nullptr;
    TrayIcon* TrayIconData = nullptr;
    std::unique_ptr<WindowPresence> m_presence;
    std::unique_ptr<CommandMenu> m_commands;
    std::unique_ptr<QuitQuestion> m_quitQuestion;
    std::unique_ptr<CloseSequence> m_close;
    bool m_activatedBefore = false;
    FormatSettings m_format = FormatSettings::fromLocale(QLocale::system());
    // What the timetable file holds as far as we know: a save writes the new settings only where
    // they differ from it.
    Timetable m_asInFile;
    // The digest of the timetable file's bytes as read at the start; none when it could not be
    // read, and a recovery of it could not be told from one of other contents.
    std::optional<QByteArray> m_digestAsRead;
    RecoveryKeeper* m_recovery = nullptr;
    // What the last save has to tell once it is through (edits made elsewhere overwritten).
    QString m_saveNote;
};
