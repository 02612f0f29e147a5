#include "core/Log.h"
#include "database/Check.h"
#include "database/DatabaseFile.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

#include <array>

namespace gv::database {

namespace {

struct Renaming
{
    const char16_t* from;
    const char16_t* to;
};

constexpr std::array<Renaming, 2> levels{{
    {u"базового уровня", u"базовой"},
    {u"повышенного уровня", u"углубленной"},
}};

constexpr std::array<Renaming, 4> studyForms{{
    {u"очное обучение", u"очная"},
    {u"очно-заочное (вечернее) обучение", u"очно-заочная (вечерняя)"},
    {u"заочное обучение", u"заочная"},
    {u"экстернат", u"экстернат"},
}};

// The fixed lines of the supplement; from the sixth on they are section headings.
constexpr std::array<const char16_t*, 12> supplementLines{
    u"Учебная практика",
    u"Производственная практика (по профилю специальности)",
    u"Производственная практика (преддипломная)",
    u"Выпускная квалификационная работа на тему",
    u"Государственный экзамен",
    u"Учебная и производственные практики",
    u"Курсовые работы (курсовое проектирование)",
    u"Итоговый экзамен по отдельным дисциплинам",
    u"ВСЕГО часов теоретического обучения:",
    u"в том числе аудиторных часов:",
    u"в том числе:",
    u"Государственная (итоговая) аттестация",
};
constexpr std::size_t firstHeading = 5;

void rename(sql::Database& db, const char* table, const Renaming& renaming)
{
    // Names compare trimmed and without regard to case.
    db.execute(QStringLiteral("UPDATE %1 SET NAIM = ? WHERE lower(trim(NAIM)) = ?")
                   .arg(QString::fromLatin1(table))
                   .toStdString(),
               {QString::fromUtf16(renaming.to), QString::fromUtf16(renaming.from)});
}

void correctLevels(sql::Database& db)
{
    for (const Renaming& renaming : levels)
        rename(db, "SPUR", renaming);
}

void addCrossGrade(sql::Database& db)
{
    // The Cyrillic "х" and the Latin "x" both count as present.
    db.execute("INSERT INTO SPBALL (NAIM, OCEN) SELECT 'х', 'х' WHERE NOT EXISTS (SELECT 1 FROM SPBALL "
               "WHERE OCEN IN ('х', 'x') AND NAIM IN ('х', 'x'))");
}

void correctDocumentKinds(sql::Database& db)
{
    db.execute("UPDATE SPVDOC SET NAIM = CASE "
               "WHEN lower(substr(trim(NAIM), 1, 15)) = 'диплом о высшем' "
               "THEN 'документ о высшем' || lower(substr(trim(NAIM), 16)) "
               "ELSE lower(substr(trim(NAIM), 1, 1)) || substr(trim(NAIM), 2) END "
               "WHERE trim(NAIM) <> '' AND (lower(substr(trim(NAIM), 1, 15)) = 'диплом о высшем' "
               "OR substr(trim(NAIM), 1, 1) = upper(substr(trim(NAIM), 1, 1)) COLLATE BINARY)");
}

void correctSupplementLines(sql::Database& db)
{
    for (std::size_t p = 0; p < supplementLines.size(); ++p) {
        const QString line = QString::fromUtf16(supplementLines[p]);
        const bool heading = p >= firstHeading;
        db.execute("INSERT INTO SPPRED (NAIM, isNotPred) SELECT ?, ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM SPPRED WHERE NAIM = ?)",
                   {line, heading ? QVariant(1) : QVariant(), line});
        if (heading)
            db.execute(
                "UPDATE SPPRED SET isNotPred = 1 WHERE IDD = (SELECT min(IDD) FROM SPPRED WHERE NAIM = ?)",
                {line});
    }
}

void correctStudyForms(sql::Database& db)
{
    // The first old name that matches decides; the new names match none of the old ones but the last.
    for (const Renaming& renaming : studyForms)
        rename(db, "SPFORM", renaming);
}

} // namespace

void correctReferences2013(const CheckContext& check)
{
    sql::Database& db = check.db;
    bool hadErrors = false;
    const std::array steps{correctLevels, addCrossGrade, correctDocumentKinds, correctSupplementLines,
                           correctStudyForms};
    for (const auto step : steps) {
        try {
            sql::Transaction transaction = db.transaction();
            step(db);
            transaction.commit();
        } catch (const sql::Error& e) {
            check.log.write(QStringLiteral("Корректировка справочников: ") + e.message());
            hadErrors = true;
        }
    }
    const QString codeHint = QStringLiteral(
        "Вам необходимо вручную в справочнике специальностей и групп в полном наименовании "
        "специальности/профессии добавить в начале цифровой код специальности/профессии, например, "
        "\"080201 Менеджмент (по отраслям)\".");
    if (hadErrors) {
        check.prompts.inform(QStringLiteral("База данных скорректирована с ошибками. Поверьте правильность "
                                            "заполнения справочников в соответствии с новой инструкцией по "
                                            "заполнению. Также ") +
                             codeHint);
        return;
    }
    try {
        db.execute("UPDATE INF SET appMajor = ?, appMinor = ?, appRevision = ?",
                   {programVersion.major, programVersion.minor, programVersion.revision});
    } catch (const sql::Error& e) {
        check.log.write(QStringLiteral("Версия не записана: ") + e.message());
    }
    check.prompts.inform(
        QStringLiteral("База данных скорректирована в соответствии с новой инструкцией по заполнению. ") +
        codeHint);
}

} // namespace gv::database
