#include "app/TimetableGrid.h"

#include "app/ClockTitle.h"
#include "app/FormFonts.h"
#include "app/ProtectedCellHint.h"
#include "app/ScreenReaderNames.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"

#include <QGuiApplication>

namespace {
// The original window's layout, in pixels at 100 %, kept to the pixel: the bare strips between
// and around the columns are where a press moves the window (TForm1::WMNCHitTest). The day
// columns (panels) stand at x = 0, 144, 288, 432 and 576, 6 below the client area's top,
// 137 × 217 each: 7 pixels apart, with 3 below them (ClientWidth 713 = 4 × 144 + 137,
// BaseClientHeight 226 = 6 + 217 + 3).
constexpr int columnPitch = 144;
constexpr int columnTop = 6;
constexpr int columnWidth = 137;
constexpr int baseColumnHeight = 217;
// Inside a column: the heading at (8, 6), 121 × 13; lesson n's cell at (8, 24 + 24 × (n − 1)),
// 121 × 24 (RowHeight), so the eight cells touch one another, 8 pixels in from either side.
constexpr int cellLeft = 8;
constexpr int headingTop = 6;
constexpr int headingHeight = 13;
constexpr int firstCellTop = 24;
constexpr int cellWidth = 121;
// The cells' own grey, seen only before any skin is in force.
const QColor cellColour = QColor(191, 196, 201);
} // namespace

TimetableGrid::TimetableGrid(
    QWidget* client, std::function<void(int day, int lesson, const QString& text)> textChanged)
    : m_client(client), m_textChanged(std::move(textChanged)),
      m_protectedHint(new ProtectedCellHint(client)) {
    // A line edit first lays out its empty text in the application's face, before it takes its
    // own: meanwhile that is the cells' face, so the first frame loads one face, not two.
    // Set as the GUI application's face, not QApplication's: that one would also drop the faces
    // the system gives by kind (the dialogs' message font, the tooltips').
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(m_client->font());
    for (int day = 0; day < SchoolDayCount; ++day)
        createColumn(day);
    QGuiApplication::setFont(applicationFont);
    layOut();
    chainTabOrder();
}

QString TimetableGrid::cellSection(int day) {
    return QString::fromLatin1(SchoolDays[day].cellSection);
}

void TimetableGrid::createColumn(int day) {
    const SchoolDay& schoolDay = SchoolDays[day];
    auto* panel = new TsPanel(m_client);
    panel->setObjectName(QString::fromLatin1(schoolDay.panelName));
    panel->setFocusPolicy(Qt::NoFocus);
    m_panels[day] = panel;

    auto* heading = new TsLabel(panel, DayNames(schoolDay.dayOfWeek));
    heading->setObjectName(QString::fromLatin1(schoolDay.labelName));
    heading->setGeometry(cellLeft, headingTop, cellWidth, headingHeight);
    m_headings[day] = heading;

    for (int lesson = 1; lesson <= LessonsPerDay; ++lesson)
        m_cells[day][lesson] = createCell(day, lesson);
}

TsEdit* TimetableGrid::createCell(int day, int lesson) {
    const SchoolDay& schoolDay = SchoolDays[day];
    auto* cell = new TsEdit(m_panels[day], cellSection(day));
    cell->setObjectName(QString::fromLatin1(schoolDay.cellPrefix) + QString::number(lesson));
    cell->Color = cellColour;
    cell->setReadOnly(true);
    cell->setAccessibleName(cellAccessibleName(day, lesson, m_weekName));
    m_protectedHint->watch(cell);
    QObject::connect(cell, &QLineEdit::textChanged, cell,
                     [this, cell, day, lesson] { m_textChanged(day, lesson, cell->wholeText()); });
    return cell;
}

