#include "Fixture.h"

#include "lists/Grades.h"
#include "lists/HourTotals.h"
#include "lists/ListDefinitions.h"
#include "lists/PlanCopy.h"
#include "lists/RowDeletion.h"
#include "lists/RowOrder.h"

namespace gv::test {
namespace {

using namespace gv::lists;

class Rules : public ListsFixture
{
protected:
    qint64 scalar(const char* sql, const sql::Params& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
    ListDefinition def(Table table, int family = 0)
    {
        return defineList(table, family, 1, OfficeKind::MicrosoftOffice);
    }
    qint64 grade(qint64 student, qint64 line, int set, qint64 sort, const char* hours = "")
    {
        return insert("INSERT INTO EXAM (ID, IDD, VidDokum, SORT, CH) VALUES (?1, ?2, ?3, ?4, ?5)",
                      {student, line, set, sort, QString::fromUtf8(hours)});
    }
};

TEST_F(Rules, DeletingARowInUseIsRefusedAndAFreeOneGoes)
{
    const qint64 empty = insert("INSERT INTO SPGRUP (NAIM) VALUES ('Пустая')", {});
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    const DeletionResult result = deleteRows(app.state(), def(Table::Groups), ListNo::Main, 3,
                                             {{groupB, QStringLiteral("Б 31")}, {empty, {}}});
    EXPECT_EQ(result.deleted, 1);
    EXPECT_EQ(app.prompts().texts(),
              (QStringList{
                  QStringLiteral("Удалить выделенные строки (2)?"),
                  QStringLiteral("Невозможно удалить строку \"Б 31\", так как она используется в справочнике "
                                 "\"Студенты\".\r\n\r\nУдалить остальные выделенные строки?")}));
    EXPECT_EQ(scalar("SELECT count(*) FROM SPGRUP"), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPGRUP WHERE IDG=?1", {empty}), 0);
}

TEST_F(Rules, AStudentWithGradesGoesWithThemOnlyWhenConfirmed)
{
    grade(ivanov, philosophy, 0, 1);
    grade(ivanov, history, 1, 2);
    grade(petrova, history, 0, 1);
    for (const Answer second : {Answer::No, Answer::Yes}) {
        app.prompts().answer(Answer::Yes).answer(second);
        const DeletionResult result = deleteRows(app.state(), def(Table::Students), ListNo::Main, 2,
                                                 {{ivanov, QStringLiteral("Иванов")}});
        EXPECT_EQ(result.deleted, second == Answer::Yes ? 1 : 0);
        EXPECT_EQ(scalar("SELECT count(*) FROM EXAM WHERE ID=?1", {ivanov}), second == Answer::Yes ? 0 : 2);
        EXPECT_EQ(scalar("SELECT count(*) FROM SPSTUD WHERE ID=?1", {ivanov}), second == Answer::Yes ? 0 : 1);
    }
    EXPECT_TRUE(app.prompts().saw(QStringLiteral(
        "Cтрока \"Иванов\" используется в справочнике \"Итоговые оценки\". Все равно удалить?")));
    EXPECT_EQ(scalar("SELECT count(*) FROM EXAM"), 1);
}

TEST_F(Rules, GradeKindsInUseOrBaseStay)
{
    const qint64 five = scalar("SELECT IDB FROM SPBALL WHERE OCEN='5'");
    const qint64 latinX = insert("INSERT INTO SPBALL (OCEN, NAIM) VALUES ('x', 'x')", {});
    const qint64 used = insert("INSERT INTO SPBALL (OCEN, NAIM) VALUES ('2', 'неуд')", {});
    const qint64 spare = insert("INSERT INTO SPBALL (OCEN, NAIM) VALUES ('1', 'плохо')", {});
    insert("INSERT INTO EXAM (ID, IDB) VALUES (?1, ?2)", {ivanov, used});
    app.prompts().answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes);
    const DeletionResult result = deleteRows(app.state(), def(Table::GradeKinds), ListNo::Main, 8,
                                             {{five, "5"}, {latinX, "x"}, {used, "2"}, {spare, "1"}});
    EXPECT_EQ(result.deleted, 1);
    EXPECT_TRUE(
        app.prompts().saw(QStringLiteral("Невозможно удалить строку \"x\", так как она является базовой.")));
    EXPECT_TRUE(app.prompts().saw(
        QStringLiteral("\"2\", так как она используется в справочнике \"Итоговые оценки\".")));
    EXPECT_EQ(scalar("SELECT count(*) FROM SPBALL WHERE IDB=?1", {spare}), 0);
}

TEST_F(Rules, AReceiptGoesWithItsBlanksOnlyWhenNoneWasIssued)
{
    const qint64 clean = insert("INSERT INTO BLANK_DOC (tipDoc) VALUES (1)", {});
    const qint64 issued = insert("INSERT INTO BLANK_DOC (tipDoc) VALUES (1)", {});
    for (const auto& [receipt, status] : {std::pair{clean, 0}, {clean, 0}, {issued, 0}, {issued, 1}})
        insert("INSERT INTO BLANK (IDBD, status) VALUES (?1, ?2)", {receipt, status});
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    const DeletionResult result =
        deleteRows(app.state(), def(Table::BlankReceipts), ListNo::Main, 2, {{clean, {}}, {issued, {}}});
    EXPECT_EQ(result.deleted, 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM BLANK_DOC"), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM BLANK"), 1);
    EXPECT_EQ(scalar("SELECT status FROM BLANK"), 1);
}

TEST_F(Rules, AFailedCheckKeepsTheRowAndAFailedDeletionRollsBack)
{
    app.expectLoggedFailures = true;
    db().execute("ALTER TABLE SPSTUD RENAME TO SPSTUD_GONE");
    app.prompts().answer(Answer::Yes);
    EXPECT_EQ(deleteRows(app.state(), def(Table::Groups), ListNo::Main, 2, {{groupB, "Б 31"}}).deleted, 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPGRUP WHERE IDG=?1", {groupB}), 1);
    db().execute("ALTER TABLE SPSTUD_GONE RENAME TO SPSTUD");

    // The second row cannot go: the first one comes back.
    db().execute("CREATE TRIGGER refuse BEFORE DELETE ON SPPRED WHEN old.IDD=" + std::to_string(classroom) +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    app.prompts().clear();
    app.prompts().answer(Answer::Yes);
    const qint64 spare = insert("INSERT INTO SPPRED (NAIM) VALUES ('Лишняя')", {});
    EXPECT_EQ(
        deleteRows(app.state(), def(Table::Disciplines), ListNo::Main, 7, {{spare, {}}, {classroom, {}}})
            .deleted,
        0);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPPRED WHERE IDD=?1", {spare}), 1);
    EXPECT_EQ(app.prompts().shown().back().message.icon, Icon::Critical);
    EXPECT_EQ(app.loggedFailures.size(), 2);
}

TEST_F(Rules, DisciplinesInAPlanOrInGradesStay)
{
    grade(ivanov, total, 0, 1);
    app.prompts().answer(Answer::Yes).answer(Answer::Yes).answer(Answer::Yes);
    const DeletionResult result = deleteRows(app.state(), def(Table::Disciplines), ListNo::Main, 5,
                                             {{philosophy, {}}, {total, {}}, {classroom, {}}});
    EXPECT_EQ(result.deleted, 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPPRED WHERE IDD=?1", {classroom}), 0);
}

TEST_F(Rules, TheGradeButtonWritesOnlyTheWindowsGradeSet)
{
    const qint64 set0 = grade(ivanov, philosophy, 0, 1);
    const qint64 unset = insert("INSERT INTO EXAM (ID, IDD, SORT) VALUES (?1, ?2, 2)", {ivanov, history});
    const qint64 set1 = grade(ivanov, history, 1, 3);
    const qint64 four = scalar("SELECT IDB FROM SPBALL WHERE OCEN='4'");
    ASSERT_TRUE(setBallForStudent(app.state(), Ball::Four, ivanov, "Иванов Иван", {0, true}));
    EXPECT_EQ(scalar("SELECT IDB FROM EXAM WHERE IDE=?1", {set0}), four);
    EXPECT_EQ(scalar("SELECT IDB FROM EXAM WHERE IDE=?1", {unset}), four);
    EXPECT_EQ(db().scalar("SELECT IDB FROM EXAM WHERE IDE=?1", {set1}), QVariant());
    EXPECT_TRUE(app.prompts().shown().empty());

    // Now graded: the next button asks first, and No writes nothing.
    app.prompts().answer(Answer::No);
    EXPECT_FALSE(setBallForStudent(app.state(), Ball::Five, ivanov, "Иванов Иван ", {0, true}));
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("У студента Иванов Иван введены итоговые оценки, установить у всех дисциплин оценку 5 "
                       "баллов?"));
    EXPECT_EQ(scalar("SELECT IDB FROM EXAM WHERE IDE=?1", {set0}), four);
}

TEST_F(Rules, TheCrossTakesEitherLetterCyrillicFirst)
{
    const qint64 row = grade(ivanov, philosophy, 0, 1);
    const qint64 cyrillic = scalar("SELECT IDB FROM SPBALL WHERE OCEN='х'");
    const qint64 latin = insert("INSERT INTO SPBALL (OCEN, NAIM) VALUES ('x', 'x')", {});
    ASSERT_TRUE(setBallForRows(app.state(), Ball::Cross, {row}));
    EXPECT_EQ(scalar("SELECT IDB FROM EXAM WHERE IDE=?1", {row}), cyrillic);
    db().execute("DELETE FROM SPBALL WHERE IDB=?1", {cyrillic});
    ASSERT_TRUE(setBallForRows(app.state(), Ball::Cross, {row}));
    EXPECT_EQ(scalar("SELECT IDB FROM EXAM WHERE IDE=?1", {row}), latin);
    db().execute("DELETE FROM SPBALL WHERE IDB=?1", {latin});
    EXPECT_FALSE(setBallForRows(app.state(), Ball::Cross, {row}));
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Такая оценка не найдена")));
}

TEST_F(Rules, BaseGradeKindsAreAddedOnce)
{
    db().execute("DELETE FROM SPBALL WHERE OCEN IN ('+', 'х')");
    insert("INSERT INTO SPBALL (OCEN, NAIM) VALUES ('x', 'x')", {});
    ensureBaseBalls(app.state());
    ensureBaseBalls(app.state());
    EXPECT_EQ(scalar("SELECT count(*) FROM SPBALL WHERE OCEN='+' AND NAIM='зачтено'"), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPBALL WHERE OCEN='х'"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPBALL"), 5);
}

TEST_F(Rules, OrderIsExchangedAndAMissingOneIsTheRowsKey)
{
    const ListDefinition plans = def(Table::StudyPlans);
    const ListPart& plan = plans.list(ListNo::Main);
    const qint64 a = insert("INSERT INTO SPNAGR (IDG, SORT) VALUES (?1, NULL)", {groupB});
    const qint64 b = insert("INSERT INTO SPNAGR (IDG, SORT) VALUES (?1, NULL)", {groupB});
    ASSERT_TRUE(exchangeOrder(app.state(), plan, a, b));
    EXPECT_EQ(scalar("SELECT SORT FROM SPNAGR WHERE IDN=?1", {a}), b);
    EXPECT_EQ(scalar("SELECT SORT FROM SPNAGR WHERE IDN=?1", {b}), a);
}

class PlanCopies : public Rules
{
protected:
    QStringList grades(qint64 student, int set)
    {
        QStringList lines;
        for (const sql::Row& row :
             db().select("SELECT EXAM.CH, EXAM.SORT=EXAM.IDE AS own FROM EXAM WHERE ID=?1 AND "
                         "VidDokum=?2 ORDER BY SORT",
                         {student, set}))
            lines.append(row.text(u"CH") + (row.flag(u"own") ? QString() : QStringLiteral("!")));
        return lines;
    }
    const QStringList planHours{"72", "1,5 недели", "18", "36"};
};

TEST_F(PlanCopies, AnEmptyStudentGetsThePlanInPlanOrderAfterOneQuestion)
{
    db().execute("UPDATE SPNAGR SET SORT=10-SORT");
    app.prompts().answer(Answer::Yes);
    ASSERT_TRUE(copyPlanForStudent(app.state(), sidorov, groupP, 0, false));
    EXPECT_EQ(grades(sidorov, 0), (QStringList{"36", "18", "1,5 недели", "72"}));
    EXPECT_EQ(
        app.prompts().texts(),
        QStringList{QStringLiteral("Скопировать перечень дисциплин из учебного плана студенту \"Сидоров "
                                   "Пётр\"?\r\nВсей группе план копирует кнопка \"Скопировать из "
                                   "учебного плана в итоговые оценки\" в окне \"Учебный план\".")});
}

TEST_F(PlanCopies, AStudentWithRowsIsClearedOrCompleted)
{
    insert("INSERT INTO SPNAGR_PRAK (IDG, typePr, kindActiv) VALUES (?1, 1, 'Монтаж')", {groupP});
    grade(sidorov, philosophy, 0, 1, "72");
    grade(sidorov, philosophy, 3, 1, "99");
    app.prompts().answer(Answer::Yes).answer(Answer::No);
    ASSERT_TRUE(copyPlanForStudent(app.state(), sidorov, groupP, 0, true));
    EXPECT_EQ(grades(sidorov, 0).size(), 4);
    EXPECT_EQ(scalar("SELECT count(*) FROM EXAM_PRAK WHERE ID=?1", {sidorov}), 1);
    EXPECT_TRUE(app.prompts().texts().at(1).startsWith(QStringLiteral(
        "Список дисциплин с оценками и/или список сведений о практиках у данного студента не пуст.")));
    EXPECT_EQ(app.prompts().shown().at(1).message.defaultAnswer, Answer::No); // Enter deletes nothing

    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    ASSERT_TRUE(copyPlanForStudent(app.state(), sidorov, groupP, 0, true));
    EXPECT_EQ(grades(sidorov, 0), (QStringList{"72", "1,5 недели", "18", "36"}));
    EXPECT_EQ(grades(sidorov, 3), QStringList{"99!"}); // another document's grades stay
    EXPECT_EQ(scalar("SELECT count(*) FROM EXAM_PRAK WHERE ID=?1", {sidorov}), 1);
}

TEST_F(PlanCopies, AGroupCopyFillsEverySetButExamsOnlyTheFirst)
{
    const qint64 other = insert("INSERT INTO SPSTUD (IDG, FAM) VALUES (?1, 'Орлов')", {groupP});
    grade(other, philosophy, 1, 1, "1");
    ASSERT_TRUE(copyPlanToGroup(app.state(), groupP, [] { return CopyMode{}; }));
    for (const qint64 student : {sidorov, other}) {
        EXPECT_EQ(grades(student, 0), planHours);
        EXPECT_EQ(grades(student, 1), (QStringList{"72", "1,5 недели", "36"}));
        EXPECT_EQ(grades(student, 2), (QStringList{"72", "1,5 недели", "36"}));
    }
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Копирование выполнено успешно."));

    // Adding the missing lines adds nothing when every line is there.
    const qint64 before = scalar("SELECT count(*) FROM EXAM");
    ASSERT_TRUE(copyPlanToGroup(app.state(), groupP, [] { return CopyMode{.addMissing = true}; }));
    EXPECT_EQ(scalar("SELECT count(*) FROM EXAM"), before);
}

TEST_F(PlanCopies, AGroupCopyIsRefusedOrCancelledWithoutWriting)
{
    bool asked = false;
    const auto choose = [&] {
        asked = true;
        return std::optional<CopyMode>{};
    };
    EXPECT_FALSE(copyPlanToGroup(app.state(), groupB, choose));
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("В выбранной группе \"Б 31\" не заполнен учебный план. Копирование невозможно."));
    EXPECT_FALSE(copyPlanToGroup(app.state(), groupP, choose));
    EXPECT_TRUE(asked);
    EXPECT_EQ(scalar("SELECT count(*) FROM EXAM"), 0);
}

TEST_F(PlanCopies, AFailedGroupCopyRollsBackEveryStudent)
{
    app.expectLoggedFailures = true;
    const qint64 other = insert("INSERT INTO SPSTUD (IDG, FAM) VALUES (?1, 'Орлов')", {groupP});
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON EXAM WHEN new.ID=" + std::to_string(other) +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(copyPlanToGroup(app.state(), groupP, [] { return CopyMode{}; }));
    EXPECT_EQ(scalar("SELECT count(*) FROM EXAM"), 0);
    EXPECT_EQ(app.prompts().shown().back().message.icon, Icon::Critical);
}

TEST_F(PlanCopies, APlanIsAppendedToOtherGroupsWithoutASecondExam)
{
    const qint64 empty = insert("INSERT INTO SPGRUP (NAIM) VALUES ('Новая')", {});
    insert("INSERT INTO SPNAGR (IDG, IDD, CH, SORT) VALUES (?1, ?2, '5', 1)", {groupB, exam});
    app.prompts().answer(Answer::Yes);
    const int copied = copyPlanToGroups(app.state(), groupP,
                                        {{groupP, "П 31"}, {groupB, " Б 31 "}, {empty, "Новая"}}, false);
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(app.prompts().texts(),
              QStringList{QStringLiteral(
                  "Учебный план для группы Б 31 уже был введен. Все равно скопировать перечень "
                  "дисциплин в эту группу (дисциплины будут добавлены к существующим)?")});
    EXPECT_EQ(scalar("SELECT count(*) FROM SPNAGR WHERE IDG=?1", {groupB}), 4);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPNAGR WHERE IDG=?1", {empty}), 4);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPNAGR WHERE IDG=?1 AND SORT<>IDN", {empty}), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM SPNAGR WHERE IDG=?1", {groupP}), 4);
}

class Totals : public Rules
{
protected:
    QStringList planRows()
    {
        QStringList rows;
        for (const sql::Row& row :
             db().select("SELECT SPPRED.NAIM, SPNAGR.CH FROM SPNAGR LEFT JOIN SPPRED ON "
                         "SPPRED.IDD=SPNAGR.IDD WHERE IDG=?1 ORDER BY SORT",
                         {groupP}))
            rows.append(row.text(u"NAIM").left(5) + QStringLiteral(" ") + row.text(u"CH"));
        return rows;
    }
};

TEST_F(Totals, HoursAreReadAsTheTotalsCountThem)
{
    const std::pair<const char*, double> cases[] = {
        {"72", 72}, {"1,5 недели", 54}, {"2 недели", 72}, {"х", 0}, {"", 0}, {" 12,5", 12.5}};
    for (const auto& [text, hours] : cases)
        EXPECT_EQ(hoursOf(QString::fromUtf8(text)), hours) << text;
}

TEST_F(Totals, AnAppendedTotalGoesLastAndGetsTheClassroomRow)
{
    // The plan's SORT values exceed the keys: a total placed by its own key would stand on top.
    db().execute("UPDATE SPNAGR SET SORT=SORT+100");
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    const std::optional<qint64> row = totalHoursOfPlan(app.state(), {.groupId = groupP, .listHasRows = true});
    ASSERT_TRUE(row);
    EXPECT_EQ(planRows(),
              (QStringList{"Основ 72", "Истор 1,5 недели", "Госуд 18", "Истор 36", "ВСЕГО 162", "в том "}));
    // Both added rows count as rows of the diploma, not of the driving school, from the start.
    EXPECT_EQ(scalar("SELECT count(*) FROM SPNAGR WHERE IDG=?1 AND IDD IN (?2, ?3) AND Auto=0",
                     {groupP, total, classroom}),
              2);

    // Again on the total row: the same sum, no second classroom row.
    app.prompts().answer(Answer::Yes);
    ASSERT_EQ(totalHoursOfPlan(app.state(), {.groupId = groupP, .selectedRow = *row, .listHasRows = true}),
              row);
    EXPECT_EQ(planRows().size(), 6);
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Рассчитать ВСЕГО часов теоретического обучения и вписать в "
                             "текущую строку? В сумму будут включены часы, указанные в "
                             "строках выше."));
}

