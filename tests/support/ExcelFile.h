#pragma once

#include <QString>

#include <map>

namespace gv::test {

// The column widths of the first sheet of a saved .xls, in the file's own characters (its
// column records' 1/256 units), read without the suite. Empty when the file cannot be read.
std::map<int, double> xlsColumnWidths(const QString& path);

} // namespace gv::test
