#pragma once

#include <QString>
#include <QStringList>

// The names the window menu offers: the built-in names in their order, then every folder of the
// skin directory that holds an Options.dat and every packed skin file ("*.asz", lower case), each
// named up to its first "."; names beginning with "." left out; sorted without regard to letter
// case, keeping the order of equal names, so a name found twice is listed twice. A name holding a
// line break is left out: the timetable file keeps a value on one line, so it could not be chosen
// again at the next start.
QStringList availableSkinNames(const QStringList& builtInNames, const QString& skinDirectory);

// An item's caption shows a skin's name as it is: "&" is no access key there.
QString skinItemCaption(const QString& skinName);
