#include "recordcard/FieldForm.h"
#include "studentcard/StudentCardDialog.h"
#include "studentcard/StudentEditor.h"
#include "support/DamagedFiles.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace gv::student {
namespace {

using test::child;
using test::click;

constexpr TabSet P = TabSet::Personal;
constexpr TabSet F = TabSet::Frdo;

// Types as the keyboard does, Cyrillic included (textEdited fires).
void typeKeys(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

class StudentCardTest : public test::SampleDatabaseFixture
{
protected:
    std::unique_ptr<StudentEditor> edit(qint64 id, qint64 group = 1, bool copy = false)
    {
        auto editor = std::make_unique<StudentEditor>(app.state(), CardRequest{.TableNo = Table::Students,
                                                                               .CurrentRecordId = id,
                                                                               .CopyRecord = copy,
                                                                               .CurrentGroupId = group});
        EXPECT_TRUE(editor->load());
        return editor;
    }
    std::unique_ptr<StudentCardDialog> open(CardRequest request)
    {
        request.TableNo = Table::Students;
        auto card = std::make_unique<StudentCardDialog>(app.state(), request, nullptr);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }
    QWidget* frame(StudentCardDialog& card, const char* name)
    {
        return child<QWidget>(&card, QString::fromLatin1(name));
    }
};

TEST(StudentRules, StudyPeriodAndEntryYear)
{
    struct Case
    {
        const char* period;
        QDate issued;
        int entry;
    } cases[] = {
        {"3 года 10 месяцев", QDate(2024, 6, 30), 2020},
        {"3 года 10 месяцев", QDate(2024, 11, 30), 2021},
        {"2 года", QDate(2024, 6, 30), 2022},
        {"", QDate(2024, 6, 30), 2024},
        {"5 лет", QDate(2024, 6, 30), 2019},
        {"4", QDate(2024, 6, 30), 2020},
        {"около 3 лет", QDate(2024, 6, 30), 2024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryYear(c.issued, QString::fromUtf8(c.period)), c.entry) << c.period;
}

TEST(StudentRules, CaptionNamesTheStudent)
{
    EXPECT_EQ(studentCaption(QStringLiteral("Примерова"), false), QStringLiteral("Студент: Примерова"));
    EXPECT_EQ(studentCaption(QString(40, u'я'), false), QStringLiteral("Студент: ") + QString(40, u'я'));
    EXPECT_EQ(studentCaption(QString(41, u'я'), false),
              QStringLiteral("Студент: ") + QString(40, u'я') + QStringLiteral("..."));
    EXPECT_EQ(studentCaption(QStringLiteral("Примерова"), true), QStringLiteral("Студент: Новый"));
}

TEST(StudentRules, SnilsFormsWhileTyped)
{
    QString typed;
    QString shown;
    for (const QChar digit : QStringLiteral("12345678901")) {
        shown = formatSnils(shown + digit);
        if (shown.size() > 14)
            shown.truncate(14);
    }
    EXPECT_EQ(shown, QStringLiteral("123-456-789 01"));
    const std::pair<const char*, const char*> cases[] = {
        {"1234", "123-4"},
        {"123-4567", "123-456-7"},
        {"123-456-7890", "123-456-789 0"},
        {"12345678901", "12345678901"}, // pasted whole: left as it is
        {"123 456 789 01", "123-456-789 01"},
        {"123-", "123-"},
        {"123-456-789 01", "123-456-789 01"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(formatSnils(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(StudentRules, SeriesAndNumberSplits)
{
    struct Case
    {
        const char* stored;
        bool issued;
        const char* series;
        const char* number;
    } cases[] = {
        {"АБ 123456", true, "АБ", "123456"},
        {"123456789", true, "123456", "789"},
        {"12345", true, "12345", ""},
        {" 12 34", true, "12", "34"},
        {"", true, "", ""},
        {"123456789", false, "123456789", ""},
    };
    for (const Case& c : cases) {
        const auto [series, number] = splitStoredSeries(QString::fromUtf8(c.stored), c.issued);
        EXPECT_EQ(series, QString::fromUtf8(c.series)) << c.stored;
        EXPECT_EQ(number, QString::fromUtf8(c.number)) << c.stored;
    }
    EXPECT_EQ(splitStoredSeries(QVariant(), true), (std::pair<QString, QString>{}));
    EXPECT_EQ(splitSeriesNumber(QStringLiteral("1234567890"), 4),
              (std::pair<QString, QString>{"1234", "567890"}));
    EXPECT_EQ(splitSeriesNumber(QStringLiteral("12  345"), 6), (std::pair<QString, QString>{"", "345"}));
    EXPECT_EQ(splitSeriesNumber(QStringLiteral("1234567890123"), 6, true), (std::pair<QString, QString>{}));
}

TEST_F(StudentCardTest, LayoutsHaveTheirRows)
{
    EXPECT_EQ(personalLayout(false, false).size(), 66u);
    EXPECT_EQ(personalLayout(true, false).size(), 54u);
    EXPECT_EQ(frdoLayout().size(), 42u);
    EXPECT_EQ(frdoDpoLayout().size(), 37u);
    EXPECT_EQ(frdoPoLayout().size(), 33u);
    auto student = edit(1);
    EXPECT_EQ(student->field(P, QStringLiteral("  фамилия ")),
              6); // the dative: the nominative is "! Фамилия"
    EXPECT_EQ(student->field(P, QStringLiteral("Отчество")), 4);
    EXPECT_EQ(student->field(P, QStringLiteral("Регистрационный номер удостоверения")), -1);
    EXPECT_EQ(student->field(F, QStringLiteral("! Регистрационный номер")), 11);
    EXPECT_EQ(student->field(TabSet::FrdoPo, QStringLiteral("! Подтверждение уничтожения")), -1);
}

TEST_F(StudentCardTest, ExistingStudentLoadsUnchanged)
{
    auto student = edit(1);
    EXPECT_FALSE(student->isModified());
    EXPECT_EQ(student->caption(), QStringLiteral("Студент: Примерова"));
    EXPECT_EQ(student->text(P, 2), QStringLiteral("Примерова"));
    EXPECT_EQ(student->text(P, student->field(P, QStringLiteral("! Гражданство получателя (код)"))),
              QStringLiteral("643"));
    EXPECT_EQ(student->text(F, student->field(F, QStringLiteral("Серия документа"))),
              QStringLiteral("123456"));
    EXPECT_EQ(student->text(F, student->field(F, QStringLiteral("Номер документа"))),
              QStringLiteral("0000001"));
    EXPECT_EQ(student->text(F, student->field(F, QStringLiteral("! Статус документа"))),
              QStringLiteral("Оригинал"));
    // An original's duplicate section is locked.
    EXPECT_FALSE(student->isFieldEnabled(F, student->field(F, QStringLiteral("Серия (оригинала)"))));
    EXPECT_FALSE(student->isFieldEnabled(F, student->field(F, QStringLiteral("! Подтверждение обмена"))));
    // A group exported to the register and no retraining: "ФРДО" applies, "ФРДО ДПО" does not.
    EXPECT_TRUE(student->tabEnabled(F));
    EXPECT_FALSE(student->tabEnabled(TabSet::FrdoDpo));
    // The medical certificate has a number, so its section is open and its heading plain.
    const int medical = student->field(P, QStringLiteral("Регистрационный номер сертификата"));
    EXPECT_TRUE(student->isFieldEnabled(P, medical + 1));
    EXPECT_EQ(student->model(P).field(medical - 1).FieldCaption, QStringLiteral("Медицинский сертификат:"));
    // Without a certificate number, its section is closed and its heading gives the hint.
    const int certificate = student->field(P, QStringLiteral("Регистрационный номер свидетельства"));
    EXPECT_FALSE(student->isFieldEnabled(P, certificate + 1));
    EXPECT_EQ(student->model(P).field(certificate - 1).FieldCaption,
              QStringLiteral("Свидетельство (нажмите кнопку Свидетельство):"));
}

TEST_F(StudentCardTest, YearsShowWhatIsStored)
{
    db().execute("UPDATE SPSTUD SET DocYr = 0, PosYr = NULL WHERE ID = 1");
    auto student = edit(1);
    const int document = student->field(P, QStringLiteral("Год окончания"));
    const int entered = student->field(P, QStringLiteral("Год поступления"));
    EXPECT_EQ(student->text(P, document), QStringLiteral("0"));
    EXPECT_FALSE(student->isEmpty(P, document));
    // An empty year is shown empty, as it is stored.
    EXPECT_TRUE(student->value(P, entered).isNull());
    EXPECT_EQ(student->text(P, entered), QString());
    EXPECT_TRUE(student->isEmpty(P, entered));
    EXPECT_FALSE(student->isModified());
}

TEST_F(StudentCardTest, OpeningAndClosingAStudentAsksNothing)
{
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    for (int tab = 0; tab < 5; ++tab)
        card->tabs().setCurrentIndex(tab);
    card->tabs().setCurrentIndex(0);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Студент: Примерова"));
    card->reject();
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
    EXPECT_FALSE(card->result().DialogResult);
}

TEST_F(StudentCardTest, NewStudentIsCheckedAndNamed)
{
    auto card = open({.CurrentGroupId = 1});
    QWidget* personal = frame(*card, "Frame1");
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Студент: Новый"));
    // Ctrl+Enter anywhere runs OK; the refusal puts the focus on the field.
    auto* place = child<QLineEdit>(personal, QStringLiteral("Text1_12"));
    place->setFocus();
    QTest::keyClick(place, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("Необходимо обязательно заполнить поле \"! Фамилия\" на вкладке \"Личные данные\"."));
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(child<QLineEdit>(personal, QStringLiteral("Text1_2"))->hasFocus());
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_EQ(app.prompts().shown().size(), 2u);

    const char* names[] = {"петрова", "анна", "николаевна"};
    for (int k = 0; k < 3; ++k) {
        auto* box = child<QLineEdit>(personal, QStringLiteral("Text1_%1").arg(2 + k));
        typeKeys(box, QString::fromUtf8(names[k]));
        child<QLineEdit>(personal, QStringLiteral("Text1_%1").arg(k == 2 ? 12 : 3 + k))->setFocus();
    }
    EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_2"))->text(), QStringLiteral("Петрова"));
    EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_3"))->text(), QStringLiteral("Анна"));
    EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_4"))->text(), QStringLiteral("Николаевна"));
    EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_6"))->text(), QStringLiteral("Петровой"));
    EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_7"))->text(), QStringLiteral("Анне"));
    EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_8"))->text(), QStringLiteral("Николаевне"));
    EXPECT_EQ(child<QComboBox>(personal, QStringLiteral("Cm1_9"))->currentText(), QStringLiteral("Женский"));
    EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_23"))->text(), QStringLiteral("Петрова"));

    auto* snils = child<QLineEdit>(personal, QStringLiteral("Text1_10"));
    typeKeys(snils, QStringLiteral("12345678901"));
    EXPECT_EQ(snils->text(), QStringLiteral("123-456-789 01"));
    EXPECT_TRUE(card->windowTitle().endsWith(QStringLiteral(" *")));
}

// Typed part by part, the datives take the sex the patronymic shows at the end, and proposing them
// again on entering an emptied dative gives the same words; "Заполнить" proposes them by the
// card's sex too.
TEST_F(StudentCardTest, DativesFollowTheSexOfTheCard)
{
    struct Typed
    {
        const char* names[3];
        const char* datives[3];
        const char* sex;
    };
    const Typed people[] = {
        {{"ковальчук", "анна", "петровна"}, {"Ковальчук", "Анне", "Петровне"}, "Женский"},
        {{"ким", "виктор", "сергеевич"}, {"Киму", "Виктору", "Сергеевичу"}, "Мужской"},
        {{"черных", "любовь", "андреевна"}, {"Черных", "Любови", "Андреевне"}, "Женский"},
        {{"алиева", "лейла", "гасан кызы"}, {"Алиевой", "Лейле", "Гасан кызы"}, "Женский"},
        {{"толстой", "алексей", "николаевич"}, {"Толстому", "Алексею", "Николаевичу"}, "Мужской"},
        {{"хмара", "пётр", "ильич"}, {"Хмаре", "Петру", "Ильичу"}, "Мужской"},
        {{"глинка", "людмила", "ивановна"}, {"Глинке", "Людмиле", "Ивановне"}, "Женский"},
        {{"Римский-Корсаков", "лев", "андреевич"}, {"Римскому-Корсакову", "Льву", "Андреевичу"}, "Мужской"},
        {{"Иванова-Петрова", "ия", "львовна"}, {"Ивановой-Петровой", "Ии", "Львовне"}, "Женский"},
        {{"долгий", "даниел", "петрович"}, {"Долгому", "Даниелу", "Петровичу"}, "Мужской"},
        {{"аветисян", "гаянэ", "арменовна"}, {"Аветисян", "Гаянэ", "Арменовне"}, "Женский"},
    };
    for (const Typed& person : people) {
        auto card = open({.CurrentGroupId = 1});
        QWidget* personal = frame(*card, "Frame1");
        for (int k = 0; k < 3; ++k) {
            typeKeys(child<QLineEdit>(personal, QStringLiteral("Text1_%1").arg(2 + k)),
                     QString::fromUtf8(person.names[k]));
            child<QLineEdit>(personal, QStringLiteral("Text1_%1").arg(k == 2 ? 12 : 3 + k))->setFocus();
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_%1").arg(6 + k))->text(),
                      QString::fromUtf8(person.datives[k]))
                << person.names[0];
        EXPECT_EQ(child<QComboBox>(personal, QStringLiteral("Cm1_9"))->currentText(),
                  QString::fromUtf8(person.sex));
        for (int k = 0; k < 3; ++k)
            child<QLineEdit>(personal, QStringLiteral("Text1_%1").arg(6 + k))->clear();
        child<QLineEdit>(personal, QStringLiteral("Text1_6"))->setFocus();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(child<QLineEdit>(personal, QStringLiteral("Text1_%1").arg(6 + k))->text(),
                      QString::fromUtf8(person.datives[k]))
                << person.names[0] << " proposed again";
    }

    auto student = edit(0);
    student->setValue(P, 2, QStringLiteral("Мельник"));
    student->setValue(P, 3, QStringLiteral("Ольга"));
    student->selectValue(P, 9, 0);
    student->fillButton();
    EXPECT_EQ(student->text(P, 6), QStringLiteral("Мельник"));
    // A corrected dative stays when the sex is changed.
    student->setValue(P, 7, QStringLiteral("Оле"));
    student->selectValue(P, 9, -1);
    EXPECT_EQ(student->text(P, 6), QStringLiteral("Мельнику"));
    EXPECT_EQ(student->text(P, 7), QStringLiteral("Оле"));
}

TEST_F(StudentCardTest, CorrectedDativesSurviveLaterEntries)
{
    auto student = edit(0);
    student->setValue(P, 2, QStringLiteral("Петрова"));
    student->setValue(P, 3, QStringLiteral("Анна"));
    student->setValue(P, 7, QStringLiteral("Аннушке"));
    student->fieldEntered(P, 6);
    EXPECT_EQ(student->text(P, 6), QStringLiteral("Петровой"));
    EXPECT_EQ(student->text(P, 7), QStringLiteral("Аннушке"));
    student->setValue(P, 2, QStringLiteral("Сидорова"));
    student->fieldLeft(P, 2);
    EXPECT_EQ(student->text(P, 6), QStringLiteral("Сидоровой")); // a changed name gets its own
    EXPECT_EQ(student->text(P, 7), QStringLiteral("Аннушке"));
}

// A new student is given the group and its numbers; no date, year or previous document nobody gave
// is shown or stored.
TEST_F(StudentCardTest, NewStudentDefaults)
{
    auto student = edit(0);
    EXPECT_TRUE(student->isModified());
    for (const char* caption : {"Год окончания", "Год поступления", "Год завершения обучения",
                                "Дата рождения", "Дата выдачи справки", "Вид документа"})
        EXPECT_TRUE(student->value(P, student->field(P, QString::fromUtf8(caption))).isNull()) << caption;
    EXPECT_EQ(student->text(P, 0), QStringLiteral("Б 31"));
    EXPECT_EQ(student->text(P, 9), QStringLiteral("Женский"));
    EXPECT_FALSE(student->text(P, student->field(P, QStringLiteral("Регистрационный номер"))).isEmpty());
    EXPECT_TRUE(
        student->isChecked(P, student->field(P, QStringLiteral("Печатать код специальности/профессии"))));
    student->setValue(P, 2, QStringLiteral("Новикова"));
    student->setValue(P, 3, QStringLiteral("Вера"));
    const qint64 id = student->write(false);
    const auto row = db().first("SELECT * FROM SPSTUD WHERE ID = ?", {id});
    ASSERT_TRUE(row);
    for (const char16_t* column : {u"DocYr", u"PosYr", u"ZavYr", u"D_R", u"Dat"})
        EXPECT_TRUE(row->isNull(column)) << QString::fromUtf16(column).toStdString();
    EXPECT_LE(row->integer(u"IDV"), 0);
}

TEST_F(StudentCardTest, FillOnThePersonalTabFillsOnlyEmptyFields)
{
    auto student = edit(0);
    student->setValue(P, 2, QStringLiteral("Петрова"));
    student->setValue(P, 3, QStringLiteral("Анна"));
    student->setValue(P, 7, QStringLiteral("Аннушке"));
    const int blank = student->field(P, QStringLiteral("Серия, номер бланка"));
    student->setValue(P, blank, QStringLiteral("777"));
    student->fillButton();
    EXPECT_EQ(student->text(
                  P, student->field(P, QStringLiteral("Квалификация (если пусто - печатается из групп)"))),
              QStringLiteral("Машинист"));
    EXPECT_EQ(student->text(P, 6), QStringLiteral("Петровой"));
    EXPECT_EQ(student->text(P, 7), QStringLiteral("Аннушке"));
    EXPECT_EQ(student->text(P, blank), QStringLiteral("777"));
}

TEST_F(StudentCardTest, CertificateButtonOpensItsSection)
{
    auto student = edit(1);
    const int number = student->field(P, QStringLiteral("Регистрационный номер свидетельства"));
    student->certificateButton();
    EXPECT_EQ(student->text(P, number), QStringLiteral("2")); // Практикова holds 1
    EXPECT_TRUE(student->isFieldEnabled(P, number + 1));
    EXPECT_EQ(student->model(P).field(number - 1).FieldCaption, QStringLiteral("Свидетельство:"));
    EXPECT_EQ(student->value(P, student->field(P, QStringLiteral("Дата выдачи свидетельства"))).toDate(),
              QDate(2020, 6, 28));
    // The group has no driving-school period: that certificate gets nothing.
    EXPECT_EQ(
        student->text(P, student->field(P, QStringLiteral("Регистрационный номер свидетельства автошколы"))),
        QString());
    EXPECT_TRUE(student->isModified());
    // Emptying the number keeps the section open, also once the field is left, so that a new blank
    // can be typed for the number that replaces it; the card's OK closes it.
    student->setValue(P, number, QStringLiteral("  "));
    EXPECT_TRUE(student->isFieldEnabled(P, number + 1));
    student->fieldLeft(P, number);
    EXPECT_TRUE(student->isFieldEnabled(P, number + 1));
}

// The numbers of the other students could not be read: nothing is proposed, since "1" would be
// a number that another student may hold.
TEST_F(StudentCardTest, NoNumberIsProposedFromADamagedFile)
{
    app.expectLoggedFailures = true;
    db().execute("UPDATE SPSTUD SET REGNOMMED = NULL, NOMMED = NULL WHERE ID = 1");
    auto student = edit(1);
    test::overwriteFirstPage(db().path(), db(), QStringLiteral("SPSTUD"));
    db().execute("PRAGMA shrink_memory"); // the pages are read again from the disk
    student->medicalButton();
    const int number = student->fieldOfColumn(P, QStringLiteral("REGNOMMED"));
    EXPECT_EQ(student->text(P, number), QString());
    EXPECT_EQ(student->text(P, number + 1), QString());
}

TEST_F(StudentCardTest, MedicalButtonFillsOnlyEmptyNumbers)
{
    db().execute("UPDATE SPSTUD SET REGNOMMED = NULL, NOMMED = NULL WHERE ID = 1");
    db().execute("UPDATE SPSTUD SET REGNOMMED = '0041', NOMMED = '117724 000129' WHERE ID = 2");
    auto student = edit(1);
    const int number = student->fieldOfColumn(P, QStringLiteral("REGNOMMED"));
    EXPECT_FALSE(student->isFieldEnabled(P, number));
    student->medicalButton();
    EXPECT_EQ(student->text(P, number), QStringLiteral("42"));
    EXPECT_EQ(student->text(P, number + 1), QStringLiteral("117724000130"));
    EXPECT_TRUE(student->isFieldEnabled(P, number + 1));
    student->setValue(P, number, QStringLiteral("7"));
    student->medicalButton();
    EXPECT_EQ(student->text(P, number), QStringLiteral("7"));
}

// Where no register of blanks is kept, a blank number proposed by a button is one past the highest
// by number, not by text.
TEST_F(StudentCardTest, ButtonsProposeABlankNumberPastTheHighestByNumber)
{
    db().execute("UPDATE INF SET reestr = 0");
    struct Case
    {
        const char* column;
        const char* second; // Отличникова's
        const char* third;  // Студентов's
        const char* proposed;
    };
    const Case cases[] = {
        {"seriasvid", "СВ 9", "СВ 10", "СВ 11"},     {"seriaprilsvid", "ПР 0099", "ПР 0100", "ПР 0101"},
        {"seriasvidauto", "А-99", "А-100", "А-101"}, {"NOMMED", "9", "10", "11"},
        {"NOMMED", "12 9", "12 10", "1211"}, // a medical blank loses its blanks
    };
    for (const Case& c : cases) {
        db().execute("UPDATE SPSTUD SET REGNOMMED = NULL, NOMMED = NULL, seriasvid = NULL, "
                     "seriaprilsvid = NULL, seriasvidauto = NULL");
        db().execute("UPDATE SPSTUD SET " + std::string(c.column) + " = ? WHERE ID = 2",
                     {QString::fromUtf8(c.second)});
        db().execute("UPDATE SPSTUD SET " + std::string(c.column) + " = ? WHERE ID = 3",
                     {QString::fromUtf8(c.third)});
        // The driving school's certificate is the one a group with that period gives.
        db().execute("UPDATE SPGRUP SET date_SA = ? WHERE IDG = 1",
                     {std::string(c.column) == "seriasvidauto" ? QVariant(QDate(2020, 1, 1)) : QVariant()});
        auto student = edit(1);
        if (std::string(c.column) == "NOMMED")
            student->medicalButton();
        else
            student->certificateButton();
        EXPECT_EQ(student->text(P, student->fieldOfColumn(P, QString::fromLatin1(c.column))),
                  QString::fromUtf8(c.proposed))
            << c.column << " " << c.third;
    }
}

// "Документ ПК" proposes the number of the document the student receives: the retraining diploma's,
// or the upskilling certificate's for a student who holds that one.
TEST_F(StudentCardTest, RetrainingButtonProposesTheStudentsOwnDocumentsNumber)
{
    auto student = edit(4, 5);
    EXPECT_TRUE(student->retrainingGroup());
    const int diploma = student->fieldOfColumn(P, QStringLiteral("regnomDoc"));
    const int upskilling = student->fieldOfColumn(P, QStringLiteral("regnomUd"));
    EXPECT_FALSE(student->isFieldEnabled(P, upskilling)); // empty: closed until proposed
    student->setValue(P, diploma, QStringLiteral("5"));
    app.prompts().answer(Answer::No);
    student->retrainingButton();
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Заменить регистрационный номер для диплома ПК в поле "
                             "\"Регистрационный номер\" на следующий по порядку номер \"1\"?"));
    EXPECT_EQ(student->text(P, diploma), QStringLiteral("5"));
    EXPECT_EQ(student->text(P, upskilling), QString());

    db().execute("UPDATE SPSTUD SET regnomUd = '3', regnomDoc = NULL WHERE ID = 4");
    db().execute("UPDATE SPGRUP SET NormTime = '72' WHERE IDG = 5"); // an upskilling course
    student = edit(4, 5);
    student->setValue(P, upskilling, QString());
    student->retrainingButton();
    EXPECT_EQ(student->text(P, upskilling), QStringLiteral("1"));
    EXPECT_EQ(student->text(P, diploma), QString());
    EXPECT_TRUE(student->isFieldEnabled(P, upskilling));
}

// "Да" to replacing a retraining number puts the new one on the register tab that held the old.
TEST_F(StudentCardTest, AReplacedRetrainingNumberReachesItsRegisterTab)
{
    db().execute("UPDATE SPSTUD SET regnomDoc = '5' WHERE ID = 5");
    auto student = edit(4, 5);
    constexpr TabSet D = TabSet::FrdoDpo;
    const int number = student->field(D, QStringLiteral("! Регистрационный номер"));
    EXPECT_EQ(student->text(D, number), QStringLiteral("1"));
    app.prompts().answer(Answer::Yes);
    student->retrainingButton();
    EXPECT_EQ(app.prompts().texts().value(0),
              QStringLiteral("Заменить регистрационный номер для диплома ПК в поле "
                             "\"Регистрационный номер\" на следующий по порядку номер \"6\"?"));
    EXPECT_EQ(student->text(P, student->fieldOfColumn(P, QStringLiteral("regnomDoc"))), QStringLiteral("6"));
    EXPECT_EQ(student->text(D, number), QStringLiteral("6"));
}

TEST_F(StudentCardTest, UnknownBirthDateStaysUnknown)
{
    db().execute("UPDATE SPSTUD SET D_R = NULL WHERE ID = 2");
    {
        auto student = edit(2);
        student->setValue(P, 12, QStringLiteral("г. Озёрск"));
        student->write(false);
    }
    EXPECT_TRUE(db().scalar("SELECT D_R FROM SPSTUD WHERE ID = 2").isNull());
    auto student = edit(2);
    student->setValue(P, 11, QDate(2002, 5, 6));
    student->write(false);
    EXPECT_EQ(db().scalar("SELECT D_R FROM SPSTUD WHERE ID = 2").toDate(), QDate(2002, 5, 6));
}

TEST_F(StudentCardTest, WritingKeepsTheRowAndItsCompanions)
{
    db().execute("UPDATE SPSTUD SET REGNOM = '0012-АБ 345', REGNOMMED = NULL WHERE ID = 1");
    const auto before = db().first("SELECT * FROM SPSTUD WHERE ID = 1");
    auto student = edit(1);
    EXPECT_EQ(student->write(false), 1);
    const auto after = db().first("SELECT * FROM SPSTUD WHERE ID = 1");
    EXPECT_EQ(after->text(u"REGNOMF"), QStringLiteral("12345"));
    EXPECT_EQ(after->text(u"REGNOMMEDF"), QStringLiteral("0"));
    EXPECT_EQ(after->text(u"kodDoc"), QStringLiteral("123456 0000001"));
    // The columns of a tab that does not apply stay as stored; the others are written as loaded.
    for (const char* column : {"FAM", "DIPL", "D_R", "statustext", "specDoc", "vidDicDPO", "utrDPO",
                               "datDocDop", "yearBeg", "srokOb", "PCodSpec", "gragd", "polF"})
        EXPECT_EQ(after->text(QString::fromLatin1(column)), before->text(QString::fromLatin1(column)))
            << column;
}

TEST_F(StudentCardTest, TextsAreCleanedAndTheirColumnsKeepTheirSize)
{
    auto student = edit(1);
    const int place = student->field(P, QStringLiteral("Место рождения"));
    student->setValue(P, place, QStringLiteral("AB\r\nCD\t"));
    const int original = student->field(F, QStringLiteral("Фамилия получателя (оригинала)"));
    EXPECT_EQ(student->model(F).length(original), 100);
    EXPECT_EQ(student->model(F).length(student->field(F, QStringLiteral("! Регистрационный номер"))), 30);
    student->write(false);
    EXPECT_EQ(student->text(P, place), QStringLiteral("ABCD"));
    EXPECT_EQ(db().scalar("SELECT M_R FROM SPSTUD WHERE ID = 1").toString(), QStringLiteral("ABCD"));
}

TEST_F(StudentCardTest, DuplicateNumbersAreComparedAsStoredAndOfferAFreeNumber)
{
    db().execute("UPDATE SPSTUD SET REGNOM = '10232' WHERE ID = 2");
    auto student = edit(1);
    const int number = student->field(P, QStringLiteral("Регистрационный номер"));
    student->setValue(P, number, QStringLiteral(" 10232"));
    app.prompts().answer(Answer::Yes);
    EXPECT_EQ(student->ok(), StudentEditor::OkResult::Saved);
    ASSERT_EQ(app.prompts().shown().size(), 1u);
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("Такой регистрационный номер диплома имеется у студента \"Отличникова")));
    const QString stored = db().scalar("SELECT REGNOM FROM SPSTUD WHERE ID = 1").toString();
    EXPECT_NE(stored, QStringLiteral("10232"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPSTUD WHERE REGNOM = ?", {stored}).toInt(), 1);
}

// A number that cannot be counted on offers nothing, and "Да" then stops as "Нет" does.
TEST_F(StudentCardTest, ADuplicateEndingInALetterOffersNoNumber)
{
    db().execute("UPDATE SPSTUD SET REGNOM = '10231-А' WHERE ID IN (1, 2)");
    auto student = edit(1);
    const int number = student->field(P, QStringLiteral("Регистрационный номер"));
    student->setValue(P, student->field(P, QStringLiteral("Место рождения")), QStringLiteral("г. Тверь"));
    app.prompts().answer(Answer::Yes);
    FieldRef focus;
    EXPECT_EQ(student->ok(&focus), StudentEditor::OkResult::Stopped);
    ASSERT_EQ(app.prompts().shown().size(), 1u);
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("\"Отличникова Ольга Петровна\"")));
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("номер по порядку: . ")));
    EXPECT_EQ(focus.field, number);
    EXPECT_TRUE(student->isModified());
    EXPECT_NE(db().scalar("SELECT M_R FROM SPSTUD WHERE ID = 1").toString(), QStringLiteral("г. Тверь"));
}

TEST_F(StudentCardTest, NoToADuplicateStopsWithTheFocusOnTheNumber)
{
    db().execute("UPDATE SPSTUD SET REGNOM = '10232' WHERE ID = 2");
    auto student = edit(1);
    const int number = student->field(P, QStringLiteral("Регистрационный номер"));
    student->setValue(P, number, QStringLiteral("10232"));
    app.prompts().answer(Answer::No);
    FieldRef focus;
    EXPECT_EQ(student->ok(&focus), StudentEditor::OkResult::Stopped);
    EXPECT_EQ(focus.field, number);
    EXPECT_TRUE(student->isModified());
    EXPECT_EQ(db().scalar("SELECT REGNOM FROM SPSTUD WHERE ID = 1").toString(), QStringLiteral("10231"));
}

TEST_F(StudentCardTest, CopyTakesTheGradesInOrderInOneTransaction)
{
    const qint64 grades = db().scalar("SELECT count(*) FROM EXAM").toLongLong();
    const qint64 own = db().scalar("SELECT count(*) FROM EXAM WHERE ID = 6").toLongLong();
    ASSERT_GT(own, 0);
    auto copy = edit(6, 6, true);
    EXPECT_EQ(copy->caption(), QStringLiteral("Студент: Новый"));
    // The copy proposes its own driving-school number: only the grades are asked about.
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    EXPECT_EQ(copy->ok(), StudentEditor::OkResult::Saved);
    EXPECT_EQ(app.prompts().texts().size(), 2);
    const qint64 id = copy->result().CurrentRecordId;
    EXPECT_NE(db().scalar("SELECT regnomAuto FROM SPSTUD WHERE ID = ?", {id}),
              db().scalar("SELECT regnomAuto FROM SPSTUD WHERE ID = 6"));
    EXPECT_GT(id, 6);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM EXAM").toLongLong(), grades + own);
    const auto source =
        db().select("SELECT IDD, IDB, VidDokum, Auto, ballE FROM EXAM WHERE ID = 6 ORDER BY SORT, IDE");
    const auto copied = db().select(
        "SELECT IDD, IDB, VidDokum, Auto, ballE, SORT, IDE FROM EXAM WHERE ID = ? ORDER BY SORT", {id});
    ASSERT_EQ(copied.size(), source.size());
    for (std::size_t k = 0; k < copied.size(); ++k) {
        for (const char16_t* column : {u"IDD", u"IDB", u"VidDokum", u"Auto", u"ballE"})
            EXPECT_EQ(copied[k].value(column), source[k].value(column)) << k;
        EXPECT_EQ(copied[k].integer(u"SORT"), copied[k].integer(u"IDE"));
    }
}

TEST_F(StudentCardTest, CancelAtTheCopyQuestionKeepsTheCardOpen)
{
    const qint64 students = db().scalar("SELECT count(*) FROM SPSTUD").toLongLong();
    auto copy = edit(6, 6, true);
    app.prompts().answer(Answer::Cancel).answer(Answer::Cancel);
    EXPECT_EQ(copy->ok(), StudentEditor::OkResult::Stopped);
    app.prompts().answer(Answer::Cancel).answer(Answer::Yes).answer(Answer::Cancel);
    EXPECT_EQ(copy->ok(), StudentEditor::OkResult::Stopped);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPSTUD").toLongLong(), students);
    EXPECT_TRUE(copy->isModified());
}

TEST_F(StudentCardTest, AFailedWriteKeepsTheCardOpen)
{
    auto card = open({.CurrentRecordId = 2, .CurrentGroupId = 2});
    db().execute("DELETE FROM SPSTUD WHERE ID = 2");
    card->editor().setValue(P, 12, QStringLiteral("г. Озёрск"));
    app.expectLoggedFailures = true;
    EXPECT_FALSE(card->save());
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(
        app.prompts().lastText().startsWith(QStringLiteral("Возникла ошибка при сохранении данных.")));
    EXPECT_FALSE(card->result().DialogResult);
}

TEST_F(StudentCardTest, CancelAsksAndCanStay)
{
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    card->editor().setValue(P, 12, QStringLiteral("г. Озёрск"));
    EXPECT_TRUE(card->windowTitle().endsWith(QStringLiteral(" *")));
    app.prompts().answer(Answer::Cancel);
    card->close();
    EXPECT_TRUE(card->isVisible());
    app.prompts().answer(Answer::No);
    QTest::keyClick(card.get(), Qt::Key_Escape);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(app.prompts().texts(),
              (QStringList{QStringLiteral("Сохранить изменения?"), QStringLiteral("Сохранить изменения?")}));
    EXPECT_FALSE(card->result().DialogResult);
}

TEST_F(StudentCardTest, PastedLinesBecomeOneLine)
{
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    auto* place = child<QLineEdit>(frame(*card, "Frame1"), QStringLiteral("Text1_12"));
    place->setFocus();
    place->selectAll();
    for (const char* pasted : {"г. Озёрск,\r\nул. Новая", "г. Озёрск,\nул. Новая"}) {
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        place->selectAll();
        card->findChild<QAction*>(QStringLiteral("Paste"))->trigger();
        EXPECT_EQ(place->text(), QStringLiteral("г. Озёрск, ул. Новая")) << pasted;
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("г. Озёрск, ул. Новая"));
    }
    // The vocational tabs take no paste.
    card->tabs().setCurrentIndex(3);
    QApplication::clipboard()->setText(QStringLiteral("x"));
    card->findChild<QAction*>(QStringLiteral("Paste"))->trigger();
    EXPECT_EQ(place->text(), QStringLiteral("г. Озёрск, ул. Новая"));
    card->editor().setModified(false);
}

TEST_F(StudentCardTest, ASymbolThenCancelReportsNoSave)
{
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    auto* place = child<QLineEdit>(frame(*card, "Frame1"), QStringLiteral("Text1_12"));
    place->setFocus();
    place->setCursorPosition(0);
    test::whenModalShown([](QWidget* picker) {
        child<QListWidget>(picker, QStringLiteral("List1"))->setCurrentRow(5);
        child<QPushButton>(picker, QStringLiteral("OKButton"))->click();
    });
    card->findChild<QAction*>(QStringLiteral("keySim"))->trigger();
    EXPECT_TRUE(place->text().startsWith(QStringLiteral("<delta>")));
    app.prompts().answer(Answer::No);
    card->reject();
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(card->result().DialogResult);
    EXPECT_EQ(db().scalar("SELECT M_R FROM SPSTUD WHERE ID = 1").toString(),
              QStringLiteral("г.Верхнеречинск Заозёрской обл."));
}

TEST_F(StudentCardTest, TargetTrainingOpensWithItsContract)
{
    db().execute("UPDATE SPSTUD SET dogCO = 0, nomCO = '17/3' WHERE ID = 1");
    auto student = edit(1);
    const int contract = student->field(F, QStringLiteral("!\u00A0Наличие договора о ЦО"));
    const int number = student->field(F, QStringLiteral("Номер договора ЦО"));
    const int subject = student->field(F, QStringLiteral("Субъект федерации"));
    EXPECT_EQ(student->text(F, number), QString()); // cleared while loading, unmarked
    EXPECT_FALSE(student->isModified());
    EXPECT_FALSE(student->isFieldEnabled(F, number));
    student->setValue(F, contract, true);
    EXPECT_TRUE(student->isModified());
    for (int i = number; i <= subject; ++i)
        EXPECT_TRUE(student->isFieldEnabled(F, i)) << i;
    student->setValue(F, number, QStringLiteral("18/1"));
    student->setValue(F, contract, false);
    EXPECT_EQ(student->text(F, number), QString());
    EXPECT_TRUE(
        student->value(F, student->field(F, QStringLiteral("Дата заключения договора о ЦО"))).isNull());
    EXPECT_FALSE(student->isFieldEnabled(F, subject));
}

TEST_F(StudentCardTest, SpecialityCodeAndNameStayTogether)
{
    auto student = edit(1);
    const int code = student->field(F, QStringLiteral("! Код профессии/специальности"));
    const ListItems& items = student->model(F).items(code);
    ASSERT_GT(items.size(), 3u);
    student->selectPosition(F, code, 3);
    EXPECT_EQ(student->position(F, code + 1), 3);
    student->selectPosition(F, code + 1, 1);
    EXPECT_EQ(student->position(F, code), 1);
}

TEST_F(StudentCardTest, RetrainingDocumentKindBringsItsNumberAndProgramme)
{
    db().execute("UPDATE SPSTUD SET regnomDoc = '41', regnomUd = '42' WHERE ID = 4");
    auto student = edit(4, 5);
    constexpr TabSet D = TabSet::FrdoDpo;
    const int kind = student->field(D, QStringLiteral("! Вид документа"));
    const int programme = student->field(D, QStringLiteral("Дополнительная профессиональная программа"));
    const int number = student->field(D, QStringLiteral("! Регистрационный номер"));
    student->selectPosition(D, kind, 0);
    EXPECT_EQ(student->text(D, number), QStringLiteral("42"));
    EXPECT_EQ(student->text(D, programme), QStringLiteral("Повышение квалификации"));
    student->selectPosition(D, kind, 1);
    EXPECT_EQ(student->text(D, number), QStringLiteral("41"));
    EXPECT_EQ(student->text(D, programme), QStringLiteral("Профессиональная переподготовка"));
}

// Each tab lays its fields out in columns of 21, the documents from the top of their own tab, and
// the card fits a 1366 × 768 screen.
TEST_F(StudentCardTest, TabsStandInColumnsOf21)
{
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    const auto at = [&card](int tab, int field) {
        card->tabs().setCurrentIndex(tab);
        QWidget* label = card->form(tab).label(field);
        return label->mapTo(&card->form(tab), QPoint(0, 0));
    };
    // "Группа" and "Фамилия, указанная в документе", the 24th field, open the two columns.
    EXPECT_EQ(at(0, 21).y(), at(0, 0).y());
    EXPECT_GT(at(0, 21).x(), at(0, 20).x());
    EXPECT_GT(at(0, 20).y(), at(0, 19).y());
    // The documents heading stands where "Группа" stands; its 22nd field begins the next column.
    EXPECT_EQ(at(1, documentsHeadingRow), at(0, 0));
    EXPECT_EQ(at(1, documentsHeadingRow + 21).y(), at(1, documentsHeadingRow).y());
    EXPECT_GT(at(1, documentsHeadingRow + 21).x(), at(1, documentsHeadingRow + 20).x());
    EXPECT_EQ(at(2, 21).y(), at(2, 0).y());
    EXPECT_GT(at(2, 21).x(), at(2, 0).x());
    EXPECT_LE(card->width(), 1366);
    EXPECT_LE(card->height(), 768);
    // The register tabs' controls carry their family's names.
    card->tabs().setCurrentIndex(2);
    EXPECT_NE(child<QComboBox>(card.get(), QStringLiteral("CmKZ1_2")), nullptr);
    EXPECT_NE(child<QLineEdit>(card.get(), QStringLiteral("TextKZ3_16")), nullptr);
    card->tabs().setCurrentIndex(3);
    EXPECT_NE(child<QLineEdit>(card.get(), QStringLiteral("Textf41_10")), nullptr);
    card->tabs().setCurrentIndex(0);
    card->reject();
}

// On a 1366 × 768 screen every tab shows all its rows without a scroll bar, each box the beginning
// of its text ("! Вид документа" its first words), and a disabled section its heading disabled.
TEST_F(StudentCardTest, EveryTabFitsASmallScreenAndShowsTheStartOfItsTexts)
{
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    card->resize(1326, 680);
    QApplication::processEvents();
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        card->tabs().setCurrentIndex(tab);
        QApplication::processEvents();
        auto* scroll = static_cast<QScrollArea*>(card->tabs().widget(tab));
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        for (QLineEdit* edit : scroll->findChildren<QLineEdit*>()) {
            if (!edit->isVisible() || edit->hasFocus() ||
                qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                continue;
            EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
        }
    }
    card->tabs().setCurrentIndex(2);
    StudentEditor& student = card->editor();
    const int heading = student.field(F, QStringLiteral("Поля, заполняемые в случае выдачи дубликата:"));
    ASSERT_FALSE(student.isFieldEnabled(F, heading));
    EXPECT_FALSE(card->form(2).label(heading)->isEnabled());
    card->tabs().setCurrentIndex(0);
    card->reject();
}

// Enter moves through a tab's own fields, past its headings, and from the last one to "OK".
TEST_F(StudentCardTest, EnterWalksATabToOk)
{
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    card->tabs().setCurrentIndex(2);
    StudentEditor& student = card->editor();
    ASSERT_TRUE(student.selectValue(F, student.field(F, QStringLiteral("! Статус документа")), 1));
    QWidget* tab = frame(*card, "Frame2");
    auto* issued = child<QWidget>(tab, QStringLiteral("DTKZ1_9"));
    issued->setFocus();
    QTest::keyClick(issued, Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>(tab, QStringLiteral("TextKZ1_11"))->hasFocus());
    auto* last = child<QLineEdit>(tab, QStringLiteral("TextKZ1_41"));
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_TRUE(child<QPushButton>(card.get(), QStringLiteral("Ok"))->hasFocus());
    student.setModified(false);
    card->reject();
}

// Ctrl+Enter is OK wherever the focus stands in the card: its tab bar and its buttons too.
TEST_F(StudentCardTest, CtrlEnterIsOkAlsoOnTheTabBarAndTheButtons)
{
    auto card = open({.CurrentGroupId = 1});
    const QString refusal =
        QStringLiteral("Необходимо обязательно заполнить поле \"! Фамилия\" на вкладке \"Личные данные\".");
    for (const auto& [place, key] :
         {std::pair{"tab bar", Qt::Key_Return}, std::pair{"Command1", Qt::Key_Enter}}) {
        QWidget* focused = place == std::string_view("tab bar") ? static_cast<QWidget*>(card->tabs().tabBar())
                                                                : child<QPushButton>(card.get(), place);
        focused->setFocus();
        ASSERT_TRUE(focused->hasFocus()) << place;
        const size_t before = app.prompts().shown().size();
        QTest::keyClick(focused, key, Qt::ControlModifier);
        ASSERT_EQ(app.prompts().shown().size(), before + 1) << place;
        EXPECT_EQ(app.prompts().lastText(), refusal) << place;
    }
    card->editor().setModified(false);
    card->reject();
}

// The year box takes a typed year; its arrows and the Up and Down keys step it within 1950 to 2100.
TEST_F(StudentCardTest, YearArrowsStepTheYear)
{
    db().execute("UPDATE SPSTUD SET DocYr = 2099 WHERE ID = 1");
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    const int year = card->editor().field(P, QStringLiteral("Год окончания"));
    QWidget* personal = frame(*card, "Frame1");
    auto* box = child<QLineEdit>(personal, QStringLiteral("Text3_%1").arg(year));
    QWidget* arrows = child<QWidget>(personal, QStringLiteral("UpDn1_%1").arg(year));
    ASSERT_NE(arrows, nullptr);
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_TRUE(arrows->isVisible());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1998"));
    EXPECT_EQ(card->editor().value(P, year).toInt(), 1998);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("2099"));
    const QList<QToolButton*> buttons = arrows->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    click(buttons[0]);
    EXPECT_EQ(box->text(), QStringLiteral("2100"));
    click(buttons[0]);
    EXPECT_EQ(box->text(), QStringLiteral("2100"));
    click(buttons[1]);
    EXPECT_EQ(box->text(), QStringLiteral("2099"));
    EXPECT_TRUE(card->windowTitle().endsWith(QStringLiteral(" *")));
    // The documents' years keep their arrows on their own tab only.
    const int entered = card->editor().field(P, QStringLiteral("Год поступления"));
    EXPECT_FALSE(child<QWidget>(personal, QStringLiteral("UpDn1_%1").arg(entered))->isVisible());
    card->editor().setFieldEnabled(P, year, false);
    EXPECT_FALSE(arrows->isEnabled());
    card->editor().setModified(false);
    card->reject();
}

