// A college's first graduation, from an empty working database to the archive, through the main
// window, its list windows and cards, and the real office suite: the organisation, a speciality, a
// group, disciplines and a plan are typed in, the students imported from a spreadsheet, the plan
// totalled and copied, the grades set and imported from a statement, blanks received, register data
// and registration numbers given, diplomas, supplements and the book printed, the register data
// exported, the file archived and opened again. Only the user's answers and file dialogs are scripted.
// Then a second group's grades are imported beside the first's.
// The run is made once in each family of office formats that the organisation can choose.
#include "Journey.h"

#include "core/office/OfficeFormats.h"
#include "import/GradeTemplate.h"

#include <QAction>
#include <QMdiArea>
#include <QTableView>
#include <QToolButton>

#include <map>

namespace gv::test {
namespace {

const QString group = QStringLiteral("Св-41");

const std::vector<std::pair<QString, QString>> plan{
    {QStringLiteral("Основы философии"), QStringLiteral("48")},
    {QStringLiteral("Технология сварочных работ"), QStringLiteral("320")},
    {QStringLiteral("Производственная практика"), QStringLiteral("4 недели")},
};

struct Student
{
    QString surname, name, patronymic, gender, snils, born;
};

const std::vector<Student> students{
    {QStringLiteral("Отличникова"), QStringLiteral("Анна"), QStringLiteral("Сергеевна"),
     QStringLiteral("Женский"), QStringLiteral("112-233-445 95"), QStringLiteral("14.03.2006")},
    {QStringLiteral("Хорошистов"), QStringLiteral("Иван"), QStringLiteral("Петрович"),
     QStringLiteral("Мужской"), QStringLiteral("123-456-789 64"), QStringLiteral("02.11.2005")},
};

const DocumentNumbers diplomaTitle{"REGNOM", nullptr, "PRIL"};
const DocumentNumbers diplomaSupplement{"REGNOM", "PRIL", "DIPL"};

class Graduation : public ::testing::TestWithParam<OfficeKind>, protected ProgramJourney
{
protected:
    void SetUp() override { setUpJourney(); }
    void TearDown() override { tearDownJourney(); }

    // A retraining group with one student, all through the cards; then one grade row typed into the
    // retraining grades window, its discipline completed from the first letters: the row is listed
    // there and belongs to the retraining set alone.
    void typeRetrainingGrade()
    {
        const QString retraining = QStringLiteral("ПК-26");
        addRow("mnuSpravGr",
               {
                   {QStringLiteral("Учебная группа"), retraining},
                   {QStringLiteral("Специальность/профессия"), QStringLiteral("Сварочное производство")},
                   {QStringLiteral("Специальность/профессия (уточненная)"),
                    QStringLiteral("Сварочное производство")},
                   {QStringLiteral("Квалификация"), QStringLiteral("сварщик")},
                   {QStringLiteral("Пройдена переподготовка с"), QStringLiteral("12.01.2026")},
                   {QStringLiteral("Пройдена переподготовка по"), QStringLiteral("29.05.2026")},
                   {QStringLiteral("Выгружать в ФРДО и цифровой реестр документов"), QStringLiteral("нет")},
               });
        // An open window fills its group box once: it is opened again to offer the new group.
        lists::ListWindow* students = openList("mnuSpravStud");
        ASSERT_NE(students, nullptr);
        students->parentWidget()->close();
        students = openList("mnuSpravStud");
        ASSERT_NE(students, nullptr);
        choose(students->groupCombo(), retraining);
        students->view(lists::ListNo::Main)->setFocus();
        press(students, "keyAdd",
              card({{QStringLiteral("Фамилия"), QStringLiteral("Переучкина")},
                    {QStringLiteral("Имя"), QStringLiteral("Вера")},
                    {QStringLiteral("Отчество"), QStringLiteral("Павловна")}}));
        const qint64 student = db().scalar("SELECT ID FROM SPSTUD WHERE FAM = 'Переучкина'").toLongLong();
        ASSERT_GT(student, 0);

        lists::ListWindow* grades = openList("mnuSpravItOcPer");
        ASSERT_NE(grades, nullptr);
        choose(grades->groupCombo(), retraining);
        QTableView* main = grades->view(lists::ListNo::Main);
        main->setFocus();
        main->selectRow(grades->model(lists::ListNo::Main)->rowOf(student));
        grades->view(lists::ListNo::Detail)->setFocus();
        press(grades, "keyAdd", [this](QWidget* modal) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            card::FieldForm* form = modal->findChild<card::FieldForm*>();
            ASSERT_NE(form, nullptr);
            auto* discipline = static_cast<QComboBox*>(form->editor(1));
            discipline->setFocus();
            discipline->lineEdit()->selectAll();
            typeKeys(discipline, QStringLiteral("основы ф"));
            EXPECT_EQ(discipline->currentText(), QStringLiteral("Основы философии (Дисциплина)"));
            QTest::keyClick(discipline, Qt::Key_Tab);
            card({{QStringLiteral("Оценка"), QStringLiteral("отлично")}})(modal);
        });
        EXPECT_EQ(grades->model(lists::ListNo::Detail)->rowCount(), 1);
        EXPECT_EQ(grades->model(lists::ListNo::Detail)->cell(0, 1), QStringLiteral("Основы философии"));
        EXPECT_EQ(db().scalar("SELECT group_concat(VidDokum) FROM EXAM WHERE ID = ?", {student}).toString(),
                  QStringLiteral("1"));
    }

    // Writes the rows to a new workbook and imports it through a list window with the group chosen.
    void importSheet(const char* command, const QString& groupName, const QString& file,
                     const office::Grid& rows)
    {
        const QString path = app.path(file + u'.' + formats.spreadsheet);
        {
            office::Spreadsheet sheet = office::Spreadsheet::create(sharedSuite());
            sheet.setData(0, 0, 0, rows);
            sheet.save(path);
        }
        lists::ListWindow* list = openList(command);
        ASSERT_NE(list, nullptr);
        choose(list->groupCombo(), groupName);
        app.prompts().answerFile(path);
        press(list, "keyImp",
              [](QWidget* dialog) { click(dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))); });
    }

    // A second group's final grades imported after the first group's: each new grade takes a place
    // of its own after its student's rows, and no stored grade changes its place.
    void importSecondGroupGrades(sql::Database& db)
    {
        const QString second = QStringLiteral("Св-42");
        const QStringList names{QStringLiteral("Новикова"), QStringLiteral("Ольга"),
                                QStringLiteral("Игоревна")};
        addRow("mnuSpravGr",
               {{QStringLiteral("Учебная группа"), second},
                {QStringLiteral("Специальность/профессия"), QStringLiteral("Сварочное производство")},
                {QStringLiteral("Специальность/профессия (уточненная)"),
                 QStringLiteral("Сварочное производство")},
                {QStringLiteral("Квалификация"), QStringLiteral("техник")}});
        importSheet("mnuSpravStud", second, QStringLiteral("Приём Св-42"),
                    {{QStringLiteral("Учебная группа"), QStringLiteral("Фамилия"), QStringLiteral("Имя"),
                      QStringLiteral("Отчество")},
                     {second, names[0], names[1], names[2]}});
        const qint64 student = db.scalar("SELECT ID FROM SPSTUD WHERE FAM = ?", {names[0]}).toLongLong();
        ASSERT_GT(student, 0);

        const auto places = [&db] {
            std::map<qint64, QVariant> sort;
            for (const sql::Row& row : db.select("SELECT IDE, SORT FROM EXAM"))
                sort[row.integer(u"IDE")] = row.value(u"SORT");
            return sort;
        };
        const std::map<qint64, QVariant> before = places();
        // Read by the Microsoft family from the student line, by the other from the name columns.
        office::Grid rows{{QStringLiteral("Итоговые оценки")},
                          {QStringLiteral("Студент: ") + names.join(u' ')},
                          {QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
                           QStringLiteral("Дисциплина"), QStringLiteral("Итоговая оценка")}};
        for (const auto& [line, grade] : {std::pair{plan[0].first, QStringLiteral("отлично")},
                                          std::pair{plan[1].first, QStringLiteral("хорошо")}})
            rows.push_back({names[0], names[1], names[2], line, grade});
        importSheet("mnuSpravItOc", second, QStringLiteral("Оценки Новиковой"), rows);
        EXPECT_TRUE(app.prompts().saw(QStringLiteral("Импортировано строк: 2.")));

        std::map<qint64, QVariant> after = places();
        for (const auto& [row, sort] : before)
            EXPECT_EQ(after[row], sort) << "grade row " << row;
        EXPECT_EQ(after.size(), before.size() + 2);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM EXAM WHERE SORT IS NULL").toLongLong(), 0);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM (SELECT 1 FROM EXAM GROUP BY ID, SORT HAVING count(*) > 1)")
                      .toLongLong(),
                  0);
        EXPECT_EQ(db.scalar("SELECT group_concat(IDB > 0) FROM EXAM WHERE ID = ?", {student}).toString(),
                  QStringLiteral("1,1"));
    }

    const OfficeFormats formats = officeFormats(GetParam());
};

