#include "Fixture.h"

#include "printing/PrintRun.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

TEST(PrintRunNames, AStudentsNameBecomesASafeAndFreeFileName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Титул диплома Иванов Иван", "Титул диплома Иванов Иван"},
        {"Приложение О'Нил/Смит: \"А\"?*", "Приложение О'Нил_Смит_ _А___"},
        {"  Справка ..", "Справка"},
        {"", "Документ"},
        {"a\tb", "a_b"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safeFileName(QString::fromUtf8(name)), QString::fromUtf8(safe)) << name;
    EXPECT_LE(safeFileName(QString(300, QChar(u'Ж'))).toUtf8().size(), 200);

    QTemporaryDir folder;
    const QString first = firstFreeName(folder.path(), QStringLiteral("Титул"), QStringLiteral("doc"));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Титул.doc"));
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(
        QFileInfo(firstFreeName(folder.path(), QStringLiteral("Титул"), QStringLiteral("doc"))).fileName(),
        QStringLiteral("Титул (2).doc"));
}

using PrintRunTest = CollegeFixture;

TEST_F(PrintRunTest, AGroupRunGoesInTheListsOrderAndFiltersByFamily)
{
    // Added last, listed first.
    db().execute("INSERT INTO SPSTUD (IDG, FAM, IM) VALUES (?, 'Аристова', 'Анна')", {college.group});
    const qint64 aristova = db().lastInsertId();
    EXPECT_EQ(groupRunStudents(db(), college.petrova, 0),
              (std::vector<qint64>{aristova, college.ivanov, college.petrova, college.sidorov}));
    db().execute("UPDATE SPSTUD SET regnomUd = '5' WHERE ID = ?", {college.sidorov});
    db().execute("UPDATE SPSTUD SET regnomDoc = '' WHERE ID = ?", {college.ivanov});
    // Families 2 and 3 print for students with a registration number, the opened one always.
    EXPECT_EQ(groupRunStudents(db(), college.petrova, 2),
              (std::vector<qint64>{college.petrova, college.sidorov}));
    EXPECT_EQ(groupRunStudents(db(), college.petrova, 3), (std::vector<qint64>{college.petrova}));
}

TEST_F(PrintRunTest, AStudentWhoIsGoneGetsNoDocumentAndSpendsNothing)
{
    db().execute("UPDATE INF SET reestr = -1");
    addBlank(db(), addReceipt(db(), 0, 1), QStringLiteral("123456 0000003"));
    PrintRun run(app.state(), {.kind = 0, .family = 0, .templateText = QStringLiteral("Титул диплома.dot")});
    BlankBoxes boxes = run.blanks().propose(college.petrova, 0, false);
    db().execute("DELETE FROM SPSTUD WHERE ID = ?", {college.petrova});
    EXPECT_EQ(run.printStudent(college.petrova, boxes, false).outcome, Outcome::Skip);
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Студент не найден в базе данных: документ не создан."));
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000003")), 0);
}

} // namespace
} // namespace gv::printing::test
