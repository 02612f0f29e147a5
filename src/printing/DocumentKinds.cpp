#include "printing/DocumentKinds.h"

namespace gv::printing {

namespace {

using enum BlankKind;
constexpr BlankPart T = BlankPart::Title;
constexpr BlankPart S = BlankPart::Supplement;

// clang-format off
constexpr std::array<KindInfo, kindCount> kinds{{
    {u"Вкладыш в диплом",                 1,  "DIPL",          "PRIL",          true,  T, Diploma,               Diploma,               true},
    {u"Приложение к диплому",             3,  "DIPL",          "PRIL",          true,  S, Diploma,               Diploma,               true},
    {u"Справка об обучении",              4,  "DIPL",          "PRIL",          false, T, AcademicCertificate,   AcademicCertificate,   false},
    {u"Другой документ",                  0,  nullptr,         nullptr,         false, T, Diploma,               Diploma,               false},
    {u"Медицинский сертификат",           5,  "NOMMED",        nullptr,         false, T, MedicalCertificate,    MedicalCertificate,    false},
    {u"Титул диплома ПК",                 7,  "DIPL",          "PRIL",          true,  T, RetrainingDiploma,     RetrainingDiploma,     false},
    {u"Приложение к диплому ПК",          8,  "DIPL",          "PRIL",          true,  S, RetrainingDiploma,     RetrainingDiploma,     false},
    {u"Удостоверение",                    9,  "DIPL",          "PRIL",          false, T, UpskillingCertificate, UpskillingCertificate, false},
    {u"Титул свидетельства",              6,  "seriasvid",     "seriaprilsvid", true,  T, ProfessionCertificate, ProfessionCertificate, false},
    {u"Приложение к свидетельству",       10, "seriasvid",     "seriaprilsvid", true,  S, ProfessionCertificate, ProfessionCertificate, false},
    // Kinds 10 to 14 exist in the callers' menus only; no family shows them.
    {u"Приложение академической справки", 1,  nullptr,         nullptr,         false, T, Diploma,               Diploma,               false},
    {u"Титул аттестата",                  1,  nullptr,         nullptr,         false, T, Diploma,               Diploma,               false},
    {u"Приложение к аттестату",           1,  nullptr,         nullptr,         false, T, Diploma,               Diploma,               false},
    {u"Титул свидетельства РК",           1,  nullptr,         nullptr,         false, T, Diploma,               Diploma,               false},
    {u"Приложение к свидетельству РК",    1,  nullptr,         nullptr,         false, T, Diploma,               Diploma,               false},
    {u"Свидетельство автошколы",          22, "seriasvidauto", nullptr,         false, T, DrivingCertificate,    DrivingCertificate,    false},
}};
// clang-format on

FamilyLayout layoutOf(std::initializer_list<int> shown, std::optional<int> savedDefault,
                      std::optional<int> fallback)
{
    FamilyLayout layout;
    for (int kind : shown)
        layout.order[layout.count++] = kind;
    layout.savedDefault = savedDefault;
    layout.fallback = fallback;
    return layout;
}

} // namespace

const KindInfo& kindInfo(int kind)
{
    return kinds.at(static_cast<size_t>(kind));
}

bool isSupplementKind(int kind)
{
    return kind == 1 || kind == 6 || kind == 9;
}

bool hasBlank(int kind)
{
    return kindInfo(kind).titleField != nullptr;
}

BlankKind registerKind(int kind, BlankPart part, bool honours)
{
    const KindInfo& info = kindInfo(kind);
    if (info.honoursMatters)
        return honours ? BlankKind::DiplomaWithHonours : BlankKind::Diploma;
    return part == BlankPart::Title ? info.titleRegisterKind : info.supplementRegisterKind;
}

QString templateStem(int templateNumber)
{
    switch (templateNumber) {
    case 1:
        return QStringLiteral("Титул диплома");
    case 2:
        return QStringLiteral("Титул диплома с отличием");
    case 3:
        return QStringLiteral("Приложение к диплому");
    case 4:
        return QStringLiteral("Справка об обучении");
    case 5:
        return QStringLiteral("Медицинский сертификат");
    case 6:
        return QStringLiteral("Титул свидетельства");
    case 7:
        return QStringLiteral("Титул диплома ПК");
    case 8:
        return QStringLiteral("Приложение к диплому ПК");
    case 9:
        return QStringLiteral("Удостоверение");
    case 10:
        return QStringLiteral("Приложение к свидетельству");
    case 22:
        return QStringLiteral("Свидетельство о профессии водителя");
    default:
        return {};
    }
}

int templateNumberOf(int kind, bool honours)
{
    if (kind == 0)
        return honours ? 2 : 1;
    return kindInfo(kind).templateNumber;
}

FamilyLayout familyLayout(int family, bool showCertificateOption)
{
    switch (family) {
    case 0:
        return layoutOf({0, 1, 2, 4, 3}, 0, 1);
    case 1:
        return layoutOf({0, 1, 2, 4, 3}, 4, 4);
    case 2:
        return layoutOf({5, 6, 7, 3}, 5, 5);
    case 3:
        return showCertificateOption ? layoutOf({8, 9, 15, 3}, 8, 8) : layoutOf({8, 9, 3}, 8, 8);
    case 4:
        return layoutOf({0, 1, 2, 4, 5, 6, 7, 3}, 2, 2);
    case 6:
        return layoutOf({15, 3}, std::nullopt, 15);
    case -1:
        return layoutOf({0, 1, 2, 4, 15, 5, 6, 7, 8, 9, 3}, std::nullopt, std::nullopt);
    default:
        return layoutOf({0, 1, 2, 4, 5, 6, 7, 3}, std::nullopt, std::nullopt);
    }
}

} // namespace gv::printing
