// The form's components, made as the designer laid them out and bound to the form's names and
// handlers: the skin manager and provider, the day columns, the timer, the command menu, the close
// sequence.
#include "app/CloseSequence.h"
#include "app/CommandMenu.h"
#include "app/FormFonts.h"
#include "app/LessonMarks.h"
#include "app/QuitConfirmation.h"
#include "app/RecoveryKeeper.h"
#include "app/SchoolDayCommands.h"
#include "app/StartAtLogin.h"
#include "app/TForm1.h"
#include "app/TimetableGrid.h"
#include "app/export/ExportMenuItem.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/TsSkinProvider.h"
#include "platform/ErrorBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QShortcut>
#include <QTimer>
#include <tuple>
#include <utility>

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
            m_marks->invalidate(); // the marks go by which cells have text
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
        addExportItem(
            menu, this, [this] { return timetable(); }, [this] { timetableFileRewritten(); });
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
    m_commands =
        std::make_unique<CommandMenu>(this, m_client,
                                      CommandMenu::Handlers{
                                          [this](QObject* sender) { ReadOnlyOnClick(sender); },
                                          [this](QObject* sender) { ReadOnlyOffClick(sender); },
                                          [this](QObject* sender) { Aluminiumskin1Click(sender); },
                                          [this](QObject* sender) { Faskin1Click(sender); },
                                          [this](QObject* sender) { Kkveg1Click(sender); },
                                          [this](QObject* sender) { Elrejts1Click(sender); },
                                          [this](QObject* sender) { Mutat1Click(sender); },
                                          [this](QObject* sender) { KilepGombClick(sender); },
                                      });
    std::tie(PopupMenu1, ReadOnlyOn, N1, ReadOnlyOff, N3, Skinek1, N2, Aluminiumskin1, Faskin1,
             Kkveg1, N4, Elrejts1, Mutat1, N5, Kilps1) = m_commands->items();
}

void TForm1::createCloseSequence() {
    m_quitQuestion = std::make_unique<QuitQuestion>(askQuitConfirmation, [this] { Show(); });
    m_close = std::make_unique<CloseSequence>(CloseSequence::Steps{
        [this] {
            bool canClose = true;
            FormCloseQuery(this, canClose);
            return canClose;
        },
        [this] {
            FormClose(this);
            return std::exchange(m_saveNote, QString());
        },
        [this] {
            // A chosen end without the save: the texts are not to come back at the next start.
            const bool quit = askQuitWithoutSaving();
            if (quit && m_recovery != nullptr)
                m_recovery->discard();
            return quit;
        },
        // exit() rather than quit(): quit() would first try to close the windows again.
        [] { QCoreApplication::exit(0); },
    });
}
