#include "database/DatabaseFile.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "database/Check.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace gv::database {

namespace {

QString errorText(const sql::Error& e)
{
    return QString::number(e.code()) + QChar(u' ') + e.message();
}

QString errorText(const std::exception& e)
{
    if (const auto* sqlError = dynamic_cast<const sql::Error*>(&e))
        return errorText(*sqlError);
    return QStringLiteral("0 ") + QString::fromUtf8(e.what());
}

// The cause of a failure in the user's words; the engine's own text goes to the log, with the path.
QString causeOf(AppState& app, const std::exception& e, const QString& path)
{
    app.log.write(path + QStringLiteral(": ") + errorText(e));
    const auto* error = dynamic_cast<const sql::Error*>(&e);
    if (error && error->kind() == sql::Error::Kind::TooLong)
        return error->message();
    QString cause = QStringLiteral("непредвиденная ошибка базы данных");
    if (error) {
        switch (error->kind()) {
        case sql::Error::Kind::Damaged:
        case sql::Error::Kind::NotADatabase:
            cause = QStringLiteral("файл поврежден");
            break;
        case sql::Error::Kind::ReadOnly:
        case sql::Error::Kind::ReadOnlyFolder:
            cause = QStringLiteral("файл или его папка доступны только для чтения");
            break;
        case sql::Error::Kind::Unreadable:
            cause = QStringLiteral("нет прав на чтение файла");
            break;
        case sql::Error::Kind::Busy:
            cause = QStringLiteral("файл занят другой программой");
            break;
        case sql::Error::Kind::Io:
            cause = error->diskFull() ? QStringLiteral("на диске нет места")
                                      : QStringLiteral("ошибка чтения или записи на диске");
            break;
        default:
            break;
        }
    }
    return cause + QStringLiteral(". Подробности записаны в журнал программы.");
}

struct StoredVersion
{
    QVariant major;
    QVariant minor;
    QVariant revision;
    bool present = false;

