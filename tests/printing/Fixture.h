#pragma once

#include "core/AppState.h"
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

// The shipped templates of the state's office family and order, in its templates folder. Making them
// takes the suite seconds, so each family and order is made once per run and copied after that.
void useShippedTemplates(AppState& app);

// The templates the version before made, in the state's templates folder: the same documents, with
// each value's frame growing with its text instead of keeping its height.
void useEarlierTemplates(AppState& app);

// "Word" or "Writer": the name of a run in one family of formats.
std::string familyName(const ::testing::TestParamInfo<OfficeKind>& info);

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
