#pragma once

#include "core/AppState.h"

#include <QString>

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

} // namespace gv
