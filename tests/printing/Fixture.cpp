#include "Fixture.h"

#include "printing/DocumentKinds.h"
#include "printing/TemplateNames.h"
#include "printing/TemplateSource.h"
#include "printing/TemplateStore.h"

#include "platform/office/TextDocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace gv::printing::test {

namespace {

qint64 insert(sql::Database& db, std::string_view sql, const sql::Params& params = {})
{
    db.execute(sql, params);
    return db.lastInsertId();
}

} // namespace

SmallCollege addSmallCollege(sql::Database& db)
{
    SmallCollege c;
    c.house = db.scalar("SELECT min(IDT) FROM SPTPGR").toLongLong();
    db.execute(
        "UPDATE INF SET IDT = ?, NAIM = ?, FIORUK = 'Иванова А.Б.', FIODirAll = 'Иванова Анна Борисовна', "
        "NAIMMED = 'Образцовом колледже', GORODMED = 'г. Образцовск', isIO = 0, reestr = 0, TopPronter = 0, "
        "prAct = 1",
        {c.house, QStringLiteral("Государственное бюджетное профессиональное образовательное учреждение "
                                 "«Образцовый колледж»")});
    const qint64 speciality =
        insert(db, "INSERT INTO SPOTD (KVAL, NormTime, MEMO) VALUES ('Бухгалтер', "
                   "'2 года 10 месяцев', '38.02.01 Экономика и бухгалтерский учет (по отраслям)')");
    const qint64 form = insert(db, "INSERT INTO SPFORM (NAIM, NAIM2) VALUES ('Очная*', 'по очной форме')");
    const qint64 previous = insert(db, "INSERT INTO SPVDOC (NAIM) VALUES ('Основное общее образование*')");
    const qint64 orientation =
        insert(db, "INSERT INTO NAPRAV (Name, ido) VALUES ('бухгалтерский учёт в бюджетных учреждениях', ?)",
               {speciality});
    c.group =
        insert(db,
               "INSERT INTO SPGRUP (IDO, NAIM, IDF, Dat, DatGAK, KVAL, Spec, FIOGAK, PRGAK, frdo, IDNAR) "
               "VALUES (?, 'Б-41', ?, '2020-06-30', '2020-06-28', 'бухгалтер', "
               "'38.02.01 Экономика и бухгалтерский учет (по отраслям)', 'Петров П.П.', '7', -1, ?)",
               {speciality, form, orientation});
    c.ivanov = insert(
        db,
        "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, FamD, ImD, OtchD, REGNOM, DIPL, D_R, DocYr, IDV, Otl, "
        "isForm, DOPOL, PCodSpec) VALUES (?, 'Иванов', 'Иван', 'Иванович', 'Иванову', 'Ивану', "
        "'Ивановичу', '1234', '123456 0000001', '2002-03-05', 2017, ?, -1, -1, 'Сдал <delta>-тест', -1)",
        {c.group, previous});
    c.petrova = insert(db,
                       "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, FamD, ImD, OtchD, REGNOM, PCodSpec) VALUES "
                       "(?, 'Петрова', 'Мария', 'Сергеевна', 'Петровой', 'Марии', 'Сергеевне', '1235', -1)",
                       {c.group});
    c.sidorov = insert(db,
                       "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, REGNOM, PCodSpec) VALUES (?, 'Сидоров', "
                       "'Олег', 'Петрович', '1236', -1)",
                       {c.group});

    const qint64 excellent = insert(db, "INSERT INTO SPBALL (OCEN, NAIM) VALUES ('5', 'отлично*')");
    const qint64 good = insert(db, "INSERT INTO SPBALL (OCEN, NAIM) VALUES ('4', 'хорошо*')");
    const qint64 passed = insert(db, "INSERT INTO SPBALL (OCEN, NAIM) VALUES ('+', 'зачтено*')");
    const qint64 heading =
        insert(db, "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Общий гуманитарный цикл', 1)");
    const qint64 history = insert(db, "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('История', 0)");
    const qint64 maths = insert(db, "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Математика', 0)");
    const qint64 exam =
        insert(db, "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Государственный экзамен', 2)");
    const qint64 work = insert(
        db, "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Курсовая работа по бухгалтерскому учёту', 0)");
    const std::tuple<int, qint64, qint64, const char*, QVariant, bool, QVariant> grades[] = {
        {1, c.ivanov, heading, "468", QVariant(), false, 0},
        {3, c.ivanov, maths, "72", good, false, 0},
        {2, c.ivanov, history, "48", excellent, false, QVariant()}, // an empty grade set counts as 0
        {4, c.ivanov, exam, "", excellent, false, 0},
        {5, c.ivanov, work, "", excellent, true, 0},
        {6, c.ivanov, history, "36", passed, false, 3},
        {1, c.petrova, history, "48", good, false, 0},
    };
    for (const auto& [sort, student, line, hours, grade, courseWork, set] : grades)
        db.execute(
            "INSERT INTO EXAM (SORT, ID, IDD, CH, IDB, kursovaya, VidDokum) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {sort, student, line, QString::fromUtf8(hours), grade, courseWork, set});
    db.execute("INSERT INTO EXAM_PRAK (SORT, ID, typePr, kindActiv, means, place) VALUES "
               "(2, ?, 2, 'Ведение учёта', 'Бухгалтерские программы', 'ООО «Ромашка»'), "
               "(1, ?, 1, 'Документирование', 'Учебный кабинет', 'Колледж')",
               {c.ivanov, c.ivanov});
    return c;
}

qint64 addReceipt(sql::Database& db, int registerKind, int part, qint64 house)
{
    if (house == 0)
        house = db.scalar("SELECT IDT FROM INF").toLongLong();
    return insert(db, "INSERT INTO BLANK_DOC (idt, vidDoc, tipDoc) VALUES (?, ?, ?)",
                  {house, registerKind, part});
}

qint64 addBlank(sql::Database& db, qint64 receipt, const QString& nomser, int status)
{
    return insert(db, "INSERT INTO BLANK (IDBD, nomser, status) VALUES (?, ?, ?)", {receipt, nomser, status});
}

void useShippedTemplates(AppState& app)
{
    static std::map<std::pair<OfficeKind, QString>, std::unique_ptr<QTemporaryDir>> made;
    const QString folder = templatesFolderPath(app);
    auto& prepared = made[{app.officeKind, QDir(folder).dirName()}];
    if (!prepared) {
        installTemplates(app);
        prepared = std::make_unique<QTemporaryDir>();
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            QFile::copy(QDir(folder).filePath(name), QDir(prepared->path()).filePath(name));
        return;
    }
    QDir().mkpath(folder);
    for (const QString& name : QDir(prepared->path()).entryList(QDir::Files))
        QFile::copy(QDir(prepared->path()).filePath(name), QDir(folder).filePath(name));
    installTemplates(app); // the printing houses' own names of this database
}

void useEarlierTemplates(AppState& app)
{
    const QString folder = templatesFolderPath(app);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const bool act2022 = app.db().scalar("SELECT prAct FROM INF").toInt() == 2;
    // A value's frame as the version before wrote it: no height of its own, at least the height of
    // its place, growing with its text.
    static const QRegularExpression frame(QStringLiteral(
        "(<draw:frame draw:style-name=\"grFrame\"[^>]*) svg:height=\"([^\"]+)\">(\\s*)<draw:text-box>"));
    static const QRegularExpression fixedStyle(QStringLiteral(" draw:auto-grow-height=\"false\""));
    QTemporaryDir scratch;
    for (int number : templateNumbers) {
        QFile source(
            app.paths.resource(QStringLiteral("templates/") + templateStem(number) + QStringLiteral(".txt")));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << number;
        QString xml = flatOdfFromSource(QString::fromUtf8(source.readAll()), act2022, nullptr);
        ASSERT_TRUE(xml.contains(frame)) << number;
        xml.replace(frame, QStringLiteral("\\1>\\3<draw:text-box fo:min-height=\"\\2\">")).remove(fixedStyle);
        const QString flat = scratch.filePath(QString::number(number) + QStringLiteral(".fodt"));
        QFile file(flat);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(xml.toUtf8()) > 0);
        file.close();
        office::TextDocument document = office::TextDocument::open(*app.office, flat);
        document.save(QDir(folder).filePath(templateStem(number) + QStringLiteral(".") +
                                            templateExtension(app.officeKind)));
        document.close();
    }
    installTemplates(app); // the laser copies and the printing houses' names, from these
}

std::string familyName(const ::testing::TestParamInfo<OfficeKind>& info)
{
    return info.param == OfficeKind::MicrosoftOffice ? "Word" : "Writer";
}

int blankStatus(const sql::Database& db, const QString& nomser, int part)
{
    const QVariant status =
        db.scalar("SELECT BLANK.status FROM BLANK JOIN BLANK_DOC ON BLANK.IDBD = BLANK_DOC.IDBD "
                  "WHERE nomser = ? AND tipDoc = ?",
                  {nomser, part});
    return status.isNull() ? -1 : status.toInt();
}

} // namespace gv::printing::test
