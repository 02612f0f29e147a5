#include "Fixture.h"

#include "printing/DocumentKinds.h"
#include "printing/PrintDialog.h"
#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"

#include "platform/Settings.h"
#include "platform/office/TextDocument.h"
#include "support/Office.h"
#include "support/RecordingStatus.h"
#include "support/Widgets.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

using gv::Answer;
using gv::test::child;
using gv::test::click;

QStringList shownKinds(PrintDialog& dialog)
{
    QStringList shown;
    for (int k = 0; k < kindCount; ++k)
        if (auto* button = dialog.findChild<QRadioButton*>(QStringLiteral("Option1_") + QString::number(k));
            button && !button->isHidden())
            shown.append(button->text());
    return shown;
}

class PrintDialogTest : public CollegeFixture
{
protected:
    std::unique_ptr<PrintDialog> open(int family, int printFormKind = 0, bool certificate = false,
                                      qint64 student = 0)
    {
        return std::make_unique<PrintDialog>(
            app.state(), PrintRequest{.PrintFormKind = printFormKind,
                                      .DocumentKind = family,
                                      .ShowCertificateOption = certificate,
                                      .CurrentRecordId = student ? student : college.ivanov});
    }
    void store(const char* key, const QVariant& value)
    {
        app.settings().setValue(QStringLiteral("User"), QString::fromLatin1(key), value);
    }
    QString stored(const char* key)
    {
        return app.settings().text(QStringLiteral("User"), QString::fromLatin1(key));
    }
};

TEST_F(PrintDialogTest, EachFamilyShowsItsKindsAndPreselectsAsRemembered)
{
    struct Case
    {
        int family;
        int printFormKind;
        bool certificate;
        QVariant remembered; // bVidTmp; null: nothing stored
        int expected;
        QStringList kinds;
    };
    const QString honoursTitle = QStringLiteral("Титул диплома с отличием");
    const QString other = QStringLiteral("Другой документ");
    const Case cases[] = {
        {0,
         0,
         false,
         {},
         0,
         {honoursTitle, "Приложение к диплому", "Справка об обучении", other, "Медицинский сертификат"}},
        {0, 0, false, 5, 1, {}}, // a remembered kind the family lacks falls back
        {1, 0, false, {}, 4, {}},
        {2, 0, false, {}, 5, {"Приложение к диплому ПК", other, "Титул диплома ПК", "Удостоверение"}},
        {3, 16, false, {}, 8, {"Титул свидетельства", "Приложение к свидетельству", other}},
        {3, 16, true, {}, 15, {}},
        {4, 0, false, {}, 2, {}},
        {6, 0, false, 1, 15, {}},
        {6, 4, false, {}, otherDocument, {}},
        {-1, 0, false, 7, 0, {}},
    };
    for (const Case& c : cases) {
        app.settings().remove(QStringLiteral("User"), QStringLiteral("bVidTmp"));
        if (!c.remembered.isNull())
            store("bVidTmp", c.remembered);
        auto dialog = open(c.family, c.printFormKind, c.certificate);
        EXPECT_EQ(dialog->chosenKind(), c.expected) << c.family << " " << c.printFormKind;
        if (!c.kinds.isEmpty()) {
            QStringList shown = shownKinds(*dialog);
            QStringList wanted = c.kinds;
            shown.sort();
            wanted.sort();
            EXPECT_EQ(shown, wanted) << c.family;
        }
        // Tab goes down the kinds in the order they stand.
        QStringList standing;
        QLayout* column = child<QWidget>(dialog.get(), QStringLiteral("Frame1"))->layout();
        for (int i = 0; i < column->count(); ++i)
            if (auto* button = qobject_cast<QRadioButton*>(column->itemAt(i)->widget()))
                standing << button->objectName();
        QStringList tabbed;
        QWidget* start = child<QWidget>(dialog.get(), QStringLiteral("Text2_1"));
        for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain())
            if (qobject_cast<QRadioButton*>(w) && !w->isHidden())
                tabbed << w->objectName();
        EXPECT_EQ(tabbed.join(u' '), standing.join(u' ')) << c.family;
    }
    EXPECT_EQ(shownKinds(*open(-1)).size(), 11);
    EXPECT_TRUE(shownKinds(*open(4)).contains(QStringLiteral("Вкладыш в диплом")));
}

TEST_F(PrintDialogTest, OnlyAnotherDocumentLetsTheUserPickATemplate)
{
    auto dialog = open(0, 0, false, college.petrova);
    auto* templateBox = child<QComboBox>(dialog.get(), QStringLiteral("Combo1"));
    auto* choose = child<QPushButton>(dialog.get(), QStringLiteral("Command3"));
    EXPECT_EQ(templateBox->currentText(), QStringLiteral("Титул диплома Гознак.dot"));
    EXPECT_FALSE(templateBox->isEnabled());
    EXPECT_FALSE(choose->isEnabled());
    click(child<QRadioButton>(dialog.get(), QStringLiteral("Option1_3")));
    EXPECT_TRUE(templateBox->isEnabled());
    EXPECT_TRUE(choose->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dialog.get(), QStringLiteral("Text2_0"))->isEnabled());
    click(child<QRadioButton>(dialog.get(), QStringLiteral("Option1_1")));
    EXPECT_EQ(templateBox->currentText(), QStringLiteral("Приложение к диплому Гознак.dot"));
    EXPECT_FALSE(templateBox->isEnabled());
}

