#include "core/lists/FixedLists.h"

#include "core/lists/Classifiers.h"
#include "core/lists/ListCodes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace gv {

namespace {

struct FixedItem
{
    QStringView text;
    int value;
};

struct Enumeration
{
    int code;
    std::vector<FixedItem> items;
};

// Values that look irregular are exact: stored data rely on them (156 starts at 2, 248 puts
// 2 before 1, 152 stores -1 for men, 162 has one item).
const std::array<Enumeration, 28> enumerations{{
    {lcIssuedDocKinds, {{u"Диплом", 1}, {u"Свидетельство", 2}, {u"Справка об обучении", 3}}},
    {lcRoles, {{u"Администратор", 0}, {u"Оператор", 1}, {u"Пользователь", 2}}},
    {lcWeekWords, {{u"неделя", 1}, {u"недели", 2}, {u"недель", 3}}},
    {lcDisciplineTypes, {{u"Дисциплина", 0}, {u"Заголовок раздела", 1}, {u"Экзамен", 2}, {u"Практика", 3}}},
    {lcSearchDirection, {{u"Вперед", 0}, {u"Назад", 1}}},
    {lcOfficeSuites, {{u"Microsoft Office", 1}, {u"OpenOffice", 2}, {u"LibreOffice", 3}}},
    {lcLanguages, {{u"Государственный язык", 1}, {u"Русский язык", 2}}},
    {lcPlanRowKinds,
     {{u"Дисциплина", 1},
      {u"Курсовая работа (проект)", 2},
      {u"Практика", 3},
      {u"Экзамен", 4},
      {u"Выпускная квалификационная работа", 5}}},
    {lcEducationSectors, {{u"ВПО", 1}, {u"СПО", 2}}},
    {lcPrinterTypes, {{u"Струйный/матричный", 0}, {u"Лазерный", 1}}},
    {lcOldDocKinds,
     {{u"Диплом о тех и проф. образовании", 0},
      {u"Диплом НПО", 1},
      {u"Диплом ОСО", 2},
      {u"Аттестат", 3},
      {u"Свидетельство об обучении", 4}}},
    {lcGenders, {{u"Женский", 0}, {u"Мужской", -1}}},
    {lcOrigDup, {{u"Оригинал", 0}, {u"Дубликат", 1}}},
    {lcFrdoTemplates, {{u"Шаблон ФРДО (ФГОС, ФГОС 3+)", 0}, {u"Шаблон ФРДО (ГОС)", 1}}},
    {lcFrdoEduLevels,
     {{u"Среднее профессиональное образование", 1},
      {u"Среднее профессиональное образование - программа подготовки квалифицированных рабочих, служащих", 2},
      {u"Среднее профессиональное образование - программа подготовки специалистов среднего звена", 3},
      {u"Начальное профессиональное образование", 4}}},
    {lcFrdoSpoDocKinds,
     {{u"Справка об обучении", 2},
      {u"Диплом о среднем профессиональном образовании (или базовый уровень до 2009)", 3},
      {u"Диплом о среднем профессиональном образовании (повышенный уровень)", 4},
      {u"Диплом о среднем профессиональном образовании с отличием (или базовый уровень до 2009)", 5},
      {u"Диплом о среднем профессиональном образовании с отличием (повышенный уровень)", 6},
      {u"Диплом о среднем профессиональном образовании", 7},
      {u"Диплом о среднем профессиональном образовании с отличием", 8},
      {u"Диплом о начальном профессиональном образовании", 9},
      {u"Диплом о начальном профессиональном образовании для награжденных золотой медалью", 10},
      {u"Диплом о начальном профессиональном образовании для награжденных серебряной медалью", 11},
      {u"Диплом о начальном профессиональном образовании с отличием", 12}}},
    {lcLegalActs, {{u"Приказ №906 от 14.10.2022 г.", 2}}},
    {lcPracticeKinds, {{u"Учебная практика", 1}, {u"Производственная практика", 2}}},
    {lcGradeLists,
     {{u"Все", 0},
      {u"Итоговые оценки документов", 1},
      {u"Итоговые оценки переподготовки", 2},
      {u"Итоговые оценки свидетельств", 3}}},
    {lcDpoEduLevels,
     {{u"Высшее образование", 1},
      {u"Среднее профессиональное образование", 2},
      {u"Справка", 3},
      {u"Стаж", 4},
      {u"Пункт 1 правил формирования ФИС ФРДО", 5}}},
    {lcPoDocKinds, {{u"Свидетельство о профессии рабочего, должности служащего", 0}}},
    {lcBlankParts, {{u"Титул", 1}, {u"Приложение", 2}}},
    {lcBlankKinds,
     {{u"Диплом", 0},
      {u"Диплом с отличием", 1},
      {u"Справка об обучении", 2},
      {u"Медицинский сертификат", 3},
      {u"Свидетельство", 4},
      {u"Диплом ПК", 5},
      {u"Удостоверение", 6},
      {u"Свидетельство автошколы", 7}}},
    {lcBlankStatuses, {{u"Не выдан", 0}, {u"Выдан", 1}, {u"Списан", 2}}},
    {lcObtainingForms, {{u"в образовательной организации", 1}, {u"вне образовательной организации", 2}}},
    {lcFundingSources,
     {{u"Региональный бюджет", 2},
      {u"Федеральный бюджет", 1},
      {u"Местный бюджет", 3},
      {u"Платное обучение", 4}}},
    {lcFrdoStudyForms, {{u"Очная", 1}, {u"Очно-заочная (вечерняя)", 2}, {u"Заочная", 3}}},
    {lcRegisterApiVersions, {{u"Версия 1", 1}}},
}};

struct ClassifierCode
{
    int code;
    const Classifier& (*list)();                        // a fixed classifier
    const Classifier& (ClassifierFiles::*file)() const; // or one shipped as a resource
};

const std::array<ClassifierCode, 12> classifierCodes{{
    {lcDpoDocKinds, &DocKindList, nullptr},
    {lcOrigDupList, &OrigDupList, nullptr},
    {lcLossProofs, &LossProofList, nullptr},
    {lcExchangeReasons, &ExchangeReasonList, nullptr},
    {lcDpoProgramKinds, &DPOProgramKinds, nullptr},
    {lcActivityFields, &ActivityFields, nullptr},
    {lcEnlargedGroups, nullptr, &ClassifierFiles::IndustryList},
    {lcPoProgramKinds, &POProgramKinds, nullptr},
    {lcProfessions, nullptr, nullptr}, // read anew at every use: the file may replace it
    {lcQualCategories, &QualCategories, nullptr},
    {lcCountries, &CountryCodes, nullptr},
    {lcFederalSubjects, &RegionNames, nullptr},
}};

const Enumeration* enumerationOf(int code)
{
    const auto it = std::find_if(enumerations.begin(), enumerations.end(),
                                 [code](const Enumeration& e) { return e.code == code; });
    return it == enumerations.end() ? nullptr : &*it;
}

const ClassifierCode* classifierOf(int code)
{
    const auto it = std::find_if(classifierCodes.begin(), classifierCodes.end(),
                                 [code](const ClassifierCode& c) { return c.code == code; });
    return it == classifierCodes.end() ? nullptr : &*it;
}

} // namespace

