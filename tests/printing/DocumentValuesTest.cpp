#include "Fixture.h"

#include "printing/DocumentKinds.h"
#include "printing/DocumentValues.h"

#include <QDate>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

QStringList column(const RowSet& set, const char16_t* name)
{
    QStringList values;
    for (const auto& row : set.rows)
        values.append(row.value(QString::fromUtf16(name)));
    return values;
}

using DocumentValuesTest = CollegeFixture;

TEST_F(DocumentValuesTest, AHonoursDiplomaTitleSaysWhatTheRecordsHold)
{
    const DocumentValues values = gatherValues(db(), college.ivanov, 0, 0);
    const std::pair<const char16_t*, const char16_t*> expected[] = {
        {u"Фамилия", u"Иванов"},
        {u"ФИОДательный", u"Иванову Ивану Ивановичу"},
        {u"ДатаРождения", u"05.03.2002"},
        {u"ДатаРожденияПрописью", u"5 марта 2002 года"},
        {u"ПредыдущийДокумент", u"Основное общее образование*, 2017 год"},
        {u"Специальность", u"38.02.01 Экономика и бухгалтерский учет (по отраслям)"},
        {u"КодСпециальности", u"38.02.01"},
        {u"НаименованиеСпециальности", u"Экономика и бухгалтерский учет (по отраслям)"},
        {u"Направленность", u"бухгалтерский учёт в бюджетных учреждениях"},
        {u"Квалификация", u"бухгалтер"},
        {u"СрокОбучения", u"2 года 10 месяцев"},
        {u"ФормаОбучения", u"по очной форме"},
        {u"ДатаРешения", u"28 июня 2020 года"},
        {u"Протокол", u"7"},
        {u"ДатаВыдачи", u"30 июня 2020 года"},
        {u"РегистрационныйНомер", u"1234"},
        {u"СерияНомер", u"123456 0000001"},
        {u"СОтличием", u"С ОТЛИЧИЕМ"},
        {u"Дубликат", u""},
        {u"ДополнительныеСведения", u"Сдал ∆-тест"},
        {u"Руководитель", u"Иванова А.Б."},
        {u"ДолжностьРуководителя", u"Руководитель образовательной организации"},
        {u"Город", u"г. Образцовск"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(values.fields.value(QString::fromUtf16(name)), QString::fromUtf16(value))
            << QString::fromUtf16(name).toStdString();
    // Every placeholder of the table has its value, empty or not.
    EXPECT_EQ(values.fields.size(), static_cast<qsizetype>(placeholders().size()));
}

// A student added by a grade statement has no datives: they print as the name declines, by the sex
// the name shows (his card's sex is only the default); a stored one wins.
TEST_F(DocumentValuesTest, AnEmptyDativePrintsDeclined)
{
    DocumentValues values = gatherValues(db(), college.sidorov, 0, 0);
    EXPECT_EQ(values.fields.value(QStringLiteral("ФИОДательный")),
              QStringLiteral("Сидорову Олегу Петровичу"));
    db().execute("UPDATE SPSTUD SET FAM = 'Глинка', IM = 'Людмила', OTCH = NULL, ImD = 'Люде' "
                 "WHERE ID = ?",
                 {college.sidorov});
    values = gatherValues(db(), college.sidorov, 0, 0);
    EXPECT_EQ(values.fields.value(QStringLiteral("ФИОДательный")), QStringLiteral("Глинке Люде"));
    EXPECT_EQ(values.fields.value(QStringLiteral("ФамилияДательный")), QStringLiteral("Глинке"));
    EXPECT_EQ(values.fields.value(QStringLiteral("ОтчествоДательный")), QString());
    db().execute("UPDATE SPSTUD SET IM = 'Михаил', ImD = NULL WHERE ID = ?", {college.sidorov});
    values = gatherValues(db(), college.sidorov, 0, 0);
    EXPECT_EQ(values.fields.value(QStringLiteral("ФИОДательный")), QStringLiteral("Глинке Михаилу"));
}

// The card keeps the volume as a count of hours; the page gives it its unit in the right form.
TEST_F(DocumentValuesTest, TheVolumeIsPrintedWithItsUnit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1 час"},       {"2", "2 часа"},
        {"4", "4 часа"},      {"5", "5 часов"},
        {"11", "11 часов"},   {"12", "12 часов"},
        {"21", "21 час"},     {"50", "50 часов"},
        {"72", "72 часа"},    {"111", "111 часов"},
        {"112", "112 часов"}, {"254", "254 часа"},
        {"72 ч.", "72 ч."},   {"", ""},
    };
    for (const auto& [stored, printed] : cases) {
        db().execute("UPDATE SPSTUD SET srokObDpo = ?1, srokObFRDOPO = ?1 WHERE ID = ?2",
                     {QString::fromUtf8(stored), college.petrova});
        for (const int kind : {7, 8})
            EXPECT_EQ(gatherValues(db(), college.petrova, kind, 0).fields.value(QStringLiteral("ОбъёмЧасов")),
                      QString::fromUtf8(printed))
                << stored << " " << kind;
    }
}

// Headings of the grades are marked to stay with the line after them; the last row has none after it.
TEST_F(DocumentValuesTest, HeadingsOfTheGradesKeepWithTheNextLine)
{
    const RowSet grades = gatherValues(db(), college.ivanov, 1, 0).rowSets[0];
    ASSERT_FALSE(grades.rows.empty());
    EXPECT_EQ(grades.keptWithNext, QList<int>{0}); // "Общий гуманитарный цикл"
    EXPECT_EQ(grades.rows[0].value(QStringLiteral("Дисциплина")), QStringLiteral("Общий гуманитарный цикл"));
}

TEST_F(DocumentValuesTest, FlagsOfTheCardAndTheOrganisationChangeTheWording)
{
    db().execute(
        "UPDATE SPSTUD SET PCodSpec = 0, isForm = 0, Otl = 0, DUBL = -1, dataGAKstud = '2020-07-01', "
        "kvalStud = 'главный бухгалтер' WHERE ID = ?",
        {college.ivanov});
    db().execute("UPDATE INF SET isIO = -1");
    db().execute("UPDATE SPGRUP SET isIO = -1, PRGAK = '№ 12'");
    const DocumentValues values = gatherValues(db(), college.ivanov, 0, 0);
    const std::pair<const char16_t*, const char16_t*> expected[] = {
        {u"Специальность", u"Экономика и бухгалтерский учет (по отраслям)"},
        {u"КодСпециальности", u""},
        {u"ФормаОбучения", u""},
        {u"СОтличием", u""},
        {u"Дубликат", u"ДУБЛИКАТ"},
        {u"ДатаРешения", u"1 июля 2020 года"},
        {u"Квалификация", u"главный бухгалтер"},
        {u"ДолжностьРуководителя", u"И.о. руководителя образовательной организации"},
        {u"ДолжностьПредседателя", u"Заместитель председателя"},
        {u"Протокол", u"12"}, // the template prints the sign
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(values.fields.value(QString::fromUtf16(name)), QString::fromUtf16(value))
            << QString::fromUtf16(name).toStdString();
}

// A supplement's own blank, also where an older template prints {СерияНомер} on it.
TEST_F(DocumentValuesTest, EachKindNamesTheBlankOfItsOwnPart)
{
    db().execute("UPDATE SPSTUD SET PRIL = '654321 0000002', seriasvid = '111111 0000003', "
                 "seriaprilsvid = '111111 0000004' WHERE ID = ?",
                 {college.ivanov});
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "123456 0000001", "654321 0000002"}, {1, "654321 0000002", "654321 0000002"},
        {5, "123456 0000001", "654321 0000002"}, {6, "654321 0000002", "654321 0000002"},
        {8, "111111 0000003", "111111 0000004"}, {9, "111111 0000004", "111111 0000004"},
    };
    for (const auto& [kind, own, supplement] : cases) {
        const DocumentValues values = gatherValues(db(), college.ivanov, kind, 0);
        EXPECT_EQ(values.fields.value(QStringLiteral("СерияНомер")), QString::fromUtf8(own)) << kind;
        EXPECT_EQ(values.fields.value(QStringLiteral("СерияНомерПриложения")), QString::fromUtf8(supplement))
            << kind;
    }
}