    long long code() const
    {
        auto number = [](const QVariant& v) { return static_cast<long long>(sql::val(v.toString())); };
        return number(major) * 1000000LL + number(minor) * 1000LL + number(revision);
    }
    // Files last stamped before 4.6 hold reference rows of the older instruction.
    bool before2013Instruction() const
    {
        if (!present || major.isNull())
            return false;
        const long long m = major.toLongLong();
        if (m < 4)
            return true;
        return m == 4 && !minor.isNull() && minor.toLongLong() <= 5;
    }
};

StoredVersion readVersion(const sql::Database& db)
{
    try {
        const auto row = db.first("SELECT appMajor, appMinor, appRevision FROM INF ORDER BY IDLU LIMIT 1");
        if (!row)
            return {};
        return {row->value(u"appMajor"), row->value(u"appMinor"), row->value(u"appRevision"), true};
    } catch (const sql::Error&) {
        return {};
    }
}

void stampVersion(sql::Database& db, Log& log)
{
    try {
        db.execute("UPDATE INF SET appMajor = ?, appMinor = ?, appRevision = ? "
                   "WHERE IDLU = (SELECT min(IDLU) FROM INF)",
                   {programVersion.major, programVersion.minor, programVersion.revision});
    } catch (const sql::Error& e) {
        log.failure(QStringLiteral("Версия не записана в базу данных: ") + e.message());
    }
}

// The check of an open file: verification, then what an older file lacks, then the stamp.
bool checkFile(AppState& app, sql::Database& db)
{
    const CheckContext check{db, app.paths, app.prompts, app.log};
    const StoredVersion stored = readVersion(db);
    const bool newer = stored.present && stored.code() > programVersion.code();
    if (newer)
        app.prompts.inform(QStringLiteral("Версия базы данных новее, чем версия программы. Для работы с этой "
                                          "базой рекомендуется обновить программу."));
    if (const auto difference = verifyBaseTables(db)) {
        app.prompts.critical(*difference);
        return false;
    }
    try {
        db.useRollbackJournal();
        // One write to the disk for the whole upgrade; each table and field is a savepoint of its
        // own, so a failure keeps what was done before it.
        sql::Transaction upgrade = db.transaction();
        const bool upgraded = addMissingTables(check) && addMissingFields(check) && migrateFieldTypes(check);
        if (upgraded)
            addLookupIndexes(db);
        upgrade.commit();
        if (!upgraded)
            return false;
    } catch (const std::exception& e) {
        app.prompts.critical(
            QStringLiteral("Возникли непредвиденные ошибки при проверке файла базы данных на "
                           "соответствие формату. Продолжение работы с этим файлом невозможно.") +
            QStringLiteral(" Файл ") + db.path() + QStringLiteral(": ") + causeOf(app, e, db.path()));
        return false;
    }
    if (stored.before2013Instruction() &&
        app.prompts.confirm(QStringLiteral("Корректировать справочники в базе данных в соответствии с новой "
                                           "инструкцией по заполнению дипломов 2013 года? (рекомендуется)")))
        correctReferences2013(check);
    // Stamped only when it differs, so that the start of a current file writes nothing.
    if (!newer && stored.code() != programVersion.code())
        stampVersion(db, app.log);
    return true;
}

QString creationFailed(const QString& detail)
{
    return QStringLiteral("Произошла непредвиденная ошибка при создании файла базы данных: ") + detail;
}

void removeFileOf(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

void writeInitialRows(sql::Database& db, const std::vector<Rows>& tables, Content content)
{
    sql::Transaction transaction = db.transaction();
    for (const Rows& rows : tables) {
        if (rows.isEmpty())
            continue;
        const bool organisation =
            rows.table == u"INF" && db.scalar("SELECT count(*) FROM INF").toLongLong() > 0;
        if (organisation)
            updateFirstRow(db, rows);
        else
            insertRows(db, rows);
    }
    // A working file follows the order of 14.10.2022 from the start.
    if (content == Content::Working)
        db.execute("UPDATE INF SET prAct = 2 WHERE IDLU = (SELECT min(IDLU) FROM INF)");
    transaction.commit();
}

QString readOnlyFolderMessage(const QString& folder, const QString& path)
{
    return QStringLiteral("Папка ") + folder +
           QStringLiteral(" доступна только для чтения: программа не может записывать в базу данных ") +
           path +
           QStringLiteral(
               ". Разрешите запись в эту папку или перенесите файл в папку, доступную для записи.");
}

// The user is told once per file, by the first statement that meets the damage.
void noticeDamage(AppState& app, sql::Database& db, const QString& shown)
{
    db.setDamageNotice([&app, &db, shown](const QString& detail) {
        // Met while the start's check still runs: the check's refusal tells of it.
        if (db.checkPending() && db.awaitCheck() != u"ok") {
            app.log.write(QStringLiteral("Поврежден файл базы данных ") + shown + QStringLiteral(": ") +
                          detail);
            return;
        }
        app.log.failure(QStringLiteral("Поврежден файл базы данных ") + shown + QStringLiteral(": ") +
                        detail);
        app.prompts.critical(damagedFileMessage(app, shown, DamageMet::WhileOpen));
        app.showStatus(QStringLiteral("Файл базы данных поврежден."));
    });
}

} // namespace

QString damagedFileMessage(const AppState& app, const QString& path, DamageMet met)
{
    const QString lead = QStringLiteral("Файл базы данных ") + path +
                         QStringLiteral(" поврежден: его данные не могут быть прочитаны полностью. ");
    const QString archive = app.paths.resolve(QStringLiteral("Архив"));
    // The restore replaces the open file; a refused one is not open, so a copy is opened instead.
    if (met == DamageMet::WhileOpen)
        return lead +
               QStringLiteral("Восстановите базу данных из архивной копии командой \"Восстановить со "
                              "съемного диска\" меню "
                              "\"Файл\": выберите копию из папки ") +
               archive +
               QStringLiteral(" или со съемного диска. Поврежденный файл будет сохранен рядом под другим "
                              "именем.");
    return lead +
           QStringLiteral("Восстановите базу данных из архивной копии: командой \"Открыть базу данных...\" "
                          "откройте копию из папки ") +
           archive +
           QStringLiteral(" или со съемного диска, сохраните ее на место поврежденного файла командой "
                          "\"Сохранить базу данных как...\" и откройте этот файл снова.");
}

QString withDatabaseExtension(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path.endsWith(u'.') ? path + QStringLiteral("mdb") : path + QStringLiteral(".mdb");
}

namespace {

void removeUnheld(const QDir& folder, const QString& namePattern)
{
    for (const QString& part : folder.entryList(
             {namePattern + QStringLiteral(".part"), namePattern + QStringLiteral(".part-journal")},
             QDir::Files)) {
        const QString partPath = folder.filePath(part);
        const QString database = part.endsWith(QStringLiteral("-journal")) ? partPath.chopped(8) : partPath;
        if (!sql::Database::isHeld(database))
            QFile::remove(partPath);
    }
}

} // namespace

void removeStaleParts(const QString& target)
{
    const QFileInfo file(target);
    removeUnheld(file.absoluteDir(), file.fileName() + QStringLiteral(".*"));
}

void removeStalePartsIn(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        removeUnheld(QDir(folder), QStringLiteral("*"));
}

std::unique_ptr<sql::Database> createDatabase(AppState& app, const QString& path, Content content,
                                              const InitialContent& rows)
{
    if (QFileInfo::exists(path)) {
        app.prompts.critical(creationFailed(QStringLiteral("Файл уже существует: ") + path));
        return nullptr;
    }
    if (const QString folder = QFileInfo(path).absolutePath();
        QFileInfo(folder).isDir() && !QFileInfo(folder).isWritable()) {
        app.prompts.critical(readOnlyFolderMessage(folder, path));
        return nullptr;
    }
    removeStaleParts(path);
    // Made under a name of its own and named only when complete: a crash on the way leaves no
    // file that the next start would take for a database.
    const QString part =
        path + QChar(u'.') + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".part");
    std::unique_ptr<sql::Database> db;
    try {
        db = sql::Database::open(part, sql::Database::Mode::Create);
        sql::Transaction transaction = db->transaction();
        createBaseTables(*db);
        db->execute("INSERT INTO INF DEFAULT VALUES");
        transaction.commit();
    } catch (const std::exception& e) {
        db.reset();
        removeFileOf(part);
        app.prompts.critical(creationFailed(path + QStringLiteral(": ") + causeOf(app, e, part)));
        return nullptr;
    }
    if (!checkFile(app, *db)) {
        db.reset();
        removeFileOf(part);
        return nullptr;
    }
    const auto writeFailed = [&app](const QString& detail) {
        app.prompts.warn(QStringLiteral("Произошла ошибка при создании файла базы данных. Ошибка: ") +
                         detail);
    };
    try {
        writeInitialRows(*db, rows ? rows(content) : std::vector<Rows>{}, content);
    } catch (const std::exception& e) {
        db.reset();
        removeFileOf(part);
        writeFailed(path + QStringLiteral(": ") + causeOf(app, e, part));
        return nullptr;
    }
    db.reset();
    // The rename never replaces a file that appeared under that name meanwhile.
    if (QFile made(part); !made.rename(path)) {
        removeFileOf(part);
        app.prompts.critical(creationFailed(made.errorString() + QStringLiteral(": ") + path));
        return nullptr;
    }
    QFile::remove(part + QStringLiteral("-journal"));
    try {
        db = sql::Database::open(path);
    } catch (const sql::Error& e) {
        writeFailed(path + QStringLiteral(": ") + causeOf(app, e, path));
        return nullptr;
    }
    noticeDamage(app, *db, path);
    app.log.write(QStringLiteral("Создана база данных ") + path);
    return db;
}