// A screen reader chooses a kind by the radio button's own action, which clicks nothing: the
// template and the blank follow the choice all the same.
TEST_F(PrintDialogTest, AKindChosenByTheAccessibleActionIsFollowed)
{
    auto dialog = open(3, 9, true);
    dialog->show();
    ASSERT_EQ(dialog->chosenKind(), 8);
    auto* templateBox = child<QComboBox>(dialog.get(), QStringLiteral("Combo1"));
    const QString titleTemplate = templateBox->currentText();
    auto* driving = child<QRadioButton>(dialog.get(), QStringLiteral("Option1_15"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(driving);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Свидетельство автошколы"));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(driving->isChecked());
    EXPECT_EQ(dialog->chosenKind(), 15);
    EXPECT_NE(templateBox->currentText(), titleTemplate);
    EXPECT_EQ(templateBox->currentText(), QStringLiteral("Свидетельство о профессии водителя Гознак.dot"));
}

TEST_F(PrintDialogTest, OkWithoutATemplateAsksForOneAndKeepsTheChoices)
{
    store("bSavePict", 2);
    auto dialog = open(0);
    auto* keep = child<QCheckBox>(dialog.get(), QStringLiteral("Check1"));
    EXPECT_TRUE(keep->isChecked());
    EXPECT_TRUE(app.prompts().shown().empty()); // no note when the box is restored
    click(child<QRadioButton>(dialog.get(), QStringLiteral("Option1_3")));
    child<QComboBox>(dialog.get(), QStringLiteral("Combo1"))->setEditText(QString());
    click(child<QPushButton>(dialog.get(), QStringLiteral("Command1")));
    const QStringList texts = app.prompts().texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(
        QStringLiteral("Установлен флажок (галочка) \"Сохранить подложку в документе\"")));
    EXPECT_EQ(texts[1], QStringLiteral("Выберите шаблон для печати."));
    EXPECT_TRUE(dialog->isVisible() || dialog->result() == 0);
    EXPECT_EQ(stored("bVidTmp"), QStringLiteral("3"));
    EXPECT_EQ(stored("sPathTmp"), QString());
    EXPECT_EQ(stored("bSavePict"), QStringLiteral("1"));
    EXPECT_TRUE(
        app.logText().contains(QStringLiteral("Печать документа по шаблону  и сохранять подложку Да")));
}

// A template that does not exist keeps the dialog open on the box, and its name is not remembered.
TEST_F(PrintDialogTest, AMissingTemplateKeepsTheDialogOpenOnTheBox)
{
    app.state().office = &gv::test::sharedSuite();
    gv::test::RecordingStatus status;
    app.state().status = &status;
    store("sPathTmp", QStringLiteral("Титул диплома Гознак.dot"));
    PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* templateBox = child<QComboBox>(&dialog, QStringLiteral("Combo1"));
    child<QRadioButton>(&dialog, QStringLiteral("Option1_3"))->click(); // its label, wider than the text
    templateBox->setEditText(QStringLiteral("Нет такого.dot"));
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Файл шаблона не найден: ")))
        << app.prompts().texts().join(u"|").toStdString();
    EXPECT_TRUE(app.prompts().lastText().endsWith(QStringLiteral("Нет такого.dot")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(templateBox->hasFocus());
    EXPECT_EQ(stored("sPathTmp"), QStringLiteral("Титул диплома Гознак.dot"));
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());
    EXPECT_NE(status.last(), QStringLiteral("Идет открытие печатной формы документа..."));

    // No program opens the document: the user learns where it was saved.
    app.desktop().result = false;
    templateBox->setEditText(QStringLiteral("Приложение к диплому Гознак.dot"));
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(stored("sPathTmp"), QStringLiteral("Приложение к диплому Гознак.dot"));
    ASSERT_EQ(app.desktop().openedFiles.size(), 1);
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Файл сохранен: ") +
                                                    app.desktop().openedFiles[0] + u'\n'));
    EXPECT_EQ(status.last(), QStringLiteral("Готово."));
    app.state().status = nullptr;
}

TEST_F(PrintDialogTest, APickedTemplateOfTheWrongFamilyIsRefused)
{
    const QString folder = app.path(QStringLiteral("Шаблоны"));
    QDir().mkpath(folder);
    for (const char* name : {"Мой.ott", "Мой.Dot", "~$Мой.dot"}) {
        QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto dialog = open(0);
    auto* templateBox = child<QComboBox>(dialog.get(), QStringLiteral("Combo1"));
    EXPECT_EQ(templateBox->count(), 1); // only Word's templates, no lock files
    click(child<QRadioButton>(dialog.get(), QStringLiteral("Option1_3")));
    app.prompts().answerFile(QDir(folder).filePath(QStringLiteral("Мой.ott")));
    click(child<QPushButton>(dialog.get(), QStringLiteral("Command3")));
    EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("Label1"))->text(),
              QStringLiteral("Выберите файл с расширением *.dot"));
    app.prompts().answerFile(QDir(folder).filePath(QStringLiteral("Мой.Dot")));
    click(child<QPushButton>(dialog.get(), QStringLiteral("Command3")));
    EXPECT_TRUE(child<QLabel>(dialog.get(), QStringLiteral("Label1"))->text().isEmpty());
}

// The blank that the box holds for Студентов is written off: OK offers the next free one.
class SamplePrintDialogTest : public gv::test::SampleDatabaseFixture
{
};

TEST_F(SamplePrintDialogTest, AWrittenOffBlankIsReplacedOnlyWhenTheUserAgrees)
{
    app.state().office = &gv::test::sharedSuite();
    constexpr qint64 studentov = 3;
    PrintDialog dialog(app.state(), {.PrintFormKind = 1, .DocumentKind = 0, .CurrentRecordId = studentov});
    auto* title = child<QLineEdit>(&dialog, QStringLiteral("Text2_0"));
    EXPECT_EQ(title->text(), QStringLiteral("123456 0000002"));
    dialog.show();

    app.prompts().answer(Answer::No);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    EXPECT_TRUE(app.prompts().lastText().contains(
        QStringLiteral("Следующий свободный номер бланка: \"123456 0000003\"")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), title);
    EXPECT_EQ(db().scalar("SELECT status FROM BLANK WHERE IDBD = 1 AND nomser = '123456 0000003'").toInt(),
              0);
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());

    app.prompts().answer(Answer::Yes);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    EXPECT_FALSE(dialog.isVisible());
    const auto blank =
        db().first("SELECT status, dateVid FROM BLANK WHERE IDBD = 1 AND nomser = '123456 0000003'");
    EXPECT_EQ(blank->integer(u"status"), 1);
    EXPECT_EQ(blank->text(u"dateVid"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {studentov}).toString(),
              QStringLiteral("123456 0000003"));
    ASSERT_EQ(app.desktop().openedFiles.size(), 1);
    EXPECT_TRUE(app.desktop().openedFiles[0].contains(QStringLiteral("Студентов Глеб Игоревич")));
    EXPECT_TRUE(QFile::exists(app.desktop().openedFiles[0]));
}

// "Печать документов" of the students list opens on the title of the document the student's group
// gives, with a blank of that document's kind: the driving school has none in the register.
TEST_F(SamplePrintDialogTest, TheStudentsListOpensOnTheDocumentOfTheStudentsGroup)
{
    db().execute("UPDATE SPSTUD SET regnomUd = '4' WHERE ID = 4");
    struct Case
    {
        qint64 student;
        int kind;
        const char* blank;
    } cases[] = {
        {1, 0, "123456 0000001"},
        {4, 5, "77 0001234"}, // his own, as stored
        {6, 15, ""},
    };
    for (const Case& c : cases) {
        PrintDialog dialog(app.state(), {.DocumentKind = -1, .CurrentRecordId = c.student});
        EXPECT_EQ(dialog.chosenKind(), c.kind) << c.student;
        EXPECT_EQ(child<QLineEdit>(&dialog, QStringLiteral("Text2_0"))->text(), QString::fromUtf8(c.blank))
            << c.student;
    }
    db().execute("UPDATE SPSTUD SET regnomDoc = NULL WHERE ID = 4");
    PrintDialog upskilling(app.state(), {.DocumentKind = -1, .CurrentRecordId = 4});
    EXPECT_EQ(upskilling.chosenKind(), 7);
}

