#pragma once

// The register of strict-accountability forms as the print dialog and the student card both read
// it: whether it is kept, and which blank of it a typed number names.

#include <QString>

#include <array>
#include <optional>

namespace gv::sql {
class Database;
}

namespace gv {

bool blankRegisterOn(const sql::Database& db);
// The printing house chosen in the college's row.
qint64 chosenPrintingHouse(const sql::Database& db);

struct RegisterBlank
{
    qint64 id = 0;
    QString nomser; // as the register writes it
    int status = 0; // BlankStatus
};

// Which blanks of the printing house a number is looked for among: one part and kind, or all.
struct BlankScope
{
    qint64 printingHouse = 0;
    int part = 0; // 0: any part and kind
    int kind = 0;
};

// The register blank a typed number names: numbers compare without their blanks, since one is typed
// and stored with or without the blank between series and number. The first by key when several do.
std::optional<RegisterBlank> findRegisterBlank(const sql::Database& db, const QString& typed,
                                               const BlankScope& scope);

// The first free blank of a part and kind of the chosen printing house, in the register's order: not
// issued, named by no other student's card in `holderColumn` (a column of the callers' tables, never
// outside text) and none of the `reserved` ones. "" when there is none.
QString firstFreeBlank(const sql::Database& db, int part, int kind, const char* holderColumn,
                       qint64 studentId, const std::array<QString, 2>& reserved = {});

} // namespace gv
