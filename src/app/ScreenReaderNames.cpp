#include "app/ScreenReaderNames.h"

#include "app/ClockTitle.h"
#include "app/SchoolDays.h"
#include "app/TForm1.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"

#include <QAccessibleWidget>

namespace {
// The form is a plain widget to Qt, which readers would take for a filler inside some window:
// it is the program's main window.
QAccessibleInterface* mainWindow(const QString& className, QObject* object) {
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<TForm1*>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

void nameForScreenReaders(TForm1& form) {
    static const bool installed = [] {
        QAccessible::installFactory(mainWindow);
        return true;
    }();
    Q_UNUSED(installed);
    // The title bar's caption is drawn by the skin, so the window's own title could change
    // without a reader noticing; the name is fixed.
    form.setAccessibleName(QStringLiteral("Kvaltor"));
    for (int day = 0; day < TForm1::DayCount; ++day) {
        const QString dayName = DayNames(SchoolDays[day].dayOfWeek);
        form.panels()[day]->setAccessibleName(dayName);
        form.headings()[day]->setAccessibleName(dayName);
        for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
            if (TsEdit* cell = form.cell(day, lesson); cell != nullptr)
                cell->setAccessibleName(cellAccessibleName(day, lesson));
        }
    }
}

QString cellAccessibleName(int day, int lesson, const QString& weekName) {
    const QString name =
        QStringLiteral("%1, %2. óra").arg(DayNames(SchoolDays[day].dayOfWeek)).arg(lesson);
    return weekName.isEmpty() ? name : name + QStringLiteral(", ") + weekName;
}