// Примерова's title printed on blank 4, typed without the blank, then again on blank 5: blank 4
// goes back to the free ones, whatever form her stored number has.
TEST_F(SamplePrintDialogTest, AReprintUnderANewNumberFreesTheBlankItReplaces)
{
    app.state().office = &gv::test::sharedSuite();
    constexpr qint64 primerova = 1;
    const auto print = [&](const char* expected, const QString& typed) {
        PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = primerova});
        dialog.show();
        auto* title = child<QLineEdit>(&dialog, QStringLiteral("Text2_0"));
        EXPECT_EQ(title->text(), QString::fromUtf8(expected));
        gv::test::typeInto(title, typed);
        click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
        EXPECT_FALSE(dialog.isVisible()) << app.prompts().lastText().toStdString();
    };
    const auto status = [&](const char* nomser) {
        return db()
            .scalar("SELECT status FROM BLANK WHERE IDBD = 1 AND nomser = ?", {QString::fromUtf8(nomser)})
            .toInt();
    };
    print("123456 0000001", QStringLiteral("1234560000004"));
    EXPECT_EQ(status("123456 0000001"), 0);
    EXPECT_EQ(status("123456 0000004"), 1);
    print("123456 0000004", QStringLiteral("123456 0000005"));
    EXPECT_EQ(status("123456 0000004"), 0);
    EXPECT_EQ(status("123456 0000005"), 1);
    EXPECT_EQ(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {primerova}).toString(),
              QStringLiteral("123456 0000005"));
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
    // Every issued title blank has exactly one holder.
    EXPECT_EQ(
        db().scalar("SELECT count(*) FROM BLANK WHERE IDBD = 1 AND status = 1 AND (SELECT count(*) FROM "
                    "SPSTUD WHERE replace(DIPL, ' ', '') = replace(BLANK.nomser, ' ', '')) <> 1")
            .toInt(),
        0);
}

// A blank typed without its blank is the register's blank, and goes on as the register writes it:
// on the page, in the student's row and in the register tab's series and number.
TEST_F(SamplePrintDialogTest, ABlankTypedWithoutItsBlankIsStoredAsTheRegisterHoldsIt)
{
    app.state().office = &gv::test::sharedSuite();
    constexpr qint64 primerova = 1;
    struct Case
    {
        int printFormKind;
        const char* box;
        std::vector<const char*> fields;
        const char* printed; // the title's number stands on the blank already
    };
    const Case cases[] = {{1, "Text2_0", {"DIPL", "kodDoc"}, nullptr},
                          {2, "Text2_1", {"PRIL"}, "№ 123456 0000004"}};
    for (const Case& c : cases) {
        PrintDialog dialog(
            app.state(), {.PrintFormKind = c.printFormKind, .DocumentKind = 0, .CurrentRecordId = primerova});
        dialog.show();
        gv::test::typeInto(child<QLineEdit>(&dialog, QString::fromLatin1(c.box)),
                           QStringLiteral("1234560000004"));
        click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
        ASSERT_FALSE(dialog.isVisible()) << app.prompts().lastText().toStdString();
        for (const char* field : c.fields)
            EXPECT_EQ(db().scalar(std::string("SELECT ") + field + " FROM SPSTUD WHERE ID = ?", {primerova})
                          .toString(),
                      QStringLiteral("123456 0000004"))
                << field;
        if (!c.printed)
            continue;
        office::TextDocument document =
            office::TextDocument::open(gv::test::sharedSuite(), app.desktop().openedFiles.last());
        QStringList texts{document.text()};
        for (const office::TextFrame& frame : document.frames())
            texts.append(frame.text);
        document.close();
        EXPECT_TRUE(texts.join(u'\n').contains(QString::fromUtf8(c.printed)))
            << texts.join(u'|').toStdString();
    }
}

// With the register on, a box left empty because the register has no free blank of the student's
// kind says so, in a group run and in a single print alike.
TEST_F(PrintDialogTest, NoFreeBlankOfTheKindIsSaidSoNotAsAMissingNumber)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("UPDATE INF SET reestr = -1");
    db().execute("UPDATE SPSTUD SET DIPL = NULL, PRIL = NULL");
    const qint64 plain = addReceipt(db(), 0, 1);
    for (const char* number : {"123456 0000011", "123456 0000012"})
        addBlank(db(), plain, QString::fromUtf8(number));
    const QString noBlanks = QStringLiteral("В реестре бланков строгой отчетности нет доступных номеров.");
    const QString missing = QStringLiteral("Необходимо обязательно ввести значение в поле");

    // Иванов's diploma is with honours, and the register holds no honours title.
    PrintDialog group(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
    group.show();
    child<QCheckBox>(&group, QStringLiteral("Check2"))->setChecked(true);
    click(child<QPushButton>(&group, QStringLiteral("Command1")));
    EXPECT_TRUE(app.prompts().saw(noBlanks)) << app.prompts().texts().join(u'|').toStdString();
    EXPECT_FALSE(app.prompts().saw(missing)) << app.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("Не напечатаны документы студентов:\nИванов "
                                                                 "Иван Иванович: В реестре")));

    // Nor an honours supplement.
    app.prompts().clear();
    PrintDialog single(app.state(),
                       {.PrintFormKind = 2, .DocumentKind = 0, .CurrentRecordId = college.ivanov});
    single.show();
    child<QCheckBox>(&single, QStringLiteral("Check2"))->setChecked(false);
    EXPECT_TRUE(child<QLineEdit>(&single, QStringLiteral("Text2_1"))->text().isEmpty());
    // The empty blank box is met before the data are asked about: one message, no question.
    click(child<QPushButton>(&single, QStringLiteral("Command1")));
    EXPECT_EQ(app.prompts().texts().size(), 1) << app.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(app.prompts().lastText().startsWith(noBlanks)) << app.prompts().lastText().toStdString();
    EXPECT_TRUE(db().scalar("SELECT PRIL FROM SPSTUD WHERE ID = ?", {college.ivanov}).isNull());
}

TEST_F(PrintDialogTest, AGroupRunTakesEachStudentsHonoursAndKeepsTheTypedNumbers)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("UPDATE INF SET reestr = -1");
    addBlank(db(), addReceipt(db(), 1, 1), QStringLiteral("777777 0000001")); // with honours
    const qint64 plain = addReceipt(db(), 0, 1);
    for (const char* number : {"123456 0000011", "123456 0000012", "123456 0000013"})
        addBlank(db(), plain, QString::fromUtf8(number));
    db().execute("UPDATE SPSTUD SET DIPL = NULL WHERE ID = ?", {college.ivanov});

    PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    gv::test::typeInto(child<QLineEdit>(&dialog, QStringLiteral("Text2_0")),
                       QStringLiteral("123456 0000013"));
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));

    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Печать всех документов выполнена.")));
    auto number = [&](qint64 id) {
        return db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {id}).toString();
    };
    EXPECT_EQ(number(college.petrova), QStringLiteral("123456 0000013"));
    EXPECT_EQ(number(college.ivanov), QStringLiteral("777777 0000001"));
    EXPECT_EQ(number(college.sidorov), QStringLiteral("123456 0000011"));
    // In the order of the group's list, whoever the dialog was opened for.
    ASSERT_EQ(app.desktop().openedFiles.size(), 3);
    EXPECT_TRUE(
        app.desktop().openedFiles[0].contains(QStringLiteral("Титул диплома с отличием Гознак Иванов")));
    EXPECT_TRUE(app.desktop().openedFiles[1].contains(QStringLiteral("Титул диплома Гознак Петрова")));
    EXPECT_TRUE(app.desktop().openedFiles[2].contains(QStringLiteral("Титул диплома Гознак Сидоров")));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BLANK WHERE status = 1").toInt(), 3);
}

