#include "Fixture.h"

#include "lists/ListWindow.h"
#include "studentcard/StudentEditor.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

namespace gv::test {
namespace {

using namespace gv::lists;

// The sample college through the real schema and the real windows.
class SampleCollege : public SampleDatabaseFixture
{
protected:
    std::unique_ptr<ListWindow> open(Table table, int family = 0)
    {
        auto window = std::make_unique<ListWindow>(app.state(), ListServices{}, table, family);
        window->show();
        return window;
    }
    static QStringList items(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }
    qint64 count(const char* sql) { return db().scalar(sql).toLongLong(); }
};

TEST_F(SampleCollege, StudentsAndTheirGroups)
{
    auto window = open(Table::Students);
    EXPECT_EQ(window->model(ListNo::Main)->columnCount(), 42);
    EXPECT_EQ(items(window->groupCombo()), (QStringList{"Б 31", "З 31", "З 41", "П 31", "Пр 41", "Тр 1"}));
    EXPECT_GT(window->model(ListNo::Main)->rowCount(), 0);
}

TEST_F(SampleCollege, GradesOfAStudent)
{
    auto window = open(Table::Grades, 0);
    choose(window->groupCombo(), QStringLiteral("Б 31"));
    const int row = [&] {
        for (int r = 0; r < window->model(ListNo::Main)->rowCount(); ++r)
            if (window->model(ListNo::Main)->cell(r, 1) == QStringLiteral("Примерова"))
                return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    window->selectRow(ListNo::Main, window->model(ListNo::Main)->idAt(row));
    ListModel* grades = window->model(ListNo::Detail);
    ASSERT_EQ(grades->rowCount(), 51);
    EXPECT_EQ(grades->cell(0, 1), QStringLiteral("Основы философии"));
    EXPECT_EQ(grades->cell(0, 3), QStringLiteral("58"));
    EXPECT_EQ(grades->cell(0, 4), QStringLiteral("хорошо"));
}

// Insert in a grades window opens a new student of the group it shows, numbered in that group: the
// window lists only some groups, so the group travels by its key.
TEST_F(SampleCollege, AStudentAddedFromAGradesWindowIsNumberedInItsGroup)
{
    struct Case
    {
        int family;
        const char* group;
        const char* number;
        const char* blank;
    } cases[] = {
        {0, "Пр 41", "10234", "123456 0000003"}, // 10233 and "123456 0000002" are Студентов's
        {2, "П 31", "2", ""},                    // the register holds no blank of a retraining diploma
    };
    constexpr auto P = student::TabSet::Personal;
    for (const Case& c : cases) {
        QString group;
        QString number;
        QString blank;
        const auto card = [&](const CardRequest& request) {
            student::StudentEditor editor(app.state(), request);
            EXPECT_TRUE(editor.load());
            group = editor.text(P, 0);
            number = editor.text(P, editor.field(P, QStringLiteral("Регистрационный номер")));
            blank = editor.text(P, editor.field(P, QStringLiteral("Серия, номер бланка")));
            return CardResult{};
        };
        ListWindow window(app.state(), ListServices{.openStudentCard = card}, Table::Grades, c.family);
        window.show();
        choose(window.groupCombo(), QString::fromUtf8(c.group));
        ListModel* students = window.model(ListNo::Main);
        ASSERT_GT(students->rowCount(), 0);
        window.selectRow(ListNo::Main, students->idAt(0));
        window.view(ListNo::Main)->setFocus();
        QTest::keyClick(window.view(ListNo::Main), Qt::Key_Insert);
        EXPECT_EQ(group, QString::fromUtf8(c.group));
        EXPECT_EQ(number, QString::fromUtf8(c.number)) << c.group;
        EXPECT_EQ(blank, QString::fromUtf8(c.blank)) << c.group;
    }
}

// The students list's "Регистрационный номер" shows the number of the document each group gives.
TEST_F(SampleCollege, TheStudentsNumberIsThatOfTheDocumentHisGroupGives)
{
    struct Case
    {
        const char* setup;
        const char* group;
        const char* number;
    } cases[] = {
        {nullptr, "Б 31", "10231"},
        {"UPDATE SPSTUD SET regnomDoc = '5' WHERE ID = 4", "П 31", "5"},
        {"UPDATE SPSTUD SET regnomUd = '7', regnomDoc = NULL WHERE ID = 4", "П 31", "7"},
        {"UPDATE SPSTUD SET REGNOM = '10299' WHERE ID = 6", "Тр 1", "2"},
    };
    for (const Case& c : cases) {
        if (c.setup)
            db().execute(c.setup);
        auto window = open(Table::Students);
        choose(window->groupCombo(), QString::fromUtf8(c.group));
        ListModel* students = window->model(ListNo::Main);
        int column = -1;
        for (int k = 0; k < students->columnCount(); ++k)
            if (students->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString() ==
                QStringLiteral("Регистрационный номер"))
                column = k;
        ASSERT_GE(column, 0);
        ASSERT_EQ(students->rowCount(), 1);
        EXPECT_EQ(students->cell(0, column + 1), QString::fromUtf8(c.number)) << c.group;
    }
}

TEST_F(SampleCollege, SearchThroughAllGroups)
{
    auto window = open(Table::Students);
    choose(window->groupCombo(), QStringLiteral("Б 31"));
    SearchState search{
        .text = QStringLiteral("студ"),
        .fieldId = static_cast<int>(
            db().scalar("SELECT IDNT FROM NAMETABLE WHERE nomTable=3 ORDER BY IDNT").toLongLong()),
        .allSections = true};
    app.state().search.cursor.startPass();
    EXPECT_TRUE(window->findNext(search));
    EXPECT_EQ(window->groupCombo()->currentText(), QStringLiteral("Пр 41"));
    const int current = window->view(ListNo::Main)->currentIndex().row();
    EXPECT_EQ(window->model(ListNo::Main)->cell(current, 1), QStringLiteral("Студентов"));
    EXPECT_FALSE(window->findNext(search));
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Поиск завершен."));
}

TEST_F(SampleCollege, DeletingAGroupAndAStudent)
{
    auto groups = open(Table::Groups);
    const qint64 b31 = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM='Б 31'").toLongLong();
    groups->selectRow(ListNo::Main, b31);
    groups->view(ListNo::Main)->setFocus();
    app.prompts().answer(Answer::Yes);
    groups->command(QStringLiteral("keyDel"));
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Невозможно удалить строку \"Б 31\"")));

