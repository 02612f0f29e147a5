#pragma once

// The printing run behind the dialog's OK: for one student or every student of the group, spend and
// store the blank, fill the template and show the document. Each student is one transaction that is
// committed only once the document file is written.

#include "printing/BlankRegister.h"

#include "core/AppState.h"
#include "core/IssuedDocuments.h"
#include "platform/Prompts.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace gv::printing {

struct PrintChoice
{
    int kind = 0;
    int family = 0;
    QString templateText; // as the template box holds it
    bool keepBackground = false;
    std::vector<qint64> shownOrder; // see groupRunStudents
};

struct StudentResult
{
    Outcome outcome = Outcome::Skip;
    QString document; // the written file, when there is one
};

// The students of a group run, the opened one among them; of the others only those that the family
// prints for. In the order of `shownOrder` (the list as the user sorted it), those it leaves out after
// them in the order of the group's list.
std::vector<qint64> groupRunStudents(const sql::Database& db, qint64 studentId, int family,
                                     const std::vector<qint64>& shownOrder = {});

// The prompts of a run: in a group run the messages are kept for the report at its end instead of
// stopping the run for each student; questions are asked as they come.
class RunPrompts : public Prompts
{
public:
    explicit RunPrompts(Prompts& shown) : shown_(shown) {}
    void keepMessages(bool keep) { keep_ = keep; }
    // The messages kept since the last call.
    QStringList takeKept() { return std::exchange(kept_, {}); }

    Answer show(const Message& message) override;
    int choose(const Message& message, const QStringList& buttons) override
    {
        return shown_.choose(message, buttons);
    }
    std::optional<QString> input(const QString& text, const QString& title, const QString& value) override
    {
        return shown_.input(text, title, value);
    }
    QString openFileName(const FileQuery& query) override { return shown_.openFileName(query); }
    QString saveFileName(const FileQuery& query) override { return shown_.saveFileName(query); }
    QString folderName(const FileQuery& query) override { return shown_.folderName(query); }
    std::unique_ptr<Progress> progress(const QString& title, bool stoppable) override
    {
        return shown_.progress(title, stoppable);
    }

private:
    Prompts& shown_;
    bool keep_ = false;
    QStringList kept_;
};

// The students of a group run that it leaves out for want of a registration number of the family's
// documents, in the order of the group's list.
std::vector<qint64> studentsWithoutNumber(const sql::Database& db, qint64 studentId, int family);

// The document whose registration number would bring the student into a group run of `family`: the
// one his group gives, when it is of the family; none for the other families.
std::optional<IssuedDocument> numberedDocument(const sql::Database& db, qint64 studentId, int family);

// Gives each of `students` who has a numbered document the next registration number of it, in one
// transaction. Throws sql::Error, having given none.
void giveNextNumbers(AppState& app, const std::vector<qint64>& students, int family);

// "Иванов Иван Иванович": the part of a document's file name that names the student.
QString studentName(const sql::Database& db, qint64 studentId);

// A file name without the characters that file systems refuse.
QString safeFileName(const QString& name);
// "<folder>/<base>.<ext>", or "<base> (2).<ext>" and so on when that is taken.
QString firstFreeName(const QString& folder, const QString& base, const QString& extension);

class PrintRun
{
public:
    PrintRun(AppState& app, const PrintChoice& choice);

    // One student. `boxes` are the dialog's, changed by an accepted offer.
    StudentResult printStudent(qint64 studentId, BlankBoxes& boxes, bool groupRun);

    // Asks once about what the documents of `students` would print wrong or bare (a failed grade, no
    // grades, an empty protocol number). Nullopt: print nothing; else the students to leave out.
    std::optional<QSet<qint64>> confirmConcerns(const std::vector<qint64>& students);

    // Every student of the group but `leftOut`; the boxes typed for the opened student are kept for him.
    struct GroupResult
    {
        QStringList files;   // the documents written, in the order of the run
        QStringList spent;   // "name: blank" of each document written on a blank
        QStringList skipped; // "name: reason" of the students left without a document
        QStringList notes;   // what was said about the printed ones, each once
        BlankBoxes opened;   // the opened student's boxes as the run left them, for the dialog to show
        int total = 0;       // the documents the run was to make
        int notReached = 0;  // of them, those after the user stopped the run
        // The one message at the run's end: the files made, the students skipped and why. Of each
        // list only the first `shown` lines, the rest counted: the message fits the screen.
        QString report(int shown = 8) const;
    };
    // The students of `withoutNumber` (see studentsWithoutNumber) are named as left out.
    GroupResult printGroup(qint64 openedStudent, const BlankBoxes& openedBoxes,
                           const QSet<qint64>& leftOut = {}, const std::vector<qint64>& withoutNumber = {});

    BlankRegister& blanks() { return blanks_; }
    // Why the student's template cannot be used (a name that leads out of the templates folder, a file
    // that is not there); empty when it can.
    QString templateRefusal(qint64 studentId) const;

private:
    QString templateNameFor(qint64 studentId) const;
    QString templatePathFor(qint64 studentId) const;

    AppState& app_;
    PrintChoice choice_;
    RunPrompts prompts_;
    BlankRegister blanks_;
    bool groupRun_ = false;
    QHash<QString, QSet<QString>> templateFields_; // by template path

    const QSet<QString>& templateFields(const QString& path);
};

} // namespace gv::printing
