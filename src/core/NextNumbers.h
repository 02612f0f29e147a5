#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace gv {

struct AppState;

// The text with its trailing run of digits increased by one, the run keeping at least its width
// ("0099" gives "0100", "А-15" gives "А-16"); unchanged when it does not end in a digit.
QString NextNumber(QStringView text);

// The fields whose next value NextRegNumber proposes.
enum RegNumberField : int {
    rnMedicalRegNumber = 0,     // REGNOMMED, by number
    rnMedicalBlank = 1,         // NOMMED, blanks removed
    rnCertificateRegNumber = 2, // REGNOMsvid
    rnRetrainingRegNumber = 3,  // REGNOMdoc
    rnUpskillingRegNumber = 4,  // REGNOMUd
    rnDrivingRegNumber = 5,     // REGNOMAuto
    rnCertificateBlank = 6,     // seriasvid
    rnCertificateSupplementBlank = 7,
    rnDrivingBlank = 8,
    rnDrivingSupplementBlank = 9,
};

// One more than the highest value stored in the field among the other students: a number for the
// registration numbers, a text for the blanks, a null QVariant for an unknown field and when the
// numbers met a damaged file. The blanks
// order as in NextDiplNumber. The student being edited (`currentRecordId`, unless 0 or a copy) is
// left out.
QVariant NextRegNumber(const AppState& app, int field, qint64 currentRecordId, bool copyRecord);

// The next diploma registration number (`numberKind` 1: REGNOM for `kind` 0, else REGNOMdoc) or
// diploma blank number (any other number kind: DIPL), after the highest in the group, else in the
// whole table. Values order by their leading number and then by their trailing digits, so that
// "10" is above "9" and blank numbers of one series order by their number. A number another student
// holds, in any group, is passed over. "" when the numbers met a damaged file.
QString NextDiplNumber(const AppState& app, int kind, qint64 groupId, int numberKind);

// `proposal`, or the first number after it that no student other than `excludedId` holds in the
// SPSTUD `column`; none when the numbering cannot go on, as after a number ending in a letter.
std::optional<QString> FreeNumber(const AppState& app, const QString& column, const QString& proposal,
                                  qint64 excludedId);

// The highest of stored numbers in the order of NextDiplNumber, trimmed; "" when there is none.
QString HighestNumber(const QStringList& numbers);

} // namespace gv
