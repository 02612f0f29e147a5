#include "core/NextNumbers.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/Lookups.h"
#include "platform/sql/Database.h"

#include <array>

namespace gv {

namespace {

struct RegField
{
    const char* column;
    bool numeric;
};

constexpr std::array<RegField, 10> regFields{{
    {"REGNOMMED", true},
    {"NOMMED", false},
    {"REGNOMsvid", true},
    {"REGNOMdoc", true},
    {"REGNOMUd", true},
    {"REGNOMAuto", true},
    {"seriasvid", false},
    {"seriaprilsvid", false},
    {"seriasvidauto", false},
    {"seriaprilsvidauto", false},
}};

// The SPSTUD columns of blank numbers: the same blank is written with or without the blank
// between its series and number.
bool isBlankColumn(const QString& column)
{
    static const QStringList blanks{QStringLiteral("DIPL"),
                                    QStringLiteral("PRIL"),
                                    QStringLiteral("NOMMED"),
                                    QStringLiteral("seriasvid"),
                                    QStringLiteral("seriaprilsvid"),
                                    QStringLiteral("seriasvidauto"),
                                    QStringLiteral("seriaprilsvidauto")};
    return blanks.contains(column, Qt::CaseInsensitive);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits at the end, without leading zeros.
QStringView trailingDigits(QStringView text)
{
    qsizetype start = text.size();
    while (start > 0 && isDigit(text[start - 1]))
        --start;
    while (start < text.size() - 1 && text[start] == u'0')
        ++start;
    return text.mid(start);
}

// Whether `a` stands above `b` among stored numbers.
bool above(const QString& a, const QString& b)
{
    const double va = sql::val(a);
    const double vb = sql::val(b);
    if (va != vb)
        return va > vb;
    const QStringView ta = trailingDigits(a);
    const QStringView tb = trailingDigits(b);
    if (ta.size() != tb.size())
        return ta.size() > tb.size();
    return ta.compare(tb) > 0;
}

// The highest of the query's values "d", trimmed; "" when there is none.
QString highest(const AppState& app, const std::string& sql, const sql::Params& params,
                bool withoutBlanks = false)
{
    QString best;
    try {
        for (const sql::Row& row : app.db().select(sql, params)) {
            QString value = row.text(u"d").trimmed();
            if (withoutBlanks)
                value.remove(QChar(u' '));
            if (!value.isEmpty() && (best.isEmpty() || above(value, best)))
                best = value;
        }
    } catch (const sql::Error& e) {
        app.log.failure(QStringLiteral("Ошибка запроса: ") + e.message());
    }
    return best;
}

} // namespace

QString NextNumber(QStringView text)
{
    qsizetype digitsFrom = text.size();
    while (digitsFrom > 0 && isDigit(text[digitsFrom - 1]))
        --digitsFrom;
    if (digitsFrom == text.size())
        return text.toString();
    QString digits = text.mid(digitsFrom).toString();
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return text.left(digitsFrom).toString() + digits;
}

namespace {

QVariant regNumberAfterOthers(const AppState& app, int field, qint64 currentRecordId, bool copyRecord)
{
    if (field < 0 || field >= static_cast<int>(regFields.size()))
        return {};
    const RegField& f = regFields[static_cast<std::size_t>(field)];
    const qint64 excluded = currentRecordId == 0 || copyRecord ? 0 : currentRecordId;
    const std::string column = f.column;
    if (f.numeric) {
        const QString top = GetSQLValue(app,
                                        "SELECT ifnull(" + column +
                                            ", ' ') AS p FROM SPSTUD WHERE ID <> ? "
                                            "ORDER BY val('0' || ifnull(" +
                                            column + ", '')) DESC LIMIT 1",
                                        {excluded}, u"p")
                                .toString()
                                .trimmed();
        const double next = sql::val(top) + 1;
        if (next != static_cast<double>(static_cast<qint64>(next)))
            return next;
        // One above the others' may be a number a deleted student's document carried.
        const QString free = FreeNumber(app, QString::fromLatin1(f.column),
                                        QString::number(static_cast<qint64>(next)), excluded)
                                 .value_or(QString::number(static_cast<qint64>(next)));
        return free.toLongLong();
    }
    // Blank numbers order as the diploma numbers do, so that "СВ 10" stands above "СВ 9".
    const QString top =
        highest(app, "SELECT " + column + " AS d FROM SPSTUD WHERE ID <> ? AND " + column + " IS NOT NULL",
                {excluded}, field == rnMedicalBlank);
    // The highest of mixed forms may be followed by one already held in the other form.
    const QString next = NextNumber(top.isEmpty() ? QStringLiteral("0") : top);
    return FreeNumber(app, QString::fromLatin1(f.column), next, excluded).value_or(next);
}

} // namespace

QVariant NextRegNumber(const AppState& app, int field, qint64 currentRecordId, bool copyRecord)
{
    // The lookups answer "" for numbers they could not read: "1" would be a number held already.
    const DamageWatch damage(app);
    QVariant next = regNumberAfterOthers(app, field, currentRecordId, copyRecord);
    return damage.met() ? QVariant() : next;
}

QString NextDiplNumber(const AppState& app, int kind, qint64 groupId, int numberKind)
{
    const DamageWatch damage(app);
    const bool registration = numberKind == 1;
    const std::string column = registration ? (kind == 0 ? "REGNOM" : "REGNOMdoc") : "DIPL";
    QString start = registration ? QStringLiteral("0") : QStringLiteral("00 СПА 0000000");
    QString found;
    if (groupId > 0)
        found = highest(app,
                        "SELECT " + column + " AS d FROM SPSTUD WHERE IDG = ? AND " + column + " IS NOT NULL",
                        {groupId});
    if (found.isEmpty())
        found = highest(app, "SELECT " + column + " AS d FROM SPSTUD WHERE " + column + " IS NOT NULL", {});
    if (!found.isEmpty())
        start = found;
    // The group's next number may be held in another group: the proposal goes on to a free one.
    const QString next = NextNumber(start);
    if (damage.met())
        return {};
    const std::optional<QString> free = FreeNumber(app, QString::fromStdString(column), next, 0);
    return damage.met() ? QString() : free.value_or(next);
}

QString HighestNumber(const QStringList& numbers)
{
    QString best;
    for (const QString& number : numbers) {
        const QString value = number.trimmed();
        if (!value.isEmpty() && (best.isEmpty() || above(value, best)))
            best = value;
    }
    return best;
}

std::optional<QString> FreeNumber(const AppState& app, const QString& column, const QString& proposal,
                                  qint64 excludedId)
{
    // The column comes from the callers' tables, never from outside text.
    const QString quotedColumn = QLatin1Char('"') + column + QLatin1Char('"');
    const bool blank = isBlankColumn(column);
    // A number a deleted student's document carried stays taken.
    const std::string held = (QStringLiteral("SELECT (SELECT count(*) FROM SPSTUD WHERE ID <> ?1 AND ") +
                              (blank ? QStringLiteral("replace(") + quotedColumn +
                                           QStringLiteral(", ' ', '') = replace(?2, ' ', '')")
                                     : quotedColumn + QStringLiteral(" = ?2")) +
                              QStringLiteral(") + (SELECT count(*) FROM NOMVYD WHERE pole = ?3 AND ") +
                              (blank ? QStringLiteral("replace(nomer, ' ', '') = replace(?2, ' ', ''))")
                                     : QStringLiteral("nomer = ?2)")))
                                 .toStdString();
    QString number = proposal;
    try {
        for (int tries = 0; app.db().scalar(held, {excludedId, number, column}).toLongLong() > 0; ++tries) {
            const QString next = NextNumber(number);
            if (next == number || tries >= 1000)
                return std::nullopt;
            number = next;
        }
    } catch (const sql::Error& e) {
        // A proposal only: the number is checked again when it is saved.
        app.log.failure(QStringLiteral("Ошибка запроса: ") + e.message());
        return std::nullopt;
    }
    return number;
}

} // namespace gv
