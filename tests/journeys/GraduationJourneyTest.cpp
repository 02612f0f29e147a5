// A college's first graduation, from an empty working database to the archive, through the main
// window, its list windows and cards, and the real office suite: the organisation, a speciality, a
// group, disciplines and a plan are typed in, the students imported from a spreadsheet, the plan
// totalled and copied, the grades set and imported from a statement, blanks received, register data
// and registration numbers given, diplomas, supplements and the book printed, the register data
// exported, the file archived and opened again. Only the user's answers and file dialogs are scripted.
#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "import/GradeTemplate.h"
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

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace gv::test {
namespace {

// One field of a card as the user fills it: a text is typed, a list item chosen by its text,
// "да" ticks a box, a date is dd.MM.yyyy.
struct Entry
{
    QString caption;
    QString value;
};

// Finds the field by its caption in any of the card's forms and fills it as a user would.
// "ФРДО:Регистрационный номер" is a field of the student card's tab "ФРДО".
void enter(QWidget* card, const Entry& whole)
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
            static_cast<QDateEdit*>(editor)->setDate(
                QDate::fromString(entry.value, QStringLiteral("dd.MM.yyyy")));
            break;
        default:
            typeInto(static_cast<QLineEdit*>(editor), entry.value);
        }
        QTest::keyClick(editor, Qt::Key_Tab); // leaving the field runs its rules
        return;
    }
    ADD_FAILURE() << "No field " << entry.caption.toStdString() << " in " << card->objectName().toStdString();
}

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

class Graduation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.settings().setValue(QStringLiteral("User"), QStringLiteral("bMesOOo"), QStringLiteral("-1"));
        app.settings().setValue(QStringLiteral("User"), QStringLiteral("IsOurHelp"), QStringLiteral("0"));
        app.state().office = &sharedSuite();
    }
    void TearDown() override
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

    TestApp app;
    ProgramFiles files{app.state()};
    std::unique_ptr<MainWindow> window;
};

