#include "platform/office/TextDocument.h"
#include "platform/office/Error.h"
#include "support/Office.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using gv::office::TextDocument;
using gv::test::sharedSuite;

namespace {

// A template as the printing uses them: body text, a grade table and a frame, all with placeholders.
void writeTemplate(const QString& path)
{
    auto document = TextDocument::create(sharedSuite());
    document.setText(QStringLiteral("Выдан {Фамилия} {Имя}\nГруппа {Группа}"));
    document.appendTable(3, 2,
                         {{QStringLiteral("Дисциплина"), QStringLiteral("Оценка")},
                          {QStringLiteral("{Дисциплина}"), QStringLiteral("{Оценка}")},
                          {QStringLiteral("Итого"), QStringLiteral("{Фамилия}")}});
    document.addFrame(QStringLiteral("Рамка ФИО"), QStringLiteral("{Фамилия} {Имя}"), 40, 60, 80, 15);
    document.addFrame(QStringLiteral("Рамка группы"), QStringLiteral("{Группа}"), 40, 80, 80, 15);
    document.save(path);
}

class TextTemplates : public testing::TestWithParam<const char*>
{
};

TEST_P(TextTemplates, PlaceholdersAreFilledInBodyTablesAndFrames)
{
    gv::test::AwkwardFolder folder;
    const QString templatePath = folder.file(QStringLiteral("Диплом #1.") + QString::fromLatin1(GetParam()));
    writeTemplate(templatePath);
    const QByteArray templateBytes = [&] {
        QFile file(templatePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    auto document = TextDocument::fromTemplate(sharedSuite(), templatePath);
    QStringList names = document.placeholders(); // in the suite's own order, frames first or last
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Группа"), QStringLiteral("Дисциплина"), QStringLiteral("Имя"),
                           QStringLiteral("Оценка"), QStringLiteral("Фамилия")}));
    ASSERT_EQ(document.tableCount(), 1);

    const QList<QPair<QString, QString>> grades{{QStringLiteral("Математика"), QStringLiteral("отлично")},
                                                {QStringLiteral("История"), QStringLiteral("хорошо")},
                                                {QStringLiteral("Физика & $1"), QStringLiteral("зачтено")}};
    QList<QHash<QString, QString>> rows;
    for (const auto& [subject, grade] : grades)
        rows.append({{QStringLiteral("Дисциплина"), subject}, {QStringLiteral("Оценка"), grade}});
    const auto filled =
        document.fillTemplate({.fields = {{QStringLiteral("Фамилия"), QStringLiteral("Иванова")},
                                          {QStringLiteral("Имя"), QStringLiteral("Мария")},
                                          {QStringLiteral("Группа"), QStringLiteral("{Имя}")}},
                               .repeated = {{QStringLiteral("Дисциплина"), rows}}});
    EXPECT_TRUE(filled.unknown.isEmpty()) << filled.unknown.join(u',').toStdString();
    ASSERT_EQ(document.tableRowCount(0), 5);

    EXPECT_TRUE(document.text().startsWith(QStringLiteral("Выдан Иванова Мария\nГруппа {Имя}\n")));
    for (int i = 0; i < grades.size(); ++i) {
        EXPECT_EQ(document.tableCellText(0, 1 + i, 0), grades[i].first);
        EXPECT_EQ(document.tableCellText(0, 1 + i, 1), grades[i].second);
    }
    EXPECT_EQ(document.tableCellText(0, 4, 1), QStringLiteral("Иванова"));
    const auto frames = document.frames();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].text, QStringLiteral("Иванова Мария"));
    EXPECT_EQ(frames[1].text, QStringLiteral("{Имя}")); // a value is never filled in turn

    const QString pdf = folder.file(QStringLiteral("Диплом #1.pdf"));
    document.exportPdf(pdf);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5).startsWith("%PDF"));

    QFile original(templatePath);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), templateBytes);
}

INSTANTIATE_TEST_SUITE_P(Office, TextTemplates, testing::Values("dot", "ott", "doc", "odt"));

TEST_P(TextTemplates, TunedTemplateIsSavedOverItselfWithItsFramesMoved)
{
    gv::test::AwkwardFolder folder;
    const QString path = folder.file(QStringLiteral("шаблон #1.") + QString::fromLatin1(GetParam()));
    {
        auto document = TextDocument::create(sharedSuite());
        document.addFrame(QStringLiteral("Первая"), QStringLiteral("один"), 20, 30, 50, 10);
        document.addFrame(QStringLiteral("Вторая"), QStringLiteral("два"), 20, 80, 50, 10);
        document.save(path);
    }
    {
        auto tuned = TextDocument::open(sharedSuite(), path);
        tuned.shiftFrames(0.25, -0.5);
        tuned.shiftFrames(10, 0, 1);
        tuned.save(path);
    }
    EXPECT_EQ(folder.entries(), QStringList{QFileInfo(path).fileName()});

    const auto frames = TextDocument::open(sharedSuite(), path).frames();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].text, QStringLiteral("один"));
    EXPECT_NEAR(frames[0].leftMm, 20.25, 0.05);
    EXPECT_NEAR(frames[0].topMm, 29.5, 0.05);
    EXPECT_EQ(frames[1].text, QStringLiteral("два"));
    EXPECT_NEAR(frames[1].leftMm, 30.25, 0.05);
    EXPECT_NEAR(frames[1].topMm, 79.5, 0.05);
}

