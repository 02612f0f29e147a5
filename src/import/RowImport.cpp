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
            for (int part = 0; part < 3; ++part)
                if (sameField(columns_[k].TargetField, nameColumns[part]))
                    nameCells_[part] = static_cast<int>(k);
    if (tableNo_ == toInt(Table::Students) && blankRegisterOn(db_))
        blankHouse_ = chosenPrintingHouse(db_);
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

// One cell of the row; false when the row fails.
bool RowImporter::column(std::size_t k, const QString& text, Record& record)
{
    const ImportColumn& column = columns_[k];
    const QString& field = column.TargetField;
    if (text.isEmpty()) {
        // The readers take a Null for no item at all: an empty cell gives what an unlisted text gives.
        if (const std::optional<QVariant>& value = emptyValues_[k])
            record.set(field, *value);
        return column.Requirement == 0;
    }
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
            key = lookup(column.LookupTable, column.LookupField, text);
        } else if (tableNo_ == toInt(Table::StudyPlans) && field.compare(u"IDD", Qt::CaseInsensitive) == 0) {
            int kind = 0;
            key = planLine(text, &kind);
            if (key != 0 && kind == examLine &&
                db_.first("SELECT 1 FROM SPNAGR n JOIN SPPRED p ON p.IDD = n.IDD WHERE n.IDG = ? AND "
                          "p.isNotPred = 2 "
                          "LIMIT 1",
                          {record.value(QStringLiteral("IDG")).toLongLong()}))
                return false;
        } else
            key = lookup(column.LookupTable, column.LookupField, text);
        // A name the table lacks would leave the row linked to nothing, shown in no window.
        if (key == 0) {
            notFound(QStringLiteral("графа «") + column.Caption + u'»', text);
            return false;
        }
        record.set(field, key);
    } else if (column.hasTarget()) {
        const QVariant value = converted(k, text);
        if (!value.isNull())
            record.set(field, value);
        if (tableNo_ == toInt(Table::Students))
            for (int part = 0; part < 3; ++part)
                if (nameCells_[part] == static_cast<int>(k))
                    record.set(dativeColumns[part], DeclineName(text, part, sex_));
    }
    if (column.Requirement == 2 &&
        db_.first(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? COLLATE NOCASE LIMIT 1")
                      .arg(quotedName(table_), quotedName(field))
                      .toStdString(),
                  {text}))
        return false;
    return true;
}

void RowImporter::notFound(const QString& where, const QString& text)
{
    problem_ = std::pair(text, where);
}

bool RowImporter::complete(const ImportRow& row, Record& record)
{
    switch (static_cast<Table>(tableNo_)) {
    case Table::Grades: {
        record.set(QStringLiteral("VidDokum"), gradeSet_);
        const QString groupName = row.cells.value(0).trimmed();
        const qint64 group = lookup(QStringLiteral("SPGRUP"), QStringLiteral("NAIM"), groupName);
        if (group < 1) {
            if (!groupName.isEmpty())
                notFound(QStringLiteral("графа «") + columns_.front().Caption + u'»', groupName);
            return false;
        }
        const QVariant student =
            db_.scalar("SELECT ID FROM SPSTUD WHERE IDG = ? AND ifnull(FAM, '') = ? COLLATE NOCASE AND "
                       "ifnull(IM, '') = ? "
                       "COLLATE NOCASE AND ifnull(OTCH, '') = ? COLLATE NOCASE ORDER BY ID LIMIT 1",
                       {group, row.cells.value(1).trimmed(), row.cells.value(2).trimmed(),
                        row.cells.value(3).trimmed()});
        if (student.isNull()) {
            notFound(QStringLiteral("студент группы «") + groupName + u'»',
                     QStringList{row.cells.value(1), row.cells.value(2), row.cells.value(3)}
                         .join(u' ')
                         .simplified());
            return false;
        }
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
        record.set(QStringLiteral("polF"), sex_ == Sex::Female ? 0 : -1);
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
    problem_.reset();
    // The sex is guessed from the names before any column, so each dative is formed once, in its
    // own sex's forms.
    if (tableNo_ == toInt(Table::Students)) {
        const auto name = [&row](int cell) { return cell < 0 ? QString() : row.cells.value(cell).trimmed(); };
        sex_ = GuessSex(name(nameCells_[0]), name(nameCells_[1]), name(nameCells_[2])) == 1 ? Sex::Female
                                                                                            : Sex::Male;
    }
    bool passes = true;
    for (std::size_t k = 0; k < columns_.size() && passes; ++k)
        passes = column(k, row.cells.value(static_cast<int>(k)).trimmed(), record);
    if (passes)
        passes = complete(row, record);
    return passes ? std::optional<Record>(std::move(record)) : std::nullopt;
}

void RowImporter::noteProblem(const ImportRow& row, std::size_t position, QStringList* notFound) const
{
    if (notFound && problem_)
        notFound->append(notFoundLine(row, position, problem_->first, problem_->second));
}

QString notFoundLine(const ImportRow& row, std::size_t position, const QString& text, const QString& where)
{
    // Latin letters that look like Cyrillic ones (B, C, H, P) are the commonest cause, and invisible.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return QStringLiteral("Строка %1: «%2» (%3%4)")
        .arg(row.sheetRow > 0 ? row.sheetRow : static_cast<int>(position) + 1)
        .arg(text, where,
             text.contains(latin) ? QStringLiteral("; в тексте есть латинские буквы") : QString());
}

QString notFoundMessage(const QStringList& notFound)
{
    constexpr qsizetype shown = 20;
    QString text = QStringLiteral("Эти строки не импортируются: названное в них не найдено в базе данных.");
    for (const QString& line : notFound.mid(0, shown))
        text += u'\n' + line;
    if (notFound.size() > shown)
        text += QStringLiteral("\n… и ещё строк: ") + QString::number(notFound.size() - shown) + u'.';
    return text;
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
              ImportRows& rows, QStringList* notFound)
{
    RowImporter importer(app, columns, tableNo, importDocKind);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ImportRow& row = rows[i];
        row.mark = importer.build(row) ? QString() : removeMark;
        importer.noteProblem(row, i, notFound);
    }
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
               const ImportRows& rows, QStringList* notFound)
{
    sql::Transaction transaction = app.db().transaction();
    RowImporter importer(app, columns, tableNo, importDocKind);
    int written = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const std::optional<Record> record = importer.build(rows[i])) {
            importer.write(*record);
            ++written;
        } else
            importer.noteProblem(rows[i], i, notFound);
    transaction.commit();
    return written;
}

} // namespace gv::import