// An empty year box shows nothing and its arrows wait for a typed year; only a year that the user set
// is stored.
TEST_F(StudentCardTest, AnEmptyYearIsStoredOnlyWhenItsBoxWasChanged)
{
    db().execute("UPDATE SPSTUD SET DocYr = NULL, PosYr = NULL, ZavYr = NULL, yearBeg = NULL, yearEnd = NULL "
                 "WHERE ID = 1");
    db().execute("UPDATE SPGRUP SET DAT = NULL WHERE IDG = 1"); // nothing to take the register years from
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    const int document = card->editor().field(P, QStringLiteral("Год окончания"));
    const QList<QToolButton*> arrows =
        child<QWidget>(frame(*card, "Frame1"), QStringLiteral("UpDn1_%1").arg(document))
            ->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    auto* box = child<QLineEdit>(frame(*card, "Frame1"), QStringLiteral("Text3_%1").arg(document));
    EXPECT_EQ(box->text(), QString());
    EXPECT_FALSE(arrows[0]->isEnabled()); // nothing to step until a year is typed
    test::typeInto(box, QStringLiteral("2021"));
    EXPECT_TRUE(arrows[0]->isEnabled());
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
    const auto row = db().first("SELECT DocYr, PosYr, ZavYr, yearBeg, yearEnd FROM SPSTUD WHERE ID = 1");
    EXPECT_EQ(row->integer(u"DocYr"), 2021);
    for (const char16_t* column : {u"PosYr", u"ZavYr", u"yearBeg", u"yearEnd"})
        EXPECT_TRUE(row->isNull(column)) << QString::fromUtf16(column).toStdString();
}

