#include "Fixture.h"

#include "printing/DocumentFill.h"
#include "printing/PrintDialog.h"
#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"
#include "printing/TemplateStore.h"

#include "platform/office/TextDocument.h"
#include "support/Office.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

using gv::test::child;
using gv::test::click;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

class FillTest : public CollegeFixture, public ::testing::WithParamInterface<OfficeKind>
{
protected:
    void SetUp() override
    {
        CollegeFixture::SetUp();
        app.state().office = &gv::test::sharedSuite();
        app.state().officeKind = GetParam();
        app.state().templatesFolder = QStringLiteral("Шаблоны");
        useShippedTemplates(app.state());
    }

    QString templateFor(int kind, bool honours)
    {
        return resolveTemplateName(templatesFolderPath(app.state()),
                                   templateNameForKind(db(), GetParam(), kind, honours));
    }

    // Prints through the run as the dialog does and opens the result again.
    office::TextDocument printed(qint64 student, int kind, bool keepBackground = false)
    {
        const QString name = templateNameForKind(db(), GetParam(), kind, false);
        PrintRun run(app.state(),
                     {.kind = kind, .family = 0, .templateText = name, .keepBackground = keepBackground});
        BlankBoxes boxes = run.blanks().propose(student, kind, run.blanks().honours(student));
        if (boxes.supplement.isEmpty())
            boxes.supplement = QStringLiteral("123456 0000777");
        if (boxes.title.isEmpty())
            boxes.title = QStringLiteral("123456 0000778");
        const StudentResult result = run.printStudent(student, boxes, false);
        EXPECT_EQ(result.outcome, Outcome::Print);
        EXPECT_TRUE(result.document.endsWith(QStringLiteral(".") + documentExtension(GetParam())))
            << result.document.toStdString();
        lastDocument = result.document;
        return office::TextDocument::open(gv::test::sharedSuite(), result.document);
    }

    static QString framesText(const office::TextDocument& document)
    {
        QStringList texts;
        for (const office::TextFrame& frame : document.frames())
            texts.append(frame.text);
        return texts.join(u'\n');
    }

    QString lastDocument;
};

TEST_P(FillTest, EveryGeneralTemplateAndEveryHouseNameIsInTheFolder)
{
    const QString folder = templatesFolderPath(app.state());
    const QString extension = templateExtension(GetParam());
    for (int number : templateNumbers) {
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(templateStem(number) + u'.' + extension)))
            << templateStem(number).toStdString();
        EXPECT_TRUE(
            QFile::exists(QDir(folder).filePath(laserTemplateName(templateStem(number) + u'.' + extension))));
    }
    for (const HouseTemplateName& house : houseTemplateNames(db(), GetParam()))
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(house.name))) << house.name.toStdString();
    // A template already there is never overwritten.
    const QString tuned = QDir(folder).filePath(templateStem(1) + u'.' + extension);
    QFile::resize(tuned, 10);
    installTemplates(app.state());
    EXPECT_EQ(QFileInfo(tuned).size(), 10);
}

