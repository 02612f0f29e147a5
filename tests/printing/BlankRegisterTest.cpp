#include "Fixture.h"

#include "core/IssuedDocuments.h"
#include "printing/BlankRegister.h"
#include "printing/DocumentKinds.h"

#include "support/TestApp.h"

#include <QDate>
#include <QFileInfo>

#include <random>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

class BlankRegisterTest : public CollegeFixture
{
protected:
    void SetUp() override
    {
        CollegeFixture::SetUp();
        ivanov = college.ivanov;
        petrova = college.petrova;
        sidorov = college.sidorov;
        registry.emplace(db(), app.settings(), app.prompts());
    }

    void registerOn() { db().execute("UPDATE INF SET reestr = -1"); }
    QString field(qint64 student, const char* name)
    {
        return db().scalar(std::string("SELECT ") + name + " FROM SPSTUD WHERE ID = ?", {student}).toString();
    }
    QVariant issueDate(const QString& nomser)
    {
        return db().scalar("SELECT dateVid FROM BLANK WHERE nomser = ?", {nomser});
    }
    // Records and stores as the printing step does, committing like a written document would.
    Outcome print(qint64 student, int kind, BlankBoxes& boxes, bool commit = true)
    {
        auto tx = db().transaction();
        const bool honours = blanks().honours(student);
        Outcome outcome = blanks().recordUse(student, kind, honours, boxes, false);
        if (outcome == Outcome::Print)
            outcome = blanks().saveNumbers(student, kind, boxes, pending);
        if (outcome == Outcome::Print && commit)
            tx.commit();
        return outcome;
    }

    std::optional<BlankRegister> registry;
    BlankRegister& blanks() { return *registry; }
    qint64 ivanov = 0, petrova = 0, sidorov = 0;
    std::vector<PendingSetting> pending;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
};

// The title the print dialog opens on for a document spends the blank the card holds for it, from
// the register's blanks of the document's kind.
TEST(IssuedDocuments, EachDocumentsTitlePrintsOnItsOwnBlanks)
{
    for (const IssuedDocument document : issuedDocuments) {
        const DocumentRule& rule = documentRule(document);
        const KindInfo& kind = kindInfo(rule.printKind);
        EXPECT_STREQ(kind.titleField, rule.blank) << rule.number;
        if (rule.supplement) {
            EXPECT_STREQ(kind.supplementField, rule.supplement) << rule.number;
        }
        EXPECT_EQ(static_cast<int>(registerKind(rule.printKind, BlankPart::Title, false)), rule.blankKind)
            << rule.number;
    }
}

