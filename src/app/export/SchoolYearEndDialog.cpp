/*
 * Asks for the calendar's last day in a modal dialog built on the stack. The form layout, date
 * field and buttons are children of the dialog and are freed with it when the function returns.
 */
#include "app/export/SchoolYearEndDialog.h"

#include "app/export/ExportChoice.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

std::optional<QDate> askSchoolYearEnd(QWidget* parent, const QDate& today) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SchoolYearEnd"));
    dialog.setWindowTitle(QStringLiteral("Tanév vége"));
    auto* layout = new QFormLayout(&dialog);
    auto* date = new QDateEdit(ExportChoice::comingSchoolYearEnd(today), &dialog);
    date->setObjectName(QStringLiteral("SchoolYearEndDate"));
    date->setDisplayFormat(QStringLiteral("yyyy. MM. dd."));
    date->setCalendarPopup(true);
    // Days before today can be neither picked in the popup nor typed.
    date->setMinimumDate(today);
    date->setAccessibleName(QStringLiteral("Tanév vége"));
    layout->addRow(QStringLiteral("Tanév vége:"), date);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Mégse"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // Focus goes to the date field while OK stays the default button, so typing edits the date and
    // Enter accepts what is shown.
    date->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The date is read while the dialog still exists, before the stack frame destroys it and its
    // children.
    return date->date();
}