TEST_F(Graduation, FromAnEmptyWorkingDatabaseToTheArchive)
{
    // A first start: no database yet, so the user creates a working one.
    const QString path = app.path(QStringLiteral("gv.mdb"));
    app.prompts().answerChoice(0);
    window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr) << app.prompts().lastText().toStdString();
    EXPECT_EQ(db().path(), path);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SPSTUD").toLongLong(), 0);

    // The organisation, with the blank register.
    whenModalShown(card({
        {QStringLiteral("Полное наименование"),
         QStringLiteral("Государственное бюджетное профессиональное "
                        "образовательное учреждение «Северный колледж»")},
        {QStringLiteral("Директор ФИО"), QStringLiteral("Кузнецов Олег Ильич")},
        {QStringLiteral("Наименование населенного пункта"), QStringLiteral("Архангельск")},
        {QStringLiteral("Реестр бланков"), QStringLiteral("да")},
    }));
    EXPECT_TRUE(window->runCommand(QStringLiteral("frmSpravMe")));
    EXPECT_EQ(db().scalar("SELECT FIORUK FROM INF").toString(), QStringLiteral("Кузнецов О.И."));
    EXPECT_EQ(db().scalar("SELECT GORODMED FROM INF").toString(), QStringLiteral("Архангельск"));

    addRow("mnuSpravSpec",
           {
               {QStringLiteral("Краткое наименование"), QStringLiteral("Сварочное производство")},
               {QStringLiteral("Полное наименование"), QStringLiteral("Сварочное производство")},
               {QStringLiteral("Квалификация"), QStringLiteral("техник")},
               {QStringLiteral("Нормативный срок обучения"), QStringLiteral("3 года 10 месяцев")},
           });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM SPOTD WHERE NAIM = 'Сварочное производство'").toLongLong(),
              1);

    addRow("mnuSpravGr",
           {
               {QStringLiteral("Учебная группа"), group},
               {QStringLiteral("Специальность/профессия"), QStringLiteral("Сварочное производство")},
               {QStringLiteral("Специальность/профессия (уточненная)"),
                QStringLiteral("Сварочное производство")},
               {QStringLiteral("Квалификация"), QStringLiteral("техник")},
               {QStringLiteral("Дата решения ГЭК"), QStringLiteral("25.06.2026")},
               {QStringLiteral("Дата выдачи документов"), QStringLiteral("30.06.2026")},
               {QStringLiteral("Председатель ГЭК"), QStringLiteral("Морозов П.С.")},
           });
    const qint64 groupId = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = ?", {group}).toLongLong();
    ASSERT_GT(groupId, 0);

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

    // Two students, imported from the admissions office's spreadsheet; the first will graduate
    // with honours.
    const QString admissions = app.path(QStringLiteral("Приём 2022.xls"));
    {
        office::Grid rows{{QStringLiteral("Учебная группа"), QStringLiteral("Фамилия"), QStringLiteral("Имя"),
                           QStringLiteral("Отчество"), QStringLiteral("Дата рождения"),
                           QStringLiteral("СНИЛС"), QStringLiteral("Гражданство получателя (код)")}};
        for (const Student& student : students)
            rows.push_back(
                {group, student.surname, student.name, student.patronymic, student.born, student.snils, 643});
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

    // The hours of the plan totalled, then the plan copied into the students' final grades.
    planList = openList("mnuSpravPlan");
    ASSERT_NE(planList, nullptr);
    planList->view(lists::ListNo::Main)->setFocus();
    planList->view(lists::ListNo::Main)->selectRow(static_cast<int>(plan.size()) - 1);
    app.prompts().answer(Answer::Yes); // all rows count
    press(planList, "keyTotal");
    EXPECT_EQ(
        db().scalar("SELECT group_concat(CH, ';') FROM (SELECT CH FROM SPNAGR WHERE IDG = ? ORDER BY SORT)",
                    {groupId})
            .toString(),
        QStringLiteral("48;320;4 недели;512")) // and "в том числе аудиторных часов:"
        << app.prompts().lastText().toStdString();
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

    // The register data of the whole group, filled from what is known.
    studentList = openList("mnuSpravStud");
    ASSERT_NE(studentList, nullptr);
    app.prompts().clear();
    app.prompts().answer(Answer::No); // every item of every student
    press(studentList, "keyFillFrdo");
    EXPECT_TRUE(app.prompts().saw(QStringLiteral("заполнены по группе Св-41")));

    // Registration numbers and the honours mark, in the student card.
    for (int i = 0; i < 2; ++i) {
        studentList->view(lists::ListNo::Main)->setFocus();
        studentList->view(lists::ListNo::Main)
            ->selectRow(studentList->model(lists::ListNo::Main)->rowOf(studentId(students[i])));
        std::vector<Entry> entries{
            {QStringLiteral("Регистрационный номер"), QString::number(101 + i)},
            {QStringLiteral("ФРДО:Регистрационный номер"), QString::number(101 + i)},
            {QStringLiteral("ФРДО:Образовательная программа"),
             QStringLiteral("Программа подготовки специалистов среднего звена")},
            {QStringLiteral("ФРДО:Срок обучения, лет"), QStringLiteral("3 года 10 месяцев")},
            {QStringLiteral("ФРДО:Код профессии/специальности"), QStringLiteral("22.02.06")},
            {QStringLiteral("Пол получателя"), students[i].gender}};
        if (i == 0)
            entries.push_back({QStringLiteral("С отличием"), QStringLiteral("да")});
        press(studentList, "keyEdit", card(entries));
    }
    EXPECT_EQ(db().scalar("SELECT group_concat(REGNOM || ':' || OTL, ';') FROM (SELECT REGNOM, OTL FROM "
                          "SPSTUD ORDER BY FAM)")
                  .toString(),
              QStringLiteral("101:-1;102:0"));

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
        EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Печать всех документов выполнена."));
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

    // The documents, read back: each names its student, the supplements hold the plan and grades.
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
                    name.endsWith(student.surname + u' ' + student.name + u' ' + student.patronymic +
                                  QStringLiteral(".doc")))
            << opened[i].toStdString();
    }
    for (const QString& file : opened) {
        office::TextDocument document = office::TextDocument::open(sharedSuite(), file);
        QString text = document.text();
        for (int t = 0; t < document.tableCount(); ++t)
            for (int r = 0; r < document.tableRowCount(t); ++r)
                for (int c = 0; c < 6; ++c)
                    try {
                        text += u' ' + document.tableCellText(t, r, c);
                    } catch (const std::exception&) {
                        break; // a narrower row
                    }
        for (const auto& frame : document.frames())
            text += u' ' + frame.text;
        const bool first = file.contains(students[0].surname);
        EXPECT_TRUE(text.contains(first ? students[0].surname : students[1].surname)) << file.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("{"))) << file.toStdString();
        if (file.contains(QStringLiteral("Приложение"))) {
            for (const auto& [name, hours] : plan)
                EXPECT_TRUE(text.contains(name) && text.contains(hours)) << name.toStdString();
            EXPECT_TRUE(text.contains(first ? QStringLiteral("отлично") : QStringLiteral("хорошо")));
            EXPECT_TRUE(text.contains(QStringLiteral("Сварочное производство")));
        }
        document.close();
    }

    // The registration book of all groups, printed with its default columns.
    ASSERT_TRUE(window->runCommand(QStringLiteral("mnuRepBook")));
    app.desktop().openedFiles.clear();
    whenModalShown(
        [](QWidget* chooser) { click(chooser->findChild<QPushButton*>(QStringLiteral("OKButton"))); });
    ASSERT_TRUE(window->runCommand(QStringLiteral("mnuFilePrint")));
    ASSERT_EQ(app.desktop().openedFiles.size(), 1) << app.prompts().lastText().toStdString();
    const QString bookFile = app.desktop().openedFiles.front();
    EXPECT_TRUE(bookFile.startsWith(documents) && bookFile.endsWith(QStringLiteral(".xls")))
        << bookFile.toStdString();
    {
        office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), bookFile);
        QStringList lines;
        for (const QVariantList& row : book.usedData(0)) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << cell.toString();
            lines << cells.join(u'|');
        }
        const QString all = lines.join(u'\n');
        for (const QString& held :
             {QStringLiteral("115504 0000001"), QStringLiteral("115524 0000001"), students[0].surname,
              students[1].surname, QStringLiteral("101"), QStringLiteral("С отличием")})
            EXPECT_TRUE(all.contains(held)) << held.toStdString() << " not in the book:\n"
                                            << all.toStdString();
    }

    // The register data of the year, exported.
    app.desktop().openedFiles.clear();
    whenModalShown([](QWidget* dialog) {
        dialog->findChild<QDateEdit*>(QStringLiteral("DT1_0"))->setDate(QDate(2026, 1, 1));
        dialog->findChild<QDateEdit*>(QStringLiteral("DT1_1"))->setDate(QDate(2026, 12, 31));
        click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
    });
    ASSERT_TRUE(window->runCommand(QStringLiteral("mnuFRDO")));
    ASSERT_EQ(app.desktop().openedFiles.size(), 1) << app.prompts().lastText().toStdString();
    {
        const QString exported = app.desktop().openedFiles.front();
        EXPECT_TRUE(exported.startsWith(documents) && exported.endsWith(QStringLiteral(".xlsx")));
        office::Spreadsheet sheet = office::Spreadsheet::open(sharedSuite(), exported);
        EXPECT_EQ(sheet.sheetNames(), QStringList{QStringLiteral("Шаблон")});
        const office::Grid rows = sheet.usedData(0);
        ASSERT_EQ(rows.size(), 3); // the captions and one row a diploma
        for (int i = 1; i < 3; ++i) {
            QStringList cells;
            for (const QVariant& cell : rows[i])
                cells << cell.toString();
            const Student& student = students[static_cast<size_t>(i - 1)];
            EXPECT_TRUE(cells.contains(student.surname) && cells.contains(student.snils) &&
                        cells.contains(QString::number(100 + i)))
                << cells.join(u'|').toStdString();
        }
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
    EXPECT_EQ(
        restarted.db().scalar("SELECT group_concat(FAM || REGNOM || DIPL || PRIL) FROM SPSTUD").toString(),
        before);
    EXPECT_EQ(restarted.db().scalar("SELECT COUNT(*) FROM BLANK WHERE status = 1").toLongLong(), 4);
    window.reset();
    restarted.mainDb.reset();
}

} // namespace
} // namespace gv::test
