#include "Fixture.h"

#include "printing/DocumentKinds.h"
#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"
#include "printing/TemplateStore.h"

#include "platform/office/TextDocument.h"
#include "support/Office.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

// The sample college's documents, printed through the run as the dialog does, in both families.
class SampleDocumentsTest : public gv::test::SampleDatabaseFixture,
                            public ::testing::WithParamInterface<OfficeKind>
{
protected:
    void SetUp() override
    {
        SampleDatabaseFixture::SetUp();
        app.state().office = &gv::test::sharedSuite();
        app.state().officeKind = GetParam();
        useShippedTemplates(app.state());
    }

    // The document of `kind` for the student, printed on the blanks that the dialog proposes.
    office::TextDocument printed(qint64 student, int kind, int family)
    {
        const bool honours = db().scalar("SELECT Otl FROM SPSTUD WHERE ID = ?", {student}).toBool();
        PrintRun run(app.state(), {.kind = kind,
                                   .family = family,
                                   .templateText = templateNameForKind(db(), GetParam(), kind, honours)});
        BlankBoxes boxes = run.blanks().propose(student, kind, honours);
        // A part the sample has no number for is given one, as the user would.
        if (boxes.title.isEmpty())
            boxes.title = QStringLiteral("100000 0000001");
        if (boxes.supplement.isEmpty())
            boxes.supplement = QStringLiteral("100000 0000002");
        const StudentResult result = run.printStudent(student, boxes, false);
        EXPECT_EQ(result.outcome, Outcome::Print) << kind << app.prompts().texts().join(u'|').toStdString();
        return office::TextDocument::open(gv::test::sharedSuite(), result.document);
    }

    static QString everything(const office::TextDocument& document)
    {
        QStringList texts{document.text()};
        for (const office::TextFrame& frame : document.frames())
            texts.append(frame.text);
        return texts.join(u'\n');
    }
};

// The student's stored numbers of every document, each a text no other holds.
constexpr const char* numberFields[] = {"REGNOM",    "DIPL",          "PRIL",       "REGNOMMED",
                                        "NOMMED",    "regnomDoc",     "regnomUd",   "regnomSvid",
                                        "seriasvid", "seriaprilsvid", "regnomAuto", "seriasvidauto"};

TEST_P(SampleDocumentsTest, EachDocumentPrintsTheNumbersOfItsOwnPart)
{
    // No register: the blank boxes propose what is stored.
    db().execute("UPDATE INF SET reestr = 0");
    int n = 0;
    for (const char* field : numberFields) {
        ++n;
        const QString value =
            QString::fromLatin1(field).startsWith(QStringLiteral("reg"), Qt::CaseInsensitive)
                ? QStringLiteral("7%1").arg(n, 4, 10, QChar(u'0'))
                : QStringLiteral("8%1 9%1").arg(n, 5, 10, QChar(u'0'));
        db().execute(QStringLiteral("UPDATE SPSTUD SET %1 = ?").arg(QString::fromLatin1(field)).toStdString(),
                     {value});
    }
    struct Case
    {
        qint64 student;
        int kind;
        int family;
        const char* registration; // the kind's own fields
        const char* blank;        // nullptr: the blank's own print holds its number
    };
    const Case cases[] = {
        {1, 0, 0, "REGNOM", nullptr},      {2, 0, 0, "REGNOM", nullptr},
        {1, 1, 0, "REGNOM", "PRIL"},       {1, 2, 0, "REGNOM", nullptr},
        {1, 4, 0, "REGNOMMED", nullptr},   {4, 5, 2, "regnomDoc", nullptr},
        {4, 6, 2, "regnomDoc", "PRIL"},    {4, 7, 2, "regnomUd", nullptr},
        {5, 8, 3, "regnomSvid", nullptr},  {5, 9, 3, "regnomSvid", "seriaprilsvid"},
        {6, 15, 6, "regnomAuto", nullptr},
    };
    static const QRegularExpression longNumber(QStringLiteral("\\d{5,}"));
    for (const Case& c : cases) {
        const auto row = db().first("SELECT * FROM SPSTUD WHERE ID = ?", {c.student});
        ASSERT_TRUE(row);
        office::TextDocument document = printed(c.student, c.kind, c.family);
        const QString text = everything(document);
        document.close();
        const std::string where = std::to_string(c.kind) + " " + row->text(u"FAM").toStdString();
        QStringList own{row->text(QString::fromLatin1(c.registration))};
        if (c.blank)
            own.append(row->text(QString::fromLatin1(c.blank)));
        for (const QString& number : own)
            EXPECT_TRUE(text.contains(number)) << where << ": no " << number.toStdString();
        for (const char* field : numberFields) {
            const QString number = row->text(QString::fromLatin1(field));
            if (!own.contains(number)) {
                EXPECT_FALSE(text.contains(number)) << where << " prints " << field;
            }
        }
        // Every long number printed is one of the document's own.
        for (const auto& match : longNumber.globalMatch(text)) {
            const QString found = match.captured(0);
            EXPECT_TRUE(
                std::any_of(own.begin(), own.end(), [&](const QString& o) { return o.contains(found); }))
                << where << " prints " << found.toStdString();
        }
    }
}

