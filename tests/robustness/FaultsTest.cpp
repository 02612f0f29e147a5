// Writes on a full disk or into a read-only folder, and damaged files: a message, the data as
// before, never a crash or a hang.
#include "College.h"
#include "Support.h"
#include "database/DatabaseFile.h"
#include "database/OlderFiles.h"
#include "platform/Settings.h"
#include "platform/office/Error.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/TextDocument.h"
#include "platform/sql/Database.h"
#include "printing/Fixture.h"
#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"
#include "support/DamagedFiles.h"
#include "support/Office.h"
#include "support/database/DatabaseFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gv::test {
namespace {

QString sampleCopy(const QString& folder)
{
    TestApp maker;
    useDatabase(maker, database::Content::Sample);
    const QString path = folder + QStringLiteral("/gv.mdb");
    maker.state().db().backupTo(path);
    return path;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class StarvedWrite : public ::testing::TestWithParam<const char*>
{
};

TEST_P(StarvedWrite, FailsWithAMessageAndLeavesTheDataAsBefore)
{
    QTemporaryDir dir;
    const QString path = sampleCopy(dir.path());
    std::map<qint64, QString> before;
    {
        auto db = sql::Database::open(path);
        db->vacuum(); // no free pages, so that new rows need the disk
        before = groupGrades(*db);
    }
    QTemporaryDir finishedDir;
    sampleCopy(finishedDir.path());
    ASSERT_EQ(runWorker(QStringLiteral("plan-copy"), finishedDir.path()).exitCode, 0);
    const std::map<qint64, QString> after =
        groupGrades(*sql::Database::open(finishedDir.filePath(QStringLiteral("gv.mdb"))));
    const WorkerRun run =
        runWorker(QStringLiteral("plan-copy:") + QString::fromLatin1(GetParam()), dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Не удалось скопировать учебный план")))
        << run.output.toStdString();
    auto db = sql::Database::open(path);
    EXPECT_EQ(db->integrityCheck(), QStringLiteral("ok"));
    // Each group's copy went in whole or not at all, and some did not.
    int unchanged = 0;
    for (const auto& [group, grades] : groupGrades(*db)) {
        EXPECT_TRUE(grades == before.at(group) || grades == after.at(group)) << "group " << group;
        unchanged += grades == before.at(group) && grades != after.at(group) ? 1 : 0;
    }
    EXPECT_GT(unchanged, 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, StarvedWrite, ::testing::Values("full-disk", "read-only"),
                         [](const auto& info) {
                             return QString::fromLatin1(info.param).remove(u'-').toStdString();
                         });

// What a failed write must leave as it was: every table of the database, by its rows' digest, and
// the settings file when the write was to go there.
std::map<QString, QString> contents(const QString& folder, bool withSettings)
{
    std::map<QString, QString> all;
    auto db = sql::Database::open(folder + QStringLiteral("/gv.mdb"));
    all[QStringLiteral("integrity")] = db->integrityCheck();
    for (const sql::Row& table : db->select("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        int rows = 0;
        for (const sql::Row& row : db->select("SELECT * FROM \"" + table.text(u"name").toStdString() + '"')) {
            for (int c = 0; c < row.columnCount(); ++c)
                digest.addData((row.value(c).toString() + u'|').toUtf8());
            ++rows;
        }
        all[table.text(u"name")] =
            QString::number(rows) + u' ' + QString::fromLatin1(digest.result().toHex());
    }
    QFile settings(folder + QStringLiteral("/config/gravelin.ini"));
    if (withSettings && settings.open(QIODevice::ReadOnly))
        all[QStringLiteral("settings")] = QString::fromUtf8(settings.readAll());
    return all;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void vacuumedSample(const QString& folder)
{
    sql::Database::open(sampleCopy(folder))->vacuum(); // no free pages: new rows need the disk
}

// The sample with a folder for the write to go to.
std::function<void(const QString&)> sampleWith(const char* name, const QString& update = {})
{
    return [name, update](const QString& folder) {
        copyDatabase(database::Content::Sample, folder + QStringLiteral("/gv.mdb"), update);
        QDir().mkpath(folder + u'/' + QString::fromUtf8(name));
    };
}

struct StarvedCase
{
    const char* operation;
    const char* fault;
    std::function<void(const QString& folder)> prepare;
    const char* target; // the folder the write goes to, within the worker's folder
    const char* says;   // in the message shown
    const char* result; // what the operation answered
};

const QString issuedInSample = QStringLiteral(
    "UPDATE SPSTUD SET dateCO = '2020-01-01', nomCO = '77', dateOrig = '2020-02-02' WHERE FAM = 'Примерова'");

const StarvedCase starvedCases[] = {
    {"import", "full-disk", vacuumedSample, "", "Импорт не выполнен, ничего не записано.", ""},
    {"import", "read-only", vacuumedSample, "", "Импорт не выполнен, ничего не записано.", ""},
    {"group-print", "full-disk", prepareGroupPrint, "Документы", "не создан, номера бланков не изменены",
     "0"},
    {"group-print", "read-only",
     [](const QString& folder) {
         prepareGroupPrint(folder);
         QDir().mkpath(folder + QStringLiteral("/Документы"));
     },
     "Документы", "не создан, номера бланков не изменены", "0"},
    {"archive", "full-disk", sampleWith("Архив"), "Архив", "Архивная копия базы данных не была создана.", ""},
    {"archive", "read-only", sampleWith("Архив"), "Архив", "Архивная копия базы данных не была создана.", ""},
    {"removable-copy", "full-disk", sampleWith("home"), "home",
     "Копирование базы данных на съемный диск не было выполнено.",
     "Копирование базы данных на съемный диск не было выполнено."},
    {"removable-copy", "read-only", sampleWith("home"), "home",
     "Копирование базы данных на съемный диск не было выполнено.",
     "Копирование базы данных на съемный диск не было выполнено."},
    // The suite ends on the full disk before the sheet is made.
    {"list-printout", "full-disk", sampleWith("Документы"), "Документы", "Ошибка: ", ""},
    {"list-printout", "read-only", sampleWith("Документы"), "Документы", "не сохранен", ""},
    {"register-export", "full-disk", sampleWith("Документы", issuedInSample), "Документы",
     "Выгрузка не сохранена в файле", ""},
    {"register-export", "read-only", sampleWith("Документы", issuedInSample), "Документы",
     "Выгрузка не сохранена в файле", ""},
    {"password", "full-disk", sampleWith("config"), "config", "Пароль не сохранен", ""},
    {"password", "read-only", sampleWith("config"), "config", "Пароль не сохранен", ""},
};

class StarvedWrites : public ::testing::TestWithParam<StarvedCase>
{
};

// A message, nothing reported as done, the data as before and no half-written file left behind.
TEST_P(StarvedWrites, FailWithAMessageAndLeaveTheDataAndTheFolderAsBefore)
{
    const StarvedCase& write = GetParam();
    QTemporaryDir dir;
    write.prepare(dir.path());
    const QString target = dir.filePath(QString::fromUtf8(write.target));
    const bool settings = QString::fromUtf8(write.operation) == u"password";
    if (settings)
        writeBytes(dir.filePath(QStringLiteral("config/gravelin.ini")), "[User]\nFIO=Ivanov\n");
    const std::map<QString, QString> before = contents(dir.path(), settings);
    const QStringList filesBefore = filesIn(target);

    const WorkerRun run =
        runWorker(QString::fromLatin1(write.operation) + u':' + QString::fromLatin1(write.fault), dir.path());
    SCOPED_TRACE(run.output.toStdString());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(QString::fromUtf8(write.says)));
    EXPECT_TRUE(run.output.contains(QStringLiteral("\nresult: ") + QString::fromUtf8(write.result) + u'\n'));
    EXPECT_EQ(contents(dir.path(), settings), before);
    EXPECT_EQ(filesIn(target), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(Writes, StarvedWrites, ::testing::ValuesIn(starvedCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.operation) + u'_' + QString::fromLatin1(info.param.fault);
    return name.remove(u'-').toStdString();
});

// A file system of `kilobytes` mounted on `folder` and filled to the last byte, unmounted at the end;
// none when this process may not mount.
class FullFileSystem
{
public:
    FullFileSystem(const QString& folder, int kilobytes) : folder_(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
        if (!mounted_)
            return;
        QFile filler(folder + QStringLiteral("/filler"));
        if (filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }
    ~FullFileSystem()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// The documents' folder on a file system without room: the print says at once that the disk is full,
// naming the folder, instead of waiting on the suite until it is stopped; no blank is spent and
// nothing is left in the folder.
TEST(FullFileSystem, TheGroupPrintNamesTheFullFolderAtOnce)
{
    QTemporaryDir dir;
    prepareGroupPrint(dir.path());
    const QString target = dir.filePath(QStringLiteral("Документы"));
    ASSERT_TRUE(QDir().mkpath(target));
    const FullFileSystem disk(target, 256);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const std::map<QString, QString> before = contents(dir.path(), false);
    const QStringList filesBefore = filesIn(target);
    const WorkerRun run = runWorker(QStringLiteral("group-print:full-fs"), dir.path());
    SCOPED_TRACE(run.output.toStdString());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(QStringLiteral("На диске нет места: в папке ") + target));
    EXPECT_FALSE(run.output.contains(QStringLiteral("перестал отвечать")));
    EXPECT_TRUE(run.output.contains(QStringLiteral("\nresult: 0\n")));
    EXPECT_EQ(contents(dir.path(), false), before);
    EXPECT_EQ(filesIn(target), filesBefore);
}

// A settings file that cannot be written is named once, however many settings change.
TEST(UnwritableSettings, AreReportedOnceNamingTheFile)
{
    QTemporaryDir dir;
    sampleWith("config")(dir.path());
    copyDatabase(database::Content::Working, dir.filePath(QStringLiteral("other.mdb")));
    const QString file = dir.filePath(QStringLiteral("config/gravelin.ini"));
    writeBytes(file, "[User]\nFIO=Ivanov\n");
    const WorkerRun run = runWorker(QStringLiteral("open-database:read-only"), dir.path());
    SCOPED_TRACE(run.output.toStdString());
    EXPECT_EQ(run.exitCode, 0);
    // The file did open; only its remembering fails.
    EXPECT_TRUE(run.output.contains(QStringLiteral("\nresult: other.mdb\n")));
    EXPECT_EQ(run.output.count(QStringLiteral("Настройки программы не могут быть сохранены: файл ") + file),
              1);
}

struct Damage
{
    const char* name;
    std::function<void(const QString& path)> apply;
};

void overwrite(const QString& path, qint64 offset, qint64 length)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(offset);
    file.write(QByteArray(static_cast<int>(length), '\xa5'));
}

const Damage damages[] = {
    {"Empty", [](const QString& path) { writeBytes(path, {}); }},
    {"Text", [](const QString& path) { writeBytes(path, "Список студентов\nИванов;Петров\n"); }},
    {"TruncatedToHalf", [](const QString& path) { QFile::resize(path, QFileInfo(path).size() / 2); }},
    {"HeaderOverwritten", [](const QString& path) { overwrite(path, 0, 100); }},
    {"SchemaPageOverwritten", [](const QString& path) { overwrite(path, 100, 3000); }},
    {"PagesInTheMiddleOverwritten",
     [](const QString& path) { overwrite(path, QFileInfo(path).size() / 2 / 4096 * 4096, 8 * 4096); }},
};

class DamagedDatabase : public ::testing::TestWithParam<Damage>
{
};

TEST_P(DamagedDatabase, IsRefusedWithAMessage)
{
    TestApp app;
    app.expectLoggedFailures = true;
    const QString path = sampleCopy(app.folder());
    GetParam().apply(path);
    EXPECT_EQ(database::openDatabase(app.state(), path), nullptr);
    EXPECT_FALSE(app.prompts().texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDatabase, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

// The large college, written once per run and vacuumed, so that every page but the first belongs
// to a table or an index; each case works on a copy.
const QString& largeCollege()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("gv.mdb"));
        TestApp maker;
        bench::writeCollege(maker.state(), file, bench::largeCollege);
        sql::Database::open(file)->vacuum();
        return file;
    }();
    return path;
}

QByteArray digestOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
        return {};
    return digest.result();
}

struct RefusedStart
{
    const char* name;
    const char* fault;                                 // of the worker, "" for none
    std::function<QString(const QString& path)> spoil; // answers what it did
    std::function<QString(const QString& path)> says;  // the message, from the file's path
};

const RefusedStart refusedStarts[] = {
    {"DamagedPage", "",
     [](const QString& path) {
         qint64 pages = 0;
         qint64 pageSize = 0;
         {
             const auto db = sql::Database::open(path);
             pages = db->scalar("PRAGMA page_count").toLongLong();
             pageSize = db->scalar("PRAGMA page_size").toLongLong();
         }
         const unsigned seed = std::random_device{}();
         std::mt19937 random(seed);
         const qint64 page = std::uniform_int_distribution<qint64>(2, pages)(random);
         overwritePage(path, page, pageSize);
         return QStringLiteral("page %1 of %2 overwritten (seed %3)").arg(page).arg(pages).arg(seed);
     },
     [](const QString& path) {
         return QStringLiteral("Файл базы данных ") + path + QStringLiteral(" поврежден: ");
     }},
    {"Truncated", "",
     [](const QString& path) {
         QFile::resize(path, QFileInfo(path).size() * 3 / 5);
         return QStringLiteral("cut to three fifths");
     },
     [](const QString& path) {
         return QStringLiteral("Файл базы данных ") + path + QStringLiteral(" поврежден: ");
     }},
    {"ReadOnlyFile", "read-only-file", [](const QString&) { return QStringLiteral("write-protected"); },
     [](const QString& path) {
         return QStringLiteral("Файл базы данных ") + path + QStringLiteral(" доступен только для чтения");
     }},
    {"UnreadableFile", "unreadable-file", [](const QString&) { return QStringLiteral("read-protected"); },
     [](const QString& path) {
         return QStringLiteral("Файл базы данных ") + path + QStringLiteral(" не может быть прочитан");
     }},
    {"UnreachableFolder", "unreachable", [](const QString&) { return QStringLiteral("folder closed"); },
     [](const QString& path) {
         return QStringLiteral("Файл базы данных ") + path +
                QStringLiteral(" не может быть прочитан: у пользователя, под именем которого запущена "
                               "программа, нет прав на доступ к его папке.");
     }},
    {"ReadOnlyFolder", "read-only", [](const QString&) { return QStringLiteral("folder write-protected"); },
     [](const QString& path) {
         return QStringLiteral("Папка ") + QFileInfo(path).absolutePath() +
                QStringLiteral(" доступна только для чтения: программа не может записывать в базу данных ") +
                path;
     }},
};

void PrintTo(const RefusedStart& start, std::ostream* out)
{
    *out << start.name;
}

class RefusedStarts : public ::testing::TestWithParam<RefusedStart>
{
};

// The start names the real cause with the path, never calls the file missing, and writes nothing.
TEST_P(RefusedStarts, EndInTheirOwnMessageAndLeaveTheFileAsItWas)
{
    const RefusedStart& start = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gv.mdb"));
    ASSERT_TRUE(QFile::copy(largeCollege(), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SCOPED_TRACE(start.spoil(path).toStdString());
    const QByteArray before = digestOf(path);
    const QStringList files = filesIn(dir.path());

    const QString fault = QString::fromLatin1(start.fault);
    const WorkerRun run =
        runWorker(QStringLiteral("start") + (fault.isEmpty() ? QString() : u':' + fault), dir.path());
    SCOPED_TRACE(run.output.toStdString());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(start.says(path)));
    EXPECT_TRUE(run.output.contains(QStringLiteral("\nБазу данных открыть не удалось.")));
    EXPECT_FALSE(run.output.contains(QStringLiteral("не найден")));
    // The engine's own words stay in the log.
    static const QRegularExpression engineText(QStringLiteral("unable|attempt|database|malformed|disk I/O"));
    EXPECT_FALSE(engineText.match(run.output).hasMatch());
    EXPECT_EQ(digestOf(path), before);
    EXPECT_EQ(filesIn(dir.path()), files);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedStarts, ::testing::ValuesIn(refusedStarts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedSettings, AreReadAsFarAsTheyGoAndWrittenAfresh)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    writeBytes(path,
               QByteArray("\xff\xfe\x00[User\n=\n[Settings]\nDB=\xd0\n\x01\x02[") + QByteArray(5000, '['));
    Settings settings(path);
    EXPECT_EQ(settings.text(QStringLiteral("User"), QStringLiteral("Absent"), QStringLiteral("-")),
              QStringLiteral("-"));
    settings.setValue(QStringLiteral("User"), QStringLiteral("Key"), QStringLiteral("значение"));
    settings.sync();
    EXPECT_EQ(Settings(path).text(QStringLiteral("User"), QStringLiteral("Key")), QStringLiteral("значение"));
}

// Office files that are not what their names say: an error or a document, and the suite goes on.
TEST(DamagedOfficeFiles, GiveAnErrorAndLeaveTheSuiteWorking)
{
    QTemporaryDir dir;
    const QByteArray zipStart("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool spreadsheet;
    } files[] = {
        {"empty.xls", {}, true},
        {"cut.ods", zipStart + QByteArray(300, '\x13'), true},
        {"noise.xls", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(2000, '\x7f'), true},
        {"cut.ott", zipStart + QByteArray(300, '\x13'), false},
        {"noise.dot", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(2000, '\x7f'), false},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        writeBytes(path, file.bytes);
        try {
            if (file.spreadsheet)
                office::Spreadsheet::open(sharedSuite(), path);
            else
                office::TextDocument::fromTemplate(sharedSuite(), path);
        } catch (const office::Error& error) {
            EXPECT_FALSE(QString::fromUtf8(error.what()).isEmpty());
        }
        office::Spreadsheet sheet = office::Spreadsheet::create(sharedSuite());
        EXPECT_EQ(sheet.sheetCount(), 1);
    }
}

// A damaged diploma template: a message, no document, and neither the blank nor the student's
// number spent.
TEST(DamagedTemplates, SpendNoBlank)
{
    const QByteArray contents[] = {
        {},
        QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + QByteArray(300, '\x13'),
        QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(4000, '\x7f'),
    };
    for (const QByteArray& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        TestApp app;
        app.expectLoggedFailures = true;
        sql::Database& db = useDatabase(app);
        const printing::test::SmallCollege college = printing::test::addSmallCollege(db);
        db.execute("UPDATE INF SET reestr = -1");
        printing::test::addBlank(db, printing::test::addReceipt(db, 0, 1), QStringLiteral("123456 0000003"));
        app.state().office = &sharedSuite();
        app.state().templatesFolder = app.path(QStringLiteral("Шаблоны"));
        QDir().mkpath(app.state().templatesFolder);
        const QString name = printing::templateNameForKind(db, app.state().officeKind, 0, false);
        writeBytes(printing::resolveTemplateName(app.state().templatesFolder, name), bytes);

        printing::PrintRun run(app.state(), {.kind = 0, .family = 0, .templateText = name});
        printing::BlankBoxes boxes = run.blanks().propose(college.petrova, 0, false);
        ASSERT_EQ(boxes.title, QStringLiteral("123456 0000003"));
        const printing::StudentResult result = run.printStudent(college.petrova, boxes, false);
        EXPECT_EQ(result.outcome, printing::Outcome::Skip);
        EXPECT_TRUE(result.document.isEmpty());
        EXPECT_FALSE(app.prompts().texts().isEmpty());
        EXPECT_EQ(printing::test::blankStatus(db, QStringLiteral("123456 0000003")), 0);
        EXPECT_TRUE(
            db.scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.petrova}).toString().isEmpty());
        EXPECT_TRUE(app.desktop().openedFiles.isEmpty());
    }
}

} // namespace
} // namespace gv::test
