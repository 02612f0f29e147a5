#include "app/Startup.h"
#include "app/ProgramWindows.h"
#include "core/SettingsCatalogue.h"
#include "lists/ListWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "recordcard/FieldForm.h"
#include "recordcard/FieldModel.h"
#include "support/DamagedFiles.h"
#include "support/TestApp.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace gv::test {
namespace {

const QString user = QStringLiteral("User");

// Answers the password dialog when it appears (the splash windows before it close by themselves).
void answerPassword(const QString& text, bool ok)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, text, ok] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QStringLiteral("frmLogin"))
            return;
        timer->stop();
        timer->deleteLater();
        typeInto(child<QLineEdit>(modal, QStringLiteral("txtPassword")), text);
        click(child<QPushButton>(modal, ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel")));
    });
    timer->start();
}

class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.settings().setValue(user, QStringLiteral("bMesOOo"), QStringLiteral("-1"));
        app.settings().setValue(user, QStringLiteral("IsOurHelp"), QStringLiteral("0"));
    }
    std::unique_ptr<MainWindow> start() { return startUp(app.state(), files, {}, {.splashMs = 1}); }
    // The start and the end of the page check beside it: a window that its refusal closed is gone.
    std::unique_ptr<MainWindow> startChecked()
    {
        std::unique_ptr<MainWindow> window = start();
        while (window && app.state().hasDb() && app.state().db().checkRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (window && !window->isVisible())
            window.reset();
        return window;
    }
    // The sample college started with the program's windows, for damage to be met while working.
    std::unique_ptr<MainWindow> startSampleToDamage()
    {
        app.expectLoggedFailures = true;
        useDatabase(app, database::Content::Sample);
        app.state().mainDb.reset();
        return startUp(app.state(), files, programWindows(), {.splashMs = 1});
    }
    void TearDown() override { app.state().mainDb.reset(); }

    TestApp app;
    ProgramFiles files{app.state()};
};

TEST_F(Startup, ACancelledPasswordEndsBeforeTheDatabase)
{
    app.settings().setValue(user, QStringLiteral("Passw"), hashPassword(QStringLiteral("Ключ")));
    answerPassword(QStringLiteral("Ключ"), false);
    EXPECT_EQ(start(), nullptr);
    EXPECT_FALSE(app.state().hasDb());
    EXPECT_FALSE(QFileInfo::exists(app.path(QStringLiteral("gv.mdb"))));
    EXPECT_TRUE(app.prompts().shown().empty());
}

