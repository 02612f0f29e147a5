#include "books/BookQuery.h"

#include "core/TextRoutines.h"
#include "platform/Prompts.h"

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace gv::books {

namespace {

QDate boundDate(const QString& text)
{
    QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        date = QDate::fromString(text.trimmed(), Qt::ISODate);
    return date;
}

bool pairSet(const FilterBounds& bounds, const std::optional<BoundSlots>& slots)
{
    return slots && !bounds[slots->from].isEmpty() && !bounds[slots->to].isEmpty();
}

// The registration number of the book's own kind, under the name the column table reads.
QString numberExpression(int kind)
{
    switch (kind) {
    case 2:
        return QStringLiteral("SPSTUD.regnomDoc");
    case 3:
        return QStringLiteral("SPSTUD.regnomSvid");
    default:
        return QStringLiteral("SPSTUD.REGNOM");
    }
}

const char* const rowFields =
    "SPGRUP.NAIM AS GR, SPSTUD.POST AS POST, SPSTUD.GETDIPL AS GETDIPL, SPSTUD.PRIL AS PRIL, "
    "SPSTUD.regnomUd AS regnomud, SPSTUD.DIPL AS DIPL, SPSTUD.FAM AS FAM, SPSTUD.IM AS IM, "
    "SPSTUD.OTCH AS OTCH, SPGRUP.Dat AS DatD, SPSTUD.Dat AS DatS, SPGRUP.Spec AS SPEC, "
    "SPGRUP.KVAL AS KVAL, COALESCE(SPSTUD.kvalStud, SPGRUP.KVAL) AS KVAL_l, "
    "COALESCE(NULLIF(TRIM(SPSTUD.ProfProgNamDop), ''), SPGRUP.ProfProgNamDopG) AS PROGDPO, "
    "COALESCE(NULLIF(TRIM(SPSTUD.NamKvalDpo), ''), SPGRUP.NamKvalDpoG) AS KVALDPO, "
    "SPSTUD.srokObDpo AS HOURSDPO, "
    "COALESCE(SPSTUD.dataGAKstud, SPGRUP.DatGAK) AS D_GAK, COALESCE(SPSTUD.prGAKstud, SPGRUP.PRGAK) AS "
    "PR_GAK, "
    "SPSTUD.PROTCH AS PROTCH, CASE WHEN SPSTUD.Otl <> 0 THEN 'С отличием' ELSE '' END AS OtlT, "
    "TRIM(CASE WHEN COALESCE(SPGRUP.PRIKAZNOM, '') <> '' THEN '№' || SPGRUP.PRIKAZNOM ELSE '' END || "
    "CASE WHEN SPGRUP.PRIKAZDAT IS NULL THEN '' ELSE ' от ' || strftime('%d.%m.%Y', SPGRUP.PRIKAZDAT) || ' "
    "г.' END) "
    "AS PROTCHVIP, "
    "SPSTUD.POSTMED AS POSTMED, SPSTUD.GETMED AS GETMED, SPSTUD.REGNOMMED AS REGNOMMED, SPSTUD.NOMMED AS "
    "NOMMED, "
    "SPGRUP.DatMed AS DatMed, SPGRUP.DatGAKMed AS DatGAKMed, SPGRUP.PRGAKMed AS PRGAKMed, SPMED.NAIM AS "
    "NAIMMED, "
    "SPSTUD.seriasvid AS seriasvid, SPSTUD.seriaprilsvid AS seriaprilsvid, SPSTUD.datesvid AS datesvid, "
    "SPSTUD.datasvidauto AS datasvidauto, SPSTUD.seriasvidauto AS seriasvidauto, SPSTUD.regnomAuto AS "
    "regnomauto, "
    "NULL AS ser";

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The NOMVYD rows that keep a deleted holder's row of a book; no column of SPSTUD is so named.
QString keptBookPole(int kind)
{
    return QStringLiteral("book") + QString::number(kind);
}

// The JSON keys of a kept row beside its columns' fields: the date the period filter reads and the
// grades by heading, both as they stood at deletion.
const QString keptDate = QStringLiteral("bookDate");
const QString keptGrades = QStringLiteral("bookGrades");

struct KeptRow
{
    qint64 id = 0;
    QJsonObject values;
};

// The rows kept of deleted holders that the group and the filter of a request take, by registration
// number; the number range is tried first and the period only without it, as for the living holders.
std::vector<KeptRow> keptRows(const sql::Database& db, const BookRequest& request)
{
    const BookKind& book = bookKind(request.kind);
    QString where = QStringLiteral("pole = ? AND bookRow IS NOT NULL");
    sql::Params params{keptBookPole(request.kind)};
    if (request.groupId > 0) {
        where += QStringLiteral(" AND IDG = ?");
        params.push_back(request.groupId);
    }
    if (pairSet(request.bounds, book.numberSlots)) {
        where += QStringLiteral(" AND nomer IS NOT NULL AND val(nomer) >= ? AND val(nomer) <= ?");
        params.push_back(sql::val(request.bounds[book.numberSlots->from]));
        params.push_back(sql::val(request.bounds[book.numberSlots->to]));
    } else if (pairSet(request.bounds, book.dateSlots)) {
        where += QStringLiteral(" AND json_extract(bookRow, '$.") + keptDate +
                 QStringLiteral("') >= ? AND "
                                "json_extract(bookRow, '$.") +
                 keptDate + QStringLiteral("') <= ?");
        params.push_back(boundDate(request.bounds[book.dateSlots->from]));
        params.push_back(boundDate(request.bounds[book.dateSlots->to]));
    }
    std::vector<KeptRow> kept;
    for (const sql::Row& row : db.select(utf8(QStringLiteral("SELECT IDNV, bookRow FROM NOMVYD WHERE ") +
                                              where + QStringLiteral(" ORDER BY val(nomer), nomer, IDNV")),
                                         params))
        kept.push_back(
            {row.integer(u"IDNV"), QJsonDocument::fromJson(row.text(u"bookRow").toUtf8()).object()});
    return kept;
}

// A total line ("Итого", "ВСЕГО часов ...") closes the grades as it closes the plan.
bool totalHeading(const QString& heading)
{
    return heading.startsWith(QStringLiteral("Итого"), Qt::CaseInsensitive) ||
           heading.startsWith(QStringLiteral("ВСЕГО"), Qt::CaseInsensitive);
}

// Discipline headings in the order of the plan the grades were copied from, the totals last; the
// headings without a place (older rows, a deleted holder's kept ones) follow in Russian order.
void planOrder(QStringList& headings, const QHash<QString, qint64>& place)
{
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(headings.begin(), headings.end(), [&](const QString& a, const QString& b) {
        const bool totalA = totalHeading(a);
        const bool totalB = totalHeading(b);
        if (totalA != totalB)
            return totalB;
        const auto placeA = place.constFind(a);
        const auto placeB = place.constFind(b);
        const bool placedA = placeA != place.constEnd();
        const bool placedB = placeB != place.constEnd();
        if (placedA != placedB)
            return placedA;
        if (placedA)
            return *placeA < *placeB;
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
}

} // namespace

BookCondition bookCondition(int kind, qint64 groupId, const FilterBounds& bounds)
{
    const BookKind& book = bookKind(kind);
    BookCondition condition;
    QStringList terms;
    if (groupId > 0) {
        terms.append(QStringLiteral("SPGRUP.IDG = ?"));
        condition.params.push_back(groupId);
    }
    // Kinds 0 and 1 try the number range first, the period only when the range does not apply.
    if (pairSet(bounds, book.numberSlots)) {
        const QString& field = book.numberField;
        terms.append(QStringLiteral("(%1 IS NOT NULL AND val(%1) >= ? AND val(%1) <= ?)").arg(field));
        condition.params.push_back(sql::val(bounds[book.numberSlots->from]));
        condition.params.push_back(sql::val(bounds[book.numberSlots->to]));
    } else if (pairSet(bounds, book.dateSlots)) {
        terms.append(QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(book.dateField));
        condition.params.push_back(boundDate(bounds[book.dateSlots->from]));
        condition.params.push_back(boundDate(bounds[book.dateSlots->to]));
    }
    terms.append(book.presence);
    condition.where = terms.join(QStringLiteral(" AND "));
    return condition;
}

QString filterCaption(int kind, const FilterBounds& bounds)
{
    const BookKind& book = bookKind(kind);
    if (pairSet(bounds, book.numberSlots))
        return QStringLiteral(" - Фильтр по рег.номеру") +
               (kind == 2 ? QStringLiteral(" док. переподготовки") : QString()) + QStringLiteral(": ") +
               bounds[book.numberSlots->from] + u'-' + bounds[book.numberSlots->to];
    if (pairSet(bounds, book.dateSlots))
        return QStringLiteral(" - Фильтр по дате выдачи: ") + bounds[book.dateSlots->from] + u'-' +
               bounds[book.dateSlots->to];
    return {};
}

void clearFilter(FilterBounds& bounds, int kind)
{
    int first = 0;
    int last = -1;
    switch (kind) {
    case 0:
    case 5:
        first = 0, last = 3;
        break;
    case 1:
        first = 4, last = 7;
        break;
    case 2:
        first = 8, last = 9;
        break;
    case 3:
        first = 10, last = 13;
        break;
    case 6:
        first = 12, last = 13;
        break;
    default:
        break;
    }
    for (int slot = first; slot <= last; ++slot)
        bounds[slot].clear();
}

QStringList BookTable::captions() const
{
    QStringList list;
    for (const BookColumn& column : columns)
        list.append(column.caption);
    return list;
}

QString BookTable::toolTip(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(cells.size()) || column < 0 ||
        column >= static_cast<int>(columns.size()))
        return {};
    const QStringList& line = cells[static_cast<std::size_t>(row)];
    QString names = QStringList{line.value(1), line.value(2), line.value(3)}.join(u' ');
    const BookColumn& shown = columns[static_cast<std::size_t>(column)];
    const QString text = line.value(column);
    if (shown.grade)
        return sql::val(QString(text).replace(u',', u'.')) > 0 ? names + QStringLiteral(", ") + shown.caption
                                                               : QString();
    // The columns after the grades count as one entry less per grade but the first.
    const int entry = column < gradeFirst ? column + 1 : column + 1 - std::max(gradeCount - 1, 0);
    if (entry <= 4 || shown.field.isEmpty() || text.trimmed().isEmpty())
        return {};
    return names;
}

QString shownText(const QVariant& value)
{
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    QString text;
    if (value.metaType().id() == QMetaType::QDate)
        text = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    else if (value.metaType().id() == QMetaType::Double)
        text = QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    else
        text = value.toString();
    if (text.size() == 10 && isoDate.match(text).hasMatch())
        text = QDate::fromString(text, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

std::unordered_set<qint64> gradedStudents(const sql::Database& db, const QString& where,
                                          const sql::Params& params, int gradeSet, const QString& gradeTerm)
{
    sql::Params all = params;
    all.push_back(gradeSet);
    const std::vector<sql::Row> rows = db.select(
        utf8(QStringLiteral(
                 "SELECT DISTINCT EXAM.ID AS sid FROM EXAM INNER JOIN SPSTUD ON EXAM.ID = SPSTUD.ID "
                 "INNER JOIN SPGRUP ON SPSTUD.IDG = SPGRUP.IDG "
                 "INNER JOIN SPBALL ON EXAM.IDB = SPBALL.IDB "
                 "INNER JOIN SPPRED ON EXAM.IDD = SPPRED.IDD WHERE ") +
             where + QStringLiteral(" AND EXAM.VidDokum = ? AND SPPRED.isNotPred <> 2") +
             (gradeTerm.isEmpty() ? QString() : QStringLiteral(" AND ") + gradeTerm)),
        all);
    std::unordered_set<qint64> graded;
    for (const sql::Row& row : rows)
        graded.insert(row.integer(u"sid"));
    return graded;
}

GradePivot pivotGrades(const sql::Database& db, const QString& where, const sql::Params& params, int gradeSet,
                       const QString& gradeTerm, int maxHeadings)
{
    sql::Params all = params;
    all.push_back(gradeSet);
    const QString joins = QStringLiteral("FROM EXAM INNER JOIN SPSTUD ON EXAM.ID = SPSTUD.ID "
                                         "INNER JOIN SPGRUP ON SPSTUD.IDG = SPGRUP.IDG "
                                         "INNER JOIN SPBALL ON EXAM.IDB = SPBALL.IDB "
                                         "INNER JOIN SPPRED ON EXAM.IDD = SPPRED.IDD WHERE ") +
                          where + QStringLiteral(" AND EXAM.VidDokum = ? AND SPPRED.isNotPred <> 2") +
                          (gradeTerm.isEmpty() ? QString() : QStringLiteral(" AND ") + gradeTerm);
    // Too many headings are found before any grade is read: the scan of the distinct headings stops
    // at the first one past the limit, so that a book of all groups asks at once.
    if (maxHeadings >= 0) {
        all.push_back(maxHeadings + 1);
        const std::vector<sql::Row> headings = db.select(
            utf8(QStringLiteral("SELECT DISTINCT (SPPRED.NAIM || ' (' || ifnull(EXAM.CH, '') || ')') COLLATE "
                                "BINARY AS h ") +
                 joins + QStringLiteral(" AND SPPRED.NAIM IS NOT NULL LIMIT ?")),
            all);
        all.pop_back();
        if (static_cast<int>(headings.size()) > maxHeadings) {
            GradePivot pivot;
            pivot.tooMany = true; // the book then lists its students by name alone
            return pivot;
        }
    }
    const std::vector<sql::Row> rows = db.select(
        utf8(QStringLiteral("SELECT EXAM.ID AS sid, SPPRED.NAIM AS dis, EXAM.CH AS ch, SPBALL.OCEN AS ocen, "
                            "EXAM.SORT AS place "
                            "FROM EXAM INNER JOIN SPSTUD ON EXAM.ID = SPSTUD.ID "
                            "INNER JOIN SPGRUP ON SPSTUD.IDG = SPGRUP.IDG "
                            "INNER JOIN SPBALL ON EXAM.IDB = SPBALL.IDB "
                            "INNER JOIN SPPRED ON EXAM.IDD = SPPRED.IDD WHERE ") +
             where + QStringLiteral(" AND EXAM.VidDokum = ? AND SPPRED.isNotPred <> 2") +
             (gradeTerm.isEmpty() ? QString() : QStringLiteral(" AND ") + gradeTerm) +
             QStringLiteral(" ORDER BY EXAM.IDE")),
        all);
    struct Grade
    {
        qint64 student;
        int heading;
        QString symbol;
    };
    GradePivot pivot;
    QStringList headings;
    QHash<QString, int> headingIndex;
    QHash<QString, qint64> place; // the heading's first line in a student's grades
    std::vector<Grade> found;
    found.reserve(rows.size());
    for (const sql::Row& row : rows) {
        const qint64 student = row.integer(u"sid");
        pivot.graded.insert(student);
        if (row.isNull(u"dis"))
            continue;
        const QString heading = row.text(u"dis") + QStringLiteral(" (") + row.text(u"ch") + u')';
        auto at = headingIndex.constFind(heading);
        if (at == headingIndex.constEnd()) {
            at = headingIndex.insert(heading, static_cast<int>(headings.size()));
            headings.append(heading);
        }
        // A line without its place in the list (an older row) follows the placed ones.
        if (!row.isNull(u"place"))
            if (const qint64 line = row.integer(u"place");
                !place.contains(heading) || line < place.value(heading))
                place.insert(heading, line);
        found.push_back({student, *at, row.text(u"ocen")});
    }
    pivot.headings = headings;
    planOrder(pivot.headings, place);
    pivot.places = place;
    std::vector<int> column(headings.size());
    for (int i = 0; i < static_cast<int>(pivot.headings.size()); ++i)
        column[headingIndex.value(pivot.headings[i])] = i;
    for (const Grade& grade : found) {
        std::vector<QString>& cells = pivot.grades[grade.student];
        if (cells.empty())
            cells.resize(pivot.headings.size());
        QString& cell = cells[column[grade.heading]];
        if (cell.isNull())
            cell = grade.symbol.isNull() ? QStringLiteral("") : grade.symbol;
    }
    return pivot;
}

std::vector<QString> keepBookRows()
{
    std::vector<QString> statements;
    for (int kind : bookKinds()) {
        const BookKind& book = bookKind(kind);
        QStringList pairs;
        for (const BookColumn& column : book.columns)
            if (!column.field.isEmpty())
                pairs << u'\'' + column.field + QStringLiteral("', ") + column.field;
        QString kept;
        if (book.dateSlots) {
            pairs << u'\'' + keptDate + QStringLiteral("', ") + keptDate;
            kept += QStringLiteral(", ") + book.dateField + QStringLiteral(" AS ") + keptDate;
        }
        // His grades go with him: the first under each heading, as the book pivots them.
        if (book.gradeSet) {
            pairs << u'\'' + keptGrades + QStringLiteral("', json(") + keptGrades + u')';
            kept += QStringLiteral(", (SELECT json_group_object(h, o) FROM (SELECT SPPRED.NAIM || ' (' || "
                                   "ifnull(EXAM.CH, '') || ')' AS h, ifnull(SPBALL.OCEN, '') AS o, "
                                   "min(EXAM.IDE) FROM EXAM INNER JOIN SPBALL ON EXAM.IDB = SPBALL.IDB "
                                   "INNER JOIN SPPRED ON EXAM.IDD = SPPRED.IDD WHERE EXAM.ID = ?1 AND "
                                   "EXAM.VidDokum = ") +
                    QString::number(*book.gradeSet) +
                    QStringLiteral(" AND SPPRED.isNotPred <> 2 AND SPPRED.NAIM IS NOT NULL") +
                    (book.gradeTerm.isEmpty() ? QString() : QStringLiteral(" AND ") + book.gradeTerm) +
                    QStringLiteral(" GROUP BY h)) AS ") + keptGrades;
        }
        statements.push_back(
            QStringLiteral("INSERT INTO NOMVYD (pole, nomer, FIO, IDG, dateDel, bookRow) SELECT '") +
            keptBookPole(kind) +
            QStringLiteral("', trim(REGNOM), trim(ifnull(FAM, '') || ' ' || ifnull(IM, '') || ' ' || "
                           "ifnull(OTCH, '')), IDG, date('now', 'localtime'), json_object(") +
            pairs.join(QStringLiteral(", ")) + QStringLiteral(") FROM (SELECT SPSTUD.IDG AS IDG, ") +
            numberExpression(kind) + QStringLiteral(" AS REGNOM, ") + QString::fromUtf8(rowFields) + kept +
            QStringLiteral(" FROM SPSTUD INNER JOIN SPGRUP ON SPSTUD.IDG = SPGRUP.IDG LEFT JOIN SPMED ON "
                           "SPMED.IDM = SPGRUP.IDM WHERE SPSTUD.ID = ?1 AND ") +
            book.presence + u')');
    }
    return statements;
}

BookTable loadBook(const sql::Database& db, const BookRequest& request, Prompts& prompts)
{
    const BookKind& book = bookKind(request.kind);
    const BookCondition condition = bookCondition(request.kind, request.groupId, request.bounds);
    const QString from = QStringLiteral(" FROM SPSTUD INNER JOIN SPGRUP ON SPSTUD.IDG = SPGRUP.IDG ");

    const std::vector<sql::Row> students =
        db.select(utf8(QStringLiteral("SELECT SPSTUD.ID AS id, ") + numberExpression(request.kind) +
                       QStringLiteral(" AS REGNOM, ") + QString::fromUtf8(rowFields) + from +
                       QStringLiteral("LEFT JOIN SPMED ON SPMED.IDM = SPGRUP.IDM WHERE ") + condition.where +
                       QStringLiteral(" ORDER BY SPSTUD.FAM, SPSTUD.IM, SPSTUD.OTCH, SPSTUD.ID")),
                  condition.params);

    GradePivot pivot;
    bool tooMany = false;
    if (book.gradeSet) {
        if (request.withGrades) {
            pivot = pivotGrades(db, condition.where, condition.params, *book.gradeSet, book.gradeTerm,
                                maxGradeColumns);
            tooMany = pivot.tooMany;
        } else {
            pivot.graded =
                gradedStudents(db, condition.where, condition.params, *book.gradeSet, book.gradeTerm);
        }
        if (tooMany) {
            const Answer answer =
                prompts.show({.text = QStringLiteral(
                                  "К сожалению, нет возможности отобразить в книге регистрации список "
                                  "дисциплин с оценками, поскольку количество дисциплин слишком большое. "
                                  "Сформировать книгу регистрации без дисциплин и оценок?"),
                              .icon = Icon::Critical,
                              .buttons = Buttons::YesNo});
            if (answer != Answer::Yes) {
                BookTable empty;
                empty.columns.assign(book.columns.begin(), book.columns.end());
                empty.gradeFirst = book.gradePosition;
                return empty;
            }
        }
    }
    const std::vector<KeptRow> kept = keptRows(db, request);
    // A kept row's headings join the living ones, so that his grades show in their columns.
    QStringList headings = pivot.headings;
    bool keptGraded = false;
    if (book.gradeSet && request.withGrades && !tooMany) {
        for (const KeptRow& row : kept) {
            const QJsonObject own = row.values.value(keptGrades).toObject();
            keptGraded = keptGraded || !own.isEmpty();
            for (auto at = own.begin(); at != own.end(); ++at)
                if (!headings.contains(at.key()))
                    headings.append(at.key());
        }
        planOrder(headings, pivot.places);
    }
    std::vector<int> livingPlace;
    for (const QString& heading : pivot.headings)
        livingPlace.push_back(static_cast<int>(headings.indexOf(heading)));
    const auto& grades = pivot.grades;
    const auto& graded = pivot.graded;
    const bool showGrades =
        book.gradeSet && request.withGrades && !tooMany && (!graded.empty() || keptGraded);

    BookTable table;
    const int position = book.gradePosition;
    table.columns.assign(book.columns.begin(),
                         book.columns.begin() + std::min<size_t>(position, book.columns.size()));
    table.gradeFirst = static_cast<int>(table.columns.size());
    if (showGrades)
        for (const QString& heading : headings)
            table.columns.push_back({.caption = QString(heading).replace(u'_', u'.'),
                                     .field = heading,
                                     .divisor = 20,
                                     .minWidth = 300,
                                     .align = ColumnAlign::Centre,
                                     .sort = skNumber,
                                     .grade = true});
    table.gradeCount = showGrades ? static_cast<int>(headings.size()) : 0;
    table.columns.insert(table.columns.end(),
                         book.columns.begin() + std::min<size_t>(position, book.columns.size()),
                         book.columns.end());

    auto addRow = [&](const sql::Row& row) {
        const qint64 id = row.integer(u"id");
        QStringList cells;
        cells.reserve(static_cast<int>(table.columns.size()));
        const auto own = grades.find(id);
        std::vector<QString> symbols(headings.size());
        if (own != grades.end())
            for (std::size_t i = 0; i < own->second.size(); ++i)
                symbols[livingPlace[i]] = own->second[i];
        int grade = 0;
        for (const BookColumn& column : table.columns) {
            if (column.grade) {
                cells.append(u' ' + symbols[grade]);
                ++grade;
            } else {
                cells.append(column.field.isEmpty() ? QString() : shownText(row.value(column.field)));
            }
        }
        table.ids.push_back(id);
        table.cells.push_back(cells);
    };
    // Those with grades of the set first, then the others; both keep the order by name.
    const bool gradedFirst = book.gradeSet && !tooMany && !graded.empty();
    table.ids.reserve(students.size());
    table.cells.reserve(students.size());
    for (const sql::Row& row : students)
        if (!gradedFirst || graded.count(row.integer(u"id")))
            addRow(row);
    if (gradedFirst)
        for (const sql::Row& row : students)
            if (!graded.count(row.integer(u"id")))
                addRow(row);
    // The rows kept of deleted holders follow the living ones, each under a key of its own below
    // zero, so that no student is taken for it.
    for (const KeptRow& row : kept) {
        const QJsonObject own = row.values.value(keptGrades).toObject();
        QStringList cells;
        for (const BookColumn& column : table.columns) {
            if (column.grade)
                cells.append(u' ' + own.value(column.field).toString());
            else
                cells.append(column.field.isEmpty() ? QString()
                                                    : shownText(row.values.value(column.field).toVariant()));
        }
        table.ids.push_back(-row.id);
        table.cells.push_back(cells);
    }
    return table;
}

} // namespace gv::books
