#pragma once

#include "app/SchoolDays.h"
#include "app/Timetable.h"

#include <QString>
#include <array>
#include <functional>

class ProtectedCellHint;
class QWidget;
class TsEdit;
class TsLabel;
class TsPanel;

// The five day columns in the form's client area: a heading and a cell per lesson in each,
// lessons 1 … 8 always, lessons 0 and 9 as extra rows above and below while the timetable has
// them. The numbers are the original window's, in pixels at 100 % (TimetableGrid.cpp says where
// each lies): columns 144 apart, cells 121 × 24 starting 24 below the column's top.
class TimetableGrid final {
public:
    static constexpr int ClientWidth = 713;
    static constexpr int BaseClientHeight = 226; // with lessons 1 … 8
    static constexpr int RowHeight = 24;

    // Builds the columns with lessons 1 … 8 inside `client` (which the form owns and sizes);
    // `textChanged` hears of every change of a cell's text, typed or set.
    TimetableGrid(QWidget* client,
                  std::function<void(int day, int lesson, const QString& text)> textChanged);

    // Adds or removes the rows of lessons 0 and 9; a new row's cells are empty and protected as
    // `readOnly` says. Returns whether anything changed. A removed row's texts are gone from the
    // grid; the timetable kept them, as it heard of every change.
    bool setExtraRows(bool lessonZero, bool lessonNine, bool readOnly);
    bool hasRow(int lesson) const;
    // The client area's height for the rows there are.
    int clientHeight() const;

    TsPanel* panel(int day) const { return m_panels[day]; }
    TsLabel* heading(int day) const { return m_headings[day]; }
    // The cell of a day and lesson (0 … 9), or nullptr while its row is not there.
    TsEdit* cell(int day, int lesson) const { return m_cells[day][lesson]; }

    // Fills the cells there are from one week's texts.
    void showTexts(const Timetable::WeekTexts& texts);

    void setReadOnly(bool readOnly);

    // Which week's set the cells show ("A hét", "B hét"), in the corner of the headings' strip
    // and in every cell's accessible name; empty takes it away.
    void showWeekName(const QString& name);
    // The label saying it, or nullptr while none is shown.
    TsLabel* weekLabel() const;

    // The cell's skin section (SchoolDays.h): a skin may give the left three days other artwork
    // than the right two.
    static QString cellSection(int day);

private:
    void createColumn(int day);
    TsEdit* createCell(int day, int lesson);
    void layOut();
    void chainTabOrder();

    QWidget* m_client;
    std::function<void(int day, int lesson, const QString& text)> m_textChanged;
    std::array<TsPanel*, SchoolDayCount> m_panels{};
    std::array<TsLabel*, SchoolDayCount> m_headings{};
    std::array<std::array<TsEdit*, LessonNumberCount>, SchoolDayCount> m_cells{};
    TsLabel* m_weekLabel = nullptr;
    QString m_weekName;
    ProtectedCellHint* m_protectedHint; // owned by the client area
};