TEST_F(DocumentValuesTest, TheSupplementListsItsGradeSetInOrderWithCourseWorksApart)
{
    const DocumentValues values = gatherValues(db(), college.ivanov, 1, 0);
    ASSERT_EQ(values.rowSets.size(), 3u);
    const RowSet& grades = values.rowSets[0];
    EXPECT_EQ(grades.marker, QStringLiteral("Дисциплина"));
    EXPECT_EQ(column(grades, u"Дисциплина"),
              (QStringList{QStringLiteral("Общий гуманитарный цикл"), QStringLiteral("История"),
                           QStringLiteral("Математика"), QStringLiteral("Государственный экзамен")}));
    EXPECT_EQ(column(grades, u"Часы"),
              (QStringList{QStringLiteral("468"), QStringLiteral("48"), QStringLiteral("72"), QString()}));
    EXPECT_EQ(column(grades, u"Оценка"),
              (QStringList{QString(), QStringLiteral("отлично*"), QStringLiteral("хорошо*"),
                           QStringLiteral("отлично*")}));
    EXPECT_EQ(column(values.rowSets[1], u"КурсоваяРабота"),
              QStringList{QStringLiteral("Курсовая работа по бухгалтерскому учёту")});
    EXPECT_EQ(column(values.rowSets[2], u"ВидПрактики"),
              (QStringList{QStringLiteral("Учебная практика"), QStringLiteral("Производственная практика")}));

    // The academic certificate prints its own grade set.
    const DocumentValues academic = gatherValues(db(), college.ivanov, 2, 0);
    EXPECT_EQ(column(academic.rowSets[0], u"Оценка"), QStringList{QStringLiteral("зачтено*")});
    EXPECT_EQ(gatherValues(db(), college.petrova, 1, 0).rowSets[0].rows.size(), 1u);
}

TEST(DocumentValues, DatesInWordsAndSymbolTags)
{
    EXPECT_EQ(dateInWords(QDate(2020, 6, 28)), QStringLiteral("28 июня 2020 года"));
    EXPECT_EQ(dateInWords(QDate(2021, 12, 1)), QStringLiteral("1 декабря 2021 года"));
    EXPECT_TRUE(dateInWords(QDate()).isEmpty());
    EXPECT_EQ(replaceSymbolTags(QStringLiteral("a<harr>b<delta>c<calibre>")),
              QString::fromUtf16(u"a\u2194b\u2206c\u2205"));
}

TEST(DocumentValues, PlaceholderNamesAreUniqueAndNotAlsoRowNames)
{
    QStringList names;
    for (const Placeholder& p : placeholders())
        names.append(QString::fromUtf16(p.name));
    for (const RowPlaceholder& p : rowPlaceholders())
        names.append(QString::fromUtf16(p.name));
    names.sort();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(QSet<QString>(names.begin(), names.end()).size()));
}

} // namespace
} // namespace gv::printing::test
