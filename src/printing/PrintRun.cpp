#include "printing/PrintRun.h"

#include "printing/DocumentFill.h"
#include "printing/DocumentKinds.h"
#include "printing/DocumentValues.h"
#include "printing/PrintConcerns.h"
#include "printing/TemplateNames.h"
#include "printing/TemplateStore.h"

#include "core/IssuedDocuments.h"
#include "core/Log.h"
#include "core/TemplateFolders.h"
#include "core/TextRoutines.h"
#include "core/office/SpreadsheetRoutines.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/office/Error.h"
#include "platform/office/TextDocument.h"
#include "platform/sql/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace gv::printing {

namespace {

// Families 2 and 3 print only for students who hold a registration number of their documents.
const char* holdsFamilyNumber(int family)
{
    return family == 2   ? "(coalesce(regnomDoc, '') <> '' OR coalesce(regnomUd, '') <> '')"
           : family == 3 ? "(coalesce(regnomSvid, '') <> '' OR coalesce(regnomAuto, '') <> '')"
                         : "1";
}

// The group's students by the condition, in the order of the students' list.
std::vector<qint64> groupStudents(const sql::Database& db, qint64 studentId, const std::string& condition)
{
    std::vector<qint64> ids;
    const auto rows =
        db.select("SELECT ID FROM SPSTUD WHERE IDG = (SELECT IDG FROM SPSTUD WHERE ID = ?1) AND (" +
                      condition + ") ORDER BY FAM, IM, OTCH, ID",
                  {studentId});
    for (const sql::Row& row : rows)
        ids.push_back(row.integer(u"ID"));
    return ids;
}

} // namespace

std::vector<qint64> studentsWithoutNumber(const sql::Database& db, qint64 studentId, int family)
{
    return groupStudents(db, studentId, std::string("ID <> ?1 AND NOT ") + holdsFamilyNumber(family));
}

std::optional<IssuedDocument> numberedDocument(const sql::Database& db, qint64 studentId, int family)
{
    const qint64 group = db.scalar("SELECT IDG FROM SPSTUD WHERE ID = ?", {studentId}).toLongLong();
    const IssuedDocument document =
        family == 3 ? vocationalDocument(groupKind(db, group)) : studentDocument(db, studentId);
    const std::string_view column = documentRule(document).number;
    const bool ofFamily = family == 2   ? (column == "regnomDoc" || column == "regnomUd")
                          : family == 3 ? (column == "regnomSvid" || column == "regnomAuto")
                                        : false;
    if (!ofFamily)
        return std::nullopt;
    return document;
}

void giveNextNumbers(AppState& app, const std::vector<qint64>& students, int family)
{
    sql::Database& db = app.db();
    auto tx = db.transaction();
    for (qint64 id : students) {
        const std::optional<IssuedDocument> document = numberedDocument(db, id, family);
        if (!document)
            continue;
        const qint64 group = db.scalar("SELECT IDG FROM SPSTUD WHERE ID = ?", {id}).toLongLong();
        const std::optional<QString> next = nextDocumentNumber(app, *document, group, id);
        if (!next)
            throw sql::Error(sql::Error::Kind::Damaged, QStringLiteral("Регистрационные номера не прочитаны"),
                             0, QStringLiteral("регистрационные номера не прочитаны."));
        db.execute(std::string("UPDATE SPSTUD SET ") + documentRule(*document).number + " = ? WHERE ID = ?",
                   {*next, id});
        app.log.write(QStringLiteral("Присвоен регистрационный номер ") + *next +
                      QStringLiteral(" студенту ") + studentName(db, id));
    }
    tx.commit();
}

