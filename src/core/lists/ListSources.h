#pragma once

#include <QStringView>

#include <string_view>

namespace gv {

// What an SQL list source binds as its one parameter.
enum class SourceFilter {
    None,
    Value,       // the caller's filter value (a group or speciality key)
    SearchTable, // the table number of the list window being searched
};

// A value list read from the database: each row gives one item, in the query's order.
struct ListSourceEntry
{
    int code = 0;
    std::string_view query;
    QStringView keyField;     // read as a number: the item's value
    QStringView displayField; // Null gives the empty text
    SourceFilter filter = SourceFilter::None;
};

// The source of a code 0..33; nullptr when the code has none.
const ListSourceEntry* ListSource(int listCode);

} // namespace gv
