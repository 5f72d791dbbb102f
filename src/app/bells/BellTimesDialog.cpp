/*
 * Lets the user edit a timetable's school-day settings in a modal dialog: the start and end time
 * of each lesson row, the two-week choice with which week is current, and the reminder before
 * lessons. The constructor builds the rows, the week choice, the reminder and the buttons top to
 * bottom, loading each from the timetable. check() then gives each row its fault word, tells
 * screen readers of it and enables OK only while no row has a fault. Every edit of a time field
 * and every switch of the first or last row runs check() again. Once exec() is accepted, writeTo()
 * copies the dialog's state back into the timetable, and editSchoolDaySettings() wraps that
 * sequence.
 */
#include "app/bells/BellTimesDialog.h"

#include "app/SchoolDayState.h"
#include "app/bells/FaultWords.h"
#include "app/bells/TimeField.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Minutes the spin box shows while the reminder is off, so switching the reminder on starts from
// 3.
constexpr int defaultReminder = 3;

QString lessonName(int lesson) {
    return QStringLiteral("%1. óra").arg(lesson);
}

// Only the first and last lesson rows get a check box; the rows between them are always in use.
bool isSwitchable(int lesson) {
    return lesson == FirstLessonNumber || lesson == LastLessonNumber;
}

// The Monday of the week a date lies in; Saturday and Sunday belong to the week before them.
QDate mondayOf(const QDate& date) {
    // dayOfWeek runs from 1 on Monday to 7 on Sunday, so a Wednesday (3) goes back 2 days and a
    // Sunday (7) goes back 6.
    return date.addDays(1 - date.dayOfWeek());
}

// True when any cell of this lesson holds text in either week; writeTo uses it to decide whether a
// switched-off row is recorded as such.
bool lessonHasText(const Timetable& timetable, int lesson) {
    for (int week = 0; week < WeekCount; ++week)
        for (int day = 0; day < SchoolDayCount; ++day)
            if (!timetable.text(Week(week), day, lesson).isEmpty())
                return true;
    return false;
}

} // namespace

BellTimesDialog::BellTimesDialog(QWidget* parent, const Timetable& timetable, const QDate& today)
    : QDialog(parent), m_today(today) {
    setObjectName(QStringLiteral("BellTimesDialog"));
    setWindowTitle(QStringLiteral("Csengetési rend"));
    auto* rows = new QVBoxLayout(this);
    // A fixed size: the dialog takes the size its rows ask for and cannot be resized.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    // Made top to bottom, so Tab walks them in that order.
    addRows(timetable);
    addWeekChoice(timetable);
    addReminder(timetable);
    addButtons();
    // This is the first check that does its work: the calls made while building returned early
    // because m_ok was still null.
    check();
}

