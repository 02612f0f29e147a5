#include "Printers.h"
#include "support/TestApp.h"

#include "core/lists/Classifiers.h"
#include "core/lists/FixedLists.h"
#include "core/lists/ListCodes.h"
#include "core/lists/ValueLists.h"

#include <QStringEncoder>

using namespace gv;

namespace {

ListItems items(test::TestApp& app, int code)
{
    return fixedListItems(code, app.state().valueLists->files());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(FixedLists, TheFortyOneCodes)
{
    const std::vector<int> expected{12,  14,  15,  16,  27,  100, 101, 102, 122, 150, 151, 152, 153, 154,
                                    155, 156, 161, 162, 163, 230, 231, 232, 233, 234, 235, 236, 237, 238,
                                    239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251};
    EXPECT_EQ(fixedListCodes(), expected);
    for (int code : {0, 5, 13, 17, 34, 99, 160, 229, 252, 255})
        EXPECT_FALSE(hasFixedList(code)) << code;
}

TEST(FixedLists, CountsFirstAndLastItems)
{
    test::TestApp app;
    struct Case
    {
        int code;
        std::size_t count;
        ListItem first;
        ListItem last;
    };
    const Case cases[] = {
        {lcFederalSubjects, 89, {"Алтайский край", 1}, {"Херсонская область", 89}},
        {lcQualCategories, 34, {"Нет", 1}, {"I-III (группы)", 34}},
        {lcLegalActs, 1, {"Приказ №906 от 14.10.2022 г.", 2}, {"Приказ №906 от 14.10.2022 г.", 2}},
        {lcFrdoSpoDocKinds,
         11,
         {"Справка об обучении", 2},
         {"Диплом о начальном профессиональном образовании с отличием", 12}},
        {lcFundingSources, 4, {"Региональный бюджет", 2}, {"Платное обучение", 4}},
        {lcGenders, 2, {"Женский", 0}, {"Мужской", -1}},
        {lcRegions, 93, {"01 Республика Адыгея (Адыгея)", 1}, {"84 Херсонская область", 93}},
        {lcCountries, 254, {"000", 1}, {"898", 254}},
        {lcActivityFields,
         34,
         {"Образование и наука", 1},
         {"Сквозные виды профессиональной деятельности в промышленности", 34}},
        {lcEnlargedGroups,
         1042,
         {"Производство мебели", 1},
         {"Пивоваренное и безалкогольное производство", 1042}},
        {lcProfessions, 5277, {"Авербандщик", 1}, {"Юстировщик оптических приборов", 5277}},
        {lcBlankKinds, 8, {"Диплом", 0}, {"Свидетельство автошколы", 7}},
        {lcGradeLists, 4, {"Все", 0}, {"Итоговые оценки свидетельств", 3}},
        {lcRegisterApiVersions, 1, {"Версия 1", 1}, {"Версия 1", 1}},
    };
    for (const Case& c : cases) {
        const ListItems list = items(app, c.code);
        ASSERT_EQ(list.size(), c.count) << c.code;
        EXPECT_EQ(list.front(), c.first) << c.code;
        EXPECT_EQ(list.back(), c.last) << c.code;
    }
}

TEST(FixedLists, ValuesThatLookIrregularAreExact)
{
    test::TestApp app;
    const ListItems kinds = items(app, lcFrdoSpoDocKinds);
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kinds[i].value, static_cast<int>(i) + 2);

    const ListItems regions = items(app, lcRegions);
    EXPECT_EQ(regions[5], (ListItem{"80 Донецкая Народная Республика", 6}));
    EXPECT_EQ(regions[89], (ListItem{"93 Донецкая Народная Республика", 90}));
    EXPECT_EQ(regions[91], (ListItem{"81 Луганская Народная республика", 92}));

    const ListItems subjects = items(app, lcFederalSubjects);
    EXPECT_EQ(subjects[10].text, "Москва");
    EXPECT_EQ(subjects[56].text, "Республика Северная Осетия – Алания");

    EXPECT_EQ(CountryCodes()[184], "642");
    EXPECT_EQ(CountryCodes()[185], "643");
    EXPECT_EQ(QualCategories()[9], "A"); // Latin
    EXPECT_EQ(ActivityFields()[26], "Металлургическое Производство");
}

TEST(FixedLists, ShippedClassifiersKeepTheirPositions)
{
    test::TestApp app;
    const ClassifierFiles& files = app.state().valueLists->files();
    EXPECT_EQ(files.IndustryList().indexOf("Электронная техника, радиотехника и связь"), 2);
    EXPECT_EQ(files.IndustryList().count("Технология продовольственных продуктов и потребительских товаров"),
              14);
}

TEST(FixedLists, ProfessionFileReplacesTheBuiltInList)
{
    test::TestApp app;
    const QString path = app.path("spec.txt");
    QStringEncoder cp1251("windows-1251");
    struct Case
    {
        QString content;
        ListItems expected;
    };
    const Case cases[] = {
        {"Токарь/*/Слесарь", {{"Токарь", 1}, {"Слесарь", 2}}},
        {"Токарь\r\nСлесарь\r\n", {{"Токарь\r\nСлесарь\r\n", 1}}},
        {"Токарь/*/Слесарь/*/", {{"Токарь", 1}, {"Слесарь", 2}}},
        {"Токарь/*//*/Слесарь", {{"Токарь", 1}, {"Слесарь", 3}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        writeFile(path, cp1251.encode(c.content));
        EXPECT_EQ(items(app, lcProfessions), c.expected) << c.content.toStdString();
    }
    QFile::remove(path);
    EXPECT_EQ(items(app, lcProfessions).size(), 5277u);
}

TEST(FixedLists, SlashStarElementsKeepTheirNumbers)
{
    EXPECT_EQ(AddListItems(splitSlashStar(u"a/*//*/c")), (ListItems{{"a", 1}, {"c", 3}}));
    EXPECT_EQ(AddListItems(splitSlashStar(u"a/*/")), (ListItems{{"a", 1}}));
    EXPECT_EQ(AddListItems(splitSlashStar(u"")), ListItems{});
    EXPECT_EQ(splitSlashStar(u"a/b*/c").size(), 1);
}
