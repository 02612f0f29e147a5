#include "lists/Grades.h"

#include "lists/Command.h"

namespace gv::lists {

namespace {

const QString cyrillicCross = QStringLiteral("х");
const QString latinCross = QStringLiteral("x");

QString symbolOf(Ball ball)
{
    switch (ball) {
    case Ball::Credit:
        return QStringLiteral("+");
    case Ball::Cross:
        return cyrillicCross;
    default:
        return QString::number(static_cast<int>(ball));
    }
}

QString wordAfter(Ball ball)
{
    switch (ball) {
    case Ball::Three:
    case Ball::Four:
        return QStringLiteral(" балла");
    case Ball::Five:
        return QStringLiteral(" баллов");
    default:
        return {};
    }
}

bool kindFound(AppState& app, Ball ball, qint64& kind)
{
    const std::optional<qint64> found = gradeKindOf(app.db(), ball);
    if (!found) {
        app.prompts.inform(
            QStringLiteral("Такая оценка не найдена в справочнике \"Виды оценок\". Сначала введите "
                           "виды оценок. Необходимо, чтобы в справочнике были оценки с баллами 3, 4, "
                           "5, зачет помечается знаком + (плюс) в графе \"Балл\"."));
        return false;
    }
    kind = *found;
    return true;
}

QString setCondition(GradeSet set)
{
    if (set.allSets)
        return QStringLiteral(" AND ?2=?2");
    return set.withUnset ? QStringLiteral(" AND (VidDokum=?2 OR VidDokum IS NULL)")
                         : QStringLiteral(" AND VidDokum=?2");
}

} // namespace

QString ballName(Ball ball)
{
    switch (ball) {
    case Ball::Credit:
        return QStringLiteral("\"зачтено\"");
    case Ball::Cross:
        return QStringLiteral("\"X\"");
    default:
        return QString::number(static_cast<int>(ball));
    }
}

std::optional<qint64> gradeKindOf(const sql::Database& db, Ball ball)
{
    QStringList symbols{symbolOf(ball)};
    if (ball == Ball::Cross)
        symbols.append(latinCross);
    for (const QString& symbol : symbols) {
        const QVariant kind =
            db.scalar("SELECT IDB FROM SPBALL WHERE OCEN=?1 ORDER BY IDB LIMIT 1", {symbol});
        if (!kind.isNull() && kind.toLongLong() > 0)
            return kind.toLongLong();
    }
    return std::nullopt;
}

bool setBallForStudent(AppState& app, Ball ball, qint64 studentId, const QString& fullName, GradeSet set)
{
    if (studentId <= 0)
        return false;
    const std::string graded =
        (QStringLiteral("SELECT count(*) FROM EXAM WHERE ID=?1 AND IDB>0") + setCondition(set)).toStdString();
    if (app.db().scalar(graded, {studentId, set.code}).toLongLong() > 0 &&
        !askQuestion(app.prompts,
                     QStringLiteral("У студента ") + fullName.trimmed() +
                         QStringLiteral(" введены итоговые оценки, установить у всех дисциплин оценку ") +
                         ballName(ball) + wordAfter(ball) + QStringLiteral("?")))
        return false;
    qint64 kind = 0;
    if (!kindFound(app, ball, kind))
        return false;
    // Only the window's own grade set: the student's grades of other documents stay.
    const std::string update =
        (QStringLiteral("UPDATE EXAM SET IDB=?3 WHERE ID=?1") + setCondition(set)).toStdString();
    return writeAll(app, QStringLiteral("Не удалось записать оценки"), [&](sql::Database& db) {
        db.execute(update, {studentId, set.code, kind});
    });
}

bool setBallForRows(AppState& app, Ball ball, const std::vector<qint64>& gradeRows)
{
    if (gradeRows.empty())
        return false;
    qint64 kind = 0;
    if (!kindFound(app, ball, kind))
        return false;
    return writeAll(app, QStringLiteral("Не удалось записать оценки"), [&](sql::Database& db) {
        for (const qint64 row : gradeRows)
            db.execute("UPDATE EXAM SET IDB=?1 WHERE IDE=?2", {kind, row});
    });
}

QString ballHintNoStudents(Ball ball)
{
    return QStringLiteral("Эта кнопка позволяет поставить оценку ") + ballName(ball) +
           QStringLiteral(
               " по всем дисциплинам выбранному студенту, либо только по одной выбранной дисциплине. "
               "Однако, сейчас список студентов пуст.");
}

QString ballHintNoGrades(Ball ball)
{
    return QStringLiteral("Эта кнопка позволяет поставить оценку ") + ballName(ball) +
           QStringLiteral(" по выбранной дисциплине. Однако, сейчас список итоговых оценок пуст.");
}

QString ballHintWrongList(Ball ball)
{
    return QStringLiteral(
               "Выделите нужную строку в списке студентов или в списке итоговых оценок и нажмите эту "
               "кнопку заново, чтобы поставить оценку ") +
           ballName(ball) +
           QStringLiteral(
               " либо по всем дисциплинам выбранному студенту, либо только по выбранной дисциплине.");
}

void ensureBaseBalls(AppState& app)
{
    const std::pair<QString, QString> base[] = {
        {cyrillicCross, cyrillicCross},
        {QStringLiteral("5"), QStringLiteral("отлично")},
        {QStringLiteral("4"), QStringLiteral("хорошо")},
        {QStringLiteral("3"), QStringLiteral("удовлетворительно")},
        {QStringLiteral("+"), QStringLiteral("зачтено")},
    };
    // Runs at every opening of a list window: a failure is logged, never shown.
    try {
        sql::Database& db = app.db();
        sql::Transaction transaction = db.transaction();
        for (const auto& [symbol, name] : base) {
            const QString other = symbol == cyrillicCross ? latinCross : symbol;
            if (db.scalar("SELECT count(*) FROM SPBALL WHERE OCEN=?1 OR OCEN=?2", {symbol, other})
                    .toLongLong() == 0)
                db.execute("INSERT INTO SPBALL (OCEN, NAIM) VALUES (?1, ?2)", {symbol, name});
        }
        transaction.commit();
    } catch (const sql::Error& error) {
        app.log.failure(QStringLiteral("Базовые виды оценок: ") + error.message());
    }
}

} // namespace gv::lists
