#pragma once

#include "platform/FormatSettings.h"

#include <QDateTime>
#include <QString>

// Formats a date and time by a pattern in the Windows-style letters (d, m, y, h, s, AMPM, quoted
// text, '/' and ':' as the separators).
QString formatDateTime(const QString& pattern, const QDateTime& when, const FormatSettings& settings);