TEST_F(Startup, TheRightPasswordOpensTheDatabaseAndTheMainWindow)
{
    useDatabase(app);
    app.state().mainDb.reset();
    app.settings().setValue(user, QStringLiteral("Passw"), hashPassword(QStringLiteral("Ключ")));
    answerPassword(QStringLiteral(" Ключ "), true);
    const auto window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(app.state().dbOpenedAtStart);
    EXPECT_EQ(window->statusText(), QStringLiteral("Готово"));
    EXPECT_EQ(app.state().templatesFolder, QStringLiteral("Шаблоны 2023"));
    EXPECT_TRUE(app.logText().contains(QStringLiteral("Открыта программа ")));
    QFile page(app.path(QStringLiteral("Помощник/index.htm")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The entrance results have no table to show: the page does not offer them.
    EXPECT_FALSE(QString::fromUtf8(page.readAll()).contains(QStringLiteral("ВступительныхИспытаний")));
}

TEST_F(Startup, AFileThatIsNoDatabaseIsNamedAndTheStartOffersTheChoice)
{
    QFile broken(app.path(QStringLiteral("gv.mdb")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("это не база данных");
    broken.close();
    app.prompts().answerChoice(1); // "Создать пример", under a name of the user's
    app.prompts().answerFile(app.path(QStringLiteral("пример.mdb")));
    const auto window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(app.state().db().path(), app.path(QStringLiteral("пример.mdb")));
    EXPECT_GT(app.state().db().scalar("SELECT count(*) FROM SPSTUD").toLongLong(), 0);
    ASSERT_FALSE(app.prompts().texts().empty());
    EXPECT_TRUE(app.prompts().texts()[0].contains(QStringLiteral("не является базой данных программы")));
    QFile kept(app.path(QStringLiteral("gv.mdb")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("это не база данных"));
    window->close();
}

TEST_F(Startup, TheOfficeHintComesOncePerUser)
{
    struct Case
    {
        const char* stored;
        int messages;
    };
    for (const Case& c : {Case{"", 1}, Case{"-1", 0}, Case{"True", 0}, Case{"вздор", 2}}) {
        TestApp fresh;
        fresh.settings().setValue(user, QStringLiteral("IsOurHelp"), QStringLiteral("0"));
        if (*c.stored)
            fresh.settings().setValue(user, QStringLiteral("bMesOOo"), QString::fromUtf8(c.stored));
        ProgramFiles none(fresh.state());
        fresh.prompts().answerChoice(3); // no database: "Выход"
        EXPECT_EQ(startUp(fresh.state(), none, {}, {.splashMs = 1}), nullptr);
        EXPECT_EQ(fresh.prompts().shown().size(), static_cast<size_t>(c.messages + 1)) << c.stored;
        EXPECT_EQ(fresh.settings().text(user, QStringLiteral("bMesOOo")), QStringLiteral("-1"));
    }
}

// An older version kept the key of the sealed site password beside it in the settings file: the
// first start moves the key to its own file, and the password still opens.
TEST_F(Startup, AnOldSettingsFileHasItsKeyMovedOut)
{
    useDatabase(app);
    app.state().mainDb.reset();
    const QByteArray key = randomBytes(32);
    const QString set = QStringLiteral("Settings");
    app.settings().setValue(set, QStringLiteral("SecretKey"), QString::fromLatin1(key.toBase64()));
    app.settings().setValue(set, QStringLiteral("Пароль"),
                            encryptSecret(QStringLiteral("пароль сайта"), key));
    ASSERT_TRUE(app.settings().sync());

    const auto window = start();
    ASSERT_NE(window, nullptr);
    QFile ini(app.settings().fileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_FALSE(text.contains("SecretKey"));
    EXPECT_FALSE(text.contains(key.toBase64()));
    EXPECT_EQ(readKeyFile(app.state().paths.keyFile), key);
    EXPECT_EQ(UserSettings(app.state()).servicePassword(), QStringLiteral("пароль сайта"));
}

// A copy of the sample college as "gv.mdb" in the program folder, and the first page of its
// students overwritten.
void damagedSample(TestApp& app)
{
    useDatabase(app, database::Content::Sample);
    const std::unique_ptr<sql::Database> db = std::move(app.state().mainDb);
    overwriteFirstPage(db->path(), *db, QStringLiteral("SPSTUD"));
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(Startup, ADamagedFileIsNamedWithTheWayToACopyAndNothingIsWritten)
{
    app.expectLoggedFailures = true;
    damagedSample(app);
    const QString path = app.path(QStringLiteral("gv.mdb"));
    const QByteArray before = bytesOf(path);
    app.prompts().answerChoice(3); // "Выход"
    EXPECT_EQ(startChecked(), nullptr);
    const QStringList texts = app.prompts().texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Файл базы данных ") + path +
                            QStringLiteral(" поврежден: его данные не могут быть прочитаны полностью. "
                                           "Восстановите базу данных из архивной копии: командой \"Открыть "
                                           "базу данных...\" откройте копию из папки ") +
                            app.path(QStringLiteral("Архив")) +
                            QStringLiteral(" или со съемного диска, сохраните ее на место поврежденного "
                                           "файла командой \"Сохранить базу данных как...\" и откройте этот "
                                           "файл снова. Файл оставлен без изменений."));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Базу данных открыть не удалось.")));
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

// Damage that the opening could not see yet: the first statement that meets it tells the user,
// once, instead of lists shown empty.
TEST_F(Startup, DamageMetWhileWorkingIsToldOnce)
{
    const auto window = startSampleToDamage();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
    sql::Database& db = app.state().db();
    overwriteFirstPage(db.path(), db, QStringLiteral("SPSTUD"));
    db.execute("PRAGMA shrink_memory"); // the pages are read again from the disk
    window->runCommand(QStringLiteral("mnuSpravStud"));
    window->runCommand(QStringLiteral("mnuSpravGr"));
    window->runCommand(QStringLiteral("mnuSpravStud"));
    QStringList damaged;
    for (const QString& text : app.prompts().texts())
        if (text.contains(QStringLiteral(" поврежден: ")))
            damaged << text;
    ASSERT_EQ(damaged.size(), 1) << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_TRUE(damaged[0].startsWith(QStringLiteral("Файл базы данных ") + db.path()));
    // The list that could not be read says so in the status line, again after the message.
    EXPECT_EQ(window->statusText(), QStringLiteral("Список не загружен: файл базы данных поврежден."));
    window->closeChildWindows();
    window->close();
}

// The groups of the students' list could not be read: the empty list does not pass for whole.
TEST_F(Startup, AListWhoseGroupsCannotBeReadSaysSo)
{
    const auto window = startSampleToDamage();
    ASSERT_NE(window, nullptr);
    sql::Database& db = app.state().db();
    overwriteFirstPage(db.path(), db, QStringLiteral("SPGRUP"));
    db.execute("PRAGMA shrink_memory");
    window->runCommand(QStringLiteral("mnuSpravStud"));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral(" поврежден: ")));
    EXPECT_EQ(window->statusText(), QStringLiteral("Список не загружен: файл базы данных поврежден."));
    window->closeChildWindows();
    window->close();
}

// Damage met by the lists that a student's card reads: the card does not open, since OK would
// write what those lists could not show over the student; the damage is told once.
TEST_F(Startup, AStudentCardThatDamageKeepsFromLoadingDoesNotOpen)
{
    const auto window = startSampleToDamage();
    ASSERT_NE(window, nullptr);
    window->runCommand(QStringLiteral("mnuSpravStud"));
    auto* students = dynamic_cast<lists::ListWindow*>(window->activeList());
    ASSERT_NE(students, nullptr);
    const qint64 id = students->currentRecordId();
    ASSERT_GT(id, 0);
    sql::Database& db = app.state().db();
    const auto stored = [&db, id] {
        QStringList values;
        const std::optional<sql::Row> row = db.first("SELECT * FROM SPSTUD WHERE ID = ?", {id});
        for (int column = 0; row && column < row->columnCount(); ++column)
            values << row->value(column).toString();
        return values;
    };
    const QStringList before = stored();
    overwriteFirstPage(db.path(), db, QStringLiteral("SPVDOC"));
    db.execute("PRAGMA shrink_memory");
    bool opened = false;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            card && card->objectName() == u"frmSDStud") {
            opened = true;
            click(child<QPushButton>(card, QStringLiteral("Ok")));
        }
    });
    closer.start();
    students->toolbarCommand(QStringLiteral("keyEdit"));
    closer.stop();
    EXPECT_FALSE(opened);
    QStringList damaged;
    for (const QString& text : app.prompts().texts())
        if (text.contains(QStringLiteral(" поврежден: ")))
            damaged << text;
    EXPECT_EQ(damaged.size(), 1) << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Карточка студента не открыта: файл базы данных поврежден."));
    EXPECT_EQ(stored(), before);
    window->closeChildWindows();
    window->close();
}

// Another program deletes the open file: the next write says so before anything goes into the
// deleted file, and the data saved under the name chosen is where the work goes on; a file moved
// away is told at the exit too.
TEST_F(Startup, AnOpenFileDeletedOrMovedFromOutsideIsToldAtTheNextWriteAndAtTheExit)
{
    app.expectLoggedFailures = true;
    const auto window = startSampleToDamage();
    ASSERT_NE(window, nullptr);
    const QString path = app.state().db().path();
    window->runCommand(QStringLiteral("mnuSpravStud"));
    auto* students = dynamic_cast<lists::ListWindow*>(window->activeList());
    ASSERT_NE(students, nullptr);
    const qint64 id = students->currentRecordId();
    const qint64 count = app.state().db().scalar("SELECT count(*) FROM SPSTUD").toLongLong();
    ASSERT_TRUE(QFile::remove(path));

    const QString saved = QDir::home().filePath(QStringLiteral("спасенная.mdb"));
    QFile::remove(saved);
    for (int question = 0; question < 5; ++question)
        app.prompts().answer(Answer::Yes); // the deletion's questions, then the offer to save
    app.prompts().answerFile(saved);
    students->toolbarCommand(QStringLiteral("keyDel"));
    QStringList moved;
    for (const QString& text : app.prompts().texts())
        if (text.contains(QStringLiteral(" не найден на своем месте: он удален или перемещен")))
            moved << text;
    ASSERT_EQ(moved.size(), 1) << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_TRUE(moved[0].startsWith(QStringLiteral("Файл базы данных ") + path));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Открытые данные сохранены в файле ") + saved));
    app.prompts().clear();
    QCoreApplication::processEvents();
    ASSERT_TRUE(app.state().hasDb());
    EXPECT_EQ(app.state().db().path(), saved);
    EXPECT_EQ(app.settings().text(user, QStringLiteral("DB")), saved);
    // The refused deletion is in neither file; the copy holds every student.
    EXPECT_EQ(app.state().db().scalar("SELECT count(*) FROM SPSTUD WHERE ID = ?", {id}).toLongLong(), 1);
    EXPECT_EQ(app.state().db().scalar("SELECT count(*) FROM SPSTUD").toLongLong(), count);

    // Moved away now, and no write since: "Выход" says so; declined, the program ends.
    const QString away = QDir::home().filePath(QStringLiteral("унесенная.mdb"));
    QFile::remove(away);
    ASSERT_TRUE(QFile::rename(saved, away));
    app.prompts().answer(Answer::No);
    window->runCommand(QStringLiteral("mnuFileExit"));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Файл базы данных ") + saved +
                                  QStringLiteral(" не найден на своем месте")));
    EXPECT_TRUE(
        app.prompts().saw(QStringLiteral("после выхода из программы открытые данные будут потеряны")));
    EXPECT_TRUE(app.prompts().exhausted());
    EXPECT_FALSE(window->isVisible());
    QFile::remove(away);
}

