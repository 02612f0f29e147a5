#include "database/Schema.h"

#include <QRegularExpression>

#include <array>

namespace gv::database {

namespace {

using enum FieldType;
constexpr auto Orgs0 = FillRule::FirstOrganisationZero;
constexpr auto Orgs1 = FillRule::FirstOrganisationOne;
constexpr auto AllTrue = FillRule::EveryRowTrue;
constexpr auto AllZero = FillRule::EveryRowZero;
constexpr auto Russia = FillRule::EveryStudentRussia;
constexpr auto ProfName = FillRule::ProfessionNameFromList;
constexpr auto NoFill = FillRule::None;
constexpr bool Lookup = true;

// The fourteen base tables, in the order of creation and verification.
constexpr std::array baseFields = std::to_array<Field>({
    {"EXAM", "IDE", Key},
    {"EXAM", "SORT", Long},
    {"EXAM", "ID", Long, 0, NoFill, Lookup},
    {"EXAM", "IDD", Long, 0, NoFill, Lookup},
    {"EXAM", "NAIM", Memo},
    {"EXAM", "CH", Text, 50},
    {"EXAM", "IDB", Long},
    {"EXAM", "IDZ", Long},
    {"EXAM", "LINE", Boolean},

    {"INF", "IDLU", Key},
    {"INF", "IDT", Long},
    {"INF", "NAIM", Memo},
    {"INF", "Change", Memo},
    {"INF", "FIORUK", Text, 100},
    {"INF", "REF", Long},
    {"INF", "appMajor", Long},
    {"INF", "appMinor", Long},
    {"INF", "appRevision", Long},
    {"INF", "AREF", Boolean},
    {"INF", "ASEC", Integer},

    {"SPBALL", "IDB", Key},
    {"SPBALL", "OCEN", Text, 1},
    {"SPBALL", "NAIM", Text, 100},

    {"SPGRUP", "IDG", Key},
    {"SPGRUP", "IDO", Long, 0, NoFill, Lookup},
    {"SPGRUP", "NAIM", Text, 100},
    {"SPGRUP", "IDF", Long},
    {"SPGRUP", "Dat", Date},
    {"SPGRUP", "DatGAK", Date},
    {"SPGRUP", "MEMO", Memo},
    {"SPGRUP", "KVAL", Memo},
    {"SPGRUP", "Spec", Memo},
    {"SPGRUP", "FIOGAK", Text, 100},
    {"SPGRUP", "FIOSEK", Text, 100},
    {"SPGRUP", "NormTime", Text, 100},
    {"SPGRUP", "IDX", Long},
    {"SPGRUP", "DOPOL", Memo},
    {"SPGRUP", "PRGAK", Text, 255},

    {"SPNAGR", "IDN", Key},
    {"SPNAGR", "SORT", Long},
    {"SPNAGR", "IDG", Long, 0, NoFill, Lookup},
    {"SPNAGR", "IDD", Long, 0, NoFill, Lookup},
    {"SPNAGR", "NAIM", Memo},
    {"SPNAGR", "CH", Text, 50},
    {"SPNAGR", "IDZ", Long},

    {"SPOTD", "IDO", Key},
    {"SPOTD", "KVAL", Memo},
    {"SPOTD", "NormTime", Text, 100},
    {"SPOTD", "IDX", Long},
    {"SPOTD", "IDF", Long},
    {"SPOTD", "MEMO", Memo},

    {"SPPRED", "IDD", Key},
    {"SPPRED", "NAIM", Memo},

    {"SPSTUD", "ID", Key},
    {"SPSTUD", "IDG", Long, 0, NoFill, Lookup},
    {"SPSTUD", "FAM", Text, 100},
    {"SPSTUD", "IM", Text, 100},
    {"SPSTUD", "OTCH", Text, 100},
    {"SPSTUD", "FamD", Text, 100},
    {"SPSTUD", "ImD", Text, 100},
    {"SPSTUD", "OtchD", Text, 100},
    {"SPSTUD", "REGNOM", Text, 30},
    {"SPSTUD", "DIPL", Text, 30},
    {"SPSTUD", "Dat", Date},
    {"SPSTUD", "DatGAK", Date},
    {"SPSTUD", "D_R", Date},
    {"SPSTUD", "M_R", Text, 255},
    {"SPSTUD", "DocYr", Long},
    {"SPSTUD", "DocS", Text, 30},
    {"SPSTUD", "DocN", Text, 30},
    {"SPSTUD", "IDV", Long},
    {"SPSTUD", "MEMO", Memo},
    {"SPSTUD", "PosYr", Long},
    {"SPSTUD", "PosOU", Long},
    {"SPSTUD", "ZavYr", Long},
    {"SPSTUD", "ZavOU", Long},
    {"SPSTUD", "Otl", Boolean},
    {"SPSTUD", "DOPOL", Memo},
    {"SPSTUD", "PROTCH", Text, 255},
    {"SPSTUD", "SPUR", Text, 255},
    {"SPSTUD", "IDUR", Long},
    {"SPSTUD", "SPEC", Memo},
    {"SPSTUD", "KVAL", Memo},

    {"SPUCH", "IDZ", Key},
    {"SPUCH", "NAIM", Text, 50},
    {"SPUCH", "MEMO", Memo},
    {"SPUCH", "IZ", Long},

    {"SPFORM", "IDF", Key},
    {"SPFORM", "NAIM", Text, 255},

    {"SPUR", "IDX", Key},
    {"SPUR", "NAIM", Text, 255},

    {"SPVDOC", "IDV", Key},
    {"SPVDOC", "NAIM", Text, 255},

    {"SPTPGR", "IDT", Key},
    {"SPTPGR", "NAIM", Text, 255},
    {"SPTPGR", "Tmp1", Text, 255},
    {"SPTPGR", "Tmp2", Text, 255},
    {"SPTPGR", "Tmp3", Text, 255},
    {"SPTPGR", "Tmp4", Text, 255},

    {"USERS", "IDU", Key},
    {"USERS", "NAIM", Text, 50},
    {"USERS", "ROLE", Byte},
    {"USERS", "PSSW", Text, 15, NoFill, false, true},
    {"USERS", "MEMO", Memo},
});

// The tables a file receives when it lacks them, in the order they are added.
constexpr std::array addedTableFields = std::to_array<Field>({
    {"NAMETABLE", "IDNT", Key},
    {"NAMETABLE", "namePole", Text, 255},
    {"NAMETABLE", "nomTable", Long},
    {"NAMETABLE", "xpole", Long},

    {"SPMED", "IDM", Key},
    {"SPMED", "NAIM", Text, 255},

    {"SPSHABLON", "IDSH", Key},
    {"SPSHABLON", "TipDoc", Memo},
    {"SPSHABLON", "TipEdu", Memo},
    {"SPSHABLON", "CodNP", Memo},

    {"NAPRAV", "IDNAR", Key},
    {"NAPRAV", "Name", Memo},
    {"NAPRAV", "ido", Long, 0, NoFill, Lookup},

    {"BLANK_DOC", "IDBD", Key},
    {"BLANK_DOC", "dateDoc", Date},
    {"BLANK_DOC", "idt", Long},
    {"BLANK_DOC", "vidDoc", Long},
    {"BLANK_DOC", "tipDoc", Long},
    {"BLANK_DOC", "nom_doc", Text, 50},
    {"BLANK_DOC", "nom_act", Text, 50},

    {"BLANK", "idbl", Key},
    {"BLANK", "IDBD", Long, 0, NoFill, Lookup},
    {"BLANK", "nomser", Text, 250},
    {"BLANK", "status", Long},
    {"BLANK", "comment", Memo},
    {"BLANK", "dateVid", Date},

    {"SPNAGR_PRAK", "IDNP", Key},
    {"SPNAGR_PRAK", "SORT", Long},
    {"SPNAGR_PRAK", "IDG", Long, 0, NoFill, Lookup},
    {"SPNAGR_PRAK", "typePr", Long},
    {"SPNAGR_PRAK", "kindActiv", Memo},
    {"SPNAGR_PRAK", "means", Memo},

    {"EXAM_PRAK", "IDNP", Key},
    {"EXAM_PRAK", "SORT", Long},
    {"EXAM_PRAK", "ID", Long, 0, NoFill, Lookup},
    {"EXAM_PRAK", "typePr", Long},
    {"EXAM_PRAK", "kindActiv", Memo},
    {"EXAM_PRAK", "means", Memo},
    {"EXAM_PRAK", "place", Text, 255},

    {"OPTIONRCD", "IDORCD", Key},
    {"OPTIONRCD", "HostName", Text, 255},
    {"OPTIONRCD", "token", Text, 255, NoFill, false, true},
    {"OPTIONRCD", "version", Long},

    // The numbers of documents whose holder was deleted: never proposed to another student.
    {"NOMVYD", "IDNV", Key},
    {"NOMVYD", "pole", Text, 30},
    {"NOMVYD", "nomer", Text, 255},
    {"NOMVYD", "FIO", Text, 255},
    {"NOMVYD", "IDG", Long},
    {"NOMVYD", "dateDel", Date},
});

// Fields added to existing tables since their first version, in the order they are appended.
constexpr std::array addedFields = std::to_array<Field>({
    {"SPFORM", "NAIM2", Text, 255},

    {"INF", "OOo", Long},
    {"INF", "TopPronter", Long, 0, Orgs0},
    {"INF", "TaimOut", Long},
    {"INF", "OGRN", Text, 255},
    {"INF", "KPP", Text, 255},
    {"INF", "reestr", Boolean},
    {"INF", "qrkodS", Boolean},
    {"INF", "regionID", Long},
    {"INF", "prAct", Long, 0, Orgs1},
    {"INF", "deviant", Boolean},
    {"INF", "FIODirAll", Text, 255},

    {"SPTPGR", "oTmp1", Text, 255},
    {"SPTPGR", "oTmp2", Text, 255},
    {"SPTPGR", "oTmp3", Text, 255},
    {"SPTPGR", "oTmp4", Text, 255},
    {"SPTPGR", "oTmp5", Text, 255},
    {"SPTPGR", "Tmp5", Text, 255},
    {"SPTPGR", "Tmp6", Text, 255},
    {"SPTPGR", "oTmp6", Text, 255},
    {"SPTPGR", "Tmp7", Text, 255},
    {"SPTPGR", "oTmp7", Text, 255},
    {"SPTPGR", "Tmp8", Text, 255},
    {"SPTPGR", "oTmp8", Text, 255},
    {"SPTPGR", "Tmp9", Text, 255},
    {"SPTPGR", "oTmp9", Text, 255},
    {"SPTPGR", "Tmp10", Text, 255},
    {"SPTPGR", "oTmp10", Text, 255},
    {"SPTPGR", "Tmp22", Text, 255},
    {"SPTPGR", "oTmp22", Text, 255},

    // Documents issued to the student.
    {"SPSTUD", "PRIL", Text, 255},
    {"SPSTUD", "POST", Text, 255},
    {"SPSTUD", "GETDIPL", Text, 255},
    {"SPSTUD", "DUBL", Boolean},
    {"SPSTUD", "isForm", Boolean},
    {"SPSTUD", "isSokr", Boolean},
    {"SPSTUD", "REGNOMMED", Text, 30},
    {"SPSTUD", "NOMMED", Text, 13},
    {"SPSTUD", "DUBLMED", Boolean},
    {"SPSTUD", "GETMED", Text, 255},
    {"SPSTUD", "POSTMED", Text, 255},
    {"SPSTUD", "REGNOMMEDF", Text, 30},
    {"SPSTUD", "REGNOMF", Text, 30},
    {"SPSTUD", "regnomDoc", Text, 30},
    {"SPSTUD", "regnomSvid", Text, 30},
    {"SPSTUD", "regnomUd", Text, 30},
    {"SPSTUD", "kvalStud", Memo},
    // The register data of a document of secondary vocational education.
    {"SPSTUD", "vidDic", Long},
    {"SPSTUD", "status", Boolean},
    {"SPSTUD", "utr", Boolean},
    {"SPSTUD", "obm", Boolean},
    {"SPSTUD", "urObr", Long},
    {"SPSTUD", "obrPr", Text, 255},
    {"SPSTUD", "kodOrig", Text, 255},
    {"SPSTUD", "regOrig", Text, 255},
    {"SPSTUD", "dateOrig", Date},
    {"SPSTUD", "FAMP", Text, 100},
    {"SPSTUD", "IMP", Text, 100},
    {"SPSTUD", "OTCHP", Text, 100},
    {"SPSTUD", "kodDoc", Text, 255},
    {"SPSTUD", "datDoc", Date},
    {"SPSTUD", "specDoc", Long},
    {"SPSTUD", "kvalDoc", Text, 255},
    {"SPSTUD", "yearBeg", Text, 4},
    {"SPSTUD", "yearEnd", Text, 4},
    {"SPSTUD", "srokOb", Text, 100},
    {"SPSTUD", "vidOrig", Long},
    {"SPSTUD", "statustext", Text, 10},
    {"SPSTUD", "REGNOMfrdo", Text, 30},
    {"SPSTUD", "FAMfrdo", Text, 100},
    {"SPSTUD", "IMfrdo", Text, 100},
    {"SPSTUD", "OTCHfrdo", Text, 100},
    {"SPSTUD", "D_Rfrdo", Date},
    // Previous document, programme, printing of the speciality code, sex.
    {"SPSTUD", "naimStranDoc", Text, 255},
    {"SPSTUD", "EduProgram", Text, 255},
    {"SPSTUD", "PCodSpec", Boolean, 0, AllTrue},
    {"SPSTUD", "polF", Boolean},
    // Additional professional education.
    {"SPSTUD", "vidDicDPO", Long},
    {"SPSTUD", "statustextDPO", Long},
    {"SPSTUD", "utrDPO", Long},
    {"SPSTUD", "obmDPO", Long},
    {"SPSTUD", "unDPO", Boolean},
    {"SPSTUD", "seriaDocDop", Text, 255},
    {"SPSTUD", "nomDocDop", Text, 255},
    {"SPSTUD", "datDocDop", Date},
    {"SPSTUD", "REGNOMDop", Text, 255},
    {"SPSTUD", "ProfProgDop", Long},
    {"SPSTUD", "ProfProgNamDop", Text, 255},
    {"SPSTUD", "NamOblProfDpo", Long},
    {"SPSTUD", "UkrDop", Long},
    {"SPSTUD", "NamKvalDpo", Text, 255},
    {"SPSTUD", "dateSDpo", Date},
    {"SPSTUD", "datePoDpo", Date},
    {"SPSTUD", "srokObDpo", Text, 255},
    {"SPSTUD", "polDpo", Long},
    {"SPSTUD", "snils", Text, 255},
    {"SPSTUD", "vidOrigDpo", Long},
    {"SPSTUD", "kodOrigDpo", Text, 255},
    {"SPSTUD", "kodnomOrigDpo", Text, 255},
    {"SPSTUD", "regOrigDpo", Text, 255},
    {"SPSTUD", "dateOrigDpo", Date},
    {"SPSTUD", "FAMPDpo", Text, 255},
    {"SPSTUD", "IMPDpo", Text, 255},
    {"SPSTUD", "OTCHPDpo", Text, 255},
    // Driving-school certificate; the examination decision of this student.
    {"SPSTUD", "regnomAuto", Text, 255},
    {"SPSTUD", "DUBLAuto", Boolean},
    {"SPSTUD", "MEMOAuto", Text, 255},
    {"SPSTUD", "datasvidauto", Date},
    {"SPSTUD", "dataGAKstud", Date},
    {"SPSTUD", "prGAKstud", Text, 255},
    {"SPSTUD", "urObrDPO", Long},
    // Blanks of the certificate of profession and of the driving-school certificate.
    {"SPSTUD", "seriasvid", Text, 255},
    {"SPSTUD", "seriaprilsvid", Text, 255},
    {"SPSTUD", "datesvid", Date},
    {"SPSTUD", "seriasvidauto", Text, 255},
    {"SPSTUD", "seriaprilsvidauto", Text, 255},
    // Vocational training.
    {"SPSTUD", "statustextFRDOPO", Long},
    {"SPSTUD", "utrFRDOPO", Long},
    {"SPSTUD", "obmFRDOPO", Long},
    {"SPSTUD", "unFRDOPO", Boolean},
    {"SPSTUD", "seriaDocFRDOPO", Text, 255},
    {"SPSTUD", "nomDocFRDOPO", Text, 255},
    {"SPSTUD", "datDocFRDOPO", Date},
    {"SPSTUD", "REGNOMFRDOPO", Text, 255},
    {"SPSTUD", "ProfProgFRDOPO", Long},
    {"SPSTUD", "ProfProgNamFRDOPO", Text, 255},
    {"SPSTUD", "NamOblProfFRDOPO", Long},
    {"SPSTUD", "UkrFRDOPO", Long},
    {"SPSTUD", "NamKvalFRDOPO", Text, 255},
    {"SPSTUD", "dateSFRDOPO", Date},
    {"SPSTUD", "datePoFRDOPO", Date},
    {"SPSTUD", "srokObFRDOPO", Text, 255},
    {"SPSTUD", "vidOrigFRDOPO", Long},
    {"SPSTUD", "kodOrigFRDOPO", Text, 255},
    {"SPSTUD", "kodnomOrigFRDOPO", Text, 255},
    {"SPSTUD", "regOrigFRDOPO", Text, 255},
    {"SPSTUD", "dateOrigFRDOPO", Date},
    {"SPSTUD", "FAMPFRDOPO", Text, 255},
    {"SPSTUD", "IMPFRDOPO", Text, 255},
    {"SPSTUD", "OTCHPFRDOPO", Text, 255},
    {"SPSTUD", "dublSvid", Boolean},
    {"SPSTUD", "NamOblProfFRDOPOText", Text, 255, ProfName},
    {"SPSTUD", "gragd", Long, 0, Russia},
    // Form of study, form of obtaining the education and funding of the three register tabs.
    {"SPSTUD", "formaObPO", Long},
    {"SPSTUD", "formaPolObrPO", Long},
    {"SPSTUD", "istochFinPO", Long},
    {"SPSTUD", "formaObDPO", Long},
    {"SPSTUD", "formaPolObrDPO", Long},
    {"SPSTUD", "istochFinDPO", Long},
    {"SPSTUD", "unich", Boolean},
    {"SPSTUD", "formaObFRDO", Long},
    {"SPSTUD", "formaPolObrFRDO", Long},
    {"SPSTUD", "istochFinFRDO", Long},
    // Target training: the contract, its organisation and the employer.
    {"SPSTUD", "dogCO", Boolean},
    {"SPSTUD", "dateCO", Date},
    {"SPSTUD", "nameOrgCO", Text, 255},
    {"SPSTUD", "OGRN", Text, 255},
    {"SPSTUD", "KPP", Text, 255},
    {"SPSTUD", "nameOrgR", Text, 255},
    {"SPSTUD", "OGRNr", Text, 255},
    {"SPSTUD", "KPPr", Text, 255},
    {"SPSTUD", "subject", Long},
    {"SPSTUD", "nomCO", Text, 255},
    // Further personal data.
    {"SPSTUD", "famPredDoc", Text, 255},
    {"SPSTUD", "mestoSt", Text, 255},
    {"SPSTUD", "email", Text, 255},
    {"SPSTUD", "epgu", Boolean},
    {"SPSTUD", "OsnPrim", Text, 255},

    {"SPGRUP", "PRIKAZNOM", Text, 255},
    {"SPGRUP", "PRIKAZDAT", Date},
    {"SPGRUP", "DatMed", Date},
    {"SPGRUP", "DatGAKMed", Date},
    {"SPGRUP", "PRGAKMed", Text, 50},
    {"SPGRUP", "IDM", Long},
    {"SPGRUP", "date_S", Date},
    {"SPGRUP", "date_Po", Date},
    {"SPGRUP", "sablonFRDO", Long},
    {"SPGRUP", "date_SA", Date},
    {"SPGRUP", "date_PoA", Date},
    {"SPGRUP", "naprA", Text, 255},
    {"SPGRUP", "kvalExzam", Text, 255},
    {"SPGRUP", "frdo", Boolean, 0, AllTrue},
    {"SPGRUP", "ProfProgNamDopG", Text, 255},
    {"SPGRUP", "NamOblProfDpoG", Long},
    {"SPGRUP", "UkrDopG", Long},
    {"SPGRUP", "NamKvalDpoG", Text, 255},
    {"SPGRUP", "IDNAR", Long},
    {"SPGRUP", "isIO", Boolean},
    {"SPGRUP", "ooonaim", Text, 255},
    {"SPGRUP", "istFinGrup", Long},

    {"INF", "isIO", Boolean},
    {"INF", "DRUO", Text, 255},
    {"INF", "NAIMMED", Memo},
    {"INF", "GORODMED", Text, 255},

    // Created as a flag once; the type migrations turn older files' flag into the line type.
    {"SPPRED", "isNotPred", Long},
    {"SPPRED", "maxBall", Single},

    {"SPNAGR", "kursovaya", Boolean},
    {"SPNAGR", "Auto", Long},

    {"EXAM", "kursovaya", Boolean},
    {"EXAM", "VidDokum", Long, 0, AllZero},
    {"EXAM", "Auto", Long},

    {"SPOTD", "prof", Boolean},
    {"SPOTD", "IDSH", Long, 0, NoFill, Lookup},

    // What each registration book showed of a deleted holder: his row stays in the book.
    {"NOMVYD", "bookRow", Memo},
});

// Fields whose kind or size the type migrations force, made by them when missing.
constexpr std::array forcedFields = std::to_array<Field>({
    {"EXAM", "ballE", Single},
    {"SPOTD", "NAIM", Text, 255},
});

constexpr std::array tables = std::to_array<TableInfo>({
    {"EXAM", Origin::Base},
    {"INF", Origin::Base},
    {"SPBALL", Origin::Base},
    {"SPGRUP", Origin::Base},
    {"SPNAGR", Origin::Base},
    {"SPOTD", Origin::Base},
    {"SPPRED", Origin::Base},
    {"SPSTUD", Origin::Base},
    {"SPUCH", Origin::Base},
    {"SPFORM", Origin::Base},
    {"SPUR", Origin::Base},
    {"SPVDOC", Origin::Base},
    {"SPTPGR", Origin::Base},
    {"USERS", Origin::Base},
    {"NAMETABLE", Origin::AddedTable},
    {"SPMED", Origin::AddedTable},
    {"SPSHABLON", Origin::AddedTable},
    {"NAPRAV", Origin::AddedTable},
    {"BLANK_DOC", Origin::AddedTable},
    {"BLANK", Origin::AddedTable},
    {"SPNAGR_PRAK", Origin::AddedTable},
    {"EXAM_PRAK", Origin::AddedTable},
    {"OPTIONRCD", Origin::AddedTable},
    {"NOMVYD", Origin::AddedTable},
});

// Every column that a card, a register tab or an import fills with another row's key. SPOTD.IDX,
// SPOTD.IDF and SPSTUD.IDUR are kept from old files; no window reads or writes them.
constexpr std::array links = std::to_array<Link>({
    {"SPGRUP", "IDO", "SPOTD"},         {"NAPRAV", "ido", "SPOTD"},
    {"SPGRUP", "IDNAR", "NAPRAV"},      {"SPNAGR", "IDD", "SPPRED"},
    {"EXAM", "IDD", "SPPRED"},          {"EXAM", "ID", "SPSTUD"},
    {"EXAM_PRAK", "ID", "SPSTUD"},      {"SPSTUD", "IDG", "SPGRUP"},
    {"SPNAGR", "IDG", "SPGRUP"},        {"SPNAGR_PRAK", "IDG", "SPGRUP"},
    {"EXAM", "IDB", "SPBALL"},          {"SPSTUD", "PosOU", "SPUCH"},
    {"SPSTUD", "ZavOU", "SPUCH"},       {"EXAM", "IDZ", "SPUCH"},
    {"SPNAGR", "IDZ", "SPUCH"},         {"SPGRUP", "IDF", "SPFORM"},
    {"SPGRUP", "IDX", "SPUR"},          {"SPSTUD", "IDV", "SPVDOC"},
    {"INF", "IDT", "SPTPGR"},           {"BLANK_DOC", "idt", "SPTPGR"},
    {"SPGRUP", "IDM", "SPMED"},         {"SPOTD", "IDSH", "SPSHABLON"},
    {"SPSTUD", "specDoc", "SPSHABLON"}, {"BLANK", "IDBD", "BLANK_DOC", true},
});

std::vector<Field> allFields()
{
    std::vector<Field> result;
    auto append = [&result](const auto& section, Origin origin) {
        for (Field field : section) {
            field.origin = origin;
            result.push_back(field);
        }
    };
    append(baseFields, Origin::Base);
    append(addedTableFields, Origin::AddedTable);
    append(addedFields, Origin::AddedField);
    append(forcedFields, Origin::Forced);
    return result;
}

bool sameName(std::string_view a, std::string_view b)
{
    return QString::fromLatin1(a.data(), qsizetype(a.size()))
               .compare(QString::fromLatin1(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

} // namespace

std::span<const Field> schemaFields()
{
    static const std::vector<Field> fields = allFields();
    return fields;
}

std::span<const TableInfo> schemaTables()
{
    return tables;
}

std::span<const Link> schemaLinks()
{
    return links;
}

std::vector<const Field*> fieldsOf(std::string_view table, Origin origin)
{
    std::vector<const Field*> result;
    for (const Field& field : schemaFields())
        if (field.origin == origin && sameName(field.table, table))
            result.push_back(&field);
    return result;
}

const Field* findField(std::string_view table, std::string_view name)
{
    for (const Field& field : schemaFields())
        if (sameName(field.table, table) && sameName(field.name, name))
            return &field;
    return nullptr;
}

const Field& keyOf(std::string_view table)
{
    for (const Field& field : schemaFields())
        if (field.type == Key && sameName(field.table, table))
            return field;
    throw std::logic_error("table without a key");
}

int fixedSize(FieldType type)
{
    switch (type) {
    case Key:
    case Long:
    case Single:
        return 4;
    case Boolean:
    case Byte:
        return 1;
    case Integer:
        return 2;
    case Double:
    case Date:
        return 8;
    case Text:
    case Memo:
        return 0;
    }
    return 0;
}

QString nameOf(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString quoted(std::string_view name)
{
    return QChar(u'"') + nameOf(name) + QChar(u'"');
}

QString typeWord(FieldType type)
{
    switch (type) {
    case Key:
    case Long:
        return QStringLiteral("INTEGER");
    case Boolean:
        return QStringLiteral("BOOLEAN");
    case Byte:
        return QStringLiteral("TINYINT");
    case Integer:
        return QStringLiteral("SMALLINT");
    case Single:
        return QStringLiteral("FLOAT");
    case Double:
        return QStringLiteral("DOUBLE");
    case Date:
        return QStringLiteral("DATE");
    case Text:
    case Memo:
        return QStringLiteral("TEXT");
    }
    return {};
}

QString columnDeclaration(const Field& field)
{
    const QString name = quoted(field.name);
    switch (field.type) {
    case Key:
        return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case Boolean:
        // True is -1, as every reader and writer of the file expects; never Null.
        return name + QStringLiteral(" BOOLEAN NOT NULL DEFAULT 0");
    case Text: {
        QString declaration = QStringLiteral("%1 TEXT(%2) COLLATE NOCASE").arg(name).arg(field.size);
        if (!field.sizeForInput)
            declaration += QStringLiteral(" CHECK(length(%1) <= %2)").arg(name).arg(field.size);
        return declaration;
    }
    case Memo:
        return name + QStringLiteral(" TEXT COLLATE NOCASE");
    default:
        return name + QChar(u' ') + typeWord(field.type);
    }
}

DeclaredType parseDeclaredType(const QString& declared, bool primaryKey)
{
    static const QRegularExpression textPattern(QStringLiteral(R"(^\s*TEXT\s*\(\s*(\d+)\s*\)\s*$)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QString word = declared.trimmed().toUpper();
    if (const auto match = textPattern.match(declared); match.hasMatch())
        return {Text, match.captured(1).toInt()};
    if (word == u"TEXT")
        return {Memo, 0};
    if (word == u"INTEGER")
        return {primaryKey ? Key : Long, 4};
    const std::array<std::pair<const char16_t*, FieldType>, 6> words{{{u"BOOLEAN", Boolean},
                                                                      {u"TINYINT", Byte},
                                                                      {u"SMALLINT", Integer},
                                                                      {u"FLOAT", Single},
                                                                      {u"DOUBLE", Double},
                                                                      {u"DATE", Date}}};
    for (const auto& [text, type] : words)
        if (word == QStringView(text))
            return {type, fixedSize(type)};
    return {Double, -1, false};
}

} // namespace gv::database