TEST(NextNumber, IncrementsTheTrailingDigitsKeepingTheirWidth)
{
    const std::pair<const char*, const char*> cases[] = {
        {"123456 0000099", "123456 0000100"},
        {"99", "100"},
        {"АБ 12", "АБ 13"},
        {"АБ", "АБ"},
        {"", ""},
        {"12А", "12А"},
        {"0", "1"},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(nextNumber(QString::fromUtf8(from)), QString::fromUtf8(to)) << from;
}

TEST_F(BlankRegisterTest, ProposesTheStoredNumberThenTheLastUsedPlusOne)
{
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DIPL"), QStringLiteral("123456 0000099"));
    EXPECT_EQ(blanks().propose(ivanov, 0, true).title, QStringLiteral("123456 0000001"));
    const BlankBoxes fresh = blanks().propose(petrova, 0, false);
    EXPECT_EQ(fresh.title, QStringLiteral("123456 0000100"));
    EXPECT_EQ(fresh.titleProposal, fresh.title);
    EXPECT_TRUE(fresh.supplementEnabled);
    EXPECT_FALSE(blanks().propose(petrova, 2, false).supplementEnabled);
    const BlankBoxes other = blanks().propose(petrova, otherDocument, false);
    EXPECT_FALSE(other.titleEnabled);
    EXPECT_TRUE(other.title.isEmpty());
}

TEST_F(BlankRegisterTest, TheLastUsedPlusOneIsNeverAnotherStudentsBlank)
{
    app.settings().setValue(QStringLiteral("User"), QStringLiteral("DIPL"), QStringLiteral("123456 0000000"));
    db().execute("UPDATE SPSTUD SET DIPL = '1234560000002' WHERE ID = ?", {petrova});
    const qint64 third = db().scalar("SELECT max(ID) + 1 FROM SPSTUD").toLongLong();
    db().execute("INSERT INTO SPSTUD (ID, IDG, FAM) SELECT ?, IDG, 'Третьякова' FROM SPSTUD WHERE ID = ?",
                 {third, petrova});
    // Иванов holds 0000001 and Петрова 0000002, typed without its blank.
    EXPECT_EQ(blanks().propose(third, 0, false).title, QStringLiteral("123456 0000003"));
}

TEST_F(BlankRegisterTest, ProposesTheLowestFreeBlankOfTheHouseKindAndPart)
{
    registerOn();
    const qint64 first = addReceipt(db(), 0, 1);
    const qint64 second = addReceipt(db(), 0, 1);
    addBlank(db(), first, QStringLiteral("БА 0000012"));
    addBlank(db(), second, QStringLiteral("ЯЯ 0000007"));
    addBlank(db(), second, QStringLiteral("АА 0000001"), 1);
    addBlank(db(), addReceipt(db(), 0, 1, 2), QStringLiteral("АА 0000002")); // another house
    addBlank(db(), addReceipt(db(), 1, 1), QStringLiteral("АА 0000003"));    // with honours
    addBlank(db(), addReceipt(db(), 0, 2), QStringLiteral("АА 0000004"));    // supplement
    addBlank(db(), addReceipt(db(), 1, 2), QStringLiteral("АА 0000005"));    // honours supplement

    EXPECT_EQ(blanks().propose(petrova, 0, false).title, QStringLiteral("ЯЯ 0000007"));
    EXPECT_EQ(blanks().propose(petrova, 0, false).supplement, QStringLiteral("АА 0000004"));
    EXPECT_EQ(blanks().propose(petrova, 0, true).title, QStringLiteral("АА 0000003"));
    // An honours supplement is proposed from the blanks it is recorded in.
    EXPECT_EQ(blanks().propose(petrova, 1, true).supplement, QStringLiteral("АА 0000005"));
    EXPECT_EQ(blanks().propose(ivanov, 0, true).title, QStringLiteral("123456 0000001"));
}

TEST_F(BlankRegisterTest, IssuesAFreeBlankOnceAndPrintingAgainChangesNothing)
{
    registerOn();
    const qint64 receipt = addReceipt(db(), 0, 1);
    addBlank(db(), receipt, QStringLiteral("123456 0000003"));
    addBlank(db(), receipt, QStringLiteral("123456 0000004"));

    BlankBoxes boxes = blanks().propose(petrova, 0, false);
    boxes.title = QStringLiteral("1234560000003"); // typed without the blank
    ASSERT_EQ(print(petrova, 0, boxes), Outcome::Print);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000003")), 1);
    EXPECT_EQ(issueDate(QStringLiteral("123456 0000003")).toString(), today);
    EXPECT_EQ(field(petrova, "DIPL"), QStringLiteral("123456 0000003")); // as the register holds it
    EXPECT_EQ(boxes.title, QStringLiteral("123456 0000003"));

    BlankBoxes again = blanks().propose(petrova, 0, false);
    EXPECT_EQ(print(petrova, 0, again), Outcome::Print);
    EXPECT_TRUE(app.prompts().shown().empty());
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000004")), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BLANK WHERE status = 1").toInt(), 1);
}

TEST_F(BlankRegisterTest, ABlankOfAnotherStudentOrWrittenOffOrUnknownIsOfferedOnce)
{
    registerOn();
    const qint64 receipt = addReceipt(db(), 0, 1);
    addBlank(db(), receipt, QStringLiteral("123456 0000001"), 1); // Иванов's
    addBlank(db(), receipt, QStringLiteral("123456 0000002"), 2);
    addBlank(db(), receipt, QStringLiteral("123456 0000003"));
    db().execute("UPDATE SPSTUD SET DIPL = '123456 0000002' WHERE ID = ?", {sidorov});

    struct Case
    {
        qint64 student;
        const char* entered;
        Answer answer;
        Outcome outcome;
    };
    const Case cases[] = {
        {petrova, "123456 0000001", Answer::No, Outcome::KeepOpen}, // issued to another
        {sidorov, "123456 0000002", Answer::No, Outcome::KeepOpen}, // written off, his own
        {petrova, "999999 0000009", Answer::No, Outcome::KeepOpen}, // not in the register
        {petrova, "123456 0000001", Answer::Yes, Outcome::Print},
    };
    for (const Case& c : cases) {
        app.prompts().clear();
        app.prompts().answer(c.answer);
        BlankBoxes boxes = blanks().propose(c.student, 0, false);
        boxes.title = QString::fromUtf8(c.entered);
        EXPECT_EQ(print(c.student, 0, boxes), c.outcome) << c.entered;
        ASSERT_EQ(app.prompts().shown().size(), 1u) << c.entered;
        EXPECT_TRUE(app.prompts().lastText().contains(
            QStringLiteral("Следующий свободный номер бланка: \"123456 0000003\"")));
    }
    EXPECT_EQ(field(petrova, "DIPL"), QStringLiteral("123456 0000003"));
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000003")), 1);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000001")), 1);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000002")), 2);
}

