#pragma once

// The templates folder of the program folder: the shipped templates are made there from their
// sources at first need, and every printing house's template name that is missing gets a copy of
// the general template, so that each house's copy can be tuned on its own. A file already there
// is never overwritten.

#include "core/AppState.h"
#include "platform/office/TextDocument.h"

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

// Where the shipped template of the kind gives each value room on the blank.
QList<office::ValuePlace> shippedValuePlaces(const AppState& app, int kind, bool honours);

// Makes what is missing; answers the names of the files it made. Throws office::Error.
QStringList installTemplates(AppState& app);

} // namespace gv::printing
