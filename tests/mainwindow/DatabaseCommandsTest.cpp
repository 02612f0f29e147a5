#include "Fixture.h"

#include "database/Orphans.h"
#include "mainwindow/PasswordDialogs.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "support/DamagedFiles.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QTest>

namespace gv::test {
namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

qint64 organisationAct(AppState& state)
{
    return state.db().scalar("SELECT prAct FROM INF").toLongLong();
}

// Picks the user's home in the drive dialog, where the tests keep their "removable disk".
void chooseHomeDrive()
{
    whenModalShown([](QWidget* dialog) {
        choose(child<QComboBox>(dialog, QStringLiteral("Drive1")), QDir::homePath());
        click(child<QPushButton>(dialog, QStringLiteral("OKButton")));
    });
}

class DatabaseCommandsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loadWindow();
        app.state().db().execute("UPDATE INF SET prAct = 7");
    }
    QString current() { return app.state().db().path(); }
};

TEST_F(DatabaseCommandsTest, OpeningABrokenFileKeepsTheCurrentDatabaseOpenAndTheFileUntouched)
{
    const QString before = current();
    for (const QByteArray& broken : {QByteArray("просто текст, не база данных"), QByteArray()}) {
        const QString path = app.path(QStringLiteral("broken.mdb"));
        writeBytes(path, broken);
        app.prompts().answerFile(path);
        window().runCommand(QStringLiteral("mnuFileOpen"));
        EXPECT_EQ(current(), before);
        EXPECT_EQ(organisationAct(app.state()), 7);
        EXPECT_EQ(window().statusText(), QStringLiteral("Файл базы данных не был открыт."));
        EXPECT_EQ(bytesOf(path), broken);
        EXPECT_FALSE(app.settings().contains(QStringLiteral("User"), QStringLiteral("DB")));
    }
}

TEST_F(DatabaseCommandsTest, OpeningSwitchesClosesTheWindowsAndRemembersTheFile)
{
    const QString other = app.path(QStringLiteral("other.mdb"));
    makeDatabase(other, false);
    openList(Table::Students);
    app.prompts().answerFile(other);
    window().runCommand(QStringLiteral("mnuFileOpen"));
    EXPECT_EQ(current(), other);
    EXPECT_TRUE(window().area()->subWindowList().isEmpty());
    EXPECT_EQ(app.settings().text(QStringLiteral("User"), QStringLiteral("DB")), QStringLiteral("other.mdb"));
    EXPECT_FALSE(window().action(QStringLiteral("mnuReestr"))->isVisible());
    // The former file is free again: another program may open it.
    EXPECT_NO_THROW(sql::Database::open(app.path(QStringLiteral("gv.mdb"))));
}

TEST_F(DatabaseCommandsTest, AWindowThatRefusesToCloseKeepsTheFormerDatabase)
{
    const QString other = app.path(QStringLiteral("other.mdb"));
    makeDatabase(other);
    openList(Table::Students)->refuseClose = true;
    app.prompts().answerFile(other);
    window().runCommand(QStringLiteral("mnuFileOpen"));
    EXPECT_EQ(current(), app.path(QStringLiteral("gv.mdb")));
    EXPECT_EQ(window().statusText(), QStringLiteral("Файл базы данных не был открыт."));
    EXPECT_NO_THROW(sql::Database::open(other)); // released
}