TEST_P(FillTest, TheHonoursTitleIsFilledAndItsBlankIsGone)
{
    const office::TextDocument title = printed(college.ivanov, 0);
    EXPECT_TRUE(title.placeholders().isEmpty()) << title.placeholders().join(u',').toStdString();
    const QString text = framesText(title);
    for (const char* expected :
         {"Иванов", "Иван Иванович", "38.02.01 Экономика и бухгалтерский учет (по отраслям)",
          "от 28 июня 2020 года, протокол № 7", "бухгалтер", "30 июня 2020 года", "1234", "Иванова А.Б.",
          "Петров П.П."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The drawn blank's wording is gone with it.
    EXPECT_FALSE(text.contains(QStringLiteral("РОССИЙСКАЯ ФЕДЕРАЦИЯ")));
    EXPECT_TRUE(lastDocument.contains(QStringLiteral("Титул диплома с отличием Гознак Иванов Иван Иванович")))
        << lastDocument.toStdString();
    EXPECT_EQ(app.desktop().openedFiles, QStringList{lastDocument});
}

TEST_P(FillTest, TheSupplementRepeatsItsRowsAndKeepsTheBlankWhenAsked)
{
    const office::TextDocument supplement = printed(college.ivanov, 1, /*keepBackground=*/true);
    EXPECT_TRUE(supplement.placeholders().isEmpty()) << supplement.placeholders().join(u',').toStdString();
    ASSERT_GE(supplement.tableCount(), 2);
    // Header and one row per grade line; then the course works.
    ASSERT_EQ(supplement.tableRowCount(0), 5);
    const QStringList lines{QStringLiteral("Общий гуманитарный цикл"), QStringLiteral("История"),
                            QStringLiteral("Математика"), QStringLiteral("Государственный экзамен")};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(supplement.tableCellText(0, row, 0), lines[row - 1]);
    EXPECT_EQ(supplement.tableCellText(0, 2, 1), QStringLiteral("48"));
    EXPECT_EQ(supplement.tableCellText(0, 3, 2), QStringLiteral("хорошо*"));
    EXPECT_EQ(supplement.tableCellText(1, 1, 0), QStringLiteral("Курсовая работа по бухгалтерскому учёту"));
    EXPECT_TRUE(framesText(supplement).contains(QStringLiteral("РОССИЙСКАЯ ФЕДЕРАЦИЯ")));
    EXPECT_EQ(db().scalar("SELECT PRIL FROM SPSTUD WHERE ID = ?", {college.ivanov}).toString(),
              QStringLiteral("123456 0000777"));
}

TEST_P(FillTest, ALongListGoesOnToFurtherPagesAndALongNameStaysWhole)
{
    const QString name = QStringLiteral("Константинопольская-Переяславская-Преображенская");
    db().execute(
        "UPDATE SPSTUD SET FAM = ?, IM = 'Александра-Виктория', OTCH = 'Константиновна' WHERE ID = ?",
        {name, college.petrova});
    const qint64 line = db().scalar("SELECT IDD FROM SPPRED WHERE NAIM = 'История'").toLongLong();
    for (int i = 0; i < 120; ++i)
        db().execute("INSERT INTO EXAM (SORT, ID, IDD, NAIM, CH, VidDokum) VALUES (?, ?, ?, ?, '36', 0)",
                     {10 + i, college.petrova, line, QStringLiteral("раздел ") + QString::number(i + 1)});
    office::TextDocument supplement = printed(college.petrova, 1);
    EXPECT_EQ(supplement.tableRowCount(0), 1 + 121);
    EXPECT_EQ(supplement.tableCellText(0, 121, 0), QStringLiteral("История раздел 120"));
    const QString pdf = app.path(QStringLiteral("supplement.pdf"));
    supplement.exportPdf(pdf);
    EXPECT_GE(pdfPages(pdf), 5);
    EXPECT_TRUE(framesText(supplement).contains(name));
}

TEST_P(FillTest, EveryDocumentIsFilledCompletely)
{
    db().execute("UPDATE SPSTUD SET regnomDoc = '11', regnomUd = '12', regnomSvid = '13', regnomAuto = '14', "
                 "REGNOMMED = '15' WHERE ID = ?",
                 {college.ivanov});
    for (const int kind : {0, 1, 2, 4, 5, 6, 7, 8, 9, 15}) {
        for (const bool honours : {false, true}) {
            if (honours && kind != 0)
                continue;
            db().execute("UPDATE SPSTUD SET Otl = ? WHERE ID = ?", {honours, college.ivanov});
            const office::TextDocument document = printed(college.ivanov, kind);
            EXPECT_TRUE(document.placeholders().isEmpty())
                << kind << ": " << document.placeholders().join(u',').toStdString();
            const QString text = framesText(document) + document.text();
            EXPECT_TRUE(text.contains(QStringLiteral("Иванов"))) << kind;
        }
    }
}

// The group's wording may leave the code out; the speciality's classifier row still gives it.
TEST_P(FillTest, TheSpecialityCodeIsPrintedWhereTheStudentsFlagSaysSo)
{
    db().execute(
        "INSERT INTO SPSHABLON (CodNP) VALUES ('09.02.07 Информационные системы и программирование')");
    db().execute("UPDATE SPOTD SET MEMO = 'Информационные системы и программирование', IDSH = ?",
                 {db().lastInsertId()});
    db().execute("UPDATE SPGRUP SET Spec = 'Информационные системы и программирование'");
    db().execute("UPDATE SPSTUD SET regnomSvid = '13', PCodSpec = CASE WHEN ID = ? THEN 0 ELSE -1 END",
                 {college.petrova});
    const QString coded = QStringLiteral("09.02.07 Информационные системы и программирование");
    for (const int kind : {0, 1, 2, 8, 9}) {
        for (const qint64 student : {college.ivanov, college.petrova}) {
            const office::TextDocument document = printed(student, kind);
            const QString text = framesText(document) + u'\n' + document.text();
            EXPECT_TRUE(text.contains(QStringLiteral("Информационные системы и программирование"))) << kind;
            EXPECT_EQ(text.contains(coded), student == college.ivanov) << kind << " " << student;
        }
    }
}

// A long speciality is set smaller to stay in its frame, in one size; one that cannot fit even so is
// named before the blank is spent. So on the templates the version before made, whose frames grow.
TEST_P(FillTest, ALongSpecialityStaysInItsFrameOrIsNamedBeforeTheBlank)
{
    const QString words =
        QStringLiteral("Техническое обслуживание и ремонт радиоэлектронной техники, систем связи, "
                       "навигации и управления воздушным движением на объектах гражданской авиации");
    QString longName =
        QStringLiteral("11.02.02 ") + words + QStringLiteral(" (по отраслям и видам транспорта)");
    ASSERT_GE(longName.size(), 180);
    db().execute("UPDATE INF SET reestr = -1");
    for (const bool earlier : {false, true}) {
        const std::string where = earlier ? "earlier" : "shipped";
        if (earlier)
            useEarlierTemplates(app.state());
        app.state().office = &gv::test::sharedSuite();
        db().execute("UPDATE INF SET reestr = 0");
        db().execute("UPDATE SPGRUP SET Spec = ?", {longName});
        for (const int kind : {0, 1}) {
            office::TextDocument blank =
                office::TextDocument::open(gv::test::sharedSuite(), templateFor(kind, false));
            const QList<office::TextFrame> own = blank.frames();
            blank.close();
            office::TextDocument document = printed(college.ivanov, kind, /*keepBackground=*/true);
            EXPECT_FALSE(app.prompts().saw(QStringLiteral("не помещается в свою рамку"))) << where << kind;
            const QList<office::TextFrame> frames = document.frames();
            document.close();
            const auto speciality =
                std::find_if(frames.begin(), frames.end(), [](const office::TextFrame& f) {
                    return f.text.startsWith(QStringLiteral("11.02.02 "));
                });
            ASSERT_NE(speciality, frames.end()) << where << kind;
            const auto from = std::find_if(own.begin(), own.end(), [&](const office::TextFrame& f) {
                return f.text.contains(QStringLiteral("{Специальность}")) &&
                       std::abs(f.topMm - speciality->topMm) < 0.5;
            });
            ASSERT_NE(from, own.end()) << where << kind;
            ASSERT_EQ(speciality->typeSizes.size(), 1) << where << kind;
            ASSERT_EQ(from->typeSizes.size(), 1) << where << kind;
            EXPECT_LT(speciality->typeSizes[0], from->typeSizes[0]) << where << kind;
            EXPECT_GE(speciality->typeSizes[0], from->typeSizes[0] * 0.6 - 0.01) << where << kind;
        }
        // Three times as long: it cannot fit, and the user is asked before the blank goes (here with
        // the filling done over the bridge, to the same result).
        app.desktop().openedFiles.clear();
        app.state().office = &gv::test::bridgedSuite();
        db().execute("UPDATE INF SET reestr = -1");
        const QString number = earlier ? QStringLiteral("123456 0000004") : QStringLiteral("123456 0000003");
        addBlank(db(), addReceipt(db(), 0, 1), number);
        db().execute("UPDATE SPSTUD SET DIPL = NULL WHERE ID = ?", {college.petrova});
        db().execute("UPDATE SPGRUP SET Spec = ?", {longName + u' ' + words + u' ' + words});
        PrintRun run(
            app.state(),
            {.kind = 0, .family = 0, .templateText = templateNameForKind(db(), GetParam(), 0, false)});
        BlankBoxes boxes = run.blanks().propose(college.petrova, 0, false);
        app.prompts().answer(gv::Answer::No);
        EXPECT_EQ(run.printStudent(college.petrova, boxes, false).outcome, Outcome::Skip) << where;
        EXPECT_TRUE(
            app.prompts().lastText().contains(QStringLiteral("текст поля {Специальность} не помещается")))
            << where << app.prompts().lastText().toStdString();
        EXPECT_EQ(blankStatus(db(), number), 0) << where;
        EXPECT_TRUE(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.petrova}).isNull()) << where;
        EXPECT_TRUE(app.desktop().openedFiles.isEmpty()) << where;
        app.prompts().clear();
    }
}