TEST_F(Totals, ASelectedTotalCountsTheRowsAboveAndMakesRoomBelow)
{
    const qint64 sumRow = insert("INSERT INTO SPNAGR (IDG, IDD, SORT) VALUES (?1, ?2, 3)", {groupP, total});
    db().execute("UPDATE SPNAGR SET SORT=SORT+1 WHERE IDG=?1 AND SORT>=3 AND IDN<>?2", {groupP, sumRow});
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    ASSERT_TRUE(
        totalHoursOfPlan(app.state(), {.groupId = groupP, .selectedRow = sumRow, .listHasRows = true}));
    EXPECT_EQ(planRows(),
              (QStringList{"Основ 72", "Истор 1,5 недели", "ВСЕГО 126", "в том ", "Госуд 18", "Истор 36"}));
}

TEST_F(Totals, GradeTotalsKeepToTheirSetAndDrivingSchoolsUseItogo)
{
    db().execute("UPDATE SPGRUP SET date_SA='2024-01-01' WHERE IDG=?1", {groupB});
    const qint64 itogo = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Итого', 1)", {});
    grade(ivanov, philosophy, 2, 1, "10");
    grade(ivanov, philosophy, 0, 2, "500");
    grade(ivanov, history, 2, 3, "2 недели");
    app.prompts().answer(Answer::Yes);
    const std::optional<qint64> row =
        totalHoursOfGrades(app.state(), {.studentId = ivanov, .groupId = groupB, .gradeSet = 2});
    ASSERT_TRUE(row);
    EXPECT_EQ(db().scalar("SELECT CH FROM EXAM WHERE IDE=?1", {*row}).toString(), QStringLiteral("82"));
    EXPECT_EQ(scalar("SELECT IDD FROM EXAM WHERE IDE=?1", {*row}), itogo);
    EXPECT_EQ(scalar("SELECT SORT FROM EXAM WHERE IDE=?1", {*row}), *row);
    EXPECT_EQ(db().scalar("SELECT ifnull(Auto, 'Null') FROM EXAM WHERE IDE=?1", {*row}).toString(), u"0");
    EXPECT_EQ(scalar("SELECT IDB FROM EXAM WHERE IDE=?1", {*row}),
              scalar("SELECT IDB FROM SPBALL WHERE OCEN='х'"));
    EXPECT_EQ(scalar("SELECT count(*) FROM EXAM WHERE IDD=?1", {classroom}), 0);
}

TEST_F(Totals, AFailedWriteLeavesThePlanAsItWas)
{
    app.expectLoggedFailures = true;
    db().execute(
        "CREATE TRIGGER refuse BEFORE UPDATE OF CH ON SPNAGR BEGIN SELECT RAISE(ABORT, 'refused'); END");
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    EXPECT_FALSE(totalHoursOfPlan(app.state(), {.groupId = groupP, .listHasRows = true}));
    EXPECT_EQ(planRows().size(), 4);
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("Произошла ошибка во время записи итогового значения в базу данных: ")));
}

TEST_F(Totals, MissingTotalLineOrStudentStopsWithItsMessage)
{
    EXPECT_FALSE(totalHoursOfGrades(app.state(), {.listHasRows = false}));
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Список студентов пуст.")));
    db().execute("DELETE FROM SPPRED WHERE IDD=?1", {total});
    EXPECT_FALSE(totalHoursOfPlan(app.state(), {.groupId = groupP, .listHasRows = true}));
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("В справочнике дисциплин не найдена строка \"ВСЕГО часов теоретического обучения:\". "
                       "Добавьте значение в справочник с типом \"Заголовок раздела\""));
    EXPECT_EQ(planRows().size(), 4);
}

} // namespace
} // namespace gv::test