void BellTimesDialog::addRows(const Timetable& timetable) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    const BellSchedule& own = timetable.bells;
    // Without bell times of its own the file gets the usual day offered, greyed in the empty
    // fields, never as times: the school may ring others, and OK must not take what was not chosen.
    const BellSchedule offered = own.isEmpty() ? BellSchedule::common() : BellSchedule();
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        Row& row = m_rows[lesson];
        const int line = lesson - FirstLessonNumber;
        if (isSwitchable(lesson)) {
            row.onOff = new QCheckBox(lessonName(lesson), this);
            grid->addWidget(row.onOff, line, 0);
        } else {
            grid->addWidget(new QLabel(lessonName(lesson), this), line, 0);
        }
        row.start = new TimeField(this);
        row.start->setAccessibleName(lessonName(lesson) + QStringLiteral(" kezdete"));
        grid->addWidget(row.start, line, 1);
        grid->addWidget(new QLabel(QStringLiteral("–"), this), line, 2);
        row.end = new TimeField(this);
        row.end->setAccessibleName(lessonName(lesson) + QStringLiteral(" vége"));
        grid->addWidget(row.end, line, 3);
        row.fault = new QLabel(this);
        // Room for the longest word, so the dialog never changes its width while one is typed.
        int widest = 0;
        for (const QString& word : faultWords())
            widest = std::max(widest, row.fault->fontMetrics().horizontalAdvance(word));
        row.fault->setMinimumWidth(widest + 4);
        grid->addWidget(row.fault, line, 4);
        for (TimeField* field : {row.start, row.end}) {
            // Each field gets one fixed width from its font, so the columns do not shift while
            // times are typed.
            field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) +
                                 12);
            // Every change of a field's text, whether typed or set by code, runs check() again.
            connect(field, &QLineEdit::textChanged, this, &BellTimesDialog::check);
        }

        // A switchable row is checked when the timetable shows that lesson, and its own times are
        // loaded only then; a row that is switched off opens empty, and switchRow below disables
        // it.
        if (row.onOff != nullptr) {
            const bool shown = timetable.showsLesson(lesson);
            row.onOff->setChecked(shown);
            if (shown && own.lessons[lesson]) {
                row.start->setTime(own.lessons[lesson]->start);
                row.end->setTime(own.lessons[lesson]->end);
            }
        } else if (own.lessons[lesson]) {
            row.start->setTime(own.lessons[lesson]->start);
            row.end->setTime(own.lessons[lesson]->end);
        } else if (offered.lessons[lesson]) {
            row.start->setSuggestion(offered.lessons[lesson]->start);
            row.end->setSuggestion(offered.lessons[lesson]->end);
        }
    }
    // Width the lines below bring is left over beside the words, not between the two times.
    grid->setColumnStretch(5, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
    m_usualDay = new QPushButton(QStringLiteral("Szokásos csengetési rend"), this);
    m_usualDay->setAutoDefault(false);
    connect(m_usualDay, &QPushButton::clicked, this, &BellTimesDialog::takeUsualDay);
    auto* line = new QHBoxLayout;
    line->addWidget(m_usualDay);
    line->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(line);
    // Their suggested times are reckoned from lessons 1 and 8, made by now.
    for (const int lesson : {FirstLessonNumber, LastLessonNumber}) {
        QCheckBox* onOff = m_rows[lesson].onOff;
        // Runs once now to enable or disable the row and fill it, and again on every later toggle.
        switchRow(lesson, onOff->isChecked());
        connect(onOff, &QCheckBox::toggled, this,
                [this, lesson](bool on) { switchRow(lesson, on); });
    }
}

void BellTimesDialog::addWeekChoice(const Timetable& timetable) {
    m_wasTwoWeeks = timetable.twoWeeks;
    // weekOf decides which week today falls in for a two-week timetable; a one-week timetable
    // opens with A checked.
    m_weekShown = timetable.twoWeeks ? weekOf(timetable, m_today) : Week::A;
    m_twoWeeks = new QCheckBox(QStringLiteral("Kéthetes órarend"), this);
    m_twoWeeks->setChecked(timetable.twoWeeks);
    auto* label = new QLabel(QStringLiteral("Ez a hét:"), this);
    m_weekA = new QRadioButton(QStringLiteral("A hét"), this);
    m_weekB = new QRadioButton(QStringLiteral("B hét"), this);
    m_weekA->setAccessibleName(QStringLiteral("Ez a hét: A hét"));
    m_weekB->setAccessibleName(QStringLiteral("Ez a hét: B hét"));
    (m_weekShown == Week::A ? m_weekA : m_weekB)->setChecked(true);
    auto enable = [this, label](bool on) {
        label->setEnabled(on);
        m_weekA->setEnabled(on);
        m_weekB->setEnabled(on);
    };
    enable(timetable.twoWeeks);
    // The week radio buttons and their label are enabled only while the two-week box is checked.
    connect(m_twoWeeks, &QCheckBox::toggled, this, enable);

    auto* line = new QHBoxLayout;
    line->addWidget(m_twoWeeks);
    line->addSpacing(12);
    line->addWidget(label);
    line->addWidget(m_weekA);
    line->addWidget(m_weekB);
    line->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(line);
}

