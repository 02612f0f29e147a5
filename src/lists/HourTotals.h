#pragma once

#include "core/AppState.h"

#include <QString>

#include <optional>

namespace gv::lists {

// The hours of one row as the totals count them: "1,5 недели" is 54 hours, text without a number 0.
double hoursOf(const QString& hours);

struct TotalsRequest
{
    qint64 studentId = 0;     // grades: the selected student (0: none)
    qint64 groupId = 0;       // plan: the selected group; grades: the group chosen in the window
    qint64 selectedRow = 0;   // the selected grade or plan row (0: none)
    int gradeSet = 0;         // grades: the window's grade set
    bool listHasRows = false; // grades: the students list; plan: the group combo
};

// The total of theoretical hours, into the selected total row or a new one, with the row
// "в том числе аудиторных часов:" below it. Answers the total row's key, or nullopt when nothing
// was written.
std::optional<qint64> totalHoursOfGrades(AppState& app, const TotalsRequest& request);
std::optional<qint64> totalHoursOfPlan(AppState& app, const TotalsRequest& request);

} // namespace gv::lists
