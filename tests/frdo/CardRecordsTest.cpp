// What the student card proposes, keeps and stores, through the card with the register fills, on
// the sample college: numbers no other student holds, register fields that follow their sources,
// dates nobody gave left empty, and a card that only a change marks.

#include "Fixture.h"

#include "recordcard/FieldForm.h"
#include "support/Widgets.h"

#include "recordcard/DateBox.h"
#include <QCheckBox>
#include <QTabWidget>

#include <map>

namespace gv::frdo {
namespace {

using namespace cards;
using student::StudentCardDialog;
using student::StudentEditor;
using student::TabSet;
using test::child;
using test::click;
using test::typeDate;

class CardRecords : public SampleCardFixture
{
protected:
    qint64 holders(const char* column, const QString& value)
    {
        return db()
            // A blank is held whether or not it was written with the blank between series and number.
            .scalar(("SELECT count(*) FROM SPSTUD WHERE replace(" + std::string(column) +
                     ", ' ', '') = replace(?, ' ', '')")
                        .c_str(),
                    {value})
            .toLongLong();
    }
    QVariant stored(qint64 id, const char* column)
    {
        return db().scalar(("SELECT " + std::string(column) + " FROM SPSTUD WHERE ID = ?").c_str(), {id});
    }
};

// "+" in every group: each number the card proposes, on opening or by its buttons, is one that no
// student of any group holds.
TEST_F(CardRecords, ANewStudentIsOfferedOnlyNumbersNobodyHolds)
{
    struct Proposal
    {
        const char* column;
        const char* button; // nullptr: proposed on opening
    };
    const Proposal proposals[] = {
        {"REGNOM", nullptr},       {"DIPL", nullptr},     {"regnomDoc", nullptr},    {"regnomAuto", nullptr},
        {"REGNOMMED", "Med"},      {"NOMMED", "Med"},     {"regnomSvid", "svid"},    {"seriasvid", "svid"},
        {"seriaprilsvid", "svid"}, {"regnomUd", "dokPK"}, {"seriasvidauto", "svid"},
    };
    // The registration number each group's document has on opening; the sample's register holds
    // diploma blanks only, so only a diploma gets its blank as well.
    const std::map<qint64, QStringList> opening{{1, {"REGNOM", "DIPL"}}, {2, {"REGNOM", "DIPL"}},
                                                {3, {"REGNOM", "DIPL"}}, {4, {"REGNOM", "DIPL"}},
                                                {5, {"regnomDoc"}},      {6, {"regnomAuto"}}};
    // Other students hold supplement, medical and upskilling numbers, so that each button counts on.
    db().execute("UPDATE SPSTUD SET seriaprilsvid = '1234560000001' WHERE ID = 5");
    db().execute("INSERT INTO SPSTUD (IDG, FAM, seriaprilsvid, NOMMED, regnomUd) VALUES "
                 "(6, 'Занятова', '1234560000002', '1177240000124', '1')");
    for (qint64 group = 1; group <= 6; ++group) {
        auto card = open(0, group);
        card->tabs().setCurrentIndex(1);
        for (const char* button : {"Med", "svid", "dokPK"})
            if (auto* b = card->findChild<QPushButton*>(QString::fromLatin1(button)); b && b->isVisible())
                click(b);
        for (const Proposal& proposal : proposals) {
            const int i = card->editor().fieldOfColumn(P, QString::fromLatin1(proposal.column));
            if (i < 0)
                continue;
            const QString number = card->editor().text(P, i).trimmed();
            if (!proposal.button) {
                EXPECT_EQ(!number.isEmpty(), opening.at(group).contains(QString::fromLatin1(proposal.column)))
                    << "group " << group << ": " << proposal.column;
            }
            if (number.isEmpty())
                continue;
            EXPECT_EQ(holders(proposal.column, number), 0)
                << "group " << group << ": " << proposal.column << " " << number.toStdString();
        }
        app.prompts().answer(Answer::No);
        card->reject();
    }
}

// A blank another student holds is asked about, naming the holder, as a registration number is;
// "Нет" leaves the card open on the blank, "Да" writes the next free blank.
TEST_F(CardRecords, SavingABlankAnotherStudentHoldsIsAsked)
{
    auto card = open(0, 1);
    const char* names[] = {"Смирнов", "Иван", "Петрович"};
    for (int k = 0; k < 3; ++k)
        typeOver(child<QLineEdit>(card.get(), QStringLiteral("Text1_%1").arg(2 + k)),
                 QString::fromUtf8(names[k]));
    card->tabs().setCurrentIndex(1);
    auto* blank = box<QLineEdit>(*card, P, "Серия, номер бланка");
    typeOver(blank, QStringLiteral("1234560000002")); // Студентов's, written without its blank
    app.prompts().answer(Answer::No);
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Такой номер бланка диплома имеется у студента \"Студентов Глеб Игоревич\" в "
                             "группе \"Пр 41\". Рекомендуем Вам исправить номер, следующий номер бланка по "
                             "порядку: 123456 0000003. \"Да\" - вписать этот номер, \"Нет\" - исправить "
                             "вручную, \"Отмена\" - сохранить повторяющийся номер."));
    EXPECT_TRUE(blank->hasFocus());
    app.prompts().answer(Answer::Yes);
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
    const qint64 id = card->result().CurrentRecordId;
    EXPECT_EQ(stored(id, "DIPL").toString(), QStringLiteral("123456 0000003"));
    EXPECT_EQ(stored(id, "kodDoc").toString(), QStringLiteral("123456 0000003"));
    EXPECT_EQ(holders("DIPL", QStringLiteral("123456 0000003")), 1);
}

