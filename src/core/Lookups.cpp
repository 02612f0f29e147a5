#include "core/Lookups.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Prompts.h"

namespace gv {

namespace {

void logFailure(const AppState& app, const QString& what)
{
    app.log.failure(QStringLiteral("Ошибка запроса: ") + what);
}

// Forgiving statements also accept a trailing ";" as the stored queries have it.
std::string_view withoutSemicolon(std::string_view sql)
{
    while (!sql.empty() && (sql.back() == ';' || sql.back() == ' ' || sql.back() == '\n'))
        sql.remove_suffix(1);
    return sql;
}

} // namespace

QString notReadStatus(const QString& what, const sql::Error& error)
{
    return error.damaged() ? DamageWatch::stopped(what)
                           : what + QStringLiteral(": ошибка чтения базы данных, подробности записаны в "
                                                   "журнал программы.");
}

DamageWatch::DamageWatch(const AppState& app)
    : db_(app.hasDb() ? &app.db() : nullptr), count_(db_ ? db_->damageCount() : 0)
{
}

bool DamageWatch::met() const
{
    return db_ && db_->damageCount() != count_;
}

QString DamageWatch::stopped(const QString& what)
{
    return what + QStringLiteral(": файл базы данных поврежден.");
}

QVariant GetSQLValue(const AppState& app, std::string_view sql, const sql::Params& params, QStringView field)
{
    try {
        const std::optional<sql::Row> row = app.db().first(sql, params);
        if (!row)
            return QString();
        return row->value(field);
    } catch (const sql::Error& e) {
        logFailure(app, e.message());
        return QString();
    }
}

qint64 CountRecords(const AppState& app, std::string_view sql, const sql::Params& params)
{
    try {
        const std::string counted = "SELECT count(*) FROM (" + std::string(withoutSemicolon(sql)) + ")";
        return app.db().scalar(counted, params).toLongLong();
    } catch (const sql::Error& e) {
        logFailure(app, e.message());
        return 0;
    }
}

double numberOf(const QVariant& value)
{
    if (value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return static_cast<double>(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    default:
        return sql::val(QString(QStringLiteral("0") + value.toString()));
    }
}

double KeyToID(QStringView key)
{
    QString digits = key.toString();
    digits.remove(QChar(u'R'), Qt::CaseSensitive);
    return sql::val(QString(QStringLiteral("0") + digits));
}

bool ShiftSort(const AppState& app, qint64 sort, qint64 parentId, Table table)
{
    const std::string_view statement = table == Table::Grades
                                           ? "UPDATE EXAM SET SORT = SORT + 1 WHERE SORT > ? AND ID = ?"
                                           : "UPDATE SPNAGR SET SORT = SORT + 1 WHERE SORT > ? AND IDG = ?";
    try {
        return app.db().execute(statement, {sort, parentId}) > 0;
    } catch (const sql::Error& e) {
        app.log.write(QStringLiteral("Не удалось добавить строку. Ошибка: ") + e.message());
        app.prompts.warn(QStringLiteral("Не удалось добавить строку. Ошибка: ") + e.shown());
        return false;
    }
}

void PlaceAfterSiblings(sql::Database& db, Table table, qint64 rowId)
{
    if (table == Table::Grades)
        db.executeRepeated("UPDATE EXAM SET SORT = max(IDE, (SELECT coalesce(max(o.SORT), 0) + 1 FROM EXAM o "
                           "WHERE o.ID = EXAM.ID AND o.IDE <> EXAM.IDE)) WHERE IDE = ?",
                           {rowId});
    else
        db.executeRepeated(
            "UPDATE SPNAGR SET SORT = max(IDN, (SELECT coalesce(max(o.SORT), 0) + 1 FROM SPNAGR o "
            "WHERE o.IDG = SPNAGR.IDG AND o.IDN <> SPNAGR.IDN)) WHERE IDN = ?",
            {rowId});
}

} // namespace gv
