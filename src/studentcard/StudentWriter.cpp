// The checks before saving, the OK command and the writing of the student's row.

#include "core/Log.h"
#include "core/Lookups.h"
#include "core/NextNumbers.h"
#include "core/RegisterBlanks.h"
#include "core/TextRoutines.h"
#include "core/names/RussianNames.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"
#include "studentcard/RegisterSources.h"
#include "studentcard/StudentEditor.h"
#include "studentcard/StudentShared.h"

namespace gv::student {

using card::FieldKind;

namespace {

using Columns = std::vector<std::pair<QString, QVariant>>;

void put(Columns& columns, const QString& column, const QVariant& value)
{
    for (auto& [name, old] : columns)
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            old = value;
            return;
        }
    columns.emplace_back(column, value);
}

QVariant got(const Columns& columns, const QString& column)
{
    for (const auto& [name, value] : columns)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// The student's names and their datives.
bool isNameColumn(const QString& column)
{
    for (const char* name : {"FAM", "IM", "OTCH", "FamD", "ImD", "OtchD"})
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The number the digits of a registration number form, as text: "АБ 0012" gives "12".
QString digitsNumber(const QString& text)
{
    QString digits = OnlyDigits(text);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

struct NumberKind
{
    const char* caption; // of the personal-data field; nullptr: found by its column
    const char* column;
    const char* retrainingColumn;
    const char* opening;
    int nextKind; // for NextRegNumber; diplomaNumber and diplomaBlank: the group's next one
    bool blank;   // a numbered form, so its proposal is the next blank
};

// The numbers that must not repeat, in the order they are asked about: two documents never name
// one registration number, nor two students one numbered blank.
const NumberKind numberKinds[] = {
    {"Регистрационный номер", "REGNOM", "regnomDoc",
     "Такой регистрационный номер диплома имеется у студента ", diplomaNumber, false},
    {"Регистрационный номер сертификата", "REGNOMMED", nullptr,
     "Такой регистрационный номер медицинского сертификата имеется у студента ", rnMedicalRegNumber, false},
    {"Регистрационный номер свидетельства", "regnomSvid", nullptr,
     "Такой регистрационный номер свидетельства имеется у студента ", rnCertificateRegNumber, false},
    {"Регистрационный номер свидетельства автошколы", "regnomAuto", nullptr,
     "Такой регистрационный номер свидетельства автошколы имеется у студента ", rnDrivingRegNumber, false},
    {"Регистрационный номер удостоверения", "regnomUd", nullptr,
     "Такой регистрационный номер документа удостоверения имеется у студента ", rnUpskillingRegNumber, false},
    // The blanks are found by their column: the two lists caption the driving-school blank differently.
    {nullptr, "DIPL", nullptr, "Такой номер бланка диплома имеется у студента ", diplomaBlank, true},
    {nullptr, "NOMMED", nullptr, "Такой номер бланка медицинского сертификата имеется у студента ",
     rnMedicalBlank, true},
    {nullptr, "seriasvid", nullptr, "Такой номер бланка свидетельства имеется у студента ",
     rnCertificateBlank, true},
    {nullptr, "seriaprilsvid", nullptr, "Такой номер бланка приложения свидетельства имеется у студента ",
     rnCertificateSupplementBlank, true},
    {nullptr, "seriasvidauto", nullptr, "Такой номер бланка свидетельства автошколы имеется у студента ",
     rnDrivingBlank, true},
};

} // namespace

void StudentEditor::takeRegisterForms()
{
    sql::Database& db = app_.db();
    if (!blankRegisterOn(db))
        return;
    const qint64 house = chosenPrintingHouse(db);
    const TabSet p = TabSet::Personal;
    // The medical blank's column holds its number without the blank, as the print run stores it.
    for (const char* column : {"DIPL", "PRIL", "seriasvid", "seriaprilsvid", "seriasvidauto"}) {
        const int i = fieldOfColumn(p, QString::fromLatin1(column));
        const QString typed = text(p, i).trimmed();
        if (typed.isEmpty())
            continue;
        if (const auto blank = findRegisterBlank(db, typed, {.printingHouse = house});
            blank && blank->nomser != typed)
            setValue(p, i, blank->nomser);
    }
}

std::optional<Refusal> StudentEditor::check(TabSet set) const
{
    const card::FieldModel& m = model(set);
    const QString tab = tabCaption(set);
    const auto quote = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    for (int i = 0; i < m.count(); ++i) {
        const card::FieldDescription& f = m.layout()[i];
        const bool enabled = m.isEnabled(i);
        if (i == 0 && f.KindCode == FieldKind::List && enabled && text(set, 0).isEmpty())
            return Refusal{{set, 0},
                           QStringLiteral("Значение поля ") + quote(f.FieldCaption) +
                               QStringLiteral(" на вкладке ") + quote(tab) +
                               QStringLiteral(" должно быть обязательно заполнено.")};
        if (f.Requirement == card::FieldRequirement::Optional || !enabled)
            continue;
        if (f.KindCode == FieldKind::List && (value(set, i).isNull() || text(set, i).trimmed().isEmpty()))
            return Refusal{{set, i},
                           QStringLiteral("Необходимо обязательно выбрать строку в списке ") +
                               quote(f.FieldCaption) + QStringLiteral(" на вкладке ") + quote(tab) +
                               QStringLiteral(".")};
        // An empty date is Null, and a register row must not go out without a required one. Years
        // stay unchecked: an empty one was never stored as anything but Null.
        const bool dated = f.KindCode == FieldKind::Date || f.KindCode == FieldKind::DateAlt;
        if (dated ? isEmpty(set, i)
                  : (f.KindCode == FieldKind::Text || f.KindCode == FieldKind::Memo) &&
                        text(set, i).trimmed().isEmpty())
            return Refusal{{set, i},
                           QStringLiteral("Необходимо обязательно заполнить поле ") + quote(f.FieldCaption) +
                               QStringLiteral(" на вкладке ") + quote(tab) + QStringLiteral(".")};
    }
    return std::nullopt;
}

StudentEditor::OkResult StudentEditor::ok(FieldRef* focus)
{
    if (!modified_)
        return OkResult::Unchanged;
    const auto refuse = [this, focus](const Refusal& refusal) {
        app_.prompts.show({.text = refusal.message, .icon = Icon::Warning});
        if (focus)
            *focus = refusal.where;
        return OkResult::Stopped;
    };
    if (const auto refusal = check(TabSet::Personal))
        return refuse(*refusal);
    if (!askDroppedNumbers(focus))
        return OkResult::Stopped;
    // Before the register tabs are checked, so that they part the stored form.
    takeRegisterForms();
    if (frdoGroup_) {
        refreshRegisterTabs();
        const TabSet main = retraining_ ? TabSet::FrdoDpo : TabSet::Frdo;
        const auto offer = [this](TabSet set) {
            if (registerTabFilled(set))
                return true;
            if (app_.prompts.ask(QStringLiteral("Данные на вкладке \"") + tabCaption(set) +
                                     QStringLiteral("\" не заполнены. Заполнить сведения?"),
                                 Buttons::YesNo) != Answer::Yes)
                return false;
            fillShownTab(set, false);
            return true;
        };
        if (tabApplies(main) && offer(main))
            if (const auto refusal = check(main))
                return refuse(*refusal);
        if (main == TabSet::FrdoDpo && !askPreviousDocument(focus))
            return OkResult::Stopped;
        if (!documentNumber(vocationalDocument()).trimmed().isEmpty() && offer(TabSet::FrdoPo))
            if (const auto refusal = check(TabSet::FrdoPo))
                return refuse(*refusal);
    }
    if (!askDuplicateStatus(focus) || !askDoubtfulTexts(focus) || !askDuplicates(focus))
        return OkResult::Stopped;
    const std::optional<GradeCopy> copy = askGradeCopy();
    if (!copy)
        return OkResult::Stopped;
    // A section whose number was emptied is saved without its document.
    closeEmptiedSections();
    try {
        write(false, *copy);
    } catch (const sql::Error& e) {
        app_.log.failure(QStringLiteral("Студент не сохранён: ") + e.message());
        app_.prompts.show(
            {.text = QStringLiteral("Возникла ошибка при сохранении данных. Проверьте, изменились ли "
                                    "данные в справочнике. Ошибка: ") +
                     e.shown(),
             .icon = Icon::Warning});
        return OkResult::Stopped;
    }
    modified_ = false;
    return OkResult::Saved;
}

bool StudentEditor::askPreviousDocument(FieldRef* focus)
{
    const TabSet p = TabSet::Personal;
    const TabSet d = TabSet::FrdoDpo;
    const int previous = field(p, QStringLiteral("Вид документа"));
    const RegisterSource* level = registerSource(d, QStringLiteral("Уровень образования ВО/СПО"));
    if (previous < 0 || text(p, previous).isEmpty() || !level || !level->value(*this).isNull() ||
        !text(d, field(d, QStringLiteral("Уровень образования ВО/СПО"))).isEmpty())
        return true;
    const Answer answer = app_.prompts.ask(
        QStringLiteral("Предыдущий документ об образовании \"") + text(p, previous) +
            QStringLiteral("\" не соответствует программе дополнительного профессионального образования, "
                           "которую осваивают лица со средним профессиональным или высшим образованием: в "
                           "сведениях ФРДО ДПО не будет указан уровень образования. Сохранить?"),
        Buttons::YesNo);
    if (answer == Answer::Yes)
        return true;
    if (focus)
        *focus = {p, previous};
    return false;
}

bool StudentEditor::askDroppedNumbers(FieldRef* focus)
{
    if (isNewRow())
        return true;
    const TabSet p = TabSet::Personal;
    const auto stored = app_.db().first("SELECT * FROM SPSTUD WHERE ID = ?", {request_.CurrentRecordId});
    if (!stored)
        return true;
    QStringList numbers{QStringLiteral("REGNOMMED")}; // the medical certificate's too
    for (const IssuedDocument document : issuedDocuments)
        numbers << QString::fromLatin1(documentRule(document).number);
    for (const QString& column : numbers) {
        const int i = fieldOfColumn(p, column);
        const QString was = stored->text(column).trimmed();
        if (i < 0 || was.isEmpty() || !text(p, i).trimmed().isEmpty())
            continue;
        const Answer answer = app_.prompts.ask(
            QStringLiteral("Поле \"") + model(p).field(i).FieldCaption +
                QStringLiteral("\" пусто: студент будет сохранен без регистрационного номера \"") + was +
                QStringLiteral("\" и без сведений этого документа. Сохранить?"),
            Buttons::YesNo);
        if (answer != Answer::Yes) {
            if (focus)
                *focus = {p, i};
            return false;
        }
    }
    return true;
}

bool StudentEditor::askDoubtfulTexts(FieldRef* focus)
{
    const TabSet p = TabSet::Personal;
    const auto goOn = [&](int i, const QString& doubt) {
        if (app_.prompts.ask(doubt + QStringLiteral(" Сохранить как есть?"), Buttons::YesNo) == Answer::Yes)
            return true;
        if (focus)
            *focus = {p, i};
        return false;
    };
    // What will be stored is asked about, once: a value the card was opened with is not.
    const card::FieldModel& m = model(p);
    const auto kept = [&](int i, const QString& value) {
        return m.loadedValue(i).toString().trimmed() == value;
    };
    for (int i = 0; i < m.count(); ++i) {
        if (!isNameColumn(m.layout()[i].FieldName))
            continue;
        const QString name = NameText(text(p, i));
        if (MixesAlphabets(name) && !kept(i, name) &&
            !goOn(i, QStringLiteral("Поле \"") + m.layout()[i].FieldCaption + QStringLiteral("\", «") + name +
                         QStringLiteral("»: в тексте есть латинские буквы.")))
            return false;
    }
    const int snilsField = fieldOfColumn(p, QStringLiteral("snils"));
    const QString snils = snilsField < 0 ? QString() : SnilsForm(ClearSpecChars(text(p, snilsField), 1));
    if (snils.isEmpty() || kept(snilsField, snils))
        return true;
    if (SnilsControlWrong(snils) && !goOn(snilsField, QStringLiteral("СНИЛС «") + snils +
                                                          QStringLiteral("»: неверное контрольное число.")))
        return false;
    const qint64 excluded = request_.CopyRecord ? 0 : request_.CurrentRecordId;
    if (const auto other = app_.db().first(
            "SELECT s.FAM, s.IM, s.OTCH, g.NAIM AS GRP FROM SPSTUD s LEFT JOIN SPGRUP g ON g.IDG = s.IDG "
            "WHERE s.ID <> ? AND s.snils = ? ORDER BY s.ID LIMIT 1",
            {excluded, snils}))
        return goOn(snilsField,
                    QStringLiteral("СНИЛС «") + snils + QStringLiteral("» уже есть у студента «") +
                        QStringList{other->text(u"FAM"), other->text(u"IM"), other->text(u"OTCH")}
                            .join(QLatin1Char(' '))
                            .simplified() +
                        QStringLiteral("» группы «") + other->text(u"GRP") + QStringLiteral("»."));
    return true;
}

bool StudentEditor::askDuplicates(FieldRef* focus)
{
    const TabSet p = TabSet::Personal;
    const qint64 excluded = request_.CopyRecord ? 0 : request_.CurrentRecordId;
    sql::Database& db = app_.db();
    for (const NumberKind& kind : numberKinds) {
        const int i = kind.caption ? field(p, QString::fromUtf8(kind.caption))
                                   : fieldOfColumn(p, QString::fromLatin1(kind.column));
        if (i < 0 || (kind.blank && text(p, i).trimmed().isEmpty()))
            continue;
        // What will be stored is compared, so that " 125" is found beside "125".
        const QString number = ClearSpecChars(text(p, i), 1);
        if (number.isEmpty())
            continue;
        const QString column =
            QString::fromLatin1(retraining_ && kind.retrainingColumn ? kind.retrainingColumn : kind.column);
        // A blank is the same form whether or not its series and number are parted by a blank.
        const std::string held =
            kind.blank ? "replace(" + quoted(column).toStdString() + ", ' ', '') = replace(?, ' ', '')"
                       : quoted(column).toStdString() + " = ?";
        const std::string others = "FROM SPSTUD WHERE ID <> ? AND " + held;
        // A deleted student's document keeps its number too.
        const std::string retired = kind.blank ? "FROM NOMVYD WHERE pole = ? AND replace(nomer, ' ', '') = "
                                                 "replace(?, ' ', '')"
                                               : "FROM NOMVYD WHERE pole = ? AND nomer = ?";
        const auto other =
            db.first("SELECT FAM, IM, OTCH, IDG " + others + " ORDER BY ID", {excluded, number});
        const auto deleted =
            other ? std::nullopt
                  : db.first("SELECT FIO, IDG " + retired + " ORDER BY IDNV", {column, number});
        if (!other && !deleted)
            continue;
        QString name;
        if (other)
            name = QStringList{other->text(u"FAM"), other->text(u"IM"), other->text(u"OTCH")}
                       .join(QLatin1Char(' '))
                       .simplified();
        else
            name = deleted->text(u"FIO") + QStringLiteral(" (запись удалена)");
        const QString group =
            db.scalar("SELECT NAIM FROM SPGRUP WHERE IDG = ?", {(other ? other : deleted)->integer(u"IDG")})
                .toString();
        std::optional<QString> proposal = proposeNumber(kind.nextKind);
        if (proposal)
            proposal = FreeNumber(app_, column, *proposal, excluded);
        const QString question =
            QString::fromUtf8(kind.opening) + QLatin1Char('"') + name + QStringLiteral("\" в группе \"") +
            group +
            (kind.blank ? QStringLiteral("\". Рекомендуем Вам исправить номер, следующий номер бланка по "
                                         "порядку: ")
                        : QStringLiteral("\". Рекомендуем Вам исправить номер, следующий регистрационный "
                                         "номер по порядку: ")) +
            proposal.value_or(QString()) +
            QStringLiteral(". \"Да\" - вписать этот номер, \"Нет\" - исправить вручную, "
                           "\"Отмена\" - сохранить повторяющийся номер.");
        const Answer answer = app_.prompts.ask(question, Buttons::YesNoCancel);
        if (answer == Answer::Yes && proposal) {
            setValue(p, i, *proposal);
        } else if (answer == Answer::No || answer == Answer::Yes) { // "Да" with nothing offered
            if (focus)
                *focus = {p, i};
            return false;
        }
    }
    return true;
}

std::optional<GradeCopy> StudentEditor::askGradeCopy()
{
    if (!isCopy())
        return GradeCopy::None;
    sql::Database& db = app_.db();
    if (db.scalar("SELECT count(*) FROM EXAM WHERE ID = ?", {request_.CurrentRecordId}).toLongLong() <= 0)
        return GradeCopy::None;
    const bool practices = db.scalar("SELECT prAct FROM INF").toInt() == 2;
    const Message first{
        .text = practices ? QStringLiteral("У копируемого студента уже был заполнен список дисциплин "
                                           "c итоговыми оценками и список практик. Копировать "
                                           "списоки дисциплин и практик?")
                          : QStringLiteral("У копируемого студента уже был заполнен список дисциплин "
                                           "и итоговых оценок. Копировать список дисциплин?"),
        .icon = Icon::Question,
        .buttons = Buttons::YesNoCancel,
        .defaultAnswer = Answer::No};
    const Answer copy = app_.prompts.show(first);
    if (copy == Answer::No)
        return GradeCopy::None;
    if (copy != Answer::Yes)
        return std::nullopt;
    const Answer grades =
        app_.prompts.show({.text = QStringLiteral("Копировать дисциплины вместе с итоговыми "
                                                  "отметками?"),
                           .icon = Icon::Question,
                           .buttons = Buttons::YesNoCancel,
                           .defaultAnswer = Answer::No});
    if (grades == Answer::Yes)
        return GradeCopy::WithGrades;
    if (grades == Answer::No)
        return GradeCopy::WithoutGrades;
    return std::nullopt;
}

QString StudentEditor::cleanText(TabSet set, int index)
{
    // Names as the imports keep them: single blanks, a dash between two parts a hyphen.
    QString cleaned = set == TabSet::Personal && isNameColumn(model(set).field(index).FieldName)
                          ? NameText(text(set, index))
                          : ClearSpecChars(text(set, index), 1);
    if (cleaned != text(set, index))
        setValue(set, index, cleaned);
    return cleaned;
}

void StudentEditor::writeSet(TabSet set, Columns& columns)
{
    card::FieldModel& m = model(set);
    for (int i = 0; i < m.count(); ++i) {
        const card::FieldDescription& f = m.layout()[i];
        const FieldKind kind = f.KindCode;
        if (kind == FieldKind::Heading)
            continue;
        const QString cleaned = kind == FieldKind::Text ? cleanText(set, i) : QString();
        const QString& column = f.FieldName;
        if (column.isEmpty())
            continue;
        const bool enabled = m.isEnabled(i);
        const QString lower = column.toLower();
        switch (kind) {
        case FieldKind::Text:
            if (column == u"kodDoc" || column == u"kodOrig") {
                if (f.FieldCaption == u"Серия документа" || f.FieldCaption == u"Серия (оригинала)")
                    put(columns, column, cleaned);
                else
                    put(columns, column, got(columns, column).toString() + QLatin1Char(' ') + cleaned);
            } else {
                put(columns, column, cleaned.isEmpty() ? QVariant() : QVariant(cleaned));
            }
            break;
        case FieldKind::List:
            if (!enabled && column != u"polF") {
                put(columns, column, 0);
            } else if (lower == u"statustext") {
                const QString item = text(set, i);
                put(columns, column, item.isEmpty() ? QStringLiteral("Оригинал") : item);
            } else if (lower == u"namoblproffrdopotext") {
                if (!text(set, i).isEmpty())
                    put(columns, column, text(set, i));
            } else {
                put(columns, column,
                    value(set, i).isNull() ? QVariant(0) : QVariant(value(set, i).toLongLong()));
            }
            break;
        case FieldKind::Check:
            put(columns, column, enabled && value(set, i).toBool());
            break;
        case FieldKind::Date:
        case FieldKind::Year:
            // An empty one stays empty unless the user, a default or a fill set it.
            put(columns, column, enabled ? value(set, i) : QVariant());
            break;
        default:
            break;
        }
    }
}

// A commission's date or protocol that only repeats the group's is stored empty, so that the
// student follows the group when its date is changed later or he moves to another.
void StudentEditor::followGroup(Columns& columns) const
{
    const qint64 group = chosenGroup();
    const QVariant date = groupValue(group, QStringLiteral("DatGAK"));
    const QString protocol = groupValue(group, QStringLiteral("PRGAK")).toString().trimmed();
    for (auto& [name, value] : columns) {
        if (value.isNull())
            continue;
        if (name.compare(u"dataGAKstud", Qt::CaseInsensitive) == 0 && !date.isNull() &&
            value.toDate() == date.toDate())
            value = QVariant();
        else if (name.compare(u"prGAKstud", Qt::CaseInsensitive) == 0 && !protocol.isEmpty() &&
                 value.toString().trimmed() == protocol)
            value = QVariant();
    }
}

qint64 StudentEditor::write(bool registerOnly, GradeCopy copy)
{
    Columns columns;
    for (TabSet set : allSets) {
        if (set == TabSet::Personal && registerOnly)
            continue;
        // A tab that does not apply to the student leaves a stored row's columns as they are.
        if (set != TabSet::Personal && !tabEnabled(set) && !isNewRow())
            continue;
        writeSet(set, columns);
    }
    followGroup(columns);
    Columns known;
    for (const auto& [name, value] : columns)
        for (const QString& real : columns_)
            if (real.compare(name, Qt::CaseInsensitive) == 0)
                known.emplace_back(real, value);
    sql::Database& db = app_.db();
    sql::Transaction transaction = db.transaction();
    qint64 id = request_.CurrentRecordId;
    sql::Params params;
    QStringList names;
    for (const auto& [name, value] : known) {
        names.append(quoted(name));
        params.push_back(value);
    }
    if (isNewRow()) {
        QStringList marks;
        for (qsizetype k = 0; k < names.size(); ++k)
            marks.append(QStringLiteral("?"));
        db.execute(QStringLiteral("INSERT INTO SPSTUD (%1) VALUES (%2)")
                       .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                       .toStdString(),
                   params);
        id = db.lastInsertId();
    } else if (!names.isEmpty()) {
        params.push_back(id);
        const int changed = db.execute(QStringLiteral("UPDATE SPSTUD SET %1 = ? WHERE ID = ?")
                                           .arg(names.join(QStringLiteral(" = ?, ")))
                                           .toStdString(),
                                       params);
        if (changed == 0)
            throw sql::Error(sql::Error::Kind::Statement, QStringLiteral("запись студента удалена"));
    }
    if (const auto numbers = db.first("SELECT REGNOM, REGNOMMED FROM SPSTUD WHERE ID = ?", {id})) {
        db.execute("UPDATE SPSTUD SET REGNOMMEDF = ? WHERE ID = ?",
                   {digitsNumber(numbers->text(u"REGNOMMED")), id});
        if (!numbers->isNull(u"REGNOM"))
            db.execute("UPDATE SPSTUD SET REGNOMF = ? WHERE ID = ?",
                       {digitsNumber(numbers->text(u"REGNOM")), id});
    }
    if (isCopy() && copy != GradeCopy::None)
        copyRecords(request_.CurrentRecordId, id, copy);
    transaction.commit();
    result_ = {.DialogResult = true, .CurrentRecordId = id, .CurrentGroupId = chosenGroup()};
    return id;
}

void StudentEditor::copyRecords(qint64 source, qint64 target, GradeCopy copy)
{
    sql::Database& db = app_.db();
    QStringList wanted{QStringLiteral("IDD"),  QStringLiteral("CH"),        QStringLiteral("IDZ"),
                       QStringLiteral("LINE"), QStringLiteral("kursovaya"), QStringLiteral("VidDokum"),
                       QStringLiteral("Auto")};
    if (copy == GradeCopy::WithGrades)
        wanted << QStringLiteral("IDB") << QStringLiteral("ballE");
    QStringList present;
    for (const sql::ColumnInfo& column : db.columns(QStringLiteral("EXAM")))
        for (const QString& name : wanted)
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                present.append(quoted(column.name));
    const QString list = present.join(QLatin1Char(','));
    // Line ends and blanks are trimmed from the names; the rows keep their order.
    db.execute(QStringLiteral(
                   "INSERT INTO EXAM (ID, NAIM, %1) SELECT ?, trim(NAIM, char(13, 10, 9, 11, 8, 12, 32)), "
                   "%1 FROM EXAM WHERE ID = ? ORDER BY SORT, IDE")
                   .arg(list)
                   .toStdString(),
               {target, source});
    db.execute("UPDATE EXAM SET SORT = IDE WHERE ID = ?", {target});
    if (db.scalar("SELECT prAct FROM INF").toInt() == 2)
        db.execute(
            "INSERT INTO EXAM_PRAK (ID, typePr, kindActiv, means, place) SELECT ?, typePr, kindActiv, means, "
            "place FROM EXAM_PRAK WHERE ID = ? ORDER BY SORT, IDNP",
            {target, source});
}

} // namespace gv::student
