#include "Fixture.h"

#include "recordcard/FieldForm.h"
#include "support/Widgets.h"

#include "recordcard/DateBox.h"
#include <QCheckBox>
#include <QTabWidget>

namespace gv::frdo {
namespace {

using namespace cards;
using student::StudentEditor;
using student::TabSet;
using test::child;

class RegisterFillTest : public SampleCardFixture
{
protected:
    static QString shown(StudentEditor& ed, TabSet set, const char* caption)
    {
        const int i = ed.field(set, QString::fromUtf8(caption));
        EXPECT_GE(i, 0) << caption;
        const QVariant v = ed.value(set, i);
        if (ed.model(set).field(i).KindCode == card::FieldKind::Date)
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return ed.text(set, i);
    }
    static void set(StudentEditor& ed, TabSet tab, const char* caption, const QVariant& value)
    {
        ed.setValue(tab, ed.field(tab, QString::fromUtf8(caption)), value);
    }
};

// Примерова's "ФРДО" refilled through the card's "Заполнить" on its tab.
TEST_F(RegisterFillTest, RefillingTheFrdoTabOfTheSampleStudent)
{
    app.prompts().answer(Answer::No); // the tab is filled: "Нет" refills everything
    student::StudentCardDialog card(app.state(),
                                    {.TableNo = Table::Students, .CurrentRecordId = 1, .CurrentGroupId = 1},
                                    &registerFills());
    card.show();
    card.tabs().setCurrentIndex(2);
    test::click(child<QPushButton>(&card, QStringLiteral("Command1")));
    EXPECT_TRUE(
        app.prompts().lastText().startsWith(QStringLiteral("Данные на вкладке \"ФРДО\" уже заполнены.")));
    QWidget* tab = child<QWidget>(&card, QStringLiteral("Frame2"));
    const auto box = [tab](int i) {
        return child<QLineEdit>(tab, QStringLiteral("TextKZ1_%1").arg(i))->text();
    };
    EXPECT_EQ(box(7), QStringLiteral("123456"));
    EXPECT_EQ(box(8), QStringLiteral("0000001"));
    EXPECT_EQ(child<card::DateBox>(tab, QStringLiteral("DTKZ1_9"))->date(), QDate(2020, 6, 28));
    EXPECT_EQ(child<QComboBox>(tab, QStringLiteral("CmKZ1_12"))->currentText(), QStringLiteral("23.01.06"));
    EXPECT_EQ(child<QLineEdit>(tab, QStringLiteral("TextKZ3_16"))->text(), QStringLiteral("2017"));
    EXPECT_EQ(child<QLineEdit>(tab, QStringLiteral("TextKZ3_17"))->text(), QStringLiteral("2020"));
    EXPECT_EQ(box(18), QStringLiteral("3"));
    EXPECT_EQ(child<QComboBox>(tab, QStringLiteral("CmKZ1_19"))->currentText(), QStringLiteral("Очная"));
    // The refill gave the values the tab held: nothing changed, so nothing is marked.
    EXPECT_FALSE(card.windowTitle().endsWith(QStringLiteral(" *")));
}

TEST_F(RegisterFillTest, NewStudentIsSavedWithTheRegisterTabFilledAtOpening)
{
    auto ed = std::make_unique<StudentEditor>(
        app.state(), CardRequest{.TableNo = Table::Students, .CurrentGroupId = 1}, &registerFills());
    ASSERT_TRUE(ed->load());
    EXPECT_EQ(shown(*ed, F, "! Статус документа"), QStringLiteral("Оригинал"));
    EXPECT_EQ(shown(*ed, F, "! Код профессии/специальности"), QStringLiteral("23.01.06"));
    EXPECT_EQ(shown(*ed, F, "! Наименование квалификации"), QStringLiteral("Машинист"));
    EXPECT_EQ(shown(*ed, F, "! Регистрационный номер"),
              ed->text(P, ed->field(P, QStringLiteral("Регистрационный номер"))));
    ed->setValue(P, 2, QStringLiteral("Новикова"));
    ed->setValue(P, 3, QStringLiteral("Вера"));
    // The group's next number is held in another group: a free one is offered.
    app.prompts().answer(Answer::Yes);
    EXPECT_EQ(ed->ok(), StudentEditor::OkResult::Saved) << app.prompts().lastText().toStdString();
    const auto row = db().first("SELECT * FROM SPSTUD WHERE ID = ?", {ed->result().CurrentRecordId});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(u"FAM"), QStringLiteral("Новикова"));
    EXPECT_EQ(row->text(u"statustext"), QStringLiteral("Оригинал"));
    EXPECT_EQ(row->text(u"kvalDoc"), QStringLiteral("Машинист"));
    EXPECT_EQ(row->integer(u"IDG"), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPSTUD WHERE REGNOM = ?", {row->text(u"REGNOM")}).toInt(), 1);
    EXPECT_EQ(row->text(u"statustextDPO"), QStringLiteral("0")); // a tab that does not apply, in a new row
}

// A group whose refined name repeats no code, with neither orientation nor graduation order: the
// code and the programme come from its speciality, the years and the period from the group.
TEST_F(RegisterFillTest, NewStudentTakesTheSpecialityAndTheYearsOfItsGroup)
{
    db().execute("UPDATE SPGRUP SET SPEC = 'Машинист дорожных и строительных машин', IDNAR = NULL, "
                 "PRIKAZDAT = NULL, istFinGrup = NULL WHERE IDG = 1");
    auto ed = edit(0, 1);
    EXPECT_EQ(shown(*ed, F, "! Код профессии/специальности"), QStringLiteral("23.01.06"));
    EXPECT_EQ(shown(*ed, F, "! Образовательная программа"),
              QStringLiteral("Машинист дорожных и строительных машин"));
    EXPECT_EQ(shown(*ed, F, "! Год окончания"), QStringLiteral("2020"));   // the date of issue's
    EXPECT_EQ(shown(*ed, F, "! Год поступления"), QStringLiteral("2018")); // less 1 year 10 months
    EXPECT_EQ(shown(*ed, F, "! Срок обучения, лет"), QStringLiteral("2"));
    ed->setValue(P, 2, QStringLiteral("Новикова"));
    ed->setValue(P, 3, QStringLiteral("Вера"));
    // The group names no source of funding: none is proposed, and OK asks for one.
    EXPECT_EQ(shown(*ed, F, "! Источник финансирования обучения"), QString());
    EXPECT_EQ(ed->ok(), StudentEditor::OkResult::Stopped);
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("Источник финансирования")))
        << app.prompts().lastText().toStdString();
    set(*ed, F, "! Источник финансирования обучения", 1);
    app.prompts().answer(Answer::Yes);
    EXPECT_EQ(ed->ok(), StudentEditor::OkResult::Saved) << app.prompts().lastText().toStdString();
    const auto row = db().first("SELECT * FROM SPSTUD WHERE ID = ?", {ed->result().CurrentRecordId});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(u"yearBeg"), 2018);
    EXPECT_EQ(row->integer(u"istochFinFRDO"), 1);
}

