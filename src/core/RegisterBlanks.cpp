#include "core/RegisterBlanks.h"

#include "platform/sql/Database.h"

namespace gv {

bool blankRegisterOn(const sql::Database& db)
{
    const auto inf = db.first("SELECT reestr FROM INF");
    return inf && inf->flag(u"reestr");
}

qint64 chosenPrintingHouse(const sql::Database& db)
{
    const auto inf = db.first("SELECT IDT FROM INF");
    return inf ? inf->integer(u"IDT") : 0;
}

std::optional<RegisterBlank> findRegisterBlank(const sql::Database& db, const QString& typed,
                                               const BlankScope& scope)
{
    const QString wanted = QString(typed).remove(u' ');
    if (wanted.isEmpty())
        return std::nullopt;
    const auto row =
        db.first("SELECT BLANK.idbl, BLANK.nomser, BLANK.status FROM BLANK JOIN BLANK_DOC ON BLANK.IDBD = "
                 "BLANK_DOC.IDBD "
                 "WHERE BLANK_DOC.idt = ? AND (? = 0 OR (BLANK_DOC.tipDoc = ? AND BLANK_DOC.vidDoc = ?)) AND "
                 "replace(BLANK.nomser, ' ', '') = ? ORDER BY BLANK.idbl LIMIT 1",
                 {scope.printingHouse, scope.part, scope.part, scope.kind, wanted});
    if (!row)
        return std::nullopt;
    return RegisterBlank{.id = row->integer(u"idbl"),
                         .nomser = row->text(u"nomser"),
                         .status = static_cast<int>(row->integer(u"status"))};
}

QString firstFreeBlank(const sql::Database& db, int part, int kind, const char* holderColumn,
                       qint64 studentId, const std::array<QString, 2>& reserved)
{
    const std::string holder = std::string("replace(") + holderColumn + ", ' ', '')";
    return db
        .scalar(
            "SELECT BLANK.nomser FROM BLANK JOIN BLANK_DOC ON BLANK.IDBD = BLANK_DOC.IDBD "
            "WHERE BLANK_DOC.idt = ? AND BLANK_DOC.tipDoc = ? AND BLANK_DOC.vidDoc = ? AND BLANK.status = 0 "
            "AND replace(BLANK.nomser, ' ', '') NOT IN (SELECT " +
                holder + " FROM SPSTUD WHERE ID <> ? AND " + holderColumn +
                " IS NOT NULL) AND replace(BLANK.nomser, ' ', '') NOT IN (?, ?) "
                "ORDER BY val(substr(BLANK.nomser, instr(BLANK.nomser, ' ') + 1)), BLANK.idbl",
            {chosenPrintingHouse(db), part, kind, studentId, QString(reserved[0]).remove(u' '),
             QString(reserved[1]).remove(u' ')})
        .toString();
}

} // namespace gv
