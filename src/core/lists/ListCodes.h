#pragma once

namespace gv {

// The value lists of combo boxes. A code has a fixed list or an SQL list source; a fixed list wins
// over a source of the same number, and any other code gives an empty list.
enum ListCode : int {
    // SQL list sources.
    lcSpecialities = 1,
    lcDisciplines = 2,
    lcGroupStudents = 3, // filter: a group key; 0 or less lists every student
    lcGroups = 4,
    lcGradeKinds = 6,
    lcOrganisations = 7,
    lcStudyForms = 8,
    lcLevels = 9,
    lcPrevDocKinds = 10,
    lcPrintingHouses = 11,
    lcIssuedDocKinds = 12, // also a fixed list, which wins
    lcMedSpecialities = 17,
    lcMedSpecGroups = 18,
    lcLevelMedSpecialities = 19,
    lcDatedGroups = 20,
    lcShablonDocKinds = 21,
    lcShablonEduLevels = 22,
    lcSpecCodes = 23,
    lcSpecNames = 24,
    lcSpecCodeNames = 25,
    lcSearchFields = 26, // the searched window's table, from the search state
    lcPlainGroups = 28,
    lcRetrainingGroups = 29,
    lcOrientations = 30, // filter: a speciality key
    lcMedicalGroups = 31,
    lcDrivingGroups = 32,
    lcTaughtDisciplines = 33,

    // Fixed lists.
    lcRoles = 14,
    lcWeekWords = 15,
    lcDisciplineTypes = 16,
    lcSearchDirection = 27,
    lcOfficeSuites = 100,
    lcLanguages = 101,
    lcPlanRowKinds = 102,
    lcEducationSectors = 122,
    lcPrinterTypes = 150,
    lcOldDocKinds = 151,
    lcGenders = 152,
    lcOrigDup = 153,
    lcFrdoTemplates = 154,
    lcFrdoEduLevels = 155,
    lcFrdoSpoDocKinds = 156,
    lcRegions = 161,
    lcLegalActs = 162,
    lcPracticeKinds = 163,
    lcGradeLists = 230,
    lcDpoDocKinds = 231,
    lcOrigDupList = 232,
    lcLossProofs = 233,
    lcExchangeReasons = 234,
    lcDpoProgramKinds = 235,
    lcActivityFields = 236,
    lcEnlargedGroups = 237,
    lcDpoEduLevels = 238,
    lcPoDocKinds = 239,
    lcPoProgramKinds = 240,
    lcProfessions = 241, // the chosen item's text is stored, not its position
    lcQualCategories = 242,
    lcBlankParts = 243,
    lcBlankKinds = 244,
    lcBlankStatuses = 245,
    lcCountries = 246,
    lcObtainingForms = 247,
    lcFundingSources = 248,
    lcFrdoStudyForms = 249,
    lcFederalSubjects = 250,
    lcRegisterApiVersions = 251,
};

} // namespace gv