// "Да" to a repeated registration number changes it on the register tab that was filled from it.
TEST_F(RegisterFillTest, AnOfferedNumberReachesTheRegisterTab)
{
    struct Case
    {
        qint64 id;
        qint64 group;
        const char* setup;
        const char* caption; // of the number
        const char* typed;   // nullptr: as the card has it
        TabSet tab;
        const char* column;
        const char* tabColumn;
        const char* offered;
    };
    const Case cases[] = {
        {4, 5, "UPDATE SPSTUD SET regnomDoc = '2' WHERE ID = 5", "Регистрационный номер", "2", D, "regnomDoc",
         "REGNOMDop", "3"},
        {5, 4, "UPDATE SPSTUD SET regnomSvid = '1' WHERE ID = 3", "Регистрационный номер свидетельства",
         nullptr, S, "regnomSvid", "REGNOMFRDOPO", "2"},
    };
    for (const Case& c : cases) {
        useDatabase(app, database::Content::Sample);
        app.prompts().clear();
        if (*c.setup)
            db().execute(c.setup);
        auto ed = std::make_unique<StudentEditor>(
            app.state(),
            CardRequest{.TableNo = Table::Students, .CurrentRecordId = c.id, .CurrentGroupId = c.group},
            &registerFills());
        ASSERT_TRUE(ed->load());
        if (c.id == 0) {
            set(*ed, P, "! Фамилия", QStringLiteral("Новикова"));
            set(*ed, P, "! Имя", QStringLiteral("Вера"));
        }
        set(*ed, P, "Место рождения", QStringLiteral("г. Тверь"));
        if (c.typed) {
            set(*ed, P, c.caption, QString::fromUtf8(c.typed));
            set(*ed, c.tab, "! Регистрационный номер", QString());
            ed->fillRegisterTab(c.tab, false);
        }
        app.prompts().answer(Answer::Yes);
        ASSERT_EQ(ed->ok(), StudentEditor::OkResult::Saved)
            << c.column << app.prompts().lastText().toStdString();
        EXPECT_TRUE(
            app.prompts().lastText().contains(QStringLiteral("по порядку: ") + QString::fromUtf8(c.offered)))
            << c.column;
        const auto row = db().first("SELECT * FROM SPSTUD WHERE ID = ?", {ed->result().CurrentRecordId});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(QString::fromLatin1(c.column)), QString::fromUtf8(c.offered)) << c.column;
        EXPECT_EQ(row->text(QString::fromLatin1(c.tabColumn)), QString::fromUtf8(c.offered)) << c.column;
    }
}

