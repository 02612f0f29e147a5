#include "database/SpecialityCodes.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "database/Check.h"
#include "database/Rows.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

namespace gv::database {

namespace {

// The code of a "code name" text and its name part (from the first blank on), trimmed first.
const char* codeOf = "substr(trim(%1), 1, instr(trim(%1), ' ') - 1)";
const char* nameOf = "substr(trim(%1), instr(trim(%1), ' '))";

QString part(const char* pattern, const char* column)
{
    return QString::fromLatin1(pattern).arg(QString::fromLatin1(column));
}

void refresh(sql::Database& db, const Paths& paths)
{
    sql::Transaction transaction = db.transaction();
    db.execute("CREATE TEMP TABLE code_list (position INTEGER PRIMARY KEY, TipDoc TEXT, TipEdu TEXT, "
               "CodNP TEXT, code TEXT, name TEXT COLLATE NOCASE, target INTEGER)");
    Rows list = builtInSpecialityCodes(paths);
    list.table = QStringLiteral("code_list");
    insertRows(db, list);
    db.execute(QStringLiteral("UPDATE code_list SET code = %1, name = %2")
                   .arg(part(codeOf, "CodNP"), part(nameOf, "CodNP"))
                   .toStdString());
    const QString storedCode = part(codeOf, "s.CodNP");
    const QString storedName = part(nameOf, "s.CodNP");
    const QString splittable = QStringLiteral("instr(trim(s.CodNP), ' ') > 0");
    db.execute(QStringLiteral("UPDATE code_list SET target = coalesce("
                              "(SELECT min(IDSH) FROM SPSHABLON s WHERE %3 AND %1 = code_list.code), "
                              "(SELECT min(IDSH) FROM SPSHABLON s WHERE %3 AND %2 = code_list.name "
                              "AND %1 NOT IN (SELECT code FROM code_list)))")
                   .arg(storedCode, storedName, splittable)
                   .toStdString());
    db.execute("INSERT INTO SPSHABLON (TipDoc, TipEdu, CodNP) SELECT TipDoc, TipEdu, CodNP FROM code_list "
               "WHERE target IS NULL ORDER BY position");
    // An empty value of the list leaves the stored one; letter case counts as a change.
    db.execute(
        "UPDATE SPSHABLON SET "
        "TipDoc = coalesce(l.TipDoc, SPSHABLON.TipDoc), TipEdu = coalesce(l.TipEdu, SPSHABLON.TipEdu), "
        "CodNP = coalesce(l.CodNP, SPSHABLON.CodNP) FROM code_list l WHERE SPSHABLON.IDSH = l.target AND ("
        "(l.TipDoc IS NOT NULL AND SPSHABLON.TipDoc IS NOT l.TipDoc COLLATE BINARY) OR "
        "(l.TipEdu IS NOT NULL AND SPSHABLON.TipEdu IS NOT l.TipEdu COLLATE BINARY) OR "
        "SPSHABLON.CodNP IS NOT l.CodNP COLLATE BINARY)");
    db.execute("DROP TABLE temp.code_list");
    transaction.commit();
}

} // namespace

void updateSpecialityCodes(AppState& app)
{
    if (!app.prompts.confirm(QStringLiteral("Обновить коды специальностей?")))
        return;
    try {
        refresh(app.db(), app.paths);
    } catch (const std::exception& e) {
        app.log.write(QStringLiteral("Коды специальностей не обновлены: ") + QString::fromUtf8(e.what()));
        app.prompts.warn(QStringLiteral("Не удалось обновить коды специальностей: ") +
                         sql::Error::shownOf(e));
        return;
    }
    app.prompts.inform(QStringLiteral("Сведения обновлены."));
}

} // namespace gv::database
