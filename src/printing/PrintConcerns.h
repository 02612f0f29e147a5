#pragma once

// What a document would print wrong or bare for a student, found before a blank is spent on it, so
// that the user can decide before the paper is used.

#include <QSet>
#include <QString>
#include <QStringList>

namespace gv::sql {
class Database;
}

namespace gv::printing {

// The grade windows' names of the grade sets (EXAM.VidDokum).
QString gradeSetName(int gradeSet);

// One line per concern, empty when there is none. `templateFields` are the placeholders of the
// template the student's document is made from.
QStringList printConcerns(const sql::Database& db, qint64 studentId, int kind, int family,
                          const QSet<QString>& templateFields);

// Why a certificate is not printed at all: its page has a place for the registration number, and a
// certificate without one reaches neither its book nor the register. "" when it may print.
QString printRefusal(const sql::Database& db, qint64 studentId, int kind, int family);

} // namespace gv::printing
