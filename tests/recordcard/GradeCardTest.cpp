#include "recordcard/FieldForm.h"
#include "recordcard/RecordCard.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace gv::card {
namespace {

using test::child;

class GradeCardTest : public test::DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        db().executeScript("INSERT INTO SPGRUP (NAIM) VALUES ('Т-41');"
                           "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (1, 'Кузнецов', 'Олег', 'Ильич');"
                           "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Итоговый экзамен', 2);"
                           "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Химия', 0);");
        exam = db().scalar("SELECT IDD FROM SPPRED WHERE NAIM = 'Итоговый экзамен'").toLongLong();
        chemistry = db().scalar("SELECT IDD FROM SPPRED WHERE NAIM = 'Химия'").toLongLong();
    }
    std::unique_ptr<RecordCardDialog> open(CardRequest request)
    {
        auto card = std::make_unique<RecordCardDialog>(app.state(), request, ListProvider{});
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }
    qint64 exam = 0;
    qint64 chemistry = 0;
};

TEST_F(GradeCardTest, ResultIsOfferedForAnExaminationOnly)
{
    auto card = open({.TableNo = Table::Grades, .CurrentGroupId = 1, .ParentRecordId = 1});
    FieldModel& model = card->model();
    ASSERT_EQ(model.field(gradeResult).FieldName, QStringLiteral("ballE"));
    auto* result = child<QLineEdit>(card.get(), QStringLiteral("Text1_3"));
    EXPECT_FALSE(result->isEnabled());
    model.setValue(1, exam);
    EXPECT_TRUE(result->isEnabled());
    result->setText(QStringLiteral("87.5"));
    model.setValue(1, chemistry);
    EXPECT_FALSE(result->isEnabled());
    ASSERT_TRUE(card->save());
    const auto row = db().first("SELECT ballE, VidDokum, SORT, IDE FROM EXAM");
    EXPECT_TRUE(row->isNull(u"ballE")); // a disabled result is not stored
    EXPECT_EQ(row->integer(u"VidDokum"), 0);
    EXPECT_EQ(row->integer(u"SORT"), row->integer(u"IDE"));
}

TEST_F(GradeCardTest, CertificateGradesListNoExaminationsYetKeepAStoredOne)
{
    db().execute("INSERT INTO EXAM (SORT, ID, IDD, VidDokum) VALUES (1, 1, ?, 2)", {exam});
    auto card =
        open({.TableNo = Table::Grades, .CurrentRecordId = 1, .CurrentGroupId = 1, .DocumentKind = 2});
    FieldModel& model = card->model();
    EXPECT_EQ(model.indexOfColumn(QStringLiteral("ballE")), -1);
    const ListItems& disciplines = model.items(1);
    EXPECT_TRUE(std::none_of(disciplines.begin(), disciplines.end(),
                             [&](const ListItem& i) { return i.value == exam; }));
    EXPECT_EQ(model.value(1).toLongLong(), exam);
    model.setValue(model.indexOfColumn(QStringLiteral("NAIM")), QStringLiteral("устно"));
    ASSERT_TRUE(card->save());
    EXPECT_EQ(db().scalar("SELECT IDD FROM EXAM").toLongLong(), exam);
}

// A grades window of each document family keeps its own set of rows.
TEST_F(GradeCardTest, ANewRowAndItsOfferedLineJoinTheGradeSetOfTheWindow)
{
    db().executeScript("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Профессиональный цикл', 1);"
                       "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('в том числе:', 1);");
    const std::pair<int, int> familySets[] = {{0, 0}, {2, 1}, {3, 2}, {4, 3}};
    for (const auto& [family, set] : familySets) {
        auto card = open(
            {.TableNo = Table::Grades, .CurrentGroupId = 1, .ParentRecordId = 1, .DocumentKind = family});
        test::choose(child<QComboBox>(card.get(), QStringLiteral("Cm1_1")),
                     QStringLiteral("Профессиональный цикл (Заголовок раздела)"));
        app.prompts().answer(Answer::Yes);
        test::click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        ASSERT_TRUE(card->result().DialogResult) << family;
        EXPECT_TRUE(app.prompts().lastText().contains(u"в том числе:")) << family;
        const auto rows =
            db().select("SELECT VidDokum, Auto FROM EXAM WHERE SORT >= (SELECT SORT FROM EXAM WHERE IDE = ?) "
                        "ORDER BY SORT",
                        {card->result().CurrentRecordId});
        ASSERT_EQ(rows.size(), 2u) << family;
        for (const sql::Row& row : rows) {
            EXPECT_EQ(row.integer(u"VidDokum"), set) << family;
            EXPECT_FALSE(row.value(u"Auto").isNull()) << family << ": a diploma row, never Null";
            EXPECT_EQ(row.integer(u"Auto"), 0) << family;
        }
    }
}