    auto students = open(Table::Students);
    choose(students->groupCombo(), QStringLiteral("Б 31"));
    students->view(ListNo::Main)->setFocus();
    const qint64 before = count("SELECT count(*) FROM EXAM");
    app.prompts().answer(Answer::Yes).answer(Answer::Yes);
    students->command(QStringLiteral("keyDel"));
    EXPECT_EQ(before, 193);
    EXPECT_EQ(count("SELECT count(*) FROM EXAM"), 142);
}

// The selected total row is filled, also when its line was renamed in another letter case.
TEST_F(SampleCollege, HourTotalOfAPlan)
{
    const std::pair<const char*, const char*> lines[] = {
        {"ВСЕГО часов теоретического обучения:", "в том числе аудиторных часов:"},
        {"Всего часов теоретического обучения:", "В том числе аудиторных часов:"},
    };
    for (const auto& [name, classroom] : lines) {
        db().execute("UPDATE SPPRED SET NAIM=?1 WHERE NAIM='ВСЕГО часов теоретического обучения:'",
                     {QString::fromUtf8(name)});
        db().execute("UPDATE SPPRED SET NAIM=?1 WHERE NAIM='в том числе аудиторных часов:'",
                     {QString::fromUtf8(classroom)});
        auto plan = open(Table::StudyPlans);
        choose(plan->groupCombo(), QStringLiteral("Пр 41"));
        const qint64 total = db().scalar("SELECT IDN FROM SPNAGR JOIN SPPRED ON SPPRED.IDD=SPNAGR.IDD WHERE "
                                         "SPPRED.NAIM=?1 AND SPNAGR.IDG=?2",
                                         {QString::fromUtf8(name), plan->selectedGroupId()})
                                 .toLongLong();
        ASSERT_NE(total, 0) << name;
        db().execute("UPDATE SPNAGR SET CH=NULL WHERE IDN=?1", {total});
        const qint64 rows = count("SELECT count(*) FROM SPNAGR");
        plan->selectRow(ListNo::Main, total);
        app.prompts().clear();
        app.prompts().answer(Answer::Yes);
        plan->command(QStringLiteral("keyTotal"));
        EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("и вписать в текущую строку?"))) << name;
        const int current = plan->view(ListNo::Main)->currentIndex().row();
        EXPECT_EQ(plan->model(ListNo::Main)->idAt(current), total) << name;
        EXPECT_EQ(plan->model(ListNo::Main)->cell(current, 3), QStringLiteral("4536")) << name;
        EXPECT_EQ(count("SELECT count(*) FROM SPNAGR"), rows) << name; // the classroom row is there already
    }
}

