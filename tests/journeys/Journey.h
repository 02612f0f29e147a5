#pragma once

// What the journeys through the program's own windows share: a card's fields filled as a user
// fills them, list windows opened by their commands, sheets read back by their captions and printed
// documents checked against the student's own numbers.

#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "lists/ListWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramFiles.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/TextDocument.h"
#include "platform/sql/Database.h"
#include "recordcard/FieldForm.h"
#include "support/Office.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace gv::test {

// One field of a card as the user fills it: a text is typed, a list item chosen by its text,
// "да" ticks a box, a date is dd.MM.yyyy.
struct Entry
{
    QString caption;
    QString value;
};

// Finds the field by its caption in any of the card's forms and fills it as a user would.
// "ФРДО:Регистрационный номер" is a field of the student card's tab "ФРДО".
inline void enter(QWidget* card, const Entry& whole)
{
    Entry entry = whole;
    QWidget* page = card;
    if (auto* tabs = card->findChild<QTabWidget*>(QStringLiteral("TbS"));
        tabs && entry.caption.contains(u':')) {
        const QString tab = entry.caption.section(u':', 0, 0);
        entry.caption = entry.caption.section(u':', 1);
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->tabText(t).remove(u'&') == tab) {
                tabs->setCurrentIndex(t);
                page = tabs->widget(t);
            }
        EXPECT_NE(page, card) << "no tab " << tab.toStdString();
    }
    for (card::FieldForm* form : page->findChildren<card::FieldForm*>()) {
        card::FieldModel& model = form->model();
        // "Серия#2" is the second field of that caption.
        const QString caption = entry.caption.section(u'#', 0, 0);
        int occurrence = std::max(1, entry.caption.section(u'#', 1).toInt());
        int i = 0;
        for (; i < model.count(); ++i)
            if ((model.field(i).FieldCaption == caption ||
                 model.field(i).FieldCaption == QStringLiteral("! ") + caption) &&
                --occurrence == 0)
                break;
        if (i == model.count())
            continue;
        QWidget* editor = form->editor(i);
        ASSERT_TRUE(editor && editor->isEnabled()) << entry.caption.toStdString() << " is not open to input";
        switch (model.field(i).KindCode) {
        case card::FieldKind::Memo: {
            auto* edit = static_cast<QPlainTextEdit*>(editor);
            edit->setFocus();
            edit->selectAll();
            typeKeys(edit, entry.value);
            break;
        }
        case card::FieldKind::List: {
            auto* combo = static_cast<QComboBox*>(editor);
            QStringList items;
            for (int row = 0; row < combo->count(); ++row)
                items << combo->itemText(row);
            ASSERT_TRUE(items.contains(entry.value)) << entry.caption.toStdString() << " offers "
                                                     << items.join(QStringLiteral(" | ")).toStdString();
            choose(combo, entry.value);
            break;
        }
        case card::FieldKind::EditList: {
            auto* combo = static_cast<QComboBox*>(editor);
            combo->setFocus();
            typeInto(combo->lineEdit(), entry.value);
            break;
        }
        case card::FieldKind::Check: {
            auto* box = static_cast<QCheckBox*>(editor);
            if (box->isChecked() != (entry.value == QStringLiteral("да")))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
            break;
        }
        case card::FieldKind::Date:
        case card::FieldKind::DateAlt:
            typeDate(editor, entry.value);
            break;
        default: {
            // Typed over the selected text, as a user replaces a proposal.
            auto* edit = static_cast<QLineEdit*>(editor);
            edit->setFocus();
            edit->selectAll();
            if (entry.value.isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
            typeKeys(edit, entry.value);
        }
        }
        QTest::keyClick(editor, Qt::Key_Tab); // leaving the field runs its rules
        return;
    }
    ADD_FAILURE() << "No field " << entry.caption.toStdString() << " in " << card->objectName().toStdString();
}

// A sheet read back, its cells found by the caption of their column in the header row.
struct Sheet
{
    office::Grid cells;
    int header = 0;

    // The column of that caption, else the first whose caption starts with it; -1 when none.
    int column(const QString& caption) const
    {
        const QVariantList& captions = cells.value(header);
        for (int c = 0; c < captions.size(); ++c)
            if (captions[c].toString() == caption)
                return c;
        for (int c = 0; c < captions.size(); ++c)
            if (captions[c].toString().startsWith(caption))
                return c;
        ADD_FAILURE() << "no column " << caption.toStdString();
        return -1;
    }
    int rowOf(const QString& caption, const QString& value) const
    {
        const int c = column(caption);
        for (int r = header + 1; r < cells.size(); ++r)
            if (cells[r].value(c).toString() == value)
                return r;
        ADD_FAILURE() << "no row with " << caption.toStdString() << " " << value.toStdString();
        return -1;
    }
    // A date cell as the book shows it.
    QString at(int row, const QString& caption) const
    {
        const QVariant cell = cells.value(row).value(column(caption));
        return cell.metaType().id() == QMetaType::QDate ? cell.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                        : cell.toString();
    }
};

// The columns of a document's own numbers: its registration number, the blank it prints (a title's is
// printed on the blank itself, so none) and the other part's blank.
struct DocumentNumbers
{
    const char* number;
    const char* blank;
    const char* other;
};