// A label is not printed over an empty value: the protocol's sign, the period's "с ... по ..." and
// "дата рождения" go with their values, and stay where the values are there.
TEST_P(FillTest, ALabelIsNotPrintedOverAnEmptyValue)
{
    db().execute("UPDATE SPSTUD SET regnomDoc = '11', regnomUd = '12', regnomSvid = '13', regnomAuto = '14', "
                 "REGNOMMED = '15', prGAKstud = NULL WHERE ID = ?",
                 {college.ivanov});
    const struct
    {
        int kind;
        bool protocol;
        bool period;
        bool birth;
    } cases[] = {{0, true, false, false}, {1, true, false, false}, {4, true, false, false},
                 {5, false, true, false}, {6, false, true, false}, {7, false, true, false},
                 {8, true, false, true},  {15, true, true, true}};
    static const QRegularExpression barePeriod(QStringLiteral("(^|\\s)с\\s+по(\\s|$)"));
    for (const bool empty : {true, false}) {
        if (empty)
            db().execute("UPDATE SPGRUP SET PRGAK = '№', PRGAKMed = NULL, date_S = NULL, date_Po = NULL, "
                         "date_SA = NULL, date_PoA = NULL");
        else
            db().execute("UPDATE SPGRUP SET PRGAK = '12', PRGAKMed = '12', date_S = '2025-09-01', date_Po = "
                         "'2026-06-30', date_SA = '2025-09-01', date_PoA = '2026-06-30'");
        db().execute("UPDATE SPSTUD SET D_R = ? WHERE ID = ?",
                     {empty ? QVariant() : QVariant(QStringLiteral("2002-06-28")), college.ivanov});
        for (const auto& c : cases) {
            const office::TextDocument document = printed(college.ivanov, c.kind);
            const QString text = framesText(document) + u'\n' + document.text();
            const std::string where =
                std::to_string(c.kind) + (empty ? " empty: " : " filled: ") + text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("протокол №")), !empty && c.protocol) << where;
            if (!empty && c.protocol) {
                EXPECT_TRUE(text.contains(QStringLiteral("протокол № 12"))) << where;
            }
            EXPECT_FALSE(text.contains(barePeriod)) << where;
            if (!empty && c.period) {
                EXPECT_TRUE(text.contains(QStringLiteral("с 01.09.2025 по 30.06.2026"))) << where;
            }
            EXPECT_EQ(text.contains(QStringLiteral("дата рождения")), !empty && c.birth) << where;
        }
    }
    // A protocol without the decision's date: neither a bare "от" nor a line that begins with a comma;
    // filled over the bridge as well as inside the suite.
    db().execute("UPDATE SPGRUP SET DatGAK = NULL, DatGAKMed = NULL");
    db().execute("UPDATE SPSTUD SET dataGAKstud = NULL");
    static const QRegularExpression bareFrom(QStringLiteral("(^|\\s)от\\s*(,|$)|(^|\\n)\\s*,"),
                                             QRegularExpression::MultilineOption);
    for (office::Suite* suite : {&gv::test::sharedSuite(), &gv::test::bridgedSuite()}) {
        app.state().office = suite;
        for (const auto& c : cases) {
            if (!c.protocol)
                continue;
            const office::TextDocument document = printed(college.ivanov, c.kind);
            const QString text = framesText(document) + u'\n' + document.text();
            EXPECT_TRUE(text.contains(QStringLiteral("протокол № 12"))) << c.kind << text.toStdString();
            EXPECT_FALSE(text.contains(bareFrom)) << c.kind << text.toStdString();
        }
    }
}