std::vector<qint64> groupRunStudents(const sql::Database& db, qint64 studentId, int family,
                                     const std::vector<qint64>& shownOrder)
{
    // The order of the students' list, so that the papers come out as the list shows them.
    std::vector<qint64> ids =
        groupStudents(db, studentId, std::string("ID = ?1 OR ") + holdsFamilyNumber(family));
    QHash<qint64, qsizetype> shownAt;
    for (qsizetype i = 0; i < static_cast<qsizetype>(shownOrder.size()); ++i)
        shownAt.insert(shownOrder[static_cast<size_t>(i)], i);
    const qsizetype unshown = static_cast<qsizetype>(shownOrder.size());
    std::stable_sort(ids.begin(), ids.end(), [&](qint64 a, qint64 b) {
        return shownAt.value(a, unshown) < shownAt.value(b, unshown);
    });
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

Answer RunPrompts::show(const Message& message)
{
    if (!keep_ || message.buttons != Buttons::Ok)
        return shown_.show(message);
    kept_.append(message.text);
    return Answer::Ok;
}

PrintRun::PrintRun(AppState& app, const PrintChoice& choice)
    : app_(app), choice_(choice), prompts_(app.prompts), blanks_(app.db(), app.settings, prompts_)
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
        prompts_.warn(QStringLiteral("Студент не найден в базе данных: документ не создан."));
        return {};
    }
    for (const QString& refusal :
         {templateRefusal(studentId), printRefusal(app_.db(), studentId, choice_.kind, choice_.family)})
        if (!refusal.isEmpty()) {
            prompts_.warn(refusal);
            return {};
        }
    const QString templatePath = templatePathFor(studentId);
    const QString name = studentName(app_.db(), studentId);
    if (!app_.office) {
        prompts_.warn(QStringLiteral("Офисный пакет недоступен: документ не может быть создан."));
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
        const FillReport report = fillDocument(*app_.office, templatePath, values, choice_.keepBackground,
                                               target, shippedValuePlaces(app_, choice_.kind, honours));
        // Asked before the blank is spent: a text over the blank's printed lines spoils it.
        if (!report.overflowing.isEmpty() &&
            prompts_.ask(
                QStringLiteral("Документ для ") + name +
                    QStringLiteral(": текст поля {%1} не помещается в свою рамку даже мелким шрифтом "
                                   "и на бланке выйдет за её границы. Сократите текст поля или "
                                   "уменьшите шрифт в шаблоне. Все равно напечатать документ?")
                        .arg(report.overflowing.join(QStringLiteral("}, {"))),
                Buttons::YesNo, {}, Icon::Warning) != Answer::Yes) {
            QFile::remove(target);
            return {Outcome::Skip, {}};
        }
        tx.commit();
        for (const PendingSetting& setting : pending)
            app_.settings.setValue(QStringLiteral("User"), setting.key, setting.value);
        boxes.titleProposal = boxes.title;
        boxes.supplementProposal = boxes.supplement;
        if (!report.unknown.isEmpty())
            prompts_.warn(QStringLiteral("В шаблоне есть поля, которых программа не знает: {") +
                          report.unknown.join(QStringLiteral("}, {")) + QStringLiteral("}."));
        app_.log.write(QStringLiteral("Создан документ ") + target);
        // A group run names its files once, at the end.
        if (!groupRun_)
            openOfficeDocument(app_, target);
        else if (!app_.desktop.openFile(target))
            app_.log.write(QStringLiteral("Нет программы, открывающей файл ") + target);
        return {Outcome::Print, target};
    } catch (const sql::Error& e) {
        app_.log.write(QStringLiteral("Ошибка печати документа: ") + e.message());
        prompts_.critical(QStringLiteral("Документ для ") + name +
                          QStringLiteral(" не создан, номера бланков не изменены: ") + e.shown());
    } catch (const office::Error& e) {
        app_.log.write(QStringLiteral("Ошибка печати документа: ") + e.message());
        prompts_.critical(QStringLiteral("Документ для ") + name +
                          QStringLiteral(" не создан, номера бланков не изменены: ") + e.message());
    }
    return {};
}

QString PrintRun::GroupResult::report(int shown) const
{
    QStringList lines{skipped.isEmpty() && notReached == 0
                          ? QStringLiteral("Печать всех документов выполнена.")
                          : QStringLiteral("Напечатано документов: ") + QString::number(files.size()) + u'.'};
    if (notReached > 0)
        lines.append(QStringLiteral("Печать остановлена после документа %1 из %2: документы еще %3 студентов "
                                    "не напечатаны, их бланки не использованы.")
                         .arg(total - notReached)
                         .arg(total)
                         .arg(notReached));
    if (!files.isEmpty()) {
        lines.append(QStringLiteral("Файлы сохранены в папке ") +
                     QDir::toNativeSeparators(QFileInfo(files.front()).absolutePath()) + u':');
        QStringList names;
        for (const QString& file : files)
            names.append(QFileInfo(file).fileName());
        lines.append(FirstItems(names, shown));
    }
    if (notReached > 0 && !spent.isEmpty()) {
        lines.append(QStringLiteral("Бланки напечатанных документов использованы:"));
        lines.append(FirstItems(spent, shown));
    }
    if (!skipped.isEmpty()) {
        lines.append(QStringLiteral("Не напечатаны документы студентов:"));
        lines.append(FirstItems(skipped, shown));
    }
    lines.append(FirstItems(notes, shown));
    return lines.join(u'\n');
}

const QSet<QString>& PrintRun::templateFields(const QString& path)
{
    auto found = templateFields_.find(path);
    if (found != templateFields_.end())
        return *found;
    QSet<QString> fields;
    if (app_.office && QFileInfo(path).isFile()) {
        try {
            office::TextDocument document = office::TextDocument::fromTemplate(*app_.office, path);
            const QStringList names = document.placeholders();
            fields = QSet<QString>(names.begin(), names.end());
            document.close();
        } catch (const office::Error& e) {
            // The printing itself says what is wrong with the template.
            app_.log.write(QStringLiteral("Шаблон не прочитан: ") + e.message());
        }
    }
    return *templateFields_.insert(path, fields);
}

