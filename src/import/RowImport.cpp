#include "import/RowImport.h"

#include "core/AppState.h"
#include "core/Lookups.h"
#include "core/RegisterBlanks.h"
#include "core/TableRegistry.h"
#include "core/TextRoutines.h"
#include "core/lists/Classifiers.h"
#include "core/lists/ValueLists.h"
#include "core/names/RussianNames.h"
#include "platform/sql/Database.h"

#include <QRegularExpression>
#include <QSet>

#include <array>
#include <cmath>

namespace gv::import {

namespace {

using database::FieldType;

// A student's names and their datives, by part.
const std::array<QString, 3> nameColumns{QStringLiteral("FAM"), QStringLiteral("IM"), QStringLiteral("OTCH")};
const std::array<QString, 3> dativeColumns{QStringLiteral("FamD"), QStringLiteral("ImD"),
                                           QStringLiteral("OtchD")};

constexpr int examLine = 2;

// Field names compare case aside; most differ in length, which is cheaper to see.
bool sameField(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

QString quotedName(const QString& name)
{
    return u'"' + name + u'"';
}

bool isYes(const QString& text)
{
    const QString upper = text.toUpper();
    return upper == u"ДА" || upper == u"TRUE" || text == u"1";
}

bool isTrueWord(const QString& text)
{
    const QString upper = text.toUpper();
    return isYes(text) || upper == u"МУЖСКОЙ" || upper == u"ЗАГОЛОВОК РАЗДЕЛА" ||
           upper == u"ЗАГОЛОВОК РАЗДЕЛА (БҐЛІМ ТАЌЫРЫП)";
}

std::optional<double> numberOf(QString text)
{
    text.remove(u' ').replace(u',', u'.');
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// The plain forms a date is written in (1.9.04, 01/09/2004, 2004-09-01, a time after it), or a date
// number in a cell of no format; none for any other text, and for a day the month lacks
// (31.02.2004). Read by hand: the suite's date parser costs more than the rest of a row.
std::optional<QDate> dateOf(const QString& text)
{
    const QStringView day = QStringView(text).left(text.indexOf(u' ') < 0 ? text.size() : text.indexOf(u' '));
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    QChar separator;
    for (const QChar c : day) {
        if (c >= u'0' && c <= u'9') {
            if (++digits[part] > (part == 0 ? 5 : 4))
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else if ((c == u'.' || c == u'/' || c == u'-') && part < 2 && digits[part] > 0 &&
                   (separator.isNull() || c == separator)) {
            separator = c;
            ++part;
        } else
            return std::nullopt;
    }
    if (part == 2 && digits[2] > 0) {
        QDate date;
        if (separator == u'-' && digits[0] == 4 && digits[1] <= 2 && digits[2] <= 2)
            date = QDate(parts[0], parts[1], parts[2]);
        else if (separator != u'-' && digits[0] <= 2 && digits[1] <= 2 &&
                 (digits[2] == 4 || digits[2] == 2)) {
            int year = parts[2];
            if (digits[2] == 2)
                year += year < 50 ? 2000 : 1900;
            date = QDate(year, parts[1], parts[0]);
        }
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    // A date number: days since 30.12.1899, as both families count them, between 1927 and 2099.
    if (part == 0 && digits[0] == 5 && parts[0] >= 10000 && parts[0] <= 73050)
        return QDate(1899, 12, 30).addDays(parts[0]);
    return std::nullopt;
}

int positionIn(const Classifier& list, const QString& text)
{
    const qsizetype at = list.indexOf(text);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

// The registration number's digits without leading zeros, as the registration books filter by.
QString digitsNumber(const QString& text)
{
    QString digits = OnlyDigits(text);
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

const QString kindWords[] = {QStringLiteral("Дисциплина"), QStringLiteral("Заголовок раздела"),
                             QStringLiteral("Экзамен"), QStringLiteral("Практика")};

// The kind of a discipline's line by its word, case aside: 0 to 3; none for another text.
std::optional<int> kindOf(const QString& word)
{
    for (int kind = 0; kind < 4; ++kind)
        if (word.compare(kindWords[kind], Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}

QString kindWord(int kind)
{
    return kindWords[std::clamp(kind, 0, 3)];
}

QString caption(const ImportColumn& column)
{
    return QStringLiteral("графа «") + column.Caption + u'»';
}

QString fullName(const QString& surname, const QString& name, const QString& patronymic)
{
    QString text;
    text.reserve(surname.size() + name.size() + patronymic.size() + 2);
    for (const QString* part : {&surname, &name, &patronymic}) {
        const QString trimmed = part->trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!text.isEmpty())
            text.append(u' ');
        text.append(trimmed);
    }
    return text;
}

} // namespace

void Record::set(const QString& field, const QVariant& value)
{
    for (auto& [name, stored] : values_)
        if (sameField(name, field)) {
            stored = value;
            return;
        }
    values_.emplace_back(field, value);
}

QVariant Record::value(const QString& field) const
{
    for (const auto& [name, stored] : values_)
        if (sameField(name, field))
            return stored;
    return {};
}

bool Record::has(const QString& field) const
{
    for (const auto& entry : values_)
        if (sameField(entry.first, field))
            return true;
    return false;
}

RowImporter::RowImporter(AppState& app, ImportColumnTable columns, int tableNo, int importDocKind)
    : app_(app), db_(app.db()), columns_(std::move(columns)), tableNo_(tableNo),
      gradeSet_(gradeSetOf(importDocKind)), table_(importTableName(tableNo))
{
    // What an empty cell stores depends on its column alone.
    emptyValues_.reserve(columns_.size());
    for (const ImportColumn& column : columns_)
        emptyValues_.push_back(
            column.LookupField.isEmpty() && column.hasTarget() ? listValue(column, QString()) : std::nullopt);
    if (tableNo_ == toInt(Table::Students))
        for (std::size_t k = 0; k < columns_.size(); ++k)
            for (int part = 0; part < 3; ++part) {
                if (sameField(columns_[k].TargetField, nameColumns[part]))
                    nameCells_[part] = static_cast<int>(k);
                if (sameField(columns_[k].TargetField, dativeColumns[part]))
                    dativeCells_[part] = static_cast<int>(k);
            }
    if (tableNo_ == toInt(Table::Students) && blankRegisterOn(db_))
        blankHouse_ = chosenPrintingHouse(db_);
    // The values a unique column holds already, compared as lookups compare names.
    uniqueHeld_.resize(columns_.size());
    for (std::size_t k = 0; k < columns_.size(); ++k)
        if (columns_[k].Requirement == 2)
            for (const sql::Row& held :
                 db_.select(QStringLiteral("SELECT %1 FROM %2")
                                .arg(quotedName(columns_[k].TargetField), quotedName(table_))
                                .toStdString()))
                uniqueHeld_[k].insert(lookupKey(held.value(0).toString()), 0);
    if (tableNo_ == toInt(Table::Students))
        loadStudents();
}

// Every student by the group, names and birth date, and by SNILS: the repeats a list imported again
// would add.
void RowImporter::loadStudents()
{
    const auto rows = db_.select(
        "SELECT ifnull(s.IDG, 0) AS IDG, s.FAM, s.IM, s.OTCH, s.D_R, s.snils, g.NAIM AS GRP FROM SPSTUD s "
        "LEFT JOIN SPGRUP g ON g.IDG = s.IDG ORDER BY s.ID");
    studentsByName_.reserve(static_cast<qsizetype>(rows.size()));
    for (const sql::Row& row : rows) {
        const QString surname = NameText(row.text(u"FAM"));
        const QString name = NameText(row.text(u"IM"));
        const QString patronymic = NameText(row.text(u"OTCH"));
        const qint64 group = row.integer(u"IDG");
        const Holder holder{.sheetRow = 0,
                            .name = fullName(surname, name, patronymic),
                            .group = group,
                            .groupName = row.text(u"GRP")};
        const QString born = row.text(u"D_R").left(10);
        const FoldedKey key{QString::number(group) + u'|' + surname + u'|' + name + u'|' + patronymic + u'|' +
                            (born.isEmpty()
                                 ? QString()
                                 : QString::number(QDate::fromString(born, Qt::ISODate).toJulianDay()))};
        studentsByName_.insert(key, holder);
        const QString snils = SnilsForm(row.text(u"snils")); // kept in other forms before
        if (!snils.isEmpty() && !studentsBySnils_.contains(snils))
            studentsBySnils_.insert(snils, holder);
    }
}

qint64 RowImporter::lookup(const QString& table, const QString& field, const QString& text)
{
    const std::pair<QString, QString> tableKey{table, field};
    auto names = lookups_.find(tableKey);
    if (names == lookups_.end()) {
        LookupTable read;
        const QString key = KeyFieldOf(table);
        for (const sql::Row& row : db_.select(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                                  .arg(quotedName(key), quotedName(field), quotedName(table))
                                                  .toStdString())) {
            const QString name = lookupKey(row.value(1).toString());
            if (!read.keys.contains(name))
                read.keys.insert(name, row.value(0).toLongLong());
        }
        names = lookups_.insert(tableKey, read);
    }
    // The same texts come again row after row: each is made a key once.
    if (const auto known = names->raw.constFind(text); known != names->raw.cend())
        return *known;
    const qint64 id = names->keys.value(lookupKey(text), 0);
    names->raw.insert(text, id);
    return id;
}

// A plan names its line by its name alone, or with the line's kind in brackets as the plan window
// shows it: "Математика (Дисциплина)". A name several lines share takes the first, and says so.
qint64 RowImporter::planLine(const QString& text, int* kind)
{
    if (planLines_.empty())
        for (const sql::Row& row :
             db_.select("SELECT IDD, NAIM, ifnull(isNotPred, 0) AS kind FROM SPPRED ORDER BY IDD")) {
            const int lineKind = std::clamp(static_cast<int>(row.integer(u"kind")), 0, 3);
            planLines_.push_back(
                {.id = row.integer(u"IDD"),
                 .key = lookupKey(row.text(u"NAIM")),
                 .kind = lineKind,
                 .shown = row.text(u"NAIM") + QStringLiteral(" (") + kindWord(lineKind) + u')'});
        }
    QString name = text;
    std::optional<int> wantedKind;
    if (text.endsWith(u')'))
        if (const qsizetype open = text.lastIndexOf(QStringLiteral(" (")); open > 0)
            if ((wantedKind = kindOf(text.mid(open + 2, text.size() - open - 3))))
                name = text.left(open);
    const QString key = lookupKey(name);
    std::vector<const PlanLine*> found;
    for (const PlanLine& line : planLines_)
        if (line.key == key && (!wantedKind || line.kind == *wantedKind))
            found.push_back(&line);
    // A name that itself ends in a kind in brackets.
    if (found.empty() && wantedKind)
        for (const PlanLine& line : planLines_)
            if (line.key == lookupKey(text))
                found.push_back(&line);
    if (found.empty())
        return 0;
    if (found.size() > 1)
        warnings_.push_back(
            {.text = text,
             .where = QStringLiteral("графа «Дисциплина»: в базе данных несколько строк с этим "
                                     "наименованием; взята «") +
                      found.front()->shown + u'»'});
    *kind = found.front()->kind;
    return found.front()->id;
}

std::optional<QVariant> RowImporter::listValue(const ImportColumn& column, const QString& text) const
{
    const QString& field = column.TargetField;
    auto is = [&field](const char* name) {
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (column.FieldType == FieldType::Boolean)
        return isTrueWord(text) ? -1 : 0;
    if (tableNo_ == toInt(Table::Students) && is("gragd")) {
        const int position = positionIn(CountryCodes(), text);
        return position > 0 ? position : russiaPosition;
    }
    if (tableNo_ == toInt(Table::Groups) && is("NamOblProfDpoG"))
        return positionIn(ActivityFields(), text);
    if (tableNo_ == toInt(Table::Groups) && is("UkrDopG")) {
        if (app_.valueLists)
            return positionIn(app_.valueLists->files().IndustryList(), text);
        return positionIn(ClassifierFiles(app_.paths).IndustryList(), text);
    }
    if ((tableNo_ == toInt(Table::Grades) || tableNo_ == toInt(Table::StudyPlans)) && is("Auto"))
        return isYes(text) ? 1 : 0;
    if (tableNo_ == toInt(Table::PlanPractices) && is("typePr"))
        return text.compare(u"Учебная практика", Qt::CaseInsensitive) == 0 ? 1 : 2;
    // A type the list lacks fails its row in column(); an empty one is a discipline.
    if (tableNo_ == toInt(Table::Disciplines) && is("isNotPred"))
        return kindOf(text).value_or(0);
    return std::nullopt;
}

QVariant RowImporter::converted(std::size_t k, const QString& text) const
{
    const ImportColumn& column = columns_[k];
    // A column is a list or a flag exactly when its empty cell has a value of its own.
    if (emptyValues_[k])
        return *listValue(column, text);
    // The card and the register keep a SNILS as 123-456-789 01, whatever grouping the sheet used.
    if (tableNo_ == toInt(Table::Students) && sameField(column.TargetField, QStringLiteral("snils")))
        return SnilsForm(text);
    // A blank of the register, written in the sheet with or without its blank, is kept in the
    // register's form, as the card and the print keep it.
    if (blankHouse_ != 0 && (sameField(column.TargetField, QStringLiteral("DIPL")) ||
                             sameField(column.TargetField, QStringLiteral("PRIL"))))
        if (const auto blank = findRegisterBlank(db_, text.trimmed(), {.printingHouse = blankHouse_}))
            return blank->nomser;
    switch (column.FieldType) {
    case FieldType::Text:
    case FieldType::Memo:
        return text;
    case FieldType::Date:
        if (const auto date = dateOf(text))
            return *date;
        return {};
    case FieldType::Single:
    case FieldType::Double:
        if (const auto number = numberOf(text))
            return *number;
        return {};
    default:
        if (const auto number = numberOf(text))
            return static_cast<qint64>(std::llround(*number));
        return {};
    }
}

bool RowImporter::fail(const QString& where, const QString& text, int sheetRow)
{
    problem_ = Note{.text = text, .where = where, .sheetRow = sheetRow};
    return false;
}

// True, failing the row, when an earlier row of this call made `key`; else `key` is noted for the
// rows after this one.
bool RowImporter::repeated(const std::vector<QVariant>& parts, const QString& where, const QString& text)
{
    QStringList texts;
    for (const QVariant& part : parts)
        texts.append(part.toString());
    const QString key = texts.join(u'|');
    const auto found = madeHere_.constFind(key);
    if (found != madeHere_.cend())
        return !fail(where + QStringLiteral("повторяет строку ") + QString::number(*found), text);
    pendingMade_ = key;
    return false;
}

// One cell of the row; false when the row fails.
bool RowImporter::column(std::size_t k, const QString& text, Record& record)
{
    const ImportColumn& column = columns_[k];
    const QString& field = column.TargetField;
    if (text.isEmpty()) {
        // The readers take a Null for no item at all: an empty cell gives what an unlisted text gives.
        if (const std::optional<QVariant>& value = emptyValues_[k])
            record.set(field, *value);
        if (column.Requirement > 0)
            return fail(caption(column) + QStringLiteral(" не заполнена"), text);
        return true;
    }
    if (isErrorText(text))
        return fail(caption(column) + QStringLiteral(": в ячейке ошибка формулы"), text);
    const int cell = static_cast<int>(k);
    if ((std::find(nameCells_.begin(), nameCells_.end(), cell) != nameCells_.end() ||
         std::find(dativeCells_.begin(), dativeCells_.end(), cell) != dativeCells_.end()) &&
        MixesAlphabets(text))
        return fail(notFoundWhere(caption(column), text), text);
    if (!column.LookupField.isEmpty()) {
        qint64 key = 0;
        if (tableNo_ == toInt(Table::Grades) && field.compare(u"IDB", Qt::CaseInsensitive) == 0) {
            const QVariant kind = db_.scalar("SELECT ifnull(isNotPred, 0) FROM SPPRED WHERE IDD = ?",
                                             {record.value(QStringLiteral("IDD"))});
            if (kind.toInt() == examLine && !kind.isNull()) {
                if (const auto mark = numberOf(text))
                    record.set(QStringLiteral("ballE"), *mark);
                return true;
            }
            // A grade is written by its symbol (5, "+") or by its name (отлично), as in a statement.
            key = lookup(column.LookupTable, QStringLiteral("OCEN"), QString(text).remove(u'\''));
            if (key == 0)
                key = lookup(column.LookupTable, column.LookupField, QString(text).remove(u'\''));
            if (key == 0) {
                if (!gradeKinds_)
                    gradeKinds_ = gradeKinds(db_);
                key = writtenGrade(*gradeKinds_, text);
            }
        } else if (tableNo_ == toInt(Table::StudyPlans) && field.compare(u"IDD", Qt::CaseInsensitive) == 0) {
            int kind = 0;
            key = planLine(text, &kind);
            if (key != 0 && kind == examLine &&
                db_.first("SELECT 1 FROM SPNAGR n JOIN SPPRED p ON p.IDD = n.IDD WHERE n.IDG = ? AND "
                          "p.isNotPred = 2 "
                          "LIMIT 1",
                          {record.value(QStringLiteral("IDG")).toLongLong()}))
                return fail(caption(column) + QStringLiteral(": в плане группы уже есть экзамен"), text);
        } else
            key = lookup(column.LookupTable, column.LookupField, text);
        // A name the table lacks would leave the row linked to nothing, shown in no window.
        if (key == 0)
            return fail(notFoundWhere(caption(column), text), text);
        record.set(field, key);
    } else if (column.hasTarget()) {
        if (tableNo_ == toInt(Table::Disciplines) && sameField(field, QStringLiteral("isNotPred")) &&
            !kindOf(text))
            return fail(caption(column) +
                            QStringLiteral(": такого типа нет; типы: Дисциплина, Заголовок раздела, Экзамен, "
                                           "Практика"),
                        text);
        const QVariant value = converted(k, text);
        // A date given but not read would be stored empty: what the sheet says would be lost.
        if (value.isNull() && column.FieldType == FieldType::Date && !emptyValues_[k])
            return fail(caption(column) + QStringLiteral(": дата не прочитана"), text);
        if (!value.isNull())
            record.set(field, value);
        if (tableNo_ == toInt(Table::Students))
            for (int part = 0; part < 3; ++part)
                if (nameCells_[part] == cell)
                    record.set(dativeColumns[part], DeclineName(text, part, sex_));
    }
    if (column.Requirement == 2) {
        const QString key = lookupKey(text);
        if (const auto held = uniqueHeld_[k].constFind(key); held != uniqueHeld_[k].cend())
            return fail(caption(column) +
                            (*held == 0 ? QStringLiteral(": уже есть в базе данных")
                                        : QStringLiteral(": повторяет строку ") + QString::number(*held)),
                        text);
        pendingUnique_.emplace_back(k, key);
    }
    return true;
}

bool RowImporter::completeStudent(const ImportRow& row, Record& record)
{
    const QString surname = record.value(nameColumns[0]).toString();
    const QString first = record.value(nameColumns[1]).toString();
    const QString patronymic = record.value(nameColumns[2]).toString();
    const QString name = fullName(surname, first, patronymic);
    const qint64 group = record.value(QStringLiteral("IDG")).toLongLong();
    const QString groupName = row.cells.value(0).trimmed();
    const QVariant born = record.value(QStringLiteral("D_R"));
    const FoldedKey upperKey{QString::number(group) + u'|' + surname + u'|' + first + u'|' + patronymic +
                             u'|' +
                             (born.isNull() ? QString() : QString::number(born.toDate().toJulianDay()))};
    const auto already = [&](const Holder& holder) {
        return fail(holder.sheetRow > 0
                        ? QStringLiteral("повторяет строку ") + QString::number(holder.sheetRow)
                    : group > 0 ? QStringLiteral("этот студент уже есть в группе «") + holder.groupName + u'»'
                                : QStringLiteral("этот студент уже есть среди студентов без группы"),
                    name);
    };
    if (const auto held = studentsByName_.constFind(upperKey); held != studentsByName_.cend())
        return already(*held);
    const Holder self{.sheetRow = rowNumber_, .name = name, .group = group, .groupName = groupName};
    pendingNames_.emplace_back(upperKey, self);
    const QString snils = record.value(QStringLiteral("snils")).toString().trimmed();
    if (snils.isEmpty())
        return true;
    const std::size_t snilsColumn = static_cast<std::size_t>(std::distance(
        columns_.begin(), std::find_if(columns_.begin(), columns_.end(), [](const ImportColumn& column) {
            return sameField(column.TargetField, QStringLiteral("snils"));
        })));
    const QString where = caption(columns_[std::min(snilsColumn, columns_.size() - 1)]);
    if (const auto held = studentsBySnils_.constFind(snils); held != studentsBySnils_.cend()) {
        // The same student with another birth date is a repeat still; another name a doubt.
        const QStringList heldName = held->name.toUpper().split(u' ');
        if (held->group == group && heldName.value(0) == surname.toUpper() &&
            heldName.value(1) == first.toUpper())
            return already(*held);
        warnings_.push_back(
            {.text = snils,
             .where =
                 where + (held->sheetRow > 0
                              ? QStringLiteral(": тот же СНИЛС в строке ") + QString::number(held->sheetRow)
                              : QStringLiteral(": этот СНИЛС уже есть у студента «") + held->name + u'»' +
                                    (held->groupName.isEmpty()
                                         ? QString()
                                         : QStringLiteral(" группы «") + held->groupName + u'»'))});
    } else
        pendingSnils_.emplace_back(snils, self);
    if (SnilsControlWrong(snils))
        warnings_.push_back({.text = snils, .where = where + QStringLiteral(": неверное контрольное число")});
    return true;
}

bool RowImporter::complete(const ImportRow& row, Record& record)
{
    switch (static_cast<Table>(tableNo_)) {
    case Table::Grades: {
        record.set(QStringLiteral("VidDokum"), gradeSet_);
        const QString groupName = row.cells.value(0).trimmed();
        const qint64 group = lookup(QStringLiteral("SPGRUP"), QStringLiteral("NAIM"), groupName);
        if (group < 1)
            return fail(groupName.isEmpty() ? caption(columns_.front()) + QStringLiteral(" не заполнена")
                                            : notFoundWhere(caption(columns_.front()), groupName),
                        groupName);
        const QString surname = NameText(row.cells.value(1));
        const QVariant student =
            db_.scalar("SELECT ID FROM SPSTUD WHERE IDG = ? AND ifnull(FAM, '') = ? COLLATE NOCASE AND "
                       "ifnull(IM, '') = ? "
                       "COLLATE NOCASE AND ifnull(OTCH, '') = ? COLLATE NOCASE ORDER BY ID LIMIT 1",
                       {group, surname, NameText(row.cells.value(2)), NameText(row.cells.value(3))});
        if (student.isNull()) {
            const QString named = fullName(row.cells.value(1), row.cells.value(2), row.cells.value(3));
            // The student of the Excel rule comes from A2 alone: say what it must hold.
            if (row.studentRow > 0)
                return fail(
                    QStringLiteral("в ячейке A2 должно стоять «Студент: Фамилия Имя Отчество» студента "
                                   "группы «") +
                        groupName + u'»' +
                        (row.nameColumnsUnread
                             ? QStringLiteral("; графы «Фамилия», «Имя» и «Отчество» листа не читаются")
                             : QString()),
                    named, row.studentRow);
            return fail(notFoundWhere(QStringLiteral("студент группы «") + groupName + u'»', named), named);
        }
        record.set(QStringLiteral("ID"), student.toLongLong());
        // The same grade of the same discipline once: a statement imported again adds nothing.
        const QString discipline = row.cells.value(4).trimmed();
        const QString grade = row.cells.value(7).trimmed();
        const QString where = QStringLiteral("графа «") + discipline + QStringLiteral("»: ");
        const sql::Params key{student,
                              record.value(QStringLiteral("IDD")),
                              gradeSet_,
                              record.value(QStringLiteral("kursovaya")).toInt(),
                              record.value(QStringLiteral("IDB")),
                              record.value(QStringLiteral("ballE"))};
        if (repeated(key, where, grade))
            return false;
        if (db_.first("SELECT 1 FROM EXAM WHERE ID = ? AND IDD IS ? AND ifnull(VidDokum, 0) = ? AND "
                      "ifnull(kursovaya, 0) = ? AND IDB IS ? AND ballE IS ? LIMIT 1",
                      key))
            return fail(where + QStringLiteral("эта оценка уже есть у студента"), grade);
        return true;
    }
    case Table::StudyPlans: {
        const QString line = row.cells.value(1).trimmed();
        const QString where = caption(columns_[1]) + QStringLiteral(": ");
        const sql::Params key{record.value(QStringLiteral("IDG")).toLongLong(),
                              record.value(QStringLiteral("IDD")),
                              record.value(QStringLiteral("kursovaya")).toInt(),
                              lookupKey(record.value(QStringLiteral("NAIM")).toString())};
        if (repeated(key, where, line))
            return false;
        for (const sql::Row& held : db_.select(
                 "SELECT NAIM FROM SPNAGR WHERE ifnull(IDG, 0) = ? AND IDD = ? AND ifnull(kursovaya, 0) = ?",
                 {key[0], key[1], key[2]}))
            if (lookupKey(held.text(u"NAIM")) == key[3].toString())
                return fail(where + QStringLiteral("эта строка уже есть в плане группы «") +
                                row.cells.value(0).trimmed() + u'»',
                            line);
        return true;
    }
    case Table::PlanPractices: {
        // The same practice of the same group once: a plan's practices imported again add nothing.
        const QString kind = row.cells.value(1).trimmed();
        const QString where = caption(columns_[1]) + QStringLiteral(": ");
        const QString activities = lookupKey(record.value(QStringLiteral("kindActiv")).toString());
        const QString means = lookupKey(record.value(QStringLiteral("means")).toString());
        const sql::Params key{record.value(QStringLiteral("IDG")).toLongLong(),
                              record.value(QStringLiteral("typePr")), activities, means};
        if (repeated(key, where, kind))
            return false;
        for (const sql::Row& held : db_.select(
                 "SELECT kindActiv, means FROM SPNAGR_PRAK WHERE IDG = ? AND typePr = ?", {key[0], key[1]}))
            if (lookupKey(held.text(u"kindActiv")) == activities && lookupKey(held.text(u"means")) == means)
                return fail(where + QStringLiteral("эта практика уже есть в плане группы «") +
                                row.cells.value(0).trimmed() + u'»',
                            kind);
        return true;
    }
    case Table::Specialities: {
        const QVariant code = db_.scalar("SELECT IDSH FROM SPSHABLON WHERE CodNP = ? ORDER BY IDSH LIMIT 1",
                                         {record.value(QStringLiteral("MEMO"))});
        record.set(QStringLiteral("IDSH"), code.isNull() ? 0 : code.toLongLong());
        return true;
    }
    case Table::Students: {
        record.set(QStringLiteral("PCodSpec"), -1);
        record.set(QStringLiteral("polF"), sex_ == Sex::Female ? 0 : -1);
        record.set(QStringLiteral("REGNOMMEDF"),
                   digitsNumber(record.value(QStringLiteral("REGNOMMED")).toString()));
        if (record.has(QStringLiteral("REGNOM")))
            record.set(QStringLiteral("REGNOMF"),
                       digitsNumber(record.value(QStringLiteral("REGNOM")).toString()));
        return completeStudent(row, record);
    }
    default:
        return true;
    }
}

std::optional<Record> RowImporter::build(const ImportRow& row)
{
    Record record;
    ++built_;
    rowNumber_ = row.sheetRow > 0 ? row.sheetRow : built_;
    problem_.reset();
    warnings_.clear();
    pendingUnique_.clear();
    pendingNames_.clear();
    pendingSnils_.clear();
    pendingMade_.clear();
    QStringList cells = row.cells;
    // Names come in as the card keeps them: on one line, single blanks, hyphens. The sex is guessed
    // from them before any column, so each dative is formed once, in its own sex's forms.
    if (tableNo_ == toInt(Table::Students)) {
        for (const std::array<int, 3>& parts : {nameCells_, dativeCells_})
            for (const int cell : parts)
                if (cell >= 0 && cell < cells.size())
                    if (QString normal = NameText(cells.at(cell)); normal != cells.at(cell))
                        cells[cell] = std::move(normal);
        const auto name = [&cells](int cell) { return cell < 0 ? QString() : cells.value(cell); };
        if (std::any_of(nameCells_.begin(), nameCells_.end(),
                        [&](int cell) { return isTotalsName(name(cell)); })) {
            fail(QStringLiteral("не студент: в имени цифры или двоеточие"),
                 fullName(name(nameCells_[0]), name(nameCells_[1]), name(nameCells_[2])));
            return std::nullopt;
        }
        // A student without a surname is shown by no list and named by no message.
        if (nameCells_[0] >= 0 && name(nameCells_[0]).trimmed().isEmpty()) {
            fail(QStringLiteral("не заполнена графа «Фамилия»"),
                 fullName(QString(), name(nameCells_[1]), name(nameCells_[2])));
            return std::nullopt;
        }
        sex_ = GuessSex(name(nameCells_[0]), name(nameCells_[1]), name(nameCells_[2])) == 1 ? Sex::Female
                                                                                            : Sex::Male;
    }
    bool passes = true;
    for (std::size_t k = 0; k < columns_.size() && passes; ++k)
        passes = column(k, cells.value(static_cast<int>(k)).trimmed(), record);
    if (passes)
        passes = complete(row, record);
    if (!passes) {
        warnings_.clear();
        return std::nullopt;
    }
    // Held from now on, for the rows after it.
    for (const auto& [k, key] : pendingUnique_)
        uniqueHeld_[k].insert(key, rowNumber_);
    for (const auto& [key, holder] : pendingNames_)
        studentsByName_.insert(key, holder);
    for (const auto& [key, holder] : pendingSnils_)
        studentsBySnils_.insert(key, holder);
    if (!pendingMade_.isEmpty())
        madeHere_.insert(pendingMade_, rowNumber_);
    return record;
}

void RowImporter::noteProblem(const ImportRow& row, std::size_t position, QStringList* notFound,
                              QStringList* warnings) const
{
    const auto line = [&](const Note& note) {
        ImportRow at = row;
        if (note.sheetRow > 0)
            at.sheetRow = note.sheetRow;
        return notFoundLine(at, position, note.text, note.where);
    };
    if (notFound && problem_)
        notFound->append(line(*problem_));
    if (warnings)
        for (const Note& note : warnings_)
            warnings->append(line(note));
}

QString notFoundLine(const ImportRow& row, std::size_t position, const QString& text, const QString& where)
{
    return QStringLiteral("Строка %1: «%2» (%3)")
        .arg(row.sheetRow > 0 ? row.sheetRow : static_cast<int>(position) + 1)
        .arg(text, where);
}

QString notFoundWhere(const QString& where, const QString& text)
{
    // Latin letters that look like Cyrillic ones (B, C, H, P) are the commonest cause, and invisible.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return text.contains(latin) ? where + QStringLiteral("; в тексте есть латинские буквы") : where;
}

bool isTotalsName(const QString& name)
{
    return name.endsWith(u':') || std::any_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
}

QString lookupKey(const QString& text)
{
    return text.simplified().toUpper();
}

std::vector<GradeKind> gradeKinds(const sql::Database& db)
{
    std::vector<GradeKind> kinds;
    for (const sql::Row& row : db.select("SELECT IDB, OCEN, NAIM FROM SPBALL ORDER BY IDB"))
        kinds.push_back({.id = row.integer(u"IDB"), .symbol = row.text(u"OCEN"), .name = row.text(u"NAIM")});
    return kinds;
}

namespace {

// The kind whose name the word is, or abbreviates with a full stop ("удовл.", "незач." for
// "не зачтено"); 0 for none or for an abbreviation that fits several names.
qint64 gradeByWord(const std::vector<GradeKind>& kinds, const QString& word)
{
    const auto letters = [](const QString& text) { return lookupKey(text).remove(u' '); };
    for (const GradeKind& kind : kinds)
        if (lookupKey(kind.name) == lookupKey(word))
            return kind.id;
    if (!word.endsWith(u'.'))
        return 0;
    const QString stem = letters(word.chopped(1));
    if (stem.size() < 3)
        return 0;
    qint64 found = 0;
    for (const GradeKind& kind : kinds)
        if (letters(kind.name).startsWith(stem)) {
            if (found != 0 && found != kind.id)
                return 0;
            found = kind.id;
        }
    return found;
}

} // namespace

qint64 writtenGrade(const std::vector<GradeKind>& kinds, const QString& text)
{
    static const QRegularExpression digitAndWord(QStringLiteral("^(\\d)\\s*\\((.+)\\)$"));
    const QString trimmed = text.simplified();
    if (const auto match = digitAndWord.match(trimmed); match.hasMatch()) {
        const qint64 byWord = gradeByWord(kinds, match.captured(2).trimmed());
        for (const GradeKind& kind : kinds)
            if (kind.symbol.trimmed() == match.captured(1))
                return kind.id == byWord ? byWord : 0;
        return 0;
    }
    return gradeByWord(kinds, trimmed);
}

QString notFoundMessage(const QStringList& notFound, const QStringList& warnings, const QStringList& headings,
                        const QStringList& reading)
{
    constexpr qsizetype shown = 20;
    QStringList parts;
    const auto part = [&](const QString& opening, const QStringList& lines) {
        if (lines.isEmpty())
            return;
        QStringList once = lines;
        once.removeDuplicates();
        QString text = opening;
        for (const QString& line : once.mid(0, shown))
            text += u'\n' + line;
        if (once.size() > shown)
            text += QStringLiteral("\n… и ещё строк: ") + QString::number(once.size() - shown) + u'.';
        parts.append(text);
    };
    part(QStringLiteral("Эти строки не импортируются:"), notFound);
    part(QStringLiteral("Эти строки импортируются, но проверьте их:"), warnings);
    part(QStringLiteral("Графы листа, которые не читаются:"), headings);
    part(QStringLiteral("Как прочитан лист:"), reading);
    return parts.join(QStringLiteral("\n\n"));
}

qint64 RowImporter::write(const Record& record)
{
    sql::Params params;
    params.reserve(record.values().size());
    QStringList fields;
    fields.reserve(static_cast<qsizetype>(record.values().size()));
    for (const auto& [field, value] : record.values()) {
        fields.append(field);
        params.push_back(value);
    }
    // The rows of one import mostly set the same fields: their statement is written once.
    if (fields != statementFields_ || statement_.empty()) {
        QStringList names;
        QStringList marks;
        for (const QString& field : fields) {
            names.append(quotedName(field));
            marks.append(QStringLiteral("?"));
        }
        statement_ =
            (names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(table_))
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quotedName(table_), names.join(QStringLiteral(", ")),
                                        marks.join(QStringLiteral(", "))))
                .toStdString();
        statementFields_ = fields;
    }
    db_.executeRepeated(statement_, params);
    const qint64 id = db_.lastInsertId();
    if (tableNo_ == toInt(Table::Grades) || tableNo_ == toInt(Table::StudyPlans))
        PlaceAfterSiblings(db_, static_cast<Table>(tableNo_), id);
    return id;
}

int checkRows(AppState& app, const ImportColumnTable& columns, int tableNo, int importDocKind,
              ImportRows& rows, QStringList* notFound, QStringList* warnings)
{
    // Every row is tested as the import would test it, the rows kept before it counting as
    // written: what the check keeps, the import stores.
    RowImporter importer(app, columns, tableNo, importDocKind);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ImportRow& row = rows[i];
        row.mark = importer.build(row) ? QString() : removeMark;
        importer.noteProblem(row, i, notFound, warnings);
    }
    std::erase_if(rows, [](const ImportRow& row) { return row.mark == removeMark; });
    return static_cast<int>(rows.size());
}

int importRows(AppState& app, const ImportColumnTable& columns, int tableNo, int importDocKind,
               const ImportRows& rows, QStringList* notFound, QStringList* warnings)
{
    sql::Transaction transaction = app.db().transaction();
    RowImporter importer(app, columns, tableNo, importDocKind);
    int written = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const std::optional<Record> record = importer.build(rows[i])) {
            importer.write(*record);
            ++written;
        }
        importer.noteProblem(rows[i], i, notFound, warnings);
    }
    transaction.commit();
    return written;
}

} // namespace gv::import
