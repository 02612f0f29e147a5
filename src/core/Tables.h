#pragma once

namespace gv {

// The table numbers that windows and routines hand over; see TableRegistry for their data.
enum class Table : int {
    Grades = 0,
    Specialities = 1,
    Disciplines = 2,
    Students = 3,
    Groups = 4,
    StudyPlans = 5,
    GradeKinds = 6,
    Organisations = 7,
    StudyForms = 8,
    Levels = 9,
    DocumentKinds = 10,
    PrintingHouses = 11,
    Users = 12,
    Organisation = 15, // INF, the one row of this college
    MedicalSpecialities = 16,
    SpecialityCodes = 17,
    Search = 18,
    Orientations = 20,
    BlankReceipts = 21,
    Blanks = 22,
    PlanPractices = 23,
    GradePractices = 24,
};

constexpr int tableCount = 25;
// A grade statement imported into table n is handed over as 100 + n.
constexpr int statementImportBase = 100;

constexpr int toInt(Table table)
{
    return static_cast<int>(table);
}

// The grade set (EXAM.VidDokum) that a grades window of a document family lists and adds to:
// driving-school certificates share the set of the certificates of profession.
constexpr int gradeSetOf(int documentFamily)
{
    if (documentFamily <= 0)
        return 0;
    return documentFamily == 6 ? 2 : documentFamily - 1;
}

} // namespace gv
