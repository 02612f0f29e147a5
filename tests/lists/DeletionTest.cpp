#include "Fixture.h"

#include "books/BookQuery.h"
#include "core/lists/ListSources.h"
#include "database/Schema.h"
#include "lists/ListDefinitions.h"
#include "lists/ListWindow.h"
#include "lists/RowDeletion.h"
#include "recordcard/CardLayouts.h"
#include "studentcard/StudentLayouts.h"

#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace gv::test {
namespace {

using namespace gv::lists;

class Deletion : public ListsFixture
{
protected:
    qint64 count(const char* sql, const sql::Params& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
    // Deletes the row through its window by the Delete key, as the user does, answering Yes.
    void pressDelete(Table table, ListNo list, qint64 owner, qint64 id)
    {
        ListWindow window(app.state(), {}, table, 0);
        window.show();
        if (list != ListNo::Main)
            window.selectRow(ListNo::Main, owner);
        window.selectRow(list, id);
        ASSERT_EQ(window.selectedId(list), id);
        window.view(list)->setFocus();
        app.prompts().clear();
        app.prompts().answer(Answer::Yes).answer(Answer::Yes);
        QTest::keyClick(window.view(list), Qt::Key_Delete);
    }
    int deleteStudent(const ListDefinition& def, qint64 id, const QString& text)
    {
        return deleteRows(app.state(), def, ListNo::Main, 1, {{id, text}}).deleted;
    }
};

// A row that another table names stays, and the refusal names that table; the same row goes once
// nothing names it.
TEST_F(Deletion, RowsStillInUseAreRefusedNamingTheirUser)
{
    const qint64 speciality = insert("INSERT INTO SPOTD (NAIM) VALUES ('Информатика')", {});
    const qint64 orientation =
        insert("INSERT INTO NAPRAV (name, ido) VALUES ('Математика, информационные науки и технологии', ?1)",
               {speciality});
    insert("INSERT INTO NAPRAV (name, ido) VALUES ('Программирование', ?1)", {speciality});
    const qint64 group =
        insert("INSERT INTO SPGRUP (NAIM, IDO, IDNAR) VALUES ('И 41', ?1, ?2)", {speciality, orientation});
    const qint64 house = insert("INSERT INTO SPTPGR (NAIM) VALUES ('Типография «Знак»')", {});
    const qint64 receipt =
        insert("INSERT INTO BLANK_DOC (idt, tipDoc, dateDoc) VALUES (?1, 0, '2026-01-01')", {house});
    const qint64 code = insert("INSERT INTO SPSHABLON (CodNP) VALUES ('99.99.99 Проверочная')", {});
    db().execute("UPDATE SPSTUD SET specDoc=?1 WHERE ID=?2", {code, sidorov});
    const qint64 planOnly = insert("INSERT INTO SPGRUP (NAIM) VALUES ('Я 99')", {});
    insert("INSERT INTO SPNAGR (IDG, IDD, SORT) VALUES (?1, ?2, 1)", {planOnly, philosophy});

    const struct
    {
        const char* name;
        Table table;
        ListNo list;
        qint64 owner;
        qint64 id;
        QString text;
        QString user;
        std::function<void()> release; // makes the row free
    } cases[] = {
        {"orientation of a group", Table::Specialities, ListNo::Detail, speciality, orientation,
         "Математика, информационные науки и технологии", "Учебные группы",
         [&] { db().execute("DELETE FROM SPGRUP WHERE IDG=?1", {group}); }},
        {"printing house of a receipt", Table::PrintingHouses, ListNo::Main, 0, house, "Типография «Знак»",
         "Реестр бланков", [&] { db().execute("DELETE FROM BLANK_DOC WHERE IDBD=?1", {receipt}); }},
        {"code of a student's register tab", Table::SpecialityCodes, ListNo::Main, 0, code, "99.99.99",
         "Студенты", [&] { db().execute("UPDATE SPSTUD SET specDoc=NULL WHERE ID=?1", {sidorov}); }},
        {"group with a plan only", Table::Groups, ListNo::Main, 0, planOnly, "Я 99", "Учебный план",
         [&] { db().execute("DELETE FROM SPNAGR WHERE IDG=?1", {planOnly}); }},
        {"speciality with an orientation", Table::Specialities, ListNo::Main, 0, speciality, "Информатика",
         "Направленность специальности/профессии",
         [&] { db().execute("DELETE FROM NAPRAV WHERE ido=?1", {speciality}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ListDefinition def = defineList(c.table, 0, 1, OfficeKind::MicrosoftOffice);
        const ListPart& part = def.list(c.list);
        const std::string exists =
            ("SELECT count(*) FROM " + part.tableName + " WHERE " + part.keyField + "=?1").toStdString();
        pressDelete(c.table, c.list, c.owner, c.id);
        EXPECT_EQ(app.prompts().lastText(), "Невозможно удалить строку \"" + c.text +
                                                "\", так как она используется в справочнике \"" + c.user +
                                                "\".");
        EXPECT_EQ(db().scalar(exists, {c.id}).toLongLong(), 1);
        c.release();
        pressDelete(c.table, c.list, c.owner, c.id);
        EXPECT_EQ(db().scalar(exists, {c.id}).toLongLong(), 0) << app.prompts().lastText().toStdString();
    }
}

TEST_F(Deletion, AStudentsPracticeRecordsGoWithTheStudentOnlyWhenConfirmed)
{
    insert("INSERT INTO EXAM_PRAK (ID, typePr, place) VALUES (?1, 1, 'Завод')", {sidorov});
    app.prompts().answer(Answer::Yes).answer(Answer::No);
    const ListDefinition students = defineList(Table::Students, 0, 1, OfficeKind::MicrosoftOffice);
    EXPECT_EQ(deleteStudent(students, sidorov, QStringLiteral("Сидоров")), 0);
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Cтрока \"Сидоров\" используется в справочнике \"Сведения о "
                                                 "прохождении практики\". Все равно удалить?")));
    EXPECT_EQ(count("SELECT count(*) FROM EXAM_PRAK WHERE ID=?1", {sidorov}), 1);

    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    EXPECT_EQ(deleteStudent(students, sidorov, QStringLiteral("Сидоров")), 1);
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE ID=?1", {sidorov}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM EXAM_PRAK WHERE ID=?1", {sidorov}), 0)
        << "no record is left behind";
}

