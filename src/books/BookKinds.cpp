#include "books/BookKinds.h"

#include "core/lists/ListCodes.h"

namespace gv::books {

namespace {

constexpr ColumnAlign L = ColumnAlign::Left;
constexpr ColumnAlign R = ColumnAlign::Right;
constexpr ColumnAlign C = ColumnAlign::Centre;

// The fixed columns of each kind, in order; kind 4 has its grade columns after the sixth.
const std::vector<BookColumn> columns0{
    {QStringLiteral("Учебная группа"), QStringLiteral("GR"), 15, 300, L, skText},
    {QStringLiteral("Регистрационный номер"), QStringLiteral("REGNOM"), 15, 300, R, skNumber},
    {QStringLiteral("Фамилия"), QStringLiteral("FAM"), 8, 800, L, skText},
    {QStringLiteral("Имя"), QStringLiteral("IM"), 12, 300, L, skText},
    {QStringLiteral("Отчество"), QStringLiteral("OTCH"), 12, 300, L, skText},
    {QStringLiteral("Доверенное лицо (получатель диплома)"), QStringLiteral("GETDIPL"), 12, 500, L, skText},
    {QStringLiteral("С отличием"), QStringLiteral("OTLT"), 15, 300, L, skText},
    {QStringLiteral("Серия и номер бланка диплома"), QStringLiteral("DIPL"), 8, 500, C, skText},
    {QStringLiteral("Серия и номер бланка приложения к диплому"), QStringLiteral("PRIL"), 8, 500, C, skText},
    {QStringLiteral("Дата выдачи диплома"), QStringLiteral("DATD"), 12, 500, C, skDate},
    {QStringLiteral("Дата выдачи справки об обучении"), QStringLiteral("DATS"), 12, 500, C, skDate},
    {QStringLiteral("Наименование специальности/профессии"), QStringLiteral("SPEC"), 8, 500, L, skText},
    {QStringLiteral("Наименование квалификации"), QStringLiteral("KVAL_l"), 8, 500, L, skText},
    {QStringLiteral("Дата протокола ГЭК"), QStringLiteral("D_GAK"), 12, 500, C, skDate},
    {QStringLiteral("Номер протокола ГЭК"), QStringLiteral("PR_GAK"), 12, 500, L, skText},
    {QStringLiteral("Номер и дата приказа об отчислении выпускника"), QStringLiteral("PROTCHVIP"), 12, 500, L,
     skText},
    {QStringLiteral("Подпись руководителя службы ОУ, выдающего диплом"), QStringLiteral(""), 12, 500, L,
     skText},
    {QStringLiteral("Подпись лица, которому выдан документ (дата и номер почтового отправления)"),
     QStringLiteral("POST"), 12, 100, L, skText},
};
const std::vector<BookColumn> columns1{
    {QStringLiteral("Учебная группа"), QStringLiteral("GR"), 15, 300, L, skText},
    {QStringLiteral("Регистрационный номер сертификата"), QStringLiteral("REGNOMMED"), 15, 300, R, skText},
    {QStringLiteral("Номер бланка сертификата"), QStringLiteral("NOMMED"), 15, 300, R, skText},
    {QStringLiteral("Фамилия"), QStringLiteral("FAM"), 12, 800, L, skText},
    {QStringLiteral("Имя"), QStringLiteral("IM"), 12, 300, L, skText},
    {QStringLiteral("Отчество"), QStringLiteral("OTCH"), 12, 300, L, skText},
    {QStringLiteral("Медицинская специальность"), QStringLiteral("NAIMMED"), 12, 500, L, skText},
    {QStringLiteral("Дата выдачи"), QStringLiteral("DatMed"), 15, 300, L, skDate},
    {QStringLiteral("Дата решения ЭК или ГЭК"), QStringLiteral("DatGAKMed"), 15, 300, L, skDate},
    {QStringLiteral("Номер протокола ЭК или ГЭК"), QStringLiteral("PRGAKMed"), 15, 300, L, skText},
    {QStringLiteral("Подпись руководителя службы ОУ, выдающего сертификат"), QStringLiteral(""), 12, 100, L,
     skText},
    {QStringLiteral("Доверенное лицо (получатель сертификата)"), QStringLiteral("GETMED"), 12, 300, L,
     skText},
    {QStringLiteral("Подпись лица, которому выдан сертификат (дата и номер почтового отправления)"),
     QStringLiteral("POSTMED"), 12, 500, L, skText},
};
const std::vector<BookColumn> columns2{
    {QStringLiteral("Учебная группа"), QStringLiteral("GR"), 15, 300, L, skText},
    {QStringLiteral("Регистрационный номер"), QStringLiteral("REGNOM"), 15, 300, R, skNumber},
    {QStringLiteral("Регистрационный номер удостоверения"), QStringLiteral("regnomud"), 15, 300, R, skNumber},
    {QStringLiteral("Фамилия"), QStringLiteral("FAM"), 8, 800, L, skText},
    {QStringLiteral("Имя"), QStringLiteral("IM"), 12, 300, L, skText},
    {QStringLiteral("Отчество"), QStringLiteral("OTCH"), 12, 300, L, skText},
    {QStringLiteral("Доверенное лицо (получатель диплома)"), QStringLiteral("GETDIPL"), 12, 500, L, skText},
    {QStringLiteral("Серия и номер бланка диплома"), QStringLiteral("DIPL"), 8, 500, C, skText},
    {QStringLiteral("Серия и номер бланка приложения к диплому"), QStringLiteral("PRIL"), 8, 500, C, skText},
    {QStringLiteral("Дата выдачи диплома"), QStringLiteral("DATD"), 12, 500, C, skDate},
    // What the document confers: the programme, its qualification and hours, not the group's speciality.
    {QStringLiteral("Наименование программы"), QStringLiteral("PROGDPO"), 8, 500, L, skText},
    {QStringLiteral("Наименование квалификации"), QStringLiteral("KVALDPO"), 8, 500, L, skText},
    {QStringLiteral("Объём программы (часов)"), QStringLiteral("HOURSDPO"), 12, 300, L, skText},
    {QStringLiteral("Дата протокола ГЭК"), QStringLiteral("D_GAK"), 12, 500, C, skDate},
    {QStringLiteral("Номер протокола ГЭК"), QStringLiteral("PR_GAK"), 12, 500, L, skText},
    {QStringLiteral("Номер и дата приказа об отчислении выпускника"), QStringLiteral("PROTCHVIP"), 12, 500, L,
     skText},
    {QStringLiteral("Подпись руководителя службы ОУ, выдающего диплом"), QStringLiteral(""), 12, 100, L,
     skText},
    {QStringLiteral("Подпись лица, которому выдан документ (дата и номер почтового отправления)"),
     QStringLiteral("POST"), 12, 500, L, skText},
};
const std::vector<BookColumn> columns3{
    {QStringLiteral("Учебная группа"), QStringLiteral("GR"), 15, 300, L, skText},
    {QStringLiteral("Рег.номер свидетельства"), QStringLiteral("regnom"), 15, 300, R, skNumber},
    {QStringLiteral("Фамилия"), QStringLiteral("FAM"), 8, 800, L, skText},
    {QStringLiteral("Имя"), QStringLiteral("IM"), 12, 300, L, skText},
    {QStringLiteral("Отчество"), QStringLiteral("OTCH"), 12, 300, L, skText},
    {QStringLiteral("Доверенное лицо (получатель свидетельства)"), QStringLiteral("GETDIPL"), 12, 500, L,
     skText},
    {QStringLiteral("Серия и номер бланка свидетельства"), QStringLiteral("seriasvid"), 12, 500, L, skText},
    {QStringLiteral("Серия и номер бланка приложения свидетельства"), QStringLiteral("seriaprilsvid"), 12,
     500, L, skText},
    {QStringLiteral("Дата выдачи свидетельства"), QStringLiteral("datesvid"), 12, 500, C, skDate},
    {QStringLiteral("Наименование специальности/профессии"), QStringLiteral("SPEC"), 8, 500, L, skText},
    {QStringLiteral("Наименование квалификации"), QStringLiteral("KVAL"), 8, 500, L, skText},
    {QStringLiteral("Дата протокола ГЭК"), QStringLiteral("D_GAK"), 12, 500, C, skDate},
    {QStringLiteral("Номер протокола ГЭК"), QStringLiteral("PR_GAK"), 12, 500, L, skText},
    {QStringLiteral("Номер и дата приказа об отчислении выпускника"), QStringLiteral("PROTCHVIP"), 12, 500, L,
     skText},
    {QStringLiteral("Подпись руководителя службы ОУ, выдающего свидетельство"), QStringLiteral(""), 12, 100,
     L, skText},
    {QStringLiteral("Подпись лица, которому выдан документ (дата и номер почтового отправления)"),
     QStringLiteral("POST"), 12, 500, L, skText},
};
const std::vector<BookColumn> columns4{
    {QStringLiteral("Учебная группа"), QStringLiteral("GR"), 15, 300, L, skText},
    {QStringLiteral("Серия и номер бланка справки"), QStringLiteral("ser"), 15, 300, R, skNumber},
    {QStringLiteral("Фамилия"), QStringLiteral("FAM"), 8, 800, L, skText},
    {QStringLiteral("Имя"), QStringLiteral("IM"), 12, 300, L, skText},
    {QStringLiteral("Отчество"), QStringLiteral("OTCH"), 12, 300, L, skText},
    {QStringLiteral("Доверенное лицо (получатель справки)"), QStringLiteral("GETDIPL"), 12, 500, L, skText},
    {QStringLiteral("Дата выдачи справки об обучении"), QStringLiteral("DATS"), 12, 500, C, skDate},
    {QStringLiteral("Наименование специальности/профессии"), QStringLiteral("SPEC"), 8, 500, L, skText},
    {QStringLiteral("Наименование квалификации"), QStringLiteral("KVAL_l"), 8, 500, L, skText},
    {QStringLiteral("Дата протокола ГЭК"), QStringLiteral("D_GAK"), 12, 500, C, skDate},
    {QStringLiteral("Номер протокола ГЭК"), QStringLiteral("PR_GAK"), 12, 500, L, skText},
    {QStringLiteral("Номер и дата приказа об отчислении выпускника"), QStringLiteral("PROTCHVIP"), 12, 500, L,
     skText},
    {QStringLiteral("Подпись руководителя службы ОУ, выдающего справку"), QStringLiteral(""), 12, 100, L,
     skText},
    {QStringLiteral("Подпись лица, которому выдан документ (дата и номер почтового отправления)"),
     QStringLiteral("POST"), 12, 500, L, skText},
};
const std::vector<BookColumn> columns6{
    {QStringLiteral("Учебная группа"), QStringLiteral("GR"), 15, 300, L, skText},
    {QStringLiteral("Рег.номер свидетельства автошколы"), QStringLiteral("regnomauto"), 15, 300, R, skNumber},
    {QStringLiteral("Фамилия"), QStringLiteral("FAM"), 8, 800, L, skText},
    {QStringLiteral("Имя"), QStringLiteral("IM"), 12, 300, L, skText},
    {QStringLiteral("Отчество"), QStringLiteral("OTCH"), 12, 300, L, skText},
    {QStringLiteral("Доверенное лицо (получатель свидетельства)"), QStringLiteral("GETDIPL"), 12, 500, L,
     skText},
    {QStringLiteral("Серия и номер бланка свидетельства"), QStringLiteral("seriasvidauto"), 12, 500, L,
     skText},
    {QStringLiteral("Дата выдачи свидетельства"), QStringLiteral("datasvidauto"), 12, 500, C, skDate},
    {QStringLiteral("Наименование специальности/профессии"), QStringLiteral("SPEC"), 8, 500, L, skText},
    {QStringLiteral("Наименование квалификации"), QStringLiteral("KVAL"), 8, 500, L, skText},
    {QStringLiteral("Дата протокола ГЭК"), QStringLiteral("D_GAK"), 12, 500, C, skDate},
    {QStringLiteral("Номер протокола ГЭК"), QStringLiteral("PR_GAK"), 12, 500, L, skText},
    {QStringLiteral("Номер и дата приказа об отчислении выпускника"), QStringLiteral("PROTCHVIP"), 12, 500, L,
     skText},
    {QStringLiteral("Подпись руководителя службы ОУ, выдающего свидетельство"), QStringLiteral(""), 12, 100,
     L, skText},
    {QStringLiteral("Подпись лица, которому выдан документ (дата и номер почтового отправления)"),
     QStringLiteral("POST"), 12, 500, L, skText},
};

std::vector<BookKind> makeKinds()
{
    std::vector<BookKind> kinds;
    kinds.push_back(
        {.kind = 0,
         .caption = QStringLiteral("Книга регистрации выдаваемых документов"),
         .groupList = lcPlainGroups,
         .readKey = &setting::ListIndexPFM,
         .storeKey = &setting::ListIndexPFM,
         .dateFilter = true,
         .gradeSet = 0,
         .gradePosition = 18,
         .columns = columns0,
         .numberField = QStringLiteral("SPSTUD.REGNOMF"),
         .numberSlots = BoundSlots{2, 3},
         .dateField = QStringLiteral("SPGRUP.Dat"),
         .dateSlots = BoundSlots{0, 1},
         .presence = QStringLiteral("SPSTUD.REGNOM IS NOT NULL"),
         .documentItems = {QStringLiteral("keyDp"), QStringLiteral("keyPr"), QStringLiteral("keyAk"),
                           QStringLiteral("keyMed"), QStringLiteral("keyDr")},
         .bookItem = QStringLiteral("keyBook"),
         .bookItemText = QStringLiteral("Книга регистрации выданных документов"),
         .documentOne = QStringLiteral("диплома"),
         .documentMany = QStringLiteral("дипломов")});
    // A medical number "" or "0" is no number: such a student is not in the book.
    kinds.push_back(
        {.kind = 1,
         .caption = QStringLiteral("Книга регистрации выданных сертификатов"),
         .groupList = lcMedicalGroups,
         .readKey = &setting::ListIndexPFMMed,
         .storeKey = &setting::ListIndexPFMMed,
         .dateFilter = true,
         .gradeSet = std::nullopt,
         .gradePosition = 0,
         .columns = columns1,
         .numberField = QStringLiteral("SPSTUD.REGNOMMEDF"),
         .numberSlots = BoundSlots{6, 7},
         .dateField = QStringLiteral("SPGRUP.DatMed"),
         .dateSlots = BoundSlots{4, 5},
         .presence = QStringLiteral("SPSTUD.REGNOMMED IS NOT NULL AND SPSTUD.REGNOMMED NOT IN ('', '0')"),
         .documentItems = {QStringLiteral("keyDp"), QStringLiteral("keyPr"), QStringLiteral("keyAk"),
                           QStringLiteral("keyMed"), QStringLiteral("keyDr")},
         .bookItem = QStringLiteral("keyBookMed"),
         .bookItemText = QStringLiteral("Книга регистрации выданных сертификатов"),
         .documentOne = QStringLiteral("сертификата"),
         .documentMany = QStringLiteral("сертификатов")});
    kinds.push_back(
        {.kind = 2,
         .caption = QStringLiteral("Книга регистрации выдаваемых документов переподготовки"),
         .groupList = lcRetrainingGroups,
         .readKey = &setting::ListIndexPFMPer,
         .storeKey = &setting::ListIndexPFMPer,
         .gradeSet = 1,
         .gradePosition = 18,
         .columns = columns2,
         .numberField = QStringLiteral("SPSTUD.regnomDoc"),
         .numberSlots = BoundSlots{8, 9},
         .presence = QStringLiteral("(SPSTUD.regnomDoc IS NOT NULL OR SPSTUD.regnomUd IS NOT NULL)"),
         .documentItems = {QStringLiteral("keyDokPer"), QStringLiteral("keyPrilPK"),
                           QStringLiteral("keyUdov"), QStringLiteral("keyDr")},
         .bookItem = QStringLiteral("keyBook"),
         .bookItemText = QStringLiteral("Книга регистрации выданных документов переподготовки"),
         .documentOne = QStringLiteral("диплома переподготовки"),
         .documentMany = QStringLiteral("дипломов переподготовки")});
    kinds.push_back({.kind = 3,
                     .caption = QStringLiteral("Книга регистрации выдаваемых свидетельств"),
                     .groupList = lcGroups,
                     .readKey = &setting::ListIndexPFMSvid,
                     .storeKey = &setting::ListIndexPFMSvid,
                     .gradeSet = 2,
                     .gradePosition = 16,
                     .columns = columns3,
                     .numberField = QStringLiteral("SPSTUD.regnomSvid"),
                     .numberSlots = BoundSlots{10, 11},
                     .presence = QStringLiteral("SPSTUD.regnomSvid IS NOT NULL"),
                     .gradeTerm = QStringLiteral("EXAM.Auto = 0"),
                     .documentItems = {QStringLiteral("keySvidetel"), QStringLiteral("keySvidetelPril"),
                                       QStringLiteral("keyDr")},
                     .bookItem = QStringLiteral("keyBook"),
                     .bookItemText = QStringLiteral("Книга регистрации выданных свидетельств"),
                     .documentOne = QStringLiteral("свидетельства"),
                     .documentMany = QStringLiteral("свидетельств")});
    // No table holds the academic certificate's number: the book lists those who hold a
    // certificate of study (its date is set), its number column empty.
    kinds.push_back({.kind = 4,
                     .caption = QStringLiteral("Книга регистрации выданных академических справок"),
                     .groupList = lcGroups,
                     .readKey = &setting::ListIndexPFM,
                     .storeKey = nullptr,
                     .gradeSet = 3,
                     .gradePosition = 6,
                     .columns = columns4,
                     .presence = QStringLiteral("SPSTUD.Dat IS NOT NULL"),
                     .documentItems = {QStringLiteral("keySvidetel"), QStringLiteral("keySvidetelPril"),
                                       QStringLiteral("keySvidetelAuto"), QStringLiteral("keyDr")},
                     .bookItem = QStringLiteral("keyBookAkad"),
                     .bookItemText = QStringLiteral("Книга выданных академических справок"),
                     .documentOne = QStringLiteral("справки"),
                     .documentMany = QStringLiteral("справок")});
    kinds.push_back({.kind = 6,
                     .caption = QStringLiteral("Книга регистрации выдаваемых свидетельств автошколы"),
                     .groupList = lcDrivingGroups,
                     .readKey = &setting::ListIndexPFM,
                     .storeKey = nullptr,
                     .gradeSet = 2,
                     .gradePosition = 15,
                     .columns = columns6,
                     .numberField = QStringLiteral("SPSTUD.regnomAuto"),
                     .numberSlots = BoundSlots{12, 13},
                     .presence = QStringLiteral("SPSTUD.regnomAuto IS NOT NULL"),
                     .gradeTerm = QStringLiteral("EXAM.Auto <> 0"),
                     .documentItems = {QStringLiteral("keySvidetelAuto"), QStringLiteral("keyDr")},
                     .bookItem = QStringLiteral("keyBook"),
                     .bookItemText = QStringLiteral("Книга регистрации выданных свидетельств") +
                                     QStringLiteral(" автошколы"),
                     .documentOne = QStringLiteral("свидетельства"),
                     .documentMany = QStringLiteral("свидетельств")});
    return kinds;
}

const std::vector<BookKind>& allKinds()
{
    static const std::vector<BookKind> kinds = makeKinds();
    return kinds;
}

} // namespace

const BookKind& bookKind(int kind)
{
    for (const BookKind& book : allKinds())
        if (book.kind == kind)
            return book;
    return allKinds().front();
}

const std::vector<int>& bookKinds()
{
    static const std::vector<int> kinds{0, 1, 2, 3, 4, 6};
    return kinds;
}

int printFormOfItem(const QString& key)
{
    static const std::pair<const char*, int> forms[] = {
        {"keyDp", 1},
        {"keyPr", 2},
        {"keyAk", 3},
        {"keyDr", 4},
        {"keyMed", 5},
        {"keyDokPer", 6},
        {"keyPrilPK", 7},
        {"keyUdov", 8},
        {"keySvidetel", 9},
        {"keySvidetelPril", 10},
        {"keySvidetelAuto", 16},
    };
    for (const auto& [name, form] : forms)
        if (key == QLatin1String(name))
            return form;
    return 0;
}

} // namespace gv::books
