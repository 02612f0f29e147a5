#pragma once

#include <QString>

namespace gv {
struct AppState;
}

namespace gv::bench {

struct CollegeSize
{
    int groups;
    int studentsPerGroup = 25;
    int gradesPerStudent = 60; // also the lines of each group's plan
    int blanks;
};

// 10,000 students in 400 groups, 60 grades each, and 20,000 blanks.
inline constexpr CollegeSize largeCollege{.groups = 400, .blanks = 20000};
inline constexpr CollegeSize smallCollege{.groups = 4, .blanks = 200};

// Creates a working database at `path` and fills it with a college of the given size: groups,
// plans, students with their register data, grades, practice records, blank receipts and blanks.
// The same seed gives the same file. The database is closed again.
void writeCollege(AppState& app, const QString& path, CollegeSize size, int seed = 1729);

// Writes the college at `path` and opens it as the program's database.
void openCollege(AppState& app, const QString& path, CollegeSize size);

} // namespace gv::bench