// Lines added or copied through the card are printed after the owner's lines, whatever their keys.
TEST_F(GradeCardTest, ANewOrCopiedLineGoesAfterItsOwnersLines)
{
    // Lines moved or imported late stand far below their keys, as the sample's do.
    for (const qint64 sort : {202, 213}) {
        db().execute("INSERT INTO EXAM (SORT, ID, IDD, VidDokum, Auto) VALUES (?, 1, ?, 0, 0)", {sort, exam});
        db().execute("INSERT INTO SPNAGR (SORT, IDG, IDD, Auto) VALUES (?, 1, ?, 0)", {sort, exam});
    }
    struct Case
    {
        CardRequest request;
        const char* order; // the owner's lines in print order
    };
    const Case cases[] = {
        {{.TableNo = Table::Grades, .CurrentGroupId = 1, .ParentRecordId = 1},
         "SELECT IDE AS id FROM EXAM WHERE ID = 1 ORDER BY SORT, IDE"},
        {{.TableNo = Table::Grades, .CurrentRecordId = 1, .CopyRecord = true, .CurrentGroupId = 1},
         "SELECT IDE AS id FROM EXAM WHERE ID = 1 ORDER BY SORT, IDE"},
        {{.TableNo = Table::StudyPlans, .CurrentGroupId = 1},
         "SELECT IDN AS id FROM SPNAGR WHERE IDG = 1 ORDER BY SORT, IDN"},
        {{.TableNo = Table::StudyPlans, .CurrentRecordId = 1, .CopyRecord = true, .CurrentGroupId = 1},
         "SELECT IDN AS id FROM SPNAGR WHERE IDG = 1 ORDER BY SORT, IDN"},
    };
    for (const Case& c : cases) {
        auto card = open(c.request);
        card->model().setValue(1, chemistry);
        ASSERT_TRUE(card->save()) << c.order;
        const auto lines = db().select(c.order);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.back().integer(u"id"), card->result().CurrentRecordId)
            << c.order << (c.request.CopyRecord ? " copy" : " new");
    }
}

TEST_F(GradeCardTest, EscapeAsksToSaveAndYesSaves)
{
    auto card = open({.TableNo = Table::GradeKinds});
    auto* grade = child<QLineEdit>(card.get(), QStringLiteral("Text1_0"));
    grade->setFocus();
    grade->setText(QStringLiteral("Ж"));
    app.prompts().answer(Answer::Yes);
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Сохранить изменения?"));
    EXPECT_TRUE(card->result().DialogResult);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPBALL WHERE OCEN = 'Ж'").toInt(), 1);
}

TEST_F(GradeCardTest, PrintingHouseTemplatesFollowTheOfficeKindAndKeepBareNames)
{
    db().execute("UPDATE SPTPGR SET Tmp1 = 'word.dot', oTmp1 = 'writer.ott' WHERE IDT = 1");
    app.state().officeKind = OfficeKind::LibreOffice;
    app.state().templatesFolder = app.path(QStringLiteral("Шаблоны"));
    auto card = open({.TableNo = Table::PrintingHouses, .CurrentRecordId = 1});
    auto* first = child<QLineEdit>(card.get(), QStringLiteral("Text1_1"));
    EXPECT_EQ(first->text(), QStringLiteral("writer.ott"));
    app.prompts().answerFile(app.path(QStringLiteral("Шаблоны/новый титул.ott")));
    child<QPushButton>(card.get(), QStringLiteral("Cmd_1"))->click();
    EXPECT_EQ(first->text(), QStringLiteral("новый титул.ott"));
    EXPECT_TRUE(app.prompts().fileQueries.back().filter.contains(u"*.ott"));
    app.prompts().answerFile(QStringLiteral("/srv/other/приложение.ott"));
    child<QPushButton>(card.get(), QStringLiteral("Cmd_3"))->click();
    ASSERT_TRUE(card->save());
    const auto row = db().first("SELECT Tmp1, oTmp1, oTmp3 FROM SPTPGR WHERE IDT = 1");
    EXPECT_EQ(row->text(u"Tmp1"), QStringLiteral("word.dot"));
    EXPECT_EQ(row->text(u"oTmp1"), QStringLiteral("новый титул.ott"));
    EXPECT_EQ(row->text(u"oTmp3"), QStringLiteral("/srv/other/приложение.ott"));
    EXPECT_EQ(app.state().templatePath, QStringLiteral("/srv/other"));
}