// What the student card stores for a retraining or certificate document reaches the printed page.
TEST_P(SampleDocumentsTest, TheCardsDocumentFieldsArePrinted)
{
    db().execute("UPDATE INF SET reestr = 0");
    // Учебнова holds the upskilling certificate's number too: a certificate prints only with its own.
    db().execute("UPDATE SPSTUD SET mestoSt = 'ООО «Сетьсервис», отдел эксплуатации сетей', DUBL = -1, "
                 "regnomUd = '5' WHERE ID = 4");
    db().execute("UPDATE SPSTUD SET DOPOL = 'Обучение по индивидуальному плану', dublSvid = -1 WHERE ID = 5");
    struct Case
    {
        qint64 student;
        int kind;
        int family;
        QStringList printed;
    };
    const QString duplicate = QStringLiteral("ДУБЛИКАТ");
    const QString extra = QStringLiteral("ООО Сетьсервис"); // Учебнова's "Дополнительные сведения"
    const Case cases[] = {
        {4, 5, 2, {duplicate}},
        {4, 6, 2, {duplicate, extra, QStringLiteral("ООО «Сетьсервис», отдел эксплуатации сетей")}},
        {4, 7, 2, {duplicate, extra}},
        {5, 8, 3, {duplicate}},
        {5, 9, 3, {duplicate, QStringLiteral("Обучение по индивидуальному плану")}},
    };
    for (const Case& c : cases) {
        office::TextDocument document = printed(c.student, c.kind, c.family);
        const QString text = everything(document);
        document.close();
        for (const QString& value : c.printed)
            EXPECT_TRUE(text.contains(value)) << c.kind << ": no " << value.toStdString();
    }
}

// Rows of the document's tables that break across pages, as "table:row"; tables left as a bare heading.
QStringList brokenRows(const office::TextDocument& document)
{
    QStringList broken;
    for (int t = 0; t < document.tableCount(); ++t) {
        const auto rows = document.tableRowPages(t);
        if (rows.size() < 2)
            broken.append(QStringLiteral("%1: heading alone").arg(t));
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].first != rows[r].last)
                broken.append(QStringLiteral("%1:%2").arg(t).arg(r));
    }
    return broken;
}

TEST_P(SampleDocumentsTest, SupplementsFitTheirBlanksWithEveryRowWhole)
{
    db().execute("UPDATE INF SET reestr = 0");
    struct Case
    {
        qint64 student;
        int kind;
        int family;
        int pages; // the blank's; 0 for a document on plain sheets
    };
    // Примерова, Отличникова (60 lines), Студентов; Учебнова; Практикова; Примерова's academic
    // certificate and Автошколин's driving certificate, whose back holds the grades.
    for (const Case& c : {Case{1, 1, 0, 4}, Case{2, 1, 0, 4}, Case{3, 1, 0, 4}, Case{4, 6, 2, 2},
                          Case{5, 9, 3, 2}, Case{1, 2, 0, 0}, Case{6, 15, 6, 2}}) {
        office::TextDocument document = printed(c.student, c.kind, c.family);
        if (c.pages > 0) {
            EXPECT_EQ(document.pageCount(), c.pages) << c.student;
        }
        EXPECT_EQ(brokenRows(document).join(QStringLiteral(", ")), QString()) << c.student;
        document.close();
    }

    // Twice as many lines, half of them with long names: the grades go on to the next sheet.
    const qint64 line = db().scalar("SELECT min(IDD) FROM SPPRED").toLongLong();
    for (int i = 0; i < 60; ++i)
        db().execute("INSERT INTO EXAM (SORT, ID, IDD, NAIM, CH, VidDokum) VALUES (?, 2, ?, ?, '36', 0)",
                     {100 + i, line,
                      i % 2 ? QStringLiteral("раздел %1").arg(i + 1)
                            : QStringLiteral("раздел %1, междисциплинарный курс с длинным наименованием, "
                                             "которое не помещается в одну строку таблицы")
                                  .arg(i + 1)});
    office::TextDocument document = printed(2, 1, 0);
    EXPECT_GT(document.pageCount(), 4);
    EXPECT_GE(document.tableRowCount(0), 121);
    EXPECT_EQ(brokenRows(document).join(QStringLiteral(", ")), QString());
    document.close();
}

