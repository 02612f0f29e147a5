#pragma once

#include "platform/sql/Database.h"

#include "support/database/DatabaseFixture.h"

namespace gv::printing::test {

// A small college added to a working database: one group of three students with grades and
// practices, printed on the blanks of the first built-in printing house.
struct SmallCollege
{
    qint64 ivanov = 0; // honours, grades, a stored diploma blank
    qint64 petrova = 0;
    qint64 sidorov = 0;
    qint64 group = 0;
    qint64 house = 0;
};
SmallCollege addSmallCollege(sql::Database& db);

// One receipt of blanks of the organisation's house, or of `house`.
qint64 addReceipt(sql::Database& db, int registerKind, int part, qint64 house = 0);
qint64 addBlank(sql::Database& db, qint64 receipt, const QString& nomser, int status = 0);
int blankStatus(const sql::Database& db, const QString& nomser, int part = 1);

class CollegeFixture : public gv::test::DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        college = addSmallCollege(db());
    }
    SmallCollege college;
};

} // namespace gv::printing::test
