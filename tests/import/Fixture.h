#pragma once

#include "import/SheetReading.h"
#include "platform/sql/Database.h"
#include "support/Office.h"
#include "support/database/DatabaseFixture.h"

#include <QString>

namespace gv::test {

// Rows of texts as a sheet holds them; "" is an empty cell.
inline import::Grid grid(std::initializer_list<QStringList> rows)
{
    import::Grid result;
    for (const QStringList& row : rows) {
        QVariantList line;
        for (const QString& text : row)
            line.append(text.isEmpty() ? QVariant() : QVariant(text));
        result.append(line);
    }
    return result;
}

inline import::ImportRows rowsOf(std::initializer_list<QStringList> rows)
{
    import::ImportRows result;
    for (const QStringList& cells : rows)
        result.push_back({.cells = cells, .mark = {}});
    return result;
}

// The working database with a group "ИС-41" of two students and a plan of its own.
class ImportFixture : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        group = insert("INSERT INTO SPGRUP (NAIM) VALUES ('ИС-41')");
        ivanov = insert("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (?, 'Иванов', 'Иван', 'Иванович')",
                        {group});
        // Entered without a patronymic: stored as Null.
        lee = insert("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (?, 'Ли', 'Анна', NULL)", {group});
        maths = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Математика', 0)");
        history = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('История', 0)");
        finalExam = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Итоговый экзамен', 2)");
    }

    qint64 insert(const char* sql, const sql::Params& params = {})
    {
        db().execute(sql, params);
        return db().lastInsertId();
    }
    qint64 count(const char* sql, const sql::Params& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
    qint64 gradeKind(const char* symbol)
    {
        return db().scalar("SELECT IDB FROM SPBALL WHERE OCEN = ?", {QString::fromUtf8(symbol)}).toLongLong();
    }

    qint64 group = 0, ivanov = 0, lee = 0;
    qint64 maths = 0, history = 0, finalExam = 0;
};

} // namespace gv::test
