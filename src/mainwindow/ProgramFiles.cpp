#include "mainwindow/ProgramFiles.h"

#include "content/InitialContent.h"
#include "core/AppState.h"
#include "database/Corrections.h"
#include "database/DatabaseFile.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

namespace gv {

std::unique_ptr<sql::Database> ProgramFiles::open(const QString& path)
{
    return database::openDatabase(state_, path);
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

std::unique_ptr<sql::Database> ProgramFiles::openAtStart(const QString& dbPath)
{
    if (QFileInfo::exists(dbPath))
        return open(dbPath);
    const Answer answer =
        state_.prompts.ask(QStringLiteral("Файл базы данных ") + dbPath +
                               QStringLiteral(" не найден. Создать рабочую базу данных (Да) или "
                                              "базу данных с примером колледжа (Нет)?"),
                           Buttons::YesNoCancel);
    if (answer == Answer::Cancel)
        return nullptr;
    auto db = create(dbPath, answer == Answer::No);
    if (db)
        state_.settings.setValue(QStringLiteral("User"), QStringLiteral("DB"), dbPath);
    return db;
}

void ProgramFiles::correctOnOpen(bool openedAtStart)
{
    const bool atStart = state_.dbOpenedAtStart;
    state_.dbOpenedAtStart = openedAtStart;
    database::runOpeningCorrections(state_);
    state_.dbOpenedAtStart = atStart;
}

} // namespace gv
