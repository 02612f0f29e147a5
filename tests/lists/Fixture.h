#pragma once

#include "platform/sql/Database.h"
#include "support/TestApp.h"

#include <QString>

#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace gv::test {

// A working database with a small college of its own:
// groups "Б 31" (two students) and "П 31" (one student, a plan of five lines).
class ListsFixture : public ::testing::Test
{
protected:
    ListsFixture();

    sql::Database& db() { return app.state().db(); }
    qint64 insert(const char* sql, const sql::Params& params);

    TestApp app;
    qint64 groupB = 0;
    qint64 groupP = 0;
    qint64 ivanov = 0;  // Б 31
    qint64 petrova = 0; // Б 31
    qint64 sidorov = 0; // П 31
    qint64 philosophy = 0, history = 0, exam = 0, total = 0, classroom = 0;
};

} // namespace gv::test
