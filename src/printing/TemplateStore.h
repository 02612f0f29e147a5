#pragma once

// The templates folder of the program folder: the shipped templates are made there from their
// sources at first need, and every printing house's template name that is missing gets a copy of
// the general template, so that each house's copy can be tuned on its own. A file already there
// is never overwritten.

#include "core/AppState.h"

#include <QString>
#include <QStringList>

namespace gv::printing {

QString templatesFolderPath(const AppState& app);
QString documentsFolderPath(const AppState& app);

// Template file names of the printing houses for the office family, by template number, with their
// laser variants; each stands for the general template of its number.
struct HouseTemplateName
{
    int templateNumber;
    QString name;
};
std::vector<HouseTemplateName> houseTemplateNames(const sql::Database& db, OfficeKind office);

// Makes what is missing; answers the names of the files it made. Throws office::Error.
QStringList installTemplates(AppState& app);

} // namespace gv::printing
