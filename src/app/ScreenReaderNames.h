#pragma once

#include <QString>

class TForm1;

// Names the window and its parts as a screen reader reads them: the window "Kvaltor", each day
// column and its heading by the day's name, each cell by its day and lesson ("Hétfő, 1. óra"),
// its value being its text. A cell too narrow for its text is described by its tooltip's plain
// text, never by the markup that makes the tooltip wrap.
void nameForScreenReaders(TForm1& form);

// A cell's name: its day (0 = Monday) and lesson number, "Hétfő, 1. óra"; with two weeks the
// week whose set it shows as well, "Hétfő, 1. óra, B hét", as the week's label is easily missed.
QString cellAccessibleName(int day, int lesson, const QString& weekName = QString());
