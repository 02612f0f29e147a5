#include "mainwindow/StartupCorrections.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/TemplateFolders.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

namespace gv {

namespace {

template <typename Step> void guarded(AppState& state, Step step)
{
    if (!state.hasDb())
        return;
    try {
        step(state.db());
    } catch (const sql::Error& error) {
        state.log.failure(error.message());
    }
}

} // namespace

std::optional<bool> keepsBlankRegister(AppState& state)
{
    std::optional<bool> keeps;
    guarded(state, [&](sql::Database& db) {
        if (const auto row = db.first("SELECT reestr FROM INF LIMIT 1"))
            keeps = row->flag(u"reestr");
    });
    return keeps;
}

bool offerLegalAct2023(AppState& state, const QDate& today)
{
    bool switched = false;
    guarded(state, [&](sql::Database& db) {
        const double act = sql::val(db.scalar("SELECT prAct FROM INF LIMIT 1").toString());
        if (act == 2 || today < QDate(2023, 3, 1))
            return;
        const QString question =
            QStringLiteral(
                "Внимание! С 1 марта 2023 года вступил в силу приказ Министерства просвещения "
                "Российской Федерации от 14.10.2022 № 906 \"Об утверждении Порядка заполнения, учета "
                "и выдачи дипломов о среднем профессиональном образовании и их дубликатов\".") +
            QStringLiteral("\r\n") +
            QStringLiteral("При переходе на действующий правовой акт шаблоны для печати выпускных документов "
                           "будут браться из папки \"Шаблоны 2023\". Выполнить сейчас?");
        if (state.prompts.ask(question, Buttons::YesNo) != Answer::Yes)
            return;
        db.execute("UPDATE INF SET prAct = 2 WHERE IDLU = (SELECT MIN(IDLU) FROM INF)");
        setTemplateFolders(state);
        switched = true;
    });
    return switched;
}

void removeObsoletePrintingHouse(AppState& state, const QString& name)
{
    if (name.trimmed().isEmpty())
        return;
    guarded(state, [&](sql::Database& db) {
        db.execute("DELETE FROM SPTPGR WHERE IDT = (SELECT MIN(IDT) FROM SPTPGR WHERE NAIM = ?)", {name});
    });
}

void renameLevels(AppState& state)
{
    guarded(state, [](sql::Database& db) {
        // NOCASE is the Russian case-blind collation: "Базовой" matches too, "базовой школы" does not.
        auto transaction = db.transaction();
        db.execute("UPDATE SPUR SET NAIM = ? WHERE NAIM = ? COLLATE NOCASE",
                   {QStringLiteral("базовый уровень"), QStringLiteral("базовой")});
        db.execute("UPDATE SPUR SET NAIM = ? WHERE NAIM = ? COLLATE NOCASE",
                   {QStringLiteral("профильный уровень"), QStringLiteral("углубленной")});
        transaction.commit();
    });
}

void resetEmptyAutoMarks(AppState& state)
{
    guarded(state, [](sql::Database& db) { db.execute("UPDATE EXAM SET Auto = 0 WHERE Auto IS NULL"); });
    guarded(state, [](sql::Database& db) { db.execute("UPDATE SPNAGR SET Auto = 0 WHERE Auto IS NULL"); });
}

} // namespace gv
