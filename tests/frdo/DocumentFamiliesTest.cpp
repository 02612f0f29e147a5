// Each family's student through the card: the numbers proposed are those of the document his group
// gives, the blanks those of that document's kind in the register, "ФРДО ПО" describes the document
// the student receives, and a number is emptied without losing what is typed after it.

#include "Fixture.h"

#include "support/Widgets.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

namespace gv::frdo {
namespace {

using namespace cards;
using student::StudentCardDialog;
using test::child;
using test::click;

class DocumentFamilies : public SampleCardFixture
{
protected:
    void SetUp() override
    {
        SampleCardFixture::SetUp();
        // One free blank of every kind the sample's register lacks, each its own series.
        for (const auto& [kind, blank] :
             {std::pair{4, "СП 0000010"}, std::pair{5, "ПК 0000020"}, std::pair{6, "УД 0000030"},
              std::pair{7, "АВ 0000040"}, std::pair{3, "МС 0000050"}}) {
            db().execute("INSERT INTO BLANK_DOC (dateDoc, idt, vidDoc, tipDoc, nom_doc) VALUES "
                         "('2020-06-01', 4, ?, 1, '200')",
                         {kind});
            db().execute("INSERT INTO BLANK (IDBD, nomser, status) VALUES (?, ?, 0)",
                         {db().lastInsertId(), QString::fromUtf8(blank)});
        }
        // The driving school sends its register data, so that its tab is open.
        db().execute("UPDATE SPGRUP SET frdo = -1 WHERE IDG = 6");
    }
    // "ПО 5": a group of vocational training, issue date 26.06.2026, whose plan ends in "Итого" 480,
    // with two students imported with their certificates' numbers alone.
    qint64 addVocationalGroup()
    {
        db().execute("INSERT INTO SPGRUP (IDO, NAIM, IDF, Dat, frdo, KVAL, Spec, IDX) VALUES (2, 'ПО 5', 1, "
                     "'2026-06-26', -1, 'Слесарь', '18466 Слесарь механосборочных работ', 1)");
        const qint64 group = db().lastInsertId();
        db().execute("INSERT INTO SPNAGR (SORT, IDG, IDD, CH) VALUES (1, ?1, (SELECT IDD FROM SPPRED WHERE "
                     "isNotPred = 0 ORDER BY IDD LIMIT 1), '300'), (2, ?1, (SELECT IDD FROM SPPRED WHERE "
                     "NAIM = 'Итого'), '480')",
                     {group});
        for (const auto& [surname, number] : {std::pair{"Токарев", "11"}, std::pair{"Слесарева", "12"}})
            db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, regnomSvid, gragd) VALUES (?, ?, 'Имя', ?, 186)",
                         {group, QString::fromUtf8(surname), QString::fromUtf8(number)});
        return group;
    }
    QString shown(StudentCardDialog& card, const char* column)
    {
        return card.editor().text(P, card.editor().fieldOfColumn(P, QString::fromLatin1(column)));
    }
    void press(StudentCardDialog& card, int tab, const char* button)
    {
        card.tabs().setCurrentIndex(tab);
        click(child<QPushButton>(&card, QString::fromLatin1(button)));
    }
};