bool hasFixedList(int listCode)
{
    return listCode == lcRegions || enumerationOf(listCode) || classifierOf(listCode);
}

std::vector<int> fixedListCodes()
{
    std::vector<int> codes{lcRegions};
    for (const Enumeration& e : enumerations)
        codes.push_back(e.code);
    for (const ClassifierCode& c : classifierCodes)
        codes.push_back(c.code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

ListItems AddListItems(const QStringList& elements)
{
    ListItems items;
    items.reserve(static_cast<std::size_t>(elements.size()));
    for (qsizetype i = 0; i < elements.size(); ++i)
        if (!elements[i].isEmpty())
            items.push_back({elements[i], static_cast<int>(i) + 1});
    return items;
}

ListItems fixedListItems(int listCode, const ClassifierFiles& files)
{
    ListItems items;
    if (listCode == lcRegions) {
        for (const Region& region : RegionTable())
            items.push_back({region.Code.toString() + u' ' + region.Name.toString(), region.Id});
        return items;
    }
    if (const Enumeration* e = enumerationOf(listCode)) {
        for (const FixedItem& item : e->items)
            items.push_back({item.text.toString(), item.value});
        return items;
    }
    if (const ClassifierCode* c = classifierOf(listCode)) {
        if (c->list)
            return AddListItems(c->list());
        if (c->file)
            return AddListItems((files.*c->file)());
        return AddListItems(files.ProfessionList());
    }
    return items;
}

} // namespace gv
