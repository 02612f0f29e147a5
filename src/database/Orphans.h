#pragma once

// Rows whose link column names a row that is not there.

#include "database/Schema.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace gv::sql {
class Database;
}

namespace gv::database {

struct Orphans
{
    Link link;
    qint64 count = 0;
    QStringList first; // the first few rows, each as its key and the name it shows
    // The rows belong to the row they name (a student's grades, a group's plan): with it gone they
    // are seen nowhere, and are deleted to mend them.
    bool owned = false;
};

// For every link of the schema whose tables the file holds, the rows that name a missing row; the
// links without such rows are left out. Reads only.
std::vector<Orphans> findOrphans(const sql::Database& db);

// Deletes the owned orphans, in one transaction; answers how many rows went.
qint64 deleteOwnedOrphans(sql::Database& db);

} // namespace gv::database