// A heading of the grades (a module, "в том числе:") stands on the page of its first line; the
// certificate says what its volume counts; a page whose tables had nothing to hold is not printed.
TEST_P(SampleDocumentsTest, HeadingsStandWithTheirLinesAndNoPageIsBare)
{
    db().execute("UPDATE INF SET reestr = 0");
    QStringList headings;
    for (const sql::Row& row : db().select("SELECT NAIM FROM SPPRED WHERE isNotPred = 1"))
        headings.append(row.text(u"NAIM").trimmed());
    for (const qint64 student : {2, 3}) { // Отличникова, Студентов: 60 and 62 lines over two pages
        office::TextDocument document = printed(student, 1, 0);
        const auto rows = document.tableRowPages(0);
        int checked = 0;
        for (int r = 1; r + 1 < rows.size(); ++r)
            if (headings.contains(document.tableCellText(0, r, 0).trimmed())) {
                ++checked;
                EXPECT_EQ(rows[r].last, rows[r + 1].first)
                    << student << ": \"" << document.tableCellText(0, r, 0).toStdString() << "\" ends page "
                    << rows[r].last;
            }
        EXPECT_GT(checked, 5) << student;
        document.close();
    }

    office::TextDocument certificate = printed(5, 8, 3); // Практикова: 50 hours
    EXPECT_TRUE(everything(certificate).contains(QStringLiteral("в объёме 50 часов")));
    certificate.close();

    // Примерова's academic certificate: no grades of its own set, so its grades page goes.
    office::TextDocument academic = printed(1, 2, 0);
    EXPECT_EQ(academic.tableCount(), 0);
    EXPECT_EQ(academic.pageCount(), 1);
    EXPECT_TRUE(everything(academic).contains(QStringLiteral("Примерова")));
    EXPECT_FALSE(everything(academic).contains(QStringLiteral("Сведения о содержании")));
    academic.close();
    db().execute("UPDATE EXAM SET VidDokum = 3 WHERE ID = 1 AND SORT IN (SELECT SORT FROM EXAM WHERE ID = 1 "
                 "ORDER BY SORT LIMIT 3)");
    office::TextDocument withGrades = printed(1, 2, 0);
    EXPECT_EQ(withGrades.pageCount(), 2);
    EXPECT_EQ(withGrades.tableRowCount(0), 4);
    withGrades.close();

    // A supplement without grades: the blank's pages stay in their places, no heading over nothing.
    db().execute("DELETE FROM EXAM WHERE ID IN (1, 4, 5)");
    db().execute("DELETE FROM EXAM_PRAK WHERE ID IN (1, 4, 5)");
    for (const auto& [kind, family, heading] :
         {std::tuple{1, 0, "Сведения о содержании"}, std::tuple{6, 2, "За время обучения"},
          std::tuple{9, 3, "Сведения о результатах"}}) {
        const qint64 student = family == 0 ? 1 : family == 2 ? 4 : 5;
        office::TextDocument supplement = printed(student, kind, family);
        EXPECT_EQ(supplement.tableCount(), 0) << kind;
        EXPECT_FALSE(everything(supplement).contains(QString::fromUtf8(heading))) << kind;
        EXPECT_EQ(supplement.pageCount(), family == 0 ? 3 : 2) << kind; // as with a page of grades
        supplement.close();
    }
}

