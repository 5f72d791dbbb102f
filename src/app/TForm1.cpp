#include "app/TForm1.h"

#include "app/ClockTitle.h"
#include "app/FormFonts.h"
#include "app/LessonMarks.h"
#include "app/LessonReminders.h"
#include "app/MenuKeys.h"
#include "app/QuitConfirmation.h"
#include "app/RecoveryKeeper.h"
#include "app/SchoolDayCommands.h"
#include "app/SchoolDayState.h"
#include "app/SchoolDays.h"
#include "app/ScreenReaderNames.h"
#include "app/StartAtLogin.h"
#include "app/TimetableFile.h"
#include "app/TimetableGrid.h"
#include "app/export/ExportMenuItem.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/motion/WindowFader.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/AfterMenu.h"
#include "appearance/window/TsSkinProvider.h"
#include "desktop/ApplicationIcon.h"
#include "desktop/DialogOwner.h"
#include "desktop/ResourceSound.h"
#include "desktop/TaskbarHint.h"
#include "desktop/TrayIcon.h"
#include "desktop/WindowStates.h"
#include "platform/AppTitle.h"
#include "platform/Clock.h"
#include "platform/DateTimeFormat.h"
#include "platform/ErrorBox.h"
#include "platform/FilePaths.h"
#include "platform/TextDirection.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMoveEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <utility>

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ActivationSound(PlayResourceSound), m_marks(std::make_unique<LessonMarks>()),
      m_reminders(std::make_unique<LessonReminders>()) {
    // Only the close box: no minimise or maximise. The skin provider turns these hints into a
    // frameless window that draws its own title bar.
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    // Task lists and switchers name the program; the skinned title bar draws the caption " ".
    setWindowTitle(QStringLiteral("Kvaltor"));
    setFont(formFont(16));
    createComponents();
    Prov->setCaption(QStringLiteral(" "));
    createMenu();
    nameForScreenReaders(*this);
    new DialogOwner(this, [this] { return trayHoldsIcon(); });
    ErrorBox::guarded([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

void TForm1::createComponents() {
    sSkinManager1 = new TsSkinManager(this);
    paintSkinsOf(sSkinManager1, installSkinStyle(*qApp));
    sSkinManager1->InternalSkins = TsSkinManager::builtInSkins();
    sSkinManager1->BeginLoading();
    sSkinManager1->setSkinName(QStringLiteral("Alu"));
    createDayColumns();
    createSkinProvider();
    createTimer();
    sSkinManager1->EndLoading();

    // Alt+F4 also where no window manager turns it into a close request.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &TForm1::requestClose);
    // "Másik hét" from the keyboard, while the timetable has two weeks.
    m_otherWeekKey = new QShortcut(QKeySequence(Qt::Key_F6), this);
    m_otherWeekKey->setEnabled(false);
    connect(m_otherWeekKey, &QShortcut::activated, this,
            [this] { ErrorBox::guarded([this] { showOtherWeek(); }); });
}

void TForm1::createDayColumns() {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setFixedSize(ClientWidth, ClientHeight);
    // Everything inside shows text in the cells' face only: set here, the headings and cells
    // take it from the start, and the form's larger face is never loaded.
    m_client->setFont(formFont(13));
    m_grid =
        std::make_unique<TimetableGrid>(m_client, [this](int day, int lesson, const QString& text) {
            m_timetable.text(m_shownWeek, day, lesson) = text;
            if (m_recovery != nullptr)
                m_recovery->edited(m_timetable);
        });

    TsEdit** named[DayCount][LessonCount] = {
        {&H1, &H2, &H3, &H4, &H5, &H6, &H7, &H8},
        {&K1, &K2, &K3, &K4, &K5, &K6, &K7, &K8},
        {&Sz1, &Sz2, &Sz3, &Sz4, &Sz5, &Sz6, &Sz7, &Sz8},
        {&Cs1, &Cs2, &Cs3, &Cs4, &Cs5, &Cs6, &Cs7, &Cs8},
        {&P1, &P2, &P3, &P4, &P5, &P6, &P7, &P8},
    };
    TsPanel** panelNames[DayCount] = {&HPanel, &KPanel, &SzPanel, &CSPanel, &PPanel};
    TsLabel** headingNames[DayCount] = {&HLabel, &KLabel, &SzLabel, &CsLabel, &PLabel};
    for (int day = 0; day < DayCount; ++day) {
        m_panels[day] = *panelNames[day] = m_grid->panel(day);
        m_headings[day] = *headingNames[day] = m_grid->heading(day);
        for (int lesson = 0; lesson < LessonCount; ++lesson)
            m_cells[day * LessonCount + lesson] = *named[day][lesson] =
                m_grid->cell(day, lesson + 1);
    }
}

TsEdit* TForm1::cell(int day, int lesson) const {
    return m_grid->cell(day, lesson);
}

TsLabel* TForm1::weekLabel() const {
    return m_grid->weekLabel();
}

void TForm1::createSkinProvider() {
    Prov = new TsSkinProvider(this, m_client);
    Prov->AddedTitle.Font = formFont(13);
    Prov->FormHitTest = [this](TWMNCHitTest& message) { WMNCHitTest(message); };
    Prov->OnIconDoubleClick = [this] { requestClose(); };
    Prov->MakeSkinMenu = true;
    Prov->AddToWindowMenu = [this](QMenu* menu) {
        addStartAtLoginItem(menu, QCoreApplication::applicationFilePath());
        addSchoolDayItems(menu, *this);
        addExportItem(menu, this, [this] { return timetable(); });
    };
    Prov->ScreenSnap = true;
}

void TForm1::createTimer() {
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::tick);
    Timer1->start();
}

void TForm1::createMenu() {
    PopupMenu1 = new QMenu(this);
    auto item = [this](const QString& caption, void (TForm1::*handler)(QObject*),
                       bool afterMenu = false) {
        QAction* action = PopupMenu1->addAction(caption);
        const auto run = [this, action, handler] {
            ErrorBox::guarded([&] { (this->*handler)(action); });
        };
        if (handler != nullptr && afterMenu)
            connectAfterMenu(action, this, run);
        else if (handler != nullptr)
            connect(action, &QAction::triggered, this, run);
        return action;
    };
    ReadOnlyOn = item(QStringLiteral("Írásvédelem bekapcsolása"), &TForm1::ReadOnlyOnClick);
    N1 = PopupMenu1->addSeparator();
    ReadOnlyOff = item(QStringLiteral("Írásvédelem kikapcsolása"), &TForm1::ReadOnlyOffClick);
    N3 = PopupMenu1->addSeparator();
    Skinek1 = item(QStringLiteral("Skinek"), nullptr);
    N2 = PopupMenu1->addSeparator();
    // A skin change may show a skin's error box: never from inside the menu's activation.
    Aluminiumskin1 = item(QStringLiteral("Aluminium"), &TForm1::Aluminiumskin1Click, true);
    Faskin1 = item(QStringLiteral("Famintás"), &TForm1::Faskin1Click, true);
    Kkveg1 = item(QStringLiteral("Kékes"), &TForm1::Kkveg1Click, true);
    N4 = PopupMenu1->addSeparator();
    Elrejts1 = item(QStringLiteral("Elrejt"), &TForm1::Elrejts1Click);
    Mutat1 = item(QStringLiteral("Mutat"), &TForm1::Mutat1Click);
    N5 = PopupMenu1->addSeparator();
    Kilps1 = item(QStringLiteral("Kilépés"), &TForm1::KilepGombClick);
    installMenuKeys(this, m_client, PopupMenu1);
}

void TForm1::FormCreate(QObject*) {
    TrayIconData = new TrayIcon(completeApplicationIcon, QStringLiteral("Kvaltor műveletek"), this);
    TrayIconData->OnShowWindow = [this] { Show(); };
    TrayIconData->OnOpenMenu = [this](const QPoint& at) { PopupMenu1->popup(at); };
    TrayIconData->OnTrayChanged = [this] { trayChanged(); };
    TrayIconData->setMenu(PopupMenu1);
    TrayIconData->showAfterFirstPaintOf(this);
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
    if (!m_shownBefore) {
        m_shownBefore = true;
        // The first frame already shows the clock and today's column; the timer goes on as
        // before.
        tick();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = frameGeometry().size();
        move(screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
             screen.top() + std::max(0, (screen.height() - outer.height()) / 2));
    }
    applyTaskbarHint();
    restoreFromMinimised(this);
    offerNoMaximising(this);
    WindowFader::of(this)->show();
    raise();
    activateWindow();
}

void TForm1::Hide() {
    WindowFader::of(this)->hide();
}

bool TForm1::trayHoldsIcon() const {
    return TrayIconData != nullptr && TrayIconData->isInTray();
}

void TForm1::applyTaskbarHint() {
    setSkipTaskbar(this, trayHoldsIcon());
}

void TForm1::trayChanged() {
    applyTaskbarHint();
    // Hidden with no tray icon left to bring it back, the window goes to the taskbar, as
    // "Elrejt" sends it there where there is no tray.
    if (m_shownBefore && !isVisible() && !trayHoldsIcon())
        showMinimized();
}

void TForm1::keepOneSize() {
    const Qt::WindowStates stretched = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!(windowState() & stretched))
        return;
    setWindowState(windowState() & ~stretched);
    resize(minimumSize());
    if (m_unstretchedPos)
        move(*m_unstretchedPos);
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager that stretches the window may move it before it tells the new state: the
    // place counts once the events in hand are through and the window is still unstretched.
    QTimer::singleShot(0, this, [this] {
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            m_unstretchedPos = pos();
    });
}

// Runs once per run, at the first activation: showing the window again, coming back from another
// program or from the quit question does not count.
bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !m_activatedBefore) {
        m_activatedBefore = true;
        ErrorBox::guarded([this] { FormActivate(this); });
    } else if (event->type() == QEvent::WindowActivate && m_focusBeforeHiding != nullptr) {
        // Qt moves the focus of a window that comes back on to another cell once the activation
        // is through; the user left it in this one.
        QTimer::singleShot(0, this, [this, cell = m_focusBeforeHiding] {
            if (cell != nullptr && isActiveWindow())
                cell->setFocus(Qt::ActiveWindowFocusReason);
        });
        m_focusBeforeHiding = nullptr;
    } else if (event->type() == QEvent::ApplicationWindowIconChange && TrayIconData != nullptr) {
        // The tray shows the program's icon: the larger sizes come after the first frame.
        TrayIconData->setPicture(QApplication::windowIcon());
    }
    return handled;
}