TEST_P(FillTest, AMissingTemplateSpendsNoBlank)
{
    db().execute("UPDATE INF SET reestr = -1");
    const qint64 receipt = addReceipt(db(), 0, 1);
    addBlank(db(), receipt, QStringLiteral("123456 0000003"));
    QFile::remove(templateFor(0, false));
    PrintRun run(app.state(), {.kind = 0, .family = 0});
    BlankBoxes boxes = run.blanks().propose(college.petrova, 0, false);
    EXPECT_EQ(run.printStudent(college.petrova, boxes, false).outcome, Outcome::Skip);
    EXPECT_TRUE(app.prompts().lastText().startsWith(QStringLiteral("Файл шаблона не найден")));
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000003")), 0);
    EXPECT_TRUE(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.petrova}).toString().isEmpty());
}

TEST_P(FillTest, AFailedWriteRollsTheBlankBack)
{
    db().execute("UPDATE INF SET reestr = -1");
    const qint64 receipt = addReceipt(db(), 0, 1);
    addBlank(db(), receipt, QStringLiteral("123456 0000003"));
    // The documents folder cannot be made: a file stands in its place.
    QFile blocker(documentsFolderPath(app.state()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PrintRun run(app.state(),
                 {.kind = 0, .family = 0, .templateText = templateNameForKind(db(), GetParam(), 0, false)});
    BlankBoxes boxes = run.blanks().propose(college.petrova, 0, false);
    EXPECT_EQ(run.printStudent(college.petrova, boxes, false).outcome, Outcome::Skip);
    EXPECT_TRUE(app.prompts().lastText().contains(QStringLiteral("номера бланков не изменены")));
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000003")), 0);
    EXPECT_TRUE(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.petrova}).toString().isEmpty());
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());
}