// A bare template name is a file of the template folders: one that leads out of them through ".." is
// refused at saving, in the column of either office family. A full path is the user's own choice, and
// so is a folder within the templates folder.
TEST_F(GradeCardTest, APrintingHouseTemplateNameLeadingOutOfTheTemplatesIsRefused)
{
    struct Case
    {
        OfficeKind office;
        const char* column;
        const char* kept;
    };
    for (const Case& c : {Case{OfficeKind::MicrosoftOffice, "Tmp1", "/srv/шаблоны/титул.dot"},
                          Case{OfficeKind::LibreOffice, "oTmp1", "Гознак/титул.ott"}}) {
        SCOPED_TRACE(c.column);
        app.state().officeKind = c.office;
        const QString stored = "SELECT " + QString::fromLatin1(c.column) + " FROM SPTPGR WHERE IDT = 1";
        const QVariant before = db().scalar(stored.toStdString());
        auto card = open({.TableNo = Table::PrintingHouses, .CurrentRecordId = 1});
        auto* title = child<QLineEdit>(card.get(), QStringLiteral("Text1_1"));
        for (const char* name : {"../../../../tmp/x.dot", "Гознак/../../x.dot", "..\\Шаблоны\\x.dot"}) {
            SCOPED_TRACE(name);
            test::typeInto(title, QString::fromUtf8(name));
            app.prompts().clear();
            EXPECT_FALSE(card->save());
            EXPECT_EQ(app.prompts().lastText(),
                      QStringLiteral("Имя шаблона \"") + QString::fromUtf8(name) +
                          QStringLiteral("\" ведёт за пределы папки шаблонов. Укажите имя файла из папки "
                                         "шаблонов или полный путь к файлу."));
            EXPECT_TRUE(card->isVisible());
            EXPECT_TRUE(title->hasFocus());
            EXPECT_EQ(db().scalar(stored.toStdString()), before);
        }
        test::typeInto(title, QString::fromUtf8(c.kept));
        ASSERT_TRUE(card->save());
        EXPECT_EQ(db().scalar(stored.toStdString()).toString(), QString::fromUtf8(c.kept));
    }
}

// "Обзор..." opens in the program's templates folder, and a file picked there is kept by its bare name.
TEST_F(GradeCardTest, BrowsingKeepsATemplateOfTheProgramsTemplatesFolderByItsName)
{
    app.state().templatesFolder = QStringLiteral("Шаблоны"); // as the organisation's act sets it
    auto card = open({.TableNo = Table::PrintingHouses, .CurrentRecordId = 1});
    app.prompts().answerFile(app.path(QStringLiteral("Шаблоны/новый титул.dot")));
    child<QPushButton>(card.get(), QStringLiteral("Cmd_1"))->click();
    EXPECT_EQ(app.prompts().fileQueries.back().folder, app.path(QStringLiteral("Шаблоны")));
    EXPECT_EQ(child<QLineEdit>(card.get(), QStringLiteral("Text1_1"))->text(),
              QStringLiteral("новый титул.dot"));
}

} // namespace
} // namespace gv::card

namespace gv::card {
namespace {

TEST_F(GradeCardTest, FailedWriteKeepsTheCardOpenWithItsInputAndSaysWhy)
{
    auto card = open({.TableNo = Table::MedicalSpecialities});
    auto* name = child<QLineEdit>(card.get(), QStringLiteral("Text1_0"));
    name->setText(QStringLiteral("Лечебное дело у детей"));
    db().execute("ALTER TABLE SPMED RENAME TO SPMED_GONE");
    EXPECT_FALSE(card->save());
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(card->result().DialogResult);
    EXPECT_EQ(name->text(), QStringLiteral("Лечебное дело у детей"));
    EXPECT_TRUE(app.prompts().lastText().startsWith(u"Возникла ошибка при сохранении данных."));
    EXPECT_TRUE(app.logText().contains(u"SPMED"));
}

} // namespace
} // namespace gv::card
