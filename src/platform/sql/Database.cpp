#include "platform/sql/Database.h"

#include "platform/CaseBlind.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cerrno>
#include <filesystem>

#include <atomic>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace gv::sql {

namespace {

QString fromUtf8(const char* text, int size = -1)
{
    return QString::fromUtf8(text, size);
}

// A text column declares CHECK(length("NAME") <= n); say in plain words which field refused what.
QString tooLongMessage(const QString& detail)
{
    static const QRegularExpression pattern(QStringLiteral(R"re(length\("?([^")]+)"?\)\s*<=\s*(\d+))re"));
    const QRegularExpressionMatch match = pattern.match(detail);
    if (!match.hasMatch())
        return QStringLiteral("Текст длиннее, чем допускает поле базы данных.");
    return QStringLiteral("Текст в поле %1 длиннее допустимого: не более %2 знаков.")
        .arg(match.captured(1), match.captured(2));
}

// Asked after the engine refused a write: the owner's write bit counts too, since a program run
// by the administrator may write where the bits forbid it, and the engine then did not.
bool writable(const QFileInfo& info)
{
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

// The file or its folder that cannot be written, in the user's words; "" when both can.
QString readOnlyCause(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (info.exists() && !writable(info))
        return QStringLiteral("Файл базы данных ") + path +
               QStringLiteral(" доступен только для чтения: изменения не могут быть записаны.");
    if (!writable(QFileInfo(folder)))
        return QStringLiteral("Папка ") + folder +
               QStringLiteral(" доступна только для чтения: изменения в файле базы данных ") + path +
               QStringLiteral(" не могут быть записаны.");
    return {};
}

// The cause of an engine error in the user's words, naming the file at `path`.
QString shownCause(Error::Kind kind, int code, const QString& path)
{
    const QString file = QStringLiteral("Файл базы данных ") + path;
    QString cause;
    switch (kind) {
    case Error::Kind::Damaged:
    case Error::Kind::NotADatabase:
        cause = file + QStringLiteral(" поврежден.");
        break;
    case Error::Kind::ReadOnly:
        cause = readOnlyCause(path);
        if (cause.isEmpty())
            cause =
                file + QStringLiteral(" или его папка доступны только для чтения: изменения не могут быть "
                                      "записаны.");
        break;
    case Error::Kind::Busy:
        cause = file + QStringLiteral(" занят другой программой.");
        break;
    case Error::Kind::Io:
        // A journal that the folder refuses is reported by the engine as a file it cannot open.
        cause = readOnlyCause(path);
        if (!cause.isEmpty())
            break;
        cause = code == SQLITE_FULL ? QStringLiteral("На диске нет места: изменения в файле базы данных ") +
                                          path + QStringLiteral(" не могут быть записаны.")
                                    : QStringLiteral("Ошибка чтения или записи на диске, файл базы данных ") +
                                          path + QStringLiteral(".");
        break;
    default:
        cause = QStringLiteral("Непредвиденная ошибка базы данных ") + path + QStringLiteral(".");
        break;
    }
    return cause + QStringLiteral(" Подробности записаны в журнал программы.");
}

Error translate(const SQLite::Exception& e, std::string_view sql = {}, const QString& path = {})
{
    const int code = e.getErrorCode();
    const QString detail = fromUtf8(e.what());
    Error::Kind kind = Error::Kind::Statement;
    QString lead;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        kind = Error::Kind::Busy;
    } else if (code == SQLITE_NOTADB) {
        kind = Error::Kind::NotADatabase;
    } else if (code == SQLITE_CORRUPT) {
        kind = Error::Kind::Damaged;
        lead = QStringLiteral("Файл базы данных поврежден.");
    } else if (code == SQLITE_READONLY) {
        kind = Error::Kind::ReadOnly;
        lead =
            QStringLiteral("Запись в базу данных невозможна: файл или его папка доступны только для чтения.");
    } else if (code == SQLITE_CONSTRAINT && detail.contains(u"length(")) {
        kind = Error::Kind::TooLong;
    } else if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_FULL) {
        kind = Error::Kind::Io;
    }
    if (kind == Error::Kind::TooLong)
        return Error(kind, tooLongMessage(detail), code);
    // The engine's own text and the statement stay for the log, after a sentence the user can read.
    QString message = lead.isEmpty() ? detail : lead + QStringLiteral(" (") + detail + QChar(u')');
    if (!sql.empty())
        message += QStringLiteral(" [") + QString::fromUtf8(sql.data(), qsizetype(sql.size())) + QChar(u']');
    // A database in memory has no file to name: its errors are seen by tests only.
    const bool file = !path.isEmpty() && path != u":memory:";
    return Error(kind, message, code, file ? shownCause(kind, code, path) : QString());
}

// Texts compare in Russian order without regard to case, whatever the system's locale.
int compareNoCase(void* collator, int lengthA, const void* a, int lengthB, const void* b)
{
    QString left = fromUtf8(static_cast<const char*>(a), lengthA);
    QString right = fromUtf8(static_cast<const char*>(b), lengthB);
    // ё sorts at е's place and is equal to it, as the search takes it.
    FoldYo(left);
    FoldYo(right);
    return static_cast<QCollator*>(collator)->compare(left, right);
}

void destroyCollator(void* collator)
{
    delete static_cast<QCollator*>(collator);
}

void sqlVal(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_int(context, 0);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(argv[0]));
        return;
    default:
        break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const double number = val(fromUtf8(text, sqlite3_value_bytes(argv[0])));
    if (number == static_cast<double>(static_cast<sqlite3_int64>(number)) && std::abs(number) < 9.0e15)
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(number));
    else
        sqlite3_result_double(context, number);
}