// The file moved away while the organisation's card is open: once the open data is saved under a
// new name, the change repeated in the same card goes into that copy, the exit asks nothing more,
// and the next start opens the copy.
TEST_F(Startup, AChangeRepeatedInTheOpenCardAfterTheFileVanishedGoesIntoTheCopy)
{
    app.expectLoggedFailures = true;
    auto window = startSampleToDamage();
    ASSERT_NE(window, nullptr);
    const QString path = app.state().db().path();
    const QString away = QDir::home().filePath(QStringLiteral("унесенная vf3.mdb"));
    const QString saved = QDir::home().filePath(QStringLiteral("спасенная vf3.mdb"));
    QFile::remove(away);
    QFile::remove(saved);
    const auto typeTown = [](QWidget* card, const QString& town) {
        for (card::FieldForm* form : card->findChildren<card::FieldForm*>())
            for (int i = 0; i < form->model().count(); ++i)
                if (form->model().field(i).FieldCaption == QStringLiteral("Наименование населенного пункта"))
                    typeInto(qobject_cast<QLineEdit*>(form->editor(i)), town);
    };
    bool stayedOpen = false;
    bool closed = false;
    whenModalShown([&](QWidget* card) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(card));
        ASSERT_TRUE(QFile::rename(path, away));
        app.prompts().answer(Answer::Yes); // save the open data under a new name
        app.prompts().answerFile(saved);
        typeTown(card, QStringLiteral("Вологда"));
        click(child<QPushButton>(card, QStringLiteral("Ok")));
        stayedOpen = card->isVisible();
        typeTown(card, QStringLiteral("Вологда"));
        QPointer<QWidget> open(card);
        click(child<QPushButton>(card, QStringLiteral("Ok")));
        closed = waitUntil([&] { return !open || !open->isVisible(); });
        if (!closed)
            card->hide();
    });
    EXPECT_TRUE(window->runCommand(QStringLiteral("frmSpravMe")));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(closed) << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Открытые данные сохранены в файле ") + saved));
    EXPECT_EQ(app.state().db().path(), saved);
    EXPECT_EQ(app.settings().text(user, QStringLiteral("DB")), saved);
    EXPECT_EQ(app.state().db().scalar("SELECT GORODMED FROM INF").toString(), QStringLiteral("Вологда"));

    // The exit asks nothing about a vanished file; the next start opens the copy.
    app.prompts().clear();
    window->runCommand(QStringLiteral("mnuFileExit"));
    EXPECT_FALSE(app.prompts().saw(QStringLiteral(" не найден на своем месте")))
        << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_FALSE(window->isVisible());
    window.reset();
    app.state().mainDb.reset();
    {
        const auto moved = sql::Database::open(away);
        EXPECT_NE(moved->scalar("SELECT GORODMED FROM INF").toString(), QStringLiteral("Вологда"));
    }
    window = start();
    ASSERT_NE(window, nullptr) << app.prompts().lastText().toStdString();
    ASSERT_TRUE(app.state().hasDb());
    EXPECT_EQ(app.state().db().path(), saved);
    EXPECT_EQ(app.state().db().scalar("SELECT GORODMED FROM INF").toString(), QStringLiteral("Вологда"));
    window->close();
    app.state().mainDb.reset();
    QFile::remove(away);
    QFile::remove(saved);
}