void TForm1::FormActivate(QObject*) {
    applyTaskbarHint();
    P8->setFocus();
    ActivationSound(QStringLiteral("Vakeger"));
}

void TForm1::WMNCHitTest(TWMNCHitTest& Message) {
    // Bare points of the client area act as title bar, so the window can be dragged by them.
    if (Message.Result == HTCLIENT)
        Message.Result = HTCAPTION;
}

void TForm1::Close() {
    runCloseSequence(true);
}

bool TForm1::runCloseSequence(bool interactive) {
    if (interactive) {
        bool canClose = true;
        FormCloseQuery(this, canClose);
        if (!canClose)
            return false;
    }
    if (!saveBeforeTheEnd(interactive))
        return false;
    // exit() rather than quit(): quit() would first try to close the windows again.
    QCoreApplication::exit(0);
    return true;
}

bool TForm1::saveBeforeTheEnd(bool interactive) {
    const auto interaction =
        interactive ? ErrorBox::Interaction::WithUser : ErrorBox::Interaction::Unattended;
    const bool saved = ErrorBox::guarded([this] { FormClose(this); }, interaction);
    if (saved && !m_saveNote.isEmpty())
        ErrorBox::report(applicationTitle(), std::exchange(m_saveNote, QString()), interaction);
    // A save that cannot succeed (no room, nowhere to write) must not trap the user: after the
    // error the user may still end without saving; the file is then left untouched. Nobody can
    // answer unattended: the reason has gone to the log and the program ends.
    return saved || !interactive || askQuitWithoutSaving();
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
    // The window has one size; a window manager that stretches it anyway (from its own menu,
    // say) gets it back once the state change is through.
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, &TForm1::keepOneSize);
    QWidget::changeEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