// "+" in a group of each kind: the card proposes the numbers of the document the group gives and
// nothing of another, on opening, after "Заполнить" and by the section's button.
TEST_F(DocumentFamilies, EachGroupIsProposedOnlyTheNumbersOfItsDocument)
{
    struct Case
    {
        const char* family;
        qint64 group;
        const char* setup;
        const char* button;
        // column=value after opening, "Заполнить" and the button; "" for nothing
        std::vector<std::pair<const char*, const char*>> proposed;
    };
    const Case cases[] = {
        {"diploma",
         3,
         nullptr,
         nullptr,
         {{"REGNOM", "10234"}, {"DIPL", "123456 0000003"}, {"regnomSvid", ""}, {"regnomAuto", ""}}},
        // The group's next blank where the register holds it free, not the register's first.
        {"diploma after the group's highest",
         3,
         "UPDATE SPSTUD SET DIPL = '123456 0000004' WHERE ID = 3",
         nullptr,
         {{"DIPL", "123456 0000005"}}},
        {"vocational",
         4,
         nullptr,
         "svid",
         {{"regnomSvid", "2"}, {"seriasvid", "СП 0000010"}, {"regnomAuto", ""}, {"seriasvidauto", ""}}},
        {"driving school",
         6,
         nullptr,
         "svid",
         {{"REGNOM", ""},
          {"DIPL", ""},
          {"regnomAuto", "3"},
          {"seriasvidauto", "АВ 0000040"},
          {"regnomSvid", ""},
          {"seriasvid", ""}}},
        {"retraining", 5, nullptr, "dokPK", {{"regnomDoc", "2"}, {"regnomUd", ""}, {"DIPL", "ПК 0000020"}}},
        {"upskilling",
         5,
         "UPDATE SPGRUP SET NormTime = '72' WHERE IDG = 5",
         "dokPK",
         {{"regnomUd", "1"}, {"regnomDoc", ""}, {"DIPL", "УД 0000030"}}},
    };
    for (const Case& c : cases) {
        if (c.setup)
            db().execute(c.setup);
        auto card = open(0, c.group);
        press(*card, 0, "Command1"); // "Заполнить" on the personal data
        if (c.button)
            press(*card, 1, c.button);
        for (const auto& [column, value] : c.proposed)
            EXPECT_EQ(shown(*card, column), QString::fromUtf8(value)) << c.family << ": " << column;
        app.prompts().answer(Answer::No);
        card->reject();
    }
}

// A group of vocational training gives certificates of profession alone: a new student is proposed
// the certificate's numbers and no diploma's, OK asks about "ФРДО ПО" and never about "ФРДО", and
// an imported student saves without a word about a diploma's tab; "ФРДО ПО" takes the plan's total.
TEST_F(DocumentFamilies, AVocationalGroupGivesNoDiplomaAndItsPlansHours)
{
    const qint64 group = addVocationalGroup();
    auto card = open(0, group);
    typeOver(box<QLineEdit>(*card, P, "! Фамилия"), QStringLiteral("Фрезеров"));
    typeOver(box<QLineEdit>(*card, P, "! Имя"), QStringLiteral("Пётр"));
    for (const auto& [column, value] : {std::pair{"REGNOM", ""}, std::pair{"DIPL", ""},
                                        std::pair{"regnomSvid", "13"}, std::pair{"seriasvid", "СП 0000010"}})
        EXPECT_EQ(shown(*card, column), QString::fromUtf8(value)) << column;
    EXPECT_FALSE(card->editor().tabEnabled(F));
    press(*card, 1, "svid");
    card->tabs().setCurrentIndex(4);
    EXPECT_EQ(
        card->editor().text(S, card->editor().field(S, QStringLiteral("! Срок обучения, (кол-во часов)"))),
        QStringLiteral("480"));
    EXPECT_EQ(card->editor().value(S, card->editor().field(S, QStringLiteral("! Дата выдачи"))).toDate(),
              QDate(2026, 6, 26));
    card->tabs().setCurrentIndex(0);
    app.prompts().clear();
    app.prompts().cancelUnscripted = true; // the required fields of "ФРДО ПО" are the user's
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    for (const QString& text : app.prompts().texts())
        EXPECT_FALSE(text.contains(QStringLiteral("вкладке \"ФРДО\""))) << text.toStdString();
    card->reject();

    const qint64 imported = db().scalar("SELECT ID FROM SPSTUD WHERE FAM = 'Токарев'").toLongLong();
    card = open(imported, group);
    EXPECT_FALSE(card->editor().tabEnabled(F));
    EXPECT_EQ(shown(*card, "REGNOM"), QString());
    typeOver(box<QLineEdit>(*card, P, "! Имя"), QStringLiteral("Иван"));
    app.prompts().clear();
    app.prompts().answer(Answer::No); // "ФРДО ПО" is left for later
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_EQ(app.prompts().texts(),
              QStringList{QStringLiteral("Данные на вкладке \"ФРДО ПО\" не заполнены. Заполнить сведения?")})
        << app.prompts().texts().join(u'|').toStdString();
    EXPECT_EQ(db().scalar("SELECT IM FROM SPSTUD WHERE ID = ?", {imported}).toString(),
              QStringLiteral("Иван"));
    EXPECT_TRUE(db().scalar("SELECT REGNOM FROM SPSTUD WHERE ID = ?", {imported}).isNull());
}

