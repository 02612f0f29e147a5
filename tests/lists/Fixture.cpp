#include "Fixture.h"

#include "support/database/DatabaseFixture.h"

namespace gv::test {

ListsFixture::ListsFixture()
{
    useDatabase(app);
    // A small college of its own beside the working reference rows.
    db().execute("UPDATE INF SET prAct=1");
    for (const char* table : {"SPGRUP", "SPSTUD", "SPNAGR", "EXAM", "SPBALL", "SPPRED", "NAMETABLE"})
        db().execute(std::string("DELETE FROM ") + table);
    groupB = insert("INSERT INTO SPGRUP (NAIM) VALUES (?1)", {QStringLiteral("Б 31")});
    groupP = insert("INSERT INTO SPGRUP (NAIM) VALUES (?1)", {QStringLiteral("П 31")});
    ivanov =
        insert("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (?1, 'Иванов', 'Иван', 'Иванович')", {groupB});
    petrova = insert("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (?1, 'Петрова', 'Анна', 'Сергеевна')",
                     {groupB});
    sidorov =
        insert("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (?1, 'Сидоров', 'Пётр', NULL)", {groupP});
    for (const char* const symbol : {"х", "5", "4", "3", "+"})
        insert("INSERT INTO SPBALL (OCEN, NAIM) VALUES (?1, ?1)", {QString::fromUtf8(symbol)});
    db().execute("UPDATE SPBALL SET NAIM='хорошо' WHERE OCEN='4'");
    philosophy = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Основы философии', 0)", {});
    history = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('История', 0)", {});
    exam = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Государственный экзамен', 2)", {});
    total =
        insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('ВСЕГО часов теоретического обучения:', 1)", {});
    classroom =
        insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('в том числе аудиторных часов:', 1)", {});
    const std::pair<qint64, const char*> plan[] = {
        {philosophy, "72"}, {history, "1,5 недели"}, {exam, "18"}, {history, "36"}};
    int sort = 1;
    for (const auto& [line, hours] : plan)
        insert("INSERT INTO SPNAGR (IDG, IDD, CH, SORT) VALUES (?1, ?2, ?3, ?4)",
               {groupP, line, QString::fromUtf8(hours), sort++});
}

qint64 ListsFixture::insert(const char* sql, const sql::Params& params)
{
    db().execute(sql, params);
    return db().lastInsertId();
}

} // namespace gv::test
