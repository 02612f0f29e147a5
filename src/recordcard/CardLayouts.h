#pragma once

// The layout of the record card of each table, as data: one row per field.

#include "core/AppState.h"
#include "core/Tables.h"
#include "recordcard/FieldModel.h"

namespace gv::card {

// List codes the card's rules name.
enum ListCode : int {
    lcSpecialities = 1,
    lcDisciplines = 2,
    lcStudents = 3,
    lcGroups = 4,
    lcGradeKinds = 6,
    lcStudyForms = 8,
    lcLevels = 9,
    lcPrintingHouses = 11,
    lcRoles = 14,
    lcWeekWords = 15,
    lcDisciplineTypes = 16,
    lcMedSpecialities = 17,
    lcSpecCodeNames = 25,
    lcSearchFields = 26,
    lcSearchDirection = 27,
    lcOrientations = 30,
    lcDisciplinesNoExams = 33,
    lcOfficeSuites = 100,
    lcPrinterTypes = 150,
    lcFrdoTemplates = 154,
    lcRegions = 161,
    lcLegalActs = 162,
    lcPracticeKinds = 163,
    lcActivityFields = 236,
    lcEnlargedGroups = 237,
    lcBlankKinds = 244,
    lcBlankStatuses = 245,
    lcFundingSources = 248,
};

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
    QString keyField;      // the row key the card opens and writes
    QString parentField;   // the column preset from ParentRecordId; empty when none
    QString recordCaption; // a card's title begins with it
    int nameField = 0;     // the field that names the record in the title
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