TEST_F(RegisterFillTest, NewStudentOfARetrainingGroup)
{
    StudentEditor ed(app.state(), {.TableNo = Table::Students, .CurrentGroupId = 5}, &registerFills());
    ASSERT_TRUE(ed.load());
    ASSERT_EQ(ed.text(P, 0), QStringLiteral("П 31")); // the fourth group by name
    EXPECT_EQ(ed.model(P).count(), 54);
    EXPECT_EQ(ed.field(P, QStringLiteral("Год поступления")), -1);
    const int diploma = ed.fieldOfColumn(P, QStringLiteral("regnomDoc"));
    EXPECT_EQ(ed.text(P, diploma), QStringLiteral("2")); // Учебнова holds 1
    EXPECT_TRUE(ed.isFieldEnabled(P, diploma));
    EXPECT_FALSE(ed.isFieldEnabled(P, ed.fieldOfColumn(P, QStringLiteral("regnomUd"))));
    EXPECT_TRUE(ed.tabEnabled(D));
    EXPECT_FALSE(ed.tabEnabled(F));
    EXPECT_EQ(shown(ed, D, "! Вид документа"), QStringLiteral("Диплом о профессиональной переподготовке"));
    EXPECT_EQ(shown(ed, D, "! Регистрационный номер"), QStringLiteral("2"));
    EXPECT_EQ(shown(ed, D, "! Наименование  квалификации, профессии, специальности"),
              QStringLiteral("Системный администратор"));
    EXPECT_EQ(
        ed.position(D, ed.field(D, QStringLiteral("Наименование области профессиональной деятельности"))), 5);
    EXPECT_EQ(shown(ed, D, "! Статус документа"), QStringLiteral("Оригинал"));
    EXPECT_FALSE(ed.isFieldEnabled(D, ed.field(D, QStringLiteral("Серия (оригинала)"))));
}

TEST_F(RegisterFillTest, StatusOpensTheDuplicateSection)
{
    auto ed = edit(1, 1);
    const int series = ed->field(F, QStringLiteral("Серия (оригинала)"));
    set(*ed, F, "! Статус документа", 1);
    EXPECT_TRUE(ed->isFieldEnabled(F, series));
    EXPECT_TRUE(ed->isChecked(F, ed->field(F, QStringLiteral("! Подтверждение обмена"))));
    ed->setValue(F, series, QStringLiteral("АБ"));
    set(*ed, F, "! Подтверждение утраты", true);
    // Merely leaving the status list keeps what the user ticked.
    ed->fieldLeft(F, ed->field(F, QStringLiteral("! Статус документа")));
    EXPECT_TRUE(ed->isChecked(F, ed->field(F, QStringLiteral("! Подтверждение утраты"))));
    set(*ed, F, "! Статус документа", 0);
    EXPECT_FALSE(ed->isFieldEnabled(F, series));
    EXPECT_EQ(ed->text(F, series), QString());
    EXPECT_FALSE(ed->isChecked(F, ed->field(F, QStringLiteral("! Подтверждение утраты"))));

    // On the other tabs the status opens and closes the section without touching the values.
    ed->showTab(4);
    const int poSeries = ed->field(S, QStringLiteral("Серия (оригинала)"));
    const int poStatus = ed->field(S, QStringLiteral("! Статус документа"));
    ed->selectPosition(S, poStatus, 1);
    EXPECT_TRUE(ed->model(S).isEnabled(poSeries) || !ed->tabEnabled(S));
    ed->selectPosition(S, poStatus, 0);
    EXPECT_FALSE(ed->isFieldEnabled(S, poSeries));
}