std::optional<QSet<qint64>> PrintRun::confirmConcerns(const std::vector<qint64>& students)
{
    QStringList lines;
    QSet<qint64> concerned;
    for (qint64 id : students) {
        const QStringList concerns =
            printConcerns(app_.db(), id, choice_.kind, choice_.family, templateFields(templatePathFor(id)));
        if (concerns.isEmpty())
            continue;
        concerned.insert(id);
        lines.append(studentName(app_.db(), id) + QStringLiteral(": ") + concerns.join(QStringLiteral("; ")) +
                     u'.');
    }
    if (concerned.isEmpty())
        return QSet<qint64>{};
    if (students.size() == 1) {
        if (prompts_.ask(QStringLiteral("Перед печатью документа проверьте данные.\n") + lines.front() +
                             QStringLiteral("\nНапечатать документ?"),
                         Buttons::YesNo, {}, Icon::Warning) == Answer::Yes)
            return QSet<qint64>{};
        return std::nullopt;
    }
    const QString caption = QStringLiteral("Перед печатью документов проверьте данные студентов.\n");
    app_.log.write(caption + lines.join(u'\n'));
    const Answer answer = prompts_.ask(
        caption + FirstItems(lines).join(u'\n') +
            QStringLiteral("\n\"Да\" - напечатать документы всем, \"Нет\" - не печатать документы этих "
                           "студентов, \"Отмена\" - не печатать ничего."),
        Buttons::YesNoCancel, {}, Icon::Warning);
    if (answer == Answer::Yes)
        return QSet<qint64>{};
    if (answer == Answer::No)
        return concerned;
    return std::nullopt;
}

PrintRun::GroupResult PrintRun::printGroup(qint64 openedStudent, const BlankBoxes& openedBoxes,
                                           const QSet<qint64>& leftOut,
                                           const std::vector<qint64>& withoutNumber)
{
    GroupResult result{.opened = openedBoxes};
    groupRun_ = true;
    prompts_.keepMessages(true);
    const auto single = qScopeGuard([this] {
        groupRun_ = false;
        prompts_.keepMessages(false);
    });
    for (qint64 id : withoutNumber)
        result.skipped.append(studentName(app_.db(), id) +
                              QStringLiteral(": не указан регистрационный номер документа."));
    const std::vector<qint64> students =
        groupRunStudents(app_.db(), openedStudent, choice_.family, choice_.shownOrder);
    result.total = static_cast<int>(students.size());
    // Stopped, the run ends after the document at hand: what is printed stays printed.
    const std::unique_ptr<Progress> progress =
        prompts_.progress(QStringLiteral("Печать документов группы"), true);
    for (std::size_t at = 0; at < students.size(); ++at) {
        const qint64 id = students[at];
        const int done = static_cast<int>(at);
        if (!progress->step(done, result.total,
                            QStringLiteral("документ %1 из %2").arg(done + 1).arg(result.total))) {
            result.notReached = result.total - done;
            for (std::size_t rest = at; rest < students.size(); ++rest)
                app_.log.write(QStringLiteral("Печать остановлена, не напечатан документ студента ") +
                               studentName(app_.db(), students[rest]));
            break;
        }
        if (leftOut.contains(id)) {
            result.skipped.append(
                studentName(app_.db(), id) +
                QStringLiteral(": не напечатан по ответу \"Нет\" на вопрос перед печатью."));
            continue;
        }
        // What the user typed for the opened student stays his, whoever the list puts first.
        blanks_.reserve(id == openedStudent ? BlankBoxes{} : openedBoxes);
        BlankBoxes boxes =
            id == openedStudent ? openedBoxes : blanks_.propose(id, choice_.kind, blanks_.honours(id));
        prompts_.takeKept();
        const StudentResult printed = printStudent(id, boxes, true);
        const QStringList said = prompts_.takeKept();
        // The box shows the blank actually spent, a next free one taken on "Да" too.
        if (id == openedStudent)
            result.opened = boxes;
        if (printed.outcome == Outcome::Print) {
            result.files.append(printed.document);
            if (hasBlank(choice_.kind)) {
                const QString blank = isSupplementKind(choice_.kind) ? boxes.supplement : boxes.title;
                if (!blank.trimmed().isEmpty())
                    result.spent.append(studentName(app_.db(), id) + QStringLiteral(": ") + blank.trimmed());
            }
            // What was said about a printed document (fields the template lacks) is said once.
            for (const QString& text : said)
                if (!result.notes.contains(text))
                    result.notes.append(text);
        } else {
            result.skipped.append(studentName(app_.db(), id) +
                                  (said.isEmpty() ? QStringLiteral(": печать отменена ответом \"Нет\".")
                                                  : QStringLiteral(": ") + said.join(u' ')));
        }
    }
    if (result.notReached == 0)
        progress->step(result.total, result.total, QStringLiteral("документ %1 из %1").arg(result.total));
    app_.log.write(QStringLiteral("Печать документов группы: ") + result.report(-1));
    return result;
}

} // namespace gv::printing
