#include "core/lists/ListSources.h"

#include "core/lists/ListCodes.h"

#include <algorithm>
#include <array>

namespace gv {

namespace {

// A discipline line's name followed by its kind; an empty kind reads as a practice.
#define GV_TEXT_PRED                                                                                           \
    "ifnull(NAIM, '') || ' (' || CASE WHEN isNotPred = 0 THEN 'Дисциплина' WHEN isNotPred = 1 THEN " \
    "'Заголовок раздела' WHEN isNotPred = 2 THEN 'Экзамен' ELSE 'Практика' END || ')' AS textPred"

// A speciality code's text is the code, a blank and the name; without a blank it is all code.
#define GV_CODNP_BLANK "instr(trim(CodNP), ' ')"

// Group kinds: a retraining group has a start or an end date of retraining, a driving-school
// group one of driving school.
constexpr std::array<ListSourceEntry, 27> sources{{
    {lcSpecialities, "SELECT * FROM SPOTD ORDER BY NAIM COLLATE NOCASE", u"IDO", u"NAIM"},
    {lcDisciplines, "SELECT *, " GV_TEXT_PRED " FROM SPPRED ORDER BY NAIM COLLATE NOCASE", u"IDD",
     u"textPred"},
    {lcGroupStudents,
     "SELECT *, trim(trim(ifnull(FAM, '')) || ' ' || trim(ifnull(IM, '')) || ' ' || trim(ifnull(OTCH, ''))) "
     "AS FAMIO FROM SPSTUD WHERE ?1 <= 0 OR IDG = ?1 "
     "ORDER BY FAM COLLATE NOCASE, IM COLLATE NOCASE, OTCH COLLATE NOCASE",
     u"ID", u"FAMIO", SourceFilter::Value},
    {lcGroups, "SELECT * FROM SPGRUP ORDER BY NAIM COLLATE NOCASE", u"IDG", u"NAIM"},
    {lcGradeKinds, "SELECT * FROM SPBALL ORDER BY OCEN COLLATE NOCASE", u"IDB", u"NAIM"},
    {lcOrganisations, "SELECT * FROM SPUCH ORDER BY NAIM COLLATE NOCASE", u"IDZ", u"NAIM"},
    {lcStudyForms, "SELECT * FROM SPFORM ORDER BY NAIM COLLATE NOCASE", u"IDF", u"NAIM"},
    {lcLevels, "SELECT * FROM SPUR ORDER BY NAIM COLLATE NOCASE", u"IDX", u"NAIM"},
    {lcPrevDocKinds, "SELECT * FROM SPVDOC ORDER BY NAIM COLLATE NOCASE", u"IDV", u"NAIM"},
    {lcPrintingHouses, "SELECT * FROM SPTPGR ORDER BY IDT", u"IDT", u"NAIM"},
    {lcIssuedDocKinds, "SELECT * FROM USERS ORDER BY NAIM COLLATE NOCASE", u"IDU", u"NAIM"},
    {lcMedSpecialities, "SELECT * FROM SPMED ORDER BY NAIM COLLATE NOCASE", u"IDM", u"NAIM"},
    {lcMedSpecGroups,
     "SELECT DISTINCT SPGRUP.IDG, SPGRUP.NAIM FROM SPGRUP INNER JOIN SPMED ON SPGRUP.IDM = SPMED.IDM "
     "ORDER BY SPGRUP.NAIM COLLATE NOCASE",
     u"IDG", u"NAIM"},
    // Neither table has the field this joins on, so the list stays empty; no window asks for it.
    {lcLevelMedSpecialities,
     "SELECT SPMED.* FROM SPMED INNER JOIN INF ON SPMED.level2 = INF.level2 ORDER BY SPMED.NAIM COLLATE "
     "NOCASE",
     u"IDM", u"NAIM"},
    {lcDatedGroups,
     "SELECT DISTINCT IDG, NAIM FROM SPGRUP WHERE date_Po IS NOT NULL AND date_S IS NOT NULL "
     "ORDER BY NAIM COLLATE NOCASE",
     u"IDG", u"NAIM"},
    {lcShablonDocKinds, "SELECT * FROM SPSHABLON WHERE TipDoc IS NOT NULL ORDER BY TipDoc COLLATE NOCASE",
     u"IDSH", u"TipDoc"},
    {lcShablonEduLevels, "SELECT * FROM SPSHABLON WHERE TipEdu IS NOT NULL ORDER BY TipEdu COLLATE NOCASE",
     u"IDSH", u"TipEdu"},
    {lcSpecCodes,
     "SELECT IDSH, CASE WHEN " GV_CODNP_BLANK " > 0 THEN substr(trim(CodNP), 1, " GV_CODNP_BLANK
     " - 1) ELSE trim(CodNP) END AS Cod FROM SPSHABLON WHERE CodNP IS NOT NULL ORDER BY CodNP COLLATE NOCASE",
     u"IDSH", u"Cod"},
    {lcSpecNames,
     "SELECT IDSH, CASE WHEN " GV_CODNP_BLANK " > 0 THEN substr(trim(CodNP), " GV_CODNP_BLANK
     ") ELSE '' END AS NP FROM SPSHABLON WHERE CodNP IS NOT NULL ORDER BY CodNP COLLATE NOCASE",
     u"IDSH", u"NP"},
    {lcSpecCodeNames,
     "SELECT IDSH, CodNP FROM SPSHABLON WHERE CodNP IS NOT NULL ORDER BY CodNP COLLATE NOCASE", u"IDSH",
     u"CodNP"},
    {lcSearchFields, "SELECT * FROM NAMETABLE WHERE nomTable = ?", u"IDNT", u"namePole",
     SourceFilter::SearchTable},
    {lcPlainGroups,
     "SELECT * FROM SPGRUP WHERE date_S IS NULL AND date_Po IS NULL ORDER BY NAIM COLLATE NOCASE", u"IDG",
     u"NAIM"},
    {lcRetrainingGroups,
     "SELECT * FROM SPGRUP WHERE NOT (date_S IS NULL AND date_Po IS NULL) ORDER BY NAIM COLLATE NOCASE",
     u"IDG", u"NAIM"},
    {lcOrientations, "SELECT * FROM NAPRAV WHERE ido = ?", u"IDNAR", u"name", SourceFilter::Value},
    {lcMedicalGroups, "SELECT * FROM SPGRUP WHERE IDM <> 0 ORDER BY NAIM COLLATE NOCASE", u"IDG", u"NAIM"},
    {lcDrivingGroups,
     "SELECT * FROM SPGRUP WHERE NOT (date_SA IS NULL AND date_PoA IS NULL) ORDER BY NAIM COLLATE NOCASE",
     u"IDG", u"NAIM"},
    // Every line of the supplement but the examinations; a line of no kind is not an examination.
    {lcTaughtDisciplines,
     "SELECT *, " GV_TEXT_PRED
     " FROM SPPRED WHERE isNotPred IS NULL OR isNotPred <> 2 ORDER BY NAIM COLLATE NOCASE",
     u"IDD", u"textPred"},
}};

#undef GV_TEXT_PRED
#undef GV_CODNP_BLANK

} // namespace

const ListSourceEntry* ListSource(int listCode)
{
    const auto it = std::find_if(sources.begin(), sources.end(),
                                 [listCode](const ListSourceEntry& s) { return s.code == listCode; });
    return it == sources.end() ? nullptr : &*it;
}

} // namespace gv
