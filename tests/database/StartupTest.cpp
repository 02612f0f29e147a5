#include "OlderFiles.h"
#include "core/SettingsCatalogue.h"
#include "database/StartupDatabase.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "support/DamagedFiles.h"
#include "support/TestApp.h"

#include <QDir>

#include <gtest/gtest.h>

namespace gv::database {
namespace {

enum Button { Working = 0, Sample = 1, OpenOther = 2, Leave = 3 };

class StartupDatabase : public ::testing::Test
{
protected:
    bool prepare()
    {
        return prepareDatabase(app.state(), [](Content content) {
            // A marker row tells which kind of file was made.
            return std::vector<Rows>{{.table = QStringLiteral("SPUR"),
                                      .fields = {QStringLiteral("NAIM")},
                                      .values = {content == Content::Working ? QStringLiteral("рабочая")
                                                                             : QStringLiteral("пример")}}};
        });
    }
    QString storedPath() { return app.settings().text(setting::DB.section, setting::DB.key); }
    QString marker() { return app.state().db().scalar("SELECT NAIM FROM SPUR").toString(); }
    gv::test::TestApp app;
};

TEST_F(StartupDatabase, AnExistingFileIsCheckedAndOpened)
{
    test::writeOlderFile(app.path(QStringLiteral("gv.mdb")), QStringLiteral("7.5.2"));
    ASSERT_TRUE(prepare());
    EXPECT_TRUE(app.prompts().shown().empty());
    EXPECT_EQ(app.state().db().columns(QStringLiteral("SPSTUD")).size(), 168u);
    EXPECT_EQ(storedPath(), QStringLiteral("gv.mdb"));
    EXPECT_TRUE(app.state().dbOpenedAtStart);
}

TEST_F(StartupDatabase, WithoutAFileTheUserCreatesOneInTheProgramFolder)
{
    for (const Button button : {Working, Sample}) {
        app.prompts().clear();
        QFile::remove(app.path(QStringLiteral("gv.mdb")));
        app.state().mainDb.reset();
        app.prompts().answerChoice(button);
        ASSERT_TRUE(prepare());
        EXPECT_EQ(app.state().db().path(), app.path(QStringLiteral("gv.mdb")));
        EXPECT_EQ(marker(), button == Working ? QStringLiteral("рабочая") : QStringLiteral("пример"));
        EXPECT_EQ(storedPath(), QStringLiteral("gv.mdb"));
        // Not named by the setting before: no "not found" message, only the choice.
        EXPECT_EQ(app.prompts().shown().size(), 1u);
        app.settings().remove(setting::DB.section, setting::DB.key);
    }
}

TEST_F(StartupDatabase, ANamedFileThatIsGoneIsReportedAndNothingIsReplaced)
{
    const QString gone = app.path(QStringLiteral("gone.mdb"));
    app.settings().setValue(setting::DB.section, setting::DB.key, gone);
    test::writeOlderFile(app.path(QStringLiteral("gv.mdb")), QStringLiteral("7.5.2"));
    const QByteArray standard = test::bytesOf(app.path(QStringLiteral("gv.mdb")));
    const QString chosen = app.path(QStringLiteral("new.mdb"));
    app.prompts().answerChoice(Working).answerFile(app.path(QStringLiteral("gv.mdb"))).answerFile(chosen);
    ASSERT_TRUE(prepare());
    const QStringList texts = app.prompts().texts();
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("Файл базы данных ") + gone + QStringLiteral(" не найден!"));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("уже существует")));
    EXPECT_EQ(app.state().db().path(), chosen);
    EXPECT_EQ(storedPath(), QStringLiteral("new.mdb"));
    EXPECT_EQ(test::bytesOf(app.path(QStringLiteral("gv.mdb"))), standard);
}

TEST_F(StartupDatabase, AnotherFileCanBeOpenedOrTheProgramLeft)
{
    const QString other = app.path(QStringLiteral("other.db"));
    test::writeOlderFile(other, QStringLiteral("7.5.2"));
    app.prompts().answerChoice(OpenOther).answerFile({}).answerChoice(OpenOther).answerFile(other);
    ASSERT_TRUE(prepare());
    EXPECT_EQ(app.state().db().path(), other);

    app.state().mainDb.reset();
    app.settings().remove(setting::DB.section, setting::DB.key);
    app.prompts().clear();
    app.prompts().answerChoice(Leave);
    EXPECT_FALSE(prepare());
    EXPECT_FALSE(app.state().hasDb());
    app.prompts().answerChoice(-1);
    EXPECT_FALSE(prepare());
}