// Every list field of every card holds the key of a row of the table its list is read from; each
// such column must be among the link columns that the deletion checks.
TEST(LinkColumns, EveryCardFieldThatHoldsAnotherRowsKeyIsChecked)
{
    std::vector<std::pair<QString, card::CardLayout>> layouts;
    for (int no = 0; no < tableCount; ++no)
        if (const card::CardDefinition* definition = card::cardDefinition(static_cast<Table>(no)))
            for (const bool newRow : {true, false})
                for (const int kind : {0, 1, 2, 3, 4})
                    layouts.emplace_back(definition->tableName,
                                         definition->layout({.newRow = newRow, .documentKind = kind}));
    for (const student::TabSet set : student::allSets)
        for (const bool retraining : {false, true})
            layouts.emplace_back(QStringLiteral("SPSTUD"), student::layoutOf(set, retraining, false));

    const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\w+)"),
                                  QRegularExpression::CaseInsensitiveOption);
    int checked = 0;
    for (const auto& [table, layout] : layouts) {
        for (const card::FieldDescription& field : layout) {
            if (field.KindCode != card::FieldKind::List || field.FieldName.isEmpty())
                continue;
            const ListSourceEntry* source = ListSource(field.LengthOrList);
            if (!source)
                continue; // a fixed list or a classifier: positions, not rows
            const QString target =
                from.match(QString::fromUtf8(source->query.data(), qsizetype(source->query.size())))
                    .captured(1);
            if (database::findField(target.toStdString(), source->keyField.toString().toStdString()) !=
                &database::keyOf(target.toStdString()))
                continue;
            bool listed = false;
            for (const database::Link& link : database::schemaLinks())
                listed = listed ||
                         (database::nameOf(link.table).compare(table, Qt::CaseInsensitive) == 0 &&
                          database::nameOf(link.field).compare(field.FieldName, Qt::CaseInsensitive) == 0 &&
                          database::nameOf(link.target).compare(target, Qt::CaseInsensitive) == 0);
            EXPECT_TRUE(listed)
                << (table + u'.' + field.FieldName + QStringLiteral(" -> ") + target).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

} // namespace
} // namespace gv::test

#include "studentcard/StudentCardDialog.h"
#include "studentcard/StudentEditor.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