// A group's graduation in the order the manual's steps give it, from the organisation to the archive;
// no card refuses a step, and what is printed and uploaded is what the steps entered.
TEST_P(Graduation, FromAnEmptyWorkingDatabaseToTheArchive)
{
    // A first start: no database yet, so the user creates a working one.
    const QString path = app.path(QStringLiteral("gv.mdb"));
    app.prompts().answerChoice(0);
    window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr) << app.prompts().lastText().toStdString();
    EXPECT_EQ(db().path(), path);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SPSTUD").toLongLong(), 0);

    // The organisation, with the blank register and its office suite.
    whenModalShown(card({
        {QStringLiteral("Полное наименование"),
         QStringLiteral("Государственное бюджетное профессиональное "
                        "образовательное учреждение «Северный колледж»")},
        {QStringLiteral("Директор ФИО"), QStringLiteral("Кузнецов Олег Ильич")},
        {QStringLiteral("Наименование населенного пункта"), QStringLiteral("Архангельск")},
        {QStringLiteral("Реестр бланков"), QStringLiteral("да")},
        {QStringLiteral("Офисный пакет"), GetParam() == OfficeKind::LibreOffice
                                              ? QStringLiteral("LibreOffice")
                                              : QStringLiteral("Microsoft Office")},
    }));
    EXPECT_TRUE(window->runCommand(QStringLiteral("frmSpravMe")));
    EXPECT_EQ(app.state().officeKind, GetParam());
    EXPECT_EQ(db().scalar("SELECT FIORUK FROM INF").toString(), QStringLiteral("Кузнецов О.И."));
    EXPECT_EQ(db().scalar("SELECT GORODMED FROM INF").toString(), QStringLiteral("Архангельск"));

    addRow("mnuSpravSpec",
           {
               {QStringLiteral("Краткое наименование"), QStringLiteral("Сварочное производство")},
               {QStringLiteral("Полное наименование"), QStringLiteral("Сварочное производство")},
               {QStringLiteral("Квалификация"), QStringLiteral("техник")},
               {QStringLiteral("Нормативный срок обучения"), QStringLiteral("3 года 10 месяцев")},
               {QStringLiteral("Код специальности"), QStringLiteral("22.02.06 Сварочное производство")},
           });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SPOTD WHERE NAIM = 'Сварочное производство'").toLongLong(),
              1);

    // The group: its refined name, qualification and period come from the speciality chosen.
    addRow("mnuSpravGr",
           {
               {QStringLiteral("Учебная группа"), group},
               {QStringLiteral("Специальность/профессия"), QStringLiteral("Сварочное производство")},
               {QStringLiteral("Дата решения ГЭК"), QStringLiteral("25.06.2026")},
               {QStringLiteral("Протокол ГЭК"), QStringLiteral("12")},
               {QStringLiteral("Дата выдачи документов"), QStringLiteral("30.06.2026")},
               {QStringLiteral("Председатель ГЭК"), QStringLiteral("Морозов П.С.")},
               {QStringLiteral("Источник финансирования обучения"), QStringLiteral("Региональный бюджет")},
           });
    const qint64 groupId = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = ?", {group}).toLongLong();
    ASSERT_GT(groupId, 0);
    EXPECT_EQ(
        db().scalar("SELECT SPEC || ';' || KVAL || ';' || NormTime FROM SPGRUP WHERE IDG = ?", {groupId})
            .toString(),
        QStringLiteral("Сварочное производство;техник;3 года 10 месяцев"));

    const qint64 shipped = db().scalar("SELECT COUNT(*) FROM SPPRED").toLongLong();
    for (const auto& [name, hours] : plan)
        addRow("mnuSpravPredm", {{QStringLiteral("Наименование"), name}});
    ASSERT_EQ(db().scalar("SELECT COUNT(*) FROM SPPRED").toLongLong(),
              shipped + static_cast<qint64>(plan.size()));

    // The plan, in the order of entry.
    lists::ListWindow* planList = openList("mnuSpravPlan");
    ASSERT_NE(planList, nullptr);
    choose(planList->groupCombo(), group);
    for (const auto& [name, hours] : plan)
        press(planList, "keyAdd",
              card({{QStringLiteral("Дисциплина"), name + QStringLiteral(" (Дисциплина)")},
                    {QStringLiteral("Количество часов"), hours}}));
    EXPECT_EQ(planList->model(lists::ListNo::Main)->rowCount(), static_cast<int>(plan.size()));
    EXPECT_EQ(
        db().scalar("SELECT group_concat(CH, ';') FROM (SELECT CH FROM SPNAGR WHERE IDG = ? ORDER BY SORT)",
                    {groupId})
            .toString(),
        QStringLiteral("48;320;4 недели"));
    // The hours of the plan totalled in the plan window, as the plan's step ends.
    planList->view(lists::ListNo::Main)->setFocus();
    planList->view(lists::ListNo::Main)->selectRow(static_cast<int>(plan.size()) - 1);
    app.prompts().answer(Answer::Yes).answer(Answer::Yes); // all rows count; the classroom row below
    press(planList, "keyTotal");
    EXPECT_EQ(
        db().scalar("SELECT group_concat(CH, ';') FROM (SELECT CH FROM SPNAGR WHERE IDG = ? ORDER BY SORT)",
                    {groupId})
            .toString(),
        QStringLiteral("48;320;4 недели;512")) // and "в том числе аудиторных часов:"
        << app.prompts().lastText().toStdString();

    // Two students, imported from the admissions office's spreadsheet; the first will graduate
    // with honours.
    const QString admissions = app.path(QStringLiteral("Приём 2022.") + formats.spreadsheet);
    {
        office::Grid rows{{QStringLiteral("Учебная группа"), QStringLiteral("Фамилия"), QStringLiteral("Имя"),
                           QStringLiteral("Отчество"), QStringLiteral("Дата рождения"),
                           QStringLiteral("СНИЛС"), QStringLiteral("Гражданство получателя (код)")}};
        for (const Student& student : students)
            rows.push_back({group, student.surname, student.name, student.patronymic, student.born,
                            QString(student.snils).remove(u'-').remove(u' '), 643}); // SNILS as bare digits
        office::Spreadsheet sheet = office::Spreadsheet::create(sharedSuite());
        sheet.setData(0, 0, 0, rows);
        sheet.save(admissions);
    }
    lists::ListWindow* studentList = openList("mnuSpravStud");
    ASSERT_NE(studentList, nullptr);
    choose(studentList->groupCombo(), group);
    app.prompts().answerFile(admissions);
    press(studentList, "keyImp",
          [](QWidget* dialog) { click(dialog->findChild<QPushButton*>(QStringLiteral("OKButton"))); });
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("Импортировано строк: 2.")));
    ASSERT_EQ(db().scalar("SELECT COUNT(*) FROM SPSTUD WHERE IDG = ?", {groupId}).toLongLong(), 2);
    const auto studentId = [&](const Student& student) {
        return db().scalar("SELECT ID FROM SPSTUD WHERE FAM = ?", {student.surname}).toLongLong();
    };
    ASSERT_GT(studentId(students[0]), 0);
    // The citizenship code of the sheet, kept as its position in the country list: the cards save as they
    // are.
    EXPECT_EQ(db().scalar("SELECT group_concat(gragd, ';') FROM SPSTUD WHERE IDG = ?", {groupId}).toString(),
              QStringLiteral("186;186"));

    // The plan copied into the students' final grades.
    planList = openList("mnuSpravPlan");
    ASSERT_NE(planList, nullptr);
    press(planList, "keyCopItog",
          [](QWidget* dialog) { click(dialog->findChild<QPushButton*>(QStringLiteral("Ok"))); });
    const auto finalGrades = [&](const Student& student) {
        return db()
            .scalar("SELECT group_concat(x, ';') FROM (SELECT IFNULL(CH, '') || '=' || "
                    "IFNULL((SELECT OCEN FROM SPBALL WHERE SPBALL.IDB = EXAM.IDB), '') AS x "
                    "FROM EXAM WHERE ID = ? AND VidDokum = 0 ORDER BY SORT)",
                    {studentId(student)})
            .toString();
    };
    EXPECT_EQ(finalGrades(students[1]), QStringLiteral("48=;320=;4 недели=;512=;="));

    // Grades by the buttons: all five for the first, four for the second.
    lists::ListWindow* grades = openList("mnuSpravItOc");
    ASSERT_NE(grades, nullptr);
    choose(grades->groupCombo(), group);
    for (int i = 0; i < 2; ++i) {
        QTableView* main = grades->view(lists::ListNo::Main);
        main->setFocus();
        main->selectRow(grades->model(lists::ListNo::Main)->rowOf(studentId(students[i])));
        app.prompts().answer(Answer::Yes);
        press(grades, i == 0 ? "keyBall5" : "keyBall4");
    }
    EXPECT_EQ(finalGrades(students[0]), QStringLiteral("48=5;320=5;4 недели=5;512=5;=5"));
    EXPECT_EQ(finalGrades(students[1]), QStringLiteral("48=4;320=4;4 недели=4;512=4;=4"));

    // The examination statement: the group's import template, filled in by the teacher (the second
    // student got "удовлетворительно" in philosophy), and imported with the numbers noted on it,
    // its grades replacing those of the buttons.
    app.desktop().openedFiles.clear();
    grades->findChild<QAction*>(QStringLiteral("keySchablon"))->trigger();
    ASSERT_EQ(app.desktop().openedFiles.size(), 1) << app.prompts().lastText().toStdString();
    const QString statement = app.desktop().openedFiles.front();
    const import::StatementLayout layout = import::gradeTemplate(db(), groupId).layout;
    {
        office::Spreadsheet sheet = office::Spreadsheet::open(sharedSuite(), statement);
        const office::Grid cells = sheet.usedData(0);
        const int disciplineRow = import::layoutNumber(layout.disciplineRow) - 1;
        const int nameColumn = import::layoutNumber(layout.nameColumn) - 1;
        int philosophy = -1;
        for (int c = 0; c < cells[disciplineRow].size(); ++c)
            if (cells[disciplineRow][c].toString().startsWith(plan[0].first))
                philosophy = c;
        ASSERT_GE(philosophy, 0) << "no column for " << plan[0].first.toStdString();
        bool found = false;
        for (int r = import::layoutNumber(layout.firstStudentRow) - 1; r < cells.size(); ++r)
            if (cells[r].value(nameColumn).toString() == students[1].surname) {
                sheet.setData(0, r, philosophy,
                              {{QStringLiteral("удовлетворительно"), QStringLiteral("хорошо"),
                                QStringLiteral("хорошо")}});
                found = true;
            }
        ASSERT_TRUE(found) << "no row for " << students[1].surname.toStdString();
        sheet.save(statement);
    }
    app.prompts().answerFile(statement);
    whenModalShown([&layout](QWidget* dialog) {
        const std::pair<const char*, QString> numbers[] = {
            {"nom_str_fio", layout.firstStudentRow}, {"Text1", layout.lastStudentRow},
            {"nom_st_fio", layout.nameColumn},       {"Text3", layout.disciplineRow},
            {"Text4", layout.firstDisciplineColumn}, {"Text5", layout.lastDisciplineColumn}};
        for (const auto& [name, number] : numbers)
            typeInto(dialog->findChild<QLineEdit*>(QString::fromLatin1(name)), number);
        dialog->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(layout.threeNameColumns);
        dialog->findChild<QCheckBox*>(QStringLiteral("Check5"))->setChecked(true);
        whenModalShown(
            [](QWidget* review) { click(review->findChild<QPushButton*>(QStringLiteral("OKButton"))); });
        click(dialog->findChild<QPushButton*>(QStringLiteral("Ok")));
    });
    press(grades, "keyImpVed");
    EXPECT_EQ(finalGrades(students[0]), QStringLiteral("48=5;320=5;4 недели=5;512=5;=5"));
    EXPECT_EQ(finalGrades(students[1]), QStringLiteral("48=3;320=4;4 недели=4;512=;="))
        << app.prompts().lastText().toStdString();

    // Blanks received from the organisation's printing house: plain and honours diplomas.
    ASSERT_TRUE(window->action(QStringLiteral("mnuReestr"))->isVisible());
    const QString house =
        db().scalar("SELECT NAIM FROM SPTPGR WHERE IDT = (SELECT IDT FROM INF LIMIT 1)").toString();
    ASSERT_FALSE(house.isEmpty());
    lists::ListWindow* register_ = openList("mnuReestr");
    ASSERT_NE(register_, nullptr);
    const struct
    {
        QString kind, title, supplement;
    } receipts[] = {
        {QStringLiteral("Диплом"), QStringLiteral("115524"), QStringLiteral("115525")},
        {QStringLiteral("Диплом с отличием"), QStringLiteral("115504"), QStringLiteral("115505")}};
    for (const auto& receipt : receipts)
        press(register_, "keyAdd",
              card({{QStringLiteral("Дата"), QStringLiteral("01.06.2026")},
                    {QStringLiteral("Типография"), house},
                    {QStringLiteral("Номер накладной"), QStringLiteral("77")},
                    {QStringLiteral("Вид бланка"), receipt.kind},
                    {QStringLiteral("Серия"), receipt.title},
                    {QStringLiteral("Номер с"), QStringLiteral("1")},
                    {QStringLiteral("Номер по"), QStringLiteral("5")},
                    {QStringLiteral("Серия#2"), receipt.supplement},
                    {QStringLiteral("Номер с#2"), QStringLiteral("1")},
                    {QStringLiteral("Номер по#2"), QStringLiteral("5")}}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BLANK").toLongLong(), 20)
        << app.prompts().lastText().toStdString();

    // Registration numbers and the honours mark, in the student card.
    for (int i = 0; i < 2; ++i) {
        studentList->view(lists::ListNo::Main)->setFocus();
        studentList->view(lists::ListNo::Main)
            ->selectRow(studentList->model(lists::ListNo::Main)->rowOf(studentId(students[i])));
        std::vector<Entry> entries{{QStringLiteral("Регистрационный номер"), QStringLiteral("101")},
                                   {QStringLiteral("Пол получателя"), students[i].gender}};
        if (i == 0)
            entries.push_back({QStringLiteral("С отличием"), QStringLiteral("да")});
        if (i == 1)
            app.prompts().answer(Answer::Yes); // 101 is taken: the next free number
        press(studentList, "keyEdit", card(entries));
    }
    EXPECT_EQ(db().scalar("SELECT group_concat(REGNOM || ':' || OTL, ';') FROM (SELECT REGNOM, OTL FROM "
                          "SPSTUD ORDER BY FAM)")
                  .toString(),
              QStringLiteral("101:-1;102:0"));

    EXPECT_TRUE(app.prompts().saw(QStringLiteral(
        "Такой регистрационный номер диплома имеется у студента \"Отличникова Анна Сергеевна\"")));

    // The group's diploma titles and supplements, as one run from the honours student.
    app.desktop().openedFiles.clear();
    const auto printGroup = [&](const char* item) {
        studentList->view(lists::ListNo::Main)->setFocus();
        studentList->view(lists::ListNo::Main)
            ->selectRow(studentList->model(lists::ListNo::Main)->rowOf(studentId(students[0])));
        auto* action = studentList->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        app.prompts().clear();
        whenModalShown([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
            click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
        });
        action->trigger();
        EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Печать всех документов выполнена.")))
            << app.prompts().lastText().toStdString();
    };
    printGroup("keyDp");
    printGroup("keyPr");

    // Each blank is issued to one student, the honours diploma on an honours blank.
    EXPECT_EQ(db().scalar("SELECT group_concat(FAM || ': ' || DIPL || ' + ' || PRIL, '; ') FROM "
                          "(SELECT FAM, DIPL, PRIL FROM SPSTUD ORDER BY FAM)")
                  .toString(),
              QStringLiteral("Отличникова: 115504 0000001 + 115505 0000001; "
                             "Хорошистов: 115524 0000001 + 115525 0000001"));
    EXPECT_EQ(db().scalar("SELECT group_concat(nomser, '; ') FROM (SELECT nomser FROM BLANK WHERE status = 1 "
                          "ORDER BY nomser)")
                  .toString(),
              QStringLiteral("115504 0000001; 115505 0000001; 115524 0000001; 115525 0000001"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM BLANK WHERE status = 0").toLongLong(), 16);

    // The documents, read back: every placeholder filled, each names its student and what was entered,
    // the supplements hold the plan's lines with their hours and the student's grades.
    const QString documents = app.path(QStringLiteral("Документы/"));
    // Saved under the template's base name (which names the printing house) and the student's name.
    const QStringList opened = app.desktop().openedFiles;
    const char* kinds[] = {"Титул диплома с отличием ", "Титул диплома ", "Приложение к диплому ",
                           "Приложение к диплому "};
    ASSERT_EQ(opened.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const Student& student = students[static_cast<size_t>(i % 2)];
        const QString name = QFileInfo(opened[i]).fileName();
        EXPECT_TRUE(opened[i].startsWith(documents) && name.startsWith(QString::fromUtf8(kinds[i])) &&
                    name.endsWith(student.surname + u' ' + student.name + u' ' + student.patronymic + u'.' +
                                  formats.text))
            << opened[i].toStdString();
    }
    // Per student: the grade words of the plan's lines, in order.
    const QStringList gradeWords[] = {
        {QStringLiteral("отлично"), QStringLiteral("отлично"), QStringLiteral("отлично")},
        {QStringLiteral("удовлетворительно"), QStringLiteral("хорошо"), QStringLiteral("хорошо")}};
    for (int i = 0; i < 4; ++i) {
        const size_t who = static_cast<size_t>(i % 2);
        const Student& student = students[who];
        office::TextDocument document = office::TextDocument::open(sharedSuite(), opened[i]);
        const std::string file = opened[i].toStdString();
        EXPECT_FALSE(document.hasPlaceholders())
            << file << ": " << document.placeholders().join(u',').toStdString();
        // The frames by their texts: Word's formats keep no frame names.
        QStringList frames;
        for (const auto& frame : document.frames())
            frames << frame.text.simplified();
        QStringList held{QString::number(101 + i % 2),
                         QStringLiteral("30 июня 2026 года"),
                         QStringLiteral("Архангельск"),
                         QStringLiteral("техник"),
                         QStringLiteral("22.02.06 Сварочное производство"), // the speciality's code
                         QStringLiteral("Кузнецов О.И.")};
        if (i < 2)
            held << student.surname + u' ' + student.name + u' ' + student.patronymic
                 << QStringLiteral("Морозов П.С.");
        else // the supplement names its own blank
            held << student.surname << student.name << student.patronymic
                 << QStringLiteral("№ ") +
                        (who == 0 ? QStringLiteral("115505 0000001") : QStringLiteral("115525 0000001"));
        for (const QString& text : held)
            EXPECT_TRUE(frames.contains(text)) << file << ": no " << text.toStdString() << " in "
                                               << frames.join(QStringLiteral(" | ")).toStdString();
        if (i < 2) {
            document.close();
            continue;
        }
        // The grade table: a header, then the plan's lines with their hours and the student's grades,
        // then the total of the hours.
        ASSERT_GE(document.tableCount(), 1) << file;
        QStringList lines;
        for (int r = 1; r < document.tableRowCount(0); ++r)
            lines << document.tableCellText(0, r, 0) + u'|' + document.tableCellText(0, r, 1);
        ASSERT_GE(lines.size(), static_cast<int>(plan.size()) + 1) << lines.join(u'\n').toStdString();
        for (int row = 0; row < static_cast<int>(plan.size()); ++row) {
            const auto& [name, hours] = plan[static_cast<size_t>(row)];
            EXPECT_EQ(lines[row], name + u'|' + hours) << file;
            EXPECT_EQ(document.tableCellText(0, row + 1, 2), gradeWords[who][row])
                << file << " " << name.toStdString();
        }
        EXPECT_EQ(lines[static_cast<int>(plan.size())],
                  QStringLiteral("ВСЕГО часов теоретического обучения:|512"))
            << file;
        document.close();
    }

    // Each document read back against the record of its own part: its numbers, its rows whole.
    for (int i = 0; i < 4; ++i) {
        const auto student = db().first("SELECT * FROM SPSTUD WHERE ID = ?", {studentId(students[i % 2])});
        ASSERT_TRUE(student);
        expectOwnNumbersAndWholeRows(opened[i], *student, i >= 2 ? diplomaSupplement : diplomaTitle);
    }

    // The registration book of all groups, printed with its default columns.
    ASSERT_TRUE(window->runCommand(QStringLiteral("mnuRepBook")));
    app.desktop().openedFiles.clear();
    whenModalShown(
        [](QWidget* chooser) { click(chooser->findChild<QPushButton*>(QStringLiteral("OKButton"))); });
    ASSERT_TRUE(window->runCommand(QStringLiteral("mnuFilePrint")));
    ASSERT_EQ(app.desktop().openedFiles.size(), 1) << app.prompts().lastText().toStdString();
    const QString bookFile = app.desktop().openedFiles.front();
    EXPECT_TRUE(bookFile.startsWith(documents) && bookFile.endsWith(u'.' + formats.spreadsheet))
        << bookFile.toStdString();
    {
        // The title, the header in the fourth row, then a row a student under the columns' captions.
        office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), bookFile);
        const Sheet sheet{book.usedData(0), 3};
        ASSERT_EQ(sheet.cells.size(), 6);
        EXPECT_EQ(sheet.cells[0].value(0).toString(), window->activeChild()->windowTitle());
        const struct
        {
            const char* caption;
            QString first, second;
        } expected[] = {
            {"№ п.п", QStringLiteral("1"), QStringLiteral("2")},
            {"Учебная группа", group, group},
            {"Регистрационный номер", QStringLiteral("101"), QStringLiteral("102")},
            {"Имя", students[0].name, students[1].name},
            {"Отчество", students[0].patronymic, students[1].patronymic},
            {"С отличием", QStringLiteral("С отличием"), QString()},
            {"Серия и номер бланка диплома", QStringLiteral("115504 0000001"),
             QStringLiteral("115524 0000001")},
            {"Серия и номер бланка приложения", QStringLiteral("115505 0000001"),
             QStringLiteral("115525 0000001")},
            {"Дата выдачи диплома", QStringLiteral("30.06.2026"), QStringLiteral("30.06.2026")},
            {"Наименование специальности", QStringLiteral("Сварочное производство"),
             QStringLiteral("Сварочное производство")},
            {"Наименование квалификации", QStringLiteral("техник"), QStringLiteral("техник")},
            {"Дата протокола ГЭК", QStringLiteral("25.06.2026"), QStringLiteral("25.06.2026")},
            // The grade columns, one a line of the plan.
            {"Основы философии", QStringLiteral("5"), QStringLiteral("3")},
            {"Технология сварочных работ", QStringLiteral("5"), QStringLiteral("4")},
            {"Производственная практика", QStringLiteral("5"), QStringLiteral("4")},
        };
        const int rows[] = {sheet.rowOf(QStringLiteral("Фамилия"), students[0].surname),
                            sheet.rowOf(QStringLiteral("Фамилия"), students[1].surname)};
        for (const auto& cell : expected) {
            const QString caption = QString::fromUtf8(cell.caption);
            // The book shows an empty cell and a grade after a blank.
            EXPECT_EQ(sheet.at(rows[0], caption).trimmed(), cell.first) << cell.caption;
            EXPECT_EQ(sheet.at(rows[1], caption).trimmed(), cell.second) << cell.caption;
        }
    }

    // The register's step: the group's tabs filled from what is known, then each card's tab given
    // what the college alone knows.
    studentList = openList("mnuSpravStud");
    ASSERT_NE(studentList, nullptr);
    app.prompts().clear();
    app.prompts().answer(Answer::No); // every item of every student
    press(studentList, "keyFillFrdo");
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("заполнены по группе Св-41")));

    for (int i = 0; i < 2; ++i) {
        studentList->view(lists::ListNo::Main)->setFocus();
        studentList->view(lists::ListNo::Main)
            ->selectRow(studentList->model(lists::ListNo::Main)->rowOf(studentId(students[i])));
        press(studentList, "keyEdit",
              card({{QStringLiteral("ФРДО:Образовательная программа"),
                     QStringLiteral("Программа подготовки специалистов среднего звена")},
                    {QStringLiteral("ФРДО:Срок обучения, лет"), QStringLiteral("3 года 10 месяцев")}}));
    }
    // The number given by the duplicate question is the one on every register tab.
    EXPECT_EQ(
        db().scalar("SELECT count(*) FROM SPSTUD WHERE REGNOMfrdo IS NOT REGNOM OR (regnomSvid IS NOT NULL "
                    "AND REGNOMFRDOPO IS NOT regnomSvid) OR (REGNOMDop IS NOT NULL AND REGNOMDop "
                    "NOT IN (ifnull(regnomDoc, ''), ifnull(regnomUd, '')))")
            .toLongLong(),
        0);

    // The register data of the year, exported for the register of documents and for that of digital
    // documents: the form's columns in its order, the students' values each under its own caption.
    QStringList formColumns;
    {
        QFile form(QStringLiteral(GV_RESOURCES_DIR "/classifiers/frdo-columns-spo.txt"));
        ASSERT_TRUE(form.open(QIODevice::ReadOnly | QIODevice::Text));
        formColumns = QString::fromUtf8(form.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    const struct
    {
        const char* caption;
        QString first, second;
    } registerValues[] = {
        {"Наименование документа", QStringLiteral("Диплом"), QStringLiteral("Диплом")},
        {"Вид документа", QStringLiteral("Диплом о среднем профессиональном образовании с отличием"),
         QStringLiteral("Диплом о среднем профессиональном образовании")},
        {"Статус документа", QStringLiteral("Оригинал"), QStringLiteral("Оригинал")},
        {"Уровень образования", QStringLiteral("Среднее профессиональное образование"),
         QStringLiteral("Среднее профессиональное образование")},
        {"Серия документа", QStringLiteral("115504"), QStringLiteral("115524")},
        {"Номер документа", QStringLiteral("0000001"), QStringLiteral("0000001")},
        {"Дата выдачи", QStringLiteral("30.06.2026"), QStringLiteral("30.06.2026")},
        {"Регистрационный номер", QStringLiteral("101"), QStringLiteral("102")},
        {"Код профессии, специальности", QStringLiteral("22.02.06"), QStringLiteral("22.02.06")},
        {"Наименование квалификации", QStringLiteral("техник"), QStringLiteral("техник")},
        {"Наименование образовательной программы",
         QStringLiteral("Программа подготовки специалистов среднего звена"),
         QStringLiteral("Программа подготовки специалистов среднего звена")},
        {"Срок обучения, лет", QStringLiteral("3 года 10 месяцев"), QStringLiteral("3 года 10 месяцев")},
        {"Имя получателя", students[0].name, students[1].name},
        {"Отчество получателя", students[0].patronymic, students[1].patronymic},
        {"Дата рождения получателя", students[0].born, students[1].born},
        {"Пол получателя", QStringLiteral("Жен"), QStringLiteral("Муж")},
        {"СНИЛС", students[0].snils, students[1].snils},
        {"Гражданство получателя (код страны по ОКСМ)", QStringLiteral("643"), QStringLiteral("643")},
        {"Форма обучения", QStringLiteral("Очная"), QStringLiteral("Очная")},
        {"Наличие договора о целевом обучении", QStringLiteral("Нет"), QStringLiteral("Нет")},
        {"Фамилия получателя (оригинала)", QString(), QString()},
    };
    for (const char* command : {"mnuFRDO", "mnuReestrCdoc"}) {
        const bool digital = command == std::string_view("mnuReestrCdoc");
        const QString exported = exportRegister(command);
        ASSERT_FALSE(exported.isEmpty()) << command << ": " << app.prompts().lastText().toStdString();
        EXPECT_TRUE(exported.startsWith(documents) && exported.endsWith(QStringLiteral(".xlsx")));
        office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), exported);
        EXPECT_EQ(book.sheetNames(), QStringList{QStringLiteral("Шаблон")});
        const Sheet sheet{book.usedData(0), 0};
        ASSERT_EQ(sheet.cells.size(), 3) << command; // the captions and one row a diploma
        QStringList captions;
        for (const QVariant& caption : sheet.cells[0])
            captions << caption.toString();
        EXPECT_EQ(captions.mid(0, formColumns.size()), formColumns) << command;
        EXPECT_EQ(captions.size(), formColumns.size() + (digital ? 6 : 0)) << command;
        const int rows[] = {sheet.rowOf(QStringLiteral("Фамилия получателя"), students[0].surname),
                            sheet.rowOf(QStringLiteral("Фамилия получателя"), students[1].surname)};
        ASSERT_TRUE(rows[0] > 0 && rows[1] > 0);
        for (const auto& cell : registerValues) {
            const QString caption = QString::fromUtf8(cell.caption);
            EXPECT_EQ(sheet.at(rows[0], caption), cell.first) << command << ": " << cell.caption;
            EXPECT_EQ(sheet.at(rows[1], caption), cell.second) << command << ": " << cell.caption;
        }
        if (digital) {
            EXPECT_EQ(sheet.at(rows[0], QStringLiteral("Наименование организации")),
                      db().scalar("SELECT NAIM FROM INF").toString());
        }
    }

    // Хорошистов's title printed again under new numbers, typed once without the blank: each replaced
    // blank is free again, and every issued blank has exactly one holder. The students' window was
    // opened anew on another group meanwhile.
    studentList = openList("mnuSpravStud");
    ASSERT_NE(studentList, nullptr);
    choose(studentList->groupCombo(), group);
    for (const char* typed : {"1155240000002", "115524 0000003"}) {
        studentList->view(lists::ListNo::Main)->setFocus();
        studentList->view(lists::ListNo::Main)
            ->selectRow(studentList->model(lists::ListNo::Main)->rowOf(studentId(students[1])));
        app.prompts().clear();
        whenModalShown([typed](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(false); // this student alone
            typeInto(dialog->findChild<QLineEdit*>(QStringLiteral("Text2_0")), QString::fromUtf8(typed));
            click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
        });
        studentList->findChild<QAction*>(QStringLiteral("keyDp"))->trigger();
        EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();
    }
    EXPECT_EQ(db().scalar("SELECT DIPL FROM SPSTUD WHERE FAM = ?", {students[1].surname}).toString(),
              QStringLiteral("115524 0000003"));
    EXPECT_EQ(db().scalar("SELECT group_concat(nomser, '; ') FROM (SELECT nomser FROM BLANK WHERE status = 1 "
                          "ORDER BY nomser)")
                  .toString(),
              QStringLiteral("115504 0000001; 115505 0000001; 115524 0000003; 115525 0000001"));
    EXPECT_EQ(blanksWithoutOneHolder(), 0);

    // After the reprints: a new student's card proposes the next free blank as the student's own, so
    // a student added before them would hold the number Хорошистов's reprint takes.
    typeRetrainingGrade();

    // The register's forms in the exports: every SNILS, imported as bare digits, stored and exported as
    // 123-456-789 01; no text cell with a blank at an end; a group unmarked for the register stays out.
    {
        EXPECT_EQ(db().scalar("SELECT group_concat(snils, ';') FROM (SELECT snils FROM SPSTUD ORDER BY FAM)")
                      .toString(),
                  students[0].snils + u';' + students[1].snils);
        const QRegularExpression snilsForm(QStringLiteral("^\\d{3}-\\d{3}-\\d{3} \\d{2}$"));
        for (const char* command : {"mnuFRDO", "mnuReestrCdoc"}) {
            const QString exported = exportRegister(command);
            ASSERT_FALSE(exported.isEmpty()) << command << ": " << app.prompts().lastText().toStdString();
            office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), exported);
            const Sheet sheet{book.usedData(0), 0};
            const int snils = sheet.column(QStringLiteral("СНИЛС"));
            for (int r = 0; r < sheet.cells.size(); ++r)
                for (int c = 0; c < sheet.cells[r].size(); ++c) {
                    const QString text = sheet.cells[r][c].toString();
                    EXPECT_EQ(text, text.trimmed()) << command << ": row " << r << ", column " << c;
                    if (r > 0 && c == snils) {
                        EXPECT_TRUE(snilsForm.match(text).hasMatch())
                            << command << ": " << text.toStdString();
                    }
                }
        }
        const auto markGroup = [&](bool mark) {
            lists::ListWindow* groups = openList("mnuSpravGr");
            ASSERT_NE(groups, nullptr);
            groups->view(lists::ListNo::Main)->setFocus();
            groups->view(lists::ListNo::Main)->selectRow(groups->model(lists::ListNo::Main)->rowOf(groupId));
            // The box is ticked from the keyboard: a pointer click would land wherever the card is scrolled.
            press(groups, "keyEdit", [&, mark](QWidget* modal) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
                for (card::FieldForm* form : modal->findChildren<card::FieldForm*>())
                    for (int i = 0; i < form->model().count(); ++i)
                        if (form->model().field(i).FieldCaption ==
                            u"Выгружать в ФРДО и цифровой реестр документов") {
                            auto* box = static_cast<QCheckBox*>(form->editor(i));
                            box->setFocus();
                            if (box->isChecked() != mark)
                                QTest::keyClick(box, Qt::Key_Space);
                        }
                card({})(modal);
            });
        };
        markGroup(false);
        EXPECT_EQ(db().scalar("SELECT frdo FROM SPGRUP WHERE IDG = ?", {groupId}).toInt(), 0);
        for (const char* command : {"mnuFRDO", "mnuReestrCdoc"}) {
            EXPECT_TRUE(exportRegister(command).isEmpty()) << command;
            EXPECT_TRUE(app.prompts().saw(QStringLiteral("не найдено ни одного выданного документа")))
                << command;
        }
        markGroup(true);
        EXPECT_NE(db().scalar("SELECT frdo FROM SPGRUP WHERE IDG = ?", {groupId}).toInt(), 0);
    }

    // The archive, then a fresh start on the same file.
    const QString archived = window->archiveDatabase();
    ASSERT_FALSE(archived.isEmpty()) << app.prompts().lastText().toStdString();
    const QString before =
        db().scalar("SELECT group_concat(FAM || REGNOM || DIPL || PRIL) FROM SPSTUD").toString();
    window.reset();
    app.state().mainDb.reset();
    {
        auto copy = sql::Database::open(archived);
        EXPECT_EQ(copy->scalar("SELECT group_concat(FAM || REGNOM || DIPL || PRIL) FROM SPSTUD").toString(),
                  before);
    }
    AppState restarted(app.state().paths, app.settings(), app.prompts(), app.desktop(), app.log());
    restarted.office = &sharedSuite();
    ProgramFiles again(restarted);
    window = startUp(restarted, again, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr) << app.prompts().lastText().toStdString();
    EXPECT_EQ(restarted.db().path(), path);
    EXPECT_EQ(restarted.officeKind, GetParam()); // the organisation's choice holds after a restart
    EXPECT_EQ(
        restarted.db().scalar("SELECT group_concat(FAM || REGNOM || DIPL || PRIL) FROM SPSTUD").toString(),
        before);
    EXPECT_EQ(restarted.db().scalar("SELECT COUNT(*) FROM BLANK WHERE status = 1").toLongLong(), 4);
    importSecondGroupGrades(restarted.db());
    window.reset();
    restarted.mainDb.reset();
}

