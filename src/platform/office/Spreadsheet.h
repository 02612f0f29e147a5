#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace gv::office {

class Suite;
class Document;

// Rows of cell values. An empty cell is a null QVariant; numbers come back as double, cells formatted
// as dates as QDate (QDateTime when they hold a time), everything else as QString.
using Grid = QList<QVariantList>;

// A block of cells, counted from 0, both corners included.
struct CellRange
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    static CellRange cell(int row, int column) { return {row, column, row, column}; }
    int rows() const { return lastRow - firstRow + 1; }
    int columns() const { return lastColumn - firstColumn + 1; }
};

enum class HorizontalAlignment { Standard, Left, Center, Right };

// What to change in a range's look; unset members stay as they are.
struct CellFormat
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> wrap;
    std::optional<double> fontSize; // points
    std::optional<QString> fontName;
    std::optional<HorizontalAlignment> alignment;
    std::optional<QString> numberFormat; // a format code such as "@" (text) or "DD.MM.YYYY"
    std::optional<int> rotation;         // degrees, counter-clockwise
};

// Line widths in hundredths of a millimetre; 0 draws no line. Without `inner` the lines between the
// cells stay as they are. Diagonals are always cleared.
struct Borders
{
    int outer = 0;
    std::optional<int> inner;
    bool operator==(const Borders&) const = default;
};

// How a sheet prints: A4 in either orientation, optionally scaled so that its columns fit a number of
// pages across (any number of pages down). A header or footer line is printed only when given; in its
// text "{page}" and "{pages}" stand for the page number and the page count.
struct PageSetup
{
    bool landscape = false;
    int pagesWide = 0; // 0 prints at full size
    std::optional<QString> header;
    std::optional<QString> footer;
    bool operator==(const PageSetup&) const = default;
};

// A workbook in the hidden suite. Read, write and format whole ranges: one call per range, never one
// per cell. Every call throws Error; the document closes with this object.
class Spreadsheet
{
public:
    static Spreadsheet create(Suite& suite);
    // Without a view: only the suite's filter reads the file, whatever lies far from its content.
    static Spreadsheet open(Suite& suite, const QString& path);
    // A new untitled workbook made from a template; the template file stays untouched.
    static Spreadsheet fromTemplate(Suite& suite, const QString& path);

    Spreadsheet(Spreadsheet&&) noexcept;
    Spreadsheet& operator=(Spreadsheet&&) noexcept;
    ~Spreadsheet();

    int sheetCount() const;
    QStringList sheetNames() const;
    // The sheet that was in front when the file was saved; 0 when the file keeps no view.
    int activeSheet() const;
    // False when the suite refuses the name; the sheet keeps its old one.
    bool renameSheet(int sheet, const QString& name);
    // Appends a sheet; answers its index.
    int addSheet(const QString& name);

    // Writes rows from (row, column) on. A QString is always text: "=1+1" or "007" stay as written.
    void setData(int sheet, int row, int column, const Grid& rows);
    Grid data(int sheet, const CellRange& range) const;
    // From the top-left cell to the last row and column that hold more than blanks, whatever look
    // or stray blank lies beyond.
    Grid usedData(int sheet) const;
    // The same, a number whose format shows leading zeros as the text it shows ("00123" for 123
    // formatted "00000"); every other number, and dates, keep their values.
    Grid shownData(int sheet) const;
    void setFormula(int sheet, int row, int column, const QString& formula);

    void format(int sheet, const CellRange& range, const CellFormat& format);
    // The look of one cell (every member but numberFormat set).
    CellFormat formatOf(int sheet, int row, int column) const;
    void setBorders(int sheet, const CellRange& range, const Borders& borders);
    // The outer line of the range's top-left cell and the inner lines between its cells.
    Borders borders(int sheet, const CellRange& range) const;
    void merge(int sheet, const CellRange& range);
    void setColumnWidth(int sheet, int column, int width); // hundredths of a millimetre
    // The same width for columns firstColumn ... lastColumn, in one call.
    void setColumnWidths(int sheet, int firstColumn, int lastColumn, int width);
    int columnWidth(int sheet, int column) const;
    // The font of the workbook's default cell style, by which the Microsoft formats count a
    // column's characters: its name and its size in points.
    std::pair<QString, double> defaultFont() const;
    void setRowHeight(int sheet, int row, int height); // hundredths of a millimetre; 0 hides the row
    // Many changes in a row: no view updates and no undo steps until it is released.
    void holdUpdates(bool hold);
    // Whether a change of the cells' look fits their rows' heights to the texts again (on by default).
    // Each fit measures every cell of the rows: many changes over the same long range may leave it
    // off until the last of them.
    void setRowsFitted(bool fitted);
    void deleteColumns(int sheet, int column, int count = 1);
    // Inserts empty rows before `row`; the rows from there on move down.
    void insertRows(int sheet, int row, int count = 1);

    // Set on the sheet's page style, so it holds for every sheet sharing that style.
    void setPageSetup(int sheet, const PageSetup& setup);
    PageSetup pageSetup(int sheet) const;

    // In the format its extension names: .xls .xlt .xlsx .ods .ots (or .pdf through exportPdf).
    void save(const QString& path) const;
    void exportPdf(const QString& path) const;
    void close();

private:
    explicit Spreadsheet(Suite& suite);
    std::unique_ptr<Document> d_;
};

} // namespace gv::office
