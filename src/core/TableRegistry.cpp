#include "core/TableRegistry.h"

#include <array>
#include <stdexcept>

namespace gv {

namespace {

// Table names keep their stored case: "spshablon" and "nameTable" are written so.
constexpr std::array<TableInfo, tableCount> registry{{
    {u"EXAM", u"ID", u"IDE", 4, 0, u"Итоговая оценка", u"Итоговые оценки"},
    {u"SPOTD", u"IDO", {}, 0, 0, u"Специальность/профессия", u"Специальности/профессии"},
    {u"SPPRED", u"IDD", {}, 0, 0, u"Дисциплина", u"Дисциплины"},
    {u"SPSTUD", u"ID", {}, 4, 2, u"Студент", u"Студенты"},
    {u"SPGRUP", u"IDG", {}, 0, 0, u"Учебная группа", u"Учебные группы"},
    {u"SPNAGR", u"IDN", {}, 4, 0, u"Учебный план", u"Учебный план"},
    {u"SPBALL", u"IDB", {}, 0, 0, u"Вид оценки", u"Виды оценок"},
    {u"SPUCH", u"IDZ", {}, 0, 0, u"Образовательная организация", u"Образовательные организации"},
    {u"SPFORM", u"IDF", {}, 0, 0, u"Форма обучения", u"Формы обучения"},
    {u"SPUR", u"IDX", {}, 0, 0, u"Уровень подготовки", u"Уровни подготовки"},
    {u"SPVDOC", u"IDV", {}, 0, 0, u"Вид документа", u"Виды документов"},
    {u"SPTPGR", u"IDT", {}, 0, 0, u"Типография", u"Типографии"},
    {u"USERS", u"IDU", {}, 0, 0, u"Пользователь", u"Пользователи"},
    {},
    {},
    {u"INF", u"IDLU", {}, 0, 1, u"Параметры организации", u"Параметры организации"},
    {u"SPMED", u"IDM", {}, 0, 0, u"Медицинская специальность", u"Медицинские специальности"},
    {u"spshablon", u"IDSH", {}, 0, 0, u"Код специальности", u"Коды специальностей"},
    {u"nameTable", u"IDNT", {}, 0, 0, u"Поиск", u"Поиск"},
    {},
    {u"NAPRAV", u"IDNAR", u"ido", 0, 1, u"Направленность специальности/профессии",
     u"Направленность специальности/профессии"},
    {u"BLANK_DOC", u"IDBD", {}, 243, 1, u"Реестр бланков", u"Реестр бланков"},
    {u"BLANK", u"IDBL", {}, 0, 0, u"Бланк", {}},
    {u"SPNAGR_PRAK", u"IDNP", {}, 0, 1, u"Сведения о прохождении практики", {}},
    {u"EXAM_PRAK", u"IDNP", {}, 0, 1, u"Сведения о прохождении практики", {}},
}};

} // namespace

const TableInfo& tableInfo(int tableNo)
{
    if (tableNo < 0 || tableNo >= tableCount)
        throw std::out_of_range("table number " + std::to_string(tableNo));
    return registry[static_cast<std::size_t>(tableNo)];
}

QString KeyFieldOf(QStringView tableName)
{
    for (const TableInfo& info : registry)
        if (info.TableName.compare(tableName, Qt::CaseInsensitive) == 0)
            return info.KeyField.toString();
    return {};
}

QString listWindowCaption(int tableNo)
{
    constexpr int entranceResults = 19;
    if (tableNo == entranceResults)
        return QStringLiteral("Результаты вступительных испытаний");
    return tableInfo(tableNo).ListCaption.toString();
}

int tableOfListCaption(QStringView caption)
{
    for (int no = 0; no < tableCount; ++no)
        if (!registry[static_cast<std::size_t>(no)].ListCaption.isEmpty() &&
            registry[static_cast<std::size_t>(no)].ListCaption == caption)
            return no;
    return -1;
}

} // namespace gv
