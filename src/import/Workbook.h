#pragma once

#include "import/SheetReading.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace gv {
struct AppState;
namespace office {
class Spreadsheet;
}
} // namespace gv

namespace gv::import {

// A spreadsheet file opened for reading, in either family of formats: hidden, with its macros and
// links off. It closes with this object and never touches a document the user has open.
class Workbook
{
public:
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    // Opens the file; on failure shows what went wrong (missing, empty, damaged, protected, no
    // spreadsheet, no suite) and answers null.
    static std::unique_ptr<Workbook> open(AppState& app, const QString& path);

    QStringList sheetNames() const;
    // The index of the sheet that was in front when the file was saved; 0 when it cannot be told.
    int activeSheet() const;
    // The sheet's cells as they show, from the first to the last that hold content; none for a
    // missing sheet.
    std::optional<Grid> sheet(int index) const;
    std::optional<Grid> sheet(const QString& name) const;

private:
    Workbook(AppState& app, std::unique_ptr<office::Spreadsheet> book);
    void failed(const QString& what) const;

    AppState* app_;
    std::unique_ptr<office::Spreadsheet> book_;
};

// A wait cursor while the suite reads or rows are written: either can take seconds.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// True when no cell of the grid holds anything.
bool isEmpty(const Grid& grid);

} // namespace gv::import