TEST_F(DatabaseCommandsTest, CreatingNeverReplacesAFile)
{
    const QString taken = app.path(QStringLiteral("taken.mdb"));
    writeBytes(taken, "чужой файл");
    app.prompts().answerChoice(0).answerFile(taken);
    window().runCommand(QStringLiteral("mnuFileCr"));
    EXPECT_EQ(bytesOf(taken), QByteArray("чужой файл"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Создание базы данных не выполнено."));

    const QString fresh = app.path(QStringLiteral("fresh.mdb"));
    app.prompts().answerChoice(1).answerFile(fresh);
    window().runCommand(QStringLiteral("mnuFileCr"));
    EXPECT_EQ(current(), fresh);

    app.prompts().answerChoice(2);
    window().runCommand(QStringLiteral("mnuFileCr"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Создание базы данных не выполнено."));
    EXPECT_TRUE(app.prompts().exhausted());
}

// A name with double quotes, apostrophes, "&" and "$( )", typed with another folder into the save
// dialog: the copy is made under that name in that folder, and no other file is written.
TEST_F(DatabaseCommandsTest, SaveAsTakesATypedNameWithQuotesAsItStands)
{
    const QString other = app.path(QStringLiteral("другая папка"));
    ASSERT_TRUE(QDir().mkpath(other));
    const QString typed = other + QStringLiteral("/Копия \"базы\" '1' & $(x).mdb");
    const auto databases = [this] {
        return QDir(app.folder())
            .entryList({QStringLiteral("*.mdb*"), QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    };
    const QStringList before = databases();
    app.prompts().realSaveDialogs = true;
    whenModalShown([&](QWidget* dialog) {
        auto* name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        typeInto(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    EXPECT_EQ(window().statusText(), QStringLiteral("База данных сохранена в файле ") + typed);
    ASSERT_TRUE(QFileInfo::exists(typed));
    EXPECT_EQ(sql::Database::open(typed)->scalar("SELECT prAct FROM INF").toLongLong(), 7);
    EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(typed).fileName()});
    EXPECT_EQ(databases(), before);
}

TEST_F(DatabaseCommandsTest, SaveAsMakesASoundCopyAndLeavesNoPartialFileWhereItCannotWrite)
{
    const QString copy = app.path(QStringLiteral("copy.mdb"));
    app.prompts().answerFile(copy);
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    EXPECT_EQ(sql::Database::open(copy)->scalar("SELECT prAct FROM INF").toLongLong(), 7);
    EXPECT_EQ(current(), app.path(QStringLiteral("gv.mdb")));

    // A place that cannot take the file: the copy is made, but cannot take the name.
    const QString folder = app.path(QStringLiteral("place"));
    QDir().mkpath(folder + QStringLiteral("/copy.mdb/inside"));
    app.prompts().answerFile(folder + QStringLiteral("/copy.mdb"));
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Сохранение базы данных в другом файле не выполнено."));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("copy.mdb")});
    EXPECT_EQ(app.prompts().shown().size(), 1u);

    // A folder that does not exist.
    app.prompts().clear();
    app.prompts().answerFile(app.path(QStringLiteral("nowhere/copy.mdb")));
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Сохранение базы данных в другом файле не выполнено."));
    EXPECT_EQ(app.prompts().shown().size(), 1u);

    // The open file itself is never the target.
    app.prompts().answerFile(current());
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Сохранение базы данных в другом файле не выполнено."));
}

TEST_F(DatabaseCommandsTest, ArchiveAndRemovableDiskCopies)
{
    const QString archived = window().archiveDatabase();
    EXPECT_TRUE(archived.startsWith(app.path(QStringLiteral("Архив/gv "))));
    EXPECT_EQ(sql::Database::open(archived)->scalar("SELECT prAct FROM INF").toLongLong(), 7);
    EXPECT_NE(window().archiveDatabase(), archived); // a second archive gets a name of its own

    chooseHomeDrive();
    window().runCommand(QStringLiteral("mnuFileSaveTo"));
    const QString onDisk = QDir::home().filePath(QStringLiteral("gv.mdb"));
    EXPECT_TRUE(QFileInfo::exists(onDisk));
    // A second copy asks before it replaces the first.
    chooseHomeDrive();
    app.prompts().answer(Answer::No);
    window().runCommand(QStringLiteral("mnuFileSaveTo"));
    EXPECT_EQ(window().statusText(),
              QStringLiteral("Копирование базы данных на съемный диск не было выполнено."));
    QFile::remove(onDisk);
}

TEST_F(DatabaseCommandsTest, RestoreChecksTheCopyFirstThenArchivesAndReplaces)
{
    const QString broken = QDir::home().filePath(QStringLiteral("broken.mdb"));
    writeBytes(broken, "не база данных");
    chooseHomeDrive();
    app.prompts().answerFile(broken).answer(Answer::Yes);
    window().runCommand(QStringLiteral("mnuFileOpenFrom"));
    EXPECT_EQ(window().statusText(),
              QStringLiteral("Восстановление базы данных со съемного диска не было выполнено."));
    EXPECT_EQ(organisationAct(app.state()), 7);
    EXPECT_TRUE(QDir(app.path(QStringLiteral("Архив"))).isEmpty());
    EXPECT_EQ(bytesOf(broken), QByteArray("не база данных"));
    // The message names the file the user chose, not the copy that was checked.
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Файл ") + broken +
                                  QStringLiteral(" не является базой данных программы")));

    const QString good = QDir::home().filePath(QStringLiteral("good.mdb"));
    makeDatabase(good);
    sql::Database::open(good)->execute("UPDATE INF SET prAct = 9");
    chooseHomeDrive();
    app.prompts().answerFile(good).answer(Answer::Yes).answer(Answer::No); // not now to the order of 2022
    window().runCommand(QStringLiteral("mnuFileOpenFrom"));
    EXPECT_EQ(current(), app.path(QStringLiteral("gv.mdb")));
    EXPECT_EQ(organisationAct(app.state()), 9);
    const QStringList archives = QDir(app.path(QStringLiteral("Архив"))).entryList(QDir::Files);
    ASSERT_EQ(archives.size(), 1);
    EXPECT_EQ(sql::Database::open(app.path(QStringLiteral("Архив/")) + archives[0])
                  ->scalar("SELECT prAct FROM INF")
                  .toLongLong(),
              7);
    QFile::remove(broken);
    QFile::remove(good);
}

// A copy of a damaged file would spread the damage: every copy command refuses it in the user's
// words and names the way to restore the file, as the compaction and the check do.
TEST_F(DatabaseCommandsTest, CopiesOfADamagedFileAreRefusedWithTheWayToRestoreIt)
{
    app.expectLoggedFailures = true;
    app.prompts().cancelUnscripted = true;
    overwriteFirstPage(current(), app.state().db(), QStringLiteral("SPGRUP"));
    app.state().db().execute("PRAGMA shrink_memory");
    const QString copy = app.path(QStringLiteral("copy.mdb"));
    app.prompts().answerFile(copy);
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    EXPECT_EQ(window().archiveDatabase(), QString());
    chooseHomeDrive();
    window().runCommand(QStringLiteral("mnuFileSaveTo"));
    window().runCommand(QStringLiteral("mnuToolsAcc"));
    window().runCommand(QStringLiteral("mnuProverka"));
    const QString restore = window().action(QStringLiteral("mnuFileOpenFrom"))->text().remove(u'&');
    int refusals = 0;
    for (const QString& text : app.prompts().texts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("malformed")) || text.contains(QStringLiteral("***")))
            << text.toStdString();
        refusals +=
            text.contains(QStringLiteral("Файл базы данных ") + current() + QStringLiteral(" поврежден")) &&
                    text.contains(u'"' + restore + u'"')
                ? 1
                : 0;
    }
    EXPECT_EQ(refusals, 5) << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Копия не сделана. Файл базы данных ")));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(QDir::home().filePath(QStringLiteral("gv.mdb"))));
}

TEST_F(DatabaseCommandsTest, CompactCheckMailAndMove)
{
    window().runCommand(QStringLiteral("mnuToolsAcc"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Сжатие и восстановление базы данных выполнено."));
    window().runCommand(QStringLiteral("mnuProverka"));
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("ошибок не найдено")));
    window().runCommand(QStringLiteral("mnuToolsMail"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Письмо не было сформировано."));

    const QString fresh = app.path(QStringLiteral("new.mdb"));
    app.prompts().answerChoice(0).answerFile(fresh);
    window().runCommand(QStringLiteral("mnuNevDB"));
    EXPECT_EQ(current(), fresh);
    EXPECT_EQ(QDir(app.path(QStringLiteral("Архив"))).entryList(QDir::Files).size(), 1);
}

// The long service commands show how far they are, step by step, instead of a window that stops.
TEST_F(DatabaseCommandsTest, CompactionCheckAndArchiveShowTheirProgress)
{
    const struct
    {
        const char* command;
        const char* title;
        const char* firstStep;
    } cases[] = {{"mnuToolsAcc", "Сжатие и восстановление базы данных", "Сжатие базы данных..."},
                 {"mnuProverka", "Проверка базы данных", "Проверка целостности файла..."},
                 {"mnuToolsArh", "Копия базы данных", "Копирование базы данных..."}};
    for (const auto& c : cases) {
        app.prompts().clear();
        window().runCommand(QString::fromLatin1(c.command));
        ASSERT_EQ(app.prompts().progressRuns.size(), 1) << c.command;
        const auto& run = app.prompts().progressRuns[0];
        EXPECT_EQ(run.title, QString::fromUtf8(c.title)) << c.command;
        EXPECT_FALSE(run.stoppable) << c.command;
        ASSERT_GE(run.steps.size(), 2) << c.command;
        EXPECT_EQ(run.steps[0], QString::fromUtf8(c.firstStep)) << c.command;
    }
    EXPECT_EQ(QDir(app.path(QStringLiteral("Архив"))).entryList(QDir::Files).size(), 1);
}

// The check names the rows that point at rows that are not there, and deletes, when asked, those
// that belonged to a deleted row and are seen nowhere.
TEST_F(DatabaseCommandsTest, TheCheckNamesRowsThatPointAtMissingRows)
{
    // Every row of the sample points at rows that are there.
    TestApp sample;
    EXPECT_TRUE(database::findOrphans(useDatabase(sample, database::Content::Sample)).empty());

    sql::Database& db = app.state().db();
    db.execute("INSERT INTO SPSTUD (FAM, IM, OTCH, IDG) VALUES ('Сиротин', 'Олег', 'Ильич', 9999)");
    const qint64 student = db.lastInsertId();
    db.execute("INSERT INTO EXAM (ID) VALUES (88888)");
    db.execute("INSERT INTO EXAM (ID) VALUES (88888)");
    app.prompts().answer(Answer::Yes);
    window().runCommand(QStringLiteral("mnuProverka"));
    const QString report = app.prompts().texts().at(app.prompts().texts().size() - 2);
    EXPECT_TRUE(report.startsWith(QStringLiteral("При проверке базы данных найдены ошибки:")))
        << report.toStdString();
    EXPECT_TRUE(
        report.contains(QStringLiteral("Таблица Студенты (SPSTUD), поле IDG: строки, указывающие на "
                                       "несуществующие строки таблицы Учебные группы (SPGRUP) (всего 1): "
                                       "ID = %1 (Сиротин Олег Ильич), IDG = 9999. Откройте карточку")
                            .arg(student)))
        << report.toStdString();
    EXPECT_TRUE(
        report.contains(QStringLiteral("поле ID: строки, указывающие на несуществующие строки таблицы "
                                       "Студенты (SPSTUD) (всего 2)")))
        << report.toStdString();
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Удалить строки, которые принадлежат удаленным строкам (всего 2)?"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM EXAM WHERE ID = 88888").toLongLong(), 0);

    // The student stays for the user to mend; nothing is offered for deletion any more.
    window().runCommand(QStringLiteral("mnuProverka"));
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("Сиротин")));
    EXPECT_FALSE(app.prompts().lastText().contains(QStringLiteral("EXAM")));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM SPSTUD WHERE FAM = 'Сиротин'").toLongLong(), 1);
}

// A copy never takes the place of the open file, nor of one that another program holds: what is
// written afterwards stays in the file.
TEST_F(DatabaseCommandsTest, RemovableDiskCopyNeverReplacesTheOpenFileNorAHeldOne)
{
    app.prompts().cancelUnscripted = true; // the files' legal act stays
    const QString inHome = QDir::home().filePath(QStringLiteral("gv.mdb"));
    QFile::remove(inHome);
    makeDatabase(inHome);
    app.prompts().answerFile(inHome);
    window().runCommand(QStringLiteral("mnuFileOpen"));
    ASSERT_EQ(current(), inHome);
    chooseHomeDrive();
    app.prompts().answer(Answer::Yes); // to "Заменить его?", were it asked
    window().runCommand(QStringLiteral("mnuFileSaveTo"));
    EXPECT_EQ(window().statusText(),
              QStringLiteral("Копирование базы данных на съемный диск не было выполнено."));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral(" является файлом открытой базы данных")));
    EXPECT_FALSE(app.prompts().saw(QStringLiteral("Заменить его?")));
    app.state().db().execute("UPDATE INF SET prAct = 5");

    // Back to the fixture's file; another program takes the one in the home folder.
    app.prompts().clear();
    app.prompts().cancelUnscripted = true;
    app.prompts().answerFile(app.path(QStringLiteral("gv.mdb")));
    window().runCommand(QStringLiteral("mnuFileOpen"));
    ASSERT_EQ(current(), app.path(QStringLiteral("gv.mdb")));
    auto holder = sql::Database::open(inHome);
    chooseHomeDrive();
    app.prompts().answer(Answer::Yes);
    window().runCommand(QStringLiteral("mnuFileSaveTo"));
    EXPECT_EQ(window().statusText(),
              QStringLiteral("Копирование базы данных на съемный диск не было выполнено."));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("открыт другой программой")));
    app.prompts().clear();
    holder.reset();
    EXPECT_EQ(sql::Database::open(inHome)->scalar("SELECT prAct FROM INF").toLongLong(), 5);
    QFile::remove(inHome);
}

