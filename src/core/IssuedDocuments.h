#pragma once

// The documents a student receives, which kind of group gives each, and where the card, the
// register tabs, the blank register and the print dialog find its numbers. A new document is one row.

#include <QString>

#include <array>
#include <optional>
#include <string>

namespace gv {

struct AppState;

namespace sql {
class Database;
}

// Groups told apart by their periods.
enum class GroupKind { Diploma, Dpo, Driving };

enum class IssuedDocument {
    Diploma,
    RetrainingDiploma,
    UpskillingCertificate,
    ProfessionCertificate,
    DrivingCertificate,
};

constexpr std::array<IssuedDocument, 5> issuedDocuments{
    IssuedDocument::Diploma, IssuedDocument::RetrainingDiploma, IssuedDocument::UpskillingCertificate,
    IssuedDocument::ProfessionCertificate, IssuedDocument::DrivingCertificate};

// The register tab that describes a document.
enum class RegisterTab { Frdo, FrdoDpo, FrdoPo };

struct DocumentRule
{
    IssuedDocument document;
    GroupKind group;        // the kind of group that gives it
    const char* number;     // SPSTUD column of its registration number
    const char* blank;      // of its title blank
    const char* supplement; // of its supplement blank; nullptr: none on the card
    const char* issued;     // of its issue date; nullptr: the group's date
    const char* duplicate;  // of its duplicate flag
    int numberField;        // the NextRegNumber field of its number; -1: the group's diploma numbers
    int blankField;         // of its blank; -1: the group's diploma blanks
    int supplementField;    // of its supplement blank; -1: none proposed outside the register
    int blankKind;          // BLANK_DOC.vidDoc of its blanks; a diploma with honours takes 1
    int printKind;          // the print dialog's kind of its title
    RegisterTab tab;
};

const DocumentRule& documentRule(IssuedDocument document);

// The kind of a group: a retraining period makes it one of additional professional education, a
// driving-school period a driving school; a group that is not found gives diplomas.
GroupKind groupKind(const sql::Database& db, qint64 groupId);
GroupKind groupKindOf(bool retrainingPeriod, bool drivingPeriod);

// The document a student of a group receives. A group of additional professional education gives
// the upskilling certificate to a student who holds its number alone, and, to a student who holds
// neither number, when the group's own values make it an upskilling course: no qualification named,
// or fewer than 250 hours by its plan or its period. Any other group gives diplomas, or only
// certificates of profession when the profession it prints bears a worker profession's five-digit
// code or, where its code says nothing, when its students so far hold those alone.
IssuedDocument groupDocument(const sql::Database& db, GroupKind kind, qint64 groupId, bool retrainingNumber,
                             bool upskillingNumber);

// The hours of a group's course: its period (`NormTime`) when that is a number of hours ("72",
// "72 часа"), else its plan's total line, else the sum of its plan's rows. None when nothing says.
std::optional<double> courseHours(const sql::Database& db, qint64 groupId, const QString& period);

// The document a stored student receives from his group, by the numbers he holds.
IssuedDocument studentDocument(const sql::Database& db, qint64 studentId);

// The document "ФРДО ПО" describes: a driving school's certificate, else the certificate of profession.
IssuedDocument vocationalDocument(GroupKind kind);

// An SQL condition over SPGRUP: the group is of this kind.
std::string groupKindSql(GroupKind kind);
// An SQL expression over SPSTUD and its SPGRUP: the registration number of the document the
// student's group gives.
std::string issuedNumberSql();

// The next blank of a document's box (supplement or title) for the student being edited (0 for a new
// row, a copy included): the
// first free blank of the register of that document's kind where the register is kept, else the
// one after the highest stored, passing over a number any student holds in any blank column. None
// when there is none to propose (no free blank of the kind, a damaged file).
std::optional<QString> nextDocumentBlank(const AppState& app, IssuedDocument document, bool supplement,
                                         bool honours, qint64 groupId, qint64 studentId);

// The next blank of the medical certificate, by the same rules: the register's free blank of its
// kind where the register is kept, else the one after the highest stored.
std::optional<QString> nextMedicalBlank(const AppState& app, qint64 studentId);

// The next registration number of a document; none when the numbers could not be read.
std::optional<QString> nextDocumentNumber(const AppState& app, IssuedDocument document, qint64 groupId,
                                          qint64 studentId);

} // namespace gv
