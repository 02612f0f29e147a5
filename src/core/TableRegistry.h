#pragma once

#include "core/Tables.h"

#include <QString>
#include <QStringView>

namespace gv {

// What the program knows of one numbered table.
struct TableInfo
{
    QStringView TableName;      // empty for a number that names no table
    QStringView KeyField;       // identifies a row of the main list and the record a card opens
    QStringView DetailKeyField; // key of the detail list's rows where it differs; else empty
    int FilterListCode = 0;     // list code of the list window's filter combo; 0: none
    int NameFieldIndex = 0;     // the card field whose text names the record in the card's title
    QStringView RecordCaption;  // singular: a card's title begins with it
    QStringView ListCaption;    // plural: the list window's title, by which an open one is found
};

// The entry of a table number 0..24; throws std::out_of_range for any other number.
const TableInfo& tableInfo(int tableNo);
// The title of a table's list window, by which an open one is found: its plural caption, or for the
// list of entrance results, which has no table, its menu item's words.
QString listWindowCaption(int tableNo);
inline const TableInfo& tableInfo(Table table)
{
    return tableInfo(toInt(table));
}

// The key field of the first entry whose table name equals `tableName` without regard to case;
// empty when none does. An empty name matches the first unnamed entry and so answers empty.
QString KeyFieldOf(QStringView tableName);

// The table number of a list window's caption: the first entry whose list caption equals it; -1 when none.
int tableOfListCaption(QStringView caption);

} // namespace gv