TEST_F(RegisterFillTest, OnlyMissingDataKeepsALevelAndADuplicatesConfirmations)
{
    db().execute(
        "UPDATE SPSTUD SET DUBL = -1, statustext = 'Дубликат', utr = -1, obm = 0, urObr = 2 WHERE ID = 1");
    auto ed = edit(1, 1);
    ed->fillRegisterTab(F, false);
    EXPECT_EQ(shown(*ed, F, "! Уровень образования"),
              QStringLiteral(
                  "Среднее профессиональное образование - программа подготовки квалифицированных рабочих, "
                  "служащих"));
    EXPECT_TRUE(ed->isChecked(F, ed->field(F, QStringLiteral("! Подтверждение утраты"))));
    EXPECT_FALSE(ed->isChecked(F, ed->field(F, QStringLiteral("! Подтверждение обмена"))));
    EXPECT_EQ(shown(*ed, F, "Фамилия получателя (оригинала)"), QStringLiteral("Примерова"));
    EXPECT_EQ(shown(*ed, F, "Регистрационный N (оригинала)"), QStringLiteral("10231"));
    // Refilling presets them by the status.
    ed->fillRegisterTab(F, true);
    EXPECT_EQ(shown(*ed, F, "! Уровень образования"), QStringLiteral("Среднее профессиональное образование"));
    EXPECT_FALSE(ed->isChecked(F, ed->field(F, QStringLiteral("! Подтверждение утраты"))));
    EXPECT_TRUE(ed->isChecked(F, ed->field(F, QStringLiteral("! Подтверждение обмена"))));
}

TEST_F(RegisterFillTest, YearsLoadedEmptyAreFilledFromTheGroup)
{
    db().execute("UPDATE SPSTUD SET yearBeg = NULL, yearEnd = NULL, srokOb = '7' WHERE ID = 1");
    auto ed = edit(1, 1);
    // Documents of 28.06.2020 after "1 год 10 месяцев": entered in 2018.
    EXPECT_EQ(shown(*ed, F, "! Год окончания"), QStringLiteral("2020"));
    EXPECT_EQ(shown(*ed, F, "! Год поступления"), QStringLiteral("2018"));
    EXPECT_EQ(shown(*ed, F, "! Срок обучения, лет"), QStringLiteral("2"));
    EXPECT_FALSE(ed->isModified());
}

TEST_F(RegisterFillTest, ATabOfLoadSuppliedValuesOnlyCountsAsEmpty)
{
    db().execute("UPDATE SPSTUD SET yearBeg = NULL, yearEnd = NULL WHERE ID = 1");
    db().execute("UPDATE SPGRUP SET IDX = 99 WHERE IDG = 1"); // no level row: the years stay as loaded
    auto ed = edit(1, 1);
    for (TabSet tab : {F, D}) {
        auto& m = ed->model(tab);
        for (int i = 0; i < m.count(); ++i)
            if (m.field(i).KindCode == card::FieldKind::List)
                ed->setValue(tab, i, QVariant());
            else if (m.field(i).KindCode == card::FieldKind::Text && !m.field(i).FieldName.isEmpty())
                ed->setValue(tab, i, QString());
    }
    EXPECT_FALSE(ed->registerTabFilled(F));
    EXPECT_FALSE(ed->registerTabFilled(D)); // its recipient's names are only mirrored
    EXPECT_FALSE(ed->text(D, ed->field(D, QStringLiteral("! Фамилия получателя"))).isEmpty());
    set(*ed, F, "! Год окончания", 2021);
    EXPECT_TRUE(ed->registerTabFilled(F));
}

