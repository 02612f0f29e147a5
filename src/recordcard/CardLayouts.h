#pragma once

// The layout of the record card of each table, as data: one row per field.

#include "core/AppState.h"
#include "core/Tables.h"
#include "core/lists/ListCodes.h"
#include "recordcard/FieldModel.h"

namespace gv::card {

// What chooses among a table's layouts.
struct LayoutContext
{
    bool newRow = true;   // neither an existing row nor a copy
    int documentKind = 0; // grade set family of the grades list
    OfficeKind officeKind = OfficeKind::MicrosoftOffice;
};

struct CardDefinition
{
    Table table;
    QString tableName;
    QString keyField;    // the row key the card opens and writes
    QString parentField; // the column preset from ParentRecordId; empty when none
    CardLayout (*layout)(const LayoutContext&);
};

// Nullptr for the students (their own card) and for numbers that name no card.
const CardDefinition* cardDefinition(Table table);

// Field numbers that the blank receipt card addresses.
namespace receipt {
constexpr int date = 0, printingHouse = 1, invoice = 2, act = 3, kind = 4;
constexpr int titleHeading = 5, titleSeries = 6, titleFrom = 7, titleTo = 8;
constexpr int supplementHeading = 9, supplementSeries = 10, supplementFrom = 11, supplementTo = 12;
} // namespace receipt

constexpr int disciplineMaxScore = 2; // "Максимальный балл"
constexpr int gradeResult = 3; // "Результат", in the grade card of families other than 2 and 3

} // namespace gv::card
