// One graduation year of each family on the sample college, through the program's windows and the
// real office suite: blanks of every kind received, the students of a vocational, a driving-school, a
// retraining and an upskilling group added through the card, each group's documents printed as a
// group and its upload written. Every number on every page and upload row is the student's own
// document's, no blank of another kind is proposed or spent, and every required register field comes
// from its source.
#include "Journey.h"

#include <QAction>
#include <QTableView>

namespace gv::test {
namespace {

class Families : public ::testing::Test, protected ProgramJourney
{
protected:
    void SetUp() override { setUpJourney(); }
    void TearDown() override { tearDownJourney(); }

    qint64 idOf(const QString& surname)
    {
        return db().scalar("SELECT ID FROM SPSTUD WHERE FAM = ?", {surname}).toLongLong();
    }
    QString stored(const QString& surname, const char* column)
    {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM SPSTUD WHERE FAM = ?")
                        .arg(QString::fromLatin1(column))
                        .toStdString(),
                    {surname})
            .toString();
    }
    void selectIn(lists::ListWindow* list, const QString& group, qint64 id)
    {
        choose(list->groupCombo(), group);
        QTableView* main = list->view(lists::ListNo::Main);
        main->setFocus();
        main->selectRow(std::max(0, list->model(lists::ListNo::Main)->rowOf(id)));
    }
};

struct Added
{
    QString surname, name;
    std::vector<Entry> typed; // after the card's own proposals
};

struct Family
{
    const char* name;
    QString group;
    const char* blankKind; // "Вид бланка" of its receipt
    QString series, first, last;
    const char* button; // the card's button that numbers the document
    const char* number; // the columns of the document's own numbers
    const char* blank;
    const char* print; // the students list's print item of its title
    const char* upload;
    const char* also;            // the number of a document the group gives beside it
    const char* other;           // a blank column the title must not print: its supplement's
    int foreignBlanks;           // the sample's students whose stored blank is not of the register
    const char* supplementPrint; // the print item of its supplement; nullptr: none
    int foreignSupplements;
    std::vector<Added> students;
};

TEST_F(Families, EachFamilysStudentsGetTheirOwnDocumentsBlanksAndUploadRows)
{
    app.prompts().answerChoice(1); // "Создать пример"
    window = startUp(app.state(), files, programWindows(), {.splashMs = 1});
    ASSERT_NE(window, nullptr) << app.prompts().lastText().toStdString();
    whenModalShown(card({{QStringLiteral("Офисный пакет"), QStringLiteral("Microsoft Office")}}));
    EXPECT_TRUE(window->runCommand(QStringLiteral("frmSpravMe")));

    // The driving school sends its register data; an upskilling course is opened beside it.
    lists::ListWindow* groups = openList("mnuSpravGr");
    ASSERT_NE(groups, nullptr);
    groups->view(lists::ListNo::Main)->setFocus();
    groups->view(lists::ListNo::Main)->selectRow(groups->model(lists::ListNo::Main)->rowOf(6));
    press(groups, "keyEdit",
          card({{QStringLiteral("Выгружать в ФРДО и цифровой реестр документов"), QStringLiteral("да")},
                {QStringLiteral("Протокол ГЭК"), QStringLiteral("7")}}));
    // The retraining course's length in hours, which its upload reports; the sample gives years.
    groups->view(lists::ListNo::Main)->setFocus();
    groups->view(lists::ListNo::Main)->selectRow(groups->model(lists::ListNo::Main)->rowOf(5));
    press(groups, "keyEdit", card({{QStringLiteral("Нормативный срок обучения"), QStringLiteral("252")}}));
    addRow("mnuSpravGr",
           {{QStringLiteral("Учебная группа"), QStringLiteral("ПК-У")},
            {QStringLiteral("Специальность/профессия"), QStringLiteral("Компьютерные сети")},
            {QStringLiteral("Специальность/профессия (уточненная)"), QStringLiteral("Компьютерные сети")},
            {QStringLiteral("Квалификация"), QStringLiteral("Техник-программист")},
            {QStringLiteral("Нормативный срок обучения"), QStringLiteral("72")},
            {QStringLiteral("Дата выдачи документов"), QStringLiteral("20.03.2020")},
            {QStringLiteral("Пройдена переподготовка с"), QStringLiteral("10.02.2020")},
            {QStringLiteral("Пройдена переподготовка по"), QStringLiteral("20.03.2020")},
            {QStringLiteral("Наименование дополнительной профессиональной программы"),
             QStringLiteral("Защита информации в компьютерных сетях")},
            {QStringLiteral("Источник финансирования обучения"), QStringLiteral("Федеральный бюджет")},
            {QStringLiteral("Выгружать в ФРДО и цифровой реестр документов"), QStringLiteral("да")}});
    ASSERT_GT(db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = 'ПК-У'").toLongLong(), 0);

    // The vocational group's plan totalled: its hours are what the register tab takes.
    lists::ListWindow* plan = openList("mnuSpravPlan");
    ASSERT_NE(plan, nullptr);
    choose(plan->groupCombo(), QStringLiteral("З 31"));
    plan->view(lists::ListNo::Main)->setFocus();
    plan->view(lists::ListNo::Main)->selectRow(plan->model(lists::ListNo::Main)->rowCount() - 1);
    app.prompts().answer(Answer::Yes).answer(Answer::Yes); // all rows count; the classroom row below
    press(plan, "keyTotal");
    const QString vocationalHours =
        db().scalar("SELECT CH FROM SPNAGR JOIN SPPRED ON SPNAGR.IDD = SPPRED.IDD WHERE SPNAGR.IDG = 4 AND "
                    "SPPRED.NAIM = 'ВСЕГО часов теоретического обучения:'")
            .toString();
    ASSERT_GT(vocationalHours.toInt(), 0) << app.prompts().lastText().toStdString();

    const QString po = QStringLiteral("ФРДО ПО:");
    // What the college alone knows of its vocational course: the register tab asks for it.
    const std::vector<Entry> optician{
        {po + QStringLiteral("Наименование программы профессионального обучения"),
         QStringLiteral("Оптик-механик")},
        {po + QStringLiteral("Наименование профессий рабочих, должностей служащих"),
         QStringLiteral("Оптик-механик")},
        {po + QStringLiteral("Дата начала обучения"), QStringLiteral("01.09.2017")},
        {po + QStringLiteral("Дата окончания обучения"), QStringLiteral("28.06.2020")}};
    const std::vector<Family> families{
        {"vocational",
         QStringLiteral("З 31"),
         "Свидетельство",
         QStringLiteral("654321"),
         QStringLiteral("31"),
         QStringLiteral("33"),
         "svid",
         "regnomSvid",
         "seriasvid",
         "keySvidetel",
         "mnuFRDOPO",
         "REGNOM", // a vocational group's students receive their diplomas too
         "seriaprilsvid",
         1,
         "keySvidetelPril",
         0,
         {{QStringLiteral("Линзова"), QStringLiteral("Ирина"), optician},
          {QStringLiteral("Призмин"), QStringLiteral("Олег"), optician}}},
        {"driving school",
         QStringLiteral("Тр 1"),
         "Свидетельство автошколы",
         QStringLiteral("0077"),
         QStringLiteral("41"),
         QStringLiteral("43"),
         "svid",
         "regnomAuto",
         "seriasvidauto",
         "keySvidetelAuto",
         "mnuFRDOPO",
         nullptr,
         "DIPL",
         0,
         nullptr,
         0,
         {{QStringLiteral("Рулёва"),
           QStringLiteral("Ольга"),
           {{po + QStringLiteral("Наименование профессий рабочих, должностей служащих"),
             QStringLiteral("Водитель автомобиля")}}},
          {QStringLiteral("Тормозов"),
           QStringLiteral("Глеб"),
           {{po + QStringLiteral("Наименование профессий рабочих, должностей служащих"),
             QStringLiteral("Водитель автомобиля")}}}}},
        {"retraining",
         QStringLiteral("П 31"),
         "Диплом ПК",
         QStringLiteral("0078"),
         QStringLiteral("1251"),
         QStringLiteral("1253"),
         "dokPK",
         "regnomDoc",
         "DIPL",
         "keyDokPer",
         "mnuFRDODPO",
         nullptr,
         "PRIL",
         1,
         "keyPrilPK",
         1,
         {{QStringLiteral("Сетева"),
           QStringLiteral("Дарья"),
           {{QStringLiteral("Вид документа"),
             QStringLiteral("диплом о среднем профессиональном образовании")}}},
          {QStringLiteral("Маршрутов"),
           QStringLiteral("Павел"),
           {{QStringLiteral("Вид документа"), QStringLiteral("диплом о высшем образовании")}}}}},
        {"upskilling",
         QStringLiteral("ПК-У"),
         "Удостоверение",
         QStringLiteral("12"),
         QStringLiteral("5001"),
         QStringLiteral("5003"),
         nullptr,
         "regnomUd",
         "DIPL",
         "keyUdov",
         "mnuFRDODPO",
         nullptr,
         "PRIL",
         0,
         nullptr,
         0,
         // A 72-hour course: its first student is proposed the certificate's number, as the next one is.
         {{QStringLiteral("Защитина"),
           QStringLiteral("Алла"),
           {{QStringLiteral("Вид документа"), QStringLiteral("диплом о высшем образовании")}}},
          {QStringLiteral("Шифров"),
           QStringLiteral("Денис"),
           {{QStringLiteral("Вид документа"),
             QStringLiteral("диплом о среднем профессиональном образовании")}}}}},
    };

    // The blanks of every family received in the register.
    const QString house =
        db().scalar("SELECT NAIM FROM SPTPGR WHERE IDT = (SELECT IDT FROM INF LIMIT 1)").toString();
    for (const Family& f : families) {
        std::vector<Entry> receipt{{QStringLiteral("Дата"), QStringLiteral("01.01.2020")},
                                   {QStringLiteral("Типография"), house},
                                   {QStringLiteral("Номер накладной"), QStringLiteral("126")},
                                   {QStringLiteral("Вид бланка"), QString::fromUtf8(f.blankKind)},
                                   {QStringLiteral("Серия"), f.series},
                                   {QStringLiteral("Номер с"), f.first},
                                   {QStringLiteral("Номер по"), f.last}};
        if (f.supplementPrint)
            receipt.insert(receipt.end(), {{QStringLiteral("Серия#2"), f.series},
                                           {QStringLiteral("Номер с#2"), f.first},
                                           {QStringLiteral("Номер по#2"), f.last}});
        addRow("mnuReestr", receipt);
    }
    const auto blanksOf = [&](const Family& f, int part = 1) {
        QStringList blanks;
        for (const sql::Row& row : db().select(
                 "SELECT nomser FROM BLANK JOIN BLANK_DOC ON BLANK.IDBD = BLANK_DOC.IDBD WHERE "
                 "BLANK_DOC.vidDoc = (SELECT vidDoc FROM BLANK_DOC WHERE nom_doc = '126' AND "
                 "vidDoc = ? LIMIT 1) AND BLANK_DOC.tipDoc = ?",
                 {QStringList{"Диплом", "Диплом с отличием", "Справка об обучении", "Медицинский сертификат",
                              "Свидетельство", "Диплом ПК", "Удостоверение", "Свидетельство автошколы"}
                      .indexOf(QString::fromUtf8(f.blankKind)),
                  part}))
            blanks << row.text(u"nomser");
        return blanks;
    };
    for (const Family& f : families)
        ASSERT_EQ(blanksOf(f).size(), 3) << f.name;

    for (const Family& f : families) {
        for (const Added& a : f.students) {
            lists::ListWindow* students = openList("mnuSpravStud");
            ASSERT_NE(students, nullptr);
            // An open window fills its group box once: it is opened again to offer a new group.
            students->parentWidget()->close();
            students = openList("mnuSpravStud");
            selectIn(students, f.group, 0);
            std::vector<Entry> entries{{QStringLiteral("Фамилия"), a.surname},
                                       {QStringLiteral("Имя"), a.name}};
            entries.insert(entries.end(), a.typed.begin(), a.typed.end());
            app.prompts().clear();
            press(students, "keyAdd", [&, button = f.button, entries](QWidget* modal) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
                if (button) {
                    modal->findChild<QTabWidget*>(QStringLiteral("TbS"))->setCurrentIndex(1);
                    click(modal->findChild<QPushButton*>(QString::fromLatin1(button)));
                }
                card(entries)(modal);
            });
            ASSERT_GT(idOf(a.surname), 0)
                << f.name << " " << a.surname.toStdString() << ": " << app.prompts().lastText().toStdString();
            // The number and blank are the document's own, the blank one of its kind in the register.
            EXPECT_FALSE(stored(a.surname, f.number).isEmpty()) << a.surname.toStdString();
            EXPECT_TRUE(blanksOf(f).contains(stored(a.surname, f.blank)))
                << a.surname.toStdString() << " holds " << stored(a.surname, f.blank).toStdString();
            for (const char* other : {"REGNOM", "regnomDoc", "regnomUd", "regnomSvid", "regnomAuto"})
                if (qstrcmp(other, f.number) != 0 && (!f.also || qstrcmp(other, f.also) != 0)) {
                    EXPECT_EQ(stored(a.surname, other), QString())
                        << a.surname.toStdString() << ": " << other;
                }
        }
    }

    // Each group's titles, then its supplements, printed as a group from the students list: every
    // student holds a register blank of the document's kind and part, and his page his own numbers.
    const auto printGroup = [&](const Family& f, const char* item, int part, const DocumentNumbers& numbers,
                                int foreign) {
        lists::ListWindow* students = openList("mnuSpravStud");
        ASSERT_NE(students, nullptr);
        selectIn(students, f.group, idOf(f.students[0].surname));
        app.desktop().openedFiles.clear();
        app.prompts().clear();
        // A sample student's blank from before the register is replaced by the next free one of the kind,
        // and the new students, who have no grades, are printed all the same.
        for (int k = 0; k <= foreign; ++k)
            app.prompts().answer(Answer::Yes);
        whenModalShown([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
            click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the print dialog stayed open";
                static_cast<QDialog*>(dialog)->reject();
            }
        });
        students->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Печать всех документов выполнена.")))
            << item << ": " << app.prompts().lastText().toStdString();
        const std::vector<sql::Row> group = db().select(
            "SELECT * FROM SPSTUD WHERE IDG = (SELECT IDG FROM SPGRUP WHERE NAIM = ?)", {f.group});
        EXPECT_EQ(app.desktop().openedFiles.size(), group.size()) << item;
        const char* spent = part == 1 ? f.blank : f.other;
        for (const sql::Row& student : group) {
            const std::string who = item + (": " + student.text(u"FAM").toStdString());
            EXPECT_TRUE(blanksOf(f, part).contains(student.text(QString::fromLatin1(spent))))
                << who << " holds " << student.text(QString::fromLatin1(spent)).toStdString();
            const auto path = std::find_if(
                app.desktop().openedFiles.begin(), app.desktop().openedFiles.end(),
                [&](const QString& file) { return file.contains(u' ' + student.text(u"FAM") + u' '); });
            ASSERT_NE(path, app.desktop().openedFiles.end()) << who;
            expectOwnNumbersAndWholeRows(*path, student, numbers);
        }
    };
    // A sample certificate without its date, as an imported one comes: the page prints the group's,
    // and that is the date the certificate keeps.
    db().execute("UPDATE SPSTUD SET datesvid = NULL, datDocFRDOPO = NULL WHERE FAM = 'Практикова'");
    for (const Family& f : families) {
        printGroup(f, f.print, 1, {f.number, nullptr, f.other}, f.foreignBlanks);
        if (f.supplementPrint)
            printGroup(f, f.supplementPrint, 2, {f.number, f.other, f.blank}, f.foreignSupplements);
    }
    // Every blank issued has one holder, in the column of its kind.
    EXPECT_EQ(blanksWithoutOneHolder(), 0);