// A completion that changes the value is a change like any other: Esc asks before it is lost.
TEST_F(StudentCardTest, AStatusChosenByTypingMarksTheCard)
{
    auto card = open({.CurrentRecordId = 1, .CurrentGroupId = 1});
    card->tabs().setCurrentIndex(2);
    const int status = card->editor().field(F, QStringLiteral("! Статус документа"));
    auto* combo = child<QComboBox>(frame(*card, "Frame2"), QStringLiteral("CmKZ1_%1").arg(status));
    combo->setFocus();
    combo->lineEdit()->selectAll();
    test::typeKeys(combo, QStringLiteral("Ориг"));
    EXPECT_FALSE(card->windowTitle().endsWith(QStringLiteral(" *"))); // the same status
    combo->lineEdit()->selectAll();
    test::typeKeys(combo, QStringLiteral("Дуб"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Дубликат"));
    EXPECT_EQ(card->editor().text(F, status), QStringLiteral("Дубликат"));
    EXPECT_TRUE(card->windowTitle().endsWith(QStringLiteral(" *")));
    app.prompts().answer(Answer::No);
    QTest::keyClick(card.get(), Qt::Key_Escape);
    EXPECT_EQ(app.prompts().texts(), QStringList{QStringLiteral("Сохранить изменения?")});
    EXPECT_FALSE(card->isVisible());
}

TEST_F(StudentCardTest, MissingRowIsReported)
{
    StudentCardDialog card(app.state(),
                           {.TableNo = Table::Students, .CurrentRecordId = 99, .CopyRecord = true}, nullptr);
    EXPECT_FALSE(card.loaded());
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Не найдена копируемая запись. Обновите окно (F5), выделите другую строку."));
}

} // namespace
} // namespace gv::student

