#pragma once

// Which template file prints a document kind: the printing house's column, its laser variant and
// the general template of the folder when the house names none.

#include "core/AppState.h"

#include <QString>
#include <QStringList>

namespace gv::sql {
class Database;
}

namespace gv::printing {

struct TemplateChoice
{
    OfficeKind office = OfficeKind::MicrosoftOffice;
    bool laserPrinter = false;
};

QString templateExtension(OfficeKind office); // "dot" or "ott"
QString documentExtension(OfficeKind office); // "doc" or "odt"

// " Лазерный" before the extension, once.
QString laserTemplateName(const QString& name);

// The column value of the organisation's printing house, or the general template's name.
QString templateNameForKind(const sql::Database& db, OfficeKind office, int kind, bool honours);

// A full path stays as it is; any other name is a file of the templates folder. Empty for a name that
// leads out of the folder (templateNameLeadsOut).
QString resolveTemplateName(const QString& templatesFolder, const QString& name);

// The template files of the folder for the office family: bare names, lock files left out.
QStringList listTemplateFiles(const QString& folder, OfficeKind office);

// The check of a picked template: empty when it is usable, else the status text and the label text.
struct TemplateCheck
{
    QString status;
    QString label;
    bool ok() const { return status.isEmpty(); }
};
TemplateCheck checkTemplate(const QString& templatesFolder, const QString& name, OfficeKind office);

bool laserPrinter(const sql::Database& db);

} // namespace gv::printing
