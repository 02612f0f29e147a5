#include "printing/TemplateStore.h"

#include "printing/DocumentFill.h"
#include "printing/DocumentKinds.h"
#include "printing/TemplateNames.h"
#include "printing/TemplateSource.h"

#include "core/Log.h"
#include "platform/office/Error.h"
#include "platform/office/TextDocument.h"
#include "platform/sql/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace gv::printing {

namespace {

bool order2022(const AppState& app)
{
    const auto inf = app.db().first("SELECT prAct FROM INF");
    return inf && inf->integer(u"prAct") == 2;
}

QString readSource(const AppState& app, int number)
{
    QFile file(
        app.paths.resource(QStringLiteral("templates/") + templateStem(number) + QStringLiteral(".txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool isBareName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':') &&
           name != QStringLiteral(".") && name != QStringLiteral("..");
}

} // namespace

QString templatesFolderPath(const AppState& app)
{
    QString folder = app.templatesFolder;
    if (folder.isEmpty())
        folder = app.hasDb() && order2022(app) ? QStringLiteral("Шаблоны 2023") : QStringLiteral("Шаблоны");
    return app.paths.resolve(folder);
}

QString documentsFolderPath(const AppState& app)
{
    return app.paths.resolve(QStringLiteral("Документы"));
}

std::vector<HouseTemplateName> houseTemplateNames(const sql::Database& db, OfficeKind office)
{
    std::vector<HouseTemplateName> names;
    const auto rows = db.select("SELECT * FROM SPTPGR ORDER BY IDT");
    const QString prefix = usesOpenDocument(office) ? QStringLiteral("oTmp") : QStringLiteral("Tmp");
    const QString extension = QStringLiteral(".") + templateExtension(office);
    for (const sql::Row& row : rows)
        for (int number : templateNumbers) {
            const QString column = prefix + QString::number(number);
            const QString name = row.has(column) ? row.text(column).trimmed() : QString();
            // A name with a folder in it is the user's own file somewhere else: it is left alone.
            if (!isBareName(name) || !name.endsWith(extension, Qt::CaseInsensitive))
                continue;
            names.push_back({number, name});
            names.push_back({number, laserTemplateName(name)});
        }
    return names;
}

QList<office::ValuePlace> shippedValuePlaces(const AppState& app, int kind, bool honours)
{
    const int number = templateNumberOf(kind, honours);
    if (number == 0 || !app.hasDb())
        return {};
    return valuePlacesFromSource(readSource(app, number), order2022(app));
}

QStringList installTemplates(AppState& app)
{
    QStringList made;
    if (!app.office || !app.hasDb())
        return made;
    const QString folder = templatesFolderPath(app);
    QDir().mkpath(folder);
    const QString extension = templateExtension(app.officeKind);
    const bool act2022 = order2022(app);

    std::optional<QTemporaryDir> scratch;
    for (int number : templateNumbers) {
        const QString name = templateStem(number) + QStringLiteral(".") + extension;
        const QString general = QDir(folder).filePath(name);
        if (!QFileInfo::exists(general)) {
            SourceError error;
            const QString xml = flatOdfFromSource(readSource(app, number), act2022, &error);
            if (xml.isEmpty()) {
                app.log.write(QStringLiteral("Нет исходного описания шаблона ") + name +
                              QStringLiteral(": строка ") + QString::number(error.line) +
                              QStringLiteral(" ") + error.message);
                continue;
            }
            if (!scratch)
                scratch.emplace();
            const QString source = scratch->filePath(QString::number(number) + QStringLiteral(".fodt"));
            QFile file(source);
            if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
                continue;
            file.close();
            office::TextDocument document = office::TextDocument::open(*app.office, source);
            const QString written = temporaryNameBeside(general);
            document.save(written);
            document.close();
            replaceFile(written, general);
            made.append(name);
        }
        const QString laser = QDir(folder).filePath(laserTemplateName(name));
        if (!QFileInfo::exists(laser) && QFile::copy(general, laser))
            made.append(laserTemplateName(name));
    }
    // Each printing house's own name starts as a copy of the general template, to be tuned apart.
    for (const HouseTemplateName& house : houseTemplateNames(app.db(), app.officeKind)) {
        const QString target = QDir(folder).filePath(house.name);
        const QString general =
            QDir(folder).filePath(templateStem(house.templateNumber) + QStringLiteral(".") + extension);
        if (!QFileInfo::exists(target) && QFileInfo::exists(general) && QFile::copy(general, target))
            made.append(house.name);
    }
    if (!made.isEmpty())
        app.log.write(QStringLiteral("Подготовлены шаблоны: ") + made.join(QStringLiteral(", ")));
    return made;
}

} // namespace gv::printing