// A printed document against the student's record: its own numbers, the other part's blank absent, no
// other long number; every table row on one page.
inline void expectOwnNumbersAndWholeRows(const QString& path, const sql::Row& student,
                                         const DocumentNumbers& numbers)
{
    office::TextDocument document = office::TextDocument::open(sharedSuite(), path);
    QStringList texts{document.text()};
    for (const auto& frame : document.frames())
        texts << frame.text;
    const QString text = texts.join(u'\n');
    const std::string file = path.toStdString();
    QStringList own{student.text(QString::fromLatin1(numbers.number))};
    if (numbers.blank)
        own << student.text(QString::fromLatin1(numbers.blank));
    for (const QString& number : own)
        EXPECT_TRUE(text.contains(number)) << file << ": no " << number.toStdString();
    const QString other = student.text(QString::fromLatin1(numbers.other));
    if (other.size() >= 5 && !own.contains(other)) {
        EXPECT_FALSE(text.contains(other)) << file;
    }
    static const QRegularExpression longNumber(QStringLiteral("\\d{5,}"));
    for (const auto& match : longNumber.globalMatch(text))
        EXPECT_TRUE(std::any_of(own.begin(), own.end(),
                                [&](const QString& o) { return o.contains(match.captured(0)); }))
            << file << " prints " << match.captured(0).toStdString();
    for (int t = 0; t < document.tableCount(); ++t)
        for (const auto& row : document.tableRowPages(t))
            EXPECT_EQ(row.first, row.last) << file << ": a row of table " << t << " breaks across pages";
    document.close();
}

// The program started in a home of its own, its main window and the commands the journeys use.
class ProgramJourney
{
protected:
    void setUpJourney()
    {
        app.settings().setValue(QStringLiteral("User"), QStringLiteral("bMesOOo"), QStringLiteral("-1"));
        app.settings().setValue(QStringLiteral("User"), QStringLiteral("IsOurHelp"), QStringLiteral("0"));
        app.state().office = &sharedSuite();
    }
    void tearDownJourney()
    {
        window.reset();
        app.state().mainDb.reset();
    }

    sql::Database& db() { return app.state().db(); }

    // Opens a list window through its menu command.
    lists::ListWindow* openList(const char* command)
    {
        EXPECT_TRUE(window->runCommand(QString::fromLatin1(command)));
        auto* list = dynamic_cast<lists::ListWindow*>(window->activeChild());
        EXPECT_NE(list, nullptr) << command;
        return list;
    }

    // Presses a button of the active child window's toolbar; `whileModal` fills what it opens.
    void press(QWidget* list, const char* key, std::function<void(QWidget*)> whileModal = {})
    {
        auto* button = list->findChild<QAbstractButton*>(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        if (whileModal)
            whenModalShown(std::move(whileModal));
        click(button);
    }

    // Fills the card that appeared and confirms it; the card must close.
    std::function<void(QWidget*)> card(std::vector<Entry> entries)
    {
        return [this, entries = std::move(entries)](QWidget* modal) {
            // Focus moves, and with them the fields' own reactions, only in the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            for (const Entry& entry : entries)
                enter(modal, entry);
            QPointer<QWidget> open(modal);
            click(modal->findChild<QPushButton*>(QStringLiteral("Ok")));
            EXPECT_TRUE(waitUntil([&] { return !open || !open->isVisible(); }))
                << "the card stayed open: " << modal->objectName().toStdString() << ": "
                << app.prompts().lastText().toStdString();
            if (open && open->isVisible())
                open->hide();
        };
    }

    void addRow(const char* command, std::vector<Entry> entries)
    {
        lists::ListWindow* list = openList(command);
        ASSERT_NE(list, nullptr);
        press(list, "keyAdd", card(std::move(entries)));
    }

    // Exports the register data issued between the dates through the command's dialog; the file shown.
    QString exportRegister(const char* command, QDate first = QDate(2026, 1, 1),
                           QDate last = QDate(2026, 12, 31))
    {
        app.desktop().openedFiles.clear();
        app.prompts().clear();
        if (command == std::string_view("mnuReestrCdoc"))
            app.prompts().answer(Answer::Yes); // the tabs are filled
        whenModalShown([first, last](QWidget* dialog) {
            typeDate(dialog->findChild<QWidget*>(QStringLiteral("DT1_0")),
                     first.toString(QStringLiteral("dd.MM.yyyy")));
            typeDate(dialog->findChild<QWidget*>(QStringLiteral("DT1_1")),
                     last.toString(QStringLiteral("dd.MM.yyyy")));
            click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
            // A period without documents keeps the dialog open for another one.
            if (dialog->isVisible())
                click(dialog->findChild<QPushButton*>(QStringLiteral("Command2")));
        });
        EXPECT_TRUE(window->runCommand(QString::fromLatin1(command)));
        return app.desktop().openedFiles.value(0);
    }

    // Issued blanks of the register that not exactly one student holds, as written or without its blank,
    // in the column of its kind and part.
    qint64 blanksWithoutOneHolder()
    {
        return db()
            .scalar("SELECT count(*) FROM BLANK JOIN BLANK_DOC ON BLANK.IDBD = BLANK_DOC.IDBD WHERE "
                    "BLANK.status = 1 AND (SELECT count(*) FROM SPSTUD WHERE replace(CASE BLANK_DOC.vidDoc "
                    "WHEN 3 THEN NOMMED WHEN 7 THEN seriasvidauto WHEN 4 THEN CASE BLANK_DOC.tipDoc WHEN 1 "
                    "THEN seriasvid ELSE seriaprilsvid END ELSE CASE BLANK_DOC.tipDoc WHEN 1 THEN DIPL ELSE "
                    "PRIL END END, ' ', '') = replace(BLANK.nomser, ' ', '')) <> 1")
            .toLongLong();
    }

    TestApp app;
    ProgramFiles files{app.state()};
    std::unique_ptr<MainWindow> window;
};

} // namespace gv::test