namespace gv::student {
namespace {

// "Копировать" on Примерова, a new surname typed: the copy takes the datives of its new names (one
// typed afterwards stays), and every numbered field holds a number no other student holds.
TEST_F(StudentCardTest, ACopyTakesTheDativesOfItsNewNamesAndNumbersNobodyHolds)
{
    auto card = open({.CurrentRecordId = 1, .CopyRecord = true, .CurrentGroupId = 1});
    QWidget* personal = frame(*card, "Frame1");
    StudentEditor& student = card->editor();
    const auto box = [&](const char* column) {
        return child<QLineEdit>(
            personal,
            card::controlName(card::FieldKind::Text, student.fieldOfColumn(P, QString::fromLatin1(column))));
    };
    box("FAM")->selectAll();
    typeKeys(box("FAM"), QStringLiteral("Аристова"));
    QTest::keyClick(box("FAM"), Qt::Key_Tab);
    box("IM")->selectAll();
    typeKeys(box("IM"), QStringLiteral("Елена"));
    QTest::keyClick(box("IM"), Qt::Key_Tab);
    EXPECT_EQ(box("FamD")->text(), QStringLiteral("Аристовой"));
    EXPECT_EQ(box("ImD")->text(), QStringLiteral("Елене"));
    EXPECT_EQ(box("OtchD")->text(), QStringLiteral("Сергеевне")); // the patronymic did not change
    box("ImD")->selectAll();
    typeKeys(box("ImD"), QStringLiteral("Алёне"));
    QTest::keyClick(box("ImD"), Qt::Key_Tab);
    box("FAM")->setFocus();
    QTest::keyClick(box("FAM"), Qt::Key_Tab); // left again unchanged: the typed dative stays
    EXPECT_EQ(box("ImD")->text(), QStringLiteral("Алёне"));

    // Every number of the card is one nobody holds; the supplement waits for its print.
    for (const char* column : {"REGNOM", "DIPL", "REGNOMMED", "NOMMED"}) {
        const QString number =
            student.model(P).text(student.fieldOfColumn(P, QString::fromLatin1(column))).remove(u' ');
        EXPECT_FALSE(number.isEmpty()) << column;
        EXPECT_EQ(
            db().scalar("SELECT count(*) FROM SPSTUD WHERE replace(" + std::string(column) + ", ' ', '') = ?",
                        {number})
                .toLongLong(),
            0)
            << column << " " << number.toStdString();
    }
    EXPECT_EQ(student.model(P).text(student.fieldOfColumn(P, QStringLiteral("PRIL"))), QString());
    // The register tab's copy of the number follows it.
    EXPECT_EQ(student.model(F).text(student.fieldOfColumn(F, QStringLiteral("REGNOMfrdo"))),
              student.model(P).text(student.fieldOfColumn(P, QStringLiteral("REGNOM"))));
    app.prompts().answer(Answer::No); // no grades copied
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
    const auto copy = db().first("SELECT FamD, ImD, OtchD, PRIL FROM SPSTUD WHERE FAM = 'Аристова'");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text(u"FamD"), QStringLiteral("Аристовой"));
    EXPECT_EQ(copy->text(u"ImD"), QStringLiteral("Алёне"));
    EXPECT_TRUE(copy->text(u"PRIL").isEmpty());
}

} // namespace
} // namespace gv::student