    // The uploads: each added student's row is his own document's, with his blank and the
    // register fields the card filled from their sources.
    const QString plannedDriving =
        db().scalar("SELECT CH FROM SPNAGR JOIN SPPRED ON SPNAGR.IDD = SPPRED.IDD WHERE SPNAGR.IDG = 6 AND "
                    "SPPRED.NAIM = 'Итого'")
            .toString();
    for (const char* upload : {"mnuFRDOPO", "mnuFRDODPO"}) {
        const QString exported = exportRegister(upload, QDate(2019, 1, 1), QDate(2030, 12, 31));
        ASSERT_FALSE(exported.isEmpty()) << upload << ": " << app.prompts().lastText().toStdString();
        office::Spreadsheet book = office::Spreadsheet::open(sharedSuite(), exported);
        const Sheet sheet{book.usedData(0), 0};
        if (upload == std::string_view("mnuFRDOPO")) {
            const QString issued = db().scalar("SELECT Dat FROM SPGRUP WHERE IDG = 4")
                                       .toDate()
                                       .toString(QStringLiteral("dd.MM.yyyy"));
            EXPECT_EQ(
                QDate::fromString(stored(QStringLiteral("Практикова"), "datesvid").left(10), Qt::ISODate)
                    .toString(QStringLiteral("dd.MM.yyyy")),
                issued);
            const int row = sheet.rowOf(QStringLiteral("Фамилия получателя"), QStringLiteral("Практикова"));
            ASSERT_GT(row, 0) << "the certificate printed without its date is uploaded";
            EXPECT_EQ(sheet.at(row, QStringLiteral("Дата выдачи документа")), issued);
        }
        for (const Family& f : families) {
            if (qstrcmp(f.upload, upload) != 0)
                continue;
            for (const Added& a : f.students) {
                const int row = sheet.rowOf(QStringLiteral("Фамилия получателя"), a.surname);
                ASSERT_GT(row, 0) << upload << " " << a.surname.toStdString();
                const std::string who = upload + (": " + a.surname.toStdString());
                EXPECT_EQ(sheet.at(row, QStringLiteral("Регистрационный номер")), stored(a.surname, f.number))
                    << who;
                EXPECT_EQ(sheet.at(row, QStringLiteral("Серия документа")) + u' ' +
                              sheet.at(row, QStringLiteral("Номер документа")),
                          stored(a.surname, f.blank))
                    << who;
                if (f.upload == std::string_view("mnuFRDOPO")) {
                    EXPECT_EQ(sheet.at(row, QStringLiteral("Срок обучения")),
                              f.group == u"Тр 1" ? plannedDriving : vocationalHours)
                        << who;
                    EXPECT_EQ(sheet.at(row, QStringLiteral("Подтверждение утраты")), QStringLiteral("Нет"))
                        << who;
                    // The driving school's course and period are its group's.
                    if (f.group == u"Тр 1") {
                        EXPECT_EQ(sheet.at(row, QStringLiteral("Год начала обучения")),
                                  QStringLiteral("2020"))
                            << who;
                        EXPECT_EQ(sheet.at(row, QStringLiteral(
                                                    "Наименование программы профессионального обучения")),
                                  db().scalar("SELECT kvalExzam FROM SPGRUP WHERE IDG = 6").toString())
                            << who;
                    }
                } else {
                    const bool upskilling = f.number == std::string_view("regnomUd");
                    EXPECT_EQ(sheet.at(row, QStringLiteral("Вид документа")),
                              upskilling ? QStringLiteral("Удостоверение о повышении квалификации")
                                         : QStringLiteral("Диплом о профессиональной переподготовке"))
                        << who;
                    EXPECT_EQ(sheet.at(row, QStringLiteral("Срок обучения, часов")),
                              upskilling ? QStringLiteral("72") : QStringLiteral("252"))
                        << who;
                    const QString previous = a.typed.front().value;
                    EXPECT_EQ(sheet.at(row, QStringLiteral("Уровень образования ВО/СПО")),
                              previous.contains(QStringLiteral("высшем"))
                                  ? QStringLiteral("Высшее образование")
                                  : QStringLiteral("Среднее профессиональное образование"))
                        << who;
                    if (upskilling) {
                        EXPECT_EQ(sheet.at(row, QStringLiteral("Наименование квалификации")), QString())
                            << who;
                    }
                }
            }
        }
        book.close();
    }
}

} // namespace
} // namespace gv::test
