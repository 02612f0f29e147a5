#include "core/IssuedDocuments.h"

#include "core/AppState.h"
#include "core/Lookups.h"
#include "core/NextNumbers.h"
#include "core/RegisterBlanks.h"
#include "platform/sql/Database.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace gv {

namespace {

using enum IssuedDocument;

// clang-format off
constexpr std::array<DocumentRule, 5> rules{{
    {Diploma,               GroupKind::Diploma, "REGNOM",     "DIPL",          "PRIL",          nullptr,        "DUBL",     -1,                     -1,                  -1,                           0, 0,  RegisterTab::Frdo},
    {RetrainingDiploma,     GroupKind::Dpo,     "regnomDoc",  "DIPL",          "PRIL",          nullptr,        "DUBL",     rnRetrainingRegNumber,  -1,                  -1,                           5, 5,  RegisterTab::FrdoDpo},
    {UpskillingCertificate, GroupKind::Dpo,     "regnomUd",   "DIPL",          nullptr,         nullptr,        "DUBL",     rnUpskillingRegNumber,  -1,                  -1,                           6, 7,  RegisterTab::FrdoDpo},
    {ProfessionCertificate, GroupKind::Diploma, "regnomSvid", "seriasvid",     "seriaprilsvid", "datesvid",     "dublSvid", rnCertificateRegNumber, rnCertificateBlank,  rnCertificateSupplementBlank, 4, 8,  RegisterTab::FrdoPo},
    {DrivingCertificate,    GroupKind::Driving, "regnomAuto", "seriasvidauto", nullptr,         "datasvidauto", "DUBLAuto", rnDrivingRegNumber,     rnDrivingBlank,      -1,                           7, 15, RegisterTab::FrdoPo},
}};
// clang-format on

// Every SPSTUD column that holds a blank: a number held in one is not proposed for another.
constexpr std::array<const char*, 7> blankColumns{
    "DIPL", "PRIL", "NOMMED", "seriasvid", "seriaprilsvid", "seriasvidauto", "seriaprilsvidauto"};

} // namespace

const DocumentRule& documentRule(IssuedDocument document)
{
    return rules.at(static_cast<std::size_t>(document));
}

GroupKind groupKindOf(bool retrainingPeriod, bool drivingPeriod)
{
    if (retrainingPeriod)
        return GroupKind::Dpo;
    return drivingPeriod ? GroupKind::Driving : GroupKind::Diploma;
}

GroupKind groupKind(const sql::Database& db, qint64 groupId)
{
    const auto group =
        db.first("SELECT date_S, date_Po, date_SA, date_PoA FROM SPGRUP WHERE IDG = ?", {groupId});
    if (!group)
        return GroupKind::Diploma;
    return groupKindOf(!group->isNull(u"date_S") || !group->isNull(u"date_Po"),
                       !group->isNull(u"date_SA") || !group->isNull(u"date_PoA"));
}

namespace {

bool upskillingStudents(const sql::Database& db, qint64 groupId)
{
    const auto held =
        db.first("SELECT sum(regnomUd IS NOT NULL AND trim(regnomUd) <> '') AS ud, "
                 "sum(regnomDoc IS NOT NULL AND trim(regnomDoc) <> '') AS doc FROM SPSTUD WHERE IDG = ?",
                 {groupId});
    return held && held->integer(u"ud") > 0 && held->integer(u"doc") == 0;
}

// A profession of the classifier of worker professions, whose professions vocational training
// teaches, bears a five-digit code; the federal list of the diploma's professions and specialities
// writes its codes "NN.NN.NN".
bool workerProfessionCode(const QString& profession)
{
    static const QRegularExpression code(QStringLiteral("^\\s*\\d{5}(?![\\d.,])"));
    return code.match(profession).hasMatch();
}

// A group of vocational training: the profession it prints (its own, else its speciality's) is a
// worker profession by its code, or, where the code says nothing, its students hold certificates of
// profession and none a diploma.
bool certificateGroup(const sql::Database& db, qint64 groupId)
{
    const auto group = db.first("SELECT coalesce(nullif(trim(SPGRUP.Spec), ''), SPOTD.MEMO) AS spec FROM "
                                "SPGRUP LEFT JOIN SPOTD ON SPOTD.IDO = SPGRUP.IDO WHERE SPGRUP.IDG = ?",
                                {groupId});
    if (group && workerProfessionCode(group->text(u"spec")))
        return true;
    const auto held =
        db.first("SELECT sum(regnomSvid IS NOT NULL AND trim(regnomSvid) <> '') AS svid, "
                 "sum(REGNOM IS NOT NULL AND trim(REGNOM) <> '') AS dipl FROM SPSTUD WHERE IDG = ?",
                 {groupId});
    return held && held->integer(u"svid") > 0 && held->integer(u"dipl") == 0;
}

// A retraining programme lasts at least this many hours; an upskilling course is shorter.
constexpr double retrainingHours = 250;

} // namespace