// A stored file that is no database would refuse every start: it stays as it is and the user
// takes another road. A file that another program holds ends the step.
TEST_F(StartupDatabase, ARefusedFileLeavesTheChoiceUnlessAnotherProgramHoldsIt)
{
    const QString stored = app.path(QStringLiteral("gv.mdb"));
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("не база");
    file.close();
    app.settings().setValue(setting::DB.section, setting::DB.key, QStringLiteral("gv.mdb"));

    app.prompts().answerChoice(Leave);
    EXPECT_FALSE(prepare());
    ASSERT_EQ(app.prompts().texts().size(), 2);
    EXPECT_TRUE(app.prompts().texts()[0].contains(QStringLiteral("не является базой данных программы")));
    EXPECT_TRUE(app.prompts().texts()[1].startsWith(QStringLiteral("Базу данных открыть не удалось.")));

    app.prompts().clear();
    const QString chosen = app.path(QStringLiteral("new.mdb"));
    app.prompts().answerChoice(Working).answerFile(chosen);
    ASSERT_TRUE(prepare());
    EXPECT_EQ(app.state().db().path(), chosen);
    EXPECT_EQ(storedPath(), QStringLiteral("new.mdb"));
    EXPECT_EQ(test::bytesOf(stored), QByteArray("не база"));
    EXPECT_FALSE(QFile::exists(stored + QStringLiteral("-journal")));

    app.prompts().clear();
    auto holder = std::move(app.state().mainDb);
    EXPECT_FALSE(prepare());
    EXPECT_EQ(app.prompts().shown().size(), 1u);
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("требуется монопольный доступ")));
    EXPECT_FALSE(app.state().hasDb());
}

// An older file with enough students to fill several pages.
void writeCollege(const QString& path)
{
    test::writeOlderFile(path, QStringLiteral("7.5.2"), [](sql::Database& db) {
        for (int i = 0; i < 300; ++i)
            db.execute("INSERT INTO SPSTUD (FAM, IM, OTCH) VALUES (?, 'Иван', 'Петрович')",
                       {QStringLiteral("Студентов") + QString(60, QChar(u'ш')) + QString::number(i)});
    });
}

// Each refused file is named with its own cause and stays byte for byte as it was. The choice
// that follows does not call it missing, and a new file goes where the user says, with the
// database extension when none is typed.
TEST_F(StartupDatabase, ARefusedFileIsNamedForItsCauseAndStaysAsItWas)
{
    QDir().mkpath(app.path(QStringLiteral("stick")));
    const QString stored = app.path(QStringLiteral("stick/college.mdb"));
    const struct
    {
        const char* name;
        std::function<void()> spoil;
        QString says;
    } cases[] = {
        {"a page of the students overwritten",
         [&] {
             writeCollege(stored);
             gv::test::overwriteFirstPage(stored, *sql::Database::open(stored), QStringLiteral("SPSTUD"));
         },
         QStringLiteral("Файл базы данных ") + stored + QStringLiteral(" поврежден")},
        {"the tail lost",
         [&] {
             writeCollege(stored);
             QFile::resize(stored, QFileInfo(stored).size() * 2 / 3);
         },
         QStringLiteral("Файл базы данных ") + stored + QStringLiteral(" поврежден")},
        {"a database of another program in WAL mode",
         [&] {
             auto db = sql::Database::open(stored, sql::Database::Mode::Create);
             db->executeScript("PRAGMA journal_mode=WAL");
             db->execute("CREATE TABLE notes (t TEXT)");
             db->execute("INSERT INTO notes VALUES ('заметка')");
         },
         QStringLiteral("Отсутствует таблица: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(stored);
        c.spoil();
        const QByteArray before = test::bytesOf(stored);
        const QStringList beside = QDir(app.path(QStringLiteral("stick"))).entryList(QDir::Files);
        app.settings().setValue(setting::DB.section, setting::DB.key, stored);
        app.prompts().clear();
        app.prompts().answerChoice(Working).answerFile(app.path(QStringLiteral("new")));
        ASSERT_TRUE(prepare());
        const QStringList texts = app.prompts().texts();
        ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(texts[0].contains(c.says)) << texts[0].toStdString();
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Базу данных открыть не удалось.")))
            << texts[1].toStdString();
        EXPECT_EQ(app.state().db().path(), app.path(QStringLiteral("new.mdb")));
        EXPECT_EQ(test::bytesOf(stored), before);
        EXPECT_EQ(QDir(app.path(QStringLiteral("stick"))).entryList(QDir::Files), beside);
        app.state().mainDb.reset();
        QFile::remove(app.path(QStringLiteral("new.mdb")));
    }
}

// A path stored by the program on Windows is read, and what a creation killed in a former run left
// beside the file is removed.
TEST_F(StartupDatabase, AStoredPathWithBackslashesIsReadAndLeftoversAreRemoved)
{
    QDir().mkpath(app.path(QStringLiteral("Архив")));
    const QString copy = app.path(QStringLiteral("Архив/gv копия.mdb"));
    test::writeOlderFile(copy, QStringLiteral("7.5.2"));
    app.settings().setValue(setting::DB.section, setting::DB.key, QStringLiteral("Архив\\gv копия.mdb"));
    const QStringList leftovers{app.path(QStringLiteral("gv.mdb.1a2b3c4d.part")),
                                app.path(QStringLiteral("gv.mdb.1a2b3c4d.part-journal")),
                                app.path(QStringLiteral("Архив/gv копия.mdb.5e6f7a8b.part"))};
    for (const QString& leftover : leftovers) {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
    }
    ASSERT_TRUE(prepare());
    EXPECT_EQ(app.state().db().path(), copy);
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
    for (const QString& leftover : leftovers)
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
}

} // namespace
} // namespace gv::database
