#include "lists/PlanCopy.h"

#include "lists/Command.h"

namespace gv::lists {

namespace {

qint64 count(const sql::Database& db, std::string_view sql, const sql::Params& params)
{
    return db.scalar(sql, params).toLongLong();
}

// Inserts the plan of the student's own group into one grade set, in plan order. Examination
// lines go into set 0 only when `skipExams`.
void insertPlan(sql::Database& db, qint64 studentId, int set, bool skipExams)
{
    db.execute(
        std::string("INSERT INTO EXAM (IDD, ID, CH, NAIM, IDZ, kursovaya, VidDokum, Auto) "
                    "SELECT SPNAGR.IDD, SPSTUD.ID, SPNAGR.CH, SPNAGR.NAIM, SPNAGR.IDZ, SPNAGR.kursovaya, ?2, "
                    "SPNAGR.Auto FROM SPNAGR JOIN SPSTUD ON SPNAGR.IDG=SPSTUD.IDG ") +
            (skipExams ? "JOIN SPPRED ON SPNAGR.IDD=SPPRED.IDD WHERE SPSTUD.ID=?1 AND "
                         "coalesce(SPPRED.isNotPred, 0)<>2 "
                       : "WHERE SPSTUD.ID=?1 ") +
            "ORDER BY SPNAGR.SORT, SPNAGR.IDN",
        {studentId, set});
}

void insertPractice(sql::Database& db, qint64 studentId)
{
    db.execute(
        "INSERT INTO EXAM_PRAK (ID, typePr, kindActiv, means) SELECT SPSTUD.ID, SPNAGR_PRAK.typePr, "
        "SPNAGR_PRAK.kindActiv, SPNAGR_PRAK.means FROM SPNAGR_PRAK JOIN SPSTUD ON SPNAGR_PRAK.IDG=SPSTUD.IDG "
        "WHERE SPSTUD.ID=?1 ORDER BY SPNAGR_PRAK.IDNP",
        {studentId});
}

// New rows stand in the order they were inserted. Only the student's rows are looked at: the whole
// table would be read once per student of a group.
void closingSort(sql::Database& db, qint64 studentId)
{
    db.execute("UPDATE EXAM SET SORT=IDE WHERE ID=?1 AND (SORT=0 OR SORT IS NULL)", {studentId});
}

// The add stage: only the plan lines (and practice lines) the student lacks.
void addMissing(sql::Database& db, qint64 studentId, qint64 groupId, const std::vector<int>& sets,
                bool practice)
{
    const std::vector<sql::Row> lines =
        db.select("SELECT SPNAGR.*, SPPRED.isNotPred FROM SPNAGR JOIN SPPRED ON SPNAGR.IDD=SPPRED.IDD "
                  "WHERE SPNAGR.IDG=?1 ORDER BY SPNAGR.SORT, SPNAGR.IDN",
                  {groupId});
    for (const sql::Row& line : lines) {
        bool allowed = true;
        for (const int set : sets) {
            QString present =
                QStringLiteral("SELECT count(*) FROM EXAM WHERE ID=?1 AND VidDokum=?2 AND IDD=?3 AND "
                               "kursovaya=?4");
            sql::Params params{studentId, set, line.value(u"IDD"), line.value(u"kursovaya")};
            const auto match = [&](const char* field) {
                const QVariant value = line.value(QString::fromUtf8(field));
                if (value.isNull()) {
                    present +=
                        QStringLiteral(" AND ") + QString::fromUtf8(field) + QStringLiteral(" IS NULL");
                } else {
                    params.push_back(value);
                    present += QStringLiteral(" AND ") + QString::fromUtf8(field) + QStringLiteral("=?") +
                               QString::number(params.size());
                }
            };
            if (!line.isNull(u"IDZ")) {
                params.push_back(line.value(u"IDZ"));
                present += QStringLiteral(" AND IDZ=?") + QString::number(params.size());
            }
            match("CH");
            match("NAIM");
            if (count(db, present.toStdString(), params) > 0)
                continue;
            if (line.integer(u"isNotPred") == 2 &&
                count(db,
                      "SELECT count(*) FROM EXAM JOIN SPPRED ON EXAM.IDD=SPPRED.IDD WHERE EXAM.ID=?1 AND "
                      "EXAM.VidDokum=0 AND SPPRED.isNotPred=2",
                      {studentId}) > 0)
                allowed = false;
            if (!allowed)
                break;
            db.execute("INSERT INTO EXAM (ID, IDD, NAIM, CH, IDZ, kursovaya, Auto, VidDokum, SORT) VALUES "
                       "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, (SELECT coalesce(max(SORT), 0)+1 FROM EXAM))",
                       {studentId, line.value(u"IDD"), line.value(u"NAIM"), line.value(u"CH"),
                        line.value(u"IDZ"), line.value(u"kursovaya"), line.value(u"Auto"), set});
        }
    }
    if (!practice)
        return;
    for (const sql::Row& line :
         db.select("SELECT * FROM SPNAGR_PRAK WHERE IDG=?1 ORDER BY IDNP", {groupId})) {
        const qint64 present = count(
            db,
            "SELECT count(*) FROM EXAM_PRAK WHERE ID=?1 AND typePr IS ?2 AND kindActiv IS ?3 AND means IS ?4",
            {studentId, line.value(u"typePr"), line.value(u"kindActiv"), line.value(u"means")});
        if (present == 0)
            db.execute("INSERT INTO EXAM_PRAK (ID, typePr, kindActiv, means) VALUES (?1, ?2, ?3, ?4)",
                       {studentId, line.value(u"typePr"), line.value(u"kindActiv"), line.value(u"means")});
    }
}

QString quotedGroupName(const sql::Database& db, qint64 groupId)
{
    return QStringLiteral("\"") + db.scalar("SELECT NAIM FROM SPGRUP WHERE IDG=?1", {groupId}).toString() +
           QStringLiteral("\"");
}

void copyGroupRows(sql::Database& db, qint64 source, qint64 target, bool withPractice)
{
    const std::vector<sql::Row> lines =
        db.select("SELECT SPNAGR.*, SPPRED.isNotPred FROM SPNAGR JOIN SPPRED ON SPNAGR.IDD=SPPRED.IDD "
                  "WHERE SPNAGR.IDG=?1 ORDER BY SPNAGR.SORT, SPNAGR.IDN",
                  {source});
    for (const sql::Row& line : lines) {
        if (line.integer(u"isNotPred") == 2 &&
            count(db,
                  "SELECT count(*) FROM SPNAGR JOIN SPPRED ON SPNAGR.IDD=SPPRED.IDD WHERE SPNAGR.IDG=?1 AND "
                  "SPPRED.isNotPred=2",
                  {target}) > 0)
            continue;
        db.execute("INSERT INTO SPNAGR (IDG, IDD, NAIM, CH, IDZ, kursovaya, Auto) VALUES (?1, ?2, ?3, ?4, "
                   "?5, ?6, ?7)",
                   {target, line.value(u"IDD"), line.value(u"NAIM"), line.value(u"CH"), line.value(u"IDZ"),
                    line.value(u"kursovaya"), line.value(u"Auto")});
        db.execute("UPDATE SPNAGR SET SORT=IDN WHERE IDN=?1", {db.lastInsertId()});
    }
    if (withPractice)
        db.execute(
            "INSERT INTO SPNAGR_PRAK (IDG, typePr, kindActiv, means) SELECT ?2, typePr, kindActiv, means "
            "FROM SPNAGR_PRAK WHERE IDG=?1 ORDER BY IDNP",
            {source, target});
}

} // namespace

void copyPlanToStudent(sql::Database& db, qint64 studentId, qint64 groupId, const CopyMode& mode)
{
    const bool allSets = mode.gradeSetChoice == 0;
    const std::vector<int> sets =
        allSets ? std::vector<int>{0, 1, 2} : std::vector<int>{mode.gradeSetChoice - 1};
    const bool practice = mode.gradeSetChoice <= 1;

    qint64 rows =
        allSets ? count(db, "SELECT count(*) FROM EXAM WHERE ID=?1", {studentId})
                : count(db, "SELECT count(*) FROM EXAM WHERE ID=?1 AND VidDokum=?2", {studentId, sets[0]});
    if (practice)
        rows += count(db, "SELECT count(*) FROM EXAM_PRAK WHERE ID=?1", {studentId});
    if (rows > 0 && mode.addMissing) {
        addMissing(db, studentId, groupId, sets, practice);
        return;
    }
    if (rows > 0) {
        for (const int set : sets)
            db.execute("DELETE FROM EXAM WHERE ID=?1 AND VidDokum=?2", {studentId, set});
        if (practice)
            db.execute("DELETE FROM EXAM_PRAK WHERE ID=?1", {studentId});
    }
    for (const int set : sets)
        insertPlan(db, studentId, set, allSets && set != 0);
    if (practice)
        insertPractice(db, studentId);
    closingSort(db, studentId);
}

bool copyPlanForStudent(AppState& app, qint64 studentId, qint64 comboGroupId, int gradeSet, bool withPractice)
{
    const QString practiceWords =
        withPractice ? QStringLiteral(" и перечень сведений о практиках") : QString();
    sql::Database& db = app.db();
    // The copy reaches this one student: the question names him and the command for a whole group.
    const QString name =
        db.scalar("SELECT trim(coalesce(FAM, '') || ' ' || coalesce(IM, '') || ' ' || coalesce(OTCH, '')) "
                  "FROM SPSTUD WHERE ID=?1",
                  {studentId})
            .toString();
    if (!askQuestion(app.prompts, QStringLiteral("Скопировать перечень дисциплин") + practiceWords +
                                      QStringLiteral(" из учебного плана студенту \"") + name +
                                      QStringLiteral("\"?\r\nВсей группе план копирует кнопка \"Скопировать "
                                                     "из учебного плана в итоговые оценки\" в окне "
                                                     "\"Учебный план\".")))
        return false;
    const qint64 grades =
        count(db, "SELECT count(*) FROM EXAM WHERE ID=?1 AND VidDokum=?2", {studentId, gradeSet});
    const qint64 practices =
        withPractice ? count(db, "SELECT count(*) FROM EXAM_PRAK WHERE ID=?1", {studentId}) : 0;
    bool clear = false;
    bool add = false;
    if (grades > 0 || practices > 0) {
        const QString text =
            QStringLiteral("Список дисциплин с оценками") +
            (withPractice ? QStringLiteral(" и/или список сведений о практиках") : QString()) +
            QStringLiteral(" у данного студента не пуст.\r\n\"Да\"- удалить существующие записи и "
                           "выполнить копирование из учебного плана,\r\n\"Нет\" - добавить "
                           "недостающие строки из учебного плана к существующим записям.");
        // "Да" deletes the student's grades: one Enter must not do that.
        clear = askQuestion(app.prompts, text, Answer::No);
        add = !clear;
    }
    return writeAll(app, QStringLiteral("Не удалось скопировать учебный план"), [&](sql::Database& db) {
        if (add) {
            copyPlanToStudent(db, studentId, comboGroupId,
                              {.addMissing = true, .gradeSetChoice = gradeSet + 1});
            return;
        }
        if (clear) {
            db.execute("DELETE FROM EXAM WHERE ID=?1 AND VidDokum=?2", {studentId, gradeSet});
            if (withPractice)
                db.execute("DELETE FROM EXAM_PRAK WHERE ID=?1", {studentId});
        }
        insertPlan(db, studentId, gradeSet, false);
        if (withPractice)
            insertPractice(db, studentId);
        closingSort(db, studentId);
    });
}

bool copyPlanToGroup(AppState& app, qint64 groupId,
                     const std::function<std::optional<CopyMode>()>& chooseMode)
{
    sql::Database& db = app.db();
    const QString prefix = QStringLiteral("В выбранной группе ") + quotedGroupName(db, groupId);
    if (count(db, "SELECT count(*) FROM SPNAGR WHERE IDG=?1", {groupId}) == 0) {
        app.prompts.warn(prefix + QStringLiteral(" не заполнен учебный план. Копирование невозможно."));
        return false;
    }
    if (count(db, "SELECT count(*) FROM SPSTUD WHERE IDG=?1", {groupId}) == 0) {
        app.prompts.warn(prefix + QStringLiteral(" нет студентов. Копирование невозможно."));
        return false;
    }
    const std::optional<CopyMode> mode = chooseMode();
    if (!mode)
        return false;
    const std::vector<sql::Row> students =
        app.db().select("SELECT ID FROM SPSTUD WHERE IDG=?1 ORDER BY ID", {groupId});
    if (students.empty()) {
        app.prompts.inform(QStringLiteral("Нет данных об учащихся. Копирование невозможно."));
        app.showStatus(QStringLiteral("Копирование не выполнено."));
        return false;
    }
    const bool written =
        writeAll(app, QStringLiteral("Не удалось скопировать учебный план"), [&](sql::Database& db) {
            for (const sql::Row& student : students)
                copyPlanToStudent(db, student.integer(u"ID"), groupId, *mode);
        });
    if (!written) {
        app.showStatus(QStringLiteral("Копирование не выполнено."));
        return false;
    }
    app.prompts.inform(QStringLiteral("Копирование выполнено успешно."));
    app.showStatus(QStringLiteral("Копирование выполнено."));
    return true;
}

int copyPlanToGroups(AppState& app, qint64 sourceGroupId, const std::vector<GroupItem>& chosen,
                     bool withPractice)
{
    std::vector<qint64> targets;
    for (const GroupItem& group : chosen) {
        if (group.id == sourceGroupId)
            continue;
        const bool hasPlan = count(app.db(), "SELECT count(*) FROM SPNAGR WHERE IDG=?1", {group.id}) > 0 ||
                             (withPractice && count(app.db(), "SELECT count(*) FROM SPNAGR_PRAK WHERE IDG=?1",
                                                    {group.id}) > 0);
        if (hasPlan &&
            !askQuestion(app.prompts,
                         QStringLiteral("Учебный план для группы ") + group.name.trimmed() +
                             QStringLiteral(" уже был введен. Все равно скопировать перечень дисциплин в "
                                            "эту группу (дисциплины будут добавлены к существующим)?"),
                         Answer::No))
            continue;
        targets.push_back(group.id);
    }
    int copied = 0;
    for (const qint64 target : targets) {
        const QString what = QStringLiteral("Не удалось скопировать учебный план в группу ") +
                             quotedGroupName(app.db(), target);
        if (!writeAll(app, what,
                      [&](sql::Database& db) { copyGroupRows(db, sourceGroupId, target, withPractice); }))
            break;
        ++copied;
    }
    return copied;
}

} // namespace gv::lists
