#include "app/TForm1.h"

#include "app/ClockTitle.h"
#include "app/CloseSequence.h"
#include "app/CommandMenu.h"
#include "app/FormFonts.h"
#include "app/LessonMarks.h"
#include "app/LessonReminders.h"
#include "app/RecoveryKeeper.h"
#include "app/SchoolDays.h"
#include "app/ScreenReaderNames.h"
#include "app/TimetableFile.h"
#include "app/TimetableGrid.h"
#include "app/WindowPresence.h"
#include "appearance/TsSkinManager.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsPanel.h"
#include "appearance/window/TsSkinProvider.h"
#include "desktop/ApplicationIcon.h"
#include "desktop/DialogOwner.h"
#include "desktop/ResourceSound.h"
#include "desktop/TrayIcon.h"
#include "platform/Clock.h"
#include "platform/ErrorBox.h"
#include "platform/FilePaths.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMoveEvent>

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ActivationSound(PlayResourceSound), m_marks(std::make_unique<LessonMarks>()),
      m_reminders(std::make_unique<LessonReminders>()),
      m_presence(std::make_unique<WindowPresence>(this, [this] { tick(); })) {
    // Only the close box: no minimise or maximise. The skin provider turns these hints into a
    // frameless window that draws its own title bar.
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    // Task lists and switchers name the program; the skinned title bar draws the caption " ".
    setWindowTitle(QStringLiteral("Kvaltor"));
    setFont(formFont(16));
    // Before anything can show a box: the skin's loading errors and a damaged timetable file's
    // box stand centred and off the taskbar like every later dialog.
    new DialogOwner(this, [this] { return m_presence->trayHoldsIcon(); });
    createComponents();
    Prov->setCaption(QStringLiteral(" "));
    createMenu();
    createCloseSequence();
    nameForScreenReaders(*this);
    ErrorBox::guarded([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(QObject*) {
    TrayIconData = new TrayIcon(completeApplicationIcon, QStringLiteral("Kvaltor műveletek"), this);
    m_presence->attachTray(TrayIconData, PopupMenu1, [this] { Show(); });
    // Step 2, double buffering, needs nothing here: Qt paints every widget through a back
    // buffer.
    ReadOnlyOnClick(nullptr);
    const TIniFile file(timetableFileToRead());
    const LoadedTimetable loaded = loadTimetable(file);
    m_asInFile = loaded.timetable;
    if (file.unreadable() == TIniFile::Unreadable::No)
        m_digestAsRead = file.digestAsRead();
    showTimetable(loaded.timetable);
    // Damaged settings are left out, and the user is told of all of them in one box.
    if (!loaded.problems.isEmpty())
        throw KvaltorError(loaded.problems.join(u'\n'));
}

void TForm1::Show() {
    // The other week looked at before the window was hidden is no longer what the user expects.
    if (!isVisible())
        showThisWeek();
    m_presence->show();
}

void TForm1::Hide() {
    m_presence->hide();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    m_presence->moved();
}

// Runs once per run, at the first activation: showing the window again, coming back from another
// program or from the quit question does not count.
bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !m_activatedBefore) {
        m_activatedBefore = true;
        ErrorBox::guarded([this] { FormActivate(this); });
    } else if (event->type() == QEvent::WindowActivate) {
        m_presence->activated();
    } else if (event->type() == QEvent::ApplicationWindowIconChange) {
        m_presence->windowIconChanged();
    }
    return handled;
}

void TForm1::FormActivate(QObject*) {
    m_presence->applyTaskbarHint();
    P8->setFocus();
    ActivationSound(QStringLiteral("Vakeger"));
}

void TForm1::WMNCHitTest(TWMNCHitTest& Message) {
    // Bare points of the client area act as title bar, so the window can be dragged by them.
    if (Message.Result == HitTest::Client)
        Message.Result = HitTest::Caption;
}

void TForm1::Close() {
    runCloseSequence(true);
}

bool TForm1::runCloseSequence(bool interactive) {
    return m_close->run(interactive) != CloseDecision::KeepRunning;
}

void TForm1::tick() {
    ErrorBox::guarded([this] { Timer1Timer(Timer1); });
}

void TForm1::requestClose() {
    ErrorBox::guarded([this] { Close(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The window itself never closes while the program goes on; the close sequence ends the
    // whole program instead.
    event->ignore();
    requestClose();
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        m_format = FormatSettings::fromLocale(QLocale::system());
    m_presence->stateChanged(*event);
    QWidget::changeEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

void TForm1::FormCloseQuery(QObject*, bool& CanClose) {
    if (!m_quitQuestion->allowsClose())
        CanClose = false;
}

void TForm1::FormClose(QObject*) {
    const Timetable now = timetable();
    m_saveNote = overwrittenNote(saveTimetable(m_asInFile, now));
    m_asInFile = now;
    if (m_recovery != nullptr)
        m_recovery->saved(now);
}

void TForm1::setWriteProtection(bool on) {
    m_commands->showWriteProtection(on);
    m_readOnly = on;
    m_grid->setReadOnly(on);
    if (on && m_recovery != nullptr)
        m_recovery->writeNow();
}

void TForm1::ReadOnlyOnClick(QObject*) {
    setWriteProtection(true);
}

void TForm1::ReadOnlyOffClick(QObject*) {
    setWriteProtection(false);
}

void TForm1::Aluminiumskin1Click(QObject*) {
    sSkinManager1->setSkinName(QStringLiteral("Alu"));
}
void TForm1::Faskin1Click(QObject*) {
    sSkinManager1->setSkinName(QStringLiteral("Fa"));
}
void TForm1::Kkveg1Click(QObject*) {
    sSkinManager1->setSkinName(QStringLiteral("KékÜveg"));
}
void TForm1::Elrejts1Click(QObject*) {
    m_presence->hideOrMinimise();
}
void TForm1::Mutat1Click(QObject*) {
    Show();
}
void TForm1::KilepGombClick(QObject*) {
    Close();
}

void TForm1::Timer1Timer(QObject*) {
    Prov->AddedTitle.setText(clockSentence(m_format));
    // Only today's column is marked: a program left running for days moves the mark along.
    const QDateTime now = Clock::now();
    const int today = schoolDayIndex(dayOfWeekNumber(now));
    for (int day = 0; day < DayCount; ++day)
        m_panels[day]->SkinData.setSkinSection(day == today ? QStringLiteral("BUTTON_BIG")
                                                            : QStringLiteral("PANEL"));
    tickSchoolDay(now);
}
