#pragma once

#include "core/AppState.h"
#include "lists/ListDefinitions.h"

#include <QString>

#include <vector>

namespace gv::lists {

// A selected row as the deletion names it: its key and the text of its first shown column.
struct SelectedRow
{
    qint64 id = 0;
    QString text;
};

struct DeletionResult
{
    bool asked = false;   // false: the list was empty, nothing happened
    bool changed = false; // rows were deleted or blanks removed: the lists need refilling
    int deleted = 0;
};

// Deletes the selected rows of one list after its questions. Rows that another table still uses
// are kept; a student with grades goes with the grades after a second question. Every question is
// asked first and the deletions then run in one transaction.
DeletionResult deleteRows(AppState& app, const ListDefinition& def, ListNo list, int rowCount,
                          const std::vector<SelectedRow>& selected);

} // namespace gv::lists