// A new group of vocational training, before any student holds a number: the profession it prints,
// its own or its speciality's, gives certificates of profession alone when its code is a worker
// profession's, and the first student is proposed no diploma and asked about no diploma's tab.
TEST_F(DocumentFamilies, ANewVocationalGroupsFirstStudentIsProposedOnlyItsCertificate)
{
    db().execute("INSERT INTO SPOTD (NAIM, MEMO, KVAL) VALUES ('Сварщик', '19756 Электрогазосварщик', "
                 "'Электрогазосварщик')");
    const qint64 welder = db().lastInsertId();
    struct Case
    {
        const char* group;
        qint64 speciality;
        const char* profession; // SPGRUP.Spec; "" for none
        bool certificate;
    };
    const Case cases[] = {
        {"its own profession", 2, "18466 Слесарь механосборочных работ", true},
        {"its speciality's profession", welder, "", true},
        {"a diploma's profession", 2, "12.01.02 Оптик-механик", false},
        {"a profession without its code", 2, "Слесарь", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        db().execute("INSERT INTO SPGRUP (IDO, NAIM, IDF, Dat, frdo, KVAL, Spec, IDX) VALUES (?, ?, 1, "
                     "'2026-06-26', -1, 'Слесарь', nullif(?, ''), 1)",
                     {c.speciality, QStringLiteral("ПО-%1").arg(++n), QString::fromUtf8(c.profession)});
        const qint64 group = db().lastInsertId();
        auto card = open(0, group);
        EXPECT_EQ(shown(*card, "REGNOM").isEmpty(), c.certificate) << c.group;
        EXPECT_EQ(shown(*card, "regnomSvid").isEmpty(), !c.certificate) << c.group;
        EXPECT_EQ(shown(*card, "seriasvid"), c.certificate ? u"СП 0000010" : u"") << c.group;
        EXPECT_EQ(card->editor().tabEnabled(F), !c.certificate) << c.group;
        if (c.certificate) {
            typeOver(box<QLineEdit>(*card, P, "! Фамилия"), QStringLiteral("Фрезеров"));
            typeOver(box<QLineEdit>(*card, P, "! Имя"), QStringLiteral("Пётр"));
            app.prompts().clear();
            app.prompts().cancelUnscripted = true;
            click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
            for (const QString& text : app.prompts().texts())
                EXPECT_FALSE(text.contains(QStringLiteral("вкладке \"ФРДО\"")))
                    << c.group << text.toStdString();
            app.prompts().cancelUnscripted = false;
        }
        app.prompts().answer(Answer::No);
        card->reject();
    }
}

// A duplicate replaces a lost document: ticking its box gives it the next free blank of its kind,
// never the lost one, and its register tab's status and replaced document follow the box; OK says
// so when the tab is set otherwise afterwards.
TEST_F(DocumentFamilies, ADuplicateTakesANewBlankAndItsTabFollowsTheBox)
{
    struct Case
    {
        qint64 student, group;
        const char* box;   // the column of the duplicate box
        const char* blank; // the column of the blank
        const char* lost;  // the blank held before
        const char* fresh; // the register's free blank of the kind
        int tabIndex;      // of its register tab; -1: none describes it
        student::TabSet tab;
        const char* series; // the lost blank's series and number as the tab held them
        const char* number;
    };
    const Case cases[] = {
        {5, 4, "dublSvid", "seriasvid", "1234560000000", "СП 0000010", 4, S, "1234", "560000000"},
        {4, 5, "DUBL", "DIPL", "77 0001234", "ПК 0000020", 3, D, "77", "0001234"},
        {1, 1, "DUBLMED", "NOMMED", "1177240000123", "МС 0000050", -1, P, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::string where = c.box;
        auto card = open(c.student, c.group);
        student::StudentEditor& ed = card->editor();
        if (c.tabIndex >= 0)
            card->tabs().setCurrentIndex(c.tabIndex); // the tab filled as it is shown
        card->tabs().setCurrentIndex(1);
        ASSERT_EQ(shown(*card, c.blank), QString::fromUtf8(c.lost)) << where;
        const auto tabText = [&](const char* caption) {
            return ed.text(c.tab, ed.field(c.tab, QString::fromUtf8(caption)));
        };
        if (c.tabIndex >= 0) {
            ASSERT_EQ(tabText("! Статус документа"), QStringLiteral("Оригинал")) << where;
        }
        const int boxField = ed.fieldOfColumn(P, QString::fromLatin1(c.box));
        const QString caption = ed.model(P).field(boxField).FieldCaption;
        auto* duplicate = test::child<QCheckBox>(
            card.get(), card::controlName(ed.model(P).field(boxField).KindCode, boxField, QString()));
        const auto toggle = [duplicate] {
            duplicate->setFocus();
            QTest::keyClick(duplicate, Qt::Key_Space);
        };
        toggle();
        ASSERT_TRUE(duplicate->isChecked()) << where;
        EXPECT_EQ(shown(*card, c.blank), QString::fromUtf8(c.fresh)) << where;
        if (c.tabIndex < 0) {
            app.prompts().answer(Answer::No);
            card->reject();
            continue;
        }
        EXPECT_EQ(tabText("! Статус документа"), QStringLiteral("Дубликат")) << where;
        EXPECT_EQ(tabText("Серия (оригинала)"), QString::fromUtf8(c.series)) << where;
        EXPECT_EQ(tabText("Номер (оригинала)"), QString::fromUtf8(c.number)) << where;
        EXPECT_EQ(tabText("Серия документа"), QString::fromUtf8(c.fresh).section(u' ', 0, 0)) << where;
        EXPECT_EQ(tabText("Номер документа"), QString::fromUtf8(c.fresh).section(u' ', 1)) << where;
        // Unticked, the tab describes an original again.
        toggle();
        EXPECT_EQ(tabText("! Статус документа"), QStringLiteral("Оригинал")) << where;
        EXPECT_EQ(tabText("Серия (оригинала)"), QString()) << where;
        toggle();
        EXPECT_EQ(tabText("! Статус документа"), QStringLiteral("Дубликат")) << where;
        // The tab set back by hand: OK names the disagreement, "Нет" keeps the card open.
        ed.selectPosition(c.tab, ed.field(c.tab, QStringLiteral("! Статус документа")), 0);
        app.prompts().clear();
        app.prompts().answer(Answer::No);
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        ASSERT_FALSE(app.prompts().texts().isEmpty()) << where;
        EXPECT_EQ(app.prompts().texts().front(),
                  QStringLiteral("На вкладке \"") + student::tabCaption(c.tab) +
                      QStringLiteral("\" статус документа \"Оригинал\", а отметка \"") + caption +
                      QStringLiteral("\" установлена. Сохранить?"))
            << where;
        EXPECT_TRUE(card->isVisible()) << where;
        EXPECT_EQ(db().scalar(std::string("SELECT ") + c.blank + " FROM SPSTUD WHERE ID = ?", {c.student})
                      .toString(),
                  QString::fromUtf8(c.lost))
            << where;
        app.prompts().answer(Answer::No);
        card->reject();
    }
}

// The first student of a new course of further education: the group's own values tell an upskilling
// course from a retraining programme before any student holds a number.
TEST_F(DocumentFamilies, ANewCoursesFirstStudentReceivesTheDocumentItsValuesGive)
{
    struct Case
    {
        const char* course;
        const char* qualification; // KVAL
        const char* period;        // NormTime
        int planHours;             // one discipline of the course's plan; 0: no plan
        bool upskilling;
    };
    const Case cases[] = {
        {"72 hours by its period, a qualification typed", "Менеджер", "72", 0, true},
        {"72 hours by its plan", "Менеджер", "", 72, true},
        {"no qualification, no hours", "-", "", 0, true},
        {"a retraining programme", "Менеджер", "", 500, false},
        {"by its period, in words", "Менеджер", "260 часов", 0, false},
    };
    for (const Case& c : cases) {
        db().execute("INSERT INTO SPGRUP (NAIM, IDO, KVAL, NormTime, date_S, date_Po, IDF) SELECT "
                     "'ПК-' || (SELECT count(*) FROM SPGRUP), IDO, ?, ?, date_S, date_Po, IDF FROM SPGRUP "
                     "WHERE IDG = 5",
                     {QString::fromUtf8(c.qualification), QString::fromUtf8(c.period)});
        const qint64 group = db().lastInsertId();
        if (c.planHours > 0)
            db().execute("INSERT INTO SPNAGR (IDG, IDD, CH, SORT) SELECT ?, IDD, ?, 500 FROM SPNAGR WHERE "
                         "IDG = 5 ORDER BY SORT LIMIT 1",
                         {group, QString::number(c.planHours)});
        auto card = open(0, group);
        press(*card, 1, "dokPK");
        EXPECT_EQ(shown(*card, "regnomUd").isEmpty(), !c.upskilling) << c.course;
        EXPECT_EQ(shown(*card, "regnomDoc").isEmpty(), c.upskilling) << c.course;
        EXPECT_EQ(shown(*card, "DIPL"), c.upskilling ? u"УД 0000030" : u"ПК 0000020") << c.course;
        app.prompts().answer(Answer::No);
        card->reject();
    }
}

// A driving school's student: the button numbers his certificate alone, and "ФРДО ПО" with its
// "Заполнить" describes that certificate, its number and blank, not a certificate of profession.
TEST_F(DocumentFamilies, TheDrivingSchoolsRegisterTabDescribesItsCertificate)
{
    auto card = open(0, 6);
    typeOver(box<QLineEdit>(*card, P, "! Фамилия"), QStringLiteral("Рулёва"));
    typeOver(box<QLineEdit>(*card, P, "! Имя"), QStringLiteral("Ольга"));
    press(*card, 1, "svid");
    EXPECT_EQ(shown(*card, "regnomSvid"), QString());
    EXPECT_EQ(shown(*card, "seriasvid"), QString());
    card->tabs().setCurrentIndex(4);
    ASSERT_TRUE(card->tabs().isTabEnabled(4));
    app.prompts().answer(Answer::No); // everything filled again
    press(*card, 4, "Command1");
    EXPECT_EQ(box<QLineEdit>(*card, S, "! Регистрационный номер")->text(), QStringLiteral("3"));
    EXPECT_EQ(box<QLineEdit>(*card, S, "Серия документа")->text(), QStringLiteral("АВ"));
    EXPECT_EQ(box<QLineEdit>(*card, S, "Номер документа")->text(), QStringLiteral("0000040"));
    EXPECT_EQ(card->editor().value(S, card->editor().field(S, QStringLiteral("! Дата выдачи"))).toDate(),
              db().scalar("SELECT Dat FROM SPGRUP WHERE IDG = 6").toDate());
    app.prompts().answer(Answer::No);
    card->reject();
}

// Emptying a certificate's number keeps its section open until the card is saved, so that a new
// blank can be typed by hand for the number that replaces it; saving without a number asks first
// and stores the document's date no more.
TEST_F(DocumentFamilies, AnEmptiedNumberKeepsItsSectionOpenUntilSaved)
{
    db().execute("UPDATE SPSTUD SET datesvid = '2020-06-28' WHERE ID = 5");
    auto card = open(5, 4);
    card->tabs().setCurrentIndex(1);
    auto* number = box<QLineEdit>(*card, P, "Регистрационный номер свидетельства");
    auto* blank = box<QLineEdit>(*card, P, "Серия, номер бланка свидетельства");
    number->setFocus();
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_TRUE(number->isEnabled());
    EXPECT_TRUE(blank->isEnabled());
    test::typeKeys(number, QStringLiteral("7"));
    EXPECT_EQ(number->text(), QStringLiteral("7"));
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_TRUE(blank->isEnabled());

    number->setFocus();
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_TRUE(number->isEnabled());
    ASSERT_TRUE(blank->isEnabled());
    typeOver(blank, QStringLiteral("СП 0000099"));
    EXPECT_EQ(blank->text(), QStringLiteral("СП 0000099"));
    app.prompts().clear();
    app.prompts().answer(Answer::No);
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral(
        "Поле \"Регистрационный номер свидетельства\" пусто: студент будет сохранен без регистрационного "
        "номера \"1\" и без сведений этого документа. Сохранить?")))
        << app.prompts().lastText().toStdString();
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(blank->isEnabled());
    EXPECT_EQ(db().scalar("SELECT regnomSvid FROM SPSTUD WHERE ID = 5").toString(), QStringLiteral("1"));
    EXPECT_EQ(db().scalar("SELECT datesvid FROM SPSTUD WHERE ID = 5").toDate(), QDate(2020, 6, 28));
    app.prompts().answer(Answer::Yes);
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(db().scalar("SELECT regnomSvid FROM SPSTUD WHERE ID = 5").isNull());
    EXPECT_TRUE(db().scalar("SELECT datesvid FROM SPSTUD WHERE ID = 5").isNull());
    card->reject();

    // The medical certificate's number likewise.
    card = open(1, 1);
    card->tabs().setCurrentIndex(1);
    typeOver(box<QLineEdit>(*card, P, "Регистрационный номер сертификата"), QString());
    QTest::keyClick(box<QLineEdit>(*card, P, "Регистрационный номер сертификата"), Qt::Key_Tab);
    app.prompts().clear();
    app.prompts().answer(Answer::No);
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("Поле \"Регистрационный номер сертификата\" пусто: студент будет сохранен без")))
        << app.prompts().lastText().toStdString();
    EXPECT_FALSE(db().scalar("SELECT REGNOMMED FROM SPSTUD WHERE ID = 1").isNull());
    app.prompts().answer(Answer::No);
    card->reject();
}

