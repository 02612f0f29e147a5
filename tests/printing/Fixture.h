#pragma once

#include "platform/sql/Database.h"

#include <memory>

namespace gv::printing::test {

// A small college: the tables the printing reads, one printing house, one group of three students
// with grades, and a blank register. Keys are fixed so that tests can name them.
std::unique_ptr<sql::Database> smallCollege();

constexpr qint64 ivanov = 1;  // honours, grades, stored diploma blank
constexpr qint64 petrova = 2; // nothing stored
constexpr qint64 sidorov = 3; // nothing stored
constexpr qint64 houseId = 1;

// Adds one receipt of blanks and answers its key.
qint64 addReceipt(sql::Database& db, int registerKind, int part, qint64 house = houseId);
qint64 addBlank(sql::Database& db, qint64 receipt, const QString& nomser, int status = 0);
int blankStatus(const sql::Database& db, const QString& nomser);

} // namespace gv::printing::test