QString textArgument(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return fromUtf8(text, sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_result_text(context, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// digits(x): the digits 0 to 9 of x in their order; Null gives "".
void sqlDigits(sqlite3_context* context, int, sqlite3_value** argv)
{
    QString digits;
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        for (const QChar c : textArgument(argv[0]))
            if (c >= u'0' && c <= u'9')
                digits.append(c);
    }
    resultText(context, digits);
}

// lower() and upper() for every alphabet, not only the Latin one.
template <bool Upper> void sqlCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textArgument(argv[0]);
    resultText(context, Upper ? text.toUpper() : text.toLower());
}

void bindValue(SQLite::Statement& statement, int index, const QVariant& value)
{
    if (value.isNull()) {
        statement.bind(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        statement.bind(index, value.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        statement.bind(index, static_cast<int64_t>(value.toLongLong()));
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        statement.bind(index, value.toDouble());
        break;
    case QMetaType::QDate:
        statement.bind(index, value.toDate().toString(Qt::ISODate).toStdString());
        break;
    case QMetaType::QDateTime:
        statement.bind(index, value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss").toStdString());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        statement.bind(index, bytes.constData(), static_cast<int>(bytes.size()));
        break;
    }
    default:
        statement.bind(index, value.toString().toStdString());
        break;
    }
}

QVariant columnValue(const SQLite::Column& column)
{
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(column.getInt64());
    case SQLITE_FLOAT:
        return column.getDouble();
    case SQLITE_TEXT:
        return fromUtf8(column.getText(), column.getBytes());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
    default:
        return {};
    }
}

void bindAll(SQLite::Statement& statement, std::string_view sql, const Params& params)
{
    if (statement.getBindParameterCount() != static_cast<int>(params.size()))
        throw Error(Error::Kind::Statement,
                    QStringLiteral("Число параметров (%1) не совпадает с запросом (%2) [%3]")
                        .arg(params.size())
                        .arg(statement.getBindParameterCount())
                        .arg(QString::fromUtf8(sql.data(), qsizetype(sql.size()))));
    for (std::size_t i = 0; i < params.size(); ++i)
        bindValue(statement, static_cast<int>(i) + 1, params[i]);
}

SQLite::Statement prepare(SQLite::Database& db, std::string_view sql, const Params& params)
{
    SQLite::Statement statement(db, std::string(sql));
    bindAll(statement, sql, params);
    return statement;
}

} // namespace

Error::Error(Kind kind, const QString& message, int code, QString shown)
    : std::runtime_error(message.toStdString()), kind_(kind), code_(code), shown_(std::move(shown))
{
}

QString Error::shownOf(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return error->shown();
    return QString::fromUtf8(e.what());
}

bool Error::diskFull() const
{
    return code_ == SQLITE_FULL;
}

Columns::Columns(QStringList names) : names_(std::move(names))
{
    folded_.reserve(names_.size());
    for (const QString& name : names_)
        folded_.append(name.toCaseFolded());
}

int Columns::indexOf(QStringView name) const
{
    const QString folded = name.toString().toCaseFolded();
    return static_cast<int>(folded_.indexOf(folded));
}

Row::Row(std::shared_ptr<const Columns> columns, std::vector<QVariant> values)
    : columns_(std::move(columns)), values_(std::move(values))
{
}

QVariant Row::value(QStringView field) const
{
    const int index = columns_->indexOf(field);
    if (index < 0)
        throw Error(Error::Kind::Statement, QStringLiteral("Нет поля ") + field.toString());
    return values_[static_cast<std::size_t>(index)];
}

QVariant Row::value(int column) const
{
    return values_.at(static_cast<std::size_t>(column));
}

QString Row::text(QStringView field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QLocale::c().toString(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 Row::integer(QStringView field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return static_cast<qint64>(val(v.toString()));
    return v.toLongLong();
}

double Row::real(QStringView field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return val(v.toString());
    return v.toDouble();
}

bool Row::flag(QStringView field) const
{
    return integer(field) != 0;
}

Database::Database(QString path, std::unique_ptr<SQLite::Database> db)
    : path_(std::move(path)), db_(std::move(db))
{
}

// Statements kept prepared by executeRepeated, at most a few dozen.
struct Database::Prepared
{
    std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> statements;
};

// The quick check on a read-only connection of its own, in a thread of its own.
// The quick check on a read-only connection of its own, run by a thread of its own inside one read
// transaction: its shared lock keeps the main connection from writing until the result is taken.
struct Database::AsideCheck
{
    std::unique_ptr<Database> reader;
    std::function<void(const QString&)> done;
    std::unique_ptr<QObject> context = std::make_unique<QObject>(); // of the interface thread
    std::atomic<bool> finished = false;
    QString result;
    std::jthread thread; // last: joined before the rest goes
};

Database::~Database() = default;

std::unique_ptr<Database> Database::open(const QString& path, Mode mode)
{
    int flags = SQLite::OPEN_READWRITE;
    const bool aside = mode == Mode::CheckAside;
    if (mode == Mode::Create) {
        if (QFileInfo::exists(path))
            throw Error(Error::Kind::Io, QStringLiteral("Файл уже существует: ") + path);
        flags |= SQLite::OPEN_CREATE;
    } else if (isUnreachable(path)) {
        throw Error(Error::Kind::Unreadable, QStringLiteral("Нет доступа к папке файла: ") + path);
    } else if (!QFileInfo(path).isFile()) {
        throw Error(Error::Kind::Io, QStringLiteral("Файл не найден: ") + path);
    } else if (!QFileInfo(path).isReadable()) {
        // The engine would call it merely "unable to open".
        throw Error(Error::Kind::Unreadable, QStringLiteral("Нет прав на чтение файла: ") + path);
    } else if (QFileInfo(path).size() == 0) {
        // The engine would take an empty file for a new database and write its header into it.
        throw Error(Error::Kind::NotADatabase,
                    QStringLiteral("Пустой файл не является базой данных: ") + path);
    }
    // Without a writable folder the engine can make no journal, so that the first write would fail.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isWritable())
        throw Error(Error::Kind::ReadOnlyFolder,
                    QStringLiteral("Папка доступна только для чтения: ") + folder);
    try {
        auto raw = std::make_unique<SQLite::Database>(path.toStdString(), flags);
        // The engine opens a write-protected file for reading only, without a word.
        if (sqlite3_db_readonly(raw->getHandle(), "main") == 1)
            throw Error(Error::Kind::ReadOnly, QStringLiteral("Файл доступен только для чтения: ") + path);
        std::unique_ptr<Database> db(new Database(path, std::move(raw)));
        db->setUp(true, aside);
        if (aside)
            db->startCheckAside();
        return db;
    } catch (const SQLite::Exception& e) {
        throw translate(e);
    }
}

bool Database::isHeld(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    sqlite3* handle = nullptr;
    int result = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return result == SQLITE_BUSY || result == SQLITE_LOCKED;
}

bool Database::isUnreachable(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) != 0 && errno == EACCES;
}

std::unique_ptr<Database> Database::openInMemory()
{
    try {
        auto raw =
            std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        std::unique_ptr<Database> db(new Database(QStringLiteral(":memory:"), std::move(raw)));
        db->setUp(false, false);
        return db;
    } catch (const SQLite::Exception& e) {
        throw translate(e);
    }
}

void Database::setUp(bool exclusive, bool lockLater)
{
    sqlite3* handle = db_->getHandle();
    // A double-quoted word is a name, never a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    auto* collator = new QCollator(QLocale(QLocale::Russian, QLocale::Russia));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    collator->setNumericMode(false);
    sqlite3_create_collation_v2(handle, "NOCASE", SQLITE_UTF8, collator, compareNoCase, destroyCollator);
    sqlite3_create_function_v2(handle, "val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlVal, nullptr,
                               nullptr, nullptr);
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(handle, "digits", 1, pure, nullptr, sqlDigits, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "lower", 1, pure, nullptr, sqlCase<false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "upper", 1, pure, nullptr, sqlCase<true>, nullptr, nullptr, nullptr);
    db_->exec("PRAGMA foreign_keys=OFF");
    // Before the file is first read, so that a file in WAL mode needs no shared-memory file beside it.
    if (exclusive) {
        db_->exec("PRAGMA locking_mode=EXCLUSIVE");
        db_->exec("PRAGMA synchronous=FULL");
    }
    // Reading the header here also refuses a file that is no database, before anything is written.
    (void)db_->execAndGet("PRAGMA schema_version").getInt();
    if (!exclusive)
        return;
    // Leaving WAL mode rewrites the header: a file that may yet be refused keeps it.
    if (QString::fromStdString(db_->execAndGet("PRAGMA journal_mode").getString()) != u"wal")
        useRollbackJournal();
    // A file in WAL mode is checked here: its shared lock would not let another connection read.
    if (lockLater && isWal())
        checkResult_ = quickCheck();
    else if (lockLater) {
        locked_ = false;
        return; // the shared lock held since the header was read keeps another program from writing
    }
    // Take the exclusive lock now and keep it: a second program is refused at its opening.
    db_->exec("BEGIN EXCLUSIVE");
    db_->exec("COMMIT");
}

bool Database::isWal() const
{
    return QString::fromStdString(db_->execAndGet("PRAGMA journal_mode").getString()) == u"wal";
}

void Database::startCheckAside()
{
    if (isWal())
        return; // checked at the opening
    auto check = std::make_unique<AsideCheck>();
    try {
        // The engine shares this process's locks between its connections: closing this one keeps
        // the lock of the main one.
        auto raw = std::make_unique<SQLite::Database>(path_.toStdString(), SQLite::OPEN_READONLY);
        check->reader.reset(new Database(path_, std::move(raw)));
        check->reader->setUp(false, false);
        check->reader->db_->exec("BEGIN");
        (void)check->reader->db_->execAndGet("SELECT count(*) FROM sqlite_master").getInt();
    } catch (const SQLite::Exception&) {
        // No second connection: the check runs here, before anything else.
        checkResult_ = quickCheck();
        takeLock();
        return;
    }
    // A write that needs the file while the check still reads it waits here for the check.
    sqlite3_busy_handler(
        db_->getHandle(),
        [](void* self, int) -> int {
            auto* db = static_cast<Database*>(self);
            if (!db->checkPending())
                return 0;
            db->collectCheck();
            return db->checkResult_ == u"ok" ? 1 : 0;
        },
        this);
    aside_ = std::move(check);
    AsideCheck* running = aside_.get();
    aside_->thread = std::jthread([this, running] {
        QString result;
        try {
            result = running->reader->quickCheck();
        } catch (const Error& error) {
            result = error.message();
        }
        if (result.isEmpty())
            result = QStringLiteral("quick_check answered nothing");
        running->result = result;
        running->finished = true;
        QMetaObject::invokeMethod(
            running->context.get(),
            [this] {
                const QString found = awaitCheck();
                if (const auto done = aside_->done)
                    done(found);
            },
            Qt::QueuedConnection);
    });
}

bool Database::checkPending() const
{
    return aside_ && aside_->thread.joinable();
}

bool Database::checkRunning() const
{
    return aside_ && !aside_->finished;
}

void Database::collectCheck()
{
    if (!checkPending())
        return;
    aside_->thread.join();
    checkResult_ = aside_->result;
    // A damaged file stays read by the check's connection: nothing can be written to it.
    if (checkResult_ == u"ok")
        aside_->reader.reset();
}

QString Database::awaitCheck()
{
    collectCheck();
    if (checkResult_ == u"ok")
        takeLock();
    return checkResult_;
}

bool Database::takeLock()
{
    if (locked_)
        return true;
    if (sqlite3_get_autocommit(db_->getHandle()) == 0) {
        locked_ = true; // the open transaction takes the file at its first write and keeps it
        return true;
    }
    try {
        db_->exec("BEGIN EXCLUSIVE");
        db_->exec("COMMIT");
        locked_ = true;
    } catch (const SQLite::Exception&) {
        // Another program reads the file just now: the next write tries again.
    }
    return locked_;
}

void Database::setCheckDone(std::function<void(const QString& result)> done)
{
    if (aside_)
        aside_->done = std::move(done);
}

Error Database::damagedByCheck() const
{
    return Error(Error::Kind::Damaged, checkResult_, SQLITE_CORRUPT,
                 shownCause(Error::Kind::Damaged, SQLITE_CORRUPT, path_));
}

void Database::beforeWrite()
{
    // While the check runs, a write goes on until it needs the file, and waits there.
    if (!checkPending()) {
        if (checkResult_ != u"ok")
            throw damagedByCheck();
        if (!takeLock())
            throw Error(Error::Kind::Busy, QStringLiteral("Файл читает другая программа: ") + path_,
                        SQLITE_BUSY, shownCause(Error::Kind::Busy, SQLITE_BUSY, path_));
    }
    refuseIfMoved();
}

qint64 Database::totalChanges() const
{
    return sqlite3_total_changes64(db_->getHandle());
}

qint64 Database::schemaVersion() const
{
    return db_->execAndGet("PRAGMA schema_version").getInt64();
}

bool Database::writesAlone(std::string_view sql) const
{
    if (depth_ > 0 || !checkPending())
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_->getHandle(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK)
        return false; // its own run reports the error
    const bool writes =
        statement != nullptr && sqlite3_stmt_readonly(statement) == 0 &&
        sqlite3_stmt_isexplain(statement) == 0 &&
        !QByteArray(sql.data(), qsizetype(sql.size())).trimmed().toUpper().startsWith("PRAGMA");
    sqlite3_finalize(statement);
    return writes;
}

void Database::control(std::string_view sql)
{
    try {
        db_->exec(std::string(sql));
    } catch (const SQLite::Exception& e) {
        throw noticed(translate(e, sql, path_));
    }
}

void Database::useRollbackJournal()
{
    try {
        db_->exec("PRAGMA journal_mode=DELETE");
    } catch (const SQLite::Exception& e) {
        throw noticed(translate(e, "PRAGMA journal_mode=DELETE", path_));
    }
}

void Database::setDamageNotice(std::function<void(const QString& detail)> notice)
{
    damageNotice_ = std::move(notice);
}

Error Database::noticed(Error error) const
{
    // Refused by the check's lock: the check found damage, which the start tells as a refusal.
    if (error.kind() == Error::Kind::Busy && checkResult_ != u"ok")
        return damagedByCheck();
    if (error.damaged() && damageMet_++ == 0) {
        if (damageNotice_)
            damageNotice_(error.message());
    }
    return error;
}

bool Database::hasMoved() const
{
    int moved = 0;
    return sqlite3_file_control(db_->getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

void Database::setMovedNotice(std::function<void()> notice)
{
    movedNotice_ = std::move(notice);
}

void Database::refuseIfMoved()
{
    if (depth_ > 0 || !hasMoved())
        return;
    // Named before the notice, which may move this connection to a copy: the refused write was meant
    // for the vanished file.
    Error refusal(Error::Kind::Io, QStringLiteral("Файл базы данных удален или перемещен: ") + path_, 0,
                  QStringLiteral("Файл базы данных ") + path_ +
                      QStringLiteral(" удален или перемещен другой программой: изменения не записаны."));
    if (!movedNoticed_) {
        movedNoticed_ = true;
        if (movedNotice_)
            movedNotice_();
    }
    throw refusal;
}

void Database::continueIn(const QString& path)
{
    if (depth_ > 0)
        throw Error(Error::Kind::Statement, QStringLiteral("Переход к копии внутри транзакции: ") + path);
    std::unique_ptr<Database> copy = open(path);
    collectCheck();
    // The statements kept for the vanished file end with it, before its connection.
    std::swap(prepared_, copy->prepared_);
    std::swap(db_, copy->db_);
    std::swap(aside_, copy->aside_);
    path_ = path;
    checkResult_ = copy->checkResult_;
    locked_ = copy->locked_;
    movedNoticed_ = false;
}

std::vector<Row> Database::select(std::string_view sql, const Params& params) const
{
    try {
        SQLite::Statement statement = prepare(*db_, sql, params);
        QStringList names;
        const int count = statement.getColumnCount();
        for (int i = 0; i < count; ++i)
            names.append(fromUtf8(statement.getColumnName(i)));
        auto columns = std::make_shared<const Columns>(std::move(names));
        std::vector<Row> rows;
        while (statement.executeStep()) {
            std::vector<QVariant> values;
            values.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                values.push_back(columnValue(statement.getColumn(i)));
            rows.emplace_back(columns, std::move(values));
        }
        return rows;
    } catch (const SQLite::Exception& e) {
        throw noticed(translate(e, sql, path_));
    }
}

std::optional<Row> Database::first(std::string_view sql, const Params& params) const
{
    std::vector<Row> rows = select(sql, params);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

QVariant Database::scalar(std::string_view sql, const Params& params) const
{
    try {
        SQLite::Statement statement = prepare(*db_, sql, params);
        if (!statement.executeStep() || statement.getColumnCount() == 0)
            return {};
        return columnValue(statement.getColumn(0));
    } catch (const SQLite::Exception& e) {
        throw noticed(translate(e, sql, path_));
    }
}

int Database::execute(std::string_view sql, const Params& params)
{
    if (writesAlone(sql)) {
        Transaction alone(*this);
        const int changed = execute(sql, params);
        alone.commit();
        return changed;
    }
    beforeWrite();
    try {
        SQLite::Statement statement = prepare(*db_, sql, params);
        return statement.exec();
    } catch (const SQLite::Exception& e) {
        throw noticed(translate(e, sql, path_));
    }
}

int Database::executeRepeated(std::string_view sql, const Params& params)
{
    constexpr std::size_t kept = 32;
    if (writesAlone(sql)) {
        Transaction alone(*this);
        const int changed = executeRepeated(sql, params);
        alone.commit();
        return changed;
    }
    beforeWrite();
    try {
        if (!prepared_)
            prepared_ = std::make_unique<Prepared>();
        auto found = prepared_->statements.find(sql);
        if (found == prepared_->statements.end()) {
            if (prepared_->statements.size() >= kept)
                prepared_->statements.clear();
            found =
                prepared_->statements
                    .emplace(std::string(sql), std::make_unique<SQLite::Statement>(*db_, std::string(sql)))
                    .first;
        }
        SQLite::Statement& statement = *found->second;
        statement.tryReset(); // the error of a failed earlier run was reported then
        statement.clearBindings();
        bindAll(statement, sql, params);
        const int changed = statement.exec();
        statement.reset();
        return changed;
    } catch (const SQLite::Exception& e) {
        if (prepared_)
            if (const auto found = prepared_->statements.find(sql); found != prepared_->statements.end())
                found->second->tryReset();
        throw noticed(translate(e, sql, path_));
    }
}

void Database::executeScript(std::string_view sql)
{
    if (checkPending())
        awaitCheck(); // a schema script, or one that may not run inside a transaction
    beforeWrite();
    try {
        db_->exec(std::string(sql));
    } catch (const SQLite::Exception& e) {
        throw noticed(translate(e, sql, path_));
    }
}

qint64 Database::lastInsertId() const
{
    return db_->getLastInsertRowid();
}

Transaction Database::transaction()
{
    return Transaction(*this);
}

bool Database::tableExists(const QString& table) const
{
    return scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                  {table})
               .toLongLong() > 0;
}

QStringList Database::tableNames() const
{
    QStringList names;
    for (const Row& row : select(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "ORDER BY name"))
        names.append(row.text(u"name"));
    return names;
}

std::vector<ColumnInfo> Database::columns(const QString& table) const
{
    std::vector<ColumnInfo> result;
    for (const Row& row :
         select("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {table})) {
        ColumnInfo column{.name = row.text(u"name"),
                          .declaredType = row.text(u"type"),
                          .notNull = row.flag(u"notnull"),
                          .primaryKey = row.flag(u"pk"),
                          .defaultValue = row.text(u"dflt_value")};
        if (column.primaryKey) {
            int autoIncrement = 0;
            sqlite3_table_column_metadata(db_->getHandle(), nullptr, table.toUtf8().constData(),
                                          column.name.toUtf8().constData(), nullptr, nullptr, nullptr,
                                          nullptr, &autoIncrement);
            column.autoIncrement = autoIncrement != 0;
        }
        result.push_back(std::move(column));
    }
    return result;
}

void Database::backupTo(const QString& targetPath,
                        const std::function<void(int copied, int total)>& copied) const
{
    const QString temporary = targetPath + QStringLiteral(".part");
    QFile::remove(temporary);
    try {
        {
            SQLite::Database target(temporary.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            sqlite3_backup* backup =
                sqlite3_backup_init(target.getHandle(), "main", db_->getHandle(), "main");
            if (backup == nullptr) {
                const int code = sqlite3_errcode(target.getHandle());
                throw Error(Error::Kind::Io, fromUtf8(sqlite3_errmsg(target.getHandle())), code,
                            shownCause(Error::Kind::Io, code, targetPath));
            }
            // In parts of 4 MB or so, so that the caller can show how far the copy is.
            int stepResult = SQLITE_OK;
            do {
                stepResult = sqlite3_backup_step(backup, copied ? 1024 : -1);
                if (copied && stepResult == SQLITE_OK) {
                    const int total = sqlite3_backup_pagecount(backup);
                    copied(total - sqlite3_backup_remaining(backup), total);
                }
            } while (stepResult == SQLITE_OK);
            sqlite3_backup_finish(backup);
            if (stepResult != SQLITE_DONE)
                throw Error(Error::Kind::Io, fromUtf8(sqlite3_errstr(stepResult)), stepResult,
                            shownCause(Error::Kind::Io, stepResult, targetPath));
            target.exec("PRAGMA journal_mode=DELETE");
        }
        std::error_code error;
        std::filesystem::rename(temporary.toStdString(), targetPath.toStdString(), error);
        if (error)
            throw Error(Error::Kind::Io,
                        fromUtf8(error.message().c_str()) + QStringLiteral(": ") + targetPath);
    } catch (const SQLite::Exception& e) {
        QFile::remove(temporary);
        throw translate(e, {}, targetPath);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

QString Database::integrityCheck() const
{
    QStringList problems;
    for (const Row& row : select("PRAGMA integrity_check"))
        problems.append(row.value(0).toString());
    return problems.join(u'\n');
}

QString Database::quickCheck() const
{
    // The length checks of the text columns held when each row was written; evaluating them again
    // for every row would take a fifth of the check's time.
    db_->exec("PRAGMA ignore_check_constraints=ON");
    QStringList problems;
    try {
        for (const Row& row : select("PRAGMA quick_check"))
            problems.append(row.value(0).toString());
    } catch (...) {
        db_->exec("PRAGMA ignore_check_constraints=OFF");
        throw;
    }
    db_->exec("PRAGMA ignore_check_constraints=OFF");
    return problems.join(u'\n');
}

void Database::vacuum()
{
    executeScript("VACUUM");
}

Transaction::Transaction(Database& db) : db_(&db), level_(db.depth_)
{
    db_->refuseIfMoved();
    if (level_ == 0 && db_->checkPending()) {
        changesAtStart_ = db_->totalChanges();
        schemaAtStart_ = db_->schemaVersion();
    }
    if (level_ == 0)
        db_->control("BEGIN IMMEDIATE");
    else
        db_->control("SAVEPOINT sp" + std::to_string(level_));
    ++db_->depth_;
}

Transaction::Transaction(Transaction&& other) noexcept
    : db_(other.db_), level_(other.level_), done_(other.done_), changesAtStart_(other.changesAtStart_),
      schemaAtStart_(other.schemaAtStart_)
{
    other.done_ = true;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        if (level_ == 0) {
            db_->control("ROLLBACK");
        } else {
            const std::string name = "sp" + std::to_string(level_);
            db_->control("ROLLBACK TO " + name);
            db_->control("RELEASE " + name);
        }
    } catch (const Error&) {
        // The statement that failed has already been reported; SQLite may have rolled back itself.
    }
    --db_->depth_;
}

void Transaction::commit()
{
    if (done_)
        return;
    // Nothing changed while the check still runs: the end needs no lock on the file, so no wait.
    if (level_ == 0 && changesAtStart_ >= 0 && db_->checkPending() &&
        db_->totalChanges() == changesAtStart_ && db_->schemaVersion() == schemaAtStart_)
        db_->control("ROLLBACK");
    else if (level_ == 0)
        db_->control("COMMIT");
    else
        db_->control("RELEASE sp" + std::to_string(level_));
    done_ = true;
    --db_->depth_;
}

double val(QStringView text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact.append(c);
    qsizetype i = 0;
    const qsizetype n = compact.size();
    auto digits = [&] {
        while (i < n && compact[i].isDigit() && compact[i].unicode() < 128)
            ++i;
    };
    if (i < n && (compact[i] == u'-' || compact[i] == u'+'))
        ++i;
    const qsizetype mantissaStart = i;
    digits();
    if (i < n && compact[i] == u'.') {
        ++i;
        digits();
    }
    if (i == mantissaStart || (i == mantissaStart + 1 && compact[mantissaStart] == u'.'))
        return 0;
    qsizetype end = i;
    if (i < n && (compact[i] == u'e' || compact[i] == u'E' || compact[i] == u'd' || compact[i] == u'D')) {
        qsizetype j = i + 1;
        if (j < n && (compact[j] == u'-' || compact[j] == u'+'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && compact[j].isDigit() && compact[j].unicode() < 128)
            ++j;
        if (j > expStart) {
            compact[i] = u'e';
            end = j;
        }
    }
    bool ok = false;
    const double number = compact.left(end).toDouble(&ok);
    return ok ? number : 0;
}

} // namespace gv::sql