void BellTimesDialog::addReminder(const Timetable& timetable) {
    // Only 1 … 15 minutes, the spin box's range, counts as a reminder. Any other stored value, 0
    // included, opens unchecked with the spin box at defaultReminder: a stored 20 opens unchecked
    // showing 3, and OK then writes 0.
    const bool on = timetable.reminderMinutes >= 1 && timetable.reminderMinutes <= 15;
    m_reminder = new QCheckBox(QStringLiteral("Jelzés óra előtt"), this);
    m_reminder->setChecked(on);
    m_minutes = new QSpinBox(this);
    m_minutes->setRange(1, 15);
    m_minutes->setValue(on ? timetable.reminderMinutes : defaultReminder);
    m_minutes->setEnabled(on);
    m_minutes->setAccessibleName(QStringLiteral("Jelzés ennyi perccel óra előtt"));
    connect(m_reminder, &QCheckBox::toggled, m_minutes, &QWidget::setEnabled);
    auto* line = new QHBoxLayout;
    line->addWidget(m_reminder);
    line->addWidget(m_minutes);
    line->addWidget(new QLabel(QStringLiteral("perccel"), this));
    line->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(line);
}

void BellTimesDialog::addButtons() {
    // OK first, then Mégse, on every desktop.
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Mégse"), this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* line = new QHBoxLayout;
    line->addStretch();
    line->addWidget(m_ok);
    line->addWidget(cancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(line);
}

void BellTimesDialog::takeUsualDay() {
    const BellSchedule usual = BellSchedule::common();
    // Covers only the rows between the two switchable ones, so lessons 0 and 9 keep what they
    // hold. Each setTime fires textChanged, and so check().
    for (int lesson = FirstLessonNumber + 1; lesson < LastLessonNumber; ++lesson) {
        m_rows[lesson].start->setTime(usual.lessons[lesson]->start);
        m_rows[lesson].end->setTime(usual.lessons[lesson]->end);
    }
}

bool BellTimesDialog::rowInUse(int lesson) const {
    const Row& row = m_rows[lesson];
    // A row without a check box is always in use.
    return row.onOff == nullptr || row.onOff->isChecked();
}

// A row switched on with no times gets the ones a school would most likely ring: lesson 0 ends
// a break before lesson 1, lesson 9 starts a break after lesson 8. Switched off, it goes empty.
void BellTimesDialog::switchRow(int lesson, bool on) {
    Row& row = m_rows[lesson];
    row.start->setEnabled(on);
    row.end->setEnabled(on);
    // With both fields cleared, schedule() leaves the row out.
    if (!on) {
        row.start->clear();
        row.end->clear();
    } else if (row.start->content() == TimeField::Content::Empty &&
               row.end->content() == TimeField::Content::Empty) {
        // Reckoned from lessons 1 and 8 as they stand, where they hold whole times.
        BellSchedule neighbours;
        // These are the rows next to lessons 0 and 9. A row whose start is not before its end is
        // left out, so suggestion() may offer nothing, and the switched-on row then stays empty.
        for (const int next : {FirstLessonNumber + 1, LastLessonNumber - 1}) {
            const std::optional<QTime> start = m_rows[next].start->time();
            const std::optional<QTime> end = m_rows[next].end->time();
            if (start && end && *start < *end)
                neighbours.lessons[next] = LessonTime{*start, *end};
        }
        if (const std::optional<LessonTime> offered = neighbours.suggestion(lesson)) {
            row.start->setTime(offered->start);
            row.end->setTime(offered->end);
        }
    }
    // While addRows is still building, OK does not exist yet and this check returns at once.
    check();
}

BellSchedule BellTimesDialog::schedule() const {
    BellSchedule bells;
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        const Row& row = m_rows[lesson];
        // Rows that are switched off and rows with both fields empty are left out, so the schedule
        // holds no entry for them.
        if (!rowInUse(lesson) || row.start == nullptr)
            continue;
        const auto start = row.start->content();
        const auto end = row.end->content();
        if (start == TimeField::Content::Empty && end == TimeField::Content::Empty)
            continue;
        // Half a row or a bad time still holds its place, so no gap is reported beside it.
        bells.lessons[lesson] =
            LessonTime{row.start->time().value_or(QTime()), row.end->time().value_or(QTime())};
    }
    return bells;
}

bool BellTimesDialog::isValid() const {
    return m_valid;
}

