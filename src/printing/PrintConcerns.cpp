#include "printing/PrintConcerns.h"

#include "printing/DocumentKinds.h"
#include "printing/DocumentValues.h"

#include "core/RegisterBlanks.h"
#include "platform/sql/Database.h"

namespace gv::printing {

QString gradeSetName(int gradeSet)
{
    switch (gradeSet) {
    case 1:
        return QStringLiteral("Итоговые оценки переподготовки");
    case 2:
        return QStringLiteral("Итоговые оценки свидетельств");
    case 3:
        return QStringLiteral("Итоговые оценки академических справок");
    default:
        return QStringLiteral("Итоговые оценки документов");
    }
}

namespace {

// The titles of the upskilling, the profession's and the driving school's certificates.
bool certificateTitle(int kind)
{
    return kind == 7 || kind == 8 || kind == 15;
}

} // namespace

QString printRefusal(const sql::Database& db, qint64 studentId, int kind, int family)
{
    if (!certificateTitle(kind) || !gatherValues(db, studentId, kind, family)
                                        .fields.value(QStringLiteral("РегистрационныйНомер"))
                                        .trimmed()
                                        .isEmpty())
        return {};
    return QStringLiteral("Документ не напечатан: не указан регистрационный номер документа. Укажите его в "
                          "карточке студента на вкладке \"Данные о документах\".");
}

QStringList printConcerns(const sql::Database& db, qint64 studentId, int kind, int family,
                          const QSet<QString>& templateFields)
{
    QStringList concerns;
    // A document that is not printed at all is not asked about.
    if (!printRefusal(db, studentId, kind, family).isEmpty())
        return concerns;
    const int gradeSet = gradeSetCode(kind, family);
    // An academic certificate records whatever the student reached; every other document on a
    // blank confers what a failed discipline withholds.
    if (hasBlank(kind) && kind != 2) {
        const auto failed = db.select(
            "SELECT SPPRED.NAIM AS discipline, SPBALL.NAIM AS grade FROM EXAM JOIN SPBALL ON SPBALL.IDB = "
            "EXAM.IDB LEFT JOIN SPPRED ON SPPRED.IDD = EXAM.IDD WHERE EXAM.ID = ? AND "
            "coalesce(EXAM.VidDokum, 0) = ? AND (trim(SPBALL.OCEN) IN ('1', '2') OR SPBALL.NAIM LIKE "
            "'неудовл%' OR SPBALL.NAIM LIKE 'Неудовл%' OR SPBALL.NAIM LIKE 'не зачт%' OR SPBALL.NAIM LIKE "
            "'Не зачт%' OR SPBALL.NAIM LIKE 'незачт%' OR SPBALL.NAIM LIKE 'не аттест%' OR SPBALL.NAIM LIKE "
            "'Не аттест%') ORDER BY EXAM.SORT, EXAM.IDE",
            {studentId, gradeSet});
        for (const sql::Row& row : failed)
            concerns.append(QStringLiteral("итоговая оценка \"%1\" по дисциплине \"%2\"")
                                .arg(replaceSymbolTags(row.text(u"grade").trimmed()).remove(u'*'),
                                     replaceSymbolTags(row.text(u"discipline").trimmed())));
    }
    // A supplement belongs to a printed title: one spent on a student whose title never came out of
    // the printer is a lost blank.
    if (isSupplementKind(kind)) {
        const KindInfo& info = kindInfo(kind);
        const QString title =
            db.scalar(std::string("SELECT ") + info.titleField + " FROM SPSTUD WHERE ID = ?", {studentId})
                .toString()
                .trimmed();
        const std::optional<RegisterBlank> blank =
            title.isEmpty() || !blankRegisterOn(db)
                ? std::nullopt
                : findRegisterBlank(db, title, {.printingHouse = chosenPrintingHouse(db)});
        if (title.isEmpty() || (blank && blank->status == 0))
            concerns.append(
                QStringLiteral("титул документа не напечатан: бланк приложения будет израсходован "
                               "на документ без титула"));
    }
    if (templateFields.contains(QStringLiteral("Дисциплина")) &&
        !db.first("SELECT 1 FROM EXAM WHERE ID = ? AND coalesce(VidDokum, 0) = ? AND "
                  "coalesce(kursovaya, 0) = 0",
                  {studentId, gradeSet}))
        concerns.append(QStringLiteral("нет ни одной оценки в списке \"%1\": оценки не будут напечатаны")
                            .arg(gradeSetName(gradeSet)));
    // The registration books list their students by the document's registration number.
    const bool registered = hasBlank(kind) && kind != 2 && (kind <= 9 || kind == 15);
    const QString hours = QStringLiteral("ОбъёмЧасов");
    if (!registered && !templateFields.contains(QStringLiteral("Протокол")) &&
        !templateFields.contains(hours))
        return concerns;
    const DocumentValues values = gatherValues(db, studentId, kind, family);
    if (templateFields.contains(QStringLiteral("Протокол")) &&
        values.fields.value(QStringLiteral("Протокол")).isEmpty())
        concerns.append(QStringLiteral("не указан номер протокола: после \"протокол №\" ничего не будет"));
    if (templateFields.contains(hours) && values.fields.value(hours).trimmed().isEmpty())
        concerns.append(QStringLiteral("не указан срок обучения в часах (вкладка \"%1\"): объём программы не "
                                       "будет напечатан")
                            .arg(kind == 8 || kind == 9 || kind == 15 ? QStringLiteral("ФРДО ПО")
                                                                      : QStringLiteral("ФРДО ДПО")));
    if (registered && !certificateTitle(kind) &&
        values.fields.value(QStringLiteral("РегистрационныйНомер")).trimmed().isEmpty())
        concerns.append(QStringLiteral("не указан регистрационный номер документа: документ не попадёт в "
                                       "книгу регистрации"));
    return concerns;
}

} // namespace gv::printing