void TForm1::FormCloseQuery(QObject*, bool& CanClose) {
    if (m_inCloseQuery) {
        // A second request while the question is open (from the tray, say) waits for that answer.
        CanClose = false;
        return;
    }
    m_inCloseQuery = true;
    const QuitAnswer answer = askQuitConfirmation();
    m_inCloseQuery = false;
    if (answer == QuitAnswer::No)
        CanClose = false;
    Show();
}

void TForm1::FormClose(QObject*) {
    const Timetable now = timetable();
    m_saveNote = overwrittenNote(saveTimetable(m_asInFile, now));
    m_asInFile = now;
    if (m_recovery != nullptr)
        m_recovery->saved(now);
}

void TForm1::setCellsReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_grid->setReadOnly(readOnly);
}

void TForm1::ReadOnlyOnClick(QObject*) {
    ReadOnlyOn->setEnabled(false);
    ReadOnlyOff->setEnabled(true);
    setCellsReadOnly(true);
    if (m_recovery != nullptr)
        m_recovery->writeNow();
}

void TForm1::ReadOnlyOffClick(QObject*) {
    ReadOnlyOn->setEnabled(true);
    ReadOnlyOff->setEnabled(false);
    setCellsReadOnly(false);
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
    m_focusBeforeHiding = focusWidget();
    // With no tray icon to bring it back, a hidden window would be lost: it goes to the taskbar.
    if (TrayIconData != nullptr && TrayIconData->isInTray())
        Hide();
    else
        showMinimized();
}
void TForm1::Mutat1Click(QObject*) {
    Show();
}
void TForm1::KilepGombClick(QObject*) {
    Close();
}

// Each piece reads the clock on its own, so a tick right at midnight may mix two days; the next
// tick is whole again.
void TForm1::Timer1Timer(QObject*) {
    // Right-to-left patterns (Arabic ones hold direction marks) keep their order in our sentence.
    const QString date =
        isolatedDirection(formatDateTime(m_format.shortDatePattern, Clock::now(), m_format));
    const QString dayName = DayNames(dayOfWeekNumber(Clock::now()));
    const QString time =
        isolatedDirection(formatDateTime(m_format.longTimePattern(), Clock::now(), m_format));
    Prov->AddedTitle.setText(ClockPrefix + date + ClockSeparator + dayName + ClockMiddle + time);
    // Only today's column is marked: a program left running for days moves the mark along.
    const int today = schoolDayIndex(dayOfWeekNumber(Clock::now()));
    for (int day = 0; day < DayCount; ++day)
        m_panels[day]->SkinData.setSkinSection(day == today ? QStringLiteral("BUTTON_BIG")
                                                            : QStringLiteral("PANEL"));
    tickSchoolDay();
}
