#include "core/office/SpreadsheetRoutines.h"
#include "core/office/OfficeFormats.h"
#include "support/Office.h"
#include "support/TestApp.h"

#include <QFile>

#include <gtest/gtest.h>

using gv::office::CellRange;
using gv::office::Grid;
using gv::office::Spreadsheet;

namespace {

TEST(SheetNames, AreCleanedAndCut)
{
    const struct
    {
        QString text;
        QString name;
    } cases[] = {
        {QStringLiteral("Специальности/профессии"), QStringLiteral("Специальностипрофессии")},
        {QStringLiteral("a\\b?c:d*e [x]"), QStringLiteral("abcde [x]")},
        {QString(31, u'ж'), QString(31, u'ж')},
        {QString(32, u'ж'), QString(31, u'ж')},
        {QStringLiteral("/") + QString(31, u'ж'), QString(31, u'ж')},
        {QString(30, u'ж') + QStringLiteral("🎓"), QString(30, u'ж')}, // never half a pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(gv::sheetName(c.text), c.name) << c.text.toStdString();
    EXPECT_EQ(gv::left31(QString(40, u'a')), QString(31, u'a'));
    EXPECT_EQ(gv::left31(QString(31, u'a')), QString(31, u'a'));
}

TEST(SymbolTags, BecomeTheirCharacters)
{
    const struct
    {
        QString text;
        QString result;
    } cases[] = {
        {QStringLiteral("<delta>1<delta>"), QStringLiteral("\u22061\u2206")},
        {QStringLiteral("<harr><calibre>"), QStringLiteral("\u2194\u2205")},
        {QStringLiteral("<DELTA> <Harr>"), QStringLiteral("<DELTA> <Harr>")},
        {QStringLiteral("<delta"), QStringLiteral("<delta")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gv::replaceSymbolTags(c.text), c.result) << c.text.toStdString();
}

TEST(SpreadsheetRoutines, WorkOnARealSheetCountingFromOne)
{
    auto book = Spreadsheet::create(gv::test::sharedSuite());
    gv::setCell(book, 0, 1, 1, QStringLiteral("=1+1"), gv::CellKind::Text);
    gv::setCell(book, 0, 1, 2, QStringLiteral("2,5"), gv::CellKind::Number);
    gv::setCell(book, 0, 2, 1, QStringLiteral("=B1*2"), gv::CellKind::Formula);
    gv::setCell(book, 0, 2, 2, QStringLiteral("Ø <calibre> 5"), gv::CellKind::Text);
    gv::setCell(book, 0, 3, 3, QStringLiteral("<delta> вне"), gv::CellKind::Text);
    gv::replaceSymbolTags(book, 0, 2, 2);
    EXPECT_EQ(book.data(0, {0, 0, 2, 2}), (Grid{{QStringLiteral("=1+1"), 2.5, QVariant()},
                                                {5.0, QStringLiteral("Ø \u2205 5"), QVariant()},
                                                {QVariant(), QVariant(), QStringLiteral("<delta> вне")}}));
    book.setData(0, 0, 1, {{7.0}});
    EXPECT_EQ(book.data(0, CellRange::cell(1, 0)), (Grid{{14.0}})) << "the formula was not kept";

    gv::setRangeBorders(book, 0, 4, 1, 4, 6, true, true);
    const auto header = book.borders(0, {3, 0, 3, 5});
    EXPECT_NEAR(header.outer, 50, 1);
    EXPECT_EQ(header.inner, 2);
    gv::setRangeBorders(book, 0, 6, 1, 7, 2, false, false);
    EXPECT_EQ(book.borders(0, {5, 0, 6, 1}), (gv::office::Borders{2, 0}));

    gv::setSelectionBorders(book, 0, {8, 0, 9, 2}, false);
    const auto framed = book.borders(0, {8, 0, 9, 2});
    EXPECT_GT(framed.outer, framed.inner.value_or(0));
    EXPECT_GT(framed.inner.value_or(0), 0);
}

TEST(OfficeFormats, FollowTheOfficeKind)
{
    EXPECT_EQ(gv::officeFormats(gv::OfficeKind::MicrosoftOffice).spreadsheet, QStringLiteral("xls"));
    EXPECT_EQ(gv::officeFormats(gv::OfficeKind::MicrosoftOffice).textTemplate, QStringLiteral("dot"));
    EXPECT_EQ(gv::officeFormats(gv::OfficeKind::OpenOffice).spreadsheetTemplate, QStringLiteral("ots"));
    EXPECT_EQ(gv::officeFormats(gv::OfficeKind::LibreOffice).text, QStringLiteral("odt"));
}

TEST(OfficeLoadErrorText, NamesTheSuiteOfTheKind)
{
    const struct
    {
        gv::OfficeKind kind;
        QString part;
        QString start;
        QString version;
    } cases[] = {
        {gv::OfficeKind::LibreOffice, QStringLiteral("Calc"),
         QStringLiteral("Приложение LibreOffice Calc не может загрузиться. "),
         QStringLiteral("LibreOffice, затем")},
        {gv::OfficeKind::OpenOffice, QStringLiteral("Calc"),
         QStringLiteral("Приложение OpenOffice.org Calc не может загрузиться. "),
         QStringLiteral("OpenOffice.org версии 3.1 и выше, затем")},
        {gv::OfficeKind::MicrosoftOffice, QString(),
         QStringLiteral("Приложение LibreOffice не может загрузиться. "),
         QStringLiteral("LibreOffice, затем")},
        {gv::OfficeKind::LibreOffice, QStringLiteral("Impress"), QStringLiteral("Проверьте, установлен ли"),
         QStringLiteral("LibreOffice, затем")},
    };
    for (const auto& c : cases) {
        const QString text = gv::officeLoadErrorText(c.kind, c.part);
        EXPECT_TRUE(text.startsWith(c.start)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("офисный комплект программ ") + c.version))
            << text.toStdString();
    }
}

TEST(OpenOfficeDocument, ShowsAnExistingFileInASeparateProgram)
{
    gv::test::TestApp app;
    const QString path = app.path(QStringLiteral("Справочник #1.ods"));
    gv::openOfficeDocument(app.state(), path);
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Файл документа не найден: ") + path);
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    app.prompts().clear();
    gv::openOfficeDocument(app.state(), path);
    EXPECT_EQ(app.desktop().openedFiles, QStringList{path});
    EXPECT_TRUE(app.prompts().texts().isEmpty());

    // No program for the file: the saved file is named, the suite is not blamed.
    app.desktop().result = false;
    gv::openOfficeDocument(app.state(), path);
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Файл сохранен: ") + path +
                  QStringLiteral("\nНа этом компьютере нет программы, которая "
                                 "открывает файлы такого вида. Откройте файл из его папки."));
}

} // namespace