std::optional<double> courseHours(const sql::Database& db, qint64 groupId, const QString& period)
{
    // As the register tabs take them: the period when it is a number of hours, else the plan.
    static const QRegularExpression hours(QStringLiteral("^\\s*(\\d+)\\s*(ч\\S*)?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = hours.match(period); match.hasMatch())
        return match.captured(1).toDouble();
    const auto plan = db.first(
        "SELECT max(CASE WHEN SPPRED.NAIM IN ('ВСЕГО часов теоретического обучения:', 'Итого') THEN "
        "val(SPNAGR.CH) END) AS total, sum(CASE WHEN coalesce(SPPRED.isNotPred, 0) <> 1 THEN val(SPNAGR.CH) "
        "END) AS planrows FROM SPNAGR JOIN SPPRED ON SPPRED.IDD = SPNAGR.IDD WHERE SPNAGR.IDG = ?",
        {groupId});
    if (plan)
        for (const char16_t* column : {u"total", u"planrows"})
            if (!plan->isNull(column) && plan->value(column).toDouble() > 0)
                return plan->value(column).toDouble();
    return std::nullopt;
}

namespace {

bool named(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The document a group of additional professional education gives to a student who holds no
// number yet, from the group's own values: retraining confers a qualification and lasts at least
// 250 hours, upskilling confers none or is shorter. Where the hours are not known and a
// qualification is named, the students already numbered tell.
IssuedDocument dpoGroupDocument(const sql::Database& db, qint64 groupId)
{
    const auto group = db.first("SELECT KVAL, NamKvalDpoG, NormTime FROM SPGRUP WHERE IDG = ?", {groupId});
    if (!group)
        return RetrainingDiploma;
    const std::optional<double> hours = courseHours(db, groupId, group->text(u"NormTime"));
    if (hours && *hours < retrainingHours)
        return UpskillingCertificate;
    if (!named(group->text(u"KVAL")) && !named(group->text(u"NamKvalDpoG")))
        return UpskillingCertificate;
    if (hours)
        return RetrainingDiploma;
    return upskillingStudents(db, groupId) ? UpskillingCertificate : RetrainingDiploma;
}

} // namespace

IssuedDocument groupDocument(const sql::Database& db, GroupKind kind, qint64 groupId, bool retrainingNumber,
                             bool upskillingNumber)
{
    switch (kind) {
    case GroupKind::Dpo:
        if (retrainingNumber || upskillingNumber)
            return retrainingNumber ? RetrainingDiploma : UpskillingCertificate;
        return dpoGroupDocument(db, groupId);
    case GroupKind::Driving:
        return DrivingCertificate;
    case GroupKind::Diploma:
        break;
    }
    return certificateGroup(db, groupId) ? ProfessionCertificate : Diploma;
}

IssuedDocument studentDocument(const sql::Database& db, qint64 studentId)
{
    const auto student = db.first("SELECT IDG, regnomDoc, regnomUd FROM SPSTUD WHERE ID = ?", {studentId});
    if (!student)
        return Diploma;
    const qint64 group = student->integer(u"IDG");
    return groupDocument(db, groupKind(db, group), group, !student->text(u"regnomDoc").trimmed().isEmpty(),
                         !student->text(u"regnomUd").trimmed().isEmpty());
}

IssuedDocument vocationalDocument(GroupKind kind)
{
    return kind == GroupKind::Driving ? DrivingCertificate : ProfessionCertificate;
}

std::string groupKindSql(GroupKind kind)
{
    // As groupKindOf: a retraining period first, then a driving-school period.
    const std::string dpo = "(SPGRUP.date_S IS NOT NULL OR SPGRUP.date_Po IS NOT NULL)";
    const std::string driving = "(SPGRUP.date_SA IS NOT NULL OR SPGRUP.date_PoA IS NOT NULL)";
    switch (kind) {
    case GroupKind::Dpo:
        return dpo;
    case GroupKind::Driving:
        return "(NOT " + dpo + " AND " + driving + ")";
    case GroupKind::Diploma:
        break;
    }
    return "(NOT " + dpo + " AND NOT " + driving + ")";
}

std::string issuedNumberSql()
{
    const auto column = [](IssuedDocument document) {
        return std::string("SPSTUD.") + documentRule(document).number;
    };
    return "CASE WHEN " + groupKindSql(GroupKind::Dpo) + " THEN coalesce(" + column(RetrainingDiploma) +
           ", " + column(UpskillingCertificate) + ") WHEN " + groupKindSql(GroupKind::Driving) + " THEN " +
           column(DrivingCertificate) + " ELSE " + column(Diploma) + " END";
}

namespace {

// BLANK_DOC.vidDoc of the medical certificate's blanks.
constexpr int medicalBlankKind = 3;

// A proposed blank of `column` made free: passed over where any student holds it in any blank
// column, and, where the register is kept, only among its free blanks of the part and kind: that one
// when it is among them, else the register's first.
QString freeBlank(const AppState& app, QString next, const char* column, int part, int kind, qint64 studentId)
{
    // The blank of another document is another student's, whatever column holds it.
    for (int round = 0; round < 10 && !next.isEmpty(); ++round) {
        const QString start = next;
        for (const char* other : blankColumns)
            if (qstrcmp(other, column) != 0)
                next = FreeNumber(app, QString::fromLatin1(other), next, studentId).value_or(QString());
        if (!next.isEmpty())
            next = FreeNumber(app, QString::fromLatin1(column), next, studentId).value_or(QString());
        if (next == start)
            break;
    }
    if (!blankRegisterOn(app.db()))
        return next;
    const std::optional<RegisterBlank> listed =
        next.isEmpty()
            ? std::nullopt
            : findRegisterBlank(app.db(), next,
                                {.printingHouse = chosenPrintingHouse(app.db()), .part = part, .kind = kind});
    return listed && listed->status == 0 ? listed->nomser
                                         : firstFreeBlank(app.db(), part, kind, column, studentId);
}

} // namespace

std::optional<QString> nextDocumentBlank(const AppState& app, IssuedDocument document, bool supplement,
                                         bool honours, qint64 groupId, qint64 studentId)
{
    const DocumentRule& rule = documentRule(document);
    const char* column = supplement ? rule.supplement : rule.blank;
    if (!column)
        return std::nullopt;
    const DamageWatch damage(app);
    // The next after the highest stored, the group's first.
    const int field = supplement ? rule.supplementField : rule.blankField;
    QString next;
    if (!supplement || field >= 0)
        next = field >= 0 ? NextRegNumber(app, field, studentId, false).toString()
                          : NextDiplNumber(app, rule.group == GroupKind::Dpo ? 1 : 0, groupId, 0);
    next = freeBlank(app, next, column, supplement ? 2 : 1,
                     document == Diploma && honours ? 1 : rule.blankKind, studentId);
    if (next.isEmpty() || damage.met())
        return std::nullopt;
    return next;
}

std::optional<QString> nextMedicalBlank(const AppState& app, qint64 studentId)
{
    const DamageWatch damage(app);
    const QString next = freeBlank(app, NextRegNumber(app, rnMedicalBlank, studentId, false).toString(),
                                   "NOMMED", 1, medicalBlankKind, studentId);
    if (next.isEmpty() || damage.met())
        return std::nullopt;
    return next;
}

std::optional<QString> nextDocumentNumber(const AppState& app, IssuedDocument document, qint64 groupId,
                                          qint64 studentId)
{
    const DocumentRule& rule = documentRule(document);
    const QString next = rule.numberField >= 0
                             ? NextRegNumber(app, rule.numberField, studentId, false).toString()
                             : NextDiplNumber(app, 0, groupId, 1);
    if (next.isEmpty())
        return std::nullopt;
    return next;
}

} // namespace gv
