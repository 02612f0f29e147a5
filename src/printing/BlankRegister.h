#pragma once

// Blank numbers of the print dialog: what each box proposes, and how a printed document spends its
// blank in the register of strict-accountability forms and stores the number for the student.
// Recording and storing change rows only; the caller runs them in one transaction with the writing
// of the document, so a failure anywhere spends and stores nothing.

#include "printing/DocumentKinds.h"

#include <QString>

#include <array>
#include <vector>

namespace gv {
class Prompts;
class Settings;
namespace sql {
class Database;
}
} // namespace gv

namespace gv::printing {

// The two blank boxes of the dialog and what they were filled with.
struct BlankBoxes
{
    QString title;
    QString supplement;
    QString titleProposal; // compared with the typed text to tell a replaced blank
    QString supplementProposal;
    bool titleEnabled = true;
    bool supplementEnabled = true;

    QString& box(BlankPart part) { return part == BlankPart::Title ? title : supplement; }
    QString& proposal(BlankPart part)
    {
        return part == BlankPart::Title ? titleProposal : supplementProposal;
    }
};

enum class Outcome {
    Print,    // go on and produce the document
    Skip,     // no document for this student
    KeepOpen, // no document; the user corrects the number in the open dialog
};

// The last number used per SPSTUD blank field, written after the document exists.
struct PendingSetting
{
    QString key;
    QString value;
};

// "…0099" gives "…0100": the trailing digits grow by one and keep their width.
QString nextNumber(const QString& text);

class BlankRegister
{
public:
    BlankRegister(sql::Database& db, Settings& settings, Prompts& prompts);

    bool registerOn() const;
    qint64 printingHouse() const;
    bool honours(qint64 studentId) const;

    // The number stored for the student, else the lowest free register blank, else the last number
    // used plus one.
    BlankBoxes propose(qint64 studentId, int kind, bool honours) const;
    // The free blank with the lowest number after the series that no other student's `holderField`
    // names, "" when none.
    QString nextFreeBlank(BlankPart part, BlankKind registerKind, const char* holderField,
                          qint64 studentId) const;

    // Blanks typed for one student of a group run, proposed to nobody else during the run.
    void reserve(const BlankBoxes& boxes) { reserved_ = {boxes.title, boxes.supplement}; }

    // Spends the blank of the kind's own box. An accepted offer changes the box.
    Outcome recordUse(qint64 studentId, int kind, bool honours, BlankBoxes& boxes, bool groupRun);
    // Stores the number in the student's row and register data; the settings to write afterwards
    // are appended to `pending`.
    Outcome saveNumbers(qint64 studentId, int kind, const BlankBoxes& boxes,
                        std::vector<PendingSetting>& pending);
    // The required box is filled; shows the message otherwise.
    bool requiredNumberPresent(int kind, const BlankBoxes& boxes);
    // The same before a document is printed: with the register on, a box left empty because the
    // register has no free blank of its kind says so and skips the student.
    Outcome requireNumber(qint64 studentId, int kind, bool honours, BlankBoxes& boxes);

private:
    Outcome offerNextFree(qint64 studentId, BlankPart part, BlankKind registerKind, const char* holderField,
                          const QString& entered, BlankBoxes& boxes, bool groupRun);
    void releaseReplaced(qint64 studentId, BlankPart part, BlankKind registerKind, const char* holderField,
                         const QString& proposal);
    // The blank is the one a duplicate replaces, as the student's register tab names it.
    bool lostOriginal(qint64 studentId, int kind, const QString& nomser) const;
    bool heldBy(qint64 studentId, const char* field, const QString& nomser) const;
    bool heldByOther(qint64 studentId, const char* field, const QString& nomser) const;
    // The last number used in the field in this file.
    QString lastUsed(const char* field) const;
    Outcome noFreeBlanks(BlankPart part, BlankBoxes& boxes);

    sql::Database& db_;
    Settings& settings_;
    Prompts& prompts_;
    std::array<QString, 2> reserved_;
};

} // namespace gv::printing