// A name typed without an extension gets the database's, so that the open dialog's filter shows
// the file; a file under the completed name is replaced only when the user says so.
TEST_F(DatabaseCommandsTest, ANameTypedWithoutAnExtensionGetsTheDatabaseOne)
{
    app.prompts().cancelUnscripted = true; // the files' legal act stays
    app.prompts().answerFile(app.path(QStringLiteral("copy")));
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    EXPECT_TRUE(QFileInfo::exists(app.path(QStringLiteral("copy.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(app.path(QStringLiteral("copy"))));
    const QByteArray saved = bytesOf(app.path(QStringLiteral("copy.mdb")));
    app.state().db().execute("UPDATE INF SET prAct = 3");
    app.prompts().answerFile(app.path(QStringLiteral("copy"))).answer(Answer::No);
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    EXPECT_EQ(window().statusText(), QStringLiteral("Сохранение базы данных в другом файле не выполнено."));
    EXPECT_EQ(bytesOf(app.path(QStringLiteral("copy.mdb"))), saved);
    EXPECT_TRUE(app.prompts().exhausted());

    app.prompts().answerChoice(0).answerFile(app.path(QStringLiteral("college")));
    window().runCommand(QStringLiteral("mnuFileCr"));
    EXPECT_EQ(current(), app.path(QStringLiteral("college.mdb")));

    // A file opened without an extension: its archive copy and its copy on a disk get one.
    QFile::copy(app.path(QStringLiteral("copy.mdb")), app.path(QStringLiteral("plain")));
    app.prompts().answerFile(app.path(QStringLiteral("plain")));
    window().runCommand(QStringLiteral("mnuFileOpen"));
    ASSERT_EQ(current(), app.path(QStringLiteral("plain")));
    EXPECT_TRUE(window().archiveDatabase().endsWith(QStringLiteral(".mdb")));
    chooseHomeDrive();
    window().runCommand(QStringLiteral("mnuFileSaveTo"));
    EXPECT_TRUE(QFileInfo::exists(QDir::home().filePath(QStringLiteral("plain.mdb"))));
    QFile::remove(QDir::home().filePath(QStringLiteral("plain.mdb")));
}

// A creation or copy killed midway left its temporary file: the next one removes it.
TEST_F(DatabaseCommandsTest, ALeftoverOfAKilledCreationOrCopyIsRemovedByTheNextOne)
{
    // An archive copy is named by its time, so its leftovers bear another copy's name.
    QDir().mkpath(app.path(QStringLiteral("Архив")));
    const QStringList leftovers{
        app.path(QStringLiteral("fresh.mdb.1a2b3c4d.part")),
        app.path(QStringLiteral("fresh.mdb.1a2b3c4d.part-journal")),
        app.path(QStringLiteral("copy.mdb.5e6f7a8b.part")),
        app.path(QStringLiteral("Архив/gv 2026-12-28 10-00-00.mdb.9c0d1e2f.part")),
        app.path(QStringLiteral("Архив/gv 2026-12-28 10-00-00.mdb.9c0d1e2f.part.part")),
        app.path(QStringLiteral("Архив/gv 2026-12-28 10-00-00.mdb.9c0d1e2f.part-journal"))};
    for (const QString& leftover : leftovers)
        writeBytes(leftover, "SQLite format 3");
    const QString archived = window().archiveDatabase();
    ASSERT_FALSE(archived.isEmpty());
    app.prompts().answerFile(app.path(QStringLiteral("copy.mdb")));
    window().runCommand(QStringLiteral("mnuFileSaveAs"));
    app.prompts().answerChoice(0).answerFile(app.path(QStringLiteral("fresh.mdb")));
    window().runCommand(QStringLiteral("mnuFileCr"));
    EXPECT_EQ(current(), app.path(QStringLiteral("fresh.mdb")));
    for (const QString& leftover : leftovers)
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
    EXPECT_EQ(QDir(app.path(QStringLiteral("Архив"))).entryList(QDir::Files),
              QStringList{QFileInfo(archived).fileName()});
}

} // namespace
} // namespace gv::test