// The sample college in list windows as large as a 1366 × 768 screen leaves them.
class ColumnWidths : public SampleCollege
{
protected:
    std::unique_ptr<ListWindow> open(Table table, int family = 0)
    {
        auto window = SampleCollege::open(table, family);
        window->resize(1366, 650);
        QApplication::processEvents();
        return window;
    }
    static int section(const QTableView* view, const QString& caption)
    {
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        ADD_FAILURE() << "no column " << caption.toStdString();
        return 0;
    }
    static int columnsWidth(const QTableView* view)
    {
        int sum = 0;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            sum += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
        return sum;
    }
};

TEST_F(ColumnWidths, TheGradesListShowsNamesAndGradesWithoutScrollingSideways)
{
    auto window = open(Table::Grades, 0);
    choose(window->groupCombo(), QStringLiteral("Б 31"));
    QTableView* grades = window->view(ListNo::Detail);
    ASSERT_GT(grades->model()->rowCount(), 0);
    EXPECT_LE(columnsWidth(grades), grades->viewport()->width());
    const int grade = section(grades, QStringLiteral("Итоговая оценка"));
    EXPECT_GE(grades->columnWidth(grade),
              static_cast<const QAbstractItemView*>(grades)->sizeHintForColumn(grade));
    const int name = section(grades, QStringLiteral("Дисциплина"));
    for (const QString& discipline :
         {QStringLiteral("Основы философии"), QStringLiteral("Физическая культура")})
        EXPECT_GT(grades->columnWidth(name), grades->fontMetrics().horizontalAdvance(discipline) + 8)
            << discipline.toStdString();
    expectCaptionsFit(grades);
    expectCaptionsFit(window->view(ListNo::Main));
}

// Lists whose words fit fill their width exactly, captions wrapped rather than cut.
TEST_F(ColumnWidths, ShortListsFillTheirWidthWithCaptionsWrapped)
{
    for (const Table table :
         {Table::SpecialityCodes, Table::Organisations, Table::BlankReceipts, Table::StudyPlans}) {
        SCOPED_TRACE(toInt(table));
        auto window = open(table);
        QTableView* view = window->view(ListNo::Main);
        EXPECT_EQ(columnsWidth(view), view->viewport()->width());
        expectCaptionsFit(view);
    }
}

// A list wider than its window by its shares scrolls sideways, its caption words still whole.
TEST_F(ColumnWidths, WideListsKeepTheirCaptionWordsWhole)
{
    for (const Table table : {Table::Students, Table::Groups}) {
        SCOPED_TRACE(toInt(table));
        auto window = open(table);
        QTableView* view = window->view(ListNo::Main);
        EXPECT_GT(columnsWidth(view), view->viewport()->width());
        expectCaptionsFit(view);
    }
}

} // namespace
} // namespace gv::test