// The register tabs hold no value nobody gave, follow their sources until typed over, close what
// the document does not confer, and OK names a previous document further education does not take.
TEST_F(DocumentFamilies, RegisterFieldsFollowTheirSourcesAndHoldNoPlaceholders)
{
    const auto dpo = [this](StudentCardDialog& card, const char* caption) {
        return card.editor().text(D, card.editor().field(D, QString::fromUtf8(caption)));
    };
    // Retraining: the level follows the previous document chosen after the card opened.
    db().execute("UPDATE SPGRUP SET NormTime = '250' WHERE IDG = 5"); // the course's hours
    auto card = open(0, 5);
    typeOver(box<QLineEdit>(*card, P, "! Фамилия"), QStringLiteral("Уровнева"));
    typeOver(box<QLineEdit>(*card, P, "! Имя"), QStringLiteral("Анна"));
    EXPECT_EQ(dpo(*card, "Уровень образования ВО/СПО"), QString());
    test::choose(box<QComboBox>(*card, P, "Вид документа"), QStringLiteral("диплом о высшем образовании"));
    EXPECT_EQ(dpo(*card, "Уровень образования ВО/СПО"), QStringLiteral("Высшее образование"));
    // A school certificate is named at OK; "Нет" keeps the card open.
    test::choose(box<QComboBox>(*card, P, "Вид документа"),
                 QStringLiteral("аттестат о среднем общем образовании"));
    EXPECT_EQ(dpo(*card, "Уровень образования ВО/СПО"), QString());
    app.prompts().clear();
    app.prompts().answer(Answer::No);
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("Предыдущий документ об образовании \"аттестат о среднем общем образовании\" не "
                       "соответствует программе дополнительного профессионального образования")))
        << app.prompts().lastText().toStdString();
    EXPECT_TRUE(card->isVisible());
    app.prompts().answer(Answer::No);
    card->reject();

    // Upskilling: the tab describes the certificate, which confers no qualification.
    db().execute("UPDATE SPGRUP SET NormTime = '72' WHERE IDG = 5");
    card = open(0, 5);
    EXPECT_EQ(dpo(*card, "! Вид документа"), QStringLiteral("Удостоверение о повышении квалификации"));
    EXPECT_EQ(dpo(*card, "Дополнительная профессиональная программа"),
              QStringLiteral("Повышение квалификации"));
    EXPECT_EQ(dpo(*card, "! Регистрационный номер"), QStringLiteral("1"));
    const int qualification =
        card->editor().field(D, QStringLiteral("! Наименование  квалификации, профессии, специальности"));
    EXPECT_EQ(card->editor().text(D, qualification), QString());
    EXPECT_FALSE(card->editor().isFieldEnabled(D, qualification));
    app.prompts().answer(Answer::No);
    card->reject();

    // Vocational: no profession nobody chose, and the hours of the plan's total line.
    const qint64 total =
        db().scalar("SELECT IDD FROM SPPRED WHERE NAIM = 'ВСЕГО часов теоретического обучения:'")
            .toLongLong();
    db().execute("INSERT INTO SPNAGR (SORT, IDG, IDD, CH) VALUES (178, 4, ?, '480')", {total});
    card = open(0, 4);
    press(*card, 1, "svid");
    EXPECT_EQ(
        card->editor().text(S, card->editor().field(S, QStringLiteral("! Срок обучения, (кол-во часов)"))),
        QStringLiteral("480"));
    EXPECT_EQ(card->editor().text(
                  S, card->editor().field(
                         S, QStringLiteral("! Наименование профессий рабочих, должностей служащих"))),
              QString());
    EXPECT_EQ(card->editor().text(
                  S, card->editor().field(S, QStringLiteral("Программа профессионального обучения"))),
              QString());
    app.prompts().answer(Answer::No);
    card->reject();
}

} // namespace
} // namespace gv::frdo