// A failed grade, a grade list left empty or a protocol without its number is asked about before a
// blank is spent, for the document of every family that prints it.
TEST_F(PrintDialogTest, WhatADocumentWouldPrintWrongIsAskedAboutBeforeTheBlank)
{
    app.state().office = &gv::test::sharedSuite();
    const qint64 failing = db().scalar("SELECT IDB FROM SPBALL WHERE OCEN = '2'").toLongLong();
    ASSERT_GT(failing, 0);
    // The certificates hold their registration numbers: one without is not printed at all.
    db().execute("UPDATE SPSTUD SET regnomSvid = '31', regnomAuto = '32' WHERE ID IN (?, ?)",
                 {college.sidorov, college.ivanov});
    struct Case
    {
        int family;
        int kind;
        qint64 student;
        const char* change; // SQL run first; ?1 is the student, ?2 the failing grade
        const char* said;
    };
    const Case cases[] = {
        {0, 0, college.petrova,
         "INSERT INTO EXAM (ID, IDD, IDB, VidDokum) VALUES (?1, (SELECT IDD FROM SPPRED WHERE NAIM = "
         "'Математика'), ?2, 0)",
         "итоговая оценка \"неудовлетворительно\" по дисциплине \"Математика\""},
        {2, 5, college.petrova,
         "INSERT INTO EXAM (ID, IDD, IDB, VidDokum) VALUES (?1, (SELECT IDD FROM SPPRED WHERE NAIM = "
         "'История'), ?2, 1)",
         "по дисциплине \"История\""},
        {3, 8, college.sidorov,
         "INSERT INTO EXAM (ID, IDD, IDB, VidDokum) VALUES (?1, (SELECT IDD FROM SPPRED WHERE NAIM = "
         "'История'), ?2, 2)",
         "по дисциплине \"История\""},
        {0, 2, college.petrova, nullptr,
         "нет ни одной оценки в списке \"Итоговые оценки академических справок\""},
        {0, 1, college.sidorov, nullptr, "нет ни одной оценки в списке \"Итоговые оценки документов\""},
        {2, 6, college.ivanov, nullptr, "нет ни одной оценки в списке \"Итоговые оценки переподготовки\""},
        {3, 9, college.ivanov, nullptr, "нет ни одной оценки в списке \"Итоговые оценки свидетельств\""},
        {6, 15, college.ivanov, "UPDATE SPGRUP SET PRGAK = NULL WHERE ?1 AND ?2",
         "не указан номер протокола"},
        {0, 0, college.sidorov, "UPDATE SPGRUP SET PRGAK = '№' WHERE ?1 AND ?2", "не указан номер протокола"},
    };
    for (const Case& c : cases) {
        const auto undo = db().transaction(); // each case on the college as it was
        if (c.change)
            db().execute(c.change, {c.student, failing});
        const QString before = db().scalar("SELECT group_concat(ifnull(DIPL, '') || ifnull(PRIL, '') || "
                                           "ifnull(seriasvid, '') || ifnull(seriasvidauto, '')) FROM SPSTUD")
                                   .toString();
        auto dialog = open(c.family, c.kind + 1, c.family == 3, c.student);
        dialog->show();
        child<QCheckBox>(dialog.get(), QStringLiteral("Check2"))->setChecked(false);
        gv::test::typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Text2_0")), QStringLiteral("99 1"));
        gv::test::typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Text2_1")), QStringLiteral("99 2"));
        app.prompts().clear();
        app.prompts().answer(Answer::No);
        click(child<QPushButton>(dialog.get(), QStringLiteral("Command1")));
        const std::string where = std::to_string(c.kind);
        ASSERT_EQ(app.prompts().texts().size(), 1) << where << app.prompts().texts().join(u'|').toStdString();
        EXPECT_TRUE(app.prompts().lastText().contains(QString::fromUtf8(c.said)))
            << where << " " << app.prompts().lastText().toStdString();
        EXPECT_TRUE(app.prompts().lastText().contains(studentName(db(), c.student))) << where;
        // "Нет": no document and no number spent, the dialog open for another choice.
        EXPECT_TRUE(dialog->isVisible()) << where;
        EXPECT_TRUE(app.desktop().openedFiles.isEmpty()) << where;
        EXPECT_EQ(db().scalar("SELECT group_concat(ifnull(DIPL, '') || ifnull(PRIL, '') || "
                              "ifnull(seriasvid, '') || ifnull(seriasvidauto, '')) FROM SPSTUD")
                      .toString(),
                  before)
            << where;
        dialog.reset();
    } // the transaction's end undoes the case's change
}

// The driving certificate: the empty required box is said first, and the data are asked about once,
// when the document can go, however often the user corrects the number after that.
TEST_F(PrintDialogTest, TheRequiredBoxComesFirstAndTheDataAreAskedAboutOnce)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("UPDATE SPGRUP SET PRGAK = NULL");
    db().execute("UPDATE SPSTUD SET regnomAuto = '77', seriasvidauto = NULL");
    db().execute("UPDATE INF SET reestr = -1");
    addBlank(db(), addReceipt(db(), static_cast<int>(BlankKind::DrivingCertificate), 1),
             QStringLiteral("99 0000001"));
    PrintDialog dialog(app.state(),
                       {.PrintFormKind = 16, .DocumentKind = 6, .CurrentRecordId = college.ivanov});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(false);
    auto* box = child<QLineEdit>(&dialog, QStringLiteral("Text2_0"));
    gv::test::typeInto(box, QString());
    app.prompts().clear();
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    ASSERT_EQ(app.prompts().texts().size(), 1) << app.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Необходимо обязательно ввести значение")))
        << app.prompts().lastText().toStdString();
    ASSERT_TRUE(dialog.isVisible());

    // A number the register does not hold: the protocol is asked about, then the number is corrected.
    gv::test::typeInto(box, QStringLiteral("99 0000005"));
    app.prompts().clear();
    app.prompts().answer(Answer::Yes).answer(Answer::No);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    ASSERT_EQ(app.prompts().texts().size(), 2) << app.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(app.prompts().texts()[0].contains(QStringLiteral("не указан номер протокола")));
    EXPECT_TRUE(app.prompts().texts()[1].contains(QStringLiteral("не найден либо занят")));
    ASSERT_TRUE(dialog.isVisible());
    gv::test::typeInto(box, QStringLiteral("99 0000001"));
    app.prompts().clear();
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    EXPECT_FALSE(app.prompts().saw(QStringLiteral("не указан номер протокола")))
        << app.prompts().texts().join(u'|').toStdString();
    EXPECT_EQ(app.desktop().openedFiles.size(), 1);
    EXPECT_EQ(db().scalar("SELECT seriasvidauto FROM SPSTUD WHERE ID = ?", {college.ivanov}).toString(),
              QStringLiteral("99 0000001"));
}