namespace gv::test {
namespace {

// Повторов of "Пр 41" printed his title on blank 0000003 under number 10234, and is deleted by the
// Delete key of the students window: the question names his diploma, its numbers stay taken, and
// the register names him beside the blank it keeps issued.
TEST_F(Deletion, AStudentWhoHoldsADocumentIsNamedSoAndHisNumbersAreNeverProposedAgain)
{
    useDatabase(app, database::Content::Sample);
    constexpr qint64 group = 3;
    const qint64 povtorov =
        insert("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, REGNOM, DIPL) VALUES (?1, 'Повторов', "
               "'Пётр', 'Ильич', '10234', '123456 0000003')",
               {group});
    db().execute(
        "UPDATE BLANK SET status = 1, dateVid = '2026-06-30' WHERE IDBD = 1 AND nomser = '123456 0000003'");
    {
        ListWindow window(app.state(), {}, Table::Students, 0);
        window.show();
        choose(child<QComboBox>(&window, QStringLiteral("Cm1")), QStringLiteral("Пр 41"));
        window.selectRow(ListNo::Main, povtorov);
        ASSERT_EQ(window.selectedId(ListNo::Main), povtorov);
        window.view(ListNo::Main)->setFocus();
        app.prompts().clear();
        app.prompts().answer(Answer::Yes);
        QTest::keyClick(window.view(ListNo::Main), Qt::Key_Delete);
    }
    ASSERT_EQ(app.prompts().texts().size(), 1) << app.prompts().texts().join(u'|').toStdString();
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("Студенту \"Повторов Пётр Ильич\" выданы документы: диплом — регистрационный номер "
                       "10234, бланк 123456 0000003. Их номера останутся занятыми: программа не предложит "
                       "их другим студентам.\r\n\r\nУдалить выделенную строку?"));
    EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE ID = ?1", {povtorov}), 0);
    const auto blank =
        db().first("SELECT status, comment FROM BLANK WHERE IDBD = 1 AND nomser = '123456 0000003'");
    EXPECT_EQ(blank->integer(u"status"), 1);
    EXPECT_TRUE(blank->text(u"comment").contains(QStringLiteral("Повторов Пётр Ильич")));

    // "+" in "Пр 41": a new student's card proposes the numbers after his.
    app.prompts().clear();
    db().execute("UPDATE SPGRUP SET frdo = 0 WHERE IDG = ?1", {group}); // no register tab to fill
    student::StudentCardDialog card(
        app.state(), {.TableNo = Table::Students, .CurrentRecordId = 0, .CurrentGroupId = group}, nullptr);
    student::StudentEditor& editor = card.editor();
    const auto proposed = [&](const char* column) {
        return editor.model(student::TabSet::Personal)
            .text(editor.fieldOfColumn(student::TabSet::Personal, QString::fromLatin1(column)));
    };
    EXPECT_EQ(proposed("REGNOM"), QStringLiteral("10235"));
    EXPECT_EQ(proposed("DIPL"), QStringLiteral("123456 0000004"));
    // His number typed by hand is asked about as another student's is.
    editor.setValue(student::TabSet::Personal,
                    editor.fieldOfColumn(student::TabSet::Personal, QStringLiteral("REGNOM")),
                    QStringLiteral("10234"));
    editor.setValue(student::TabSet::Personal,
                    editor.fieldOfColumn(student::TabSet::Personal, QStringLiteral("FAM")),
                    QStringLiteral("Новиков"));
    editor.setValue(student::TabSet::Personal,
                    editor.fieldOfColumn(student::TabSet::Personal, QStringLiteral("IM")),
                    QStringLiteral("Никита"));
    app.prompts().answer(Answer::No); // corrected by hand
    EXPECT_EQ(editor.ok(), student::StudentEditor::OkResult::Stopped);
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("Такой регистрационный номер диплома имеется у студента \"Повторов Пётр Ильич (запись "
                       "удалена)\" в группе \"Пр 41\". Рекомендуем Вам исправить номер, следующий "
                       "регистрационный номер по порядку: 10235.")))
        << app.prompts().lastText().toStdString();
    editor.setModified(false);
}

// A further-education holder's title blank is named with his own document, not as a diploma's.
TEST_F(Deletion, AFurtherEducationHoldersBlankIsNamedWithHisDocument)
{
    useDatabase(app, database::Content::Sample);
    const qint64 group = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = 'П 31'").toLongLong();
    struct Case
    {
        const char* numberColumn;
        QString said;
    };
    const Case cases[] = {
        {"regnomDoc", QStringLiteral("диплом о профессиональной переподготовке — регистрационный номер ПК-9, "
                                     "бланк 0078 00001299")},
        {"regnomUd", QStringLiteral("удостоверение — регистрационный номер ПК-9, бланк 0078 00001299")},
    };
    for (const Case& c : cases) {
        const std::string sql = QStringLiteral("INSERT INTO SPSTUD (IDG, FAM, IM, %1, DIPL) VALUES (?1, "
                                               "'Курсов', 'Иван', 'ПК-9', '0078 00001299')")
                                    .arg(QString::fromLatin1(c.numberColumn))
                                    .toStdString();
        const qint64 id = insert(sql.c_str(), {group});
        ListWindow window(app.state(), {}, Table::Students, 0);
        window.show();
        choose(child<QComboBox>(&window, QStringLiteral("Cm1")), QStringLiteral("П 31"));
        window.selectRow(ListNo::Main, id);
        ASSERT_EQ(window.selectedId(ListNo::Main), id);
        window.view(ListNo::Main)->setFocus();
        app.prompts().clear();
        app.prompts().answer(Answer::Yes);
        QTest::keyClick(window.view(ListNo::Main), Qt::Key_Delete);
        EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("выданы документы: ") + c.said +
                                                      QStringLiteral(". Их номера")))
            << app.prompts().lastText().toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM SPSTUD WHERE ID = ?1", {id}), 0);
    }
}

