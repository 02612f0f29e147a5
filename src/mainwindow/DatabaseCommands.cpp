#include "mainwindow/DatabaseCommands.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/TableRegistry.h"
#include "database/DatabaseFile.h"
#include "database/Orphans.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OtherWindows.h"
#include "mainwindow/PasswordDialogs.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace gv {

namespace {

const QString databaseFilter = QStringLiteral("База данных (*.mdb *.db);;Все файлы (*)");

const QString notCreated = QStringLiteral("Создание базы данных не выполнено.");
const QString notOpened = QStringLiteral("Файл базы данных не был открыт.");
const QString notSaved = QStringLiteral("Сохранение базы данных в другом файле не выполнено.");
const QString notCopied = QStringLiteral("Копирование базы данных на съемный диск не было выполнено.");
const QString notRestored = QStringLiteral("Восстановление базы данных со съемного диска не было выполнено.");
const QString notCompacted = QStringLiteral("Сжатие и восстановление базы данных не было выполнено.");
const QString notArchived = QStringLiteral("Архивная копия базы данных не была создана.");

void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// A free name beside `path` that says the file is damaged: "gv поврежден 2026-12-29 16-05-00.mdb".
QString damagedName(const QString& path)
{
    const QFileInfo file(path);
    const QString stem = file.completeBaseName() + QStringLiteral(" поврежден ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString suffix = file.suffix().isEmpty() ? QString() : QChar(u'.') + file.suffix();
    QString name = file.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = file.dir().filePath(stem + QStringLiteral(" (%1)").arg(n) + suffix);
    return name;
}

// "Оценки (EXAM)": the table as its list window is titled, and as the file names it.
QString shownTable(std::string_view table)
{
    const QString name = database::nameOf(table);
    for (int number = 0; number <= 24; ++number) {
        const TableInfo& info = tableInfo(number);
        if (!info.ListCaption.isEmpty() && info.TableName.compare(name, Qt::CaseInsensitive) == 0)
            return info.ListCaption.toString() + QStringLiteral(" (") + name + QChar(u')');
    }
    return name;
}

QString orphansText(const database::Orphans& orphans)
{
    QString text = QStringLiteral("Таблица ") + shownTable(orphans.link.table) + QStringLiteral(", поле ") +
                   database::nameOf(orphans.link.field) +
                   QStringLiteral(": строки, указывающие на несуществующие строки таблицы ") +
                   shownTable(orphans.link.target) + QStringLiteral(" (всего ") +
                   QString::number(orphans.count) + QStringLiteral("): ") +
                   orphans.first.join(QStringLiteral("; "));
    if (orphans.count > orphans.first.size())
        text += QStringLiteral(" и другие");
    return text + (orphans.owned ? QStringLiteral(". Эти строки принадлежат удаленным строкам и нигде не "
                                                  "показываются: их следует удалить.")
                                 : QStringLiteral(". Откройте карточку каждой из этих строк и укажите в ней "
                                                  "существующее значение."));
}

bool renameOver(const QString& from, const QString& to, QString* error)
{
    std::error_code code;
    std::filesystem::rename(from.toStdString(), to.toStdString(), code);
    if (code && error)
        *error = QString::fromStdString(code.message());
    return !code;
}

} // namespace

DatabaseCommands::DatabaseCommands(MainWindow& window, AppState& state, DatabaseFiles& files)
    : window_(window), state_(state), files_(files)
{
}

DatabaseCommands::~DatabaseCommands()
{
    if (state_.hasDb())
        state_.db().setMovedNotice({});
}

void DatabaseCommands::failed(const QString& status, const QString& error)
{
    if (!error.isEmpty()) {
        state_.log.write(status + QChar(u' ') + error);
        state_.prompts.warn(status + QStringLiteral("\n") + error);
    }
    state_.showStatus(status);
}

bool DatabaseCommands::isCurrent(const QString& path) const
{
    if (!state_.hasDb())
        return false;
    const QFileInfo current(state_.db().path());
    const QFileInfo other(path);
    return other.exists() && current.canonicalFilePath() == other.canonicalFilePath();
}

QString DatabaseCommands::whyNotReplaced(const QString& target) const
{
    if (isCurrent(target))
        return QStringLiteral("Файл ") + target +
               QStringLiteral(" является файлом открытой базы данных: копия не может заменить его.");
    if (sql::Database::isHeld(target))
        return QStringLiteral("Файл ") + target +
               QStringLiteral(" открыт другой программой: копия не может заменить его. Закройте эту "
                              "программу или выберите другое место для копии.");
    return {};
}

bool DatabaseCommands::switchTo(std::unique_ptr<sql::Database> db)
{
    if (!db)
        return false;
    if (!window_.closeChildWindows())
        return false; // a window refused to close: the former database stays
    const QString path = db->path();
    state_.mainDb = std::move(db);
    rememberPath(path);
    state_.log.write(QStringLiteral("Открыта база данных ") + path);
    window_.databaseOpened();
    return true;
}

void DatabaseCommands::rememberPath(const QString& path)
{
    // A file in the program folder is named by itself, as the start-up stores it.
    const QFileInfo file(path);
    state_.dbPath = QDir(file.absolutePath()) == QDir(state_.paths.programFolder) ? file.fileName() : path;
    state_.settings.setValue(QStringLiteral("User"), QStringLiteral("DB"), state_.dbPath);
    state_.settings.sync();
}

void DatabaseCommands::watchForMove()
{
    if (state_.hasDb())
        state_.db().setMovedNotice([this] { offerSaveOfMovedFile(false); });
}

void DatabaseCommands::offerSaveOfMovedFile(bool exiting)
{
    if (!state_.hasDb() || !state_.db().hasMoved())
        return;
    const QString moved = state_.db().path();
    state_.log.write(QStringLiteral("Файл базы данных удален или перемещен другой программой: ") + moved);
    if (!state_.prompts.confirm(
            QStringLiteral("Файл базы данных ") + moved +
                QStringLiteral(
                    " не найден на своем месте: он удален или перемещен другой программой. Изменения "
                    "больше не могут быть записаны в него") +
                (exiting ? QStringLiteral(", а после выхода из программы открытые данные будут потеряны")
                         : QString()) +
                QStringLiteral(". Сохранить открытые данные в файле под новым именем?"),
            {}, Answer::Yes))
        return;
    const QString path = database::withDatabaseExtension(
        state_.prompts.saveFileName({.caption = QStringLiteral("Сохранить базу данных как"),
                                     .folder = QFileInfo(moved).absolutePath(),
                                     .filter = databaseFilter,
                                     .fileName = QFileInfo(moved).fileName()}));
    if (path.isEmpty())
        return failed(notSaved);
    QString error;
    if (!copyVerified(path, &error))
        return failed(notSaved, error);
    state_.log.write(QStringLiteral("Открытые данные сохранены в файле ") + path);
    rememberPath(path); // at once: the next start opens the copy, however this run ends
    if (exiting) {
        state_.prompts.inform(QStringLiteral("Открытые данные сохранены в файле ") + path +
                              QStringLiteral(". При следующем запуске программа откроет этот файл."));
        return;
    }
    // The connection itself moves to the copy, so that the cards and windows open now write there.
    try {
        state_.db().continueIn(path);
    } catch (const sql::Error& error) {
        state_.log.write(QStringLiteral("Копия не открыта: ") + error.message());
        return failed(notOpened, error.shown() +
                                     QStringLiteral(" При следующем запуске программа откроет файл ") + path +
                                     QChar(u'.'));
    }
    state_.log.write(QStringLiteral("Открыта база данных ") + path);
    state_.prompts.inform(QStringLiteral("Открытые данные сохранены в файле ") + path +
                          QStringLiteral(". Программа продолжит работу с этим файлом; последнее изменение "
                                         "не записано, повторите его."));
    state_.showStatus(QStringLiteral("Открыта база данных ") + path);
}

void DatabaseCommands::create()
{
    const int kind = state_.prompts.choose(
        {.text =
             QStringLiteral("Создайте новую базу данных: рабочую или пример с заполненными справочниками."),
         .icon = Icon::Question},
        {QStringLiteral("Создать рабочую базу"), QStringLiteral("Создать пример"), QStringLiteral("Отмена")});
    if (kind != 0 && kind != 1) {
        state_.showStatus(notCreated);
        return;
    }
    const QString path = database::withDatabaseExtension(
        state_.prompts.saveFileName({.caption = QStringLiteral("Создать базу данных"),
                                     .folder = state_.paths.programFolder,
                                     .filter = databaseFilter,
                                     .fileName = QStringLiteral("gv.mdb")}));
    if (path.isEmpty() || !createAt(path, kind == 1))
        state_.showStatus(notCreated);
}

bool DatabaseCommands::createAt(const QString& path, bool sample)
{
    if (QFileInfo::exists(path)) {
        state_.prompts.warn(
            QStringLiteral("Файл ") + path +
            QStringLiteral(" уже существует. Новая база данных не заменяет существующий файл: "
                           "выберите другое имя."));
        return false;
    }
    if (!switchTo(files_.create(path, sample)))
        return false;
    state_.showStatus(QStringLiteral("Создана база данных ") + path);
    return true;
}

void DatabaseCommands::open()
{
    const QString path = state_.prompts.openFileName({.caption = QStringLiteral("Открыть базу данных"),
                                                      .folder = state_.paths.programFolder,
                                                      .filter = databaseFilter});
    if (path.isEmpty() || !openAt(path))
        state_.showStatus(notOpened);
}

bool DatabaseCommands::openAt(const QString& path)
{
    if (isCurrent(path)) {
        state_.prompts.inform(QStringLiteral("Эта база данных уже открыта."));
        return false;
    }
    if (!switchTo(files_.open(path, {})))
        return false;
    state_.showStatus(QStringLiteral("Открыта база данных ") + path);
    return true;
}

bool DatabaseCommands::copyVerified(const QString& target, QString* error)
{
    if (const QString refused = whyNotReplaced(target); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    database::removeStaleParts(target);
    const QString part = target + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128).left(8) +
                         QStringLiteral(".part");
    // A copy of a large file takes seconds: the window shows how far it is and answers meanwhile.
    std::unique_ptr<Progress> progress = state_.prompts.progress(QStringLiteral("Копия базы данных"), false);
    try {
        progress->step(0, 100, QStringLiteral("Копирование базы данных..."));
        state_.db().backupTo(part, [&progress](int copied, int total) {
            progress->step(copied * 90 / std::max(total, 1), 100,
                           QStringLiteral("Копирование базы данных..."));
        });
        {
            auto copy = sql::Database::open(part);
            progress->step(90, 100, QStringLiteral("Проверка копии..."));
            const QString integrity = copy->integrityCheck();
            if (integrity != QStringLiteral("ok")) {
                state_.log.write(QStringLiteral("Копия повреждена: ") + integrity);
                throw sql::Error(sql::Error::Kind::Damaged, integrity);
            }
            const QString difference = files_.verify(*copy);
            if (!difference.isEmpty())
                throw sql::Error(sql::Error::Kind::Io, difference);
        }
        if (!renameOver(part, target, error)) {
            removeWithJournal(part);
            return false;
        }
        return true;
    } catch (const sql::Error& failure) {
        removeWithJournal(part);
        if (!failure.damaged()) {
            state_.log.write(QStringLiteral("Копия не сделана: ") + failure.message());
            if (error)
                *error = failure.shown();
            return false;
        }
        // The engine's words went to the log; a copy of a damaged file would spread the damage.
        state_.log.write(QStringLiteral("Копия не сделана: ") + failure.message());
        if (error)
            *error = currentDamaged()
                         ? QStringLiteral("Копия не сделана. ") +
                               database::damagedFileMessage(state_, state_.db().path(),
                                                            database::DamageMet::WhileOpen)
                         : QStringLiteral("Копия повреждена: при ее проверке найдены ошибки. Подробности "
                                          "записаны в журнал программы. Попробуйте сделать копию еще раз "
                                          "или выберите другой диск.");
        return false;
    }
}

void DatabaseCommands::saveAs()
{
    if (!state_.hasDb())
        return failed(notSaved);
    const QString typed = state_.prompts.saveFileName({.caption = QStringLiteral("Сохранить базу данных как"),
                                                       .folder = QFileInfo(state_.db().path()).absolutePath(),
                                                       .filter = databaseFilter});
    const QString path = database::withDatabaseExtension(typed);
    if (path.isEmpty())
        return failed(notSaved);
    if (const QString refused = whyNotReplaced(path); !refused.isEmpty())
        return failed(notSaved, refused);
    // The dialog asked about the name as typed; a file under the completed name is asked about here.
    if (path != typed && QFileInfo::exists(path) && !confirmReplace(path))
        return failed(notSaved);
    QString error;
    if (!copyVerified(path, &error))
        return failed(notSaved, error);
    state_.showStatus(QStringLiteral("База данных сохранена в файле ") + path);
}

bool DatabaseCommands::confirmReplace(const QString& target)
{
    return state_.prompts.confirm(
        QStringLiteral("Файл ") + target + QStringLiteral(" уже существует. Заменить его?"), {}, Answer::No);
}

QString DatabaseCommands::chooseDrive()
{
    DriveDialog dialog(state_, drive_, &window_);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    drive_ = dialog.selectedDrive();
    return drive_;
}

void DatabaseCommands::copyToRemovableDisk()
{
    if (!state_.hasDb())
        return failed(notCopied);
    const QString drive = chooseDrive();
    if (drive.isEmpty())
        return failed(notCopied);
    const QString target =
        database::withDatabaseExtension(QDir(drive).filePath(QFileInfo(state_.db().path()).fileName()));
    if (const QString refused = whyNotReplaced(target); !refused.isEmpty())
        return failed(notCopied, refused);
    if (QFileInfo::exists(target) && !confirmReplace(target))
        return failed(notCopied);
    QString error;
    if (!copyVerified(target, &error))
        return failed(notCopied, error);
    state_.showStatus(QStringLiteral("База данных скопирована в файл ") + target);
}

QString DatabaseCommands::archive()
{
    if (!state_.hasDb()) {
        state_.showStatus(notArchived);
        return {};
    }
    const QDir folder(state_.paths.resolve(QStringLiteral("Архив")));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        failed(notArchived, QStringLiteral("Не удалось создать папку ") + folder.path());
        return {};
    }
    // Each copy has a name of its own: a killed one's leftovers are found by the folder alone.
    database::removeStalePartsIn(folder.path());
    const QFileInfo current(database::withDatabaseExtension(state_.db().path()));
    const QString stem = current.completeBaseName() + QStringLiteral(" ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString target = folder.filePath(stem + QStringLiteral(".") + current.suffix());
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder.filePath(stem + QStringLiteral(" (%1).").arg(n) + current.suffix());
    QString error;
    if (!copyVerified(target, &error)) {
        failed(notArchived, error);
        return {};
    }
    state_.log.write(QStringLiteral("Архивная копия базы данных: ") + target);
    state_.showStatus(QStringLiteral("Архивная копия базы данных создана: ") + target);
    return target;
}

bool DatabaseCommands::currentDamaged() const
{
    if (state_.db().damageMet())
        return true;
    try {
        return state_.db().quickCheck() != u"ok";
    } catch (const sql::Error& error) {
        return error.damaged();
    }
}

void DatabaseCommands::restoreFromRemovableDisk()
{
    if (!state_.hasDb())
        return failed(notRestored);
    const QString drive = chooseDrive();
    if (drive.isEmpty())
        return failed(notRestored);
    const QString source = state_.prompts.openFileName(
        {.caption = QStringLiteral("Восстановить базу данных"), .folder = drive, .filter = databaseFilter});
    if (source.isEmpty() || isCurrent(source))
        return failed(notRestored);
    const QString currentPath = state_.db().path();
    // A damaged file would fail the archive copy's check and so block its own replacement: it is
    // kept aside as it stands instead.
    const QString aside = currentDamaged() ? damagedName(currentPath) : QString();
    const QString kept = aside.isEmpty()
                             ? QStringLiteral(". Перед заменой будет сделана архивная копия текущей базы. ")
                             : QStringLiteral(". Файл текущей базы данных поврежден: он будет сохранен без "
                                              "изменений под именем ") +
                                   aside + QStringLiteral(". ");
    if (!state_.prompts.confirm(QStringLiteral("Текущая база данных будет заменена копией ") + source + kept +
                                    QStringLiteral("Продолжить?"),
                                {}, Answer::No))
        return failed(notRestored);

    // The copy is checked on a file of our own first, so that neither it nor the current file changes.
    const QString checked = currentPath + QStringLiteral(".restore.part");
    removeWithJournal(checked);
    if (!QFile::copy(source, checked))
        return failed(notRestored, QStringLiteral("Не удалось прочитать файл ") + source);
    QFile::setPermissions(checked, QFile::ReadOwner | QFile::WriteOwner);
    {
        std::unique_ptr<sql::Database> candidate = files_.open(checked, source);
        if (!candidate) {
            removeWithJournal(checked);
            return failed(notRestored);
        }
        const QString difference = files_.verify(*candidate);
        if (!difference.isEmpty()) {
            candidate.reset();
            removeWithJournal(checked);
            return failed(notRestored, difference);
        }
    }
    if ((aside.isEmpty() && archive().isEmpty()) || !window_.closeChildWindows()) {
        removeWithJournal(checked);
        return failed(notRestored);
    }
    state_.mainDb.reset();
    QString error;
    // Renamed, the damaged file keeps every byte; it goes back should the copy not take its place.
    bool replaced = aside.isEmpty() || renameOver(currentPath, aside, &error);
    if (replaced && !renameOver(checked, currentPath, &error)) {
        if (!aside.isEmpty())
            renameOver(aside, currentPath, nullptr);
        replaced = false;
    }
    if (!replaced) {
        removeWithJournal(checked);
        state_.mainDb = files_.open(currentPath, {});
        window_.databaseOpened();
        return failed(notRestored, error);
    }
    state_.mainDb = files_.open(currentPath, {});
    window_.databaseOpened();
    if (!state_.hasDb())
        return failed(notRestored);
    QString done = QStringLiteral("База данных восстановлена из файла ") + source;
    if (!aside.isEmpty())
        done += QStringLiteral(". Поврежденный файл сохранен под именем ") + aside;
    state_.log.write(done);
    state_.showStatus(done);
}

void DatabaseCommands::compact()
{
    if (!state_.hasDb())
        return failed(notCompacted);
    std::unique_ptr<Progress> progress =
        state_.prompts.progress(QStringLiteral("Сжатие и восстановление базы данных"), false);
    try {
        progress->step(0, 2, QStringLiteral("Сжатие базы данных..."));
        state_.db().vacuum();
        progress->step(1, 2, QStringLiteral("Проверка базы данных..."));
        const QString integrity = state_.db().integrityCheck();
        progress.reset();
        if (integrity != QStringLiteral("ok"))
            throw sql::Error(sql::Error::Kind::Damaged, integrity);
    } catch (const sql::Error& error) {
        progress.reset();
        if (!error.damaged()) {
            state_.log.write(notCompacted + QChar(u' ') + error.message());
            return failed(notCompacted, error.shown());
        }
        state_.log.write(notCompacted + QChar(u' ') + error.message());
        return failed(notCompacted, database::damagedFileMessage(state_, state_.db().path(),
                                                                 database::DamageMet::WhileOpen));
    }
    state_.showStatus(QStringLiteral("Сжатие и восстановление базы данных выполнено."));
}

void DatabaseCommands::check()
{
    if (!state_.hasDb())
        return;
    QStringList problems;
    std::vector<database::Orphans> orphans;
    std::unique_ptr<Progress> progress =
        state_.prompts.progress(QStringLiteral("Проверка базы данных"), false);
    try {
        progress->step(0, 3, QStringLiteral("Проверка целостности файла..."));
        const QString integrity = state_.db().integrityCheck();
        if (integrity != QStringLiteral("ok")) {
            // The engine's list of damaged pages is for the log; the user learns what to do.
            state_.log.write(QStringLiteral("Целостность файла нарушена: ") + integrity);
            problems << database::damagedFileMessage(state_, state_.db().path(),
                                                     database::DamageMet::WhileOpen);
        }
        progress->step(1, 3, QStringLiteral("Сверка таблиц..."));
        if (const QString difference = files_.verify(state_.db()); !difference.isEmpty())
            problems << difference;
        progress->step(2, 3, QStringLiteral("Поиск строк без владельца..."));
        if (problems.isEmpty())
            orphans = database::findOrphans(state_.db());
    } catch (const sql::Error& error) {
        state_.log.write(QStringLiteral("Проверка базы данных: ") + error.message());
        problems << (error.damaged() ? database::damagedFileMessage(state_, state_.db().path(),
                                                                    database::DamageMet::WhileOpen)
                                     : error.shown());
    }
    progress.reset();
    qint64 owned = 0;
    for (const database::Orphans& found : orphans) {
        problems << orphansText(found);
        owned += found.owned ? found.count : 0;
    }
    if (problems.isEmpty()) {
        state_.prompts.inform(QStringLiteral("Проверка базы данных ") + state_.db().path() +
                              QStringLiteral(" завершена: ошибок не найдено."));
        state_.showStatus(QStringLiteral("Проверка базы данных: ошибок не найдено."));
    } else {
        state_.prompts.warn(QStringLiteral("При проверке базы данных найдены ошибки:\n") +
                            problems.join(QChar(u'\n')));
        state_.showStatus(QStringLiteral("При проверке базы данных найдены ошибки."));
    }
    if (owned == 0 || !state_.prompts.confirm(QStringLiteral("Удалить строки, которые принадлежат удаленным "
                                                             "строкам (всего ") +
                                                  QString::number(owned) + QStringLiteral(")?"),
                                              {}, Answer::No))
        return;
    try {
        const qint64 deleted = database::deleteOwnedOrphans(state_.db());
        state_.log.write(QStringLiteral("Проверка базы данных: удалено строк без владельца: ") +
                         QString::number(deleted));
        state_.showStatus(QStringLiteral("Удалено строк, принадлежавших удаленным строкам: ") +
                          QString::number(deleted));
    } catch (const sql::Error& error) {
        failed(QStringLiteral("Строки не удалены."), error.shown());
    }
}

void DatabaseCommands::moveToNewDatabase()
{
    if (state_.hasDb() && archive().isEmpty())
        return;
    create();
}

void DatabaseCommands::mail()
{
    state_.showStatus(QStringLiteral("Письмо не было сформировано."));
}

} // namespace gv