// A printing house's bare template name that leads out of the templates folder through ".." is
// neither printed from, opened nor tuned, in the column of either family; a real template lies there.
TEST_P(FillTest, AHouseTemplateNameLeadingOutOfTheFolderIsNeitherPrintedNorTuned)
{
    const QString extension = templateExtension(GetParam());
    const QString outside = app.path(QStringLiteral("Вне/Титул.") + extension);
    QDir().mkpath(app.path(QStringLiteral("Вне")));
    ASSERT_TRUE(QFile::copy(templateFor(0, false), outside));
    const QByteArray original = bytesOf(outside);
    const QString name = QStringLiteral("../Вне/Титул.") + extension;
    const std::string column = GetParam() == OfficeKind::MicrosoftOffice ? "Tmp1" : "oTmp1";
    db().execute("UPDATE SPTPGR SET " + column + " = ? WHERE IDT = ?", {name, college.house});
    db().execute("UPDATE INF SET reestr = -1");
    addBlank(db(), addReceipt(db(), 0, 1), QStringLiteral("123456 0000003"));
    const QString refusal = QStringLiteral("Имя шаблона \"") + name +
                            QStringLiteral("\" ведёт за пределы папки шаблонов. Укажите имя файла из "
                                           "папки шаблонов или полный путь к файлу.");

    // Should the tuning open after all, it is cancelled rather than left waiting.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->objectName() == QStringLiteral("frmNShb"))
            click(child<QPushButton>(modal, QStringLiteral("Command2")));
    });
    guard.start(50);
    PrintDialog dialog(app.state(), {.DocumentKind = 0, .CurrentRecordId = college.petrova});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(child<QComboBox>(&dialog, QStringLiteral("Combo1"))->currentText(), name);
    for (const char* button : {"Command5", "Command4", "Command1"}) { // tune, open, OK
        SCOPED_TRACE(button);
        app.prompts().clear();
        click(child<QPushButton>(&dialog, QString::fromLatin1(button)));
        EXPECT_EQ(app.prompts().texts(), QStringList{refusal});
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(app.desktop().started.empty());
    EXPECT_TRUE(app.desktop().openedFiles.isEmpty());
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000003")), 0);
    EXPECT_TRUE(db().scalar("SELECT DIPL FROM SPSTUD WHERE ID = ?", {college.petrova}).toString().isEmpty());
    EXPECT_EQ(bytesOf(outside), original);
    EXPECT_TRUE(QDir(documentsFolderPath(app.state())).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, FillTest,
                         ::testing::Values(OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice), familyName);

} // namespace
} // namespace gv::printing::test
