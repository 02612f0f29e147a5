#pragma once

#include "core/AppState.h"
#include "lists/ListDefinitions.h"

namespace gv::lists {

// Exchanges the SORT values of two rows of a plan (SPNAGR) or of a student's grades (EXAM); a
// row without one first takes its own key. Answers whether it was written.
bool exchangeOrder(AppState& app, const ListPart& list, qint64 movedId, qint64 neighbourId);

// Makes room after `position` in a student's grades (all grade sets) or a group's plan: every
// later row moves one place down. Unlike the forgiving ShiftSort it throws, so that it runs inside
// the command's transaction.
void shiftOrder(sql::Database& db, Table table, qint64 owner, qint64 position);

} // namespace gv::lists
