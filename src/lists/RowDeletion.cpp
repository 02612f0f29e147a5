#include "lists/RowDeletion.h"

#include "books/BookQuery.h"
#include "core/IssuedDocuments.h"

#include "database/Schema.h"
#include "lists/Command.h"

#include <QHash>

#include <algorithm>
#include <vector>

#include <optional>

namespace gv::lists {

namespace {

struct Deletion
{
    // Statements with the row's key as ?1, run in order.
    std::vector<QString> statements;
    qint64 id = 0;
    bool counts = true; // a row removed, not only some of its blanks
};

QString quoteName(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

bool isBaseGradeKind(const QString& symbol)
{
    static const QStringList base{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"),
                                  QStringLiteral("+"), QStringLiteral("x"), QStringLiteral("х")};
    return base.contains(symbol);
}

// Refusal of one row; with more rows to go the user may stop the whole deletion.
bool refuseAndGoOn(Prompts& prompts, const QString& text, int remaining)
{
    if (remaining > 1)
        return askWarning(prompts, text + QStringLiteral("\r\n\r\nУдалить остальные выделенные строки?"));
    prompts.warn(text);
    return true;
}

// How many rows of one link column name a key. An indexed column is counted key by key; one
// without an index is read once per deletion, so that deleting hundreds of selected rows costs one
// pass over it and not one each.
class LinkCount
{
public:
    explicit LinkCount(const database::Link& link)
        : table(database::nameOf(link.table)), field(database::nameOf(link.field))
    {
        const database::Field* column = database::findField(link.table, link.field);
        indexed_ = column && column->lookup;
    }

    // Throws sql::Error when the column cannot be read.
    qint64 of(const sql::Database& db, qint64 key)
    {
        if (indexed_)
            return db
                .scalar((QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + field +
                         QStringLiteral("=?1"))
                            .toStdString(),
                        {key})
                .toLongLong();
        if (!counts_) {
            QHash<qint64, qint64> counts;
            for (const sql::Row& row :
                 db.select((QStringLiteral("SELECT ") + field + QStringLiteral(" AS k, count(*) AS n FROM ") +
                            table + QStringLiteral(" WHERE ") + field +
                            QStringLiteral(" IS NOT NULL GROUP BY ") + field)
                               .toStdString()))
                counts[row.integer(u"k")] += row.integer(u"n");
            counts_ = std::move(counts);
        }
        return counts_->value(key);
    }

    const QString table;
    const QString field;

private:
    bool indexed_ = false;
    std::optional<QHash<qint64, qint64>> counts_;
};

// The columns that keep a row of `tableName` in use. A receipt's blanks are not among them: the
// receipt's own rule below decides about them.
std::vector<database::Link> linksTo(const QString& tableName)
{
    std::vector<database::Link> found;
    for (const database::Link& link : database::schemaLinks())
        if (!link.partOfTarget && database::nameOf(link.target).compare(tableName, Qt::CaseInsensitive) == 0)
            found.push_back(link);
    return found;
}

// The numbered documents a student may hold: what the deletion names and keeps taken.
struct HeldNumber
{
    const char* column;
    const char16_t* document; // nullptr: the title blanks, of the document his group gives
    const char16_t* what;
};

// The first three rows name the documents whose title blanks are DIPL and PRIL.
constexpr HeldNumber heldNumbers[] = {
    {"REGNOM", u"диплом", u"регистрационный номер"},
    {"regnomDoc", u"диплом о профессиональной переподготовке", u"регистрационный номер"},
    {"regnomUd", u"удостоверение", u"регистрационный номер"},
    {"DIPL", nullptr, u"бланк"},
    {"PRIL", nullptr, u"приложение"},
    {"REGNOMMED", u"медицинский сертификат", u"регистрационный номер"},
    {"NOMMED", u"медицинский сертификат", u"бланк"},
    {"regnomSvid", u"свидетельство", u"регистрационный номер"},
    {"seriasvid", u"свидетельство", u"бланк"},
    {"seriaprilsvid", u"свидетельство", u"приложение"},
    {"regnomAuto", u"свидетельство автошколы", u"регистрационный номер"},
    {"seriasvidauto", u"свидетельство автошколы", u"бланк"},
    {"seriaprilsvidauto", u"свидетельство автошколы", u"приложение"},
};

const QString studentName =
    QStringLiteral("trim(ifnull(FAM, '') || ' ' || ifnull(IM, '') || ' ' || ifnull(OTCH, ''))");

// What the deletion question says of the student's documents; empty when he holds no number.
// Throws sql::Error.
QString heldDocuments(const sql::Database& db, qint64 id)
{
    QStringList columns;
    for (const HeldNumber& held : heldNumbers)
        columns << QString::fromLatin1(held.column);
    const auto row =
        db.first((QStringLiteral("SELECT ") + studentName + QStringLiteral(" AS fio, ") +
                  columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM SPSTUD WHERE ID = ?1"))
                     .toStdString(),
                 {id});
    if (!row)
        return {};
    // A retraining or upskilling student's title blanks are those of his own document.
    const IssuedDocument own = studentDocument(db, id);
    const QString titleDocument =
        own == IssuedDocument::RetrainingDiploma       ? QString::fromUtf16(heldNumbers[1].document)
        : own == IssuedDocument::UpskillingCertificate ? QString::fromUtf16(heldNumbers[2].document)
                                                       : QString::fromUtf16(heldNumbers[0].document);
    // Each document once, with its numbers, in the order of the table.
    std::vector<std::pair<QString, QStringList>> held;
    for (const HeldNumber& number : heldNumbers) {
        const QString text = row->text(QString::fromLatin1(number.column)).trimmed();
        if (text.isEmpty())
            continue;
        const QString document = number.document ? QString::fromUtf16(number.document) : titleDocument;
        auto it = std::find_if(held.begin(), held.end(), [&](const auto& d) { return d.first == document; });
        if (it == held.end())
            it = held.insert(held.end(), {document, {}});
        it->second << QString::fromUtf16(number.what) + QLatin1Char(' ') + text;
    }
    QStringList documents;
    for (const auto& [document, numbers] : held)
        documents << document + QStringLiteral(" — ") + numbers.join(QStringLiteral(", "));
    if (documents.isEmpty())
        return {};
    return QStringLiteral("Студенту \"") + row->text(u"fio") + QStringLiteral("\" выданы документы: ") +
           documents.join(QStringLiteral("; ")) +
           QStringLiteral(". Их номера останутся занятыми: программа не предложит их другим студентам.");
}

// Statements, with the student's key as ?1, that keep his numbers taken after his row is gone and
// name him beside the issued blanks of the register.
std::vector<QString> keepNumbers()
{
    std::vector<QString> statements;
    QStringList blanks;
    for (const HeldNumber& held : heldNumbers) {
        const QString column = QString::fromLatin1(held.column);
        statements.push_back(QStringLiteral("INSERT INTO NOMVYD (pole, nomer, FIO, IDG, dateDel) SELECT '") +
                             column + QStringLiteral("', trim(") + column + QStringLiteral("), ") +
                             studentName +
                             QStringLiteral(", IDG, date('now', 'localtime') FROM SPSTUD WHERE ID = ?1 AND "
                                            "trim(ifnull(") +
                             column + QStringLiteral(", '')) <> ''"));
        if (QStringView(held.what) != u"регистрационный номер")
            blanks << QStringLiteral("SELECT replace(") + column +
                          QStringLiteral(", ' ', '') FROM SPSTUD WHERE ID = ?1");
    }
    statements.push_back(
        QStringLiteral("UPDATE BLANK SET comment = trim(ifnull(comment, '') || ' Выдан: ' || "
                       "(SELECT ") +
        studentName +
        QStringLiteral(" FROM SPSTUD WHERE ID = ?1) || ' (запись студента удалена).') WHERE "
                       "status = 1 AND replace(nomser, ' ', '') IN (") +
        blanks.join(QStringLiteral(" UNION ")) + QLatin1Char(')'));
    return statements;
}

} // namespace

DeletionResult deleteRows(AppState& app, const ListDefinition& def, ListNo listNo, int rowCount,
                          const std::vector<SelectedRow>& selected)
{
    DeletionResult result;
    if (rowCount == 0)
        return result;
    result.asked = true;
    int remaining = static_cast<int>(selected.size());
    const bool studentRows =
        listNo == ListNo::Main && (def.table == Table::Grades || def.table == Table::Students);
    // The documents of a student being deleted, asked about before he goes; "" for none.
    const auto documentsOf = [&app](const SelectedRow& row) -> std::optional<QString> {
        try {
            return heldDocuments(app.db(), row.id);
        } catch (const sql::Error& error) {
            app.log.failure(QStringLiteral("Номера документов студента: ") + error.message());
            app.prompts.critical(QStringLiteral("Не удалось прочитать номера документов студента ") +
                                 quoteName(row.text) + QStringLiteral(". Строка не удалена. ") +
                                 error.shown());
            return std::nullopt;
        }
    };
    std::optional<QString> onlyDocuments;
    if (studentRows && remaining == 1) {
        onlyDocuments = documentsOf(selected.front());
        if (!onlyDocuments)
            return result;
    }
    // The question names how many rows go, so that a select-all is not taken for a few rows.
    QString question = remaining < 2 ? QStringLiteral("Удалить выделенную строку?")
                                     : QStringLiteral("Удалить выделенные строки (") +
                                           QString::number(remaining) + QStringLiteral(")?");
    if (onlyDocuments && !onlyDocuments->isEmpty())
        question = *onlyDocuments + QStringLiteral("\r\n\r\n") + question;
    if (!askWarning(app.prompts, question))
        return result;
    app.showStatus(QStringLiteral("Идет удаление строк..."));

    const ListPart& list = def.list(listNo);
    const QString ordinary = QStringLiteral("DELETE FROM ") + list.tableName + QStringLiteral(" WHERE ") +
                             list.keyField + QStringLiteral("=?1");
    std::vector<Deletion> plan;

    std::vector<LinkCount> references;
    for (const database::Link& link : linksTo(list.tableName))
        references.emplace_back(link);
    for (const SelectedRow& row : selected) {
        bool keep = false;
        bool stop = false;
        std::vector<QString> alsoDeleted; // a student's rows that go with the student
        if (studentRows) {
            const std::optional<QString> documents = onlyDocuments ? onlyDocuments : documentsOf(row);
            if (!documents || (!onlyDocuments && !documents->isEmpty() &&
                               !askWarning(app.prompts, *documents + QStringLiteral(" Удалить студента?")))) {
                --remaining;
                continue;
            }
            if (!documents->isEmpty())
                alsoDeleted = keepNumbers();
            for (QString& statement : books::keepBookRows())
                alsoDeleted.push_back(std::move(statement));
        }
        for (LinkCount& ref : references) {
            const QString& table = ref.table;
            const QString& field = ref.field;
            qint64 count = 0;
            try {
                count = ref.of(app.db(), row.id);
            } catch (const sql::Error& error) {
                // Without the count the row may be in use: it stays.
                app.log.failure(QStringLiteral("Проверка ссылок на строку: ") + error.message());
                app.prompts.critical(QStringLiteral("Не удалось проверить, используется ли строка ") +
                                     quoteName(row.text) + QStringLiteral(". Строка не удалена. ") +
                                     error.shown());
                keep = true;
                break;
            }
            if (count == 0)
                continue;
            const QString caption = captionOfTable(table);
            if (studentRows) {
                if (askWarning(app.prompts, QStringLiteral("Cтрока ") + quoteName(row.text) +
                                                QStringLiteral(" используется в справочнике ") +
                                                quoteName(caption) +
                                                QStringLiteral(". Все равно удалить?"))) {
                    alsoDeleted.push_back(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") +
                                          field + QStringLiteral("=?1"));
                    continue;
                }
                keep = true;
                break;
            }
            keep = true;
            stop = !refuseAndGoOn(app.prompts,
                                  QStringLiteral("Невозможно удалить строку ") + quoteName(row.text) +
                                      QStringLiteral(", так как она используется в справочнике ") +
                                      quoteName(caption) + QStringLiteral("."),
                                  remaining);
            break;
        }
        if (!keep && def.table == Table::GradeKinds && listNo == ListNo::Main) {
            const QString symbol =
                app.db().scalar("SELECT OCEN FROM SPBALL WHERE IDB=?1", {row.id}).toString();
            if (isBaseGradeKind(symbol)) {
                keep = true;
                stop = !refuseAndGoOn(app.prompts,
                                      QStringLiteral("Невозможно удалить строку ") + quoteName(row.text) +
                                          QStringLiteral(", так как она является базовой."),
                                      remaining);
            }
        }
        if (stop)
            break;
        if (keep) {
            --remaining;
            continue;
        }
        if (def.table == Table::BlankReceipts && listNo == ListNo::Main) {
            const qint64 used =
                app.db()
                    .scalar("SELECT count(*) FROM BLANK WHERE IDBD=?1 AND status<>0", {row.id})
                    .toLongLong();
            const QString unissued = QStringLiteral("DELETE FROM BLANK WHERE IDBD=?1 AND status=0");
            if (used > 0) {
                if (askWarning(app.prompts,
                               QStringLiteral("Невозможно удалить выбранный документ прихода, так как он "
                                              "содержит номера выданных либо списанных бланков. Удалить "
                                              "номера бланков со статусом \"Не выдан\"?")))
                    plan.push_back({{unissued}, row.id, false});
                continue;
            }
            plan.push_back({{unissued, QStringLiteral("DELETE FROM BLANK_DOC WHERE IDBD=?1")}, row.id, true});
            continue;
        }
        Deletion deletion{std::move(alsoDeleted), row.id, true};
        deletion.statements.push_back(ordinary);
        plan.push_back(std::move(deletion));
    }

    if (!plan.empty()) {
        int deleted = 0;
        const bool written =
            writeAll(app, QStringLiteral("Не удалось удалить строки"), [&](sql::Database& db) {
                for (const Deletion& deletion : plan) {
                    for (const QString& statement : deletion.statements)
                        db.execute(statement.toStdString(), {deletion.id});
                    if (deletion.counts)
                        ++deleted;
                }
            });
        if (written) {
            result.deleted = deleted;
            result.changed = true;
        }
    }
    app.showStatus(QStringLiteral("Удалено строк: ") + QString::number(result.deleted));
    return result;
}

} // namespace gv::lists