// A free blank that another student's card already names is not free to this student: it is neither
// proposed, nor offered, nor issued when typed.
TEST_F(BlankRegisterTest, AFreeBlankThatAnotherStudentsCardNamesIsNotHis)
{
    registerOn();
    const qint64 receipt = addReceipt(db(), 0, 1);
    for (const char* number : {"123456 0000003", "123456 0000004", "123456 0000005"})
        addBlank(db(), receipt, QString::fromUtf8(number));
    // Сидоров's card holds 0000003 (typed without its blank) and Иванов's 0000005, neither printed.
    db().execute("UPDATE SPSTUD SET DIPL = '1234560000003' WHERE ID = ?", {sidorov});
    db().execute("UPDATE SPSTUD SET DIPL = '123456 0000005' WHERE ID = ?", {ivanov});
    db().execute("UPDATE SPSTUD SET DIPL = NULL WHERE ID = ?", {petrova});

    EXPECT_EQ(blanks().propose(petrova, 0, false).title, QStringLiteral("123456 0000004"));
    app.prompts().answer(Answer::No);
    BlankBoxes boxes = blanks().propose(petrova, 0, false);
    boxes.title = QStringLiteral("1234560000005");
    EXPECT_EQ(print(petrova, 0, boxes), Outcome::KeepOpen);
    EXPECT_TRUE(app.prompts().lastText().contains(
        QStringLiteral("Следующий свободный номер бланка: \"123456 0000004\"")));
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000005")), 0);
    EXPECT_EQ(field(petrova, "DIPL"), QString());
    // Its holder prints it as his own.
    app.prompts().clear();
    BlankBoxes own = blanks().propose(sidorov, 0, false);
    EXPECT_EQ(print(sidorov, 0, own), Outcome::Print);
    EXPECT_TRUE(app.prompts().shown().empty());
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000003")), 1);
    EXPECT_EQ(field(sidorov, "DIPL"), QStringLiteral("123456 0000003"));
}

TEST_F(BlankRegisterTest, AnEmptyRegisterRefusesWithoutKeepingTheDialogOpen)
{
    registerOn();
    addBlank(db(), addReceipt(db(), 0, 1), QStringLiteral("123456 0000001"), 1);
    BlankBoxes boxes = blanks().propose(petrova, 0, false);
    EXPECT_TRUE(boxes.title.isEmpty());
    boxes.title = QStringLiteral("123456 0000001");
    EXPECT_EQ(print(petrova, 0, boxes), Outcome::Skip);
    EXPECT_TRUE(app.prompts().lastText().startsWith(
        QStringLiteral("В реестре бланков строгой отчетности нет доступных номеров.")));
    EXPECT_TRUE(boxes.title.isEmpty());
    EXPECT_TRUE(field(petrova, "DIPL").isEmpty());
}

TEST_F(BlankRegisterTest, ReplacingTheOwnBlankFreesItButNeverAWrittenOffOne)
{
    registerOn();
    const qint64 receipt = addReceipt(db(), 1, 1); // Иванов's diploma is with honours
    addBlank(db(), receipt, QStringLiteral("123456 0000001"), 1);
    db().execute("UPDATE BLANK SET dateVid = '2020-06-30'");
    addBlank(db(), receipt, QStringLiteral("123456 0000005"));
    addBlank(db(), receipt, QStringLiteral("123456 0000006"));

    BlankBoxes boxes = blanks().propose(ivanov, 0, false);
    boxes.title = QStringLiteral("123456 0000005");
    ASSERT_EQ(print(ivanov, 0, boxes), Outcome::Print);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000001")), 0);
    EXPECT_EQ(issueDate(QStringLiteral("123456 0000001")).toString(), QStringLiteral("2020-06-30"));
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000005")), 1);

    db().execute("UPDATE BLANK SET status = 2 WHERE nomser = '123456 0000005'");
    BlankBoxes next = blanks().propose(ivanov, 0, false);
    next.title = QStringLiteral("123456 0000006");
    ASSERT_EQ(print(ivanov, 0, next), Outcome::Print);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000005")), 2);
}

