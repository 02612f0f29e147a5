#pragma once

#include "core/AppState.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace gv::lists {

// How a plan goes into a student's grades.
struct CopyMode
{
    bool addMissing = false; // false: clear the chosen grade sets first
    int gradeSetChoice = 0;  // 0: the sets 0, 1 and 2; n: the set n - 1 alone
};

// Copies the plan of the group into one student's grades (and practice records where the choice
// includes set 0) under the mode. Throws sql::Error; the caller holds the transaction.
void copyPlanToStudent(sql::Database& db, qint64 studentId, qint64 groupId, const CopyMode& mode);

// The grades window's copy: the plan of the student's group into the student's grades of the
// window's set (and practice records when `withPractice`), after its questions.
bool copyPlanForStudent(AppState& app, qint64 studentId, qint64 comboGroupId, int gradeSet,
                        bool withPractice);

// The plan of the group into every student of the group, after the copy-mode choice; nullopt
// from `chooseMode` is a cancel.
bool copyPlanToGroup(AppState& app, qint64 groupId,
                     const std::function<std::optional<CopyMode>()>& chooseMode);

struct GroupItem
{
    qint64 id = 0;
    QString name;
};

// Appends the source group's plan (and practice lines when `withPractice`) to each chosen group,
// asking first about groups that have a plan already. Each group is one transaction; the first
// failure stops the copy. Answers the number of groups copied into.
int copyPlanToGroups(AppState& app, qint64 sourceGroupId, const std::vector<GroupItem>& chosen,
                     bool withPractice);

} // namespace gv::lists