// A registration book records every document issued: the row of a holder deleted from the list stays
// in each book that listed him, as it was, after the living holders and by registration number.
TEST_F(Deletion, ADeletedHoldersRowsStayInEveryRegistrationBook)
{
    useDatabase(app, database::Content::Sample);
    constexpr qint64 group = 3;
    db().execute("UPDATE SPGRUP SET Dat = '2026-06-30', DatMed = '2026-07-01' WHERE IDG = ?1", {group});
    const auto holder = [&](const char* surname, const char* number) {
        return insert(
            "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, REGNOM, REGNOMF, DIPL, PRIL, REGNOMMED, "
            "NOMMED, regnomSvid, seriasvid, datesvid, Dat) VALUES (?1, ?2, 'Пётр', 'Ильич', ?3, ?3, "
            "'123456 0000003', '123456 0000004', ?3, '77', ?3, '5555 01', '2026-06-29', "
            "'2026-05-20')",
            {group, QString::fromUtf8(surname), QString::fromUtf8(number)});
    };
    const qint64 later = holder("Последов", "10236");
    const qint64 earlier = holder("Повторов", "10234");
    const std::vector<int> kinds{0, 1, 3, 4};
    const auto book = [&](int kind) {
        return books::loadBook(db(), {.kind = kind, .withGrades = false}, app.prompts());
    };
    const auto rowOf = [](const books::BookTable& table, qint64 id) {
        for (std::size_t r = 0; r < table.ids.size(); ++r)
            if (table.ids[r] == id)
                return table.cells[r];
        return QStringList{};
    };
    std::vector<std::pair<QStringList, QStringList>> before;
    std::vector<std::size_t> living;
    for (int kind : kinds) {
        const books::BookTable table = book(kind);
        before.emplace_back(rowOf(table, earlier), rowOf(table, later));
        ASSERT_FALSE(before.back().first.isEmpty()) << kind;
        living.push_back(table.ids.size() - 2);
    }
    for (const qint64 id : {later, earlier}) {
        ListWindow window(app.state(), {}, Table::Students, 0);
        window.show();
        choose(child<QComboBox>(&window, QStringLiteral("Cm1")), QStringLiteral("Пр 41"));
        window.selectRow(ListNo::Main, id);
        ASSERT_EQ(window.selectedId(ListNo::Main), id);
        window.view(ListNo::Main)->setFocus();
        app.prompts().clear();
        app.prompts().answer(Answer::Yes);
        QTest::keyClick(window.view(ListNo::Main), Qt::Key_Delete);
        ASSERT_EQ(count("SELECT count(*) FROM SPSTUD WHERE ID = ?1", {id}), 0);
    }
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const books::BookTable table = book(kinds[k]);
        ASSERT_EQ(table.ids.size(), living[k] + 2) << kinds[k];
        EXPECT_EQ(table.cells[living[k]], before[k].first) << kinds[k];
        EXPECT_EQ(table.cells[living[k] + 1], before[k].second) << kinds[k];
        EXPECT_LT(table.ids[living[k]], 0);
    }
    // The diploma book's row as it was printed: number, name and the date of issue.
    const QStringList& kept = book(0).cells[living[0]];
    EXPECT_TRUE(kept.contains(QStringLiteral("10234")));
    EXPECT_TRUE(kept.contains(QStringLiteral("Повторов")));
    EXPECT_TRUE(kept.contains(QStringLiteral("30.06.2026")));
    // Another group's book does not list them; a number range lists the one it holds.
    const auto keptCount = [&](const books::BookRequest& request) {
        const std::vector<qint64> ids = books::loadBook(db(), request, app.prompts()).ids;
        return std::count_if(ids.begin(), ids.end(), [](qint64 id) { return id < 0; });
    };
    EXPECT_EQ(keptCount({.kind = 0, .groupId = 1, .withGrades = false}), 0);
    EXPECT_EQ(keptCount({.kind = 0, .groupId = group, .withGrades = false}), 2);
    books::FilterBounds range;
    range[2] = range[3] = QStringLiteral("10236");
    EXPECT_EQ(keptCount({.kind = 0, .bounds = range, .withGrades = false}), 1);
}

