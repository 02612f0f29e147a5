#pragma once

// What one window tells the next, and what comes back. Members keep the names that the
// rest of the program uses for them.

#include "core/Tables.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace gv {

// Opening a record card or the student card.
struct CardRequest
{
    Table TableNo = Table::Groups;
    qint64 CurrentRecordId = 0; // 0: a new row
    bool CopyRecord = false;    // open a copy of CurrentRecordId, saved as a new row
    qint64 CurrentGroupId = 0;
    qint64 ParentRecordId = 0; // the parent of a new detail row (student of a grade, group of a plan row)
    // The calling list window passes its group as CurrentGroupId, by key: each window lists its own groups.
    int DocumentKind = 0;   // document family of a grades list; -1 from the students list
    QString ServiceAddress; // the organisation card's locked "Сервер": the update service's address
    QWidget* parent = nullptr;
};

struct CardResult
{
    bool DialogResult = false;  // true only after a successful save
    qint64 CurrentRecordId = 0; // the saved row's key
    qint64 CurrentGroupId = 0;  // the group chosen in a plan's practice card
};

// Opening a list window (one per table, and per document family for final grades).
struct ListRequest
{
    Table TableNo = Table::Groups;
    int DocumentKind = 0;
};

} // namespace gv
