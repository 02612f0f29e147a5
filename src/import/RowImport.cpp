#include "import/RowImport.h"

#include "core/AppState.h"
#include "core/Lookups.h"
#include "core/TableRegistry.h"
#include "core/TextRoutines.h"
#include "core/lists/Classifiers.h"
#include "core/lists/ValueLists.h"
#include "core/names/RussianNames.h"
#include "platform/sql/Database.h"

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

std::optional<QDate> dateOf(const QString& text)
{
    for (const QString& format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"),
                                  QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yy")}) {
        QDate date = QDate::fromString(text.section(u' ', 0, 0), format);
        if (date.isValid()) {
            if (format == u"dd.MM.yy" && date.year() < 1950)
                date = date.addYears(100);
            return date;
        }
    }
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

} // namespace

void Record::set(const QString& field, const QVariant& value)
{
    for (auto& [name, stored] : values_)
        if (name.compare(field, Qt::CaseInsensitive) == 0) {
            stored = value;
            return;
        }
    values_.emplace_back(field, value);
}

QVariant Record::value(const QString& field) const
{
    for (const auto& [name, stored] : values_)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return stored;
    return {};
}

bool Record::has(const QString& field) const
{
    for (const auto& entry : values_)
        if (entry.first.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

RowImporter::RowImporter(AppState& app, ImportColumnTable columns, int tableNo, int importDocKind)
    : app_(app), db_(app.db()), columns_(std::move(columns)), tableNo_(tableNo),
      gradeSet_(gradeSetOf(importDocKind)), table_(importTableName(tableNo))
{
}

qint64 RowImporter::lookup(const QString& table, const QString& field, const QString& text)
{
    const QString cacheKey = table + u'\n' + field + u'\n' + text.toUpper();
    if (const auto found = found_.constFind(cacheKey); found != found_.cend())
        return *found;
    const QString key = KeyFieldOf(table);
    const QVariant id =
        db_.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE ORDER BY %1 LIMIT 1")
                       .arg(quotedName(key), quotedName(table), quotedName(field))
                       .toStdString(),
                   {text});
    const qint64 result = id.isNull() ? 0 : id.toLongLong();
    found_.insert(cacheKey, result);
    return result;
}

// A plan names its line with the line's kind in brackets: "Математика (Дисциплина)".
qint64 RowImporter::planLine(const QString& text, int* kind)
{
    QString wanted = text;
    if (std::none_of(std::begin(kindWords), std::end(kindWords),
                     [&](const QString& w) { return text.contains(w); }))
        wanted += QStringLiteral(" (Дисциплина)");
    const auto row = db_.first(
        "SELECT IDD, ifnull(isNotPred, 0) AS kind FROM SPPRED WHERE NAIM || ' (' || CASE ifnull(isNotPred, "
        "0) "
        "WHEN 0 THEN 'Дисциплина' WHEN 1 THEN 'Заголовок раздела' WHEN 2 THEN 'Экзамен' ELSE 'Практика' END "
        "|| ')' = ? COLLATE NOCASE ORDER BY IDD LIMIT 1",
        {wanted});
    if (!row)
        return 0;
    *kind = static_cast<int>(row->integer(u"kind"));
    return row->integer(u"IDD");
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
    // The card and the register keep a SNILS as 123-456-789 01, whatever grouping the sheet used.
    if (tableNo_ == toInt(Table::Students) && is("snils"))
        return SnilsForm(text);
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
        return text == u"Учебная практика" ? 1 : 2;
    if (tableNo_ == toInt(Table::Disciplines) && is("isNotPred"))
        return text == u"Заголовок раздела" ? 1 : text == u"Экзамен" ? 2 : text == u"Практика" ? 3 : 0;
    return std::nullopt;
}

QVariant RowImporter::converted(const ImportColumn& column, const QString& text) const
{
    if (const std::optional<QVariant> value = listValue(column, text))
        return *value;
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

// One cell of the row; false when the row fails.
bool RowImporter::column(const ImportColumn& column, const QString& text, Record& record)
{
    const QString& field = column.TargetField;
    if (text.isEmpty()) {
        // The readers take a Null for no item at all: an empty cell gives what an unlisted text gives.
        if (column.LookupField.isEmpty() && column.hasTarget())
            if (const std::optional<QVariant> value = listValue(column, text))
                record.set(field, *value);
        return column.Requirement == 0;
    }
    if (!column.LookupField.isEmpty()) {
        if (tableNo_ == toInt(Table::Grades) && field.compare(u"IDB", Qt::CaseInsensitive) == 0) {
            const QVariant kind = db_.scalar("SELECT ifnull(isNotPred, 0) FROM SPPRED WHERE IDD = ?",
                                             {record.value(QStringLiteral("IDD"))});
            if (kind.toInt() == examLine && !kind.isNull()) {
                if (const auto mark = numberOf(text))
                    record.set(QStringLiteral("ballE"), *mark);
                return true;
            }
            record.set(field, lookup(column.LookupTable, column.LookupField, text));
        } else if (tableNo_ == toInt(Table::StudyPlans) && field.compare(u"IDD", Qt::CaseInsensitive) == 0) {
            int kind = 0;
            const qint64 line = planLine(text, &kind);
            record.set(field, line);
            if (line != 0 && kind == examLine &&
                db_.first("SELECT 1 FROM SPNAGR n JOIN SPPRED p ON p.IDD = n.IDD WHERE n.IDG = ? AND "
                          "p.isNotPred = 2 "
                          "LIMIT 1",
                          {record.value(QStringLiteral("IDG")).toLongLong()}))
                return false;
        } else
            record.set(field, lookup(column.LookupTable, column.LookupField, text));
    } else if (column.hasTarget()) {
        const QVariant value = converted(column, text);
        if (!value.isNull())
            record.set(field, value);
        if (tableNo_ == toInt(Table::Students))
            for (int part = 0; part < 3; ++part)
                if (field.compare(nameColumns[part], Qt::CaseInsensitive) == 0)
                    record.set(dativeColumns[part], DeclineName(text, part, Sex::Male));
    }
    if (column.Requirement == 2 &&
        db_.first(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? COLLATE NOCASE LIMIT 1")
                      .arg(quotedName(table_), quotedName(field))
                      .toStdString(),
                  {text}))
        return false;
    const bool resolved =
        (tableNo_ == toInt(Table::StudyPlans) && field.compare(u"IDD", Qt::CaseInsensitive) == 0) ||
        tableNo_ == toInt(Table::PlanPractices);
    if (column.Requirement == 1 && resolved && record.value(field).toLongLong() == 0)
        return false;
    return true;
}

bool RowImporter::complete(const ImportRow& row, Record& record)
{
    switch (static_cast<Table>(tableNo_)) {
    case Table::Grades: {
        record.set(QStringLiteral("VidDokum"), gradeSet_);
        const qint64 group =
            lookup(QStringLiteral("SPGRUP"), QStringLiteral("NAIM"), row.cells.value(0).trimmed());
        if (group < 1)
            return false;
        const QVariant student =
            db_.scalar("SELECT ID FROM SPSTUD WHERE IDG = ? AND ifnull(FAM, '') = ? COLLATE NOCASE AND "
                       "ifnull(IM, '') = ? "
                       "COLLATE NOCASE AND ifnull(OTCH, '') = ? COLLATE NOCASE ORDER BY ID LIMIT 1",
                       {group, row.cells.value(1).trimmed(), row.cells.value(2).trimmed(),
                        row.cells.value(3).trimmed()});
        if (student.isNull())
            return false;
        record.set(QStringLiteral("ID"), student.toLongLong());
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
        const int female = GuessSex(record.value(QStringLiteral("FAM")).toString(),
                                    record.value(QStringLiteral("IM")).toString(),
                                    record.value(QStringLiteral("OTCH")).toString());
        record.set(QStringLiteral("polF"), female == 1 ? 0 : -1);
        // The names came before the sex was known: the datives formed from them take a woman's forms.
        if (female == 1)
            for (int part = 0; part < 3; ++part) {
                const QString name = record.value(nameColumns[part]).toString();
                if (record.value(dativeColumns[part]).toString() == DeclineName(name, part, Sex::Male))
                    record.set(dativeColumns[part], DeclineName(name, part, Sex::Female));
            }
        record.set(QStringLiteral("REGNOMMEDF"),
                   digitsNumber(record.value(QStringLiteral("REGNOMMED")).toString()));
        if (record.has(QStringLiteral("REGNOM")))
            record.set(QStringLiteral("REGNOMF"),
                       digitsNumber(record.value(QStringLiteral("REGNOM")).toString()));
        return true;
    }
    default:
        return true;
    }
}

std::optional<Record> RowImporter::build(const ImportRow& row)
{
    Record record;
    bool passes = true;
    for (std::size_t k = 0; k < columns_.size() && passes; ++k)
        passes = column(columns_[k], row.cells.value(static_cast<int>(k)).trimmed(), record);
    if (passes)
        passes = complete(row, record);
    return passes ? std::optional<Record>(std::move(record)) : std::nullopt;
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
              ImportRows& rows)
{
    RowImporter importer(app, columns, tableNo, importDocKind);
    for (ImportRow& row : rows)
        row.mark = importer.build(row) ? QString() : removeMark;
    std::erase_if(rows, [](const ImportRow& row) { return row.mark == removeMark; });
    // A later row repeating a kept row's unique value goes; the texts compare exactly.
    std::vector<std::pair<int, QSet<QString>>> kept;
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (columns[k].Requirement > 1)
            kept.emplace_back(static_cast<int>(k), QSet<QString>());
    for (ImportRow& row : rows) {
        const bool repeats = std::any_of(kept.begin(), kept.end(), [&row](const auto& column) {
            return column.second.contains(row.cells.value(column.first));
        });
        if (repeats)
            row.mark = removeMark;
        else
            for (auto& [k, texts] : kept)
                texts.insert(row.cells.value(k));
    }
    std::erase_if(rows, [](const ImportRow& row) { return row.mark == removeMark; });
    return static_cast<int>(rows.size());
}

int importRows(AppState& app, const ImportColumnTable& columns, int tableNo, int importDocKind,
               const ImportRows& rows)
{
    sql::Transaction transaction = app.db().transaction();
    RowImporter importer(app, columns, tableNo, importDocKind);
    int written = 0;
    for (const ImportRow& row : rows)
        if (const std::optional<Record> record = importer.build(row)) {
            importer.write(*record);
            ++written;
        }
    transaction.commit();
    return written;
}

} // namespace gv::import
