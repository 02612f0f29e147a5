#include "mainwindow/ProgramFiles.h"

#include "content/InitialContent.h"
#include "core/AppState.h"
#include "database/Corrections.h"
#include "database/DatabaseFile.h"
#include "platform/sql/Database.h"

namespace gv {

std::unique_ptr<sql::Database> ProgramFiles::open(const QString& path, const QString& shownPath)
{
    return database::openDatabase(state_, path, nullptr, shownPath);
}

std::unique_ptr<sql::Database> ProgramFiles::create(const QString& path, bool sample)
{
    return content::createDatabase(state_, path,
                                   sample ? database::Content::Sample : database::Content::Working);
}

QString ProgramFiles::verify(sql::Database& db)
{
    return database::verifyBaseTables(db).value_or(QString());
}

std::unique_ptr<sql::Database> ProgramFiles::openAtStart(const QString&)
{
    // The database step of start-up reads and stores the setting "DB" itself: it opens that file,
    // or lets the user create a working or sample file or open another one.
    if (!content::prepareDatabase(state_))
        return nullptr;
    return std::move(state_.mainDb);
}

bool ProgramFiles::refuseDamagedAtStart()
{
    return content::refuseDamagedAtStart(state_);
}

void ProgramFiles::correctOnOpen(bool openedAtStart)
{
    const bool atStart = state_.dbOpenedAtStart;
    state_.dbOpenedAtStart = openedAtStart;
    database::runOpeningCorrections(state_);
    state_.dbOpenedAtStart = atStart;
}

} // namespace gv
