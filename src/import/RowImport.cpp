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

// The plain forms a date is written in (1.9.04, 01/09/2004, 2004-09-01), or a date number in a cell
// of no format; none for any other text, and for a day the month lacks (31.02.2004).
std::optional<QDate> dateOf(const QString& text)
{
    const QString day = text.section(u' ', 0, 0);
    for (const QString& format :
         {QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("d/M/yyyy"),
          QStringLiteral("d.M.yy"), QStringLiteral("d/M/yy")}) {
        QDate date = QDate::fromString(day, format);
        if (date.isValid()) {
            if (format.endsWith(u"yy") && !format.endsWith(u"yyyy") && date.year() < 1950)
                date = date.addYears(100);
            return date;
        }
    }
    // A date number: days since 30.12.1899, as both families count them, between 1927 and 2099.
    bool whole = false;
    const int number = text.toInt(&whole);
    if (whole && number >= 10000 && number <= 73050)
        return QDate(1899, 12, 30).addDays(number);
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

// A totals row under a list ("Всего:", 9) is no student.
bool noStudentName(const QString& name)
{
    return name.endsWith(u':') || std::any_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
}

QString fullName(const QString& surname, const QString& name, const QString& patronymic)
{
    return QStringList{surname, name, patronymic}.join(u' ').simplified();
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
        const QString key = QString::number(group) + u'|' + surname.toUpper() + u'|' + name.toUpper() + u'|' +
                            patronymic.toUpper() + u'|' + row.text(u"D_R").left(10);
        studentsByName_.insert(key, holder);
        const QString snils = row.text(u"snils").trimmed();
        if (!snils.isEmpty() && !studentsBySnils_.contains(snils))
            studentsBySnils_.insert(snils, holder);
    }
}

qint64 RowImporter::lookup(const QString& table, const QString& field, const QString& text)
{
    const QString tableKey = table + u'.' + field;
    auto names = lookups_.find(tableKey);
    if (names == lookups_.end()) {
        QHash<QString, qint64> read;
        const QString key = KeyFieldOf(table);
        for (const sql::Row& row : db_.select(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                                  .arg(quotedName(key), quotedName(field), quotedName(table))
                                                  .toStdString())) {
            const QString name = lookupKey(row.value(1).toString());
            if (!read.contains(name))
                read.insert(name, row.value(0).toLongLong());
        }
        names = lookups_.insert(tableKey, read);
    }
    return names->value(lookupKey(text), 0);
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
bool RowImporter::repeated(const QString& key, const QString& where, const QString& text)
{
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
    const auto part = [&](int p) { return record.value(nameColumns[p]).toString(); };
    const QString name = fullName(part(0), part(1), part(2));
    const qint64 group = record.value(QStringLiteral("IDG")).toLongLong();
    const QString groupName = row.cells.value(0).trimmed();
    const QVariant born = record.value(QStringLiteral("D_R"));
    const QString nameKey = QString::number(group) + u'|' + part(0).toUpper() + u'|' + part(1).toUpper() +
                            u'|' + part(2).toUpper() + u'|' +
                            (born.isNull() ? QString() : born.toDate().toString(Qt::ISODate));
    const auto already = [&](const Holder& holder) {
        return fail(holder.sheetRow > 0
                        ? QStringLiteral("повторяет строку ") + QString::number(holder.sheetRow)
                    : group > 0 ? QStringLiteral("этот студент уже есть в группе «") + holder.groupName + u'»'
                                : QStringLiteral("этот студент уже есть среди студентов без группы"),
                    name);
    };
    if (const auto held = studentsByName_.constFind(nameKey); held != studentsByName_.cend())
        return already(*held);
    const Holder self{.sheetRow = rowNumber_, .name = name, .group = group, .groupName = groupName};
    pendingNames_.emplace_back(nameKey, self);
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
        if (held->group == group && heldName.value(0) == part(0).toUpper() &&
            heldName.value(1) == part(1).toUpper())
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
        QStringList keyText;
        for (const QVariant& part : key)
            keyText.append(part.toString());
        if (repeated(keyText.join(u'|'), where, grade))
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
        QStringList keyText;
        for (const QVariant& part : key)
            keyText.append(part.toString());
        if (repeated(keyText.join(u'|'), where, line))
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
        for (const int cell : nameCells_)
            if (cell >= 0 && cell < cells.size())
                cells[cell] = NameText(cells[cell]);
        for (const int cell : dativeCells_)
            if (cell >= 0 && cell < cells.size())
                cells[cell] = NameText(cells[cell]);
        const auto name = [&cells](int cell) { return cell < 0 ? QString() : cells.value(cell); };
        const QString names = fullName(name(nameCells_[0]), name(nameCells_[1]), name(nameCells_[2]));
        if (std::any_of(nameCells_.begin(), nameCells_.end(),
                        [&](int cell) { return noStudentName(name(cell)); })) {
            fail(QStringLiteral("не студент: в имени цифры или двоеточие"), names);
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

QString lookupKey(const QString& text)
{
    return text.simplified().toUpper();
}

QString notFoundMessage(const QStringList& notFound, const QStringList& warnings, const QStringList& headings)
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
    return parts.join(QStringLiteral("\n\n"));
}

qint64 RowImporter::write(const Record& record)
{
    QStringList names;
    QStringList marks;
    sql::Params params;
    for (const auto& [field, value] : record.values()) {
        names.append(quotedName(field));
        marks.append(QStringLiteral("?"));
        params.push_back(value);
    }
    const QString statement = names.isEmpty()
                                  ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(table_))
                                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(quotedName(table_), names.join(QStringLiteral(", ")),
                                             marks.join(QStringLiteral(", ")));
    db_.executeRepeated(statement.toStdString(), params);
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
