#pragma once

// A screen reader reads a date box's calendar by its name, and each of its days as a date (day,
// month and year) rather than the bare number the calendar shows.

class QCalendarWidget;

namespace gv::card {

void readDaysAsDates(QCalendarWidget* calendar);

} // namespace gv::card
