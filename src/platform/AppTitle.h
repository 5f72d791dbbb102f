#pragma once

#include <QString>

// The application's title, used as the caption of error boxes: the executable's file name
// without its folder, cut at the first dot, every letter after the first in lower case.
QString applicationTitleFor(const QString& executablePath);
QString applicationTitle();
