#pragma once

#include "core/AppState.h"

#include <QString>
#include <QVariant>

namespace gv {

// The file formats that OfficeKind stands for; the one place that tells the two families apart.
struct OfficeFormats
{
    QString spreadsheet;         // "xls" or "ods"
    QString spreadsheetTemplate; // "xlt" or "ots"
    QString text;                // "doc" or "odt"
    QString textTemplate;        // "dot" or "ott"
};

OfficeFormats officeFormats(OfficeKind kind);

// The office family that `INF.OOo` names: 2 and 3 the OpenDocument suites, anything else the
// Microsoft formats.
OfficeKind officeKindOf(const QVariant& suite);

} // namespace gv
