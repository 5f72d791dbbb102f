#pragma once

#include <optional>

class QDate;
class QWidget;

// "Tanév vége": until when the calendar's lessons repeat. Offers the coming 15 June, so Enter
// takes it; none when cancelled.
std::optional<QDate> askSchoolYearEnd(QWidget* parent, const QDate& today);
