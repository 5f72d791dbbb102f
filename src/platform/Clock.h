#pragma once

#include <QDateTime>
#include <functional>

// The current local date and time. Tests set the clock to any moment; an empty function goes
// back to the system clock.
namespace Clock {
QDateTime now();
void setSource(std::function<QDateTime()> source);
} // namespace Clock
