#include "import/GradeImport.h"

#include "core/AppState.h"
#include "core/IssuedDocuments.h"
#include "core/Lookups.h"
#include "core/NextNumbers.h"
#include "core/lists/Classifiers.h"
#include "core/names/RussianNames.h"
#include "import/RowImport.h"
#include "platform/sql/Database.h"

#include <QHash>

namespace gv::import {

namespace {

constexpr int firstDisciplineColumn = 4;

// The discipline a column's caption names, and whether its grades are course works.
struct ColumnDiscipline
{
    QString name;
    bool courseWork = false;
};

ColumnDiscipline disciplineOf(const QString& caption)
{
    QString name = caption.trimmed();
    const bool courseWork = name.contains(courseWorkMarker);
    name.remove(courseWorkMarker);
    return {name.trimmed(), courseWork};
}

QString digitsNumber(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

class GradeWriter
{
public:
    GradeWriter(AppState& app, const ImportColumnTable& columns, const GradeImportOptions& options,
                bool check, QStringList* notFound)
        : app_(app), db_(app.db()), columns_(columns), options_(options), check_(check), notFound_(notFound)
    {
    }

    int run(ImportRows& rows)
    {
        int counter = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            counter += gradesOf(rows[i], static_cast<int>(i));
        return counter;
    }

private:
    qint64 group(const QString& name)
    {
        if (const auto found = groups_.constFind(name.toUpper()); found != groups_.cend())
            return *found;
        const qint64 id =
            db_.scalar("SELECT IDG FROM SPGRUP WHERE NAIM = ? COLLATE NOCASE ORDER BY IDG LIMIT 1", {name})
                .toLongLong();
        groups_.insert(name.toUpper(), id);
        return id;
    }

    // Names compare case aside and with each run of blanks as one; a discipline the import adds is
    // found by the rows after it.
    qint64 discipline(const QString& name)
    {
        if (disciplines_.isEmpty())
            for (const sql::Row& row : db_.select("SELECT IDD, NAIM FROM SPPRED ORDER BY IDD"))
                if (const QString key = lookupKey(row.text(u"NAIM")); !disciplines_.contains(key))
                    disciplines_.insert(key, row.integer(u"IDD"));
        return disciplines_.value(lookupKey(name), 0);
    }

    // The grade kind whose symbol or name the text is; 0 when none.
    qint64 gradeKind(QString text)
    {
        text.remove(u'\'');
        if (const auto found = kinds_.constFind(text.toUpper()); found != kinds_.cend())
            return *found;
        qint64 id = db_.scalar("SELECT IDB FROM SPBALL WHERE OCEN = ? COLLATE NOCASE OR NAIM = ? "
                               "COLLATE NOCASE ORDER BY IDB LIMIT 1",
                               {text, text})
                        .toLongLong();
        if (id == 0) {
            if (!written_)
                written_ = gradeKinds(db_);
            id = writtenGrade(*written_, text);
        }
        kinds_.insert(text.toUpper(), id);
        return id;
    }

    qint64 addStudent(const ImportRow& row, qint64 groupId)
    {
        sql::Params params{NameText(row.cells.value(1)), NameText(row.cells.value(2)),
                           NameText(row.cells.value(3)), groupId};
        QString numbers;
        auto number = [&](const char* field, const QVariant& value) {
            numbers += QStringLiteral(", ") + QLatin1String(field);
            params.push_back(value);
        };
        // Every stored student counts for the proposal: none is being edited here.
        switch (options_.gradeSet) {
        case 0: {
            // The group's next number may be held in another group; a repeated one is never given.
            const std::optional<QString> regnom =
                FreeNumber(app_, QStringLiteral("REGNOM"), NextDiplNumber(app_, 0, groupId, 1), 0);
            number("REGNOM", regnom ? QVariant(*regnom) : QVariant());
            number("REGNOMF", regnom ? QVariant(digitsNumber(*regnom)) : QVariant());
            break;
        }
        case 1:
        case 2: {
            // Only the number of the document the group gives: a diploma or an upskilling
            // certificate, a driving school's certificate or one of profession.
            const GroupKind kind = groupKind(db_, groupId);
            const IssuedDocument document = options_.gradeSet == 2 ? vocationalDocument(kind)
                                            : kind == GroupKind::Dpo
                                                ? groupDocument(db_, kind, groupId, false, false)
                                                : IssuedDocument::RetrainingDiploma;
            const std::optional<QString> next = nextDocumentNumber(app_, document, groupId, 0);
            number(documentRule(document).number, next ? QVariant(*next) : QVariant());
            break;
        }
        default:
            break;
        }
        number("REGNOMMEDF", QStringLiteral("0"));
        number("gragd", russiaPosition);
        // The sex and the datives a card would propose, by the one rule set of names.
        const Sex sex = GuessSex(params[0].toString(), params[1].toString(), params[2].toString()) == 1
                            ? Sex::Female
                            : Sex::Male;
        number("polF", sex == Sex::Female ? 0 : -1);
        number("FamD", DeclineName(params[0].toString(), 0, sex));
        number("ImD", DeclineName(params[1].toString(), 1, sex));
        number("OtchD", DeclineName(params[2].toString(), 2, sex));
        QString marks;
        for (std::size_t i = 0; i < params.size(); ++i)
            marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        db_.execute(QStringLiteral("INSERT INTO SPSTUD (FAM, IM, OTCH, IDG%1) VALUES (%2)")
                        .arg(numbers, marks)
                        .toStdString(),
                    params);
        return db_.lastInsertId();
    }

    void addGrade(qint64 student, qint64 disciplineId, qint64 kind, const ImportColumn& column,
                  bool courseWork)
    {
        db_.execute(
            "INSERT INTO EXAM (ID, IDD, IDB, VidDokum, CH, kursovaya, Auto) VALUES (?, ?, ?, ?, ?, ?, 0)",
            {student, disciplineId, kind, options_.gradeSet,
             column.Hours.isEmpty() ? QVariant() : QVariant(column.Hours), courseWork ? -1 : 0});
        PlaceAfterSiblings(db_, Table::Grades, db_.lastInsertId());
    }

    // Fills the first emptied row of the discipline, else adds one.
    void fillGrade(qint64 student, qint64 disciplineId, qint64 kind, const ImportColumn& column,
                   bool courseWork)
    {
        const QVariant existing = db_.scalar(
            "SELECT IDE FROM EXAM WHERE ID = ? AND ifnull(VidDokum, 0) = ? AND IDD = ? AND IDB IS NULL AND "
            "ifnull(kursovaya, 0) = ? ORDER BY IDE LIMIT 1",
            {student, options_.gradeSet, disciplineId, courseWork ? -1 : 0});
        if (existing.isNull())
            addGrade(student, disciplineId, kind, column, courseWork);
        else
            db_.execute("UPDATE EXAM SET IDB = ? WHERE IDE = ?", {kind, existing});
    }

    void notFound(const ImportRow& row, int position, const QString& text, const QString& where) const
    {
        if (notFound_ && !text.isEmpty())
            notFound_->append(notFoundLine(row, static_cast<std::size_t>(position), text, where));
    }

    // True, naming the cell, when the student has this grade already, or an earlier cell of this
    // call gave it: a statement imported again adds nothing.
    bool repeatsGrade(const ImportRow& row, int position, const QString& student, qint64 disciplineId,
                      qint64 kind, bool courseWork, const QString& grade, const QString& where)
    {
        const QString key = QStringList{student, QString::number(disciplineId), QString::number(kind),
                                        courseWork ? QStringLiteral("1") : QStringLiteral("0")}
                                .join(u'|');
        if (const auto made = made_.constFind(key); made != made_.cend()) {
            notFound(row, position, grade,
                     where + QStringLiteral("повторяет строку ") + QString::number(*made));
            return true;
        }
        if (!student.startsWith(u'#') &&
            db_.first(
                "SELECT 1 FROM EXAM WHERE ID = ? AND IDD = ? AND IDB = ? AND ifnull(VidDokum, 0) = ? AND "
                "ifnull(kursovaya, 0) = ? LIMIT 1",
                {student.toLongLong(), disciplineId, kind, options_.gradeSet, courseWork ? -1 : 0})) {
            notFound(row, position, grade, where + QStringLiteral("эта оценка уже есть у студента"));
            return true;
        }
        made_.insert(key, row.sheetRow > 0 ? row.sheetRow : position + 1);
        return false;
    }

    int gradesOf(ImportRow& row, int position)
    {
        const QString groupName = row.cells.value(0).trimmed();
        const qint64 groupId = group(groupName);
        if (groupId < 1) {
            notFound(row, position, groupName, QStringLiteral("учебная группа"));
            return 0;
        }
        const QString surname = NameText(row.cells.value(1));
        const QString name = NameText(row.cells.value(2));
        const QString patronymic = NameText(row.cells.value(3));
        const QString named = QStringList{surname, name, patronymic}.join(u' ').simplified();
        qint64 student =
            db_.scalar("SELECT ID FROM SPSTUD WHERE IDG = ? AND ifnull(FAM, '') = ? COLLATE NOCASE AND "
                       "ifnull(IM, '') = ? COLLATE NOCASE AND ifnull(OTCH, '') = ? COLLATE NOCASE "
                       "ORDER BY ID LIMIT 1",
                       {groupId, surname, name, patronymic})
                .toLongLong();
        if (student == 0) {
            if (!options_.addStudents) {
                notFound(row, position, named,
                         notFoundWhere(QStringLiteral("студент группы «") + groupName + u'»', named));
                return 0;
            }
            // A totals row, or a name that mixes the alphabets, would be added as a student.
            const QString names[] = {surname, name, patronymic};
            if (std::any_of(std::begin(names), std::end(names), isTotalsName)) {
                notFound(row, position, named, QStringLiteral("не студент: в имени цифры или двоеточие"));
                return 0;
            }
            if (std::any_of(std::begin(names), std::end(names),
                            [](const QString& part) { return MixesAlphabets(part); })) {
                notFound(row, position, named,
                         QStringLiteral("новый студент; в тексте есть латинские буквы"));
                return 0;
            }
            if (!check_)
                student = addStudent(row, groupId);
        }
        // A student still to be added is told apart by the names.
        const QString studentKey = student != 0 ? QString::number(student) : u'#' + named.toUpper();
        bool cleared = false;
        // The student's grades of the set are cleared before the row's first write, never after it.
        auto beforeWrite = [&] {
            if (options_.clearGrades && !cleared) {
                db_.execute("UPDATE EXAM SET IDB = NULL WHERE ID = ? AND ifnull(VidDokum, 0) = ?",
                            {student, options_.gradeSet});
                cleared = true;
            }
        };
        int counter = 0;
        for (std::size_t p = firstDisciplineColumn; p < columns_.size(); ++p) {
            const int cell = static_cast<int>(p);
            const QString grade = row.cells.value(cell).trimmed();
            if (grade.isEmpty())
                continue;
            const ImportColumn& column = columns_[p];
            const ColumnDiscipline named = disciplineOf(column.Caption);
            qint64 disciplineId = discipline(named.name);
            const QString where =
                QStringLiteral("графа «") + column.Caption.trimmed() + QStringLiteral("»: ");
            if (disciplineId == 0 && !options_.addDisciplines) {
                // A cell the check marked was named by it.
                if (grade != noDisciplineMark)
                    notFound(row, position, grade,
                             where + QStringLiteral("такой дисциплины нет в базе данных"));
                row.cells[cell] = noDisciplineMark;
                continue;
            }
            if (isErrorText(grade)) {
                notFound(row, position, grade, where + QStringLiteral("в ячейке ошибка формулы"));
                continue;
            }
            // A text that names no kind of grade would be stored as a grade row without a grade.
            const qint64 kind = gradeKind(grade);
            if (kind == 0) {
                notFound(row, position, grade,
                         QStringLiteral("оценка по дисциплине «") + column.Caption.trimmed() + u'»');
                continue;
            }
            if (!options_.clearGrades && disciplineId != 0 &&
                repeatsGrade(row, position, studentKey, disciplineId, kind, named.courseWork, grade, where))
                continue;
            ++counter;
            if (check_)
                continue;
            beforeWrite();
            if (disciplineId == 0) {
                db_.execute("INSERT INTO SPPRED (NAIM, isNotPred) VALUES (?, 0)", {named.name});
                disciplineId = db_.lastInsertId();
                disciplines_.insert(lookupKey(named.name), disciplineId);
                addGrade(student, disciplineId, kind, column, named.courseWork);
            } else if (options_.clearGrades)
                fillGrade(student, disciplineId, kind, column, named.courseWork);
            else
                addGrade(student, disciplineId, kind, column, named.courseWork);
        }
        return counter;
    }

    AppState& app_;
    sql::Database& db_;
    const ImportColumnTable& columns_;
    GradeImportOptions options_;
    bool check_;
    QStringList* notFound_;
    QHash<QString, qint64> groups_;
    QHash<QString, qint64> kinds_;
    std::optional<std::vector<GradeKind>> written_; // read at the first grade no symbol or name gives
    QHash<QString, qint64> disciplines_;
    QHash<QString, int> made_; // the grades of this call, with the row that gave each
};

} // namespace

int checkGrades(AppState& app, const ImportColumnTable& columns, ImportRows& rows,
                const GradeImportOptions& options, QStringList* notFound)
{
    return GradeWriter(app, columns, options, true, notFound).run(rows);
}

int importGrades(AppState& app, const ImportColumnTable& columns, ImportRows rows,
                 const GradeImportOptions& options, QStringList* notFound)
{
    sql::Transaction transaction = app.db().transaction();
    const int written = GradeWriter(app, columns, options, false, notFound).run(rows);
    transaction.commit();
    return written;
}

} // namespace gv::import
