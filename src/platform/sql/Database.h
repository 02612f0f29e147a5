#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

namespace gv::sql {

// A failed statement, open or copy. message() keeps the engine's text and the statement, for the
// log; shown() names the cause and the file in the user's words.
class Error : public std::runtime_error
{
public:
    // Damaged: the engine met a damaged page. ReadOnly: the file, ReadOnlyFolder: its folder
    // cannot be written, so that the file could only be read. Unreadable: the file may not be read.
    enum class Kind {
        Statement,
        Busy,
        NotADatabase,
        Damaged,
        ReadOnly,
        ReadOnlyFolder,
        Unreadable,
        TooLong,
        Io
    };
    // `shown` defaults to `message`, for texts that are the user's words already.
    Error(Kind kind, const QString& message, int code = 0, QString shown = {});
    Kind kind() const { return kind_; }
    int code() const { return code_; } // the engine's result code, 0 when none
    bool diskFull() const;
    bool damaged() const { return kind_ == Kind::Damaged || kind_ == Kind::NotADatabase; }
    QString message() const { return QString::fromUtf8(what()); }
    QString shown() const { return shown_.isEmpty() ? message() : shown_; }
    // shown() of a database error, the text of any other.
    static QString shownOf(const std::exception& e);

private:
    Kind kind_;
    int code_;
    QString shown_;
};

// Bound parameter values; a null QVariant binds SQL NULL.
using Params = std::vector<QVariant>;

// Column names of one result, looked up without regard to case.
class Columns
{
public:
    explicit Columns(QStringList names);
    int count() const { return static_cast<int>(names_.size()); }
    const QString& name(int column) const { return names_[column]; }
    int indexOf(QStringView name) const; // -1 when absent

private:
    QStringList names_;
    QStringList folded_;
};

// One result row: Null and "" stay distinct; integers come back as qint64, reals as double.
class Row
{
public:
    Row(std::shared_ptr<const Columns> columns, std::vector<QVariant> values);

    QVariant value(QStringView field) const; // throws Error for an unknown field
    QVariant value(int column) const;
    QVariant operator[](QStringView field) const { return value(field); }
    bool has(QStringView field) const { return columns_->indexOf(field) >= 0; }
    bool isNull(QStringView field) const { return value(field).isNull(); }
    QString text(QStringView field) const;   // Null gives ""
    qint64 integer(QStringView field) const; // Null or text gives the leading number
    double real(QStringView field) const;
    bool flag(QStringView field) const; // any non-zero value is True
    int columnCount() const { return columns_->count(); }
    const QString& columnName(int column) const { return columns_->name(column); }

private:
    std::shared_ptr<const Columns> columns_;
    std::vector<QVariant> values_;
};

struct ColumnInfo
{
    QString name;
    QString declaredType; // as written in the file, e.g. "TEXT(30)"
    bool notNull = false;
    bool primaryKey = false;
    bool autoIncrement = false; // the key is never reused
    QString defaultValue;
};

class Transaction;

// The one open database file, locked for this process from opening to closing.
class Database
{
public:
    // CheckAside: an existing file whose quick check runs on a read-only connection of its own
    // while this one reads; see awaitCheck().
    enum class Mode { OpenExisting, Create, CheckAside };

    // Opens or creates `path` for exclusive use. Throws Error: Busy when another program holds the
    // file, NotADatabase when it is no database, Damaged, Unreadable, ReadOnly or ReadOnlyFolder; the
    // file is then left untouched. A file in WAL mode keeps it until useRollbackJournal().
    static std::unique_ptr<Database> open(const QString& path, Mode mode = Mode::OpenExisting);
    // True when another connection, of this process or another, holds `path` locked. Reads only.
    static bool isHeld(const QString& path);
    // True when a folder on the way to `path` may not be searched, so that the file cannot be
    // told apart from a missing one.
    static bool isUnreachable(const QString& path);
    // An in-memory database with the same functions and collation, for tests and scratch work.
    static std::unique_ptr<Database> openInMemory();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }

    std::vector<Row> select(std::string_view sql, const Params& params = {}) const;
    std::optional<Row> first(std::string_view sql, const Params& params = {}) const;
    // The first column of the first row, or a null QVariant when there is none.
    QVariant scalar(std::string_view sql, const Params& params = {}) const;
    // Runs one statement; answers the number of rows it changed.
    int execute(std::string_view sql, const Params& params = {});
    // The same, keeping the statement prepared for the next call with the same text: for a
    // statement that one command runs for each of many rows.
    int executeRepeated(std::string_view sql, const Params& params = {});
    // Runs several statements without parameters (schema scripts).
    void executeScript(std::string_view sql);
    qint64 lastInsertId() const;

