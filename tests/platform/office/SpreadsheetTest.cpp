#include "platform/office/Spreadsheet.h"
#include "platform/office/Error.h"
#include "platform/office/TextDocument.h"
#include "support/Office.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using gv::office::CellRange;
using gv::office::Error;
using gv::office::Grid;
using gv::office::Spreadsheet;
using gv::test::sharedSuite;

namespace {

const Grid sample{
    {QStringLiteral("Фамилия"), QStringLiteral("Код"), QStringLiteral("Формула"), QStringLiteral("Балл")},
    {QStringLiteral("Иванов"), QStringLiteral("007"), QStringLiteral("=1+1"), 4.5},
    {QStringLiteral("Петрова #%"), QVariant(), QStringLiteral("'x"), -2.0},
};

class SpreadsheetFormats : public testing::TestWithParam<const char*>
{
};

TEST_P(SpreadsheetFormats, WrittenWorkbookReadsBackTheSame)
{
    const QString suffix = QString::fromLatin1(GetParam());
    const bool isTemplate = suffix == u"xlt" || suffix == u"ots";
    gv::test::AwkwardFolder folder;
    const QString path = folder.file(QStringLiteral("Справочник %1 #2.") + suffix);
    {
        auto book = Spreadsheet::create(sharedSuite());
        book.setData(0, 0, 0, sample);
        book.setData(0, 3, 0, {{QDate(2024, 6, 30)}});
        book.format(0, CellRange::cell(3, 0), {.numberFormat = QStringLiteral("DD.MM.YYYY")});
        EXPECT_TRUE(book.renameSheet(0, QStringLiteral("Студенты")));
        book.save(path);
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(folder.entries(), QStringList{QFileInfo(path).fileName()}); // no temporary file left behind

    auto read =
        isTemplate ? Spreadsheet::fromTemplate(sharedSuite(), path) : Spreadsheet::open(sharedSuite(), path);
    read.setData(0, 4, 0, {{QStringLiteral("дописано")}});
    EXPECT_EQ(folder.entries(), QStringList{QFileInfo(path).fileName()}); // nor a lock file
    EXPECT_EQ(read.sheetNames().value(0), QStringLiteral("Студенты"));
    Grid expected = sample;
    expected.append({QDate(2024, 6, 30), QVariant(), QVariant(), QVariant()});
    expected.append({QStringLiteral("дописано"), QVariant(), QVariant(), QVariant()});
    EXPECT_EQ(read.usedData(0), expected);
}

TEST_P(SpreadsheetFormats, PageSetupSurvivesSaving)
{
    const QString suffix = QString::fromLatin1(GetParam());
    gv::test::AwkwardFolder folder;
    const QString path = folder.file(QStringLiteral("Книга.") + suffix);
    const gv::office::PageSetup landscape{.landscape = true,
                                          .pagesWide = 1,
                                          .header = QStringLiteral("Выпуск {pages}"),
                                          .footer = QStringLiteral("Страница {page} из {pages}")};
    {
        auto book = Spreadsheet::create(sharedSuite());
        const auto plain = book.pageSetup(0);
        book.setPageSetup(0, landscape);
        EXPECT_EQ(book.pageSetup(0), landscape);
        book.setData(0, 0, 0, sample);
        book.save(path);
        EXPECT_NE(plain, landscape);
    }
    const bool isTemplate = suffix == u"xlt" || suffix == u"ots";
    auto read =
        isTemplate ? Spreadsheet::fromTemplate(sharedSuite(), path) : Spreadsheet::open(sharedSuite(), path);
    EXPECT_EQ(read.pageSetup(0), landscape);
    // Turning both lines off and back to full size holds as well.
    const gv::office::PageSetup bare{.landscape = false};
    read.setPageSetup(0, bare);
    EXPECT_EQ(read.pageSetup(0), bare);
}

INSTANTIATE_TEST_SUITE_P(Office, SpreadsheetFormats, testing::Values("xls", "xlsx", "ods", "xlt", "ots"));

TEST(Spreadsheet, FormatsBordersAndColumns)
{
    auto book = Spreadsheet::create(sharedSuite());
    book.setData(0, 0, 0, {{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
    book.setBorders(0, {0, 0, 1, 2}, {.outer = 50, .inner = 2});
    const auto drawn = book.borders(0, {0, 0, 1, 2});
    EXPECT_NEAR(drawn.outer, 50, 1); // the suite keeps widths in twips
    EXPECT_EQ(drawn.inner, 2);
    book.setColumnWidth(0, 1, 3000);
    EXPECT_EQ(book.columnWidth(0, 1), 3000);
    book.deleteColumns(0, 0);
    EXPECT_EQ(book.data(0, {0, 0, 1, 1}), (Grid{{2.0, 3.0}, {5.0, 6.0}}));
    EXPECT_EQ(book.columnWidth(0, 0), 3000);
    book.insertRows(0, 1, 2);
    EXPECT_EQ(book.data(0, {0, 0, 3, 0}), (Grid{{2.0}, {QVariant()}, {QVariant()}, {5.0}}));
    book.merge(0, {0, 0, 0, 1});
    book.format(0, {0, 0, 1, 1},
                {.bold = true,
                 .wrap = true,
                 .fontSize = 14,
                 .fontName = QStringLiteral("DejaVu Sans"),
                 .alignment = gv::office::HorizontalAlignment::Center,
                 .rotation = 90});
    const auto look = book.formatOf(0, 1, 1);
    EXPECT_EQ(look.bold, true);
    EXPECT_EQ(look.italic, false);
    EXPECT_EQ(look.wrap, true);
    EXPECT_EQ(look.fontSize, 14.0);
    EXPECT_EQ(look.fontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(look.alignment, gv::office::HorizontalAlignment::Center);
    EXPECT_EQ(look.rotation, 90);
    EXPECT_EQ(book.formatOf(0, 3, 1).bold, false);
    try {
        book.data(7, CellRange::cell(0, 0));
        ADD_FAILURE() << "no such sheet";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Call);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Чтение ячеек: офисный пакет"))) << e.what();
    }
    EXPECT_FALSE(book.renameSheet(0, QStringLiteral("a[b]")));
    EXPECT_EQ(book.addSheet(QStringLiteral("Второй")), 1);
    EXPECT_EQ(book.sheetNames().value(1), QStringLiteral("Второй"));
}

TEST(Spreadsheet, RefusedFilesAreTold)
{
    gv::test::AwkwardFolder folder;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString good = folder.file(QStringLiteral("good.xlsx"));
    {
        auto book = Spreadsheet::create(sharedSuite());
        book.setData(0, 0, 0, sample);
        book.save(good);
    }
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();

    const QString letter = folder.file(QStringLiteral("письмо.odt"));
    gv::office::TextDocument::create(sharedSuite()).save(letter);
    const QString data = QStringLiteral(GV_RESOURCES_DIR "/../tests/platform/office/data/");

    const struct
    {
        QString path;
        Error::Kind kind;
    } cases[] = {
        {folder.file(QStringLiteral("нет такого.xls")), Error::Kind::FileMissing},
        {data + QStringLiteral("protected.xls"), Error::Kind::PasswordProtected},
        {data + QStringLiteral("protected.ods"), Error::Kind::PasswordProtected},
        {write(QStringLiteral("cut.xlsx"), bytes.left(bytes.size() / 2)), Error::Kind::Damaged},
        {write(QStringLiteral("noise.xls"),
               QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(3000, '\x07')),
         Error::Kind::Damaged},
        {write(QStringLiteral("notes.txt"), "просто текст\n"), Error::Kind::WrongKind},
        {letter, Error::Kind::WrongKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            Spreadsheet::open(sharedSuite(), c.path);
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QFileInfo(c.path).fileName()));
        }
    }
}

TEST(Spreadsheet, RefusedSavingIsToldAndLeavesNothing)
{
    gv::test::AwkwardFolder folder;
    auto book = Spreadsheet::create(sharedSuite());
    for (const QString& path :
         {folder.file(QStringLiteral("список.csv")), folder.file(QStringLiteral("нет/список.xls")),
          folder.file(QStringLiteral("список.pdf"))}) {
        try {
            book.save(path);
            ADD_FAILURE() << "saved " << path.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Save) << path.toStdString();
        }
    }
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST(Spreadsheet, WorkbookThatTheUserHasOpenElsewhereStillReads)
{
    gv::test::AwkwardFolder folder;
    const QString path = folder.file(QStringLiteral("ведомость.xls"));
    {
        auto book = Spreadsheet::create(sharedSuite());
        book.setData(0, 0, 0, sample);
        book.save(path);
    }
    QFile lock(folder.file(QStringLiteral(".~lock.ведомость.xls#")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("Оператор,host,operator,29.12.2026 09:00,file:///home/operator/.config/office;\n");
    lock.close();
    EXPECT_EQ(Spreadsheet::open(sharedSuite(), path).usedData(0), sample);
}

} // namespace