// A write made while the page check beside the start still runs waits for it: on a sound file it
// is done once the check has passed; on a damaged one it is refused with nothing written, and the
// file is refused as at its opening.
TEST_F(Startup, AWriteMadeWhileThePageCheckStillRunsWaitsForIt)
{
    app.expectLoggedFailures = true;
    useDatabase(app, database::Content::Sample);
    const QString path = app.state().db().path();
    // Pages that the start never reads, so that the check outlasts it by far.
    // A file of this version, which the start does not upgrade.
    app.state().db().execute(
        "UPDATE INF SET appMajor = ?, appMinor = ?, appRevision = ?",
        {database::programVersion.major, database::programVersion.minor, database::programVersion.revision});
    app.state().db().execute("CREATE TABLE bulk (b BLOB)");
    app.state().db().execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000) "
        "INSERT INTO bulk SELECT randomblob(24) FROM n");
    app.state().mainDb.reset();
    const QString pristine = app.path(QStringLiteral("pristine.mdb"));
    ASSERT_TRUE(QFile::copy(path, pristine));

    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(pristine, path));
        if (damaged)
            overwritePage(path, QFileInfo(path).size() / 4096 * 3 / 4);
        app.prompts().clear();
        const auto window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
        ASSERT_NE(window, nullptr);
        window->runCommand(QStringLiteral("mnuSpravStud"));
        auto* students = dynamic_cast<lists::ListWindow*>(window->activeList());
        ASSERT_NE(students, nullptr);
        const qint64 id = students->currentRecordId();
        const QByteArray before = bytesOf(path);
        for (int question = 0; question < 5; ++question)
            app.prompts().answer(Answer::Yes);
        app.prompts().answerChoice(3); // "Выход" once the damaged file is refused
        ASSERT_TRUE(app.state().db().checkRunning());
        students->toolbarCommand(QStringLiteral("keyDel"));
        if (!damaged) {
            EXPECT_FALSE(app.state().db().checkRunning());
            EXPECT_EQ(app.state().db().scalar("SELECT count(*) FROM SPSTUD WHERE ID = ?", {id}).toLongLong(),
                      0);
            window->closeChildWindows();
            window->close();
            app.state().mainDb.reset();
            continue;
        }
        for (int turn = 0; turn < 100 && window->isVisible(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(app.state().hasDb());
        EXPECT_TRUE(
            app.prompts().saw(QStringLiteral("Файл базы данных ") + path +
                              QStringLiteral(" поврежден: его данные не могут быть прочитаны полностью. "
                                             "Восстановите базу данных из архивной копии: командой")))
            << app.prompts().texts().join(u'\n').toStdString();
        EXPECT_TRUE(app.prompts().saw(QStringLiteral("Базу данных открыть не удалось.")));
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    }
}