// A table left with only its fixed heading goes with the row.
TEST(TextDocument, RowRepeatedZeroTimesIsRemoved)
{
    auto document = TextDocument::create(sharedSuite());
    document.appendTable(3, 1, {{QStringLiteral("а")}, {QStringLiteral("{б}")}, {QStringLiteral("в")}});
    document.appendTable(2, 1, {{QStringLiteral("Курсовые работы")}, {QStringLiteral("{к}")}});
    document.fillTemplate({.repeated = {{QStringLiteral("б"), {}}, {QStringLiteral("к"), {}}}});
    ASSERT_EQ(document.tableCount(), 1);
    ASSERT_EQ(document.tableRowCount(0), 2);
    EXPECT_EQ(document.tableCellText(0, 1, 0), QStringLiteral("в"));
}

// A repeated row never breaks across pages, inside the suite or over the bridge.
TEST(TextDocument, RepeatedRowsStayWholeOnTheirPages)
{
    QList<QHash<QString, QString>> rows;
    for (int i = 0; i < 90; ++i)
        rows.append({{QStringLiteral("д"),
                      QStringLiteral("строка %1 ").arg(i) +
                          QString(120, u'ж').replace(QStringLiteral("жжжж"), QStringLiteral("жжж "))}});
    for (gv::office::Suite* suite : {&sharedSuite(), &gv::test::bridgedSuite()}) {
        auto document = TextDocument::create(*suite);
        document.appendTable(2, 1, {{QStringLiteral("Дисциплины")}, {QStringLiteral("{д}")}});
        document.fillTemplate({.repeated = {{QStringLiteral("д"), rows}}});
        ASSERT_GT(document.pageCount(), 2);
        const auto pages = document.tableRowPages(0);
        ASSERT_EQ(pages.size(), 91);
        for (int r = 0; r < pages.size(); ++r)
            EXPECT_EQ(pages[r].first, pages[r].last) << r;
    }
}

// A placeholder only in a frame still counts; the frames without one are the fixed blank. A text
// without any placeholder says so.
TEST(TextDocument, FixedShapesGoAndTheFramesWithPlaceholdersStay)
{
    ASSERT_TRUE(sharedSuite().fillsInSuite());
    ASSERT_FALSE(gv::test::bridgedSuite().fillsInSuite());
    for (gv::office::Suite* suite : {&sharedSuite(), &gv::test::bridgedSuite()}) {
        auto document = TextDocument::create(*suite);
        document.setText(QStringLiteral("Без полей"));
        EXPECT_FALSE(document.hasPlaceholders());
        document.addFrame(QStringLiteral("Подпись"), QStringLiteral("Фамилия"), 20, 30, 50, 10);
        EXPECT_FALSE(document.hasPlaceholders());
        EXPECT_FALSE(document.fillTemplate({}).hadPlaceholders);
        document.addFrame(QStringLiteral("Значение"), QStringLiteral("{Фамилия}"), 20, 50, 50, 10);
        document.addFrame(QStringLiteral("Линия"), QString(), 20, 70, 50, 10);
        EXPECT_TRUE(document.hasPlaceholders());
        const auto filled = document.fillTemplate({.removeFixedShapes = true});
        EXPECT_EQ(filled.removedShapes, 2);
        EXPECT_TRUE(filled.hadPlaceholders);
        EXPECT_EQ(filled.unknown, QStringList{QStringLiteral("Фамилия")});
        const auto frames = document.frames();
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0].text, QStringLiteral("{Фамилия}"));
        EXPECT_EQ(document.fillTemplate({.removeFixedShapes = true}).removedShapes, 0);
    }
}

} // namespace

