#include "database/StartupDatabase.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/SettingsCatalogue.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

#include <QDir>
#include <QFileInfo>

namespace gv::database {

namespace {

enum Choice { CreateWorking, CreateSample, OpenOther, Leave };

const QString defaultFileName = QStringLiteral("gv.mdb");

bool useDatabase(AppState& app, std::unique_ptr<sql::Database> db)
{
    if (db == nullptr)
        return false;
    const QString path = db->path();
    // A file in the program folder is named by itself, so that the folder may move.
    const QFileInfo file(path);
    const QString stored =
        QDir(file.absolutePath()) == QDir(app.paths.programFolder) ? file.fileName() : path;
    app.settings.setValue(setting::DB.section, setting::DB.key, stored);
    app.dbPath = stored;
    app.mainDb = std::move(db);
    app.dbOpenedAtStart = true;
    return true;
}

const QString fileFilter = QStringLiteral("База данных (*.mdb *.db);;Все файлы (*)");

// Where a new file goes: "gv.mdb" in the program folder, or, when that exists or a file was
// refused (the user should see where the new one goes), a path the user gives; "" when the user
// gives none.
QString newFilePath(AppState& app, bool afterRefusal)
{
    QString standard = QDir(app.paths.programFolder).filePath(defaultFileName);
    if (!afterRefusal && !QFileInfo::exists(standard))
        return standard;
    while (true) {
        QString chosen =
            withDatabaseExtension(app.prompts.saveFileName({.caption = QStringLiteral("Создать базу данных"),
                                                            .folder = app.paths.programFolder,
                                                            .filter = fileFilter,
                                                            .fileName = defaultFileName}));
        if (chosen.isEmpty() || !QFileInfo::exists(chosen))
            return chosen;
        app.prompts.warn(QStringLiteral("Файл ") + chosen +
                         QStringLiteral(" уже существует. Укажите другое имя для новой базы данных."));
    }
}

} // namespace

namespace {

const QStringList startButtons{QStringLiteral("Создать рабочую базу"), QStringLiteral("Создать пример"),
                               QStringLiteral("Открыть базу данных..."), QStringLiteral("Выход")};

// The start's choice once the file named by "DB" is missing or was refused.
bool chooseDatabase(AppState& app, const InitialContent& rows, bool refused)
{
    while (true) {
        // "Not found" only of a file that is not there; a refused one has been named with its cause.
        const QString lead = refused ? QStringLiteral("Базу данных открыть не удалось.")
                                     : QStringLiteral("База данных не найдена.");
        const int choice = app.prompts.choose(
            {.text = lead + QStringLiteral(" Создайте новую базу данных: рабочую или пример с заполненными "
                                           "справочниками, или откройте существующую."),
             .icon = Icon::Question},
            startButtons);
        if (choice == CreateWorking || choice == CreateSample) {
            const QString target = newFilePath(app, refused);
            if (target.isEmpty())
                continue;
            const Content content = choice == CreateWorking ? Content::Working : Content::Sample;
            if (useDatabase(app, createDatabase(app, target, content, rows)))
                return true;
        } else if (choice == OpenOther) {
            const QString chosen = app.prompts.openFileName({.caption = QStringLiteral("Открыть базу данных"),
                                                             .folder = app.paths.programFolder,
                                                             .filter = fileFilter});
            if (chosen.isEmpty())
                continue;
            Refusal refusal = Refusal::None;
            if (useDatabase(app, openDatabase(app, chosen, &refusal)))
                return true;
            refused = refused || refusal != Refusal::Missing;
        } else {
            return false;
        }
    }
}

} // namespace

bool refuseDamagedAtStart(AppState& app, const InitialContent& rows)
{
    if (!app.hasDb())
        return false;
    const QString found = app.db().awaitCheck();
    if (found == u"ok")
        return true;
    const QString path = app.db().path();
    app.log.write(QStringLiteral("Не удалось открыть базу данных ") + path + QStringLiteral(": ") + found);
    app.mainDb.reset();
    app.prompts.critical(damagedFileMessage(app, path, DamageMet::AtOpening) +
                         QStringLiteral(" Файл оставлен без изменений."));
    return chooseDatabase(app, rows, true);
}

bool prepareDatabase(AppState& app, const InitialContent& rows)
{
    const bool named = app.settings.contains(setting::DB.section, setting::DB.key);
    QString name = app.settings.text(setting::DB.section, setting::DB.key, setting::DB.fallback);
    // Stored by the program on Windows, a path may separate its folders by "\".
    name.replace(u'\\', u'/');
    const QString path = app.paths.resolve(name.isEmpty() ? defaultFileName : name);
    // What a creation or copy killed in a former run left beside the file.
    removeStaleParts(path);
    removeStaleParts(QDir(app.paths.programFolder).filePath(defaultFileName));
    removeStalePartsIn(app.paths.resolve(QStringLiteral("Архив")));
    bool refused = false;
    // A file behind a folder that may not be searched is not called missing.
    if (QFileInfo::exists(path) || sql::Database::isUnreachable(path)) {
        Refusal refusal = Refusal::None;
        // Its pages are checked beside the rest of the start; refuseDamagedAtStart() ends that.
        if (useDatabase(app, openDatabase(app, path, &refusal, {}, true)))
            return true;
        // A file that another program holds is worth a new start; any other refusal would recur at
        // every start, so the user chooses another road.
        if (refusal == Refusal::Held)
            return false;
        refused = true;
    } else if (named)
        app.prompts.critical(QStringLiteral("Файл базы данных ") + path + QStringLiteral(" не найден!"));
    return chooseDatabase(app, rows, refused);
}

} // namespace gv::database
