// Damaged spreadsheets chosen in the import window: a clear message, nothing written, and the next
// import works.
#include "core/Tables.h"
#include "import/Fixture.h"
#include "import/ImportDialog.h"
#include "import/StatementLayout.h"
#include "platform/office/Spreadsheet.h"
#include "support/Office.h"
#include "support/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace gv::test {
namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class DamagedImports : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        app.state().office = &sharedSuite();
    }

    QString write(const QString& name, const office::Grid& rows, int sheets = 1)
    {
        office::Spreadsheet book = office::Spreadsheet::create(sharedSuite());
        for (int s = 1; s < sheets; ++s)
            book.addSheet(QStringLiteral("Лист%1").arg(s + 1));
        book.setData(sheets - 1, 0, 0, rows);
        const QString path = app.path(name);
        book.save(path);
        return path;
    }

    // Runs the import of `path`; answers the names of the windows that opened, each closed at once.
    QStringList importDamaged(const QString& path, int table, qint64 importGroup = 0)
    {
        QStringList opened;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                opened.append(modal->objectName());
                modal->close();
            }
        });
        guard.start(20);
        app.prompts().answerFile(path);
        import::runImport(app.state(), {.TableNo = table, .ImportGroupId = importGroup});
        return opened;
    }

    // A good sheet through the window: "Проверка", then "OK".
    void importGoodFile(const QString& surname)
    {
        app.prompts().answerFile(
            write(surname + QStringLiteral(".xls"), {{"Фамилия", "Имя"}, {surname, "Анна"}}));
        whenModalShown([](QWidget* dialog) {
            click(child<QPushButton>(dialog, "CheckIt"));
            click(child<QPushButton>(dialog, "OKButton"));
        });
        import::runImport(app.state(), {.TableNo = toInt(Table::Students)});
        EXPECT_EQ(app.prompts().lastText(), u"Импортировано строк: 1.");
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE FAM = ?", {surname}), 1);
    }
};

TEST_F(DamagedImports, GiveAMessageWriteNothingAndLeaveTheWindowUsable)
{
    const office::Grid students{{"Фамилия", "Имя", "Отчество"}, {"Орлов", "Павел", "Андреевич"}};
    const QString cut = write(QStringLiteral("обрезан.xls"), students);
    QFile::resize(cut, QFileInfo(cut).size() / 2);
    const QString text = app.path(QStringLiteral("список.xlsx"));
    writeBytes(text, "Фамилия;Имя\nОрлов;Павел\n");
    const QString empty = app.path(QStringLiteral("пустой.ods"));
    writeBytes(empty, {});
    const QString data = QStringLiteral(GV_RESOURCES_DIR "/../tests/platform/office/data/");
    const struct
    {
        QString path;
        const char* says;
    } cases[] = {
        {cut, "повреждён"},
        {text, "не является электронной таблицей"},
        {empty, "пуст"},
        {data + QStringLiteral("protected.xls"), "защищён паролем"},
        {data + QStringLiteral("protected.ods"), "защищён паролем"},
        {write(QStringLiteral("пустые листы.xls"), {}, 2), "нет данных для импорта"},
    };
    const qint64 students0 = count("SELECT count(*) FROM SPSTUD");
    int good = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(importDamaged(c.path, toInt(Table::Students)), QStringList());
        EXPECT_TRUE(app.prompts().lastText().contains(QString::fromUtf8(c.says)))
            << app.prompts().lastText().toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD"), students0 + good);
        importGoodFile(QStringLiteral("Проверкина") + QChar(u'а' + ++good)); // a name holds no digits
        app.prompts().clear();
    }
}

// A damaged statement ends before its layout is asked for.
TEST_F(DamagedImports, AStatementThatCannotBeReadAsksNothing)
{
    const QString cut =
        write(QStringLiteral("ведомость.xls"), {{"Ведомость"}, {"Иванов", "Иван", "Иванович", "5"}});
    QFile::resize(cut, QFileInfo(cut).size() / 2);
    const QString text = app.path(QStringLiteral("ведомость.xlsx"));
    writeBytes(text, "Иванов Иван 5\n");
    const std::pair<QString, const char*> cases[] = {{cut, "повреждён"},
                                                     {text, "не является электронной таблицей"}};
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(importDamaged(path, statementImportBase, group), QStringList());
        EXPECT_TRUE(app.prompts().lastText().contains(QString::fromUtf8(says)))
            << app.prompts().lastText().toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 0);
        app.prompts().clear();
    }
    importGoodFile(QStringLiteral("Ведомостина"));
}

// A layout read from a damaged settings file, or mistyped, reaches past every sheet: it reads no
// further than a sheet can go.
TEST(StatementLayouts, PastEverySheetStopAtTheLastPossibleRow)
{
    import::StatementLayout layout;
    layout.firstStudentRow = QStringLiteral("1");
    layout.lastStudentRow = QStringLiteral("2000000000");
    layout.firstDisciplineColumn = QStringLiteral("4");
    layout.lastDisciplineColumn = QStringLiteral("5");
    const import::Statement read = import::readStatement(grid({{"Иванов", "Иван", "Иванович", "5"}}), layout,
                                                         QStringLiteral("ИС-41"), import::SheetRules::Calc);
    EXPECT_EQ(read.rows.size(), 1'048'576u);
    EXPECT_EQ(read.rows[0].cells, QStringList({"ИС-41", "Иванов", "Иван", "Иванович", "5", ""}));
    layout.lastStudentRow = QStringLiteral("1");
    layout.lastDisciplineColumn = QStringLiteral("1e300");
    EXPECT_EQ(import::readStatement(grid({{"Иванов"}}), layout, {}, import::SheetRules::Calc).columns.size(),
              4u + 16'384u - 3u);
}

} // namespace
} // namespace gv::test
