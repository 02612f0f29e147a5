#pragma once

// The sixteen document kinds of the print dialog and what each one prints, proposes and records.
// A kind k is the PrintForm k + 1 of the callers' print menus.

#include <QString>

#include <array>
#include <optional>

namespace gv::printing {

// The document family of the calling window.
enum class Family : int {
    Students = -1, // the students list: every kind
    Documents = 0,
    Medical = 1,
    Retraining = 2,
    Certificate = 3,
    Academic = 4,
    Driving = 6,
};

constexpr int kindCount = 16;
constexpr int otherDocument = 3; // "Другой документ": the user's own template, no blank

enum class BlankPart : int { Title = 1, Supplement = 2 };

// Register kinds of BLANK_DOC.vidDoc.
enum class BlankKind : int {
    Diploma = 0,
    DiplomaWithHonours = 1,
    AcademicCertificate = 2,
    MedicalCertificate = 3,
    ProfessionCertificate = 4,
    RetrainingDiploma = 5,
    UpskillingCertificate = 6,
    DrivingCertificate = 7,
};

struct KindInfo
{
    const char16_t* caption; // as the form shows it
    int templateNumber;      // the Tmp<n> column; 0: the user's own template
    const char* titleField;  // SPSTUD column of the title blank; nullptr: none
    const char* supplementField;
    bool supplementBoxEnabled;
    BlankPart recordedPart;      // which box the printed document spends
    BlankKind titleRegisterKind; // honours turn kinds 0 and 1 into DiplomaWithHonours
    BlankKind supplementRegisterKind;
    bool honoursMatters; // kinds 0 and 1: the register kind follows the honours flag
};

const KindInfo& kindInfo(int kind);
bool isSupplementKind(int kind); // 1, 6, 9: the supplement box is the one that is spent
bool hasBlank(int kind);         // every shown kind but "Другой документ"

// The register kind of a box of a kind, for a student with or without honours. Proposals and
// recording use the same kind, so an honours supplement is proposed from the blanks it is recorded in.
BlankKind registerKind(int kind, BlankPart part, bool honours);

// Template numbers and the stems of the general templates' names.
QString templateStem(int templateNumber); // "" for an unknown number
constexpr std::array<int, 11> templateNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22};
int templateNumberOf(int kind, bool honours);

struct FamilyLayout
{
    std::array<int, kindCount> order{}; // kinds shown, top to bottom
    int count = 0;
    std::optional<int> savedDefault; // nullopt: the setting is not read
    std::optional<int> fallback;
};

FamilyLayout familyLayout(int family, bool showCertificateOption);

} // namespace gv::printing