void BellTimesDialog::check() {
    if (m_ok == nullptr)
        return; // still being built
    // Holds at most one fault per lesson number, indexed by lesson. Field faults are placed first,
    // and schedule problems only fill what they leave free.
    std::array<std::optional<FieldFault>, LessonNumberCount> faults{};
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        if (!rowInUse(lesson))
            continue;
        const Row& row = m_rows[lesson];
        const auto start = row.start->content();
        const auto end = row.end->content();
        // The order of precedence is a bad start, then a bad end, then one time without the other.
        // Both fields empty is a fault only for a switched-on switchable row, so a fixed row may
        // stay wholly empty.
        if (start == TimeField::Content::Bad)
            faults[lesson] = FieldFault{false, clockFaultWord(row.start->fault())};
        else if (end == TimeField::Content::Bad)
            faults[lesson] = FieldFault{true, clockFaultWord(row.end->fault())};
        else if (start == TimeField::Content::Empty && end == TimeField::Content::Time)
            faults[lesson] = FieldFault{false, missingTimeWord()};
        else if (end == TimeField::Content::Empty && start == TimeField::Content::Time)
            faults[lesson] = FieldFault{true, missingTimeWord()};
        else if (start == TimeField::Content::Empty && row.onOff != nullptr)
            faults[lesson] = FieldFault{false, missingTimeWord()}; // switched on, but empty
    }
    const BellSchedule held = schedule();
    // A problem of the schedule as a whole lands only on a row with no field fault of its own, so
    // each row shows a single word.
    for (const ScheduleProblem& problem : scheduleProblems(held)) {
        if (!faults[problem.lesson])
            faults[problem.lesson] = fieldFaultOf(problem, held);
    }
    m_valid = true;
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        const Row& row = m_rows[lesson];
        const std::optional<FieldFault>& fault = faults[lesson];
        const QString word = fault ? fault->word : QString();
        if (fault)
            m_valid = false;
        if (row.fault->text() != word)
            row.fault->setText(word);
        // What the field is, and what is wrong with it; an empty field would otherwise be
        // described by its greyed text.
        for (TimeField* field : {row.start, row.end}) {
            // atEnd names the field the fault belongs to, the end field when true and the start
            // field otherwise; only that field's description carries the word.
            const bool faulty = fault && fault->atEnd == (field == row.end);
            const QString description = faulty
                                            ? field->accessibleName() + QStringLiteral(" – ") + word
                                            : field->accessibleName();
            if (field->accessibleDescription() != description)
                field->setAccessibleDescription(description);
        }
    }
    // OK is enabled exactly while no row has a fault.
    m_ok->setEnabled(m_valid);
}

void BellTimesDialog::accept() {
    // However the dialog is accepted, not only through the OK button, it closes only while it is
    // valid.
    if (m_valid)
        QDialog::accept();
}

void BellTimesDialog::writeTo(Timetable& timetable) const {
    // A dialog that is not valid writes nothing.
    if (!m_valid)
        return;
    timetable.bells = schedule();
    // rowSwitchedOff becomes true only for a row that is switched off and has text in some week; a
    // row switched off with no text anywhere is recorded as not switched off.
    for (const int lesson : {FirstLessonNumber, LastLessonNumber}) {
        // A row switched off keeps its texts in the file; only its showing goes.
        timetable.rowSwitchedOff[lesson] =
            !m_rows[lesson].onOff->isChecked() && lessonHasText(timetable, lesson);
    }
    timetable.twoWeeks = m_twoWeeks->isChecked();
    if (timetable.twoWeeks) {
        const Week chosen = m_weekB->isChecked() ? Week::B : Week::A;
        // The anchor the user left as it was is kept as it is written.
        const bool unchanged =
            m_wasTwoWeeks && chosen == m_weekShown && timetable.anchorMonday.isValid();
        // Otherwise the anchor becomes this week's Monday when A is chosen, or the Monday a week
        // earlier when B is chosen: with today a Wednesday and B chosen, the anchor lies 9 days
        // back. Turning two weeks on always sets it anew, and turning them off leaves anchorMonday
        // as it stood.
        if (!unchanged)
            timetable.anchorMonday = mondayOf(m_today).addDays(chosen == Week::B ? -7 : 0);
    }
    // An unchecked reminder is stored as 0 minutes.
    timetable.reminderMinutes = m_reminder->isChecked() ? m_minutes->value() : 0;
}

bool editSchoolDaySettings(QWidget* parent, Timetable& timetable, const QDate& today) {
    BellTimesDialog dialog(parent, timetable, today);
    // Mégse or closing the dialog leaves the timetable untouched and returns false; true means
    // writeTo has run.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.writeTo(timetable);
    return true;
}