// In a group run the question comes once, before the first document; "Нет" leaves those students out.
TEST_F(PrintDialogTest, AGroupRunAsksOnceAndLeavesOutWhomTheUserSays)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("INSERT INTO EXAM (ID, IDD, IDB, VidDokum) VALUES (?, (SELECT IDD FROM SPPRED WHERE NAIM = "
                 "'Математика'), (SELECT IDB FROM SPBALL WHERE OCEN = '2'), 0)",
                 {college.sidorov});
    db().execute("UPDATE SPSTUD SET DIPL = '123456 0000002' WHERE ID = ?", {college.petrova});
    PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    app.prompts().answer(Answer::No);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    ASSERT_EQ(app.prompts().texts().size(), 2) << app.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(app.prompts().texts()[0].contains(QStringLiteral("Сидоров Олег Петрович: итоговая оценка")));
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("Сидоров Олег Петрович: не напечатан")));
    EXPECT_EQ(app.desktop().openedFiles.size(), 2) << app.prompts().lastText().toStdString();
    EXPECT_TRUE(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.sidorov}).isNull());
}

// Many students to ask about: the question names the first and how many more, the log all of them.
TEST_F(PrintDialogTest, AGroupRunsQuestionAboutManyStudentsStaysShort)
{
    app.state().office = &gv::test::sharedSuite();
    for (int i = 1; i <= 12; ++i) {
        db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, REGNOM, PCodSpec) VALUES (?, 'Яковлев', ?, "
                     "'Петрович', ?, -1)",
                     {college.group, QStringLiteral("Имя%1").arg(i, 2, 10, QChar(u'0')), 2000 + i});
        db().execute(
            "INSERT INTO EXAM (ID, IDD, IDB, VidDokum) VALUES (?, (SELECT IDD FROM SPPRED WHERE NAIM = "
            "'Математика'), (SELECT IDB FROM SPBALL WHERE OCEN = '2'), 0)",
            {db().lastInsertId()});
    }
    PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    app.prompts().answer(Answer::Cancel);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    const QString asked = app.prompts().texts().value(0);
    const QStringList lines = asked.split(u'\n');
    ASSERT_EQ(lines.size(), 11) << asked.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Перед печатью документов проверьте данные студентов."));
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("... и еще "))) << asked.toStdString();
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(app.logText().contains(
            QStringLiteral("Яковлев Имя%1 Петрович: итоговая оценка").arg(i, 2, 10, QChar(u'0'))))
            << i;
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());
}

// A group's supplements: a student whose title was never printed is named before any blank is spent,
// and "Нет" leaves him out with his supplement blank unspent.
TEST_F(PrintDialogTest, AGroupSupplementRunAsksAboutAStudentWithoutAPrintedTitle)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("UPDATE SPSTUD SET DIPL = '123456 0000002' WHERE ID = ?", {college.petrova});
    db().execute("UPDATE SPSTUD SET DIPL = NULL, PRIL = NULL WHERE ID = ?", {college.sidorov});
    PrintDialog dialog(app.state(),
                       {.PrintFormKind = 2, .DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    app.prompts().answer(Answer::No);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    ASSERT_FALSE(app.prompts().texts().isEmpty());
    const QString asked = app.prompts().texts().front();
    EXPECT_TRUE(asked.contains(QStringLiteral("Сидоров Олег Петрович: титул документа не напечатан")))
        << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("Петрова"))) << asked.toStdString();
    EXPECT_TRUE(db().scalar("SELECT PRIL FROM SPSTUD WHERE ID = ?", {college.sidorov}).isNull());
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("Сидоров Олег Петрович: не напечатан")))
        << app.prompts().lastText().toStdString();
}

// A document without the registration number its kind uses is never listed in its registration book:
// asked about with the rest, for one student and for a group run.
TEST_F(PrintDialogTest, AMissingRegistrationNumberIsAskedAboutBeforeTheBlank)
{
    app.state().office = &gv::test::sharedSuite();
    const char* fields[] = {"REGNOM", "REGNOMMED", "regnomDoc", "regnomUd", "regnomSvid", "regnomAuto"};
    const struct
    {
        int family;
        int kind;
        const char* field; // the kind's own one, left empty; every other one is filled
    } cases[] = {{0, 0, "REGNOM"},    {0, 1, "REGNOM"},    {1, 4, "REGNOMMED"},
                 {2, 5, "regnomDoc"}, {2, 6, "regnomDoc"}, {3, 9, "regnomSvid"}};
    for (const auto& c : cases) {
        const auto undo = db().transaction();
        for (const char* field : fields)
            db().execute(std::string("UPDATE SPSTUD SET ") + field + " = ? WHERE ID = ?",
                         {std::string_view(field) == c.field ? QVariant() : QVariant(QStringLiteral("77")),
                          college.petrova});
        auto dialog = open(c.family, c.kind + 1, c.family == 3, college.petrova);
        dialog->show();
        child<QCheckBox>(dialog.get(), QStringLiteral("Check2"))->setChecked(false);
        gv::test::typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Text2_0")), QStringLiteral("99 1"));
        gv::test::typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Text2_1")), QStringLiteral("99 2"));
        app.prompts().clear();
        app.prompts().answer(Answer::No);
        click(child<QPushButton>(dialog.get(), QStringLiteral("Command1")));
        const std::string where = std::to_string(c.kind);
        ASSERT_EQ(app.prompts().texts().size(), 1) << where << app.prompts().texts().join(u'|').toStdString();
        EXPECT_TRUE(
            app.prompts().lastText().contains(QStringLiteral("не указан регистрационный номер документа")))
            << where << " " << app.prompts().lastText().toStdString();
        EXPECT_TRUE(app.prompts().lastText().contains(studentName(db(), college.petrova))) << where;
        EXPECT_TRUE(dialog->isVisible()) << where;
        EXPECT_TRUE(app.desktop().openedFiles.isEmpty()) << where;
        dialog.reset();
    }

    // A group run: the students without the number are named once and left out on "Нет".
    db().execute("UPDATE SPSTUD SET REGNOM = NULL WHERE ID = ?", {college.sidorov});
    db().execute("UPDATE SPSTUD SET DIPL = '123456 0000002' WHERE ID = ?", {college.petrova});
    app.prompts().clear();
    PrintDialog dialog(app.state(),
                       {.PrintFormKind = 1, .DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    app.prompts().answer(Answer::No);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    ASSERT_EQ(app.prompts().texts().size(), 2) << app.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(
        app.prompts().texts()[0].contains(QStringLiteral("\nСидоров Олег Петрович: ")) &&
        app.prompts().texts()[0].contains(QStringLiteral("не указан регистрационный номер документа")))
        << app.prompts().texts()[0].toStdString();
    EXPECT_FALSE(app.prompts().texts()[0].contains(QStringLiteral("Петрова")))
        << app.prompts().texts()[0].toStdString();
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("Сидоров Олег Петрович: не напечатан")));
    EXPECT_EQ(app.desktop().openedFiles.size(), 2) << app.prompts().lastText().toStdString();
    EXPECT_TRUE(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.sidorov}).isNull());
}

