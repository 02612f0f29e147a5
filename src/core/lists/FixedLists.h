#pragma once

#include "core/lists/ValueListModel.h"

namespace gv {

class ClassifierFiles;

// The lists that need no database: enumerations with explicit values, the region table (the
// region's id as value) and the classifiers (each item's position from 1 as value).
bool hasFixedList(int listCode);
// Empty for a code without a fixed list.
ListItems fixedListItems(int listCode, const ClassifierFiles& files);
// Every code that has a fixed list, in increasing order.
std::vector<int> fixedListCodes();

// The items of a classifier: one per non-empty element, valued by its position from 1.
ListItems AddListItems(const QStringList& elements);

} // namespace gv
