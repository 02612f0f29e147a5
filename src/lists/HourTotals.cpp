#include "lists/HourTotals.h"

#include "lists/Command.h"
#include "lists/RowOrder.h"

#include <QRegularExpression>

namespace gv::lists {

namespace {

const QString theoryTotal = QStringLiteral("ВСЕГО часов теоретического обучения:");
const QString drivingTotal = QStringLiteral("Итого");
const QString classroomLine = QStringLiteral("в том числе аудиторных часов:");

// What differs between a student's grades and a group's plan.
struct Rows
{
    Table table;
    QString name;  // EXAM or SPNAGR
    QString key;   // IDE or IDN
    QString owner; // ID or IDG
    QString scope; // the extra condition of a grades window's set, with ?2
    qint64 ownerId;
    int gradeSet;

    std::string sql(const QString& text) const { return text.toStdString(); }
    sql::Params params() const
    {
        return table == Table::Grades ? sql::Params{ownerId, gradeSet} : sql::Params{ownerId};
    }
    QString where() const { return name + QStringLiteral(".") + owner + QStringLiteral("=?1") + scope; }
};

qint64 lineKey(const sql::Database& db, const QString& name)
{
    return db.scalar("SELECT IDD FROM SPPRED WHERE NAIM=?1 AND isNotPred=1 ORDER BY IDD LIMIT 1", {name})
        .toLongLong();
}

std::optional<qint64> crossGrade(const sql::Database& db)
{
    const QVariant kind = db.scalar("SELECT IDB FROM SPBALL WHERE NAIM IN ('x', 'х') AND OCEN IN ('x', 'х') "
                                    "ORDER BY IDB LIMIT 1");
    if (kind.isNull() || kind.toLongLong() == 0)
        return std::nullopt;
    return kind.toLongLong();
}

bool drivingSchool(const sql::Database& db, qint64 groupId)
{
    return !db.scalar("SELECT coalesce(date_SA, '') || coalesce(date_PoA, '') FROM SPGRUP WHERE IDG=?1",
                      {groupId})
                .toString()
                .isEmpty();
}

// The row after `position` in the list, with whether its line is the classroom line (compared as
// lineKey finds lines: without regard to case).
std::optional<sql::Row> nextRow(const sql::Database& db, const Rows& rows, qint64 position)
{
    sql::Params params = rows.params();
    params.push_back(position);
    params.push_back(classroomLine);
    return db.first(rows.sql(QStringLiteral("SELECT ") + rows.name + QStringLiteral(".SORT, SPPRED.NAIM=?") +
                             QString::number(params.size()) + QStringLiteral(" AS followUp FROM ") +
                             rows.name + QStringLiteral(" LEFT JOIN SPPRED ON SPPRED.IDD=") + rows.name +
                             QStringLiteral(".IDD WHERE ") + rows.where() + QStringLiteral(" AND ") +
                             rows.name + QStringLiteral(".SORT>?") + QString::number(params.size() - 1) +
                             QStringLiteral(" ORDER BY ") + rows.name + QStringLiteral(".SORT")),
                    params);
}

qint64 positionOf(const sql::Database& db, const Rows& rows, qint64 row)
{
    return db
        .scalar(rows.sql(QStringLiteral("SELECT SORT FROM ") + rows.name + QStringLiteral(" WHERE ") +
                         rows.key + QStringLiteral("=?1")),
                {row})
        .toLongLong();
}

bool followedByClassroomRow(const sql::Database& db, const Rows& rows, qint64 totalRow)
{
    const std::optional<sql::Row> next = nextRow(db, rows, positionOf(db, rows, totalRow));
    return next && next->flag(u"followUp");
}

std::optional<qint64> computeTotals(AppState& app, const Rows& rows, qint64 selectedRow, bool driving,
                                    bool followUpAllowed)
{
    sql::Database& db = app.db();
    const QString totalName = driving ? drivingTotal : theoryTotal;
    // The selected row is the total row when its line is the total line as lineKey finds it: by the
    // column's collation, without regard to case.
    const bool selectedIsTotal =
        db.first(rows.sql(QStringLiteral("SELECT 1 FROM ") + rows.name +
                          QStringLiteral(" JOIN SPPRED ON SPPRED.IDD=") + rows.name +
                          QStringLiteral(".IDD WHERE ") + rows.name + QStringLiteral(".") + rows.key +
                          QStringLiteral("=?1 AND SPPRED.NAIM=?2")),
                 {selectedRow, totalName})
            .has_value();
    qint64 totalRow = selectedIsTotal ? selectedRow : 0;
    const qint64 totalLine = lineKey(db, totalName);
    if (totalLine == 0) {
        app.prompts.warn(QStringLiteral("В справочнике дисциплин не найдена строка \"") + totalName +
                         QStringLiteral("\". Добавьте значение в справочник с типом \"Заголовок раздела\""));
        return std::nullopt;
    }
    const QString what = driving ? QStringLiteral("Рассчитать ИТОГО количества часов")
                                 : QStringLiteral("Рассчитать ВСЕГО часов теоретического обучения");
    const QString question =
        totalRow != 0
            ? what + QStringLiteral(" и вписать в текущую строку? В сумму будут включены часы, указанные в "
                                    "строках выше.")
            : what + QStringLiteral(" и добавить такую строку? В сумму будут включены часы, указанные во "
                                    "всех строках.");
    if (!askQuestion(app.prompts, question))
        return std::nullopt;
    // The classroom row goes below only when the user wants it, as the plan and grade cards ask:
    // a "Нет" given there or here adds nothing.
    const QString followUpName =
        db.scalar("SELECT NAIM FROM SPPRED WHERE IDD=?1", {lineKey(db, classroomLine)}).toString();
    const bool addFollowUp =
        followUpAllowed && !followUpName.isEmpty() &&
        !(totalRow != 0 && followedByClassroomRow(db, rows, totalRow)) &&
        askQuestion(app.prompts, QStringLiteral("Добавить ниже строку \"%1\"?").arg(followUpName));

    const std::optional<qint64> cross = rows.table == Table::Grades ? crossGrade(db) : std::nullopt;
    const bool written = writeAll(
        app, QStringLiteral("Произошла ошибка во время записи итогового значения в базу данных"),
        [&](sql::Database& db) {
            if (totalRow == 0) {
                // The new row goes after every row of the list, whatever its own key.
                const qint64 last = db.scalar(rows.sql(QStringLiteral("SELECT coalesce(max(SORT), 0) FROM ") +
                                                       rows.name + QStringLiteral(" WHERE ") + rows.where()),
                                              rows.params())
                                        .toLongLong();
                if (rows.table == Table::Grades)
                    db.execute(
                        "INSERT INTO EXAM (IDD, ID, VidDokum, IDB, Auto) VALUES (?1, ?2, ?3, ?4, 0)",
                        {totalLine, rows.ownerId, rows.gradeSet, cross ? QVariant(*cross) : QVariant()});
                else
                    db.execute("INSERT INTO SPNAGR (IDD, IDG, Auto) VALUES (?1, ?2, 0)",
                               {totalLine, rows.ownerId});
                totalRow = db.lastInsertId();
                db.execute(rows.sql(QStringLiteral("UPDATE ") + rows.name +
                                    QStringLiteral(" SET SORT=max(?1, ?2) WHERE ") + rows.key +
                                    QStringLiteral("=?1")),
                           {totalRow, last + 1});
            }
            const qint64 position = positionOf(db, rows, totalRow);
            sql::Params params = rows.params();
            params.push_back(position);
            const QString positionParam = QStringLiteral("?") + QString::number(params.size());
            double sum = 0;
            for (const sql::Row& row :
                 db.select(rows.sql(QStringLiteral("SELECT ") + rows.name + QStringLiteral(".CH FROM ") +
                                    rows.name + QStringLiteral(" LEFT JOIN SPPRED ON SPPRED.IDD=") +
                                    rows.name + QStringLiteral(".IDD WHERE ") + rows.where() +
                                    QStringLiteral(" AND ") + rows.name + QStringLiteral(".SORT<") +
                                    positionParam + QStringLiteral(" AND (SPPRED.isNotPred=0 OR ") +
                                    rows.name + QStringLiteral(".IDD=0)")),
                           params))
                sum += hoursOf(row.text(u"CH"));
            db.execute(rows.sql(QStringLiteral("UPDATE ") + rows.name + QStringLiteral(" SET CH=?1 WHERE ") +
                                rows.key + QStringLiteral("=?2")),
                       {decimalText(sum), totalRow});

            if (!addFollowUp)
                return;
            const std::optional<sql::Row> next = nextRow(db, rows, position);
            if (next && next->flag(u"followUp"))
                return;
            const qint64 followUpLine = lineKey(db, classroomLine);
            if (followUpLine == 0)
                return;
            if (next && next->integer(u"SORT") == position + 1)
                shiftOrder(db, rows.table, rows.ownerId, position);
            if (rows.table == Table::Grades)
                db.execute(
                    "INSERT INTO EXAM (IDD, ID, VidDokum, IDB, SORT, Auto) VALUES (?1, ?2, ?3, ?4, ?5, 0)",
                    {followUpLine, rows.ownerId, rows.gradeSet, cross ? QVariant(*cross) : QVariant(),
                     position + 1});
            else
                db.execute("INSERT INTO SPNAGR (IDD, IDG, SORT, Auto) VALUES (?1, ?2, ?3, 0)",
                           {followUpLine, rows.ownerId, position + 1});
        },
        QStringLiteral(": "));
    if (!written)
        return std::nullopt;
    return totalRow;
}

} // namespace

double hoursOf(const QString& hours)
{
    QString text = hours;
    text.replace(u',', u'.');
    double value = sql::val(text);
    if (text.contains(QStringLiteral("недел")))
        value *= 36;
    return value;
}

std::optional<qint64> totalHoursOfGrades(AppState& app, const TotalsRequest& request)
{
    if (request.studentId <= 0) {
        if (request.listHasRows)
            app.prompts.show(
                {.text = QStringLiteral("Для расчета итогового количества часов сначала выберите нужного "
                                        "студента из списка, затем в нижней таблице выберите строку, в "
                                        "которую нужно вписать итоговое количество часов, после этого "
                                        "повторите операцию."),
                 .icon = Icon::None});
        else
            app.prompts.warn(
                QStringLiteral("Список студентов пуст. Заполните список студентов, выберите нужного "
                               "студента из списка, затем в нижней таблице выберите строку, в которую "
                               "нужно вписать итоговое количество часов, после этого повторите операцию."));
        return std::nullopt;
    }
    const qint64 group =
        app.db().scalar("SELECT IDG FROM SPSTUD WHERE ID=?1", {request.studentId}).toLongLong();
    const Rows rows{Table::Grades,
                    QStringLiteral("EXAM"),
                    QStringLiteral("IDE"),
                    QStringLiteral("ID"),
                    QStringLiteral(" AND EXAM.VidDokum=?2"),
                    request.studentId,
                    request.gradeSet};
    return computeTotals(app, rows, request.selectedRow, drivingSchool(app.db(), group),
                         !drivingSchool(app.db(), request.groupId));
}

std::optional<qint64> totalHoursOfPlan(AppState& app, const TotalsRequest& request)
{
    if (!request.listHasRows) {
        app.prompts.warn(
            QStringLiteral("Список учебных групп пуст. Введите группу в справочник учебных групп, после "
                           "этого повторите операцию."));
        return std::nullopt;
    }
    if (request.groupId <= 0 ||
        app.db().scalar("SELECT count(*) FROM SPGRUP WHERE IDG=?1", {request.groupId}).toLongLong() == 0) {
        app.prompts.warn(
            QStringLiteral("Выберите учебную группу из списка, затем в таблице выделите строку, в которую "
                           "нужно вписать итоговое количество часов, после этого повторите операцию."));
        return std::nullopt;
    }
    const bool driving = drivingSchool(app.db(), request.groupId);
    const Rows rows{Table::StudyPlans,
                    QStringLiteral("SPNAGR"),
                    QStringLiteral("IDN"),
                    QStringLiteral("IDG"),
                    QString(),
                    request.groupId,
                    0};
    return computeTotals(app, rows, request.selectedRow, driving, !driving);
}

} // namespace gv::lists
