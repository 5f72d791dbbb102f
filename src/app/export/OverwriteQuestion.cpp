/*
 * Turns what writeTarget() finds at the chosen path into a write intent, or into a refusal that
 * shows a message box. Only a plain file leads to the yes/no question.
 */
#include "app/export/OverwriteQuestion.h"

#include "platform/text/WriteTarget.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

std::optional<WriteIntent> askOverwrite(QWidget* parent, const QString& path) {
    const WriteTarget target = writeTarget(path);
    const QString name = QFileInfo(path).fileName();
    // A path that cannot be reached (a file where a folder should be) is for the write to fail
    // on, with its reason in the error box.
    if (target.kind == WriteTarget::Kind::Missing || target.kind == WriteTarget::Kind::Unreachable)
        return WriteIntent::Create;
    const QString title = QStringLiteral("Exportálás");
    // Any kind other than a plain file is refused. The reason from refusalOf() follows the file
    // name in a box with only OK, and returning nullopt brings the save dialog back.
    if (target.kind != WriteTarget::Kind::File) {
        QMessageBox box(QMessageBox::Warning, title,
                        QStringLiteral("%1: %2").arg(name, refusalOf(target)), QMessageBox::Ok,
                        parent);
        box.setObjectName(QStringLiteral("ExportRefused"));
        box.exec();
        return std::nullopt;
    }
    QMessageBox box(QMessageBox::Warning, title,
                    QStringLiteral("%1 már létezik.\nSzeretné lecserélni?").arg(name),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("ExportOverwrite"));
    QPushButton* yes = box.addButton(QStringLiteral("&Igen"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nem"), QMessageBox::NoRole);
    // No is both the default and the escape button, so Enter, Esc or closing the box all keep the
    // existing file.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() != yes)
        return std::nullopt;
    return WriteIntent::Replace;
}