// The sample college's graduates: one student more in every group, added through the students' window
// and through the grades windows, numbers typed over what the card proposes, the register data filled,
// the documents printed (one blank typed without its space) and the four register files exported.
// Every number on the documents and in the files is the student's own, no blank has two holders, and
// no date or year is stored that neither the user nor a fill gave.
TEST_P(Graduation, OnTheSampleCollegeEveryNumberAndDateIsTheStudentsOwn)
{
    app.prompts().answerChoice(1); // "Создать пример"
    window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr) << app.prompts().lastText().toStdString();
    whenModalShown(card({{QStringLiteral("Офисный пакет"), GetParam() == OfficeKind::LibreOffice
                                                               ? QStringLiteral("LibreOffice")
                                                               : QStringLiteral("Microsoft Office")}}));
    EXPECT_TRUE(window->runCommand(QStringLiteral("frmSpravMe")));
    ASSERT_EQ(app.state().officeKind, GetParam());

    // The register holds three free titles: five more of each part are received.
    const QString house =
        db().scalar("SELECT NAIM FROM SPTPGR WHERE IDT = (SELECT IDT FROM INF LIMIT 1)").toString();
    addRow("mnuReestr", {{QStringLiteral("Дата"), QStringLiteral("01.06.2020")},
                         {QStringLiteral("Типография"), house},
                         {QStringLiteral("Номер накладной"), QStringLiteral("124")},
                         {QStringLiteral("Вид бланка"), QStringLiteral("Диплом")},
                         {QStringLiteral("Серия"), QStringLiteral("123456")},
                         {QStringLiteral("Номер с"), QStringLiteral("6")},
                         {QStringLiteral("Номер по"), QStringLiteral("10")},
                         {QStringLiteral("Серия#2"), QStringLiteral("123456")},
                         {QStringLiteral("Номер с#2"), QStringLiteral("6")},
                         {QStringLiteral("Номер по#2"), QStringLiteral("10")}});
    for (const auto& [kind, series, first] :
         {std::tuple{"Свидетельство", "654321", "31"}, std::tuple{"Диплом ПК", "0078", "1251"}})
        addRow("mnuReestr", {{QStringLiteral("Дата"), QStringLiteral("01.06.2020")},
                             {QStringLiteral("Типография"), house},
                             {QStringLiteral("Номер накладной"), QStringLiteral("125")},
                             {QStringLiteral("Вид бланка"), QString::fromUtf8(kind)},
                             {QStringLiteral("Серия"), QString::fromUtf8(series)},
                             {QStringLiteral("Номер с"), QString::fromUtf8(first)},
                             {QStringLiteral("Номер по"), QString::fromUtf8(first)},
                             {QStringLiteral("Серия#2"), QString::fromUtf8(series)},
                             {QStringLiteral("Номер с#2"), QString::fromUtf8(first)},
                             {QStringLiteral("Номер по#2"), QString::fromUtf8(first)}});
    ASSERT_EQ(db().scalar("SELECT count(*) FROM BLANK WHERE status = 0").toLongLong(), 21);

    // Who is added where, and what is typed over the card's proposals; a button opens its section first.
    // The rest of what the card proposes is kept.
    struct Typed
    {
        QString caption;
        const char* column;
        QString value;
    };
    struct Added
    {
        const char* window;
        QString group, surname, name;
        const char* button;
        std::vector<Typed> typed;
        // The dates given by the group through the card's fills and the section's button; the
        // commission's date is the group's, so the student's own stays empty.
        const char* dates;
    };
    const QString regnom = QStringLiteral("Регистрационный номер");
    const QString blank = QStringLiteral("Серия, номер бланка");
    const QString supplements = QStringLiteral("Серии, номера бланков приложений");
    const std::vector<Added> added{
        {"mnuSpravStud",
         QStringLiteral("Б 31"),
         QStringLiteral("Смирнов"),
         QStringLiteral("Иван"),
         nullptr,
         {{supplements, "PRIL", QStringLiteral("123456 0000006")}}, // his number and title as proposed
         "datDoc=2020-06-28"},
        {"mnuSpravStud",
         QStringLiteral("З 41"),
         QStringLiteral("Новикова"),
         QStringLiteral("Вера"),
         nullptr,
         {{regnom, "REGNOM", QStringLiteral("20002")}, {blank, "DIPL", QStringLiteral("123456 0000007")}},
         "datDoc=2020-04-03"},
        {"mnuSpravStud",
         QStringLiteral("Пр 41"),
         QStringLiteral("Зайцев"),
         QStringLiteral("Олег"),
         nullptr,
         {{regnom, "REGNOM", QStringLiteral("20003")}, {blank, "DIPL", QStringLiteral("123456 0000008")}},
         "datDoc=2020-06-28"},
        {"mnuSpravItOc",
         QStringLiteral("Пр 41"),
         QStringLiteral("Ершова"),
         QStringLiteral("Нина"),
         nullptr,
         {}, // numbered as proposed in the group the window shows
         "datDoc=2020-06-28"},
        {"mnuSpravStud",
         QStringLiteral("З 31"),
         QStringLiteral("Соколов"),
         QStringLiteral("Пётр"),
         "svid",
         {{QStringLiteral("Регистрационный номер свидетельства"), "regnomSvid", QStringLiteral("С-31")},
          {QStringLiteral("Серия, номер бланка свидетельства"), "seriasvid",
           QStringLiteral("654321 0000031")},
          {QStringLiteral("ФРДО ПО:Наименование программы профессионального обучения"), "ProfProgNamFRDOPO",
           QStringLiteral("Оптик-механик")},
          {QStringLiteral("ФРДО ПО:Наименование профессий рабочих, должностей служащих"),
           "NamOblProfFRDOPOText", QStringLiteral("Оптик-механик")},
          // The group's plan has no total line to take the hours from.
          {QStringLiteral("ФРДО ПО:Срок обучения, (кол-во часов)"), "srokObFRDOPO", QStringLiteral("780")},
          // Required on the register tab, and known to the college alone.
          {QStringLiteral("ФРДО ПО:Дата начала обучения"), "dateSFRDOPO", QStringLiteral("01.09.2019")},
          {QStringLiteral("ФРДО ПО:Дата окончания обучения"), "datePoFRDOPO", QStringLiteral("26.06.2020")}},
         "datDoc=2020-06-28 datesvid=2020-06-28 datDocFRDOPO=2020-06-28 "
         "dateSFRDOPO=2019-09-01 datePoFRDOPO=2020-06-26"},
        {"mnuSpravItOcPer",
         QStringLiteral("П 31"),
         QStringLiteral("Орлова"),
         QStringLiteral("Дарья"),
         "dokPK",
         {{regnom, "regnomDoc", QStringLiteral("ПК-51")},
          {blank, "DIPL", QStringLiteral("0078 0001251")},
          // The sample gives the course's length in years; the register asks for hours.
          {QStringLiteral("ФРДО ДПО:Срок обучения, (кол-во часов)"), "srokObDpo", QStringLiteral("252")},
          // Further education follows a vocational diploma (a list: its stored key is not checked).
          {QStringLiteral("Вид документа"), nullptr,
           QStringLiteral("диплом о среднем профессиональном образовании")}},
         "datDocDop=2020-06-28 dateSDpo=2020-01-02 datePoDpo=2020-02-28"},
        {"mnuSpravStud",
         QStringLiteral("Тр 1"),
         QStringLiteral("Волков"),
         QStringLiteral("Илья"),
         nullptr,
         {{regnom, "REGNOM", QStringLiteral("20025")}},
         ""},
    };
    const auto idOf = [&](const QString& surname) {
        return db().scalar("SELECT ID FROM SPSTUD WHERE FAM = ?", {surname}).toLongLong();
    };
    const auto selectIn = [&](lists::ListWindow* list, const QString& group, qint64 id) {
        choose(list->groupCombo(), group);
        QTableView* main = list->view(lists::ListNo::Main);
        main->setFocus();
        main->selectRow(std::max(0, list->model(lists::ListNo::Main)->rowOf(id)));
    };
    for (const Added& a : added) {
        std::vector<Entry> entries{{QStringLiteral("Фамилия"), a.surname}, {QStringLiteral("Имя"), a.name}};
        for (const Typed& t : a.typed)
            entries.push_back(
                {(t.caption.contains(u':') ? QString() : QStringLiteral("Данные о документах:")) + t.caption,
                 t.value});
        const auto fill = [&, button = a.button, entries](QWidget* modal) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            if (button) {
                modal->findChild<QTabWidget*>(QStringLiteral("TbS"))->setCurrentIndex(1);
                click(modal->findChild<QPushButton*>(QString::fromLatin1(button)));
            }
            card(entries)(modal);
        };
        lists::ListWindow* list = openList(a.window);
        ASSERT_NE(list, nullptr);
        selectIn(list, a.group, db().scalar("SELECT min(ID) FROM SPSTUD").toLongLong());
        app.prompts().clear();
        whenModalShown(fill);
        if (a.window == std::string_view("mnuSpravStud"))
            click(list->findChild<QAbstractButton*>(QStringLiteral("keyAdd")));
        else // a grades window shows only its own groups: Insert on the student list
            QTest::keyClick(list->view(lists::ListNo::Main), Qt::Key_Insert);
        ASSERT_GT(idOf(a.surname), 0)
            << a.surname.toStdString() << ": " << app.prompts().lastText().toStdString();
        EXPECT_EQ(db().scalar("SELECT NAIM FROM SPGRUP WHERE IDG = (SELECT IDG FROM SPSTUD WHERE ID = ?)",
                              {idOf(a.surname)})
                      .toString(),
                  a.group);
    }

    // The register tabs of the groups filled where they are empty.
    lists::ListWindow* studentList = openList("mnuSpravStud");
    ASSERT_NE(studentList, nullptr);
    for (const char* group : {"Б 31", "З 41", "Пр 41", "З 31", "П 31"}) {
        choose(studentList->groupCombo(), QString::fromUtf8(group));
        app.prompts().clear();
        app.prompts().answer(Answer::Yes); // what is missing
        press(studentList, "keyFillFrdo");
        EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral(" заполнены по группе ")))
            << group << ": " << app.prompts().lastText().toStdString();
    }

    // Each diploma's title and supplement printed alone; Ершова's title on a blank typed without its space.
    struct Printed
    {
        QString surname, group;
        const char* item;
        const DocumentNumbers& numbers;
        QString typed;               // "": the dialog's proposal
        QString issued;              // "": whatever the card proposed
        const char* asked = nullptr; // what the dialog asks about first, answered "Да"
    };
    const DocumentNumbers certificateTitle{"regnomSvid", nullptr, "seriaprilsvid"};
    const DocumentNumbers retrainingTitle{"regnomDoc", nullptr, "PRIL"};
    const Printed printed[] = {
        {QStringLiteral("Смирнов"), QStringLiteral("Б 31"), "keyDp", diplomaTitle, {}, {}},
        {QStringLiteral("Смирнов"),
         QStringLiteral("Б 31"),
         "keyPr",
         diplomaSupplement,
         {},
         QStringLiteral("123456 0000006"),
         "нет ни одной оценки в списке \"Итоговые оценки документов\""},
        {QStringLiteral("Новикова"),
         QStringLiteral("З 41"),
         "keyDp",
         diplomaTitle,
         {},
         QStringLiteral("123456 0000007")},
        {QStringLiteral("Зайцев"),
         QStringLiteral("Пр 41"),
         "keyDp",
         diplomaTitle,
         {},
         QStringLiteral("123456 0000008")},
        {QStringLiteral("Ершова"), QStringLiteral("Пр 41"), "keyDp", diplomaTitle,
         QStringLiteral("1234560000005"), QStringLiteral("123456 0000005")},
        {QStringLiteral("Ершова"),
         QStringLiteral("Пр 41"),
         "keyPr",
         diplomaSupplement,
         {},
         {},
         "нет ни одной оценки в списке \"Итоговые оценки документов\""},
        {QStringLiteral("Соколов"),
         QStringLiteral("З 31"),
         "keySvidetel",
         certificateTitle,
         {},
         QStringLiteral("654321 0000031")},
        {QStringLiteral("Орлова"),
         QStringLiteral("П 31"),
         "keyDokPer",
         retrainingTitle,
         {},
         QStringLiteral("0078 0001251")},
    };
    std::vector<std::pair<const Printed*, QString>> documents;
    for (const Printed& p : printed) {
        const bool supplement = p.numbers.blank != nullptr;
        selectIn(studentList, p.group, idOf(p.surname));
        app.desktop().openedFiles.clear();
        app.prompts().clear();
        if (p.asked)
            app.prompts().answer(Answer::Yes);
        whenModalShown([&p, supplement](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(false); // this student alone
            if (!p.typed.isEmpty())
                typeInto(dialog->findChild<QLineEdit*>(supplement ? QStringLiteral("Text2_1")
                                                                  : QStringLiteral("Text2_0")),
                         p.typed);
            click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
            if (dialog->isVisible()) { // a question refused the printing: the run goes on without it
                ADD_FAILURE() << "the print dialog stayed open";
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        studentList->findChild<QAction*>(QString::fromLatin1(p.item))->trigger();
        if (p.asked) {
            EXPECT_EQ(app.prompts().shown().size(), 1u) << p.surname.toStdString() << " " << p.item;
            EXPECT_TRUE(app.prompts().lastText().contains(QString::fromUtf8(p.asked)))
                << p.surname.toStdString() << " " << p.item << ": " << app.prompts().lastText().toStdString();
        } else {
            EXPECT_TRUE(app.prompts().shown().empty())
                << p.surname.toStdString() << " " << p.item << ": " << app.prompts().lastText().toStdString();
        }
        EXPECT_EQ(app.desktop().openedFiles.size(), 1) << p.surname.toStdString() << " " << p.item;
        if (app.desktop().openedFiles.size() == 1)
            documents.emplace_back(&p, app.desktop().openedFiles.front());
        const QString spent =
            QString::fromLatin1(supplement                                    ? p.numbers.blank
                                : p.numbers.other == std::string_view("PRIL") ? "DIPL"
                                                                              : "seriasvid");
        const QString stored =
            db().scalar(QStringLiteral("SELECT %1 FROM SPSTUD WHERE ID = ?").arg(spent).toStdString(),
                        {idOf(p.surname)})
                .toString();
        if (!p.issued.isEmpty()) {
            EXPECT_EQ(stored, p.issued) << p.surname.toStdString() << " " << p.item;
        }
        EXPECT_EQ(db().scalar("SELECT count(*) FROM BLANK JOIN BLANK_DOC ON BLANK.IDBD = BLANK_DOC.IDBD "
                              "WHERE status = 1 AND tipDoc = ? AND nomser = ?",
                              {supplement ? 2 : 1, stored})
                      .toLongLong(),
                  1)
            << p.surname.toStdString() << " " << p.item << ": " << stored.toStdString();
    }
    for (const auto& [p, path] : documents) {
        const auto student = db().first("SELECT * FROM SPSTUD WHERE ID = ?", {idOf(p->surname)});
        ASSERT_TRUE(student);
        expectOwnNumbersAndWholeRows(path, *student, p->numbers);
    }

    // Every blank issued in the register has one holder, and no two students hold one number.
    EXPECT_EQ(blanksWithoutOneHolder(), 0);
    for (const char* column : {"DIPL", "PRIL", "seriasvid", "NOMMED", "REGNOM", "regnomDoc", "regnomSvid"}) {
        const QString sql =
            QStringLiteral("SELECT group_concat(n, '; ') FROM (SELECT replace(%1, ' ', '') AS n "
                           "FROM SPSTUD WHERE ifnull(%1, '') NOT IN ('', '0') GROUP BY n "
                           "HAVING count(*) > 1)")
                .arg(QString::fromLatin1(column));
        EXPECT_EQ(db().scalar(sql.toStdString()).toString(), QString()) << column << " held twice";
    }

    // Each register file: a row's registration number and blank are those of its student's own document,
    // the blank in the register's form, series and number apart.
    const struct
    {
        const char* command;
        const char* number; // the student's own columns
        const char* blank;
        std::vector<QString> surnames; // the added students it holds
    } registers[] = {
        {"mnuFRDO",
         "REGNOM",
         "DIPL",
         {QStringLiteral("Смирнов"), QStringLiteral("Новикова"), QStringLiteral("Зайцев"),
          QStringLiteral("Ершова"), QStringLiteral("Соколов")}},
        {"mnuReestrCdoc",
         "REGNOM",
         "DIPL",
         {QStringLiteral("Смирнов"), QStringLiteral("Новикова"), QStringLiteral("Зайцев"),
          QStringLiteral("Ершова"), QStringLiteral("Соколов")}},
        {"mnuFRDODPO", "regnomDoc", "DIPL", {QStringLiteral("Орлова")}},
        {"mnuFRDOPO", "regnomSvid", "seriasvid", {QStringLiteral("Соколов")}},
    };
    const auto addedHere = [&](const QString& surname) {
        return std::any_of(added.begin(), added.end(), [&](const Added& a) { return a.surname == surname; });
    };
    for (const auto& r : registers) {
        const QString exported = exportRegister(r.command, QDate(2019, 1, 1), QDate(2030, 12, 31));
        ASSERT_FALSE(exported.isEmpty()) << r.command << ": " << app.prompts().lastText().toStdString();
        office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), exported);
        const Sheet sheet{book.usedData(0), 0};
        for (int row = 1; row < sheet.cells.size(); ++row) {
            const auto student = db().first("SELECT * FROM SPSTUD WHERE FAM = ? AND IM = ?",
                                            {sheet.at(row, QStringLiteral("Фамилия получателя")),
                                             sheet.at(row, QStringLiteral("Имя получателя"))});
            ASSERT_TRUE(student) << r.command << ": row " << row;
            const std::string who = r.command + (": " + student->text(u"FAM").toStdString());
            EXPECT_EQ(sheet.at(row, regnom), student->text(QString::fromLatin1(r.number))) << who;
            if (!addedHere(student->text(u"FAM")))
                continue; // the sample's own rows hold what was typed on their register tabs
            const QString series = sheet.at(row, QStringLiteral("Серия документа"));
            const QString number = sheet.at(row, QStringLiteral("Номер документа"));
            const QString own = student->text(QString::fromLatin1(r.blank));
            EXPECT_EQ(series + number, QString(own).remove(u' ')) << who << " holds " << own.toStdString();
            // A blank of the register is held in the register's form and sent split at its space.
            const QString inRegister =
                db().scalar("SELECT nomser FROM BLANK WHERE replace(nomser, ' ', '') = ?",
                            {QString(own).remove(u' ')})
                    .toString();
            if (!inRegister.isEmpty()) {
                EXPECT_EQ(own, inRegister) << who;
                EXPECT_EQ(series + u' ' + number, inRegister) << who;
            }
        }
        for (const QString& surname : r.surnames)
            EXPECT_GT(sheet.rowOf(QStringLiteral("Фамилия получателя"), surname), 0) << r.command;
    }

    // What was typed over the proposals is what is stored; a date is kept as ISO text.
    for (const Added& a : added)
        for (const Typed& t : a.typed) {
            if (!t.column)
                continue;
            const QDate date = QDate::fromString(t.value, QStringLiteral("dd.MM.yyyy"));
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 FROM SPSTUD WHERE ID = ?")
                                      .arg(QString::fromLatin1(t.column))
                                      .toStdString(),
                                  {idOf(a.surname)})
                          .toString(),
                      date.isValid() ? date.toString(Qt::ISODate) : t.value)
                << a.surname.toStdString() << ": " << t.column;
        }

    // Dates and years: the new student's defaults and what the group gave; a card opened again and
    // saved with a place of birth adds none.
    studentList = openList("mnuSpravStud");
    ASSERT_NE(studentList, nullptr);
    for (const Added& a : added) {
        selectIn(studentList, a.group, idOf(a.surname));
        press(studentList, "keyEdit",
              card({{QStringLiteral("Место рождения"), QStringLiteral("г. Верхнеречинск")}}));
        EXPECT_EQ(db().scalar("SELECT M_R FROM SPSTUD WHERE ID = ?", {idOf(a.surname)}).toString(),
                  QStringLiteral("г. Верхнеречинск"));
    }
    QStringList dated;
    for (const sql::ColumnInfo& column : db().columns(QStringLiteral("SPSTUD")))
        if (column.declaredType == u"DATE" || QStringList{"DocYr", "PosYr", "ZavYr"}.contains(column.name))
            dated << column.name;
    for (const Added& a : added) {
        QStringList expected = QString::fromLatin1(a.dates).split(u' ', Qt::SkipEmptyParts);
        // No date or year nobody gave: neither birth, nor the previous document, nor a certificate.
        QStringList stored;
        const auto row = db().first("SELECT * FROM SPSTUD WHERE ID = ?", {idOf(a.surname)});
        for (const QString& column : dated)
            if (!row->isNull(column))
                stored << column + u'=' + row->text(column);
        expected.sort();
        stored.sort();
        EXPECT_EQ(stored, expected) << a.surname.toStdString();
    }
}

