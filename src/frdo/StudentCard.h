#pragma once

// The student card and the register fill of a whole group, as the list windows open them.

#include "core/AppState.h"
#include "core/HandOver.h"

#include <QStringList>

namespace gv::frdo {

// Opens the student card modally and answers what was saved.
CardResult showStudentCard(AppState& app, const CardRequest& request);

// Which register tabs a group fill is for.
enum class GroupTabs { All = 0, Frdo = 1, FrdoDpo = 2, FrdoPo = 3 };

struct GroupFillResult
{
    int students = 0;
    int filled = 0;     // the students of whom a tab was filled and written
    QStringList failed; // the students whose tabs could not be filled or written, with the reason
};

// Fills the register tabs of every student of the group and writes them, without asking. Throws
// sql::Error, having written nothing, when the lists of the cards met a damaged file.
GroupFillResult fillGroup(AppState& app, qint64 groupId, GroupTabs tabs, bool overwrite);

// The list window's command: asks whether to add the missing data or refill everything, fills, and
// reports, naming the students that failed. `silent` asks nothing, reports nothing and fills only
// empty fields.
void fillGroupFrdo(AppState& app, qint64 groupId, GroupTabs tabs, bool silent = false);

} // namespace gv::frdo
