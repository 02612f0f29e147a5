#include "import/ImportColumns.h"

#include "core/TableRegistry.h"
#include "core/Tables.h"

#include <algorithm>
#include <span>

namespace gv::import {

namespace {

// One row of a column table as written below: the lookup as "TABLE.FIELD".
struct Entry
{
    const char16_t* caption;
    const char* target;
    const char* lookup;
    int requirement;
    double width;
    int align;
    int sort;
};

constexpr Entry nameColumns[] = {
    {u"Учебная группа", "", "", 0, 12, 0, 0},
    {u"Фамилия", "", "", 0, 8, 0, 0},
    {u"Имя", "", "", 0, 12, 0, 0},
    {u"Отчество", "", "", 0, 12, 0, 0},
};

constexpr Entry grades[] = {
    {u"Учебная группа", "", "", 0, 12, 0, 0},
    {u"Фамилия", "", "", 0, 8, 0, 0},
    {u"Имя", "", "", 0, 12, 0, 0},
    {u"Отчество", "", "", 0, 12, 0, 0},
    {u"Дисциплина", "IDD", "SPPRED.NAIM", 0, 4, 0, 0},
    {u"Дополнительный текст", "NAIM", "", 0, 6, 0, 0},
    {u"Количество часов", "CH", "", 0, 8, 2, 1},
    {u"Итоговая оценка", "IDB", "SPBALL.NAIM", 0, 8, 2, 0},
    {u"Курсовая работа", "kursovaya", "", 0, 6, 0, 0},
    {u"Автошкола", "Auto", "", 0, 8, 0, 1},
};

constexpr Entry specialities[] = {
    {u"Краткое наименование", "NAIM", "", 2, 5, 0, 0},
    {u"Полное наименование", "MEMO", "", 0, 4, 0, 0},
    {u"Квалификация", "KVAL", "", 0, 4, 0, 0},
    {u"Нормативный срок обучения", "NormTime", "", 0, 4, 0, 0},
    {u"Профессия", "prof", "", 0, 4, 0, 0},
};

constexpr Entry disciplines[] = {
    {u"Наименование", "NAIM", "", 2, 2, 0, 0},
    {u"Тип", "isNotPred", "", 0, 4, 0, 0},
    {u"Максимальный балл", "maxBall", "", 0, 4, 0, 0},
};

constexpr Entry students[] = {
    {u"Учебная группа", "IDG", "SPGRUP.NAIM", 0, 8, 0, 0},
    {u"Фамилия", "FAM", "", 0, 8, 0, 0},
    {u"Имя", "IM", "", 0, 8, 0, 0},
    {u"Отчество", "OTCH", "", 0, 8, 0, 0},
    {u"Дата рождения", "D_R", "", 0, 8, 2, 2},
    {u"Место рождения", "M_R", "", 0, 8, 0, 0},
    {u"СНИЛС", "snils", "", 0, 8, 0, 0},
    {u"Гражданство получателя (код)", "gragd", "", 0, 8, 0, 0},
    {u"Регистрационный номер", "REGNOM", "", 0, 12, 1, 1},
    {u"Серия, номер бланка", "DIPL", "", 0, 8, 0, 0},
    {u"Серии, номера бланков приложений", "PRIL", "", 0, 8, 0, 0},
    {u"С отличием", "Otl", "", 0, 16, 2, 0},
    {u"Дубликат", "DUBL", "", 0, 16, 2, 0},
    {u"Фамилия в дательном падеже", "FamD", "", 0, 8, 0, 0},
    {u"Имя в дательном падеже", "ImD", "", 0, 8, 0, 0},
    {u"Отчество в дательном падеже", "OtchD", "", 0, 8, 0, 0},
    {u"Документ об образовании", "IDV", "SPVDOC.NAIM", 0, 8, 0, 0},
    {u"Год окончания", "DocYr", "", 0, 16, 2, 1},
    {u"Серия", "DocS", "", 0, 12, 0, 0},
    {u"Номер", "DocN", "", 0, 12, 0, 0},
    {u"Освоена сокращенная основная образовательная программа", "isSokr", "", 0, 16, 2, 0},
    {u"Печатать форму обучения", "isForm", "", 0, 16, 2, 0},
    {u"Дата и номер почтового отправления диплома", "POST", "", 0, 8, 0, 0},
    {u"Доверенное лицо (получатель диплома)", "GETDIPL", "", 0, 8, 0, 0},
    {u"Дополнительные сведения", "DOPOL", "", 0, 8, 0, 0},
    {u"Примечание", "MEMO", "", 0, 8, 0, 0},
    {u"Поступил(а) в учебное заведение", "PosOU", "SPUCH.NAIM", 0, 8, 0, 0},
    {u"Год поступления", "PosYr", "", 0, 12, 2, 1},
    {u"Завершил(а) учебное заведение", "ZavOU", "SPUCH.NAIM", 0, 8, 0, 0},
    {u"Год завершения обучения", "ZavYr", "", 0, 12, 2, 1},
    {u"Дата выдачи справки", "Dat", "", 0, 8, 2, 2},
    {u"Приказ об отчислении", "PROTCH", "", 0, 8, 0, 0},
    {u"Регистрационный номер сертификата", "REGNOMMED", "", 0, 12, 1, 0},
    {u"Серия и номер бланка сертификата", "NOMMED", "", 0, 8, 0, 0},
    {u"Дубликат сертификата", "DUBLMED", "", 0, 16, 2, 1},
    {u"Доверенное лицо (получатель сертификата)", "GETMED", "", 0, 8, 0, 0},
    {u"Дата и номер квитанции почтового отправления сертификата", "POSTMED", "", 0, 8, 0, 0},
    {u"Наименование страны", "naimStranDoc", "", 0, 16, 0, 0},
    {u"Квалификация", "kvalStud", "", 0, 16, 0, 0},
    {u"Регистрационный номер свидетельства автошколы", "regnomAuto", "", 0, 16, 0, 0},
    {u"Регистрационный номер документа", "regnomDoc", "", 0, 16, 0, 0},
    {u"Регистрационный номер свидетельства", "regnomSvid", "", 0, 16, 0, 0},
    {u"Регистрационный номер удостоверения", "regnomUd", "", 0, 16, 0, 0},
};

constexpr Entry groups[] = {
    {u"Учебная группа", "NAIM", "", 2, 8, 0, 0},
    {u"Специальность/профессия", "IDO", "SPOTD.NAIM", 0, 8, 0, 0},
    {u"Специальность/профессия (уточненная)", "Spec", "", 0, 8, 0, 0},
    {u"Направленность образовательной программы", "IDNAR", "NAPRAV.Name", 0, 8, 0, 0},
    {u"Квалификация", "KVAL", "", 0, 8, 0, 0},
    {u"Нормативный срок обучения", "NormTime", "", 0, 8, 0, 0},
    {u"Уровень подготовки", "IDX", "SPUR.NAIM", 0, 8, 0, 0},
    {u"Дата решения ГЭК", "DatGAK", "", 0, 8, 2, 2},
    {u"Дата выдачи документов", "Dat", "", 0, 8, 2, 2},
    {u"Председатель ГЭК", "FIOGAK", "", 0, 8, 0, 0},
    {u"Секретарь", "FIOSEK", "", 0, 8, 0, 0},
    {u"Форма обучения", "IDF", "SPFORM.NAIM", 0, 8, 0, 0},
    {u"Протокол ГЭК", "PRGAK", "", 0, 8, 0, 0},
    {u"Приказ об отчислении выпускников №", "PRIKAZNOM", "", 0, 8, 0, 0},
    {u"Дата приказа об отчислении выпускников", "PRIKAZDAT", "", 0, 8, 2, 0},
    {u"Дополнительные сведения", "DOPOL", "", 0, 8, 0, 0},
    {u"Примечание", "MEMO", "", 0, 8, 0, 0},
    {u"Медицинская специальность", "IDM", "SPMED.NAIM", 0, 8, 0, 0},
    {u"Дата выдачи сертификата", "DatMed", "", 0, 8, 2, 0},
    {u"Дата протокола ЭК или ГЭК", "DatGAKMed", "", 0, 8, 2, 0},
    {u"Номер протокола ЭК или ГЭК", "PRGAKMed", "", 0, 8, 0, 0},
    {u"Пройдена переподготовка с", "date_S", "", 0, 8, 0, 0},
    {u"Пройдена переподготовка по", "date_Po", "", 0, 8, 0, 0},
    {u"Наименование дополнительной профессиональной программы", "ProfProgNamDopG", "", 0, 8, 0, 0},
    {u"Наименование области профессиональной деятельности", "NamOblProfDpoG", "", 0, 8, 0, 0},
    {u"Укрупненные группы специальностей", "UkrDopG", "", 0, 8, 0, 0},
    {u"Наименование  квалификации, профессии, специальности", "NamKvalDpoG", "", 0, 8, 0, 0},
};

constexpr Entry planRows[] = {
    {u"Учебная группа", "IDG", "SPGRUP.NAIM", 1, 4, 2, 0}, {u"Дисциплина", "IDD", "SPPRED.NAIM", 1, 4, 0, 0},
    {u"Дополнительный текст", "NAIM", "", 0, 6, 0, 0},     {u"Количество часов", "CH", "", 0, 8, 2, 1},
    {u"Курсовая работа", "kursovaya", "", 0, 8, 0, 0},     {u"Автошкола", "Auto", "", 0, 8, 2, 1},
};

constexpr Entry gradeKinds[] = {
    {u"Балл", "OCEN", "", 2, 8, 0, 0},
    {u"Представление", "NAIM", "", 0, 3, 0, 0},
};

constexpr Entry organisations[] = {
    {u"Краткое наименование", "NAIM", "", 2, 3, 0, 0},
    {u"Полное наименование", "MEMO", "", 0, 2, 0, 0},
};

constexpr Entry studyForms[] = {
    {u"Наименование", "NAIM", "", 2, 2, 0, 0},
    {u"По форме обучения", "NAIM2", "", 0, 2, 0, 0},
};

constexpr Entry oneName[] = {
    {u"Наименование", "NAIM", "", 2, 1.5, 0, 0},
};

constexpr Entry printingHouses[] = {
    {u"Наименование", "NAIM", "", 2, 4, 0, 0},
    {u"Шаблон титула", "Tmp1", "", 0, 6, 0, 0},
    {u"Шаблон титула с отличием", "Tmp2", "", 0, 6, 0, 0},
    {u"Шаблон приложения", "Tmp3", "", 0, 6, 0, 0},
    {u"Шаблон справки об обучении", "Tmp4", "", 0, 6, 0, 0},
    {u"Шаблон медицинского сертификата", "Tmp5", "", 0, 6, 0, 0},
    {u"Шаблон титула свидетельства", "Tmp6", "", 0, 6, 0, 0},
    {u"Шаблон приложения к свидетельству", "Tmp10", "", 0, 6, 0, 0},
    {u"Шаблон титула диплома ПК", "Tmp7", "", 0, 6, 0, 0},
    {u"Шаблон приложения к диплому ПК", "Tmp8", "", 0, 6, 0, 0},
    {u"Шаблон удостоверения", "Tmp9", "", 0, 6, 0, 0},
};

constexpr Entry planPractices[] = {
    {u"Учебная группа", "IDG", "SPGRUP.NAIM", 1, 8, 0, 0},
    {u"Вид практики", "typePr", "", 1, 6, 0, 0},
    {u"Виды деятельности", "kindActiv", "", 0, 4, 0, 0},
    {u"Использованные средства обучения", "means", "", 0, 4, 0, 0},
};

std::span<const Entry> entriesFor(int tableNo)
{
    if (tableNo == statementImportBase)
        return nameColumns;
    switch (static_cast<Table>(tableNo)) {
    case Table::Grades:
        return grades;
    case Table::Specialities:
        return specialities;
    case Table::Disciplines:
        return disciplines;
    case Table::Students:
        return students;
    case Table::Groups:
        return groups;
    case Table::StudyPlans:
        return planRows;
    case Table::GradeKinds:
        return gradeKinds;
    case Table::Organisations:
        return organisations;
    case Table::StudyForms:
        return studyForms;
    case Table::Levels:
    case Table::DocumentKinds:
    case Table::MedicalSpecialities:
        return oneName;
    case Table::PrintingHouses:
        return printingHouses;
    case Table::PlanPractices:
        return planPractices;
    default:
        return {};
    }
}

// The fields whose cards offer several lines.
constexpr std::pair<const char*, const char*> multiLineFields[] = {
    {"SPOTD", "MEMO"},        {"SPUCH", "MEMO"}, {"SPGRUP", "MEMO"},
    {"SPNAGR", "NAIM"},       {"EXAM", "NAIM"},  {"SPNAGR_PRAK", "kindActiv"},
    {"SPNAGR_PRAK", "means"},
};

bool isMultiLine(const std::string& table, const char* field)
{
    return std::any_of(std::begin(multiLineFields), std::end(multiLineFields), [&](const auto& entry) {
        return table == entry.first &&
               QLatin1String(field).compare(QLatin1String(entry.second), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString importTableName(int tableNo)
{
    if (tableNo == statementImportBase)
        return QStringLiteral("EXAM");
    if (entriesFor(tableNo).empty())
        return {};
    return tableInfo(tableNo).TableName.toString();
}

ImportColumnTable ImportColumnsFor(int tableNo)
{
    const std::span<const Entry> entries = entriesFor(tableNo);
    const std::string table = importTableName(tableNo).toStdString();
    ImportColumnTable columns;
    columns.reserve(entries.size());
    for (const Entry& entry : entries) {
        ImportColumn column;
        column.Caption = QString::fromUtf16(entry.caption);
        column.TargetField = QString::fromLatin1(entry.target);
        const QString lookup = QString::fromLatin1(entry.lookup);
        column.LookupTable = lookup.section(u'.', 0, 0);
        column.LookupField = lookup.section(u'.', 1);
        column.Requirement = entry.requirement;
        column.WidthDivisor = entry.width;
        column.ColumnAlign = entry.align;
        column.SortAs = entry.sort;
        if (column.hasTarget())
            if (const database::Field* field = database::findField(table, entry.target)) {
                column.FieldType = field->type;
                column.FieldSize = field->size;
                column.MultiLine = column.LookupField.isEmpty() && isMultiLine(table, entry.target);
            }
        columns.push_back(std::move(column));
    }
    return columns;
}

ImportColumn disciplineColumn(const QString& caption, const QString& hours)
{
    ImportColumn column;
    column.Caption = caption;
    column.WidthDivisor = 4;
    column.ColumnAlign = 2;
    column.TargetField = QStringLiteral("idb");
    column.LookupField = QStringLiteral("ocen");
    column.LookupTable = QStringLiteral("SPBALL");
    column.Hours = hours;
    column.FieldType = database::FieldType::Long;
    return column;
}

} // namespace gv::import
