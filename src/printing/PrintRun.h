#pragma once

// The printing run behind the dialog's OK: for one student or every student of the group, spend and
// store the blank, fill the template and show the document. Each student is one transaction that is
// committed only once the document file is written.

#include "printing/BlankRegister.h"

#include "core/AppState.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace gv::printing {

struct PrintChoice
{
    int kind = 0;
    int family = 0;
    QString templateText; // as the template box holds it
    bool keepBackground = false;
};

struct StudentResult
{
    Outcome outcome = Outcome::Skip;
    QString document; // the written file, when there is one
};

// The students of a group run: the opened one first, then the others of the group that the family
// prints for.
std::vector<qint64> groupRunStudents(const sql::Database& db, qint64 studentId, int family);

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

    // Every student of the group; the boxes typed for the opened student are kept for him.
    struct GroupResult
    {
        int printed = 0;
        QStringList skipped; // names of the students left without a document
    };
    GroupResult printGroup(qint64 openedStudent, const BlankBoxes& openedBoxes);

    BlankRegister& blanks() { return blanks_; }
    // Why the student's template cannot be used (a name that leads out of the templates folder, a file
    // that is not there); empty when it can.
    QString templateRefusal(qint64 studentId) const;

private:
    QString templateNameFor(qint64 studentId) const;
    QString templatePathFor(qint64 studentId) const;

    AppState& app_;
    PrintChoice choice_;
    BlankRegister blanks_;
};

} // namespace gv::printing