bool TimetableGrid::setExtraRows(bool lessonZero, bool lessonNine, bool readOnly) {
    bool changed = false;
    const auto want = [&](int lesson, bool wanted) {
        for (int day = 0; day < SchoolDayCount; ++day) {
            TsEdit*& cell = m_cells[day][lesson];
            if (wanted == (cell != nullptr))
                continue;
            changed = true;
            if (wanted) {
                cell = createCell(day, lesson);
                cell->setReadOnly(readOnly);
                // Readers go through a column's children in their order: lesson 0, made last,
                // goes before lesson 1, where the screen and Tab have it.
                if (lesson == FirstLessonNumber)
                    cell->stackUnder(m_cells[day][1]);
            } else {
                delete cell; // the panel owns it; deleting takes it off the panel at once
                cell = nullptr;
            }
        }
    };
    want(FirstLessonNumber, lessonZero);
    want(LastLessonNumber, lessonNine);
    if (changed) {
        layOut();
        chainTabOrder();
        for (const auto& column : m_cells) {
            for (TsEdit* cell : column) {
                if (cell != nullptr && m_client->isVisible())
                    cell->show();
            }
        }
    }
    return changed;
}

bool TimetableGrid::hasRow(int lesson) const {
    return m_cells[0][lesson] != nullptr;
}

int TimetableGrid::clientHeight() const {
    const int extra = int(hasRow(FirstLessonNumber)) + int(hasRow(LastLessonNumber));
    return BaseClientHeight + extra * RowHeight;
}

void TimetableGrid::layOut() {
    const int extra = int(hasRow(FirstLessonNumber)) + int(hasRow(LastLessonNumber));
    const int firstShown = hasRow(FirstLessonNumber) ? FirstLessonNumber : 1;
    for (int day = 0; day < SchoolDayCount; ++day) {
        m_panels[day]->setGeometry(columnPitch * day, columnTop, columnWidth,
                                   baseColumnHeight + extra * RowHeight);
        for (int lesson = 0; lesson < LessonNumberCount; ++lesson) {
            if (TsEdit* cell = m_cells[day][lesson]; cell != nullptr)
                cell->setGeometry(cellLeft, firstCellTop + RowHeight * (lesson - firstShown),
                                  cellWidth, RowHeight);
        }
    }
}

// Tab goes down a column, then on to the top of the next one.
void TimetableGrid::chainTabOrder() {
    QWidget* previous = nullptr;
    for (const auto& column : m_cells) {
        for (TsEdit* cell : column) {
            if (cell == nullptr)
                continue;
            if (previous != nullptr)
                QWidget::setTabOrder(previous, cell);
            previous = cell;
        }
    }
}

void TimetableGrid::showTexts(const Timetable::WeekTexts& texts) {
    for (int day = 0; day < SchoolDayCount; ++day) {
        for (int lesson = 0; lesson < LessonNumberCount; ++lesson) {
            if (TsEdit* cell = m_cells[day][lesson]; cell != nullptr) {
                cell->setWholeText(texts[day][lesson]);
                cell->setCursorPosition(0); // a long text shows its beginning, not its end
            }
        }
    }
}

void TimetableGrid::setReadOnly(bool readOnly) {
    for (const auto& column : m_cells) {
        for (TsEdit* cell : column) {
            if (cell != nullptr)
                cell->setReadOnly(readOnly);
        }
    }
}

// Left of Monday's heading, over the cells' left edge: the first place a reader's eye meets,
// where the centred day name leaves room, and inside a column, so it takes that column's text
// colour, also while the column is today's.
void TimetableGrid::showWeekName(const QString& name) {
    if (name != m_weekName) {
        m_weekName = name;
        for (int day = 0; day < SchoolDayCount; ++day) {
            for (int lesson = 0; lesson < LessonNumberCount; ++lesson) {
                if (TsEdit* cell = m_cells[day][lesson]; cell != nullptr)
                    cell->setAccessibleName(cellAccessibleName(day, lesson, name));
            }
        }
    }
    if (m_weekLabel == nullptr) {
        if (name.isEmpty())
            return;
        m_weekLabel = new TsLabel(m_panels[0], name);
        m_weekLabel->setObjectName(QStringLiteral("WeekLabel"));
        m_weekLabel->setFont(formFont(10));
        m_weekLabel->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
        m_weekLabel->setGeometry(cellLeft, headingTop, 40, headingHeight);
    }
    m_weekLabel->setVisible(!name.isEmpty());
    if (m_weekLabel->Caption != name) {
        m_weekLabel->Caption = name;
        m_weekLabel->setAccessibleName(name);
        m_weekLabel->update();
    }
}

TsLabel* TimetableGrid::weekLabel() const {
    return m_weekLabel != nullptr && !m_weekLabel->isHidden() ? m_weekLabel : nullptr;
}