std::unique_ptr<sql::Database> openDatabase(AppState& app, const QString& path, Refusal* refusal,
                                            const QString& shownPath, bool checkAside)
{
    const QString shown = shownPath.isEmpty() ? path : shownPath;
    const auto refuse = [refusal](Refusal why) {
        if (refusal)
            *refusal = why;
        return nullptr;
    };
    if (!QFileInfo(path).isFile() && !sql::Database::isUnreachable(path)) {
        app.prompts.critical(QStringLiteral("Файл базы данных ") + shown + QStringLiteral(" не найден!"));
        return refuse(Refusal::Missing);
    }
    std::unique_ptr<sql::Database> db;
    try {
        // Damage is found before anything is written, and before the lists would show it as gaps:
        // here, or by the check aside, which every write waits for.
        db = sql::Database::open(path, checkAside ? sql::Database::Mode::CheckAside
                                                  : sql::Database::Mode::OpenExisting);
        // A file of another version is upgraded, which writes and reads every table: it waits for
        // the check, so that damage is told as at the opening.
        const bool aside = checkAside && db->checkPending() &&
                           readVersion(*db).code() == programVersion.code() && !verifyBaseTables(*db) &&
                           structureIsCurrent(*db);
        if (const QString problems = !checkAside ? db->quickCheck()
                                     : aside     ? QStringLiteral("ok")
                                                 : db->awaitCheck();
            problems != u"ok")
            throw sql::Error(sql::Error::Kind::Damaged, problems);
    } catch (const sql::Error& e) {
        db.reset();
        app.log.write(QStringLiteral("Не удалось открыть базу данных ") + shown + QStringLiteral(": ") +
                      e.message());
        const QString unchanged = QStringLiteral(" Файл оставлен без изменений.");
        switch (e.kind()) {
        case sql::Error::Kind::NotADatabase:
            // Nothing has been written to such a file: an old database of another kind, a text.
            app.prompts.warn(QStringLiteral("Файл ") + shown +
                             QStringLiteral(" не является базой данных программы \"") + applicationTitle() +
                             QStringLiteral("\".") + unchanged);
            return refuse(Refusal::NotADatabase);
        case sql::Error::Kind::Damaged:
            app.prompts.critical(damagedFileMessage(app, shown, DamageMet::AtOpening) + unchanged);
            return refuse(Refusal::Damaged);
        case sql::Error::Kind::ReadOnly:
            app.prompts.warn(
                QStringLiteral("Файл базы данных ") + shown +
                QStringLiteral(" доступен только для чтения (защищен от записи), а программе нужно "
                               "записывать в него. Снимите защиту от записи или скопируйте файл "
                               "на диск, доступный для записи.") +
                unchanged);
            return refuse(Refusal::ReadOnly);
        case sql::Error::Kind::Unreadable:
            app.prompts.warn(QStringLiteral("Файл базы данных ") + shown +
                             QStringLiteral(" не может быть прочитан: у пользователя, под именем которого "
                                            "запущена программа, нет прав на ") +
                             (sql::Database::isUnreachable(path)
                                  ? QStringLiteral("доступ к его папке. Разрешите доступ к папке")
                                  : QStringLiteral("чтение этого файла. Разрешите чтение и запись файла")) +
                             QStringLiteral(" или откройте копию файла.") + unchanged);
            return refuse(Refusal::Failed);
        case sql::Error::Kind::ReadOnlyFolder:
            app.prompts.warn(readOnlyFolderMessage(QFileInfo(path).absolutePath(), shown) + unchanged);
            return refuse(Refusal::ReadOnly);
        case sql::Error::Kind::Busy:
            app.prompts.warn(
                QStringLiteral("Для открытия базы данных: ") + shown +
                QStringLiteral(" требуется монопольный доступ. Закройте все программы, использующие эту "
                               "базу данных, после чего запустите программу \"") +
                applicationTitle() + QStringLiteral("\" заново."));
            return refuse(Refusal::Held);
        default:
            app.prompts.warn(QStringLiteral("Не удалось открыть файл базы данных ") + shown +
                             QStringLiteral(": ") + causeOf(app, e, shown) + unchanged);
            return refuse(Refusal::Failed);
        }
    }
    if (!checkFile(app, *db))
        return refuse(Refusal::Failed);
    noticeDamage(app, *db, shown);
    if (refusal)
        *refusal = Refusal::None;
    return db;
}

} // namespace gv::database
