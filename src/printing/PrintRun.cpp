#include "printing/PrintRun.h"

#include "printing/DocumentFill.h"
#include "printing/DocumentValues.h"
#include "printing/TemplateNames.h"
#include "printing/TemplateStore.h"

#include "core/Log.h"
#include "core/TemplateFolders.h"
#include "core/office/SpreadsheetRoutines.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/office/Error.h"
#include "platform/sql/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace gv::printing {

std::vector<qint64> groupRunStudents(const sql::Database& db, qint64 studentId, int family)
{
    // Families 2 and 3 print only for students who hold a registration number of their documents.
    const char* filter = family == 2 ? " AND (coalesce(regnomDoc, '') <> '' OR coalesce(regnomUd, '') <> '')"
                         : family == 3
                             ? " AND (coalesce(regnomSvid, '') <> '' OR coalesce(regnomAuto, '') <> '')"
                             : "";
    std::vector<qint64> ids{studentId};
    const auto rows = db.select(
        std::string("SELECT ID FROM SPSTUD WHERE IDG = (SELECT IDG FROM SPSTUD WHERE ID = ?) AND ID <> ?") +
            filter + " ORDER BY ID",
        {studentId, studentId});
    for (const sql::Row& row : rows)
        ids.push_back(row.integer(u"ID"));
    return ids;
}

QString studentName(const sql::Database& db, qint64 studentId)
{
    const auto row = db.first("SELECT FAM, IM, OTCH FROM SPSTUD WHERE ID = ?", {studentId});
    if (!row)
        return {};
    QStringList parts;
    for (const char16_t* field : {u"FAM", u"IM", u"OTCH"})
        if (!row->text(field).trimmed().isEmpty())
            parts.append(row->text(field).trimmed());
    return parts.join(u' ');
}

QString safeFileName(const QString& name)
{
    QString safe;
    for (const QChar c : name)
        safe += (c.unicode() < 32 || QStringLiteral("<>:\"/\\|?*").contains(c)) ? QChar(u'_') : c;
    safe = safe.trimmed();
    // A leading dot would hide the document from the user's file manager.
    while (safe.startsWith(u'.') || safe.startsWith(u' '))
        safe.remove(0, 1);
    while (safe.endsWith(u'.') || safe.endsWith(u' '))
        safe.chop(1);
    // Room for the counter and the extension within the usual 255 bytes of a name.
    while (safe.toUtf8().size() > 200)
        safe.chop(1);
    return safe.isEmpty() ? QStringLiteral("Документ") : safe;
}

QString firstFreeName(const QString& folder, const QString& base, const QString& extension)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(base + QStringLiteral(".") + extension);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate =
            dir.filePath(base + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").") + extension);
    return candidate;
}

PrintRun::PrintRun(AppState& app, const PrintChoice& choice)
    : app_(app), choice_(choice), blanks_(app.db(), app.settings, app.prompts)
{
}

QString PrintRun::templateNameFor(qint64 studentId) const
{
    // The honours flag chooses the title's template, student by student.
    if (choice_.kind == 0)
        return templateNameForKind(app_.db(), app_.officeKind, 0, blanks_.honours(studentId));
    return choice_.templateText.trimmed();
}

QString PrintRun::templatePathFor(qint64 studentId) const
{
    return resolveTemplateName(templatesFolderPath(app_), templateNameFor(studentId));
}

QString PrintRun::templateRefusal(qint64 studentId) const
{
    const QString name = templateNameFor(studentId);
    if (templateNameLeadsOut(name))
        return templateNameLeadsOutText(name);
    const QString path = templatePathFor(studentId);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Файл шаблона не найден: ") + path;
    return {};
}

StudentResult PrintRun::printStudent(qint64 studentId, BlankBoxes& boxes, bool groupRun)
{
    app_.showStatus(QStringLiteral("Идет открытие печатной формы документа..."));
    // Whatever stops the student's document, the status line does not stay on the opening.
    const auto ready = qScopeGuard([this] { app_.showStatus(QStringLiteral("Готово.")); });
    if (!app_.db().first("SELECT ID FROM SPSTUD WHERE ID = ?", {studentId})) {
        app_.prompts.warn(QStringLiteral("Студент не найден в базе данных: документ не создан."));
        return {};
    }
    if (const QString refusal = templateRefusal(studentId); !refusal.isEmpty()) {
        app_.prompts.warn(refusal);
        return {};
    }
    const QString templatePath = templatePathFor(studentId);
    const QString name = studentName(app_.db(), studentId);
    if (!app_.office) {
        app_.prompts.warn(QStringLiteral("Офисный пакет недоступен: документ не может быть создан."));
        return {};
    }
    sql::Database& db = app_.db();
    try {
        auto tx = db.transaction();
        const bool honours = blanks_.honours(studentId);
        Outcome outcome = blanks_.requireNumber(studentId, choice_.kind, honours, boxes);
        if (outcome != Outcome::Print)
            return {outcome, {}};
        if (blanks_.registerOn())
            outcome = blanks_.recordUse(studentId, choice_.kind, honours, boxes, groupRun);
        std::vector<PendingSetting> pending;
        if (outcome == Outcome::Print)
            outcome = blanks_.saveNumbers(studentId, choice_.kind, boxes, pending);
        if (outcome != Outcome::Print)
            return {outcome, {}};

        const DocumentValues values = gatherValues(db, studentId, choice_.kind, choice_.family);
        const QString folder = documentsFolderPath(app_);
        QDir().mkpath(folder);
        const QString base =
            safeFileName(QFileInfo(templatePath).completeBaseName() + QStringLiteral(" ") + name);
        const QString target = firstFreeName(folder, base, documentExtension(app_.officeKind));
        const FillReport report =
            fillDocument(*app_.office, templatePath, values, choice_.keepBackground, target);
        tx.commit();
        for (const PendingSetting& setting : pending)
            app_.settings.setValue(QStringLiteral("User"), setting.key, setting.value);
        boxes.titleProposal = boxes.title;
        boxes.supplementProposal = boxes.supplement;
        if (!report.unknown.isEmpty())
            app_.prompts.warn(QStringLiteral("В шаблоне есть поля, которых программа не знает: {") +
                              report.unknown.join(QStringLiteral("}, {")) + QStringLiteral("}."));
        app_.log.write(QStringLiteral("Создан документ ") + target);
        openOfficeDocument(app_, target);
        return {Outcome::Print, target};
    } catch (const sql::Error& e) {
        app_.log.write(QStringLiteral("Ошибка печати документа: ") + e.message());
        app_.prompts.critical(QStringLiteral("Документ для ") + name +
                              QStringLiteral(" не создан, номера бланков не изменены: ") + e.shown());
    } catch (const office::Error& e) {
        app_.log.write(QStringLiteral("Ошибка печати документа: ") + e.message());
        app_.prompts.critical(QStringLiteral("Документ для ") + name +
                              QStringLiteral(" не создан, номера бланков не изменены: ") + e.message());
    }
    return {};
}

PrintRun::GroupResult PrintRun::printGroup(qint64 openedStudent, const BlankBoxes& openedBoxes)
{
    GroupResult result;
    for (qint64 id : groupRunStudents(app_.db(), openedStudent, choice_.family)) {
        BlankBoxes boxes =
            id == openedStudent ? openedBoxes : blanks_.propose(id, choice_.kind, blanks_.honours(id));
        if (printStudent(id, boxes, true).outcome == Outcome::Print)
            ++result.printed;
        else
            result.skipped.append(studentName(app_.db(), id));
    }
    return result;
}

} // namespace gv::printing