// Titles and supplements printed and printed again in any order, with the numbers typed in any
// form and any answer to the offers: every issued blank has exactly one holder.
TEST_F(BlankRegisterTest, AfterAnyPrintsEveryIssuedBlankHasOneHolder)
{
    registerOn();
    db().execute("UPDATE SPSTUD SET DIPL = NULL, PRIL = NULL");
    const struct
    {
        int registerKind;
        int part;
        const char* series;
    } receipts[] = {{0, 1, "123456"}, {1, 1, "777777"}, {0, 2, "123456"}, {1, 2, "777777"}};
    for (const auto& r : receipts) {
        const qint64 receipt = addReceipt(db(), r.registerKind, r.part);
        for (int n = 1; n <= 6; ++n)
            addBlank(db(), receipt,
                     QStringLiteral("%1 %2").arg(QString::fromLatin1(r.series)).arg(n, 7, 10, QChar(u'0')));
    }
    const auto orphans = [this] {
        return db()
            .scalar("SELECT count(*) FROM BLANK JOIN BLANK_DOC ON BLANK.IDBD = BLANK_DOC.IDBD WHERE "
                    "BLANK.status = 1 AND (SELECT count(*) FROM SPSTUD WHERE replace(CASE BLANK_DOC.tipDoc "
                    "WHEN 1 THEN DIPL ELSE PRIL END, ' ', '') = replace(BLANK.nomser, ' ', '')) <> 1")
            .toInt();
    };
    const qint64 students[] = {ivanov, petrova, sidorov};
    std::mt19937 random(20260629);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 150; ++step) {
        const qint64 student = students[pick(3)];
        const int kind = pick(2); // the title or the supplement of the diploma
        BlankBoxes boxes = blanks().propose(student, kind, blanks().honours(student));
        QString& box = kind == 0 ? boxes.title : boxes.supplement;
        if (pick(3) != 0) {
            const QString series = QString::fromLatin1(pick(2) ? "123456" : "777777");
            const QString number = QStringLiteral("%1").arg(1 + pick(7), 7, 10, QChar(u'0')); // 7 is unknown
            const QString forms[] = {series + u' ' + number, series + number,
                                     QStringLiteral(" ") + series + QStringLiteral("  ") + number};
            box = forms[pick(3)];
        }
        app.prompts().clear();
        app.prompts().answer(pick(2) ? Answer::Yes : Answer::No);
        print(student, kind, boxes);
        ASSERT_EQ(orphans(), 0) << "step " << step << ": " << box.toStdString();
    }
    EXPECT_GT(db().scalar("SELECT count(*) FROM BLANK WHERE status = 1").toInt(), 3);
}

TEST_F(BlankRegisterTest, NothingIsSpentOrStoredWhenTheDocumentIsNotWritten)
{
    registerOn();
    addBlank(db(), addReceipt(db(), 0, 1), QStringLiteral("123456 0000003"));
    BlankBoxes boxes = blanks().propose(petrova, 0, false);
    ASSERT_EQ(print(petrova, 0, boxes, /*commit=*/false), Outcome::Print);
    EXPECT_EQ(blankStatus(db(), QStringLiteral("123456 0000003")), 0);
    EXPECT_TRUE(field(petrova, "DIPL").isEmpty());
}