// A certificate has a place for its registration number: without one it is not printed at all, and
// its blank stays unspent.
TEST_F(PrintDialogTest, ACertificateWithoutItsRegistrationNumberIsNotPrinted)
{
    app.state().office = &gv::test::sharedSuite();
    const char* fields[] = {"REGNOM", "REGNOMMED", "regnomDoc", "regnomUd", "regnomSvid", "regnomAuto"};
    const struct
    {
        int family;
        int kind;
        const char* field; // the kind's own one, left empty; every other one is filled
        const char* title; // the column its blank is stored in
    } cases[] = {{2, 7, "regnomUd", "DIPL"},
                 {3, 8, "regnomSvid", "seriasvid"},
                 {6, 15, "regnomAuto", "seriasvidauto"}};
    for (const auto& c : cases) {
        const auto undo = db().transaction();
        for (const char* field : fields)
            db().execute(std::string("UPDATE SPSTUD SET ") + field + " = ? WHERE ID = ?",
                         {std::string_view(field) == c.field ? QVariant() : QVariant(QStringLiteral("77")),
                          college.petrova});
        db().execute(std::string("UPDATE SPSTUD SET ") + c.title + " = NULL WHERE ID = ?", {college.petrova});
        auto dialog = open(c.family, c.kind + 1, c.family == 3, college.petrova);
        dialog->show();
        child<QCheckBox>(dialog.get(), QStringLiteral("Check2"))->setChecked(false);
        gv::test::typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Text2_0")), QStringLiteral("99 1"));
        app.prompts().clear();
        click(child<QPushButton>(dialog.get(), QStringLiteral("Command1")));
        const std::string where = std::to_string(c.kind);
        ASSERT_EQ(app.prompts().texts().size(), 1) << where << app.prompts().texts().join(u'|').toStdString();
        EXPECT_TRUE(app.prompts().lastText().startsWith(
            QStringLiteral("Документ не напечатан: не указан регистрационный номер документа")))
            << where << " " << app.prompts().lastText().toStdString();
        EXPECT_TRUE(app.desktop().openedFiles.isEmpty()) << where;
        EXPECT_TRUE(
            db().scalar(std::string("SELECT ") + c.title + " FROM SPSTUD WHERE ID = ?", {college.petrova})
                .isNull())
            << where;
        dialog.reset();
    }
}

// In a group run the opened student's box shows the blank he got, a next free one taken on "Да" too.
TEST_F(PrintDialogTest, AGroupRunLeavesTheBoxOnTheBlankItSpent)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("UPDATE INF SET reestr = -1");
    db().execute("UPDATE SPSTUD SET REGNOM = '12' || ID");
    const qint64 plain = addReceipt(db(), 0, 1);
    addBlank(db(), plain, QStringLiteral("07 0000000001"));
    addBlank(db(), plain, QStringLiteral("07 0000000002"));
    addBlank(db(), addReceipt(db(), 1, 1), QStringLiteral("08 0000000001"));
    PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    auto* title = child<QLineEdit>(&dialog, QStringLiteral("Text2_0"));
    gv::test::typeInto(title, QStringLiteral("77 0001234"));
    app.prompts().answer(Answer::Yes); // Иванов's stored blank is not in the register either
    app.prompts().answer(Answer::Yes);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    EXPECT_TRUE(app.prompts().texts().join(u'|').contains(
        QStringLiteral("Следующий свободный номер бланка: \"07 0000000001\"")))
        << app.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Печать всех документов выполнена.")))
        << app.prompts().lastText().toStdString();
    EXPECT_EQ(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.petrova}).toString(),
              QStringLiteral("07 0000000001"));
    EXPECT_EQ(title->text(), QStringLiteral("07 0000000001"));
}

// A document printed with the group's date, its own being empty, keeps that date with its blank,
// so that its book and its upload say what the page says; one that prints hours asks before its
// blank while they are missing.
TEST_F(PrintDialogTest, APrintedDocumentKeepsItsDateAndAsksForMissingHours)
{
    app.state().office = &gv::test::sharedSuite();
    const QDate printed(2020, 6, 30); // the group's issue date
    // Her titles came out before, so the supplements are asked about nothing but their hours.
    db().execute("UPDATE SPSTUD SET regnomSvid = '5', regnomAuto = '6', regnomDoc = '7', regnomUd = '8', "
                 "seriasvid = '98 0000001', DIPL = '98 0000002' WHERE ID = ?",
                 {college.petrova});
    for (int set : {1, 2, 3})
        db().execute("INSERT INTO EXAM (ID, IDD, IDB, CH, VidDokum) VALUES (?, (SELECT IDD FROM SPPRED WHERE "
                     "NAIM = 'История'), (SELECT IDB FROM SPBALL WHERE OCEN = '4'), '48', ?)",
                     {college.petrova, set});
    const struct
    {
        int family;
        int kind;
        const char* date;  // the document's own issue date; nullptr: it always prints the group's
        const char* hours; // the register field of its hours; nullptr: it prints none
    } cases[] = {{3, 8, "datesvid", "srokObFRDOPO"}, {3, 9, "datesvid", "srokObFRDOPO"},
                 {6, 15, "datasvidauto", nullptr},   {0, 2, "Dat", nullptr},
                 {2, 6, nullptr, "srokObDpo"},       {2, 7, nullptr, "srokObDpo"}};
    for (const auto& c : cases) {
        const auto undo = db().transaction();
        const std::string where = std::to_string(c.kind);
        const auto print = [&] {
            auto dialog = open(c.family, c.kind + 1, c.family == 3, college.petrova);
            dialog->show();
            child<QCheckBox>(dialog.get(), QStringLiteral("Check2"))->setChecked(false);
            gv::test::typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Text2_0")),
                               QStringLiteral("99 1"));
            gv::test::typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Text2_1")),
                               QStringLiteral("99 2"));
            click(child<QPushButton>(dialog.get(), QStringLiteral("Command1")));
            return !dialog->isVisible();
        };
        app.prompts().clear();
        if (c.hours) {
            app.prompts().answer(Answer::No);
            EXPECT_FALSE(print()) << where;
            ASSERT_EQ(app.prompts().texts().size(), 1) << where;
            EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("не указан срок обучения в часах")))
                << where << " " << app.prompts().lastText().toStdString();
            EXPECT_TRUE(app.desktop().openedFiles.isEmpty()) << where;
            db().execute(std::string("UPDATE SPSTUD SET ") + c.hours + " = '480' WHERE ID = ?",
                         {college.petrova});
            app.prompts().clear();
        }
        ASSERT_TRUE(print()) << where << " " << app.prompts().texts().join(u'|').toStdString();
        if (c.date) {
            EXPECT_EQ(
                db().scalar(std::string("SELECT ") + c.date + " FROM SPSTUD WHERE ID = ?", {college.petrova})
                    .toDate(),
                printed)
                << where;
            // A date of its own is the one printed, and stays.
            db().execute(std::string("UPDATE SPSTUD SET ") + c.date + " = '2021-01-15' WHERE ID = ?",
                         {college.petrova});
            ASSERT_TRUE(print()) << where;
            EXPECT_EQ(
                db().scalar(std::string("SELECT ") + c.date + " FROM SPSTUD WHERE ID = ?", {college.petrova})
                    .toDate(),
                QDate(2021, 1, 15))
                << where;
        }
        if (c.kind == 8) { // the register data of the certificate take the date too
            EXPECT_EQ(db().scalar("SELECT datDocFRDOPO FROM SPSTUD WHERE ID = ?", {college.petrova}).toDate(),
                      printed);
        }
        app.desktop().openedFiles.clear();
    }
}