// A kept row is the book's row as it was: the book's period filter takes or leaves it by his
// document's date, as it does the living holders' rows, and his grades stay in their columns.
TEST_F(Deletion, ADeletedHoldersKeptRowKeepsItsGradesAndFollowsThePeriodFilter)
{
    useDatabase(app, database::Content::Sample);
    constexpr qint64 group = 3;
    db().execute("UPDATE SPGRUP SET Dat = '2026-06-30', DatMed = '2026-07-01' WHERE IDG = ?1", {group});
    const qint64 id = insert("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, REGNOM, REGNOMF, REGNOMMED) VALUES "
                             "(?1, 'Удалённов', 'Пётр', 'Ильич', '10240', '10240', '10240')",
                             {group});
    const qint64 grade = db().scalar("SELECT IDB FROM SPBALL WHERE OCEN = '5'").toLongLong();
    const qint64 own = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Редкая_дисциплина', 0)", {});
    const qint64 shared = insert("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Общая дисциплина', 0)", {});
    for (const qint64 line : {own, shared})
        insert("INSERT INTO EXAM (ID, IDD, IDB, CH, VidDokum) VALUES (?1, ?2, ?3, '72', 0)",
               {id, line, grade});
    const books::BookRequest graded{.kind = 0, .groupId = group};
    const auto rowOf = [](const books::BookTable& table, qint64 key) {
        for (std::size_t r = 0; r < table.ids.size(); ++r)
            if (table.ids[r] == key)
                return table.cells[r];
        return QStringList{};
    };
    const books::BookTable before = books::loadBook(db(), graded, app.prompts());
    const QStringList row = rowOf(before, id);
    ASSERT_TRUE(row.contains(QStringLiteral(" 5"))) << row.join(u'|').toStdString();

    // Deleted from the grades window: every list that deletes students keeps their book rows.
    ListWindow window(app.state(), {}, Table::Grades, 0);
    window.show();
    choose(child<QComboBox>(&window, QStringLiteral("Cm1")), QStringLiteral("Пр 41"));
    window.selectRow(ListNo::Main, id);
    ASSERT_EQ(window.selectedId(ListNo::Main), id);
    window.view(ListNo::Main)->setFocus();
    app.prompts().clear();
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    QTest::keyClick(window.view(ListNo::Main), Qt::Key_Delete);
    ASSERT_EQ(count("SELECT count(*) FROM SPSTUD WHERE ID = ?1", {id}), 0);
    ASSERT_EQ(count("SELECT count(*) FROM EXAM WHERE ID = ?1", {id}), 0);

    // His grades in their columns, the column of the discipline only he had included.
    const books::BookTable after = books::loadBook(db(), graded, app.prompts());
    EXPECT_EQ(after.captions(), before.captions());
    ASSERT_FALSE(after.ids.empty());
    EXPECT_LT(after.ids.back(), 0);
    EXPECT_EQ(after.cells.back(), row);

    const auto keptCount = [&](int kind, const char* from, const char* to) {
        books::FilterBounds bounds;
        const std::pair<int, int> slots = kind == 0 ? std::pair{0, 1} : std::pair{4, 5};
        bounds[slots.first] = QString::fromLatin1(from);
        bounds[slots.second] = QString::fromLatin1(to);
        const std::vector<qint64> ids =
            books::loadBook(db(), {.kind = kind, .bounds = bounds, .withGrades = false}, app.prompts()).ids;
        return std::count_if(ids.begin(), ids.end(), [](qint64 key) { return key < 0; });
    };
    struct Period
    {
        int kind;
        const char* from;
        const char* to;
        long kept;
    };
    for (const Period& period :
         {Period{0, "01.06.2026", "30.06.2026", 1}, Period{0, "01.01.2025", "31.12.2025", 0},
          Period{0, "01.07.2026", "31.12.2026", 0}, Period{1, "01.07.2026", "01.07.2026", 1},
          Period{1, "01.06.2026", "30.06.2026", 0}})
        EXPECT_EQ(keptCount(period.kind, period.from, period.to), period.kept)
            << period.kind << ' ' << period.from << '-' << period.to;
}

} // namespace
} // namespace gv::test