TEST_F(BlankRegisterTest, StoresTheNumberOfTheKindsOwnPartAndTheRegisterData)
{
    db().execute("INSERT INTO SPGRUP (NAIM, frdo, date_S) VALUES ('ПК-1', -1, '2021-01-01')");
    const qint64 retraining = db().lastInsertId();
    db().execute("INSERT INTO SPGRUP (NAIM, frdo) VALUES ('Без реестра', 0)");
    const qint64 outside = db().lastInsertId();
    const qint64 groups[] = {0, college.group, retraining, outside};
    struct Case
    {
        int kind;
        qint64 group;
        const char* title;
        const char* supplement;
        const char* field;
        const char* stored;
        const char* frdoField;
        const char* frdo;
    };
    const Case cases[] = {
        {0, 1, " 123456 0000007 ", "X 1", "DIPL", "123456 0000007", "kodDoc", "123456 0000007"},
        {1, 1, "", "123456 0000008", "PRIL", "123456 0000008", "kodDoc", ""},
        {4, 1, "МС 12345", "", "NOMMED", "МС12345", "kodDoc", ""},
        {0, 2, "123456 0000009", "", "DIPL", "123456 0000009", "seriaDocDop", "123456"},
        {0, 2, "1234  567", "", "DIPL", "1234  567", "nomDocDop", "567"},
        {5, 2, "12345678", "", "DIPL", "12345678", "seriaDocDop", "1234"},
        {0, 3, "123456 0000010", "", "DIPL", "123456 0000010", "kodDoc", ""},
    };
    for (const Case& c : cases) {
        db().execute(
            "UPDATE SPSTUD SET IDG = ?, kodDoc = NULL, seriaDocDop = NULL, nomDocDop = NULL WHERE ID = ?",
            {groups[c.group], petrova});
        BlankBoxes boxes;
        boxes.title = QString::fromUtf8(c.title);
        boxes.supplement = QString::fromUtf8(c.supplement);
        pending.clear();
        EXPECT_EQ(blanks().saveNumbers(petrova, c.kind, boxes, pending), Outcome::Print) << c.kind;
        EXPECT_EQ(field(petrova, c.field), QString::fromUtf8(c.stored)) << c.kind << c.title;
        EXPECT_EQ(field(petrova, c.frdoField), QString::fromUtf8(c.frdo)) << c.kind << c.title;
        ASSERT_EQ(pending.size(), 2u); // the number, and the file it was used in
        EXPECT_EQ(pending[0].key, QString::fromLatin1(c.field));
        EXPECT_EQ(pending[0].value, (isSupplementKind(c.kind) ? boxes.supplement : boxes.title).trimmed());
        EXPECT_EQ(pending[1].value, QFileInfo(db().path()).canonicalFilePath());
    }
}

TEST_F(BlankRegisterTest, TheCertificateOfProfessionSplitsSixAndNeedsItsRegistrationNumber)
{
    BlankBoxes boxes;
    boxes.title = QStringLiteral("1234567890");
    ASSERT_EQ(blanks().saveNumbers(petrova, 8, boxes, pending), Outcome::Print);
    EXPECT_TRUE(field(petrova, "seriaDocFRDOPO").isEmpty());
    db().execute("UPDATE SPSTUD SET regnomSvid = '77' WHERE ID = ?", {petrova});
    ASSERT_EQ(blanks().saveNumbers(petrova, 8, boxes, pending), Outcome::Print);
    EXPECT_EQ(field(petrova, "seriasvid"), QStringLiteral("1234567890"));
    EXPECT_EQ(field(petrova, "seriaDocFRDOPO"), QStringLiteral("123456"));
    EXPECT_EQ(field(petrova, "nomDocFRDOPO"), QStringLiteral("7890"));
    EXPECT_TRUE(field(petrova, "kodDoc").isEmpty());
}

TEST_F(BlankRegisterTest, AMissingNumberIsReportedAndStoresNothing)
{
    const std::tuple<int, const char*, const char*, const char*> cases[] = {
        {0, "  ", "АБ 1", "Необходимо обязательно ввести значение в поле \"! Серия и номер:\"!"},
        {1, "АБ 1", "", "Необходимо обязательно ввести значение в поле \"! Серия и номер приложения:\"!"},
    };
    for (const auto& [kind, title, supplement, message] : cases) {
        BlankBoxes boxes;
        boxes.title = QString::fromUtf8(title);
        boxes.supplement = QString::fromUtf8(supplement);
        EXPECT_EQ(blanks().saveNumbers(petrova, kind, boxes, pending), Outcome::KeepOpen);
        EXPECT_EQ(app.prompts().lastText(), QString::fromUtf8(message));
    }
    EXPECT_TRUE(field(petrova, "DIPL").isEmpty());
    EXPECT_TRUE(field(petrova, "PRIL").isEmpty());
    EXPECT_TRUE(pending.empty());
}

TEST_F(BlankRegisterTest, ANumberTooLongForItsFieldFailsTheWholeStep)
{
    BlankBoxes boxes;
    boxes.title = QStringLiteral("МС 1234567890123");
    auto tx = db().transaction();
    EXPECT_THROW(blanks().saveNumbers(petrova, 4, boxes, pending), sql::Error);
}

} // namespace
} // namespace gv::printing::test