namespace {

// A component that will not load leaves the filling to the bridge, and the suite as it was.
TEST(TextDocument, AComponentThatWillNotLoadLeavesTheFillingToTheBridge)
{
    gv::test::AwkwardFolder folder;
    const QString damaged = folder.file(QStringLiteral("libgravelin-suite.so"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    gv::office::Suite suite({.fillComponent = damaged});
    EXPECT_FALSE(suite.fillsInSuite());
    auto document = TextDocument::create(suite);
    document.setText(QStringLiteral("Выдан {Фамилия}"));
    const auto filled =
        document.fillTemplate({.fields = {{QStringLiteral("Фамилия"), QStringLiteral("Иванова")}}});
    EXPECT_TRUE(filled.hadPlaceholders);
    EXPECT_EQ(document.text(), QStringLiteral("Выдан Иванова"));
    EXPECT_TRUE(suite.isRunning());
}

// Filled inside the suite and over the bridge alike.
TEST_P(TextTemplates, ARepeatedRowKeepsItsWordingAndTheUnknownAreNamed)
{
    gv::test::AwkwardFolder folder;
    const QString path = folder.file(QStringLiteral("Строки.") + QString::fromLatin1(GetParam()));
    {
        auto document = TextDocument::create(sharedSuite());
        document.setText(QStringLiteral("{Фамилия} {Неизвестное}"));
        document.appendTable(2, 2,
                             {{QStringLiteral("Предмет"), QStringLiteral("Часы")},
                              {QStringLiteral("{Дисциплина}"), QStringLiteral("{Часы} час.")}});
        document.save(path);
    }
    for (gv::office::Suite* suite : {&sharedSuite(), &gv::test::bridgedSuite()}) {
        auto document = TextDocument::fromTemplate(*suite, path);
        document.holdUpdates(true);
        const auto filled = document.fillTemplate(
            {.fields = {{QStringLiteral("Фамилия"), QStringLiteral("Иванова {Дисциплина}")}},
             .repeated = {{QStringLiteral("Дисциплина"),
                           {{{QStringLiteral("Дисциплина"), QStringLiteral("Математика")},
                             {QStringLiteral("Часы"), QStringLiteral("72")}},
                            {{QStringLiteral("Дисциплина"), QStringLiteral("История")}}}},
                          {QStringLiteral("Нет такого"), {}}}});
        document.holdUpdates(false);
        EXPECT_TRUE(filled.hadPlaceholders);
        EXPECT_EQ(filled.unknown, (QStringList{QStringLiteral("Неизвестное"), QStringLiteral("Часы")}));
        EXPECT_TRUE(document.text().startsWith(QStringLiteral("Иванова {Дисциплина} {Неизвестное}\n")))
            << document.text().toStdString();
        ASSERT_EQ(document.tableRowCount(0), 3);
        EXPECT_EQ(document.tableCellText(0, 1, 0), QStringLiteral("Математика"));
        EXPECT_EQ(document.tableCellText(0, 1, 1), QStringLiteral("72 час."));
        EXPECT_EQ(document.tableCellText(0, 2, 0), QStringLiteral("История"));
        EXPECT_EQ(document.tableCellText(0, 2, 1),
                  QStringLiteral("{Часы} час.")); // a missing value stays visible
    }
}

} // namespace

namespace {

// A table whose first row is one merged cell: the suite gives no block of texts for it, so its
// places are asked for one by one.
const char* mergedTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text>
<text:p>{Фамилия}</text:p>
<table:table table:name="Оценки">
<table:table-column table:number-columns-repeated="2"/>
<table:table-row><table:table-cell table:number-columns-spanned="2"><text:p>Оценки</text:p></table:table-cell><table:covered-table-cell/></table:table-row>
<table:table-row><table:table-cell><text:p>{Дисциплина}</text:p></table:table-cell><table:table-cell><text:p>{Оценка}</text:p></table:table-cell></table:table-row>
</table:table>
<table:table table:name="Курсовые">
<table:table-column table:number-columns-repeated="2"/>
<table:table-row><table:table-cell><text:p>Курсовые</text:p></table:table-cell><table:table-cell><text:p>{Фамилия}</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p>{Курсовая}</text:p></table:table-cell><table:table-cell><text:p>{Оценка}</text:p></table:table-cell></table:table-row>
</table:table>
</office:text></office:body></office:document>
)";

TEST(TextDocument, ATableWithMergedCellsRepeatsItsRowAndAnEmptySetRemovesOne)
{
    gv::test::AwkwardFolder folder;
    const QString path = folder.file(QStringLiteral("Объединённые.fodt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(mergedTable);
    file.close();
    for (gv::office::Suite* suite : {&sharedSuite(), &gv::test::bridgedSuite()}) {
        auto document = TextDocument::fromTemplate(*suite, path);
        const auto filled = document.fillTemplate(
            {.fields = {{QStringLiteral("Фамилия"), QStringLiteral("Иванова")}},
             .repeated = {{QStringLiteral("Курсовая"), {}},
                          {QStringLiteral("Дисциплина"),
                           {{{QStringLiteral("Дисциплина"), QStringLiteral("Математика")},
                             {QStringLiteral("Оценка"), QStringLiteral("5")}},
                            {{QStringLiteral("Дисциплина"), QStringLiteral("История")},
                             {QStringLiteral("Оценка"), QStringLiteral("4")}}}}}});
        EXPECT_TRUE(filled.unknown.isEmpty()) << filled.unknown.join(u',').toStdString();
        ASSERT_EQ(document.tableRowCount(0), 3);
        EXPECT_EQ(document.tableCellText(0, 0, 0), QStringLiteral("Оценки"));
        EXPECT_EQ(document.tableCellText(0, 2, 0), QStringLiteral("История"));
        EXPECT_EQ(document.tableCellText(0, 2, 1), QStringLiteral("4"));
        ASSERT_EQ(document.tableRowCount(1), 1);
        EXPECT_EQ(document.tableCellText(1, 0, 1), QStringLiteral("Иванова"));
        EXPECT_TRUE(document.text().startsWith(QStringLiteral("Иванова\n")));
    }
}

} // namespace