// A duplicate's register tab names the lost original's blank: the dialog proposes the next free blank
// of the kind instead, and the lost one typed back is refused with the offer of a free one; the lost
// blank stays issued.
TEST_F(PrintDialogTest, ADuplicateIsNeverPrintedOnTheLostOriginalsBlank)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("UPDATE INF SET reestr = -1");
    const qint64 receipt = addReceipt(db(), 4, 1);
    addBlank(db(), receipt, QStringLiteral("СП 0000001"), 1);
    addBlank(db(), receipt, QStringLiteral("СП 0000002"));
    db().execute(
        "UPDATE SPSTUD SET regnomSvid = '5', seriasvid = 'СП 0000001', dublSvid = -1, kodOrigFRDOPO = "
        "'СП', kodnomOrigFRDOPO = '0000001', srokObFRDOPO = '480' WHERE ID = ?",
        {college.petrova});
    db().execute(
        "INSERT INTO EXAM (ID, IDD, IDB, CH, VidDokum) VALUES (?, (SELECT IDD FROM SPPRED WHERE NAIM = "
        "'История'), (SELECT IDB FROM SPBALL WHERE OCEN = '4'), '48', 2)",
        {college.petrova});
    auto dialog = open(3, 9, true, college.petrova);
    dialog->show();
    child<QCheckBox>(dialog.get(), QStringLiteral("Check2"))->setChecked(false);
    auto* title = child<QLineEdit>(dialog.get(), QStringLiteral("Text2_0"));
    EXPECT_EQ(title->text(), QStringLiteral("СП 0000002"));
    gv::test::typeInto(title, QStringLiteral("СП 0000001"));
    app.prompts().clear();
    app.prompts().answer(Answer::Yes);
    click(child<QPushButton>(dialog.get(), QStringLiteral("Command1")));
    EXPECT_TRUE(app.prompts().texts().join(u'|').contains(
        QStringLiteral("Следующий свободный номер бланка: \"СП 0000002\"")))
        << app.prompts().texts().join(u'|').toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(db().scalar("SELECT seriasvid FROM SPSTUD WHERE ID = ?", {college.petrova}).toString(),
              QStringLiteral("СП 0000002"));
    EXPECT_EQ(blankStatus(db(), QStringLiteral("СП 0000001")), 1);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("СП 0000002")), 1);
}

TEST_F(PrintDialogTest, TheLabelOfTheSpentBoxMarksItRequired)
{
    const struct
    {
        int printFormKind;
        const char* title;
        const char* supplement;
    } cases[] = {{1, "! Серия и номер:", "Серия и номер приложения:"},
                 {2, "Серия и номер:", "! Серия и номер приложения:"},
                 {4, "Серия и номер:", "Серия и номер приложения:"}};
    for (const auto& c : cases) {
        auto dialog = open(0, c.printFormKind);
        EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("Label3_0"))->text(),
                  QString::fromUtf8(c.title));
        EXPECT_EQ(child<QLabel>(dialog.get(), QStringLiteral("Label3_1"))->text(),
                  QString::fromUtf8(c.supplement));
    }
}

TEST_F(PrintDialogTest, AGroupRunNamesTheStudentsLeftWithoutADocument)
{
    app.state().office = &gv::test::sharedSuite();
    gv::test::RecordingStatus status;
    app.state().status = &status;
    db().execute("UPDATE INF SET reestr = -1");
    addBlank(db(), addReceipt(db(), 0, 1), QStringLiteral("123456 0000011"));
    app.desktop().result = false; // no program shows the files: the run still says so only once
    PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    // Иванов's honours blanks and Сидоров's plain ones have run out.
    ASSERT_EQ(app.prompts().texts().size(), 1) << app.prompts().texts().join(u'|').toStdString();
    const QStringList report = app.prompts().lastText().split(u'\n');
    ASSERT_EQ(report.size(), 6) << report.join(u'|').toStdString();
    EXPECT_EQ(report[0], QStringLiteral("Напечатано документов: 1."));
    EXPECT_TRUE(report[1].startsWith(QStringLiteral("Файлы сохранены в папке ")));
    EXPECT_TRUE(report[2].startsWith(QStringLiteral("Титул диплома Гознак Петрова Мария Сергеевна")));
    EXPECT_EQ(report[3], QStringLiteral("Не напечатаны документы студентов:"));
    const QString noBlanks = QStringLiteral(": В реестре бланков строгой отчетности нет доступных номеров.");
    EXPECT_TRUE(report[4].startsWith(QStringLiteral("Иванов Иван Иванович") + noBlanks))
        << report[4].toStdString();
    EXPECT_TRUE(report[5].startsWith(QStringLiteral("Сидоров Олег Петрович") + noBlanks))
        << report[5].toStdString();
    EXPECT_EQ(app.desktop().openedFiles.size(), 1);
    // The last student was skipped: the status line does not stay on the opening.
    EXPECT_EQ(status.last(), QStringLiteral("Готово."));
    app.state().status = nullptr;
}