#include "recordcard/RecordCard.h"

namespace gv::student {
namespace {

// Студентов in "Пр 41" holds the group's commission date and protocol as his own; Отличникова in
// "З 41" holds a date set on purpose.
class CommissionDateTest : public StudentCardTest
{
protected:
    QVariant effective(qint64 id)
    {
        return db().scalar("SELECT date(COALESCE(s.dataGAKstud, g.DatGAK)) FROM SPSTUD s JOIN SPGRUP g ON "
                           "g.IDG = s.IDG WHERE s.ID = ?",
                           {id});
    }
    void saveStudent(StudentCardDialog& card)
    {
        card.tabs().setCurrentIndex(0);
        QWidget* personal = frame(card, "Frame1");
        auto* place = child<QLineEdit>(
            personal,
            card::controlName(card::FieldKind::Text, card.editor().fieldOfColumn(P, QStringLiteral("M_R"))));
        place->selectAll();
        typeKeys(place, QStringLiteral("г. Тверь"));
        click(child<QPushButton>(&card, QStringLiteral("Ok")));
        ASSERT_TRUE(card.result().DialogResult) << app.prompts().lastText().toStdString();
    }
    // The group's "Дата решения ГЭК" typed in its card.
    void typeGroupDate(qint64 group, const QString& date)
    {
        card::RecordCardDialog card(app.state(), {.TableNo = Table::Groups, .CurrentRecordId = group}, {});
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
        test::typeDate(child<QWidget>(&card, QStringLiteral("DT2_7")), date);
        click(child<QPushButton>(&card, QStringLiteral("Ok")));
        ASSERT_TRUE(card.result().DialogResult) << app.prompts().lastText().toStdString();
    }
};

TEST_F(CommissionDateTest, ADateThatOnlyRepeatsTheGroupsFollowsTheGroupAndOneSetOnPurposeStays)
{
    db().execute("UPDATE SPSTUD SET dataGAKstud = NULL, prGAKstud = NULL WHERE ID = 3");
    {
        auto card = open({.CurrentRecordId = 3, .CurrentGroupId = 3});
        saveStudent(*card); // the card shows the group's date; saving it is no date of his own
    }
    EXPECT_TRUE(db().scalar("SELECT dataGAKstud FROM SPSTUD WHERE ID = 3").isNull());
    EXPECT_TRUE(db().scalar("SELECT prGAKstud FROM SPSTUD WHERE ID = 3").isNull());
    db().execute("UPDATE SPSTUD SET dataGAKstud = '2020-06-27' WHERE ID = 1"); // Примерова, "Б 31"
    typeGroupDate(3, QStringLiteral("25.06.2021"));
    typeGroupDate(1, QStringLiteral("26.06.2021"));
    typeGroupDate(2, QStringLiteral("27.06.2021"));
    EXPECT_EQ(effective(3).toString(), QStringLiteral("2021-06-25"));
    EXPECT_EQ(effective(1).toString(), QStringLiteral("2021-06-26")); // a frozen copy follows too
    EXPECT_EQ(effective(2).toString(), QStringLiteral("2020-03-01")); // set on purpose
}

TEST_F(CommissionDateTest, AMoveToAnotherGroupTakesItsDatesOrAsksWhenTheStudentHasHisOwn)
{
    struct Case
    {
        qint64 student;
        qint64 group;
        Answer answer; // to the question, when one is asked
        int questions;
        const char* date;
    };
    const Case cases[] = {
        {3, 3, Answer::No, 0, "2026-06-24"},  // his date was the group's: it follows
        {2, 2, Answer::Yes, 1, "2026-06-24"}, // his own, replaced
        {2, 2, Answer::No, 1, "2020-03-01"},  // his own, kept
    };
    for (const Case& c : cases) {
        useDatabase(app, database::Content::Sample);
        db().execute(
            "INSERT INTO SPGRUP (NAIM, IDO, DatGAK, PRGAK) VALUES ('Пр 51', 5, '2026-06-24', '№301')");
        const qint64 next = db().lastInsertId();
        app.prompts().clear();
        auto card = open({.CurrentRecordId = c.student, .CurrentGroupId = c.group});
        app.prompts().answer(c.answer);
        test::choose(child<QComboBox>(frame(*card, "Frame1"), QStringLiteral("Cm1_0")),
                     QStringLiteral("Пр 51"));
        EXPECT_EQ(static_cast<int>(app.prompts().shown().size()), c.questions) << c.student;
        saveStudent(*card);
        EXPECT_EQ(db().scalar("SELECT IDG FROM SPSTUD WHERE ID = ?", {c.student}).toLongLong(), next);
        EXPECT_EQ(effective(c.student).toString(), QString::fromLatin1(c.date)) << c.student;
    }
}

} // namespace
} // namespace gv::student

