#include "app/ProgramWindows.h"
#include "books/GradeStatement.h"
#include "lists/ListWindow.h"
#include "platform/office/Spreadsheet.h"
#include "platform/sql/Database.h"
#include "spreadsheets/RegisterSettings.h"
#include "support/Office.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace gv::test {
namespace {

// The text of a printed page as a reader sees it.
QString pdfText(const QString& pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    reader.waitForFinished(30000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

class Printouts : public SampleDatabaseFixture
{
protected:
    void SetUp() override
    {
        SampleDatabaseFixture::SetUp();
        app.state().office = &sharedSuite();
        QDir(app.folder()).mkpath(QStringLiteral("Документы"));
    }
    std::unique_ptr<lists::ListWindow> openList(Table table)
    {
        auto* window =
            dynamic_cast<lists::ListWindow*>(programWindows().list(app.state(), {.TableNo = table}));
        window->show();
        window->activated();
        return std::unique_ptr<lists::ListWindow>(window);
    }
    // Prints through the chooser, leaving out the box with this caption.
    QString printWithout(lists::ListWindow& window, const QString& caption)
    {
        whenModalShown([caption](QWidget* chooser) {
            for (QCheckBox* box : chooser->findChildren<QCheckBox*>())
                if (box->accessibleName() == caption)
                    box->setChecked(false);
            click(chooser->findChild<QPushButton*>(QStringLiteral("OKButton")));
        });
        app.desktop().openedFiles.clear();
        window.print();
        return app.desktop().openedFiles.value(0);
    }
};

TEST_F(Printouts, SpecialitiesListPrintsAsTheOfficeKindSays)
{
    auto window = openList(Table::Specialities);
    const QString first = printWithout(*window, QStringLiteral("Квалификация"));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Справочник Специальности профессии.xls"));
    office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), first);
    const office::Grid cells = book.usedData(0);
    ASSERT_EQ(cells.size(), 4 + 6) << "title, filter row, empty row, header and six specialities";
    EXPECT_EQ(cells[3][0].toString(), QStringLiteral("№ п.п"));
    QStringList header;
    for (const QVariant& cell : cells[3])
        header.append(cell.toString());
    EXPECT_FALSE(header.contains(QStringLiteral("Квалификация")));
    EXPECT_EQ(book.sheetNames().value(0), QStringLiteral("Специальностипрофессии"));
    EXPECT_EQ(cells[9][0].toDouble(), 6.0);

    const QString second = printWithout(*window, QStringLiteral("Квалификация"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Справочник Специальности профессии (1).xls"));
    app.state().officeKind = OfficeKind::LibreOffice;
    const QString calc = printWithout(*window, QStringLiteral("Квалификация"));
    EXPECT_EQ(QFileInfo(calc).fileName(), QStringLiteral("Справочник Специальности профессии.ods"));
    EXPECT_EQ(office::Spreadsheet::open(sharedSuite(), calc).usedData(0).size(), 10);
}

// A date is a date cell shown as the list shows it, in both families, in the lists and the books.
TEST_F(Printouts, DatesArePrintedAsDateCells)
{
    auto window = openList(Table::Students);
    for (OfficeKind office : {OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice}) {
        app.state().officeKind = office;
        const QString path = printWithout(*window, QString());
        ASSERT_FALSE(path.isEmpty());
        office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), path);
        const office::Grid cells = book.usedData(0);
        ASSERT_GT(cells.size(), 4);
        const int column = static_cast<int>(cells[3].indexOf(QVariant(QStringLiteral("Дата рождения"))));
        ASSERT_GE(column, 0) << path.toStdString();
        int dates = 0;
        for (int r = 4; r < cells.size(); ++r) {
            const QVariant cell = cells[r].value(column);
            if (cell.isNull())
                continue;
            EXPECT_EQ(cell.metaType().id(), QMetaType::QDate) << cell.toString().toStdString();
            ++dates;
        }
        EXPECT_GT(dates, 0);
        // Shown as the list shows it.
        const QString pdf = path + QStringLiteral(".pdf");
        book.exportPdf(pdf);
        book.close();
        const QString date =
            cells[4 + dates - 1].value(column).toDate().toString(QStringLiteral("dd.MM.yyyy"));
        EXPECT_TRUE(pdfText(pdf).contains(date)) << date.toStdString();
    }
}

TEST_F(Printouts, ListTextsStayAsWritten)
{
    db().execute("UPDATE SPOTD SET NAIM = '=1+1' WHERE IDO = (SELECT MIN(IDO) FROM SPOTD)");
    db().execute("UPDATE SPOTD SET NAIM = '12345678901234567890' WHERE IDO = (SELECT MAX(IDO) FROM SPOTD)");
    auto window = openList(Table::Specialities);
    const QString path = printWithout(*window, QString());
    const office::Grid cells = office::Spreadsheet::open(sharedSuite(), path).usedData(0);
    QStringList texts;
    for (const QVariantList& row : cells)
        for (const QVariant& cell : row)
            if (cell.metaType().id() == QMetaType::QString)
                texts.append(cell.toString());
    EXPECT_TRUE(texts.contains(QStringLiteral("=1+1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12345678901234567890")));
}

TEST_F(Printouts, GradeStatementAndWriteOffActReadBack)
{
    const qint64 group = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = 'Б 31'").toLongLong();
    const QString statement = books::printGradeStatement(app.state(), group, 0);
    ASSERT_FALSE(statement.isEmpty());
    const office::Grid cells = office::Spreadsheet::open(sharedSuite(), statement).usedData(0);
    ASSERT_GE(cells.size(), 5);
    EXPECT_EQ(cells[1][0].toString(), QStringLiteral("Группа: Б 31"));
    const int philosophy = static_cast<int>(cells[3].indexOf(QStringLiteral("Основы философии (58)")));
    ASSERT_GT(philosophy, 1);
    EXPECT_EQ(cells[4][1].toString(), QStringLiteral("Примерова Анна Сергеевна"));
    EXPECT_EQ(cells[4][philosophy].toDouble(), 4.0);

    const qint64 receipt = db().scalar("SELECT MIN(IDBD) FROM BLANK_DOC").toLongLong();
    const auto doc = db().first("SELECT tipDoc, dateDoc FROM BLANK_DOC WHERE IDBD = ?1", {receipt});
    ASSERT_TRUE(doc);
    db().execute("INSERT INTO BLANK (IDBD, nomser, status, comment) VALUES (?1, '07 0000099', 2, 'Испорчен')",
                 {receipt});
    const QDate day = QDate::fromString(doc->text(u"dateDoc").left(10), Qt::ISODate);
    const QString act =
        books::printWriteOffAct(app.state(), static_cast<int>(doc->integer(u"tipDoc")), day, day);
    ASSERT_FALSE(act.isEmpty());
    const office::Grid lines = office::Spreadsheet::open(sharedSuite(), act).usedData(0);
    bool found = false;
    for (const QVariantList& line : lines)
        found =
            found || (line.value(2).toString() == u"07 0000099" && line.value(3).toString() == u"Испорчен");
    EXPECT_TRUE(found);
    EXPECT_TRUE(lines.last().value(0).toString().startsWith(QStringLiteral("Дата:")));
}

TEST_F(Printouts, AccessCodeIsMaskedStoredEncipheredAndNeverLogged)
{
    const QString code = QStringLiteral("секрет-123456");
    {
        spreadsheets::RegisterSettingsDialog dialog(app.state());
        auto* token = dialog.findChild<QLineEdit*>(QStringLiteral("Txt1"));
        EXPECT_EQ(token->echoMode(), QLineEdit::Password);
        typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("Txt")), QStringLiteral("https://example.org"));
        click(dialog.findChild<QPushButton*>(QStringLiteral("OKButton")));
        EXPECT_TRUE(app.prompts().saw(QStringLiteral("Необходимо обязательно заполнить код доступа!")));
        typeInto(token, code);
        click(dialog.findChild<QPushButton*>(QStringLiteral("OKButton")));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const QString stored = db().scalar("SELECT token FROM OPTIONRCD").toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(code));
    EXPECT_EQ(spreadsheets::storedConnection(app.state())->token, code);
    spreadsheets::storeConnection(app.state(), {QStringLiteral("https://example.net"), 1, code});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM OPTIONRCD").toInt(), 1);
    spreadsheets::RegisterSettingsDialog again(app.state());
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("Txt"))->text(),
              QStringLiteral("https://example.net"));
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("Cm1"))->currentText(), QStringLiteral("Версия 1"));
    EXPECT_FALSE(app.logText().contains(code));
}

} // namespace
} // namespace gv::test
