#include "appearance/TsEdit.h"

#include "appearance/TsSkinManager.h"

#include <QApplication>

TsEdit::TsEdit(QWidget* parent, const QString& section)
    : QLineEdit(parent), SkinData(this, section), Color(QApplication::palette().base().color()) {
    setFrame(false);
    setTextMargins(3, 0, 3, 0);
    TsSkinManager::connectControl(this, [this] { SkinData.refresh(); });
}
