#pragma once

#include "Fixture.h"

#include "core/AppState.h"
#include "core/Tables.h"
#include "import/ImportDialog.h"
#include "platform/office/Spreadsheet.h"
#include "support/Office.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gv::test {

// The three formats a sheet comes in, each with the office kind that reads it.
struct SheetFormat
{
    const char* suffix;
    OfficeKind kind;
};
inline constexpr SheetFormat sheetFormats[] = {{"xlsx", OfficeKind::MicrosoftOffice},
                                               {"xls", OfficeKind::MicrosoftOffice},
                                               {"ods", OfficeKind::LibreOffice}};

// Imports through the real dialog: the file is chosen, "Проверка" and then "OK" are pressed.
class FileImportFixture : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        app.state().office = &sharedSuite();
    }

    // The file's name in the format, the office kind that reads it chosen.
    QString file(const char* base, const SheetFormat& format)
    {
        app.state().officeKind = format.kind;
        return QString::fromUtf8(base) + u'.' + QLatin1StringView(format.suffix);
    }

    // A date cell of the rows is shown as a date, as a user's sheet shows it; other cells take the
    // number formats given, and a text starting with "=" is written as a formula.
    QString write(const QString& name, const office::Grid& rows,
                  const std::vector<std::pair<office::CellRange, QString>>& formats = {})
    {
        office::Spreadsheet book = office::Spreadsheet::create(sharedSuite());
        book.setData(0, 0, 0, rows);
        for (const auto& [range, format] : formats)
            book.format(0, range, {.numberFormat = format});
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c].metaType().id() == QMetaType::QDate)
                    book.format(0, office::CellRange::cell(r, c),
                                {.numberFormat = QStringLiteral("DD.MM.YYYY")});
                if (rows[r][c].metaType().id() == QMetaType::QString &&
                    rows[r][c].toString().startsWith(u'='))
                    book.setFormula(0, r, c, rows[r][c].toString());
            }
        const QString path = app.path(name);
        book.save(path);
        return path;
    }

    // Runs the import of `path`; answers the check's note, or "" when no dialog was shown. Without
    // a check "OK" is pressed at once, and the note is the dialog's first.
    QString importFile(const QString& path, Table table, bool press = true, bool checkFirst = true)
    {
        app.prompts().answerFile(path);
        QString note;
        whenModalShown([&](QWidget* dialog) {
            if (checkFirst)
                click(child<QPushButton>(dialog, "CheckIt"));
            note = child<QLabel>(dialog, "Label1")->text();
            click(child<QPushButton>(dialog, press ? "OKButton" : "CancelButton"));
        });
        import::runImport(app.state(), {.TableNo = toInt(table), .ImportGroupId = group});
        QApplication::processEvents();
        return note;
    }

    // The same for a grade statement, its layout typed into the layout dialog: the rows of the
    // students, their column, the disciplines' row and columns, and whether missing students and
    // disciplines are added.
    QString importStatement(const QString& path, const QStringList& layout, bool addStudents = false,
                            bool addDisciplines = false)
    {
        app.prompts().answerFile(path);
        QString note;
        whenModalShown([&](QWidget* dialogue) {
            const char* fields[] = {"nom_str_fio", "Text1", "nom_st_fio", "Text3", "Text4", "Text5"};
            for (int k = 0; k < 6; ++k)
                typeInto(child<QLineEdit>(dialogue, fields[k]), layout.value(k));
            child<QCheckBox>(dialogue, "Check1")->setChecked(true);
            child<QCheckBox>(dialogue, "Check2")->setChecked(addStudents);
            child<QCheckBox>(dialogue, "Check3")->setChecked(false);
            child<QCheckBox>(dialogue, "Check4")->setChecked(addDisciplines);
            child<QCheckBox>(dialogue, "Check5")->setChecked(false);
            click(child<QPushButton>(dialogue, "Ok"));
            whenModalShown([&](QWidget* dialog) {
                click(child<QPushButton>(dialog, "CheckIt"));
                note = child<QLabel>(dialog, "Label1")->text();
                click(child<QPushButton>(dialog, "OKButton"));
            });
        });
        import::runImport(app.state(), {.TableNo = statementImportBase, .ImportGroupId = group});
        QApplication::processEvents();
        return note;
    }

    // Every fragment was in a message; the messages shown otherwise.
    void sawAll(const QStringList& fragments)
    {
        for (const QString& fragment : fragments)
            EXPECT_TRUE(app.prompts().saw(fragment)) << fragment.toStdString() << "\n"
                                                     << app.prompts().texts().join(u'\n').toStdString();
    }
};

} // namespace gv::test
