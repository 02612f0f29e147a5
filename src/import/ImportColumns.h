#pragma once

#include "database/Schema.h"

#include <QString>

#include <vector>

namespace gv::import {

// One column of an import: the caption by which the sheet's header names it, where its value goes
// and how the dialog shows and sorts it.
struct ImportColumn
{
    QString Caption;
    int ColumnAlign = 0;     // 0 left, 1 right, 2 centre
    double WidthDivisor = 0; // the list's width divided by this; 0 or less: hidden
    QString TargetField;     // empty: the value only identifies the row (final grades)
    QString LookupField;     // not empty: the cell names a row of LookupTable, whose key is written
    QString LookupTable;
    int Requirement = 0; // 0 optional, 1 required, 2 required and unique
    int SortAs = 0;      // a SortKind
    QString Hours;       // discipline columns of a grade statement only
    // From the target table's definition; Text with size 0 when the column has no target.
    database::FieldType FieldType = database::FieldType::Text;
    int FieldSize = 0;
    // The field's card offers several lines (notes, additional texts): its text keeps its line
    // breaks. Every other cell is read on one line.
    bool MultiLine = false;
    bool hasTarget() const { return !TargetField.isEmpty(); }
};

using ImportColumnTable = std::vector<ImportColumn>;

// The column table of a table number, its field types read from the schema; empty for a number
// that offers no import. 100 is the grade statement's four name columns.
ImportColumnTable ImportColumnsFor(int tableNo);

// The table that the rows of a table number go to ("EXAM" for the grade statement); empty for none.
QString importTableName(int tableNo);

// A discipline column of a grade statement.
ImportColumn disciplineColumn(const QString& caption, const QString& hours);

} // namespace gv::import