    // Nested calls become savepoints; see Transaction.
    Transaction transaction();

    bool tableExists(const QString& table) const;
    QStringList tableNames() const;
    std::vector<ColumnInfo> columns(const QString& table) const;

    // Consistent copy through the backup API: the lock on this file is kept. `copied`, when given,
    // is told the pages copied and the file's pages between parts of the copy.
    void backupTo(const QString& targetPath,
                  const std::function<void(int copied, int total)>& copied = {}) const;
    QString integrityCheck() const; // "ok" when sound
    QString quickCheck() const;     // the same without matching indexes to their tables
    // Leaves WAL mode for the rollback journal; called once the file is known to be ours.
    void useRollbackJournal();
    // Called once, with the engine's text, when a statement meets a damaged file.
    void setDamageNotice(std::function<void(const QString& detail)> notice);
    // True once a statement has met damage in this file.
    bool damageMet() const { return damageMet_ > 0; }
    // How many statements have met damage: a step that compares it before and after knows that
    // it met damage itself, although forgiving lookups answered "" or 0 for it.
    int damageCount() const { return damageMet_; }
    void vacuum();
    // True when the file at path() is no longer the one this connection writes: deleted or moved
    // by another program. A write is then refused, so that nothing more goes into a file no one
    // will find; the notice is called once, before the first refusal.
    bool hasMoved() const;
    void setMovedNotice(std::function<void()> notice);
    // Goes on in `path`, a sound copy of this file made after another program moved or deleted it:
    // every holder of this connection reads and writes the copy from now on, and a move of the copy
    // is noticed again. Outside a transaction only; throws Error as open() does, keeping this file.
    void continueIn(const QString& path);

    // The check of a file opened with CheckAside. Until it ends this connection holds the file
    // shared, so that another program can read but never write it; then it takes the file for
    // itself. A statement that writes waits for the check first, and is refused (Damaged) when the
    // check found damage: nothing is written to a damaged file.
    bool checkPending() const; // its result not taken yet
    bool checkRunning() const; // still at work
    // Waits for the check; its result, "ok" when sound, also when no check ran aside.
    QString awaitCheck();
    // Called on the interface thread when the check has ended, with its result.
    void setCheckDone(std::function<void(const QString& result)> done);

    SQLite::Database& handle() { return *db_; }

private:
    Database(QString path, std::unique_ptr<SQLite::Database> db);
    friend class Transaction;
    // `lockLater`: the exclusive lock waits for the check aside.
    void setUp(bool exclusive, bool lockLater);
    bool isWal() const;
    bool takeLock(); // the exclusive lock, held from then on; false when another program reads
    void control(std::string_view sql); // a transaction's own statements, never refused
    qint64 totalChanges() const;
    qint64 schemaVersion() const;
    // While the check runs: a write outside a transaction runs in one of its own, which needs the
    // file only when it changed something.
    bool writesAlone(std::string_view sql) const;
    Error noticed(Error error) const; // tells of damage once, then answers the error
    void refuseIfMoved();             // before a write outside a transaction, and at its start
    void beforeWrite();               // refuses a file found damaged or moved
    void startCheckAside();
    void collectCheck(); // waits for the thread and takes its result; runs no statement here
    Error damagedByCheck() const;

    QString path_;
    std::unique_ptr<SQLite::Database> db_;
    int depth_ = 0;
    struct Prepared;
    std::unique_ptr<Prepared> prepared_; // after db_: its statements end first
    std::function<void(const QString&)> damageNotice_;
    mutable int damageMet_ = 0;
    std::function<void()> movedNotice_;
    bool movedNoticed_ = false;
    QString checkResult_ = QStringLiteral("ok");
    bool locked_ = true;
    struct AsideCheck;
    std::unique_ptr<AsideCheck> aside_; // last: its thread ends before the connection closes
};

// Rolls back unless committed. The outermost one is a transaction, inner ones savepoints.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction& operator=(Transaction&&) = delete;
    void commit();

private:
    Database* db_;
    int level_;
    bool done_ = false;
    // While the check runs aside: the changes and the schema at the start, so that a transaction
    // that changed nothing ends without waiting for the check.
    qint64 changesAtStart_ = -1;
    qint64 schemaAtStart_ = -1;
};

// Jet's Val(): the leading number of a text, blanks anywhere skipped; 0 when there is none.
double val(QStringView text);

} // namespace gv::sql