// Picks the user's home in the drive dialog, where the tests keep their "removable disk".
void chooseHomeDrive()
{
    whenModalShown([](QWidget* dialog) {
        choose(child<QComboBox>(dialog, QStringLiteral("Drive1")), QDir::homePath());
        click(child<QPushButton>(dialog, QStringLiteral("OKButton")));
    });
}

// The command that the damage message names replaces the damaged open file with a sound copy; the
// damaged file, which no check would pass for an archive copy, is kept aside byte for byte.
TEST_F(Startup, TheRestoreNamedByTheDamageMessageReplacesTheDamagedOpenFile)
{
    app.expectLoggedFailures = true;
    useDatabase(app, database::Content::Sample);
    const QString path = app.state().db().path();
    const qint64 students = app.state().db().scalar("SELECT count(*) FROM SPSTUD").toLongLong();
    app.state().mainDb.reset();
    const QString copy = QDir::home().filePath(QStringLiteral("sound copy.mdb"));
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(path, copy));
    sql::Database::open(copy)->execute("DELETE FROM SPSTUD WHERE ID = (SELECT max(ID) FROM SPSTUD)");
    const auto window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr);
    sql::Database& db = app.state().db();
    overwriteFirstPage(db.path(), db, QStringLiteral("SPSTUD"));
    db.execute("PRAGMA shrink_memory");
    window->runCommand(QStringLiteral("mnuSpravStud"));
    const QString restore = window->action(QStringLiteral("mnuFileOpenFrom"))->text().remove(u'&');
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("командой \"") + restore + u'"'))
        << app.prompts().texts().join(u'\n').toStdString();
    const QByteArray damaged = bytesOf(path);

    app.prompts().clear();
    chooseHomeDrive();
    app.prompts().answerFile(copy).answer(Answer::Yes);
    window->runCommand(QStringLiteral("mnuFileOpenFrom"));
    ASSERT_TRUE(app.state().hasDb()) << app.prompts().texts().join(u'\n').toStdString();
    EXPECT_EQ(app.state().db().path(), path);
    EXPECT_EQ(app.state().db().quickCheck(), QStringLiteral("ok"));
    EXPECT_EQ(app.state().db().scalar("SELECT count(*) FROM SPSTUD").toLongLong(), students - 1);
    const QStringList aside =
        QDir(app.folder()).entryList({QStringLiteral("gv поврежден *.mdb")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << QDir(app.folder()).entryList(QDir::Files).join(u' ').toStdString();
    EXPECT_EQ(bytesOf(app.path(aside[0])), damaged);
    // Asked knowing that the file is damaged and where it is kept.
    EXPECT_TRUE(app.prompts().saw(QStringLiteral(" поврежден: он будет сохранен без изменений под именем ") +
                                  app.path(aside[0])));
    EXPECT_TRUE(
        window->statusText().startsWith(QStringLiteral("База данных восстановлена из файла ") + copy));
    EXPECT_TRUE(window->statusText().contains(app.path(aside[0]))) << window->statusText().toStdString();
    EXPECT_TRUE(app.prompts().exhausted());
    window->closeChildWindows();
    window->close();
    QFile::remove(copy);
}

// Refused at the start, a damaged file is restored the way its message says: a copy opened, saved
// in its place and that file opened again.
TEST_F(Startup, TheWayThatTheRefusalOfADamagedFileNamesRestoresIt)
{
    app.expectLoggedFailures = true;
    useDatabase(app, database::Content::Sample);
    const QString path = app.state().db().path();
    QDir().mkpath(app.path(QStringLiteral("Архив")));
    const QString archived = app.path(QStringLiteral("Архив/gv 2026-01-01 10-00-00.mdb"));
    app.state().db().backupTo(archived);
    overwriteFirstPage(path, app.state().db(), QStringLiteral("SPSTUD"));
    app.state().mainDb.reset();

    app.prompts().answerChoice(2).answerFile(archived); // "Открыть базу данных..."
    const auto window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(app.prompts().texts().empty());
    const QString message = app.prompts().texts()[0];
    for (const char* command : {"mnuFileOpen", "mnuFileSaveAs"})
        EXPECT_TRUE(
            message.contains(u'"' + window->action(QString::fromLatin1(command))->text().remove(u'&') + u'"'))
            << command;
    app.prompts().answerFile(path);
    window->runCommand(QStringLiteral("mnuFileSaveAs"));
    app.prompts().answerFile(path);
    window->runCommand(QStringLiteral("mnuFileOpen"));
    EXPECT_EQ(app.state().db().path(), path);
    EXPECT_EQ(app.state().db().quickCheck(), QStringLiteral("ok"));
    EXPECT_GT(app.state().db().scalar("SELECT count(*) FROM SPSTUD").toLongLong(), 0);
    EXPECT_EQ(app.settings().text(user, QStringLiteral("DB")), QStringLiteral("gv.mdb"));
    window->closeChildWindows();
    window->close();
}

} // namespace
} // namespace gv::test
