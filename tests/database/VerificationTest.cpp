#include "OlderFiles.h"
#include "database/DatabaseFile.h"
#include "platform/sql/Database.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace gv::database {
namespace {

struct Case
{
    const char* name;
    std::function<QString(QString)> edit; // changes the creation statements of the base tables
    std::function<void(sql::Database&)> alter;
    QString message; // empty: the file passes
};

QString replaced(QString sql, const char* from, const char* to)
{
    return sql.replace(QString::fromUtf8(from), QString::fromUtf8(to));
}

const QString tail = QStringLiteral(". Продолжение работы с этим файлом невозможно.");

const std::vector<Case> cases = {
    {"a missing table",
     {},
     [](sql::Database& db) { db.execute("DROP TABLE SPUCH"); },
     QStringLiteral("Обнаружены ошибки в структуре файла базы данных! Отсутствует таблица: SPUCH") + tail},
    {"a missing field",
     {},
     [](sql::Database& db) { db.execute("ALTER TABLE SPSTUD DROP COLUMN DocN"); },
     QStringLiteral(
         "Обнаружены ошибки в структуре файла базы данных! В таблице: SPSTUD отсутствует поле: DocN") +
         tail},
    {"another type",
     [](QString sql) { return replaced(sql, "\"D_R\" DATE", "\"D_R\" INTEGER"); },
     {},
     QStringLiteral(
         "Тип данных поля D_R таблицы SPSTUD не соответствует формату. Продолжение работы невозможно.")},
    {"a memo for a text",
     [](QString sql) { return replaced(sql, "\"FIORUK\" TEXT(100)", "\"FIORUK\" TEXT"); },
     {},
     QStringLiteral(
         "Тип данных поля FIORUK таблицы INF не соответствует формату. Продолжение работы невозможно.")},
    {"another size",
     [](QString sql) { return replaced(sql, "\"OCEN\" TEXT(1)", "\"OCEN\" TEXT(2)"); },
     {},
     QStringLiteral(
         "Размер поля OCEN таблицы SPBALL не соответствует формату. Продолжение работы невозможно.")},
    {"a key that may be reused",
     [](QString sql) {
         return replaced(sql, "\"IDB\" INTEGER PRIMARY KEY AUTOINCREMENT", "\"IDB\" INTEGER PRIMARY KEY");
     },
     {},
     QStringLiteral(
         "Параметры поля IDB таблицы SPBALL не соответствуют формату. Продолжение работы невозможно.")},
    {"a key without primary index",
     [](QString sql) {
         return replaced(sql, "\"IDU\" INTEGER PRIMARY KEY AUTOINCREMENT", "\"IDU\" INTEGER");
     },
     {},
     QStringLiteral("Обнаружены ошибки в структуре файла базы данных! В таблице: USERS отсутствует индекс: "
                    "PrimaryKey") +
         tail},
    {"a primary index over another field",
     [](QString sql) {
         if (!sql.startsWith(QStringLiteral("CREATE TABLE \"SPVDOC\"")))
             return sql;
         return replaced(replaced(sql, "\"IDV\" INTEGER PRIMARY KEY AUTOINCREMENT", "\"IDV\" INTEGER"),
                         "CHECK(length(\"NAIM\") <= 255))",
                         "CHECK(length(\"NAIM\") <= 255), PRIMARY KEY (NAIM))");
     },
     {},
     QStringLiteral(
         "Параметры индекса PrimaryKey таблицы SPVDOC не соответствует формату. Продолжение работы "
         "невозможно.")},
    {"only the first difference counts",
     [](QString sql) {
         return replaced(replaced(sql, "\"CH\" TEXT(50)", "\"CH\" TEXT(60)"), "\"D_R\" DATE", "\"D_R\" TEXT");
     },
     {},
     QStringLiteral("Размер поля CH таблицы EXAM не соответствует формату. Продолжение работы невозможно.")},
    {"a table named in other letters, fields and tables of its own",
     {},
     [](sql::Database& db) {
         db.execute("ALTER TABLE EXAM RENAME TO Grades");
         db.execute("ALTER TABLE Grades RENAME TO Exam");
         db.execute("ALTER TABLE Exam ADD COLUMN Extra INTEGER");
         db.execute("CREATE TABLE MINE (x INTEGER)");
         db.execute("CREATE INDEX mine_on_inf ON INF (REF)");
     },
     {}},
};

TEST(Verification, ReportsTheFirstDifferenceAndChangesNothing)
{
    for (const Case& c : cases) {
        gv::test::TestApp app;
        const QString path = app.path(QStringLiteral("gv.mdb"));
        test::writeOlderFile(path, QStringLiteral("7.5.2"), c.alter, c.edit);
        const QByteArray before = test::bytesOf(path);
        {
            auto db = sql::Database::open(path);
            const auto difference = verifyBaseTables(*db);
            EXPECT_EQ(difference.value_or(QString()), c.message) << c.name;
        }
        EXPECT_EQ(test::bytesOf(path), before) << c.name;
        // The check gives the same message and refuses the file; a file that passes is upgraded.
        auto opened = openDatabase(app.state(), path);
        EXPECT_EQ(opened == nullptr, !c.message.isEmpty()) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(app.prompts().lastText(), c.message) << c.name;
        }
    }
}

} // namespace
} // namespace gv::database