// Students of a retraining group without a registration number are not passed over in silence:
// one question, "Нет" names each of them in the report, "Да" numbers them after the group's last
// number and prints their documents too.
TEST_F(PrintDialogTest, AGroupRunOffersTheNextNumbersToStudentsWithoutOne)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("UPDATE SPGRUP SET date_S = '2025-09-01', date_Po = '2026-06-30'");
    db().execute("UPDATE SPSTUD SET regnomDoc = NULL, regnomUd = NULL");
    db().execute("UPDATE SPSTUD SET regnomDoc = '17' WHERE ID = ?", {college.petrova});
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const std::string where = answer == Answer::Yes ? "Да" : "Нет";
        app.prompts().clear();
        app.desktop().openedFiles.clear();
        PrintDialog dialog(app.state(),
                           {.PrintFormKind = 6, .DocumentKind = 2, .CurrentRecordId = college.petrova});
        dialog.show();
        child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
        app.prompts().answer(answer);
        click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
        const QStringList texts = app.prompts().texts();
        ASSERT_GE(texts.size(), 2) << where << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts[0].contains(QStringLiteral("нет регистрационного номера документа:\nИванов Иван "
                                                     "Иванович\nСидоров Олег Петрович\n")))
            << where << texts[0].toStdString();
        const QString report = app.prompts().lastText();
        if (answer == Answer::No) {
            EXPECT_TRUE(report.startsWith(QStringLiteral("Напечатано документов: 1.\n")))
                << report.toStdString();
            for (const char* name : {"Иванов Иван Иванович", "Сидоров Олег Петрович"})
                EXPECT_TRUE(report.contains(QString::fromUtf8(name) +
                                            QStringLiteral(": не указан регистрационный номер документа.")))
                    << name << report.toStdString();
            EXPECT_TRUE(db().scalar("SELECT regnomDoc FROM SPSTUD WHERE ID = ?", {college.ivanov}).isNull());
            EXPECT_EQ(app.desktop().openedFiles.size(), 1) << report.toStdString();
        } else {
            EXPECT_EQ(db().scalar("SELECT regnomDoc FROM SPSTUD WHERE ID = ?", {college.ivanov}).toString(),
                      QStringLiteral("18"));
            EXPECT_EQ(db().scalar("SELECT regnomDoc FROM SPSTUD WHERE ID = ?", {college.sidorov}).toString(),
                      QStringLiteral("19"));
            EXPECT_FALSE(report.contains(QStringLiteral("регистрационный номер"))) << report.toStdString();
            EXPECT_EQ(app.desktop().openedFiles.size(), 3) << report.toStdString();
        }
    }
}

// The report of a run of many students fits the screen: the counts, the folder, the first files and
// how many more; the log names every file.
TEST_F(PrintDialogTest, AGroupRunsReportStaysShortAndTheLogNamesEveryFile)
{
    app.state().office = &gv::test::sharedSuite();
    for (int i = 1; i <= 12; ++i)
        db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, REGNOM, PCodSpec) VALUES (?, 'Яковлев', ?, "
                     "'Петрович', ?, -1)",
                     {college.group, QStringLiteral("Имя%1").arg(i, 2, 10, QChar(u'0')), 2000 + i});
    PrintDialog dialog(app.state(),
                       {.PrintFormKind = 1, .DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    app.prompts().cancelUnscripted = true;
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    ASSERT_EQ(app.desktop().openedFiles.size(), 15) << app.prompts().lastText().toStdString();
    const QStringList report = app.prompts().lastText().split(u'\n');
    EXPECT_EQ(report[0], QStringLiteral("Печать всех документов выполнена."));
    ASSERT_EQ(report.size(), 11) << report.join(u'|').toStdString();
    EXPECT_EQ(report[10], QStringLiteral("... и еще 7 (полный список - в журнале программы)"));
    for (const QString& file : app.desktop().openedFiles)
        EXPECT_TRUE(app.logText().contains(QFileInfo(file).fileName())) << file.toStdString();
    // Every document was shown as "документ k из n", the window answering between them.
    ASSERT_EQ(app.prompts().progressRuns.size(), 1);
    EXPECT_EQ(app.prompts().progressRuns[0].steps.value(0), QStringLiteral("документ 1 из 15"));
    EXPECT_EQ(app.prompts().progressRuns[0].steps.value(14), QStringLiteral("документ 15 из 15"));
}

// "Остановить" during a group run ends it after the document at hand: that blank stays spent and is
// named, the others stay free.
TEST_F(PrintDialogTest, AStoppedGroupRunKeepsThePrintedBlankSpentAndNamesIt)
{
    app.state().office = &gv::test::sharedSuite();
    db().execute("UPDATE INF SET reestr = -1");
    db().execute("UPDATE SPSTUD SET DIPL = NULL");
    const qint64 plain = addReceipt(db(), 0, 1);
    addBlank(db(), plain, QStringLiteral("07 0000000001"));
    addBlank(db(), plain, QStringLiteral("07 0000000002"));
    addBlank(db(), addReceipt(db(), 1, 1), QStringLiteral("08 0000000001"));
    PrintDialog dialog(app.state(),
                       {.PrintFormKind = 1, .DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    child<QCheckBox>(&dialog, QStringLiteral("Check2"))->setChecked(true);
    app.prompts().stopAtStep = 2; // pressed while Иванов's document is made
    click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
    ASSERT_EQ(app.prompts().progressRuns.size(), 1);
    EXPECT_TRUE(app.prompts().progressRuns[0].stoppable);
    EXPECT_EQ(app.prompts().progressRuns[0].steps,
              (QStringList{QStringLiteral("документ 1 из 3"), QStringLiteral("документ 2 из 3")}));
    const QString report = app.prompts().lastText();
    EXPECT_TRUE(report.contains(QStringLiteral("Печать остановлена после документа 1 из 3")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\nИванов Иван Иванович: 08 0000000001")))
        << report.toStdString();
    EXPECT_FALSE(report.startsWith(QStringLiteral("Печать всех документов выполнена.")))
        << report.toStdString();
    EXPECT_EQ(app.desktop().openedFiles.size(), 1);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("08 0000000001")), 1);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("07 0000000001")), 0);
    EXPECT_TRUE(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.petrova}).isNull());
}

} // namespace
} // namespace gv::printing::test

namespace gv::printing::test {
namespace {

// With the register off, a title printed in one file on 123456 0000050; then another file is
// opened: its print dialog proposes the blank after its own students' numbers, not after the first
// file's. Back in the first file, the last number used there goes on.
TEST_F(PrintDialogTest, EachFilesBlankProposalsComeFromThatFile)
{
    app.state().office = &gv::test::sharedSuite();
    // The first file under a name of its own, so that the second may take the usual one.
    const QString first = app.path(QStringLiteral("first.mdb"));
    app.state().mainDb.reset();
    ASSERT_TRUE(QFile::rename(app.path(QStringLiteral("gv.mdb")), first));
    app.state().mainDb = sql::Database::open(first);
    {
        PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
        dialog.show();
        gv::test::typeInto(child<QLineEdit>(&dialog, QStringLiteral("Text2_0")),
                           QStringLiteral("123456 0000050"));
        click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
        ASSERT_FALSE(dialog.isVisible()) << app.prompts().lastText().toStdString();
    }
    const auto proposal = [&](qint64 student) {
        PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = student});
        return child<QLineEdit>(&dialog, QStringLiteral("Text2_0"))->text();
    };
    EXPECT_EQ(proposal(college.sidorov), QStringLiteral("123456 0000051"));

    gv::test::useDatabase(app); // another college's file
    const SmallCollege other = addSmallCollege(db());
    EXPECT_EQ(proposal(other.petrova), QStringLiteral("123456 0000002")); // after its Иванов's 0000001

    app.state().mainDb = sql::Database::open(first);
    EXPECT_EQ(proposal(college.sidorov), QStringLiteral("123456 0000051"));
}

} // namespace
} // namespace gv::printing::test
