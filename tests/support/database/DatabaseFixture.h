#pragma once

#include "database/DatabaseFile.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace gv::test {

// Puts a fresh database, with the working reference rows or the whole sample college, into
// `app.state().mainDb`, as "gv.mdb" in the test's program folder. Each kind is made once per test
// run and copied for every test, so tests may change it freely.
sql::Database& useDatabase(TestApp& app, database::Content content = database::Content::Working);

// A test with a working database open: `app` and `db()`.
class DatabaseFixture : public ::testing::Test
{
protected:
    void SetUp() override { useDatabase(app, content()); }
    virtual database::Content content() const { return database::Content::Working; }
    sql::Database& db() { return app.state().db(); }

    TestApp app;
};

// The same with the sample college.
class SampleDatabaseFixture : public DatabaseFixture
{
protected:
    database::Content content() const override { return database::Content::Sample; }
    // Another student of the group of the one named `from`, like him with his grades, under
    // `surname`, with a registration number of his own and no blank; his key.
    qint64 addStudentLike(const QString& from, const QString& surname);
};

} // namespace gv::test
