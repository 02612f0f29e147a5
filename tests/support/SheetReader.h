#pragma once

#include <QString>

#include <vector>

namespace gv::test {

// A filled cell of a saved sheet as a reader other than the office suite sees it.
struct ReadCell
{
    int row = 0;
    int column = 0;
    QString kind; // "text", "number" or "date"
    bool wraps = false;
    double columnWidth = 0; // millimetres
    QString text;
};

// The first sheet of an .xls or .ods, read by a separate program; empty when it cannot be read.
std::vector<ReadCell> readSheetElsewhere(const QString& path);

} // namespace gv::test
