#include "lists/ListDefinitions.h"

#include "core/IssuedDocuments.h"

#include "core/Lookups.h"
#include "core/TableRegistry.h"
#include "platform/sql/Database.h"

namespace gv::lists {

namespace {

constexpr Align L = Align::Left;
constexpr Align R = Align::Right;
constexpr Align C = Align::Centre;
constexpr SortKind T = SortKind::Text;
constexpr SortKind N = SortKind::Number;
constexpr SortKind D = SortKind::Date;

ColumnDefinition key(double excelWidth)
{
    return {.ColumnTitle = {}, .WidthDivisor = 0, .MinWidth = 0, .ExcelWidth = excelWidth};
}

ColumnDefinition col(const char* title, double divisor, int minWidth, Align align, const char* field,
                     SortKind sort, double excelWidth = 0, Decode decode = Decode::None)
{
    return {.ColumnTitle = QString::fromUtf8(title),
            .WidthDivisor = divisor,
            .MinWidth = minWidth,
            .ColumnAlign = align,
            .ShownField = QString::fromUtf8(field),
            .SortAs = sort,
            .ExcelWidth = excelWidth,
            .decode = decode};
}

ListPart part(ColumnList columns, const char* query, const char* tableName, const char* keyField,
              Table cardTable)
{
    ListPart list;
    list.columns = std::move(columns);
    list.query = QString::fromUtf8(query);
    list.tableName = QString::fromUtf8(tableName);
    list.keyField = QString::fromUtf8(keyField);
    list.cardTable = cardTable;
    return list;
}

// A list whose rows are all rows of one table, sorted by its first column.
ListPart whole(ColumnList columns, const char* tableName, const char* keyField, Table table)
{
    return part(std::move(columns), "", tableName, keyField, table);
}

const char* const practiceKindName =
    "CASE WHEN typePr=1 THEN 'Учебная практика' ELSE 'Производственная практика' END AS typePrN";

void defineGrades(ListDefinition& def, int legal)
{
    const int family = def.family;
    ColumnList students{key(0), col("Фамилия", 4, 300, L, "FAM", T), col("Имя", 6, 100, L, "IM", T),
                        col("Отчество", 6, 100, L, "OTCH", T)};
    QString where = QStringLiteral("SPSTUD.IDG=?1");
    if (family == 2) {
        students.push_back(col("Регистрационный номер", 6, 100, L, "regnomdoc", T));
        students.push_back(col("Регистрационный номер удостоверения", 6, 100, L, "regnomUd", N));
        where += QStringLiteral(" AND (regnomdoc IS NOT NULL OR regnomUd IS NOT NULL)");
    } else if (family == 3) {
        students.push_back(col("Рег.номер свидетельства", 6, 100, L, "regnomsvid", T));
        students.push_back(col("Рег.номер свидетельства автошколы", 6, 100, R, "regnomAuto", N));
        where += QStringLiteral(" AND (regnomsvid IS NOT NULL OR regnomAuto IS NOT NULL)");
    } else {
        students.push_back(col("Регистрационный номер", 12, 100, R, "REGNOM", N));
        students.push_back(col("Серия, номер бланка", 6, 100, L, "DIPL", T));
        students.push_back(col("С отличием", 16, 100, C, "OTLS", T));
    }
    ListPart& main = def.list(ListNo::Main);
    main = part(std::move(students), "", "SPSTUD", "ID", Table::Students);
    main.query =
        QStringLiteral("SELECT ID, FAM, IM, OTCH, REGNOM, DIPL, regnomdoc, regnomUd, regnomsvid, regnomAuto, "
                       "CASE WHEN OTL<>0 THEN 'Да' ELSE '' END AS otls FROM SPSTUD WHERE ") +
        where + QStringLiteral(" ORDER BY FAM, IM, OTCH, SPSTUD.ID");
    main.sortColumn = 0;
    main.multiSelect = false;

    ColumnList grades{key(7)};
    const double narrow = family == 3 ? 7 : 6;
    if (family == 3)
        grades.push_back(col("Автошкола", 9, 200, L, "au", T, 10.29));
    grades.push_back(col("Дисциплина", 3.4, 300, L, "NAIMD", T, 28.86));
    grades.push_back(col("Дополнительный текст", narrow, 200, L, "NAIMN", T, 18.86));
    grades.push_back(col("Количество часов", narrow, 100, C, "CH", N, 10.29));
    grades.push_back(col("Итоговая оценка", narrow, 100, C, "NAIMOC", T, 18.86));
    grades.push_back(col("Курсовая работа", family == 3 ? 9 : 7, 100, C, "kurs", T, 18.86));
    const QString set = family == 0 ? QStringLiteral("(EXAM.VidDokum=?2 OR EXAM.VidDokum IS NULL)")
                                    : QStringLiteral("EXAM.VidDokum=?2");
    ListPart& detail = def.list(ListNo::Detail);
    detail = part(std::move(grades), "", "EXAM", "IDE", Table::Grades);
    detail.query =
        QStringLiteral(
            "SELECT CASE WHEN EXAM.Auto IS NULL OR EXAM.Auto=0 THEN 'Нет' ELSE 'Да' END AS au, "
            "SPPRED.NAIM AS NAIMD, EXAM.NAIM AS NAIMN, "
            "CASE WHEN SPPRED.isNotPred=2 THEN EXAM.ballE ELSE SPBALL.NAIM END AS NAIMOC, EXAM.IDE, "
            "EXAM.CH AS CH, SPUCH.NAIM AS IDZN, "
            "CASE WHEN EXAM.kursovaya<>0 THEN 'Да' ELSE 'Нет' END AS kurs "
            "FROM EXAM LEFT JOIN SPBALL ON SPBALL.IDB=EXAM.IDB LEFT JOIN SPPRED ON SPPRED.IDD=EXAM.IDD "
            "LEFT JOIN SPUCH ON SPUCH.IDZ=EXAM.IDZ WHERE EXAM.ID=?1 AND ") +
        set + QStringLiteral(" ORDER BY EXAM.SORT, EXAM.IDE");
    detail.sortColumn = 0;
    detail.headerSorts = false;
    detail.title = QStringLiteral("Итоговые оценки");

    if (family == 0 && legal == 2) {
        ListPart& practice = def.list(ListNo::Practice);
        practice = part({key(7), col("Вид практики", 5, 100, L, "typePrN", T, 24.29),
                         col("Виды деятельности", 3.5, 300, L, "kindActiv", T, 36),
                         col("Использованные средства обучения", 3.5, 300, L, "means", T, 36),
                         col("Место прохождения", 5, 100, L, "place", T, 24)},
                        "", "EXAM_PRAK", "IDNP", Table::GradePractices);
        practice.query = QStringLiteral("SELECT *, ") + QString::fromUtf8(practiceKindName) +
                         QStringLiteral(" FROM EXAM_PRAK WHERE ID=?1 ORDER BY typePr, IDNP");
        practice.sortColumn = 0;
        practice.title = QStringLiteral("Практики");
    }
    def.filter = family == 0   ? Filter::GroupsWithoutRetraining
                 : family == 2 ? Filter::GroupsWithRetraining
                               : Filter::AllGroups;
    def.mainShare = 40;
}

void defineSpecialities(ListDefinition& def)
{
    def.list(ListNo::Main) = part({key(6), col("Краткое наименование", 5, 100, L, "NAIM", T, 24.71),
                                   col("Полное наименование", 4, 200, L, "MEMO", T, 30.57),
                                   col("Квалификация", 6, 200, L, "KVAL", T, 24.29),
                                   col("Нормативный срок обучения", 6, 100, L, "NormTime", T, 19),
                                   col("Профессия", 8, 100, L, "proff", T, 19)},
                                  "SELECT *, CASE WHEN prof<>0 THEN 'Да' ELSE 'Нет' END AS proff FROM SPOTD",
                                  "SPOTD", "IDO", Table::Specialities);
    ListPart& detail = def.list(ListNo::Detail);
    detail = part({key(7), col("Направленность образовательной программы", 3.4, 300, L, "name", T, 28.86)},
                  "SELECT * FROM NAPRAV WHERE IDO=?1 ORDER BY name, IDNAR", "NAPRAV", "IDNAR",
                  Table::Orientations);
    detail.title = QStringLiteral("Направленности образовательной программы");
    detail.sortColumn = 0;
    def.mainShare = 60;
}

void defineDisciplines(ListDefinition& def)
{
    def.list(ListNo::Main) =
        part({key(8.43), col("Наименование", 1.5, 100, L, "NAIM", T, 78.29),
              col("Тип", 6, 100, L, "type", T, 20), col("Максимальный балл", 7, 100, L, "maxBall", T, 20)},
             "SELECT *, CASE isNotPred WHEN 1 THEN 'Заголовок раздела' WHEN 2 THEN 'Экзамен' "
             "WHEN 3 THEN 'Практика' ELSE 'Дисциплина' END AS type FROM SPPRED",
             "SPPRED", "IDD", Table::Disciplines);
}

void defineStudents(ListDefinition& def)
{
    def.list(ListNo::Main) =
        part({key(6.71),
              col("Фамилия", 8, 200, L, "FAM", T, 18),
              col("Имя", 8, 100, L, "IM", T, 16.43),
              col("Отчество", 8, 100, L, "OTCH", T, 16.43),
              col("Дата рождения", 8, 100, C, "D_R", D, 12.43),
              col("Место рождения", 8, 100, L, "M_R", T, 16.86),
              col("СНИЛС", 10, 1800, L, "snils", T, 9.29), // room for "000-000-000 00"
              col("Гражданство получателя (код)", 12, 100, L, "gragd", T, 9.29, Decode::Country),
              col("Регистрационный номер", 12, 100, R, "REGNOMG", N, 9.29),
              col("Серия, номер бланка", 8, 100, L, "DIPL", N, 18.43),
              col("Серии, номера бланков приложений", 8, 100, L, "PRIL", N, 18.43),
              col("С отличием", 16, 100, C, "OTLS", T, 9),
              col("Дубликат", 16, 100, C, "DUBLS", T, 9),
              col("Фамилия в дательном падеже", 8, 200, L, "FAMD", T, 18.14),
              col("Имя в дательном падеже", 8, 100, L, "IMD", T, 16.43),
              col("Отчество в дательном падеже", 8, 100, L, "OTCHD", T, 16.43),
              col("Документ об образовании", 8, 100, L, "NaimDoc", T, 24.14),
              col("Год окончания", 16, 100, C, "DocYr", N, 9.29),
              col("Серия", 12, 100, L, "DocS", T, 9.29),
              col("Номер", 12, 100, L, "DocN", T, 9.29),
              col("Наименование страны", 12, 100, L, "naimStranDoc", T, 9),
              col("Освоена сокращенная основная образовательная программа", 16, 100, C, "isSokrS", T, 9),
              col("Печатать форму обучения", 16, 100, C, "isFormS", T, 9),
              col("Дата и номер почтового отправления диплома", 8, 100, L, "POST", T, 18.29),
              col("Доверенное лицо (получатель диплома)", 8, 100, L, "GETDIPL", T, 18.29),
              col("Дополнительные сведения", 8, 100, L, "DOPOL", T, 18.29),
              col("Примечание", 8, 100, L, "MEMO", T, 16.14),
              col("Квалификация", 8, 100, L, "kvalStud", T, 16.43),
              col("Поступил(а) в учебное заведение", 8, 100, L, "PosOUS", T, 16.43),
              col("Год поступления", 12, 100, C, "PosYr", N, 9.29),
              col("Завершил(а) учебное заведение", 8, 100, L, "ZavOUS", T, 16.43),
              col("Год завершения обучения", 12, 100, C, "ZavYr", N, 9.29),
              col("Дата выдачи справки", 8, 100, C, "Dat", D, 9.29),
              col("Приказ об отчислении", 8, 100, R, "PROTCH", T, 9.29),
              col("Регистрационный номер сертификата", 12, 100, R, "REGNOMMED", N, 16.43),
              col("Серия и номер бланка сертификата", 8, 100, L, "NOMMED", T, 16.43),
              col("Дубликат сертификата", 16, 100, C, "DUBLMEDS", D, 9.29),
              col("Доверенное лицо (получатель сертификата)", 8, 100, L, "GETMED", T, 16.43),
              col("Дата и номер квитанции почтового отправления сертификата", 8, 100, L, "POSTMED", T, 16.43),
              col("Регистрационный номер документа", 8, 100, R, "regnomDoc", T, 16.43),
              col("Регистрационный номер свидетельства", 8, 100, R, "regnomSvid", T, 16.43),
              col("Регистрационный номер удостоверения", 8, 100, R, "regnomUd", T, 16.43),
              col("Регистрационный номер свидетельства автошколы", 8, 100, R, "regnomAuto", T, 16.43)},
             "", "SPSTUD", "ID", Table::Students);
    // The number column shows the number of the document the student's group gives.
    def.list(ListNo::Main).query =
        QStringLiteral(
            "SELECT SPSTUD.ID, SPSTUD.FAM, SPSTUD.IM, SPSTUD.OTCH, SPSTUD.D_R, SPSTUD.M_R, SPSTUD.snils, "
            "SPSTUD.gragd, "
            "SPSTUD.REGNOM, %1 AS REGNOMG, SPSTUD.DIPL, SPSTUD.PRIL, SPSTUD.FAMD, SPSTUD.IMD, SPSTUD.OTCHD, "
            "SPSTUD.DocYr, "
            "SPSTUD.DocS, "
            "SPSTUD.DocN, SPSTUD.naimStranDoc, SPSTUD.POST, SPSTUD.GETDIPL, SPSTUD.DOPOL, SPSTUD.MEMO, "
            "SPSTUD.kvalStud, "
            "SPSTUD.PosYr, SPSTUD.ZavYr, SPSTUD.Dat, SPSTUD.PROTCH, SPSTUD.REGNOMMED, SPSTUD.NOMMED, "
            "SPSTUD.GETMED, "
            "SPSTUD.POSTMED, SPSTUD.regnomDoc, SPSTUD.regnomSvid, SPSTUD.regnomUd, SPSTUD.regnomAuto, "
            "SPVDOC.NAIM AS NaimDoc, CASE WHEN SPSTUD.DUBLMED<>0 THEN 'Да' ELSE '' END AS "
            "DUBLMEDS, "
            "CASE WHEN SPSTUD.isSokr<>0 THEN 'Да' ELSE '' END AS isSokrS, "
            "CASE WHEN SPSTUD.isForm<>0 THEN 'Да' ELSE '' END AS isFormS, "
            "CASE WHEN SPSTUD.OTL<>0 THEN 'Да' ELSE '' END AS OTLS, CASE WHEN SPSTUD.DUBL<>0 THEN 'Да' ELSE "
            "'' END AS DUBLS, "
            "SPUCH.NAIM AS PosOUS, SPUCH_1.NAIM AS ZavOUS "
            "FROM SPSTUD LEFT JOIN SPGRUP ON SPSTUD.IDG=SPGRUP.IDG LEFT JOIN SPVDOC ON SPSTUD.IDV=SPVDOC.IDV "
            "LEFT JOIN SPUCH AS SPUCH_1 ON "
            "SPSTUD.ZavOU=SPUCH_1.IDZ "
            "LEFT JOIN SPUCH ON SPSTUD.PosOU=SPUCH.IDZ WHERE (SPSTUD.IDG=?1 OR (?1=0 AND SPSTUD.IDG IS "
            "NULL)) "
            "ORDER BY SPSTUD.FAM, SPSTUD.IM, "
            "SPSTUD.OTCH, "
            "SPSTUD.ID")
            .arg(QString::fromStdString(issuedNumberSql()));
    def.filter = Filter::AllGroups;
}

void defineGroups(ListDefinition& def, int legal)
{
    const char* const chair = legal == 2 ? "iofiogak" : "FIOGAK";
    def.list(ListNo::Main) =
        part({key(6.14),
              col("Учебная группа", 8, 200, L, "NAIM", T, 9),
              col("Специальность/профессия", 8, 200, L, "SPECOTD", T, 25.14),
              col("Специальность/профессия (уточненная)", 8, 200, L, "SPEC", T, 35.14),
              col("Направленность образовательной программы", 8, 100, L, "naprName", T, 25.14),
              col("Квалификация", 8, 100, L, "KVAL", T, 25.14),
              col("Нормативный срок обучения", 8, 100, L, "NormTime", T, 16.71),
              col("Уровень подготовки", 8, 100, L, "IDXN", T, 16.71),
              col("Дата решения ГЭК", 8, 100, C, "DatGAK", D, 12.14),
              col("Дата выдачи документов", 8, 100, C, "Dat", D, 12.14),
              col("Председатель ГЭК", 8, 100, L, chair, T, 15.57),
              col("Секретарь", 8, 100, L, "FIOSEK", T, 15.57),
              col("Форма обучения", 8, 100, L, "IDFN", T, 18.43),
              col("Протокол ГЭК", 8, 100, L, "PRGAK", T, 18.14),
              col("Приказ об отчислении выпускников №", 8, 100, L, "PRIKAZNOM", T, 18.14),
              col("Дата приказа об отчислении выпускников", 8, 100, L, "PRIKAZDAT", D, 18.14),
              col("Дополнительные сведения", 8, 100, L, "DOPOL", T, 18.14),
              col("Примечание", 8, 100, C, "MEMO", T, 18.14),
              col("Медицинская специальность", 8, 100, L, "IDMNaim", T, 18.43),
              col("Дата выдачи сертификата", 8, 100, L, "DatMed", D, 12.14),
              col("Дата протокола ЭК или ГЭК", 8, 100, L, "DatGAKMed", D, 12.14),
              col("Номер протокола ЭК или ГЭК", 8, 100, C, "PRGAKMed", T, 15.57),
              col("Пройдена переподготовка с", 8, 100, C, "date_S", D, 15.57),
              col("Пройдена переподготовка по", 8, 100, L, "date_Po", D, 15.57),
              col("Шаблон для выгрузки ФРДО", 8, 100, L, "shablon", T, 15.57),
              col("Наименование дополнительной профессиональной программы", 8, 100, L, "ProfProgNamDopG", T,
                  15.57),
              col("Наименование области профессиональной деятельности", 8, 100, L, "NamOblProfDpoG", T, 15.57,
                  Decode::ActivityField),
              col("Укрупненные группы специальностей", 8, 100, L, "UkrDopG", T, 15.57, Decode::Industry),
              col("Наименование  квалификации, профессии, специальности", 8, 100, L, "NamKvalDpoG", T, 15.57),
              col("Обучение в автошколе пройдено с", 8, 100, L, "date_SA", D, 15.57),
              col("Обучение в автошколе пройдено по", 8, 100, L, "date_PoA", D, 15.57),
              col("Направление подготовки (специальности)", 8, 100, L, "naprA", T, 15.57),
              col("Образовательная программа", 8, 100, L, "kvalExzam", T, 15.57)},
             "", "SPGRUP", "IDG", Table::Groups);
    def.list(ListNo::Main).query =
        QStringLiteral("SELECT NAPRAV.name AS naprName, SPMED.NAIM AS IDMNaim, SPGRUP.*, ") +
        (legal == 2 ? QStringLiteral(
                          "CASE WHEN SPGRUP.FIOGAK IS NULL AND SPGRUP.isIO=0 THEN NULL ELSE "
                          "(CASE WHEN SPGRUP.isIO<>0 THEN '/' ELSE '' END) || coalesce(SPGRUP.FIOGAK, '') "
                          "END AS iofiogak, ")
                    : QString()) +
        QStringLiteral(
            "SPFORM.NAIM AS IDFN, SPUR.NAIM AS IDXN, SPOTD.NAIM AS SPECOTD, "
            "CASE WHEN SPGRUP.sablonFRDO=1 THEN 'Шаблон ФРДО (ГОС)' ELSE 'Шаблон ФРДО (ФГОС, ФГОС 3+)' END "
            "AS shablon FROM SPGRUP LEFT JOIN SPFORM ON SPGRUP.IDF=SPFORM.IDF LEFT JOIN SPUR ON "
            "SPGRUP.IDX=SPUR.IDX LEFT JOIN SPOTD ON SPGRUP.IDO=SPOTD.IDO LEFT JOIN SPMED ON "
            "SPMED.IDM=SPGRUP.IDM LEFT JOIN NAPRAV ON NAPRAV.IDNAR=SPGRUP.IDNAR ORDER BY SPGRUP.IDG");
}

void definePlan(ListDefinition& def, int legal)
{
    ListPart& main = def.list(ListNo::Main);
    main = part(
        {key(6), col("Дисциплина", 3.2, 300, L, "NAIMD", T, 36.57),
         col("Дополнительный текст", 5, 200, L, "NAIMN", T, 24.29),
         col("Количество часов", 5, 100, C, "CH", N, 11.57),
         col("Курсовая работа", 5, 100, C, "Kurs", N, 11.57), col("Автошкола", 5, 100, C, "au", N, 11.57)},
        "SELECT CASE WHEN SPNAGR.Auto=0 OR SPNAGR.Auto IS NULL THEN 'Нет' ELSE 'Да' END AS au, SPNAGR.*, "
        "SPUCH.NAIM AS IDZN, coalesce(SPPRED.NAIM, '') || ' (' || CASE SPPRED.isNotPred WHEN 0 THEN "
        "'Дисциплина' WHEN 1 THEN 'Заголовок раздела' WHEN 2 THEN 'Экзамен' ELSE 'Практика' END || ')' AS "
        "NAIMD, "
        "SPNAGR.NAIM AS NAIMN, CASE WHEN SPNAGR.kursovaya<>0 THEN 'Да' ELSE 'Нет' END AS kurs "
        "FROM SPNAGR LEFT JOIN SPPRED ON SPNAGR.IDD=SPPRED.IDD LEFT JOIN SPUCH ON SPNAGR.IDZ=SPUCH.IDZ "
        "WHERE SPNAGR.IDG=?1 ORDER BY SPNAGR.SORT, SPNAGR.IDN",
        "SPNAGR", "IDN", Table::StudyPlans);
    main.sortColumn = 0;
    main.headerSorts = false;
    if (legal == 2) {
        ListPart& detail = def.list(ListNo::Detail);
        detail = part({key(7), col("Вид практики", 5, 100, L, "typePrN", T, 24.29),
                       col("Виды деятельности", 3, 300, L, "kindActiv", T, 36),
                       col("Использованные средства обучения", 3, 300, L, "means", T, 36)},
                      "", "SPNAGR_PRAK", "IDNP", Table::PlanPractices);
        detail.query = QStringLiteral("SELECT *, ") + QString::fromUtf8(practiceKindName) +
                       QStringLiteral(" FROM SPNAGR_PRAK WHERE IDG=?1 ORDER BY typePr, IDNP");
        detail.sortColumn = 0;
        detail.title = QStringLiteral("Практики учебного плана");
        def.mainShare = 60;
    }
    def.filter = Filter::AllGroups;
}

void defineReceipts(ListDefinition& def)
{
    // A receipt of a printing house that was deleted stays listed, with an empty house.
    def.list(ListNo::Main) = part(
        {key(8.43), col("Дата", 7, 250, L, "dateDoc", D, 37), col("Типография", 7, 250, L, "tiprg", T, 37),
         col("Номер накладной", 7, 250, L, "nom_doc", T, 37), col("Номер акта", 7, 250, L, "nom_act", T, 37),
         col("Вид бланка", 6, 250, L, "vidblank", T, 37)},
        "SELECT BLANK_DOC.*, SPTPGR.NAIM AS tiprg, CASE BLANK_DOC.vidDoc WHEN 0 THEN 'Диплом' WHEN 1 THEN "
        "'Диплом с отличием' WHEN 2 THEN 'Справка об обучении' WHEN 3 THEN 'Медицинский сертификат' WHEN 4 "
        "THEN "
        "'Свидетельство' WHEN 5 THEN 'Диплом ПК' WHEN 6 THEN 'Удостоверение' ELSE 'Свидетельство автошколы' "
        "END "
        "AS vidblank FROM BLANK_DOC LEFT JOIN SPTPGR ON BLANK_DOC.IDT=SPTPGR.IDT WHERE BLANK_DOC.tipDoc=?1 "
        "AND "
        "substr(BLANK_DOC.dateDoc, 1, 10) BETWEEN ?2 AND ?3 ORDER BY BLANK_DOC.IDBD",
        "BLANK_DOC", "IDBD", Table::BlankReceipts);
    ListPart& detail = def.list(ListNo::Detail);
    detail = part(
        {key(7), col("Серия и номер бланка", 3, 300, L, "nomser", T, 28.86),
         col("Статус", 6, 250, L, "st", T, 37), col("Причина", 6, 250, L, "comment", T, 37)},
        "SELECT *, CASE status WHEN 0 THEN 'Не выдан' WHEN 1 THEN 'Выдан' ELSE 'Списан' END AS st FROM BLANK "
        "WHERE IDBD=?1 ORDER BY idbl",
        "BLANK", "idbl", Table::Blanks);
    detail.title = QStringLiteral("Номера бланков");
    detail.sortColumn = 0;
    def.filter = Filter::BlankPart;
    def.mainShare = 40;
}

void defineReference(ListDefinition& def, Table table, OfficeKind office)
{
    ListPart& main = def.list(ListNo::Main);
    switch (table) {
    case Table::GradeKinds:
        main = whole({key(8.43), col("Балл", 4, 100, C, "OCEN", N, 12.29),
                      col("Представление", 2, 300, L, "NAIM", T, 58.29)},
                     "SPBALL", "IDB", table);
        break;
    case Table::Organisations:
        main = whole({key(6.57), col("Краткое наименование", 3, 500, L, "Naim", T, 30.29),
                      col("Полное наименование", 2, 500, L, "Memo", T, 48.71)},
                     "SPUCH", "IDZ", table);
        break;
    case Table::StudyForms:
        main = whole({key(8.43), col("Наименование", 2, 500, L, "Naim", T, 40.29),
                      col("По форме обучения", 3, 500, L, "NAIM2", T, 38)},
                     "SPFORM", "IDF", table);
        break;
    case Table::Levels:
        main = whole({key(8.43), col("Наименование", 1.5, 500, L, "Naim", T, 78.29)}, "SPUR", "IDX", table);
        break;
    case Table::DocumentKinds:
        main = whole({key(8.43), col("Наименование", 1.5, 500, L, "Naim", T, 78.29)}, "SPVDOC", "IDV", table);
        break;
    case Table::MedicalSpecialities:
        main = whole({key(8.43), col("Наименование", 1.5, 250, L, "NAIM", T, 78.29)}, "SPMED", "IDM", table);
        break;
    case Table::PrintingHouses: {
        const QString prefix = usesOpenDocument(office) ? QStringLiteral("oTmp") : QStringLiteral("Tmp");
        ColumnList columns{key(6.43), col("Наименование", 4, 500, L, "Naim", T, 26.57)};
        const std::pair<const char*, int> templates[] = {
            {"Шаблон титула", 1},
            {"Шаблон титула с отличием", 2},
            {"Шаблон приложения", 3},
            {"Шаблон справки об обучении", 4},
            {"Шаблон медицинского сертификата", 5},
            {"Шаблон титула свидетельства", 6},
            {"Шаблон приложения к свидетельству", 10},
            {"Шаблон титула диплома ПК", 7},
            {"Шаблон приложения к диплому ПК", 8},
            {"Шаблон удостоверения", 9},
            {"Шаблон свидетельства автошколы", 22},
        };
        for (const auto& [title, number] : templates) {
            ColumnDefinition column = col(title, 7, 200, L, "", T, 26.57);
            column.ShownField = prefix + QString::number(number);
            columns.push_back(column);
        }
        main = whole(std::move(columns), "SPTPGR", "IDT", table);
        break;
    }
    case Table::Users:
        main = part(
            {key(8.43), col("Пользователь", 2, 250, L, "NAIM", T, 37), col("Роль", 3, 250, L, "ROL", T, 37)},
            "SELECT IDU, NAIM, CASE ROLE WHEN 0 THEN 'Администратор' WHEN 1 THEN 'Оператор' ELSE "
            "'Пользователь' "
            "END AS ROL FROM USERS ORDER BY NAIM",
            "USERS", "IDU", table);
        break;
    case Table::SpecialityCodes:
        // A code without a blank is shown whole as the code.
        main = part(
            {key(8.43), col("Код", 7, 250, L, "code", T, 37), col("Наименование", 3, 250, L, "naim", T, 37)},
            "SELECT SPSHABLON.*, CASE WHEN instr(trim(CodNP), ' ')>0 THEN substr(trim(CodNP), 1, "
            "instr(trim(CodNP), ' ')-1) ELSE trim(CodNP) END AS code, CASE WHEN instr(trim(CodNP), ' ')>0 "
            "THEN "
            "substr(trim(CodNP), instr(trim(CodNP), ' ')) ELSE NULL END AS naim FROM SPSHABLON ORDER BY IDSH",
            "SPSHABLON", "IDSH", table);
        break;
    default:
        break;
    }
    if (main.used() && main.query.isEmpty())
        main.query =
            QStringLiteral("SELECT * FROM ") + main.tableName + QStringLiteral(" ORDER BY ") + main.keyField;
}

} // namespace

QString listCaption(Table table, int family)
{
    QString caption = listWindowCaption(toInt(table));
    if (table != Table::Grades)
        return caption;
    const char* word = family == 0   ? "документов"
                       : family == 2 ? "переподготовки"
                       : family == 3 ? "свидетельств"
                                     : "академических справок";
    return caption + u' ' + QString::fromUtf8(word);
}

QString captionOfTable(const QString& tableName)
{
    for (int table = 0; table < tableCount; ++table) {
        const TableInfo& info = tableInfo(table);
        if (!info.TableName.isEmpty() && tableName.compare(info.TableName, Qt::CaseInsensitive) == 0)
            return (info.ListCaption.isEmpty() ? info.RecordCaption : info.ListCaption).toString();
    }
    return tableName;
}

bool hasListWindow(Table table)
{
    const int n = toInt(table);
    return (n >= 0 && n <= 12) || n == 16 || n == 17 || n == 19 || n == 21;
}

ListDefinition defineList(Table table, int family, int legal, OfficeKind office)
{
    ListDefinition def;
    def.table = table;
    def.family = table == Table::Students ? -1 : family;
    def.caption = listCaption(table, family);
    def.gradeSet = gradeSetOf(family);
    switch (table) {
    case Table::Grades:
        defineGrades(def, legal);
        break;
    case Table::Specialities:
        defineSpecialities(def);
        break;
    case Table::Disciplines:
        defineDisciplines(def);
        break;
    case Table::Students:
        defineStudents(def);
        break;
    case Table::Groups:
        defineGroups(def, legal);
        break;
    case Table::StudyPlans:
        definePlan(def, legal);
        break;
    case Table::BlankReceipts:
        defineReceipts(def);
        break;
    default:
        defineReference(def, table, office);
        break;
    }
    return def;
}

int legalAct(const AppState& app)
{
    return static_cast<int>(numberOf(GetSQLValue(app, "SELECT prAct FROM INF ORDER BY IDLU", {}, u"prAct")));
}

} // namespace gv::lists
