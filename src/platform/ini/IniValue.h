#pragma once

#include <QChar>
#include <QString>

// Names and values as the file holds them, with the profile functions' rules: blanks around names,
// around '=' and around a value are dropped, and then one pair of matching quotes (' or ") around
// the value; a value that would lose something that way is written inside double quotes, so that
// every text comes back exactly.
namespace Ini {

bool isBlank(QChar c);
QString trimBlanks(const QString& text);
// A name as it is matched: blanks dropped, letter case folded.
QString fold(const QString& name);

// The text a stored value stands for.
QString valueFromFile(const QString& stored);
// The form in which the file keeps a text so that it reads back exactly.
QString valueForFile(const QString& value);
// One line a key: a line break inside a value would end it and start a stray line.
QString oneLine(QString value);

} // namespace Ini