namespace gv::student {
namespace {

// Every field of every tab entered (by the mouse, a check box by the keyboard) and left by Tab:
// the card of each sample student, cancelled, asks nothing.
TEST_F(StudentCardTest, AnUntouchedCardEnteredFieldByFieldAsksNothing)
{
    for (qint64 id = 1; id <= 6; ++id) {
        const qint64 group = db().scalar("SELECT IDG FROM SPSTUD WHERE ID = ?", {id}).toLongLong();
        auto card = open({.CurrentRecordId = id, .CurrentGroupId = group});
        app.prompts().clear();
        for (int tab = 0; tab < card->tabs().count(); ++tab) {
            if (!card->tabs().isTabEnabled(tab))
                continue;
            card->tabs().setCurrentIndex(tab);
            card::FieldForm& form = card->form(tab);
            for (int i = 0; i < form.model().count(); ++i) {
                QWidget* editor = form.focusTarget(i);
                if (!editor || !editor->isEnabled() || !editor->isVisible())
                    continue;
                if (form.model().field(i).KindCode == card::FieldKind::Check)
                    editor->setFocus(Qt::TabFocusReason);
                else
                    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(5, editor->height() / 2));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
        }
        click(child<QPushButton>(card.get(), QStringLiteral("Cancel")));
        EXPECT_TRUE(app.prompts().shown().empty()) << id << ": " << app.prompts().lastText().toStdString();
        EXPECT_FALSE(card->isVisible()) << id;
        if (card->isVisible())
            card->editor().setModified(false);
    }
}

} // namespace
} // namespace gv::student