TEST_F(RegisterFillTest, RetrainingTabTakesEveryGroupValueFromTheChosenGroup)
{
    db().execute(
        "UPDATE SPGRUP SET date_S = '2020-01-02', date_Po = '2020-02-28', ProfProgNamDopG = 'Сети', "
        "NamKvalDpoG = 'Администратор', NamOblProfDpoG = 3, istFinGrup = 4, NormTime = '250' WHERE IDG = 2");
    auto ed = edit(4, 5); // opened from П 31
    EXPECT_TRUE(ed->tabEnabled(D));
    app.prompts().answer(Answer::No); // her own training start, kept until the tab is refilled
    ed->selectValue(P, 0, 2);         // moved to З 41 in the card
    ed->fillRegisterTab(D, true);
    EXPECT_EQ(shown(*ed, D, "! Наименование дополнительной профессиональной программы"),
              QStringLiteral("Сети"));
    EXPECT_EQ(shown(*ed, D, "! Наименование  квалификации, профессии, специальности"),
              QStringLiteral("Администратор"));
    EXPECT_EQ(
        ed->position(D, ed->field(D, QStringLiteral("Наименование области профессиональной деятельности"))),
        2);
    EXPECT_EQ(shown(*ed, D, "! Источник финансирования обучения"), QStringLiteral("Платное обучение"));
    EXPECT_EQ(shown(*ed, D, "! Дата начала обучения"), QStringLiteral("02.01.2020"));
    EXPECT_EQ(shown(*ed, D, "! Срок обучения, (кол-во часов)"), QStringLiteral("250"));
    EXPECT_EQ(shown(*ed, D, "! Фамилия получателя"), QStringLiteral("Учебнова"));
    EXPECT_EQ(shown(*ed, D, "! Гражданство получателя (код)"), QStringLiteral("643"));
    // The document kind brings its registration number and the programme kind.
    EXPECT_EQ(shown(*ed, D, "Дополнительная профессиональная программа"),
              ed->position(D, ed->field(D, QStringLiteral("! Вид документа"))) == 0
                  ? QStringLiteral("Повышение квалификации")
                  : QStringLiteral("Профессиональная переподготовка"));
}

TEST_F(RegisterFillTest, ShowingTheVocationalTabKeepsTheRecipientAndAnOriginalLocked)
{
    db().execute(
        "UPDATE SPSTUD SET regnomSvid = '77', seriasvid = '123456 7654321', datesvid = '2020-07-01', "
        "datDocFRDOPO = NULL "
        "WHERE ID = 1");
    auto ed = edit(1, 1);
    ed->showTab(4);
    EXPECT_TRUE(ed->tabEnabled(S));
    EXPECT_TRUE(ed->isModified()); // showing it fills it
    EXPECT_FALSE(ed->isFieldEnabled(S, ed->field(S, QStringLiteral("! Фамилия получателя"))));
    EXPECT_EQ(shown(*ed, S, "! Фамилия получателя"), QStringLiteral("Примерова"));
    EXPECT_EQ(shown(*ed, S, "! Статус документа"), QStringLiteral("Оригинал"));
    EXPECT_FALSE(ed->isFieldEnabled(S, ed->field(S, QStringLiteral("Серия (оригинала)"))));
    EXPECT_EQ(shown(*ed, S, "Серия документа"), QStringLiteral("123456"));
    EXPECT_EQ(shown(*ed, S, "Номер документа"), QStringLiteral("7654321"));
    EXPECT_EQ(shown(*ed, S, "! Дата выдачи"), QStringLiteral("01.07.2020"));
    EXPECT_EQ(shown(*ed, S, "! Регистрационный номер"), QStringLiteral("77"));
    EXPECT_EQ(shown(*ed, S, "! Подтверждение утраты"), QStringLiteral("Нет"));
    EXPECT_TRUE(ed->isFieldEnabled(S, ed->field(S, QStringLiteral("! Статус документа"))));
}

TEST_F(RegisterFillTest, OkOffersAVocationalTabThatHasComeToApply)
{
    auto ed = edit(1, 1);
    EXPECT_FALSE(ed->tabEnabled(S));
    set(*ed, P, "Регистрационный номер свидетельства", QStringLiteral("501"));
    app.prompts().answer(Answer::Yes);
    student::FieldRef focus;
    EXPECT_EQ(ed->ok(&focus), StudentEditor::OkResult::Stopped);
    EXPECT_EQ(app.prompts().texts().value(0),
              QStringLiteral("Данные на вкладке \"ФРДО ПО\" не заполнены. Заполнить сведения?"));
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Необходимо обязательно заполнить поле \"! Наименование "
                             "программы профессионального обучения\" на вкладке \"ФРДО ПО\"."));
    EXPECT_EQ(focus.set, S);
    EXPECT_TRUE(ed->tabEnabled(S));
}

TEST_F(RegisterFillTest, ARetrainingGroupChecksItsOwnRegisterTab)
{
    auto ed = edit(4, 5);
    set(*ed, P, "Место рождения", QStringLiteral("г. Озёрск"));
    set(*ed, D, "! Регистрационный номер", QString());
    student::FieldRef focus;
    EXPECT_EQ(ed->ok(&focus), StudentEditor::OkResult::Stopped);
    EXPECT_EQ(app.prompts().texts(),
              QStringList{QStringLiteral("Необходимо обязательно заполнить поле \"! "
                                         "Регистрационный номер\" на вкладке \"ФРДО ДПО\".")});
    EXPECT_EQ(focus.set, D);
}

