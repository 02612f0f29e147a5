#include "frdo/StudentCard.h"

#include "core/Log.h"
#include "core/Lookups.h"
#include "core/TextRoutines.h"
#include "core/lists/FillCombo.h"
#include "frdo/RegisterFills.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"
#include "studentcard/StudentCardDialog.h"

#include <algorithm>
#include <map>

namespace gv::frdo {

using student::StudentEditor;
using student::TabSet;

CardResult showStudentCard(AppState& app, const CardRequest& request)
{
    student::StudentCardDialog card(app, request, &registerFills(), request.parent);
    if (!card.loaded())
        return {};
    card.exec();
    return card.result();
}

namespace {

QString tabNames(GroupTabs tabs)
{
    switch (tabs) {
    case GroupTabs::All:
        return QStringLiteral("\"ФРДО\", \"ФРДО ДПО\" и \"ФРДО ПО\"");
    case GroupTabs::Frdo:
        return QStringLiteral("\"ФРДО\"");
    case GroupTabs::FrdoDpo:
        return QStringLiteral("\"ФРДО ДПО\"");
    case GroupTabs::FrdoPo:
        return QStringLiteral("\"ФРДО ПО\"");
    }
    return {};
}

} // namespace

GroupFillResult fillGroup(AppState& app, qint64 groupId, GroupTabs tabs, bool overwrite)
{
    GroupFillResult result;
    sql::Database& db = app.db();
    const DamageWatch damage(app);
    const std::vector<sql::Row> students = db.select(
        "SELECT ST.ID, ST.FAM, ST.IM, ST.OTCH, ST.regnomSvid, ST.regnomAuto, trim(coalesce(ST.REGNOM, '')) "
        "AS diploma, "
        "(GR.date_S IS NOT NULL OR GR.date_Po IS NOT NULL) AS d, "
        "(GR.date_SA IS NOT NULL OR GR.date_PoA IS NOT NULL) AS a "
        "FROM SPSTUD AS ST INNER JOIN SPGRUP AS GR ON ST.IDG = GR.IDG WHERE ST.IDG = ? ORDER BY ST.ID",
        {groupId});
    // Every hidden card shows the same lists: read each once.
    std::map<int, ListItems> lists;
    const student::ListSource cached = [&app, &lists](int code) {
        auto it = lists.find(code);
        if (it == lists.end())
            it = lists.emplace(code, listItems(app, code)).first;
        return it->second;
    };
    const bool all = tabs == GroupTabs::All;
    // "ФРДО ПО" describes the certificate the group gives: a driving school's, else the profession's.
    const DocumentRule& vocational = documentRule(vocationalDocument(groupKind(db, groupId)));
    const QString certificate = QString::fromLatin1(vocational.number);
    const QVariant groupDate = db.scalar("SELECT Dat FROM SPGRUP WHERE IDG = ?", {groupId});
    // A group of vocational training registers a diploma only for a student who holds its number.
    const bool diplomas =
        groupDocument(db, GroupKind::Diploma, groupId, false, false) == IssuedDocument::Diploma;
    result.students = static_cast<int>(students.size());
    sql::Transaction transaction = db.transaction();
    for (const sql::Row& student : students) {
        const QString name = QStringList{student.text(u"FAM"), student.text(u"IM"), student.text(u"OTCH")}
                                 .join(u' ')
                                 .simplified();
        const CardRequest request{
            .TableNo = Table::Students, .CurrentRecordId = student.integer(u"ID"), .CurrentGroupId = groupId};
        StudentEditor editor(app, request, &registerFills(), cached);
        QString why;
        if (!editor.load(&why)) {
            result.failed.append(name + QStringLiteral(": ") + why);
            continue;
        }
        const bool retraining = student.flag(u"d");
        const bool driving = student.flag(u"a");
        std::vector<TabSet> due;
        if ((all || tabs == GroupTabs::Frdo) && !retraining && !driving &&
            (diplomas || !student.text(u"diploma").isEmpty()))
            due.push_back(TabSet::Frdo);
        if ((all || tabs == GroupTabs::FrdoDpo) && retraining)
            due.push_back(TabSet::FrdoDpo);
        if ((all || tabs == GroupTabs::FrdoPo) && !student.isNull(certificate))
            due.push_back(TabSet::FrdoPo);
        if (due.empty())
            continue;
        // Only the tabs filled are written.
        for (TabSet set : student::registerSets)
            editor.setRegisterTabOpen(set, std::find(due.begin(), due.end(), set) != due.end());
        // A certificate without a date of its own is issued on the group's, as the card's button
        // "Свидетельство" gives it.
        const int issued = editor.fieldOfColumn(TabSet::Personal, QString::fromLatin1(vocational.issued));
        const bool dated = std::find(due.begin(), due.end(), TabSet::FrdoPo) != due.end() && issued >= 0 &&
                           editor.isEmpty(TabSet::Personal, issued) && !groupDate.isNull();
        if (dated)
            editor.setValue(TabSet::Personal, issued, groupDate.toDate());
        bool filled = true;
        for (TabSet set : due)
            filled = editor.fillRegisterTab(set, overwrite) && filled;
        if (!filled) {
            result.failed.append(name + QStringLiteral(": ") + editor.fillFailure());
            continue;
        }
        try {
            editor.write(true);
            // Only the register tabs are written: the date given to the certificate is stored apart.
            if (dated)
                db.execute(std::string("UPDATE SPSTUD SET ") + vocational.issued + " = ? WHERE ID = ? AND " +
                               vocational.issued + " IS NULL",
                           {groupDate, student.integer(u"ID")});
            ++result.filled;
        } catch (const sql::Error& e) {
            app.log.failure(QStringLiteral("Данные ФРДО студента %1 не записаны: %2").arg(name, e.message()));
            result.failed.append(name + QStringLiteral(": ") + e.shown());
        }
    }
    // The lists are read once for every card: after damage they are empty in all of them.
    if (damage.met())
        throw sql::Error(sql::Error::Kind::Damaged,
                         QStringLiteral("Списки не прочитаны из поврежденного файла"), 0,
                         QStringLiteral("файл базы данных ") + db.path() + QStringLiteral(" поврежден."));
    transaction.commit();
    return result;
}

void fillGroupFrdo(AppState& app, qint64 groupId, GroupTabs tabs, bool silent)
{
    bool overwrite = false;
    const QString group = app.db().scalar("SELECT NAIM FROM SPGRUP WHERE IDG = ?", {groupId}).toString();
    if (!silent) {
        const Answer answer = app.prompts.ask(
            QStringLiteral("У студентов группы \"") + group + QStringLiteral("\" данные на вкладках ") +
                tabNames(tabs) +
                QStringLiteral(
                    " уже заполнены. \"Да\" - дозаписать недостающие сведения, \"Нет\" - обновить все "
                    "сведения у всех студентов, \"Отмена\" - не обновлять сведения."),
            Buttons::YesNoCancel);
        if (answer != Answer::Yes && answer != Answer::No)
            return;
        overwrite = answer == Answer::No;
    }
    GroupFillResult result;
    try {
        result = fillGroup(app, groupId, tabs, overwrite);
    } catch (const sql::Error& e) {
        app.log.failure(QStringLiteral("Данные ФРДО группы не записаны: ") + e.message());
        if (!silent)
            app.prompts.critical(QStringLiteral("Данные ФРДО не записаны: ") + e.shown());
        return;
    }
    if (silent)
        return;
    const QString names = QStringLiteral("Данные на вкладках ") + tabNames(tabs);
    QString text;
    if (result.filled > 0)
        text = names + QStringLiteral(" заполнены по группе ") + group +
               QStringLiteral(". Рекомендуется проверить правильность заполнения данных.");
    else if (!result.failed.isEmpty())
        text = names + QStringLiteral(" по группе ") + group + QStringLiteral(" не заполнены.");
    else if (result.students == 0)
        text = names + QStringLiteral(" по группе ") + group +
               QStringLiteral(" не заполнены: в группе нет студентов.");
    else
        text = names + QStringLiteral(" по группе ") + group +
               QStringLiteral(" не заполнены: эти вкладки не относятся ни к одному студенту группы.");
    if (!result.failed.isEmpty()) {
        const QString caption = QStringLiteral("Не удалось заполнить данные студентов:\n");
        app.log.write(text + u'\n' + caption + result.failed.join(u'\n'));
        text += QStringLiteral("\n\n") + caption + FirstItems(result.failed).join(u'\n');
    }
    if (result.failed.isEmpty())
        app.prompts.inform(text);
    else
        app.prompts.warn(text);
}

} // namespace gv::frdo