// Overtyped on the documents tab, the numbers and the honours reach "ФРДО" as typed; a number typed
// on the register tab itself stays.
TEST_F(CardRecords, TheRegisterTabFollowsWhatIsTypedOverItsSources)
{
    auto card = open(0, 1);
    typeOver(child<QLineEdit>(card.get(), QStringLiteral("Text1_2")), QStringLiteral("Новикова"));
    typeOver(child<QLineEdit>(card.get(), QStringLiteral("Text1_3")), QStringLiteral("Вера"));
    card->tabs().setCurrentIndex(1);
    typeOver(box<QLineEdit>(*card, P, "Регистрационный номер"), QStringLiteral("777"));
    typeOver(box<QLineEdit>(*card, P, "Серия, номер бланка"), QStringLiteral("123456 0000009"));
    auto* honours = box<QCheckBox>(*card, P, "С отличием");
    honours->setFocus();
    QTest::keyClick(honours, Qt::Key_Space);
    card->tabs().setCurrentIndex(2);
    EXPECT_EQ(box<QLineEdit>(*card, F, "! Регистрационный номер")->text(), QStringLiteral("777"));
    EXPECT_EQ(box<QLineEdit>(*card, F, "Номер документа")->text(), QStringLiteral("0000009"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
    const qint64 id = card->result().CurrentRecordId;
    EXPECT_EQ(stored(id, "REGNOM").toString(), QStringLiteral("777"));
    EXPECT_EQ(stored(id, "REGNOMfrdo").toString(), QStringLiteral("777"));
    EXPECT_EQ(stored(id, "kodDoc").toString(), QStringLiteral("123456 0000009"));
    EXPECT_EQ(stored(id, "vidDic").toInt(), stored(2, "vidDic").toInt()); // Отличникова's honours kind

    // Примерова's number typed on her register tab stays when her diploma number changes.
    auto again = open(1, 1);
    again->tabs().setCurrentIndex(2);
    typeOver(box<QLineEdit>(*again, F, "! Регистрационный номер"), QStringLiteral("10231-Ф"));
    again->tabs().setCurrentIndex(1);
    typeOver(box<QLineEdit>(*again, P, "Регистрационный номер"), QStringLiteral("20231"));
    typeOver(box<QLineEdit>(*again, P, "Серия, номер бланка"), QStringLiteral("123456 0000011"));
    click(child<QPushButton>(again.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(again->result().DialogResult) << app.prompts().lastText().toStdString();
    EXPECT_EQ(stored(1, "REGNOMfrdo").toString(), QStringLiteral("10231-Ф"));
    EXPECT_EQ(stored(1, "kodDoc").toString(), QStringLiteral("123456 0000011"));
}

// A student copied into the next course: his "ФРДО ДПО" tab and his print take the new course's
// programme and dates; a value typed by hand is replaced only on "Да".
TEST_F(CardRecords, ACopyIntoTheNextCourseTakesTheNewCoursesRegisterData)
{
    db().execute("UPDATE SPGRUP SET ProfProgNamDopG = 'Первая программа', Dat = '2026-01-26', date_S = "
                 "'2026-01-12', date_Po = '2026-01-23', NormTime = '72', frdo = -1 WHERE IDG = 5");
    db().execute("INSERT INTO SPGRUP (NAIM, IDO, KVAL, IDF, frdo, NormTime, ProfProgNamDopG, Dat, date_S, "
                 "date_Po) SELECT 'ПК-02-26', IDO, KVAL, IDF, -1, '36', 'Вторая программа', '2026-02-20', "
                 "'2026-02-09', '2026-02-20' FROM SPGRUP WHERE IDG = 5");
    const qint64 next = db().lastInsertId();
    db().execute("UPDATE SPSTUD SET ProfProgNamDop = 'Первая программа', datDocDop = '2026-01-26', "
                 "dateSDpo = '2026-01-12', datePoDpo = '2026-01-23', srokObDpo = '72' WHERE ID = 4");
    const auto copyInto = [&](const char* typedProgramme, Answer answer) {
        auto card = std::make_unique<StudentCardDialog>(
            app.state(),
            CardRequest{
                .TableNo = Table::Students, .CurrentRecordId = 4, .CopyRecord = true, .CurrentGroupId = 5},
            &registerFills());
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        if (typedProgramme) {
            card->tabs().setCurrentIndex(3);
            typeOver(box<QLineEdit>(*card, D, "! Наименование дополнительной профессиональной программы"),
                     QString::fromUtf8(typedProgramme));
            app.prompts().answer(answer);
        }
        card->tabs().setCurrentIndex(0);
        test::choose(box<QComboBox>(*card, P, "Группа"), QStringLiteral("ПК-02-26"));
        EXPECT_EQ(card->editor().chosenGroup(), next);
        card->tabs().setCurrentIndex(3);
        std::map<std::string, QString> shown;
        for (const char* caption :
             {"! Наименование дополнительной профессиональной программы", "! Срок обучения, (кол-во часов)"})
            shown[caption] = box<QLineEdit>(*card, D, caption)->text();
        for (const char* caption : {"! Дата выдачи", "! Дата начала обучения", "! Дата окончания обучения"})
            shown[caption] = card->editor()
                                 .value(D, card->editor().field(D, QString::fromUtf8(caption)))
                                 .toDate()
                                 .toString(QStringLiteral("dd.MM.yyyy"));
        app.prompts().answer(Answer::No);
        card->reject();
        return shown;
    };
    const std::map<std::string, QString> moved = copyInto(nullptr, Answer::No);
    EXPECT_EQ(moved.at("! Наименование дополнительной профессиональной программы"), u"Вторая программа");
    EXPECT_EQ(moved.at("! Срок обучения, (кол-во часов)"), u"36");
    EXPECT_EQ(moved.at("! Дата выдачи"), u"20.02.2026");
    EXPECT_EQ(moved.at("! Дата начала обучения"), u"09.02.2026");
    EXPECT_EQ(moved.at("! Дата окончания обучения"), u"20.02.2026");
    EXPECT_FALSE(app.prompts().saw(QStringLiteral("введены вручную")));

    EXPECT_EQ(
        copyInto("Своя программа", Answer::No).at("! Наименование дополнительной профессиональной программы"),
        u"Своя программа");
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("введены вручную")));
    EXPECT_EQ(copyInto("Своя программа", Answer::Yes)
                  .at("! Наименование дополнительной профессиональной программы"),
              u"Вторая программа");
}

// Every register number and blank that the card put there follows a changed source, on each tab;
// only what was typed on the tab stays.
TEST_F(CardRecords, EveryRegisterSourceIsFollowed)
{
    struct Case
    {
        qint64 id; // 0: a new student
        qint64 group;
        const char* source; // column of the personal data
        const char* typed;
        const char* column; // stored register column
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, "REGNOM", "20231", "REGNOMfrdo", "20231"},
        {2, 2, "DIPL", "654321 0000001", "kodDoc", "654321 0000001"},
        {0, 5, "regnomDoc", "П-77", "REGNOMDop", "П-77"},
        {4, 5, "DIPL", "78 0001234", "nomDocDop", "0001234"},
        {4, 5, "regnomDoc", "П-78", "REGNOMDop", "П-78"},
        {0, 5, "DIPL", "78 0001239", "seriaDocDop", "78"},
        {5, 4, "regnomSvid", "15", "REGNOMFRDOPO", "15"},
        {0, 4, "seriasvid", "654321 0000007", "nomDocFRDOPO", "0000007"},
    };
    // The retraining course's hours, which the register requires; the sample gives it a period in years.
    db().execute("UPDATE SPGRUP SET NormTime = '250' WHERE IDG = 5");
    for (const Case& c : cases) {
        auto ed = edit(c.id, c.group);
        if (c.id == 0) {
            ed->setValue(P, 2, QStringLiteral("Учебнов"));
            ed->setValue(P, 3, QStringLiteral("Павел"));
            // A vocational diploma, as further education asks.
            ed->setValue(P, ed->field(P, QStringLiteral("Вид документа")), 4);
        }
        ed->setValue(P, ed->fieldOfColumn(P, QString::fromLatin1(c.source)), QString::fromUtf8(c.typed));
        app.prompts().cancelUnscripted = true; // a repeated number is kept
        ASSERT_EQ(ed->ok(), StudentEditor::OkResult::Saved)
            << c.source << app.prompts().lastText().toStdString();
        EXPECT_EQ(stored(ed->result().CurrentRecordId, c.column).toString(), QString::fromUtf8(c.expected))
            << c.source << " -> " << c.column;
    }
}

// A student whose dates nobody gave (as a grade statement adds him) keeps them empty when saved, and
// the card shows them empty; so does an empty year. The register's required dates are refused
// empty instead (below).
TEST_F(CardRecords, EmptyDatesAndYearsStayEmpty)
{
    struct Case
    {
        qint64 id;
        qint64 group;
        std::vector<const char*> dates;
    };
    const Case cases[] = {
        {5, 4, {"Dat", "datesvid", "dateCO", "dateOrig", "dateOrigFRDOPO"}},
        {4, 5, {"datesvid", "dateOrigDpo"}},
    };
    for (const Case& c : cases) {
        for (const char* column : c.dates)
            db().execute(("UPDATE SPSTUD SET " + std::string(column) + " = NULL WHERE ID = ?").c_str(),
                         {c.id});
        db().execute("UPDATE SPSTUD SET DocYr = NULL WHERE ID = ?", {c.id});
        auto card = open(c.id, c.group);
        for (int tab = 0; tab < 5; ++tab)
            card->tabs().setCurrentIndex(tab);
        card->tabs().setCurrentIndex(1);
        EXPECT_EQ(box<QLineEdit>(*card, P, "Год окончания")->text(), QString());
        for (const char* column : c.dates) {
            const int i = card->editor().fieldOfColumn(P, QString::fromLatin1(column));
            if (i < 0)
                continue;
            auto* date = child<card::DateBox>(child<QWidget>(card.get(), QStringLiteral("Frame3")),
                                              card::controlName(card::FieldKind::Date, i, {}));
            EXPECT_EQ(date->lineEdit()->text().trimmed(), QString()) << column;
        }
        card->tabs().setCurrentIndex(0);
        typeOver(box<QLineEdit>(*card, P, "Место рождения"), QStringLiteral("г. Тверь"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
        EXPECT_EQ(stored(c.id, "M_R").toString(), QStringLiteral("г. Тверь"));
        for (const char* column : c.dates)
            EXPECT_TRUE(stored(c.id, column).isNull()) << c.id << " " << column;
        EXPECT_TRUE(stored(c.id, "DocYr").isNull()) << c.id;
    }
}

// A required date of a register tab left empty stops the OK as an empty required text does, and
// nothing is written until it is given.
TEST_F(CardRecords, ARequiredRegisterDateLeftEmptyIsRefused)
{
    struct Case
    {
        qint64 id;
        qint64 group;
        const char* setup;
        const char* column;
        TabSet set;
        const char* caption;
        const char* tab;
    };
    const Case cases[] = {
        {5, 4, "UPDATE SPSTUD SET datDoc = NULL WHERE ID = 5", "datDoc", F, "! Дата выдачи", "ФРДО"},
        {4, 5, "UPDATE SPSTUD SET datDocDop = NULL WHERE ID = 4", "datDocDop", D, "! Дата выдачи",
         "ФРДО ДПО"},
        {4, 5, "UPDATE SPSTUD SET datePoDpo = NULL WHERE ID = 4", "datePoDpo", D, "! Дата окончания обучения",
         "ФРДО ДПО"},
        {5, 4, "UPDATE SPSTUD SET datDocFRDOPO = NULL WHERE ID = 5", "datDocFRDOPO", S, "! Дата выдачи",
         "ФРДО ПО"},
    };
    for (const Case& c : cases) {
        useDatabase(app, database::Content::Sample);
        app.prompts().clear();
        db().execute(c.setup);
        auto card = open(c.id, c.group);
        typeOver(box<QLineEdit>(*card, P, "Место рождения"), QStringLiteral("г. Тверь"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        EXPECT_TRUE(card->isVisible()) << c.column;
        EXPECT_EQ(app.prompts().lastText(),
                  QStringLiteral("Необходимо обязательно заполнить поле \"") + QString::fromUtf8(c.caption) +
                      QStringLiteral("\" на вкладке \"") + QString::fromUtf8(c.tab) + QStringLiteral("\"."));
        EXPECT_NE(stored(c.id, "M_R").toString(), QStringLiteral("г. Тверь")) << c.column;
        // The cursor stands in the field the message named, on its tab.
        EXPECT_EQ(card->tabs().currentIndex(), student::tabOf(c.set, 0)) << c.column;
        auto* named = box<card::DateBox>(*card, c.set, c.caption);
        EXPECT_TRUE(named->hasFocus() || named->isAncestorOf(QApplication::focusWidget())) << c.column;
        typeDate(box<card::DateBox>(*card, c.set, c.caption), QStringLiteral("28.06.2020"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        ASSERT_TRUE(card->result().DialogResult) << c.column << app.prompts().lastText().toStdString();
        EXPECT_EQ(stored(c.id, "M_R").toString(), QStringLiteral("г. Тверь"));
        EXPECT_FALSE(stored(c.id, c.column).isNull()) << c.column;
    }
}

// A date typed as today is the user's: "Заполнить" with "Да" and the group fill leave it, and fill
// only a date left empty.
TEST_F(CardRecords, AFillKeepsADateTypedAsToday)
{
    const QDate today = QDate::currentDate();
    auto card = open(1, 1);
    card->tabs().setCurrentIndex(2);
    auto* issued = box<card::DateBox>(*card, F, "! Дата выдачи");
    typeDate(issued, today.toString(QStringLiteral("dd.MM.yyyy")));
    app.prompts().answer(Answer::Yes); // only what is missing
    click(child<QPushButton>(card.get(), QStringLiteral("Command1")));
    EXPECT_EQ(issued->date(), today);
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
    EXPECT_EQ(stored(1, "datDoc").toDate(), today);

    db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, REGNOM) VALUES (1, 'Новикова', 'Вера', '777')");
    const qint64 added = db().scalar("SELECT max(ID) FROM SPSTUD").toLongLong();
    app.prompts().answer(Answer::Yes);
    fillGroupFrdo(app.state(), 1, GroupTabs::Frdo);
    EXPECT_EQ(stored(1, "datDoc").toDate(), today);
    EXPECT_EQ(stored(added, "datDoc").toDate(), QDate(2020, 6, 28)); // the group's issue date
}

// A blank typed in the card without its blank is stored as the register writes it, and the register
// tab's series and number are parted there; without the register it is stored as typed.
TEST_F(CardRecords, ABlankTypedWithoutItsBlankIsStoredInTheRegistersForm)
{
    struct Case
    {
        qint64 group;
        bool registerOn;
        const char* title;
        const char* supplement;
        const char* seriesColumn; // of the register tab
        const char* numberColumn; // nullptr: one column holds both, parted by a blank
    };
    const Case cases[] = {
        {1, true, "123456 0000004", "123456 0000003", "kodDoc", nullptr},
        {5, true, "123456 0000004", "123456 0000003", "seriaDocDop", "nomDocDop"},
        {1, false, "1234560000004", "1234560000003", "kodDoc", nullptr},
    };
    for (const Case& c : cases) {
        useDatabase(app, database::Content::Sample);
        app.prompts().clear();
        db().execute("UPDATE INF SET reestr = ?", {c.registerOn ? -1 : 0});
        db().execute("UPDATE SPGRUP SET NormTime = '250' WHERE IDG = 5"); // hours, as the register asks
        auto card = open(0, c.group);
        typeOver(child<QLineEdit>(card.get(), QStringLiteral("Text1_2")), QStringLiteral("Новикова"));
        typeOver(child<QLineEdit>(card.get(), QStringLiteral("Text1_3")), QStringLiteral("Вера"));
        test::choose(box<QComboBox>(*card, P, "Вид документа"),
                     QStringLiteral("диплом о среднем профессиональном образовании"));
        card->tabs().setCurrentIndex(1);
        typeOver(box<QLineEdit>(*card, P, "Серия, номер бланка"), QStringLiteral("1234560000004"));
        typeOver(box<QLineEdit>(*card, P, "Серии, номера бланков приложений"),
                 QStringLiteral("1234560000003"));
        app.prompts().cancelUnscripted = true; // a number another student holds is kept
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        ASSERT_TRUE(card->result().DialogResult) << c.group << app.prompts().lastText().toStdString();
        const qint64 id = card->result().CurrentRecordId;
        EXPECT_EQ(stored(id, "DIPL").toString(), QString::fromUtf8(c.title)) << c.group;
        EXPECT_EQ(stored(id, "PRIL").toString(), QString::fromUtf8(c.supplement)) << c.group;
        const QString registered = c.numberColumn ? stored(id, c.seriesColumn).toString() + u'|' +
                                                        stored(id, c.numberColumn).toString()
                                                  : stored(id, c.seriesColumn).toString();
        EXPECT_EQ(registered,
                  c.numberColumn ? QStringLiteral("123456|0000004") : QStringLiteral("123456 0000004"))
            << c.group;
    }
}

// Looking at every tab of every sample student and leaving asks nothing and writes nothing.
TEST_F(CardRecords, LookingAtTheTabsLeavesTheCardUnchanged)
{
    const std::vector<sql::Row> students = db().select("SELECT ID, IDG FROM SPSTUD ORDER BY ID");
    const QString before =
        db().scalar("SELECT group_concat(ifnull(kodOrig, '~') || ifnull(kodDoc, '~')) FROM SPSTUD")
            .toString();
    for (const sql::Row& student : students) {
        auto card = open(student.integer(u"ID"), student.integer(u"IDG"));
        for (int tab : {4, 3, 2, 1, 0, 4})
            card->tabs().setCurrentIndex(tab);
        EXPECT_FALSE(card->windowTitle().endsWith(QStringLiteral(" *"))) << student.integer(u"ID");
        QTest::keyClick(card.get(), Qt::Key_Escape);
        EXPECT_FALSE(card->isVisible());
        EXPECT_TRUE(app.prompts().shown().empty())
            << student.integer(u"ID") << ": " << app.prompts().lastText().toStdString();
        app.prompts().clear();
    }
    EXPECT_EQ(db().scalar("SELECT group_concat(ifnull(kodOrig, '~') || ifnull(kodDoc, '~')) FROM SPSTUD")
                  .toString(),
              before);
}

} // namespace
} // namespace gv::frdo
