#include "recordcard/CardStore.h"

#include "core/Lookups.h"
#include "core/SettingsCatalogue.h"
#include "core/TableRegistry.h"
#include "core/TemplateFolders.h"
#include "core/WindowHost.h"
#include "core/office/OfficeFormats.h"
#include "platform/Prompts.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"
#include "platform/TextCuts.h"
#include "platform/sql/Database.h"
#include "recordcard/BlankReceipts.h"

#include <QLocale>
#include <QRegularExpression>

namespace gv::card {

namespace {

constexpr int examinationType = 2;
constexpr int headingType = 1;
constexpr int userRole = 2; // "Пользователь", the least rights

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

int declaredLength(const sql::ColumnInfo& column)
{
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    const auto match = size.match(column.declaredType);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool isNumericColumn(const sql::ColumnInfo* column)
{
    if (!column)
        return false;
    const QString type = column->declaredType.toUpper();
    return type.contains(u"INT") || type.contains(u"REAL") || type.contains(u"SINGLE") ||
           type.contains(u"DOUBLE") || type.contains(u"FLOAT") || type.contains(u"NUMERIC");
}

// A number with a decimal comma or point; nullopt when the text is none.
std::optional<double> decimalOf(QString text)
{
    text = text.trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double value = QLocale(QLocale::Russian).toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString clearSpecChars(const QString& text)
{
    static const QRegularExpression ends(QStringLiteral("^[\\r\\n\\t\\v\\b\\f]+|[\\r\\n\\t\\v\\b\\f]+$"));
    return QString(text).remove(ends).trimmed();
}

QString shortName(const QString& fullName)
{
    const QStringList words = clearSpecChars(fullName).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    QString result = words[0];
    if (words.size() > 1)
        result += QLatin1Char(' ') + firstCharacter(words[1]) + QLatin1Char('.');
    if (words.size() > 2)
        result += firstCharacter(words[2]) + QLatin1Char('.');
    return result;
}

CardStore::CardStore(AppState& app, const CardDefinition& definition, const CardRequest& request,
                     ListProvider lists)
    : app_(app), definition_(definition), request_(request), lists_(std::move(lists)),
      model_(definition.layout({.newRow = request.CurrentRecordId == 0 && !request.CopyRecord,
                                .documentKind = request.DocumentKind,
                                .officeKind = app.officeKind}))
{
    if (definition.table == Table::Organisation) // one row, whatever the caller passes
        request_.CopyRecord = false;
    columns_ = app.db().columns(definition.tableName);
}

void CardStore::fillLists()
{
    for (int i = 0; i < model_.count(); ++i) {
        const FieldKind kind = model_.field(i).KindCode;
        if (kind != FieldKind::List && kind != FieldKind::EditList)
            continue;
        const int code = model_.field(i).LengthOrList;
        const qint64 param = definition_.table == Table::Grades ? request_.CurrentGroupId : 0;
        model_.setItems(i, lists_ ? lists_(code, param) : ListItems{});
    }
}

bool CardStore::load(QString* why)
{
    LoadingScope loading(model_);
    sql::Database& db = app_.db();
    for (int i = 0; i < model_.count(); ++i) {
        // A password column's size limits what is typed; the hash it keeps is longer.
        const FieldKind kind = model_.field(i).KindCode;
        if ((kind != FieldKind::Text && kind != FieldKind::Password) || model_.field(i).LengthOrList > 0)
            continue;
        for (const sql::ColumnInfo& column : columns_)
            if (column.name.compare(model_.field(i).FieldName, Qt::CaseInsensitive) == 0)
                model_.setLength(i, declaredLength(column));
    }
    fillLists();
    std::optional<sql::Row> row;
    if (definition_.table == Table::Organisation) {
        row = db.first("SELECT * FROM INF ORDER BY IDLU LIMIT 1");
    } else if (request_.CurrentRecordId != 0) {
        row = db.first("SELECT * FROM " + definition_.tableName.toStdString() + " WHERE " +
                           definition_.keyField.toStdString() + " = ?",
                       {request_.CurrentRecordId});
    }
    if (row) {
        rowId_ = row->integer(definition_.keyField);
        if (definition_.table == Table::Organisation)
            request_.CurrentRecordId = rowId_;
        loadRow(*row);
    } else if (request_.CurrentRecordId != 0 || definition_.table == Table::Organisation) {
        if (why)
            *why = QStringLiteral("Запись не найдена: возможно, она была удалена.");
        return false;
    } else {
        presetNewRow();
    }
    for (int i = 0; i < model_.count(); ++i)
        applyDependencies(i);
    if (definition_.table == Table::Users) {
        const QString login = UserSettings(app_).text(setting::Login);
        const auto user =
            login.isEmpty() ? std::optional<sql::Row>()
                            : db.first("SELECT IDU, ROLE FROM USERS WHERE NAIM = ? COLLATE NOCASE", {login});
        if (user && user->integer(u"ROLE") != 0) {
            const bool own = !isNewRow() && user->integer(u"IDU") == rowId_;
            readOnly_ = !own;
            for (int i = 0; i < model_.count(); ++i)
                if (!own || model_.field(i).FieldName.compare(u"ROLE", Qt::CaseInsensitive) == 0)
                    model_.setEnabled(i, false);
        }
    }
    // A new row counts as changed once the user changes it: what the card proposed is not hers. A
    // copy holds a whole row and asks before it is dropped.
    model_.setModified(request_.CopyRecord && request_.CurrentRecordId > 0);
    const TableInfo& info = tableInfo(definition_.table);
    const int nameField = info.NameFieldIndex;
    const QString name =
        wholeCharacters(model_.field(nameField).KindCode == FieldKind::List ? model_.itemText(nameField)
                                                                            : model_.text(nameField),
                        40);
    model_.setCaption(info.RecordCaption.toString() + QStringLiteral(": ") +
                      (isNewRow() || name.isEmpty() ? QStringLiteral("Новый") : name));
    return true;
}

void CardStore::loadRow(const sql::Row& row)
{
    for (int i = 0; i < model_.count(); ++i) {
        const FieldDescription& f = model_.field(i);
        if (f.FieldName.isEmpty() || !row.has(f.FieldName))
            continue;
        const QVariant v = row.value(f.FieldName);
        switch (f.KindCode) {
        case FieldKind::List:
            model_.load(i, v.isNull() ? QVariant() : QVariant(row.integer(f.FieldName)));
            break;
        case FieldKind::Check:
            model_.load(i, row.flag(f.FieldName));
            break;
        case FieldKind::Date:
        case FieldKind::DateAlt: {
            const QDate date = QDate::fromString(v.toString().left(10), Qt::ISODate);
            model_.load(i, date.isValid() ? QVariant(date) : QVariant());
            break;
        }
        case FieldKind::Password: // a stored hash is never shown
            model_.load(i, QString());
            break;
        case FieldKind::Year:
            model_.load(i, v.isNull() ? QVariant() : QVariant(static_cast<int>(row.integer(f.FieldName))));
            break;
        default:
            if (v.typeId() == QMetaType::Double)
                model_.load(i, QLocale(QLocale::Russian).toString(v.toDouble(), 'g', 15));
            else
                model_.load(i, row.text(f.FieldName));
            break;
        }
    }
    switch (definition_.table) {
    case Table::SpecialityCodes: {
        const QString stored = row.text(u"CodNP");
        const qsizetype blank = stored.indexOf(QLatin1Char(' '));
        model_.load(0, blank < 0 ? stored : stored.left(blank));
        model_.load(1, blank < 0 ? QString() : stored.mid(blank + 1));
        break;
    }
    case Table::Organisation: {
        const UserSettings settings(app_);
        model_.load(model_.fieldIndexByCaption(QStringLiteral("Логин")),
                    settings.text(setting::ServiceLogin));
        model_.load(model_.fieldIndexByCaption(QStringLiteral("Пароль")),
                    settings.servicePassword().value_or(QString()));
        model_.load(model_.fieldIndexByCaption(QStringLiteral("Сервер")), request_.ServiceAddress);
        break;
    }
    case Table::BlankReceipts: {
        // An existing receipt shows its range, read-only.
        const auto range = app_.db().first(
            "SELECT min(nomser) AS a, max(nomser) AS b, count(*) AS n FROM BLANK WHERE IDBD = ?", {rowId_});
        const bool supplement = row.integer(u"tipDoc") == static_cast<int>(BlankPart::Supplement);
        const int series = supplement ? receipt::supplementSeries : receipt::titleSeries;
        if (range && range->integer(u"n") > 0) {
            const QString a = range->text(u"a");
            const QString b = range->text(u"b");
            const qsizetype blank = a.indexOf(QLatin1Char(' '));
            model_.load(series, a.left(blank));
            model_.load(series + 1, a.mid(blank + 1));
            model_.load(series + 2, b.mid(b.indexOf(QLatin1Char(' ')) + 1));
        }
        for (int i = receipt::titleSeries; i <= receipt::supplementTo; ++i)
            model_.setEnabled(i, false);
        break;
    }
    default:
        break;
    }
}

void CardStore::presetNewRow()
{
    for (int i = 0; i < model_.count(); ++i)
        if (model_.field(i).KindCode == FieldKind::Date)
            model_.load(i, QDate::currentDate());
    if (!definition_.parentField.isEmpty() && request_.ParentRecordId != 0) {
        const int parent = model_.indexOfColumn(definition_.parentField);
        if (parent >= 0)
            model_.load(parent, request_.ParentRecordId);
    }
    switch (definition_.table) {
    case Table::StudyPlans:
        if (request_.CurrentGroupId != 0)
            model_.load(model_.indexOfColumn(QStringLiteral("IDG")), request_.CurrentGroupId);
        break;
    case Table::Disciplines:
        model_.load(model_.indexOfColumn(QStringLiteral("isNotPred")), 0);
        break;
    case Table::Groups:
        model_.load(model_.indexOfColumn(QStringLiteral("frdo")), true);
        break;
    case Table::Users: // an unchosen role would store 0, the administrator's
        model_.load(model_.indexOfColumn(QStringLiteral("ROLE")), userRole);
        break;
    case Table::BlankReceipts:
        model_.load(receipt::printingHouse, app_.db().scalar("SELECT IDT FROM INF ORDER BY IDLU LIMIT 1"));
        break;
    default:
        break;
    }
}

// Fields whose state follows another field: run at load and whenever that field changes.
void CardStore::applyDependencies(int index)
{
    const QString column = model_.field(index).FieldName;
    switch (definition_.table) {
    case Table::Disciplines:
        if (index == 1)
            model_.setEnabled(disciplineMaxScore, model_.value(1).toLongLong() == examinationType);
        break;
    case Table::Grades:
        if (index == 1 && model_.field(gradeResult).FieldName.compare(u"ballE", Qt::CaseInsensitive) == 0) {
            const auto type =
                model_.value(1).isNull()
                    ? std::optional<sql::Row>()
                    : app_.db().first("SELECT isNotPred FROM SPPRED WHERE IDD = ?", {model_.value(1)});
            model_.setEnabled(gradeResult, type && type->integer(u"isNotPred") == examinationType);
        }
        break;
    case Table::Groups:
        if (column.compare(u"IDO", Qt::CaseInsensitive) == 0) {
            const int orientation = model_.indexOfColumn(QStringLiteral("IDNAR"));
            const QVariant keep = model_.value(orientation);
            model_.setItems(orientation,
                            lists_ ? lists_(lcOrientations, model_.value(index).toLongLong()) : ListItems{});
            model_.setValue(orientation, keep);
            if (!model_.isLoading())
                takeFromSpeciality(model_.value(index));
        }
        break;
    case Table::BlankReceipts:
        if (index == receipt::kind && isNewReceipt()) {
            // A kind may lengthen the boxes, never cut what is typed: a value the kind cannot
            // hold is refused at saving, with the reason.
            const BlankLengths lengths = allowedLengths(static_cast<int>(model_.value(index).toLongLong()));
            for (int series : {receipt::titleSeries, receipt::supplementSeries})
                for (int box = series; box <= series + 2; ++box) {
                    // Zeros the program put before a number follow the kind; those typed stay.
                    const QString text =
                        typedReceipt_.contains(box) ? paddedReceiptBox(box) : model_.text(box);
                    model_.setLength(box, std::max(box == series ? lengths.series : lengths.number,
                                                   static_cast<int>(text.size())));
                    if (typedReceipt_.contains(box))
                        model_.setValue(box, text);
                }
        }
        break;
    default:
        break;
    }
}

// The speciality chosen fills the group's refined name, qualification and study period where they are
// empty or still hold what an earlier choice put there; what the user typed stays.
void CardStore::takeFromSpeciality(const QVariant& speciality)
{
    const auto row =
        speciality.isNull()
            ? std::optional<sql::Row>()
            : app_.db().first("SELECT MEMO, KVAL, NormTime FROM SPOTD WHERE IDO = ?", {speciality});
    if (!row)
        return;
    for (const auto& [target, source] :
         {std::pair{u"SPEC", u"MEMO"}, std::pair{u"KVAL", u"KVAL"}, std::pair{u"NormTime", u"NormTime"}}) {
        const int field = model_.indexOfColumn(QString::fromUtf16(target));
        const QString value = row->text(source).trimmed();
        if (field < 0 || value.isEmpty())
            continue;
        const QString shown = model_.text(field);
        const auto put = specialityProposals_.find(field);
        if (!shown.trimmed().isEmpty() && (put == specialityProposals_.end() || put->second != shown))
            continue;
        model_.setValue(field, value.left(model_.length(field) > 0 ? model_.length(field) : value.size()));
        specialityProposals_[field] = model_.text(field);
    }
}

QString CardStore::paddedReceiptBox(int box) const
{
    const auto typed = typedReceipt_.find(box);
    const QString text = typed != typedReceipt_.end() ? typed->second : model_.text(box);
    const int kind = static_cast<int>(model_.value(receipt::kind).toLongLong());
    const bool series = box == receipt::titleSeries || box == receipt::supplementSeries;
    return padWithZeros(text, series ? blankLengths(kind).series : paddedNumberLength(kind));
}

std::optional<Refusal> CardStore::checkNumber(int index) const
{
    if (!model_.isEnabled(index))
        return std::nullopt;
    const QString text = model_.text(index);
    static const QRegularExpression leadingNegative(QStringLiteral("^\\s*-\\s*\\d*[.,]?\\d*[1-9]"));
    if (leadingNegative.match(text).hasMatch())
        return Refusal{index, QStringLiteral("Вы ввели отрицательное значение! Измените значение.")};
    if (!decimalOf(text))
        return Refusal{index,
                       QStringLiteral("Введите целое или дробное число. Здесь можно вводить только цифры, а "
                                      "целая часть от дробной отделяется запятой!")};
    return std::nullopt;
}

std::optional<Refusal> CardStore::fieldLeft(int index)
{
    const FieldDescription& f = model_.field(index);
    if (f.KindCode != FieldKind::Text)
        return std::nullopt;
    if (definition_.table == Table::Organisation &&
        f.FieldName.compare(u"FIODirAll", Qt::CaseInsensitive) == 0 && index + 1 < model_.count()) {
        // Only a changed director is shortened again: a card passed through keeps its short form.
        const QString director = model_.text(index);
        if (director != shortenedDirector_.value_or(model_.loadedValue(index).toString())) {
            model_.setValue(index + 1, shortName(director));
            shortenedDirector_ = director;
        }
    }
    if (isNewReceipt() && index >= receipt::titleSeries && index != receipt::supplementHeading) {
        // Leaving a box again keeps what was typed, not the zeros put before it.
        if (!typedReceipt_.contains(index) || model_.text(index) != paddedReceiptBox(index))
            typedReceipt_[index] = model_.text(index);
        model_.setValue(index, paddedReceiptBox(index));
    }
    const bool number = (definition_.table == Table::Disciplines && index == disciplineMaxScore) ||
                        (definition_.table == Table::Grades && index == gradeResult);
    if (number) {
        if (model_.isEnabled(index))
            model_.setValue(index, model_.text(index).replace(QLatin1Char('.'), QLatin1Char(',')));
        return checkNumber(index);
    }
    return std::nullopt;
}

std::optional<Refusal> CardStore::check() const
{
    const sql::Database& db = app_.db();
    if (readOnly_)
        return Refusal{0, QStringLiteral("Изменять записи других пользователей может только администратор.")};
    // A course of further education confers no speciality, and an upskilling course no
    // qualification: a college that teaches only such courses keeps neither.
    const auto furtherEducation = [this] {
        if (definition_.table != Table::Groups)
            return false;
        for (const char* period : {"date_S", "date_Po"})
            if (const int i = model_.indexOfColumn(QString::fromLatin1(period));
                i >= 0 && !model_.value(i).isNull())
                return true;
        return false;
    }();
    for (int i = 0; i < model_.count(); ++i) {
        const FieldDescription& f = model_.field(i);
        if (f.Requirement == FieldRequirement::Optional || !model_.isEnabled(i))
            continue;
        if (furtherEducation && (f.FieldName == u"IDO" || f.FieldName == u"SPEC" || f.FieldName == u"KVAL"))
            continue;
        const QVariant v = model_.value(i);
        // A reference of 0 names no row, unless the list has an item 0.
        const auto& items = model_.items(i);
        const bool noItemZero =
            std::none_of(items.begin(), items.end(), [](const ListItem& item) { return item.value == 0; });
        if (f.KindCode == FieldKind::List && (v.isNull() || (v.toLongLong() == 0 && noItemZero)))
            return Refusal{i, QStringLiteral("Необходимо обязательно выбрать строку в списке %1.")
                                  .arg(quoted(f.FieldCaption))};
        if (f.KindCode != FieldKind::List && (v.isNull() || v.toString().trimmed().isEmpty()))
            return Refusal{
                i, QStringLiteral("Необходимо обязательно заполнить поле %1.").arg(quoted(f.FieldCaption))};
        if (f.Requirement == FieldRequirement::Unique && !f.FieldName.isEmpty()) {
            const QString value = v.toString().trimmed();
            const bool editing = !isNewRow();
            const auto same =
                db.first("SELECT 1 FROM " + definition_.tableName.toStdString() + " WHERE trim(" +
                             f.FieldName.toStdString() + ") = ? COLLATE NOCASE AND " +
                             definition_.keyField.toStdString() + " <> ?",
                         {value, editing ? rowId_ : qint64(0)});
            if (same)
                return Refusal{
                    i, QStringLiteral("Запись со значением %1 в поле %2 уже есть. Введите другое значение.")
                           .arg(quoted(value), quoted(f.FieldCaption))};
        }
    }
    // A template's bare name is a file of the template folders, never a way out of them.
    for (int i = 0; i < model_.count(); ++i)
        if (model_.field(i).KindCode == FieldKind::File && templateNameLeadsOut(model_.text(i).trimmed()))
            return Refusal{i, templateNameLeadsOutText(model_.text(i).trimmed())};
    if (definition_.table == Table::Disciplines)
        if (auto refusal = checkNumber(disciplineMaxScore);
            refusal && model_.isEnabled(disciplineMaxScore) &&
            !model_.text(disciplineMaxScore).trimmed().isEmpty())
            return refusal;
    if (definition_.table == Table::Grades &&
        model_.field(gradeResult).FieldName.compare(u"ballE", Qt::CaseInsensitive) == 0)
        if (auto refusal = checkNumber(gradeResult); refusal && !model_.text(gradeResult).trimmed().isEmpty())
            return refusal;
    if (definition_.table == Table::StudyPlans) {
        // A plan holds one examination line.
        const int discipline = model_.indexOfColumn(QStringLiteral("IDD"));
        const auto other =
            db.first("SELECT 1 FROM SPNAGR JOIN SPPRED ON SPPRED.IDD = SPNAGR.IDD "
                     "WHERE SPPRED.isNotPred = ? AND SPNAGR.IDG = ? AND SPNAGR.IDN <> ? "
                     "AND (SELECT isNotPred FROM SPPRED WHERE IDD = ?) = ?",
                     {examinationType, model_.value(model_.indexOfColumn(QStringLiteral("IDG"))),
                      isNewRow() ? qint64(0) : rowId_, model_.value(discipline), examinationType});
        if (other)
            return Refusal{discipline, QStringLiteral("В учебном плане группы уже есть строка экзамена.")};
    }
    if (isNewReceipt()) {
        BlankReceipt receipt{.printingHouse = model_.value(receipt::printingHouse).toLongLong(),
                             .kind = static_cast<int>(model_.value(receipt::kind).toLongLong()),
                             .kindName = model_.itemText(receipt::kind)};
        receipt.ranges = {{BlankPart::Title, model_.text(receipt::titleSeries),
                           model_.text(receipt::titleFrom), model_.text(receipt::titleTo)},
                          {BlankPart::Supplement, model_.text(receipt::supplementSeries),
                           model_.text(receipt::supplementFrom), model_.text(receipt::supplementTo)}};
        if (const auto refusal = checkReceipt(db, receipt)) {
            const int first =
                refusal->part == BlankPart::Title ? receipt::titleSeries : receipt::supplementSeries;
            return Refusal{first + static_cast<int>(refusal->field), refusal->message};
        }
    }
    return std::nullopt;
}

QVariant CardStore::stored(int index) const
{
    const FieldDescription& f = model_.field(index);
    const QVariant v = model_.value(index);
    const sql::ColumnInfo* column = nullptr;
    for (const sql::ColumnInfo& c : columns_)
        if (c.name.compare(f.FieldName, Qt::CaseInsensitive) == 0)
            column = &c;
    switch (f.KindCode) {
    case FieldKind::List:
        return v.isNull() ? QVariant(qint64(0)) : QVariant(v.toLongLong());
    case FieldKind::Check:
        if (f.FieldName.compare(u"Auto", Qt::CaseInsensitive) == 0) // a Long, 1 or 0
            return v.toBool() ? 1 : 0;
        return v.toBool();
    case FieldKind::Date:
    case FieldKind::DateAlt:
        return v.isNull() ? QVariant() : QVariant(v.toDate());
    case FieldKind::Memo: {
        const QString text = clearSpecChars(v.toString());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    default: {
        if (!model_.isEnabled(index) && f.KindCode == FieldKind::Text &&
            (definition_.table == Table::Disciplines || definition_.table == Table::Grades))
            return {};
        const QString text = v.toString();
        if (text.trimmed().isEmpty())
            return {};
        if (isNumericColumn(column))
            if (const auto number = decimalOf(text))
                return *number;
        return text;
    }
    }
}

CardResult CardStore::write()
{
    if (isNewReceipt())
        return writeReceipt();
    sql::Database& db = app_.db();
    sql::Transaction transaction = db.transaction();
    const std::string table = definition_.tableName.toStdString();
    const std::string key = definition_.keyField.toStdString();
    QStringList names;
    sql::Params values;
    for (int i = 0; i < model_.count(); ++i) {
        const FieldDescription& f = model_.field(i);
        if (f.FieldName.isEmpty())
            continue;
        if (f.KindCode == FieldKind::Password) {
            // Left alone unless a new one is typed; kept only as a salted hash.
            if (model_.text(i).isEmpty())
                continue;
            names << f.FieldName;
            values.push_back(hashPassword(model_.text(i)));
            continue;
        }
        names << f.FieldName;
        values.push_back(stored(i));
    }
    if (definition_.table == Table::SpecialityCodes) {
        names << QStringLiteral("CodNP");
        values.push_back(model_.text(0).trimmed() + QLatin1Char(' ') + model_.text(1).trimmed());
    }
    // Practice lines keep their SORT empty; grade and plan lines are printed in SORT order.
    const bool ordered = definition_.table == Table::Grades || definition_.table == Table::StudyPlans;
    qint64 id = rowId_;
    if (request_.CopyRecord) {
        // Columns outside the layout come from the source, except the key and the order.
        QStringList copied;
        for (const sql::ColumnInfo& c : columns_)
            if (c.name.compare(definition_.keyField, Qt::CaseInsensitive) != 0 &&
                c.name.compare(u"SORT", Qt::CaseInsensitive) != 0)
                copied << c.name;
        const std::string list = copied.join(QStringLiteral(", ")).toStdString();
        db.execute("INSERT INTO " + table + " (" + list + ") SELECT " + list + " FROM " + table + " WHERE " +
                       key + " = ?",
                   {rowId_});
        id = db.lastInsertId();
    } else if (isNewRow()) {
        QStringList extra;
        sql::Params extraValues;
        if (definition_.table == Table::Grades && request_.DocumentKind >= 0) {
            extra << QStringLiteral("VidDokum");
            extraValues.push_back(gradeSetOf(request_.DocumentKind));
        }
        // A card without the driving-school box makes a diploma row: the books and the totals take
        // Auto = 0, so a Null would leave the row out of them.
        if ((definition_.table == Table::Grades || definition_.table == Table::StudyPlans) &&
            !names.contains(QStringLiteral("Auto"), Qt::CaseInsensitive)) {
            extra << QStringLiteral("Auto");
            extraValues.push_back(0);
        }
        QStringList all = names + extra;
        sql::Params params = values;
        params.insert(params.end(), extraValues.begin(), extraValues.end());
        if (all.isEmpty())
            db.execute("INSERT INTO " + table + " DEFAULT VALUES");
        else
            db.execute(
                "INSERT INTO " + table + " (" + all.join(QStringLiteral(", ")).toStdString() + ") VALUES (" +
                    QStringList(all.size(), QStringLiteral("?")).join(QStringLiteral(", ")).toStdString() +
                    ")",
                params);
        id = db.lastInsertId();
    }
    if (definition_.table == Table::Groups && !isNewRow()) {
        // A student's commission date or protocol that only repeated his group's follows the group.
        db.execute("UPDATE SPSTUD SET dataGAKstud = NULL WHERE IDG = ?1 AND date(dataGAKstud) = "
                   "(SELECT date(DatGAK) FROM SPGRUP WHERE IDG = ?1)",
                   {id});
        db.execute("UPDATE SPSTUD SET prGAKstud = NULL WHERE IDG = ?1 AND trim(prGAKstud) = "
                   "(SELECT trim(PRGAK) FROM SPGRUP WHERE IDG = ?1)",
                   {id});
    }
    if (!names.isEmpty() && (request_.CopyRecord || !isNewRow())) {
        QStringList sets;
        for (const QString& name : names)
            sets << name + QStringLiteral(" = ?");
        sql::Params params = values;
        params.push_back(id);
        db.execute("UPDATE " + table + " SET " + sets.join(QStringLiteral(", ")).toStdString() + " WHERE " +
                       key + " = ?",
                   params);
    }
    // A new or copied line goes after its owner's lines, whatever its own key.
    if (isNewRow() && ordered)
        PlaceAfterSiblings(db, definition_.table, id);
    transaction.commit();
    writtenId_ = id;

    CardResult result{.DialogResult = true, .CurrentRecordId = id, .CurrentGroupId = request_.CurrentGroupId};
    if (definition_.table == Table::PlanPractices)
        result.CurrentGroupId = model_.value(model_.indexOfColumn(QStringLiteral("IDG"))).toLongLong();
    if (definition_.table == Table::Organisation)
        afterOrganisationSaved();
    return result;
}

CardResult CardStore::writeReceipt()
{
    BlankReceipt receipt{.date = model_.value(receipt::date).toDate(),
                         .printingHouse = model_.value(receipt::printingHouse).toLongLong(),
                         .invoice = model_.text(receipt::invoice),
                         .act = model_.text(receipt::act),
                         .kind = static_cast<int>(model_.value(receipt::kind).toLongLong())};
    const BlankLengths lengths = blankLengths(receipt.kind);
    const auto range = [&](BlankPart part, int series) {
        return BlankRange{part, padWithZeros(model_.text(series).trimmed(), lengths.series),
                          padWithZeros(model_.text(series + 1).trimmed(), paddedNumberLength(receipt.kind)),
                          padWithZeros(model_.text(series + 2).trimmed(), paddedNumberLength(receipt.kind))};
    };
    receipt.ranges = {range(BlankPart::Title, receipt::titleSeries),
                      range(BlankPart::Supplement, receipt::supplementSeries)};
    const auto written = card::writeReceipt(app_.db(), receipt);
    CardResult result{.DialogResult = true, .CurrentGroupId = request_.CurrentGroupId};
    for (const WrittenReceipt& w : written)
        if (result.CurrentRecordId == 0 || static_cast<int>(w.part) == request_.CurrentGroupId)
            result.CurrentRecordId = w.id;
    return result;
}

std::optional<QString> CardStore::subHeadingOffer() const
{
    const bool planOrGrade = definition_.table == Table::StudyPlans || definition_.table == Table::Grades;
    if (!planOrGrade || !isNewRow() || request_.CopyRecord || writtenId_ == 0)
        return std::nullopt;
    const auto line = app_.db().first("SELECT NAIM, isNotPred FROM SPPRED WHERE IDD = ?",
                                      {model_.value(model_.indexOfColumn(QStringLiteral("IDD")))});
    if (!line || line->integer(u"isNotPred") != headingType)
        return std::nullopt;
    const QString name = line->text(u"NAIM").trimmed();
    const QString classroom = QStringLiteral("в том числе аудиторных часов:");
    const QString including = QStringLiteral("в том числе:");
    // Lines compare as the disciplines find them: without regard to case.
    if (name.startsWith(QStringLiteral("Итого"), Qt::CaseInsensitive) ||
        name.compare(classroom, Qt::CaseInsensitive) == 0 ||
        name.compare(including, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QString offer =
        name.compare(QStringLiteral("ВСЕГО часов теоретического обучения:"), Qt::CaseInsensitive) == 0
            ? classroom
            : including;
    // Only a line that the disciplines hold can be offered.
    if (!app_.db().first("SELECT 1 FROM SPPRED WHERE isNotPred = ? AND NAIM = ?", {headingType, offer}))
        return std::nullopt;
    return offer;
}

void CardStore::addSubHeading(const QString& line)
{
    sql::Database& db = app_.db();
    const qint64 line_id =
        db.scalar("SELECT IDD FROM SPPRED WHERE isNotPred = ? AND NAIM = ?", {headingType, line})
            .toLongLong();
    const bool grades = definition_.table == Table::Grades;
    const std::string table = grades ? "EXAM" : "SPNAGR";
    const std::string key = grades ? "IDE" : "IDN";
    const std::string parentColumn = grades ? "ID" : "IDG";
    const auto written = db.first(
        "SELECT SORT, " + parentColumn + " AS parent FROM " + table + " WHERE " + key + " = ?", {writtenId_});
    const qint64 position = written->integer(u"SORT");
    const qint64 parent = written->integer(u"parent");
    if (db.first("SELECT 1 FROM " + table + " WHERE " + parentColumn + " = ? AND SORT = ?",
                 {parent, position + 1}))
        ShiftSort(app_, position, parent, grades ? Table::Grades : Table::StudyPlans);
    if (grades)
        db.execute("INSERT INTO EXAM (SORT, ID, IDD, VidDokum, Auto) VALUES (?, ?, ?, ?, 0)",
                   {position + 1, parent, line_id, gradeSetOf(request_.DocumentKind)});
    else
        db.execute("INSERT INTO SPNAGR (SORT, IDG, IDD, Auto) VALUES (?, ?, ?, 0)",
                   {position + 1, parent, line_id});
}

void CardStore::afterOrganisationSaved()
{
    const int login = model_.fieldIndexByCaption(QStringLiteral("Логин"));
    const int password = model_.fieldIndexByCaption(QStringLiteral("Пароль"));
    UserSettings settings(app_);
    settings.setText(setting::ServiceLogin, model_.text(login));
    if (!settings.setServicePassword(model_.text(password)))
        app_.prompts.critical(QStringLiteral("Пароль не сохранен: не удалось записать файл настроек ") +
                              app_.settings.fileName() + u'.');
    settings.setText(setting::ServiceTimeout, model_.text(model_.indexOfColumn(QStringLiteral("TaimOut"))));
    app_.officeKind = officeKindOf(model_.value(model_.indexOfColumn(QStringLiteral("OOo"))));
    if (app_.windows)
        app_.windows->organisationSaved();
}

} // namespace gv::card