// Three graduation years in one file, every date typed by the keys: groups of 2024, 2025 and 2026;
// a student who repeats a year moves from the 2025 group to the 2026 one; a 2024 graduate is
// deleted after his diploma was printed; a 2026 student is copied into a new one. Every printed
// number and date, every book row and every proposal is the student's own, and no number is
// offered to two students.
TEST_P(Graduation, ThreeYearsInOneFileKeepEveryNumberAndDateWithItsStudent)
{
    app.prompts().answerChoice(1); // "Создать пример"
    window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr) << app.prompts().lastText().toStdString();
    whenModalShown(card({{QStringLiteral("Офисный пакет"), GetParam() == OfficeKind::LibreOffice
                                                               ? QStringLiteral("LibreOffice")
                                                               : QStringLiteral("Microsoft Office")}}));
    EXPECT_TRUE(window->runCommand(QStringLiteral("frmSpravMe")));
    const QString house =
        db().scalar("SELECT NAIM FROM SPTPGR WHERE IDT = (SELECT IDT FROM INF LIMIT 1)").toString();
    addRow("mnuReestr", {{QStringLiteral("Дата"), QStringLiteral("01.06.2024")},
                         {QStringLiteral("Типография"), house},
                         {QStringLiteral("Номер накладной"), QStringLiteral("240")},
                         {QStringLiteral("Вид бланка"), QStringLiteral("Диплом")},
                         {QStringLiteral("Серия"), QStringLiteral("123456")},
                         {QStringLiteral("Номер с"), QStringLiteral("6")},
                         {QStringLiteral("Номер по"), QStringLiteral("20")},
                         {QStringLiteral("Серия#2"), QStringLiteral("123456")},
                         {QStringLiteral("Номер с#2"), QStringLiteral("6")},
                         {QStringLiteral("Номер по#2"), QStringLiteral("20")}});

    // The three groups, each date box typed: with its dots, or as eight digits.
    struct Year
    {
        QString group, decision, issue, order, protocol;
    };
    const Year years[] = {
        {QStringLiteral("Пр 24"), QStringLiteral("24.06.2024"), QStringLiteral("28062024"),
         QStringLiteral("30.06.2024"), QStringLiteral("№24")},
        {QStringLiteral("Пр 25"), QStringLiteral("25.06.2025"), QStringLiteral("27062025"),
         QStringLiteral("30.06.2025"), QStringLiteral("№25")},
        {QStringLiteral("Пр 26"), QStringLiteral("24.06.2026"), QStringLiteral("26062026"),
         QStringLiteral("29.06.2026"), QStringLiteral("№26")},
    };
    const auto iso = [](const QString& typed) {
        const QString dotted =
            typed.contains(u'.') ? typed : typed.left(2) + u'.' + typed.mid(2, 2) + u'.' + typed.mid(4);
        return QDate::fromString(dotted, QStringLiteral("dd.MM.yyyy")).toString(Qt::ISODate);
    };
    for (const Year& y : years) {
        addRow("mnuSpravGr",
               {{QStringLiteral("Учебная группа"), y.group},
                {QStringLiteral("Специальность/профессия"), QStringLiteral("Компьютерные сети")},
                {QStringLiteral("Специальность/профессия (уточненная)"),
                 QStringLiteral("09.02.02 Компьютерные сети")},
                {QStringLiteral("Квалификация"), QStringLiteral("Техник по компьютерным сетям")},
                {QStringLiteral("Дата решения ГЭК"), y.decision},
                {QStringLiteral("Дата выдачи документов"), y.issue},
                {QStringLiteral("Протокол ГЭК"), y.protocol},
                {QStringLiteral("Дата приказа об отчислении выпускников"), y.order},
                {QStringLiteral("Дата выдачи сертификата"), y.issue},
                {QStringLiteral("Дата протокола ЭК или ГЭК"), y.decision},
                // The register tabs are not this journey's.
                {QStringLiteral("Выгружать в ФРДО и цифровой реестр документов"), QStringLiteral("нет")}});
        const auto stored = db().first(
            "SELECT DatGAK, Dat, PRIKAZDAT, DatMed, DatGAKMed FROM SPGRUP WHERE NAIM = ?", {y.group});
        ASSERT_TRUE(stored) << y.group.toStdString() << ": " << app.prompts().lastText().toStdString();
        EXPECT_EQ(stored->text(u"DatGAK"), iso(y.decision)) << y.group.toStdString();
        EXPECT_EQ(stored->text(u"Dat"), iso(y.issue)) << y.group.toStdString();
        EXPECT_EQ(stored->text(u"PRIKAZDAT"), iso(y.order)) << y.group.toStdString();
        EXPECT_EQ(stored->text(u"DatMed"), iso(y.issue)) << y.group.toStdString();
        EXPECT_EQ(stored->text(u"DatGAKMed"), iso(y.decision)) << y.group.toStdString();
    }

    // Every number proposed, with the student it was proposed to.
    std::map<QString, QString> offered;
    const auto offer = [&](const char* column, const QString& number, const QString& surname) {
        if (number.trimmed().isEmpty())
            return;
        const QString key = QString::fromLatin1(column) + u':' + QString(number).remove(u' ');
        const auto [it, fresh] = offered.emplace(key, surname);
        EXPECT_TRUE(fresh || it->second == surname)
            << key.toStdString() << " offered to " << it->second.toStdString() << " and "
            << surname.toStdString();
    };
    const auto idOf = [&](const QString& surname) {
        return db().scalar("SELECT ID FROM SPSTUD WHERE FAM = ?", {surname}).toLongLong();
    };
    const auto held = [&](const QString& surname, const char* column) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM SPSTUD WHERE FAM = ?")
                        .arg(QString::fromLatin1(column))
                        .toStdString(),
                    {surname})
            .toString();
    };
    lists::ListWindow* studentList = openList("mnuSpravStud");
    ASSERT_NE(studentList, nullptr);
    const auto selectIn = [&](const QString& group, const QString& surname) {
        choose(studentList->groupCombo(), group);
        QTableView* main = studentList->view(lists::ListNo::Main);
        main->setFocus();
        main->selectRow(std::max(0, studentList->model(lists::ListNo::Main)->rowOf(idOf(surname))));
    };
    // A student added by "+" in his group; the card's proposals are recorded, the first of a group
    // is given the register's blank typed.
    struct Person
    {
        QString group, surname, name, patronymic, born, blank;
    };
    const auto add = [&](const Person& p) {
        selectIn(p.group, QString());
        std::vector<Entry> entries{{QStringLiteral("Фамилия"), p.surname},
                                   {QStringLiteral("Имя"), p.name},
                                   {QStringLiteral("Отчество"), p.patronymic},
                                   {QStringLiteral("Дата рождения"), p.born}};
        if (!p.blank.isEmpty())
            entries.push_back({QStringLiteral("Данные о документах:Серия, номер бланка"), p.blank});
        // The certificate of study is dated the day of the group's order, typed without its dots.
        const Year& year = *std::find_if(std::begin(years), std::end(years),
                                         [&](const Year& y) { return y.group == p.group; });
        entries.push_back(
            {QStringLiteral("Данные о документах:Дата выдачи справки"), QString(year.order).remove(u'.')});
        app.prompts().clear();
        press(studentList, "keyAdd", card(entries));
        ASSERT_GT(idOf(p.surname), 0)
            << p.surname.toStdString() << ": " << app.prompts().lastText().toStdString();
        EXPECT_EQ(db().scalar("SELECT D_R FROM SPSTUD WHERE FAM = ?", {p.surname}).toString(), iso(p.born));
        EXPECT_EQ(db().scalar("SELECT Dat FROM SPSTUD WHERE FAM = ?", {p.surname}).toString(),
                  iso(year.order));
        offer("REGNOM", held(p.surname, "REGNOM"), p.surname);
        offer("DIPL", held(p.surname, "DIPL"), p.surname);
    };
    add({years[0].group, QStringLiteral("Первов"), QStringLiteral("Артём"), QStringLiteral("Ильич"),
         QStringLiteral("01.02.2003"), QStringLiteral("123456 0000006")});
    add({years[0].group,
         QStringLiteral("Повторов"),
         QStringLiteral("Пётр"),
         QStringLiteral("Ильич"),
         QStringLiteral("05052003"),
         {}});
    add({years[1].group, QStringLiteral("Второва"), QStringLiteral("Вера"), QStringLiteral("Павловна"),
         QStringLiteral("11.11.2004"), QStringLiteral("123456 0000010")});
    add({years[1].group,
         QStringLiteral("Годов"),
         QStringLiteral("Глеб"),
         QStringLiteral("Олегович"),
         QStringLiteral("12.12.2004"),
         {}});
    add({years[2].group, QStringLiteral("Третьяков"), QStringLiteral("Тимур"), QStringLiteral("Денисович"),
         QStringLiteral("03.03.2005"), QStringLiteral("123456 0000014")});
    EXPECT_EQ(held(QStringLiteral("Повторов"), "DIPL"), QStringLiteral("123456 0000007"));

    // Prints a part of the student's diploma through the dialog's proposal; the document is checked
    // against his record.
    std::vector<std::tuple<QString, const DocumentNumbers*, QString>> printedDocuments;
    const auto print = [&](const Year& y, const QString& surname, bool supplement) {
        selectIn(y.group, surname);
        app.desktop().openedFiles.clear();
        app.prompts().clear();
        QString proposal;
        whenModalShown([&](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(false);
            proposal = dialog
                           ->findChild<QLineEdit*>(supplement ? QStringLiteral("Text2_1")
                                                              : QStringLiteral("Text2_0"))
                           ->text();
            click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the print dialog stayed open";
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        if (supplement)
            app.prompts().answer(Answer::Yes); // printed without grades: none were given
        studentList->findChild<QAction*>(QString::fromLatin1(supplement ? "keyPr" : "keyDp"))->trigger();
        for (const QString& asked : app.prompts().texts())
            EXPECT_TRUE(supplement && asked.contains(QStringLiteral("нет ни одной оценки")))
                << surname.toStdString() << ": " << asked.toStdString();
        offer(supplement ? "PRIL" : "DIPL", proposal, surname);
        EXPECT_EQ(held(surname, supplement ? "PRIL" : "DIPL"), proposal) << surname.toStdString();
        ASSERT_EQ(app.desktop().openedFiles.size(), 1) << surname.toStdString();
        printedDocuments.emplace_back(surname, supplement ? &diplomaSupplement : &diplomaTitle,
                                      app.desktop().openedFiles.front());
    };
    print(years[0], QStringLiteral("Первов"), false);
    print(years[0], QStringLiteral("Повторов"), false);
    const QString deletedNumber = held(QStringLiteral("Повторов"), "REGNOM");
    const QString deletedBlank = held(QStringLiteral("Повторов"), "DIPL");

    // The graduate deleted after his diploma was printed: the question names it.
    selectIn(years[0].group, QStringLiteral("Повторов"));
    app.prompts().clear();
    app.prompts().answer(Answer::Yes);
    press(studentList, "keyDel");
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("диплом — регистрационный номер ") +
                                                  deletedNumber + QStringLiteral(", бланк ") + deletedBlank))
        << app.prompts().lastText().toStdString();
    EXPECT_EQ(idOf(QStringLiteral("Повторов")), 0);
    printedDocuments.erase(std::remove_if(printedDocuments.begin(), printedDocuments.end(),
                                          [](const auto& d) { return std::get<0>(d) == u"Повторов"; }),
                           printedDocuments.end());
    // The next student of his group is proposed numbers after his.
    add({years[0].group,
         QStringLiteral("Новиков"),
         QStringLiteral("Никита"),
         QStringLiteral("Сергеевич"),
         QStringLiteral("07.07.2003"),
         {}});
    EXPECT_NE(held(QStringLiteral("Новиков"), "REGNOM"), deletedNumber);
    EXPECT_NE(QString(held(QStringLiteral("Новиков"), "DIPL")).remove(u' '),
              QString(deletedBlank).remove(u' '));

    // Годов repeats the year: moved to the 2026 group in his card, he takes its commission date.
    selectIn(years[1].group, QStringLiteral("Годов"));
    app.prompts().clear();
    press(studentList, "keyEdit", card({{QStringLiteral("Группа"), years[2].group}}));
    EXPECT_TRUE(app.prompts().shown().empty()) << app.prompts().lastText().toStdString();

    // Копиева copied from Третьяков: her own names' datives and numbers nobody holds.
    selectIn(years[2].group, QStringLiteral("Третьяков"));
    app.prompts().clear();
    app.prompts().answer(Answer::No); // no grades copied, if asked
    press(studentList, "keyCopy",
          card({{QStringLiteral("Фамилия"), QStringLiteral("Копиева")},
                {QStringLiteral("Имя"), QStringLiteral("Ксения")},
                {QStringLiteral("Отчество"), QStringLiteral("Денисовна")}}));
    ASSERT_GT(idOf(QStringLiteral("Копиева")), 0) << app.prompts().lastText().toStdString();
    EXPECT_EQ(held(QStringLiteral("Копиева"), "FamD") + u' ' + held(QStringLiteral("Копиева"), "ImD") + u' ' +
                  held(QStringLiteral("Копиева"), "OtchD"),
              QStringLiteral("Копиевой Ксении Денисовне"));
    offer("REGNOM", held(QStringLiteral("Копиева"), "REGNOM"), QStringLiteral("Копиева"));
    offer("DIPL", held(QStringLiteral("Копиева"), "DIPL"), QStringLiteral("Копиева"));
    EXPECT_TRUE(held(QStringLiteral("Копиева"), "PRIL").isEmpty());

    // The 2025 commission's date corrected in its group card afterwards: its student follows.
    {
        lists::ListWindow* groups = openList("mnuSpravGr");
        ASSERT_NE(groups, nullptr);
        QTableView* main = groups->view(lists::ListNo::Main);
        main->setFocus();
        main->selectRow(
            groups->model(lists::ListNo::Main)
                ->rowOf(db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = ?", {years[1].group}).toLongLong()));
        press(groups, "keyEdit", card({{QStringLiteral("Дата решения ГЭК"), QStringLiteral("26.06.2025")}}));
        studentList = openList("mnuSpravStud");
        ASSERT_NE(studentList, nullptr);
    }
    const std::map<QString, QString> decision{
        {QStringLiteral("Первов"), QStringLiteral("24 июня 2024")},
        {QStringLiteral("Новиков"), QStringLiteral("24 июня 2024")},
        {QStringLiteral("Второва"), QStringLiteral("26 июня 2025")},
        {QStringLiteral("Годов"), QStringLiteral("24 июня 2026")},
        {QStringLiteral("Третьяков"), QStringLiteral("24 июня 2026")},
        {QStringLiteral("Копиева"), QStringLiteral("24 июня 2026")},
    };
    const std::map<QString, int> yearOf{
        {QStringLiteral("Первов"), 0}, {QStringLiteral("Новиков"), 0},   {QStringLiteral("Второва"), 1},
        {QStringLiteral("Годов"), 2},  {QStringLiteral("Третьяков"), 2}, {QStringLiteral("Копиева"), 2},
    };
    print(years[0], QStringLiteral("Первов"), true);
    for (const char* name : {"Новиков", "Второва", "Годов", "Третьяков", "Копиева"}) {
        const QString surname = QString::fromUtf8(name);
        print(years[yearOf.at(surname)], surname, false);
        print(years[yearOf.at(surname)], surname, true);
    }
    for (const auto& [surname, numbers, path] : printedDocuments) {
        const auto student = db().first("SELECT * FROM SPSTUD WHERE FAM = ?", {surname});
        ASSERT_TRUE(student) << surname.toStdString();
        expectOwnNumbersAndWholeRows(path, *student, *numbers);
        if (numbers == &diplomaSupplement) {
            office::TextDocument document = office::TextDocument::open(sharedSuite(), path);
            QStringList texts{document.text()};
            for (const auto& frame : document.frames())
                texts << frame.text;
            const QString text = texts.join(u'\n').simplified();
            EXPECT_TRUE(text.contains(decision.at(surname)))
                << surname.toStdString() << ": " << path.toStdString();
            for (const auto& [other, date] : decision) {
                if (date != decision.at(surname)) {
                    EXPECT_FALSE(text.contains(date))
                        << surname.toStdString() << " prints " << date.toStdString();
                }
            }
            document.close();
        }
    }

    // No number is held twice, and only the deleted graduate's issued blank is left without a holder.
    for (const char* column : {"DIPL", "PRIL", "REGNOM"}) {
        const QString sql =
            QStringLiteral("SELECT group_concat(n, '; ') FROM (SELECT replace(%1, ' ', '') AS n "
                           "FROM SPSTUD WHERE ifnull(%1, '') NOT IN ('', '0') GROUP BY n "
                           "HAVING count(*) > 1)")
                .arg(QString::fromLatin1(column));
        EXPECT_EQ(db().scalar(sql.toStdString()).toString(), QString()) << column << " held twice";
    }
    EXPECT_EQ(blanksWithoutOneHolder(), 1);
    EXPECT_TRUE(db().scalar("SELECT comment FROM BLANK WHERE nomser = ? AND status = 1", {deletedBlank})
                    .toString()
                    .contains(QStringLiteral("Повторов")));

    // The registration book of all groups: each student's row holds his own number, blanks and
    // commission date.
    ASSERT_TRUE(window->runCommand(QStringLiteral("mnuRepBook")));
    auto* bookGroups = window->activeChild()->findChild<QComboBox*>(QStringLiteral("Cm1"));
    ASSERT_NE(bookGroups, nullptr);
    choose(bookGroups, QStringLiteral("Все группы"));
    Q_EMIT bookGroups->activated(bookGroups->currentIndex());
    app.desktop().openedFiles.clear();
    whenModalShown(
        [](QWidget* chooser) { click(chooser->findChild<QPushButton*>(QStringLiteral("OKButton"))); });
    ASSERT_TRUE(window->runCommand(QStringLiteral("mnuFilePrint")));
    ASSERT_EQ(app.desktop().openedFiles.size(), 1) << app.prompts().lastText().toStdString();
    office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), app.desktop().openedFiles.front());
    const Sheet sheet{book.usedData(0), 3};
    for (const auto& [surname, date] : decision) {
        const int row = sheet.rowOf(QStringLiteral("Фамилия"), surname);
        ASSERT_GT(row, 0) << surname.toStdString();
        EXPECT_EQ(sheet.at(row, QStringLiteral("Учебная группа")), years[yearOf.at(surname)].group);
        EXPECT_EQ(sheet.at(row, QStringLiteral("Регистрационный номер")).trimmed(), held(surname, "REGNOM"));
        EXPECT_EQ(sheet.at(row, QStringLiteral("Серия и номер бланка диплома")).trimmed(),
                  held(surname, "DIPL"));
        EXPECT_EQ(sheet.at(row, QStringLiteral("Серия и номер бланка приложения")).trimmed(),
                  held(surname, "PRIL"));
        const QString decided =
            db().scalar("SELECT COALESCE(s.dataGAKstud, g.DatGAK) FROM SPSTUD s JOIN SPGRUP g ON "
                        "g.IDG = s.IDG WHERE s.FAM = ?",
                        {surname})
                .toDate()
                .toString(QStringLiteral("dd.MM.yyyy"));
        EXPECT_EQ(sheet.at(row, QStringLiteral("Дата протокола ГЭК")).trimmed(), decided)
            << surname.toStdString();
        // The certificate of study as typed when he was added: Годов's in his 2025 group.
        EXPECT_EQ(sheet.at(row, QStringLiteral("Дата выдачи справки об обучении")).trimmed(),
                  QDate::fromString(held(surname, "Dat"), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy")))
            << surname.toStdString();
    }
    EXPECT_LT(sheet.column(QStringLiteral("Фамилия")), sheet.cells.value(sheet.header).size());
    // The deleted graduate's row stays in the book, once, with the numbers his diploma carries.
    int deletedRows = 0;
    for (int r = sheet.header + 1; r < sheet.cells.size(); ++r)
        if (sheet.at(r, QStringLiteral("Фамилия")) == u"Повторов") {
            ++deletedRows;
            EXPECT_EQ(sheet.at(r, QStringLiteral("Регистрационный номер")).trimmed(), deletedNumber);
            EXPECT_EQ(sheet.at(r, QStringLiteral("Серия и номер бланка диплома")).trimmed(), deletedBlank);
        }
    EXPECT_EQ(deletedRows, 1);
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, Graduation,
                         ::testing::Values(OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice),
                         [](const auto& info) {
                             return info.param == OfficeKind::MicrosoftOffice ? std::string("Word")
                                                                              : std::string("Writer");
                         });

} // namespace
} // namespace gv::test
