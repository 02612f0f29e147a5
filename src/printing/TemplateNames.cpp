#include "printing/TemplateNames.h"

#include "printing/DocumentKinds.h"

#include "core/TemplateFolders.h"

#include "platform/sql/Database.h"

#include <QDir>
#include <QFileInfo>

namespace gv::printing {

QString templateExtension(OfficeKind office)
{
    return usesOpenDocument(office) ? QStringLiteral("ott") : QStringLiteral("dot");
}

QString documentExtension(OfficeKind office)
{
    return usesOpenDocument(office) ? QStringLiteral("odt") : QStringLiteral("doc");
}

QString laserTemplateName(const QString& name)
{
    static const QString mark = QStringLiteral("Лазерный");
    if (name.isEmpty() || name.contains(mark))
        return name;
    const int dot = name.lastIndexOf(u'.');
    const int slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (dot < 0 || dot < slash)
        return name;
    return name.left(dot) + QStringLiteral(" ") + mark + name.mid(dot);
}

bool laserPrinter(const sql::Database& db)
{
    const auto inf = db.first("SELECT TopPronter FROM INF");
    return inf && inf->integer(u"TopPronter") == 1;
}

QString templateNameForKind(const sql::Database& db, OfficeKind office, int kind, bool honours)
{
    const int number = templateNumberOf(kind, honours);
    if (number == 0)
        return {};
    const bool laser = laserPrinter(db);
    // The column name comes from our own table of numbers, never from outside text.
    const QString column =
        (usesOpenDocument(office) ? QStringLiteral("oTmp") : QStringLiteral("Tmp")) + QString::number(number);
    const auto row = db.first("SELECT SPTPGR.* FROM SPTPGR JOIN INF ON SPTPGR.IDT = INF.IDT");
    QString name = row && row->has(column) ? row->text(column).trimmed() : QString();
    if (name.isEmpty())
        name = templateStem(number) + QStringLiteral(".") + templateExtension(office);
    return laser ? laserTemplateName(name) : name;
}

QString resolveTemplateName(const QString& templatesFolder, const QString& name)
{
    if (isFullTemplatePath(name))
        return name;
    if (templateNameLeadsOut(name))
        return {};
    return QDir(templatesFolder).filePath(name);
}

QStringList listTemplateFiles(const QString& folder, OfficeKind office)
{
    const QString extension = templateExtension(office);
    QStringList names;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files)
        if (file.suffix().compare(extension, Qt::CaseInsensitive) == 0 && !file.fileName().contains(u'~'))
            names.append(file.fileName());
    return names;
}

TemplateCheck checkTemplate(const QString& templatesFolder, const QString& name, OfficeKind office)
{
    if (templateNameLeadsOut(name.trimmed()))
        return {templateNameLeadsOutText(name.trimmed()), QStringLiteral("Файл шаблона вне папки шаблонов.")};
    const QString path = resolveTemplateName(templatesFolder, name.trimmed());
    if (name.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return {QStringLiteral("Нет такого файла."), QStringLiteral("Файл шаблона не найден.")};
    const QString extension = templateExtension(office);
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
        return {QStringLiteral("Файл не является шаблоном, либо не соответствует формату."),
                QStringLiteral("Выберите файл с расширением *.") + extension};
    return {};
}

} // namespace gv::printing