TEST_F(RegisterFillTest, GroupFillWritesEveryStudentAndNamesTheFailures)
{
    db().execute("UPDATE SPSTUD SET IDG = 1 WHERE ID IN (2, 3)");
    db().execute("UPDATE SPSTUD SET kvalDoc = NULL, EduProgram = NULL, srokOb = NULL WHERE IDG = 1");
    db().executeScript("CREATE TRIGGER refuse BEFORE UPDATE ON SPSTUD WHEN OLD.ID = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'запрещено'); END;");
    app.expectLoggedFailures = true;
    app.prompts().answer(Answer::Yes);
    fillGroupFrdo(app.state(), 1, GroupTabs::All);
    EXPECT_TRUE(app.prompts().texts().value(0).startsWith(
        QStringLiteral("У студентов группы \"Б 31\" данные на "
                       "вкладках \"ФРДО\", \"ФРДО ДПО\" и \"ФРДО ПО\" "
                       "уже заполнены.")));
    const QString report = app.prompts().lastText();
    EXPECT_TRUE(
        report.startsWith(QStringLiteral("Данные на вкладках \"ФРДО\", \"ФРДО ДПО\" и \"ФРДО ПО\" заполнены "
                                         "по группе Б 31.")));
    EXPECT_TRUE(report.contains(QStringLiteral("Студентов Глеб"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Примерова")));
    const auto rows =
        db().select("SELECT ID, kvalDoc, EduProgram, srokOb FROM SPSTUD WHERE IDG = 1 ORDER BY ID");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text(u"kvalDoc"), QStringLiteral("Машинист"));
    EXPECT_EQ(rows[0].text(u"EduProgram"), db().scalar("SELECT Name FROM NAPRAV WHERE IDNAR = 3").toString());
    EXPECT_FALSE(rows[1].isNull(u"kvalDoc"));
    EXPECT_TRUE(rows[2].isNull(u"kvalDoc")); // refused by the trigger
}

// When many students of a group fail, the report names the first and how many more, and the log
// names them all.
TEST_F(RegisterFillTest, AGroupFillWithManyFailuresKeepsItsReportShort)
{
    for (int i = 1; i <= 12; ++i)
        db().execute("INSERT INTO SPSTUD (IDG, FAM, IM) VALUES (1, 'Отказов', ?)",
                     {QStringLiteral("Имя%1").arg(i, 2, 10, QChar(u'0'))});
    db().executeScript(
        "CREATE TRIGGER refuse BEFORE UPDATE ON SPSTUD BEGIN SELECT RAISE(ABORT, 'запрещено'); END;");
    app.expectLoggedFailures = true;
    app.prompts().answer(Answer::Yes);
    fillGroupFrdo(app.state(), 1, GroupTabs::Frdo);
    const QString report = app.prompts().lastText();
    const QStringList failed =
        report.split(QStringLiteral("Не удалось заполнить данные студентов:\n")).value(1).split(u'\n');
    ASSERT_EQ(failed.size(), 9) << report.toStdString();
    EXPECT_TRUE(failed[8].startsWith(QStringLiteral("... и еще "))) << report.toStdString();
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(app.logText().contains(QStringLiteral("Отказов Имя%1: ").arg(i, 2, 10, QChar(u'0'))))
            << i;
}

TEST_F(RegisterFillTest, AFillThatCannotReadTheGroupWritesNothingAndIsNamed)
{
    db().execute("DROP TABLE SPFORM");
    app.expectLoggedFailures = true;
    const auto before = db().scalar("SELECT srokOb FROM SPSTUD WHERE ID = 1");
    db().execute("UPDATE SPSTUD SET srokOb = NULL WHERE ID = 1");
    const GroupFillResult result = fillGroup(app.state(), 1, GroupTabs::Frdo, true);
    EXPECT_EQ(result.filled, 0);
    ASSERT_EQ(result.failed.size(), 1);
    EXPECT_TRUE(
        result.failed[0].startsWith(QStringLiteral("Примерова Анна Сергеевна: Вкладка \"ФРДО\" заполнена не "
                                                   "полностью")))
        << result.failed[0].toStdString();
    EXPECT_TRUE(db().scalar("SELECT srokOb FROM SPSTUD WHERE ID = 1").isNull());
    EXPECT_FALSE(before.isNull());
}

TEST_F(RegisterFillTest, CancelledGroupFillChangesNothing)
{
    const auto before = db().select("SELECT * FROM SPSTUD ORDER BY ID");
    app.prompts().answer(Answer::Cancel);
    fillGroupFrdo(app.state(), 1, GroupTabs::Frdo);
    EXPECT_EQ(app.prompts().shown().size(), 1u);
    const auto after = db().select("SELECT * FROM SPSTUD ORDER BY ID");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k)
        for (int c = 0; c < after[k].columnCount(); ++c)
            EXPECT_EQ(after[k].value(c), before[k].value(c)) << after[k].columnName(c).toStdString();
}

// The driving-school group "Тр 1": a certificate number stored as an empty text, or (for "ФРДО ПО"
// alone) a driving-school certificate, is enough for the fill, and what it fills is written.
TEST_F(RegisterFillTest, GroupFillWritesTheVocationalTabItFilled)
{
    struct Case
    {
        GroupTabs tabs;
        const char* certificate; // regnomSvid; nullptr for Null
        const char* driving;     // regnomAuto
        const char* number;      // the REGNOMFRDOPO written
        const char* blank;       // seriaDocFRDOPO
    };
    const Case cases[] = {
        {GroupTabs::FrdoPo, nullptr, "2", "2", "654321"},
        // A certificate of profession is not the driving school's: its number stays out of the row.
        {GroupTabs::All, "7", "", nullptr, "654321"},
    };
    const auto orNull = [](const char* text) {
        return text ? QVariant(QString::fromUtf8(text)) : QVariant();
    };
    for (const Case& c : cases) {
        db().execute("UPDATE SPGRUP SET frdo = -1 WHERE IDG = 6");
        db().execute(
            "UPDATE SPSTUD SET regnomSvid = ?, regnomAuto = ?, seriasvidauto = '654321 0000002', "
            "seriaDocFRDOPO = NULL, REGNOMFRDOPO = NULL, srokObFRDOPO = NULL, statustextFRDOPO = NULL "
            "WHERE ID = 6",
            {orNull(c.certificate), orNull(c.driving)});
        app.prompts().clear();
        app.prompts().answer(Answer::No);
        fillGroupFrdo(app.state(), 6, c.tabs);
        EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral(" заполнены по группе Тр 1.")))
            << app.prompts().lastText().toStdString();
        const auto row = db().first(
            "SELECT seriaDocFRDOPO, nomDocFRDOPO, REGNOMFRDOPO, srokObFRDOPO, statustextFRDOPO, datDocFRDOPO "
            "FROM SPSTUD WHERE ID = 6");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(u"srokObFRDOPO"), QStringLiteral("176")) << c.certificate; // the plan's "Итого"
        EXPECT_EQ(row->integer(u"statustextFRDOPO"), 1) << "Оригинал";
        EXPECT_EQ(row->value(u"REGNOMFRDOPO"), orNull(c.number));
        EXPECT_EQ(row->value(u"seriaDocFRDOPO"), orNull(c.blank));
        if (c.blank) {
            EXPECT_EQ(row->text(u"nomDocFRDOPO"), QStringLiteral("0000002"));
            EXPECT_EQ(row->value(u"datDocFRDOPO").toDate(), QDate(2020, 4, 26));
        }
        // "ФРДО" was not asked for: its stored status stays as it was.
        if (c.tabs == GroupTabs::FrdoPo) {
            EXPECT_EQ(db().scalar("SELECT statustext FROM SPSTUD WHERE ID = 6").toString(),
                      QStringLiteral("0"));
        }
    }
}

