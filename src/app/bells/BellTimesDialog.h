#pragma once

#include "app/Timetable.h"

#include <QDate>
#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TimeField;

// "Csengetési rend": the school day's settings of a timetable. One row per lesson, 1 … 8 always,
// 0 and 9 behind a check box each, the usual day offered greyed where the timetable has no bell
// times and taken with a button; the two weeks and which of them this one is; the reminder's
// minutes. A field that cannot belong to a schedule says why beside its row, and OK stays
// disabled until the whole schedule is sound, so a half-valid schedule is never taken.
class BellTimesDialog final : public QDialog {
    Q_OBJECT
public:
    BellTimesDialog(QWidget* parent, const Timetable& timetable, const QDate& today);

    // The settings as the dialog holds them, written over the timetable's; only what the dialog
    // shows is written, and a week anchor the user left as it was stays as it was.
    void writeTo(Timetable& timetable) const;

    // The schedule the rows hold, valid or not (for tests and writeTo).
    BellSchedule schedule() const;
    bool isValid() const;

    void accept() override;

    TimeField* startField(int lesson) const { return m_rows[lesson].start; }
    TimeField* endField(int lesson) const { return m_rows[lesson].end; }
    QLabel* faultLabel(int lesson) const { return m_rows[lesson].fault; }
    QCheckBox* lessonSwitch(int lesson) const { return m_rows[lesson].onOff; }
    QCheckBox* twoWeeksBox() const { return m_twoWeeks; }
    QRadioButton* weekAButton() const { return m_weekA; }
    QRadioButton* weekBButton() const { return m_weekB; }
    QCheckBox* reminderBox() const { return m_reminder; }
    QSpinBox* reminderMinutes() const { return m_minutes; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* usualDayButton() const { return m_usualDay; }

private:
    struct Row {
        QCheckBox* onOff = nullptr; // lessons 0 and 9 only
        TimeField* start = nullptr;
        TimeField* end = nullptr;
        QLabel* fault = nullptr;
    };
    void addRows(const Timetable& timetable);
    void addWeekChoice(const Timetable& timetable);
    void addReminder(const Timetable& timetable);
    void addButtons();
    bool rowInUse(int lesson) const;
    void switchRow(int lesson, bool on);
    // "Szokásos csengetési rend": the usual day written into lessons 1 … 8.
    void takeUsualDay();
    void check();

    std::array<Row, LessonNumberCount> m_rows{};
    QCheckBox* m_twoWeeks = nullptr;
    QRadioButton* m_weekA = nullptr;
    QRadioButton* m_weekB = nullptr;
    QCheckBox* m_reminder = nullptr;
    QSpinBox* m_minutes = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_usualDay = nullptr;
    QDate m_today;
    bool m_wasTwoWeeks = false;
    Week m_weekShown = Week::A;
    bool m_valid = false;
};

// Opens the dialog on the timetable's school-day settings; on OK writes them back into timetable
// and returns true, on Cancel leaves it untouched and returns false.
bool editSchoolDaySettings(QWidget* parent, Timetable& timetable, const QDate& today);
