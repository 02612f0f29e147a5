#include "printing/BlankRegister.h"

#include "printing/DocumentValues.h"

#include "core/NextNumbers.h"
#include "core/RegisterBlanks.h"
#include "core/TextRoutines.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

#include <QDate>

#include <optional>

namespace gv::printing {

namespace {

const QString userSection = QStringLiteral("User");
// The file whose last blank numbers the settings hold: another file's proposals come from its own.
const QString numbersFileKey = QStringLiteral("BlankNumbersFile");

QString fileKeyOf(const sql::Database& db)
{
    return fileIdentity(db.path());
}

// Blank numbers compare without their blanks everywhere, since a number is typed and stored with
// or without the blank between series and number.
QString withoutBlanks(QString text)
{
    return text.remove(u' ');
}

// The same in a statement, for a column or parameter.
std::string bare(const std::string& term)
{
    return "replace(" + term + ", ' ', '')";
}

// Column names below come from the kind table, never from outside text.
std::string studentFieldQuery(const char* field)
{
    return std::string("SELECT ") + field + " AS f FROM SPSTUD WHERE ID = ?";
}

// The duplicate flag of a title kind's document and the replaced document's series and number on its
// register tab; nullptr for a kind that names none.
struct LostOriginal
{
    const char* duplicate;
    const char* series; // the series, or the series and number together
    const char* number; // nullptr: within `series`
};

std::optional<LostOriginal> lostOriginalOf(int kind)
{
    switch (kind) {
    case 0:
        return LostOriginal{"DUBL", "kodOrig", nullptr};
    case 5:
    case 7:
        return LostOriginal{"DUBL", "kodOrigDpo", "kodnomOrigDpo"};
    case 8:
        return LostOriginal{"dublSvid", "kodOrigFRDOPO", "kodnomOrigFRDOPO"};
    case 15:
        return LostOriginal{"DUBLAuto", "kodOrigFRDOPO", "kodnomOrigFRDOPO"};
    default:
        return std::nullopt;
    }
}

} // namespace

QString nextNumber(const QString& text)
{
    int start = static_cast<int>(text.size());
    while (start > 0 && text.at(start - 1).isDigit())
        --start;
    if (start == text.size())
        return text;
    QString digits = text.mid(start);
    // Decimal addition on the text itself, so that no length of digits overflows.
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return text.left(start) + digits;
}

BlankRegister::BlankRegister(sql::Database& db, Settings& settings, Prompts& prompts)
    : db_(db), settings_(settings), prompts_(prompts)
{
}

bool BlankRegister::registerOn() const
{
    return blankRegisterOn(db_);
}

qint64 BlankRegister::printingHouse() const
{
    return chosenPrintingHouse(db_);
}

bool BlankRegister::honours(qint64 studentId) const
{
    const auto row = db_.first("SELECT Otl FROM SPSTUD WHERE ID = ?", {studentId});
    return row && row->flag(u"Otl");
}

QString BlankRegister::nextFreeBlank(BlankPart part, BlankKind registerKind, const char* holderField,
                                     qint64 studentId) const
{
    // A blank that another student's card already names is not free, printed or not, nor one the
    // dialog holds for the student it was opened on.
    return firstFreeBlank(db_, static_cast<int>(part), static_cast<int>(registerKind), holderField, studentId,
                          reserved_);
}

BlankBoxes BlankRegister::propose(qint64 studentId, int kind, bool honours) const
{
    BlankBoxes boxes;
    if (!hasBlank(kind)) {
        boxes.titleEnabled = false;
        boxes.supplementEnabled = false;
        return boxes;
    }
    const KindInfo& info = kindInfo(kind);
    boxes.supplementEnabled = info.supplementBoxEnabled;
    const bool useRegister = registerOn();
    auto proposeFor = [&](const char* field, BlankPart part) {
        const auto stored = db_.first(studentFieldQuery(field), {studentId});
        const QString own = stored ? stored->text(u"f") : QString();
        // A duplicate is never proposed the lost original's blank.
        if (!own.isEmpty() && !(part == BlankPart::Title && lostOriginal(studentId, kind, own)))
            return own;
        if (useRegister)
            return nextFreeBlank(part, registerKind(kind, part, honours), field, studentId);
        // After the last blank used, passing over blanks that other students hold.
        QString next = nextNumber(lastUsed(field));
        for (int tries = 0;
             tries < 1000 && (heldByOther(studentId, field, next) ||
                              (part == BlankPart::Title && lostOriginal(studentId, kind, next)));
             ++tries) {
            const QString after = nextNumber(next);
            if (after == next)
                break;
            next = after;
        }
        return next;
    };
    boxes.title = proposeFor(info.titleField, BlankPart::Title);
    if (info.supplementField)
        boxes.supplement = proposeFor(info.supplementField, BlankPart::Supplement);
    boxes.titleProposal = boxes.title;
    boxes.supplementProposal = boxes.supplement;
    return boxes;
}

bool BlankRegister::lostOriginal(qint64 studentId, int kind, const QString& nomser) const
{
    const std::optional<LostOriginal> lost = lostOriginalOf(kind);
    if (!lost || withoutBlanks(nomser).isEmpty())
        return false;
    // Column names come from the table above, never from outside text.
    const std::string original =
        lost->number ? std::string("coalesce(") + lost->series + ", '') || coalesce(" + lost->number + ", '')"
                     : std::string("coalesce(") + lost->series + ", '')";
    return db_
        .first(std::string("SELECT ID FROM SPSTUD WHERE ID = ? AND coalesce(") + lost->duplicate +
                   ", 0) <> 0 AND " + bare(original) + " = ?",
               {studentId, withoutBlanks(nomser)})
        .has_value();
}

bool BlankRegister::heldBy(qint64 studentId, const char* field, const QString& nomser) const
{
    return db_
        .first("SELECT ID FROM SPSTUD WHERE ID = ? AND " + bare(field) + " = ?",
               {studentId, withoutBlanks(nomser)})
        .has_value();
}

bool BlankRegister::heldByOther(qint64 studentId, const char* field, const QString& nomser) const
{
    // A deleted student's document keeps its number.
    return db_
        .first("SELECT ID FROM SPSTUD WHERE ID <> ?1 AND " + bare(field) +
                   " = ?2 UNION ALL SELECT 0 FROM NOMVYD WHERE pole = ?3 AND " + bare("nomer") + " = ?2",
               {studentId, withoutBlanks(nomser), QString::fromLatin1(field)})
        .has_value();
}

QString BlankRegister::lastUsed(const char* field) const
{
    const QString file = settings_.text(userSection, numbersFileKey);
    if (file.isEmpty() || file == fileKeyOf(db_)) {
        const QString kept = settings_.text(userSection, QString::fromLatin1(field));
        if (!kept.isEmpty())
            return kept;
    }
    QStringList held;
    for (const sql::Row& row :
         db_.select(std::string("SELECT ") + field + " AS d FROM SPSTUD WHERE " + field +
                        " IS NOT NULL UNION ALL SELECT nomer FROM NOMVYD WHERE pole = ?",
                    {QString::fromLatin1(field)}))
        held << row.text(u"d");
    return HighestNumber(held);
}

void BlankRegister::releaseReplaced(qint64 studentId, BlankPart part, BlankKind registerKind,
                                    const char* holderField, const QString& proposal)
{
    // Only the student's own issued blank goes back: never another student's, never a written-off one.
    if (proposal.isEmpty() || !heldBy(studentId, holderField, proposal) ||
        heldByOther(studentId, holderField, proposal))
        return;
    db_.execute(
        "UPDATE BLANK SET status = 0 WHERE status = 1 AND " + bare("nomser") +
            " = ? AND IDBD IN (SELECT IDBD FROM BLANK_DOC WHERE idt = ? AND tipDoc = ? AND vidDoc = ?)",
        {withoutBlanks(proposal), printingHouse(), static_cast<int>(part), static_cast<int>(registerKind)});
}

Outcome BlankRegister::recordUse(qint64 studentId, int kind, bool honours, BlankBoxes& boxes, bool groupRun)
{
    if (!hasBlank(kind))
        return Outcome::Print;
    const KindInfo& info = kindInfo(kind);
    const BlankPart part = info.recordedPart;
    const BlankKind regKind = registerKind(kind, part, honours);
    const char* holder = part == BlankPart::Title ? info.titleField : info.supplementField;
    const QString entered = boxes.box(part).trimmed();
    const QString proposal = boxes.proposal(part);

    const std::optional<RegisterBlank> match = findRegisterBlank(db_, entered,
                                                                 {.printingHouse = printingHouse(),
                                                                  .part = static_cast<int>(part),
                                                                  .kind = static_cast<int>(regKind)});
    const QString wanted = withoutBlanks(entered);

    Outcome outcome = Outcome::Print;
    if (!match || (match->status == 0 && heldByOther(studentId, holder, match->nomser)) ||
        (part == BlankPart::Title && lostOriginal(studentId, kind, match->nomser))) {
        outcome = offerNextFree(studentId, part, regKind, holder, entered, boxes, groupRun);
    } else if (match->status == 0) {
        db_.execute("UPDATE BLANK SET status = 1, dateVid = ? WHERE idbl = ?",
                    {QDate::currentDate(), match->id});
    } else {
        const QString& nomser = match->nomser;
        const bool ownIssued = match->status == 1 && heldBy(studentId, holder, nomser) &&
                               !heldByOther(studentId, holder, nomser);
        if (!ownIssued)
            outcome = offerNextFree(studentId, part, regKind, holder, entered, boxes, groupRun);
    }
    // The blank goes on as the register writes it, so that the page, the student's row and the
    // register's series and number all read the one form.
    if (outcome == Outcome::Print && match && withoutBlanks(boxes.box(part)) == wanted)
        boxes.box(part) = match->nomser;
    // A lost original is not given back to the free blanks.
    if (outcome == Outcome::Print && withoutBlanks(boxes.box(part)) != withoutBlanks(proposal) &&
        !(part == BlankPart::Title && lostOriginal(studentId, kind, proposal)))
        releaseReplaced(studentId, part, regKind, holder, proposal);
    return outcome;
}

Outcome BlankRegister::offerNextFree(qint64 studentId, BlankPart part, BlankKind registerKind,
                                     const char* holderField, const QString& entered, BlankBoxes& boxes,
                                     bool groupRun)
{
    const QString next = nextFreeBlank(part, registerKind, holderField, studentId);
    if (next.isEmpty())
        return noFreeBlanks(part, boxes);
    const QString question =
        (groupRun ? QStringLiteral(
                        "Серия и номер бланка \"%1\" в реестре бланков строгой отчетности не найден либо "
                        "занят. Следующий свободный номер бланка: \"%2\". Изменить серию и номер бланка?")
                  : QStringLiteral(
                        "Серия и номер бланка \"%1\" в реестре бланков строгой отчетности не найден либо "
                        "занят. Измените серию и номер бланка. Следующий свободный номер бланка: \"%2\". "
                        "\"Да\" - вписать этот номер бланка и продолжить печать, \"Нет\" - исправить "
                        "вручную."))
            .arg(entered, next);
    if (prompts_.ask(question, Buttons::YesNo, {}, Icon::Warning) != Answer::Yes)
        return Outcome::KeepOpen;
    // The previous proposal stays, so that a replaced blank of the student's is still released.
    boxes.box(part) = next;
    db_.execute("UPDATE BLANK SET status = 1, dateVid = ? WHERE status = 0 AND nomser = ? AND IDBD IN "
                "(SELECT IDBD FROM BLANK_DOC WHERE idt = ? AND tipDoc = ? AND vidDoc = ?)",
                {QDate::currentDate(), next, printingHouse(), static_cast<int>(part),
                 static_cast<int>(registerKind)});
    return Outcome::Print;
}

Outcome BlankRegister::noFreeBlanks(BlankPart part, BlankBoxes& boxes)
{
    prompts_.warn(QStringLiteral("В реестре бланков строгой отчетности нет доступных номеров. Для "
                                 "продолжения печати добавьте новые "
                                 "номера бланков в реестр либо, если есть доступные номера бланков "
                                 "другой типографии, в справочнике "
                                 "\"Организация\" выберите соответствующую типографию."));
    boxes.box(part).clear();
    boxes.proposal(part).clear();
    return Outcome::Skip;
}

Outcome BlankRegister::requireNumber(qint64 studentId, int kind, bool honours, BlankBoxes& boxes)
{
    if (!hasBlank(kind))
        return Outcome::Print;
    const KindInfo& info = kindInfo(kind);
    const BlankPart part = info.recordedPart;
    if (boxes.box(part).trimmed().isEmpty() && registerOn() &&
        nextFreeBlank(part, registerKind(kind, part, honours),
                      part == BlankPart::Title ? info.titleField : info.supplementField, studentId)
            .isEmpty())
        return noFreeBlanks(part, boxes);
    return requiredNumberPresent(kind, boxes) ? Outcome::Print : Outcome::KeepOpen;
}

bool BlankRegister::requiredNumberPresent(int kind, const BlankBoxes& boxes)
{
    if (!hasBlank(kind))
        return true;
    if (isSupplementKind(kind)) {
        if (!boxes.supplement.trimmed().isEmpty())
            return true;
        prompts_.warn(
            QStringLiteral("Необходимо обязательно ввести значение в поле \"! Серия и номер приложения:\"!"));
        return false;
    }
    if (!boxes.title.trimmed().isEmpty())
        return true;
    prompts_.warn(QStringLiteral("Необходимо обязательно ввести значение в поле \"! Серия и номер:\"!"));
    return false;
}

Outcome BlankRegister::saveNumbers(qint64 studentId, int kind, const BlankBoxes& boxes,
                                   std::vector<PendingSetting>& pending)
{
    if (!hasBlank(kind))
        return Outcome::Print;
    if (!requiredNumberPresent(kind, boxes))
        return Outcome::KeepOpen;
    const KindInfo& info = kindInfo(kind);
    // A document whose own date is empty prints the group's: from now on that date is its own, so
    // that the books and the register say what the page does.
    if (const std::string dated = ownIssueDateColumn(kind).toStdString(); !dated.empty()) {
        db_.execute("UPDATE SPSTUD SET " + dated +
                        " = (SELECT Dat FROM SPGRUP WHERE SPGRUP.IDG = SPSTUD.IDG) WHERE ID = ? AND " +
                        dated + " IS NULL",
                    {studentId});
        if (kind == 8 || kind == 9)
            db_.execute("UPDATE SPSTUD SET datDocFRDOPO = datesvid WHERE ID = ? AND datDocFRDOPO IS NULL AND "
                        "coalesce(regnomSvid, '') <> '' AND (SELECT frdo FROM SPGRUP WHERE SPGRUP.IDG = "
                        "SPSTUD.IDG) <> 0",
                        {studentId});
    }
    if (isSupplementKind(kind)) {
        const QString text = boxes.supplement.trimmed();
        db_.execute(std::string("UPDATE SPSTUD SET ") + info.supplementField + " = ? WHERE ID = ?",
                    {text, studentId});
        pending.push_back({QString::fromLatin1(info.supplementField), text});
        pending.push_back({numbersFileKey, fileKeyOf(db_)});
        return Outcome::Print;
    }
    const QString text = boxes.title.trimmed();
    db_.execute(std::string("UPDATE SPSTUD SET ") + info.titleField + " = ? WHERE ID = ?",
                {kind == 4 ? withoutBlanks(text) : text, studentId});
    pending.push_back({QString::fromLatin1(info.titleField), text});
    pending.push_back({numbersFileKey, fileKeyOf(db_)});

    if (kind != 0 && kind != 2 && kind != 5 && kind != 7 && kind != 8)
        return Outcome::Print;
    const auto group = db_.first("SELECT SPGRUP.frdo, SPGRUP.date_S, SPGRUP.date_Po, SPSTUD.regnomSvid "
                                 "FROM SPSTUD JOIN SPGRUP ON SPGRUP.IDG = SPSTUD.IDG WHERE SPSTUD.ID = ?",
                                 {studentId});
    if (!group || !group->flag(u"frdo"))
        return Outcome::Print;
    const auto [series, number] = SplitSeriesNumber(text, kind == 8 ? 6 : 4);
    if (kind == 8) {
        if (!group->text(u"regnomSvid").isEmpty())
            db_.execute("UPDATE SPSTUD SET seriaDocFRDOPO = ?, nomDocFRDOPO = ? WHERE ID = ?",
                        {series, number, studentId});
    } else if (!group->isNull(u"date_S") || !group->isNull(u"date_Po")) {
        db_.execute("UPDATE SPSTUD SET seriaDocDop = ?, nomDocDop = ? WHERE ID = ?",
                    {series, number, studentId});
    } else {
        db_.execute("UPDATE SPSTUD SET kodDoc = ? WHERE ID = ?", {text, studentId});
    }
    return Outcome::Print;
}

} // namespace gv::printing
