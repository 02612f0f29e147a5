#include "OlderFiles.h"
#include "core/SettingsCatalogue.h"
#include "database/StartupDatabase.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "support/TestApp.h"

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
    EXPECT_TRUE(app.prompts().texts()[1].startsWith(QStringLiteral("База данных не найдена.")));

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

} // namespace
} // namespace gv::database