// A tab that applies to none of the group's students is not reported as filled.
TEST_F(RegisterFillTest, GroupFillOfTabsThatApplyToNoStudentSaysSo)
{
    const auto before = db().select("SELECT * FROM SPSTUD WHERE IDG = 1");
    app.prompts().answer(Answer::No);
    fillGroupFrdo(app.state(), 1, GroupTabs::FrdoDpo);
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Данные на вкладках \"ФРДО ДПО\" по группе Б 31 не заполнены: эти вкладки не "
                             "относятся ни к одному студенту группы."));
    const auto after = db().select("SELECT * FROM SPSTUD WHERE IDG = 1");
    ASSERT_EQ(after.size(), before.size());
    for (int c = 0; c < after[0].columnCount(); ++c)
        EXPECT_EQ(after[0].value(c), before[0].value(c)) << after[0].columnName(c).toStdString();
}

// What an import writes: names, group, sex and citizenship. The load's own "Оригинал", "Нет" and
// group years are no data, so OK offers to fill the tab.
TEST_F(RegisterFillTest, AnImportedStudentIsOfferedTheFill)
{
    struct Case
    {
        qint64 group;
        const char* certificate;
        QStringList questions;
    };
    const QString frdo = QStringLiteral("Данные на вкладке \"ФРДО\" не заполнены. Заполнить сведения?");
    const Case cases[] = {
        {1, nullptr, {frdo}},
        {5, nullptr, {QStringLiteral("Данные на вкладке \"ФРДО ДПО\" не заполнены. Заполнить сведения?")}},
        {1, "7", {frdo, QStringLiteral("Данные на вкладке \"ФРДО ПО\" не заполнены. Заполнить сведения?")}},
    };
    for (const Case& c : cases) {
        db().execute(
            "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, polF, gragd, regnomSvid) VALUES (?, 'Новикова', "
            "'Вера', 'Ильинична', 0, 186, ?)",
            {c.group, c.certificate ? QVariant(QString::fromUtf8(c.certificate)) : QVariant()});
        const qint64 id = db().lastInsertId();
        app.prompts().clear();
        for (int k = 0; k < c.questions.size(); ++k)
            app.prompts().answer(Answer::No);
        student::StudentCardDialog card(
            app.state(), {.TableNo = Table::Students, .CurrentRecordId = id, .CurrentGroupId = c.group},
            &registerFills());
        card.show();
        test::typeInto(
            child<QLineEdit>(
                &card,
                QStringLiteral("Text1_%1").arg(card.editor().field(P, QStringLiteral("Место рождения")))),
            QStringLiteral("г. Озёрск"));
        test::click(child<QPushButton>(&card, QStringLiteral("Ok")));
        EXPECT_EQ(app.prompts().texts(), c.questions) << c.group;
        EXPECT_EQ(db().scalar("SELECT M_R FROM SPSTUD WHERE ID = ?", {id}).toString(),
                  QStringLiteral("г. Озёрск"));
    }
    // A text of blanks that the row holds is the student's own data.
    const qint64 last = db().scalar("SELECT max(ID) FROM SPSTUD").toLongLong();
    db().execute("UPDATE SPSTUD SET kvalDoc = '  ' WHERE ID = ?", {last});
    EXPECT_TRUE(edit(last, 1)->registerTabFilled(F));
}