// The templates a college already has, made by the version before, print the sample college's
// documents as the shipped ones do: each value at its template's size, in one size, without a question.
TEST_P(SampleDocumentsTest, TemplatesOfTheVersionBeforePrintOrdinaryDataAtTheirOwnSize)
{
    db().execute("UPDATE INF SET reestr = 0");
    db().execute("UPDATE SPSTUD SET IM = 'Елизавета-Александра', ImD = 'Елизавете-Александре' WHERE ID = 2");
    db().execute("UPDATE SPSTUD SET PosYr = 2017, ZavYr = 2019 WHERE ID = 1");
    struct Case
    {
        qint64 student;
        int kind;
        int family;
    };
    // Every template: both titles, the supplement, the academic certificate, the medical one, the
    // retraining pair, the upskilling, the vocational pair and the driving certificate.
    const Case cases[] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 2, 0}, {1, 4, 0}, {4, 5, 2},
                          {4, 6, 2}, {4, 7, 2}, {5, 8, 3}, {5, 9, 3}, {6, 15, 6}};
    // The retraining student also holds an upskilling certificate's number, which that title needs.
    db().execute("UPDATE SPSTUD SET regnomUd = '2' WHERE ID = 4");
    for (const bool earlier : {false, true}) {
        if (earlier)
            useEarlierTemplates(app.state());
        for (const Case& c : cases) {
            const std::string where = (earlier ? "earlier " : "shipped ") + std::to_string(c.kind) + " " +
                                      std::to_string(c.student);
            const bool honours = db().scalar("SELECT Otl FROM SPSTUD WHERE ID = ?", {c.student}).toBool();
            const QString templatePath = resolveTemplateName(
                templatesFolderPath(app.state()), templateNameForKind(db(), GetParam(), c.kind, honours));
            // The blank's own wording goes; the values' frames stay in their order.
            std::vector<office::TextFrame> own;
            {
                office::TextDocument blank =
                    office::TextDocument::open(gv::test::sharedSuite(), templatePath);
                for (const office::TextFrame& frame : blank.frames())
                    if (frame.text.contains(u'{'))
                        own.push_back(frame);
                blank.close();
            }
            app.prompts().clear();
            office::TextDocument document = printed(c.student, c.kind, c.family);
            EXPECT_FALSE(app.prompts().saw(QStringLiteral("не помещается"))) << where;
            int values = 0;
            for (const office::TextFrame& frame : document.frames()) {
                // The template's frame in the same place: an empty value's frame may have gone.
                const auto from = std::find_if(own.begin(), own.end(), [&](const office::TextFrame& o) {
                    return std::abs(o.leftMm - frame.leftMm) < 0.5 && std::abs(o.topMm - frame.topMm) < 0.5;
                });
                ASSERT_NE(from, own.end()) << where << " " << frame.text.toStdString();
                if (frame.text.trimmed().isEmpty())
                    continue;
                ++values;
                EXPECT_EQ(frame.typeSizes, from->typeSizes)
                    << where << " " << from->text.toStdString() << ": " << frame.text.toStdString();
                if (from->text == u"{ПоступилВ}" || from->text == u"{Завершил}") {
                    EXPECT_TRUE(frame.text.startsWith(QStringLiteral("в 2017 году в ")) ||
                                frame.text.startsWith(QStringLiteral("в 2019 году в ")))
                        << frame.text.toStdString();
                }
            }
            EXPECT_GT(values, 3) << where;
            document.close();
        }
    }
}

// A value too long for its place is set smaller, the whole frame in one size, though it shares its
// line with another value; a long double name prints as on the shipped templates. Both alike on the
// templates of the version before and on the shipped ones.
TEST_P(SampleDocumentsTest, ALongValueIsSetSmallerInOneSize)
{
    db().execute("UPDATE INF SET reestr = 0");
    db().execute("UPDATE SPSTUD SET FAM = 'Мухаметзянова-Преображенская', IM = 'Елизавета-Александра', "
                 "OTCH = 'Константиновна' WHERE ID = 2");
    db().execute("UPDATE SPSTUD SET prGAKstud = '125-ГЭК/2020, заседание комиссии по специальности в "
                 "Верхнеречинском филиале' WHERE ID = 2");
    std::map<std::pair<bool, QString>, QList<double>> sizes;
    // The retraining student also holds an upskilling certificate's number, which that title needs.
    db().execute("UPDATE SPSTUD SET regnomUd = '2' WHERE ID = 4");
    for (const bool earlier : {false, true}) {
        if (earlier)
            useEarlierTemplates(app.state());
        office::TextDocument document = printed(2, 0, 0);
        EXPECT_FALSE(app.prompts().saw(QStringLiteral("не помещается"))) << earlier;
        for (const office::TextFrame& frame : document.frames())
            for (const QString& value :
                 {QStringLiteral("Елизавета-Александра"), QStringLiteral("протокол № ")})
                if (frame.text.contains(value))
                    sizes[std::pair{earlier, value}] = frame.typeSizes;
        document.close();
    }
    for (const QString& value : {QStringLiteral("Елизавета-Александра"), QStringLiteral("протокол № ")}) {
        const QList<double>& shipped = sizes[std::pair{false, value}];
        EXPECT_EQ(shipped.size(), 1) << value.toStdString();
        const QList<double>& earlier = sizes[std::pair{true, value}];
        EXPECT_EQ(earlier, shipped) << value.toStdString();
    }
    const QList<double>& protocol = sizes[std::pair{false, QStringLiteral("протокол № ")}];
    ASSERT_EQ(protocol.size(), 1);
    EXPECT_LT(protocol[0], 11);
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, SampleDocumentsTest,
                         ::testing::Values(OfficeKind::MicrosoftOffice, OfficeKind::LibreOffice), familyName);

} // namespace
} // namespace gv::printing::test
