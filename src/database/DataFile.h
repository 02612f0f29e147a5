#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace gv::database {

// A table of texts kept as a file: UTF-8, one row a line, values separated by tabs, the first
// line naming the columns. "\n", "\t" and "\\" stand for a line break, a tab and a backslash; an
// empty value leaves its field empty. Lines starting with "#" are notes. "\r" stands for a
// carriage return.
struct DataFile
{
    QStringList columns;
    std::vector<QStringList> rows; // each as long as `columns`

    // Throws std::runtime_error naming the file when it is missing or a row has the wrong width.
    static DataFile read(const QString& path);
    int column(const QString& name) const; // -1 when absent
    // For files written one line per field: the first column names the fields, each further
    // column is one row.
    DataFile transposed() const;
};

// The lines of a plain list file, in order; blank lines at the end are dropped.
QStringList readLines(const QString& path);

} // namespace gv::database