// The "Оригинал" that the load shows for a Null status is no choice: filling only the missing data
// gives a duplicate its status.
TEST_F(RegisterFillTest, ALoadedStatusGivesWayToTheDuplicateMark)
{
    db().execute(
        "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, polF, gragd, DUBL, dublSvid, regnomSvid) VALUES (1, "
        "'Новикова', 'Вера', 'Ильинична', 0, 186, -1, -1, '7')");
    auto ed = edit(db().lastInsertId(), 1);
    for (TabSet tab : {F, S}) {
        EXPECT_EQ(shown(*ed, tab, "! Статус документа"), QStringLiteral("Оригинал"));
        ed->fillRegisterTab(tab, false);
        EXPECT_EQ(shown(*ed, tab, "! Статус документа"), QStringLiteral("Дубликат")) << int(tab);
    }
}

// A certificate number of blanks opens "ФРДО ПО" when it is shown; OK asks nothing about the tab
// but keeps what was typed there.
TEST_F(RegisterFillTest, WhatIsTypedOnTheVocationalTabOfABlankNumberIsSaved)
{
    auto ed = edit(1, 1);
    set(*ed, P, "Регистрационный номер свидетельства", QStringLiteral(" "));
    ed->showTab(4);
    EXPECT_TRUE(ed->tabEnabled(S));
    set(*ed, S, "! Наименование программы профессионального обучения", QStringLiteral("Сварщик"));
    EXPECT_EQ(ed->ok(), StudentEditor::OkResult::Saved) << app.prompts().lastText().toStdString();
    EXPECT_TRUE(app.prompts().texts().isEmpty());
    EXPECT_EQ(db().scalar("SELECT ProfProgNamFRDOPO FROM SPSTUD WHERE ID = 1").toString(),
              QStringLiteral("Сварщик"));
}

} // namespace
} // namespace gv::frdo
