#pragma once

#include <QString>

#include <map>

namespace gv::sql {
class Database;
}
namespace gv::database {
enum class Content;
}

namespace gv::test {

struct WorkerRun
{
    bool killed = false;
    int exitCode = -1;
    QString output; // the messages the operation showed, one a line
};

// Runs the worker's operation on the database "gv.mdb" in `folder`, with a home of its own in
// `folder`/home; a `killAfterMs` of 0 or more sends SIGKILL after that many milliseconds. An
// operation with a fault ("import:read-only") gets the folder as its own and gives it back after.
WorkerRun runWorker(const QString& operation, const QString& folder, int killAfterMs = -1);

// A copy of a fresh database at `path`, changed by `update`.
void copyDatabase(database::Content content, const QString& path, const QString& update = {});

// A small college with five blanks of each kind and the shipped templates in `folder`/Шаблоны.
void prepareGroupPrint(const QString& folder);

// Per group, the grade and practice counts of each of its students: a plan copy changes a group
// whole or not at all.
std::map<qint64, QString> groupGrades(const sql::Database& db);

// A folder with the shipped templates, made once per run; copy them, never change them.
const QString& shippedTemplates();

} // namespace gv::test
