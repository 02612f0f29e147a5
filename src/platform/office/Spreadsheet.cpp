#include "platform/office/Spreadsheet.h"

#include "platform/office/Uno.h"

#include <QDateTime>
#include <QRegularExpression>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XViewDataSupplier.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/TableBorder.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/util/Date.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/NumberFormatter.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <algorithm>
#include <cmath>

namespace gv::office {

namespace {

using css::sheet::XSpreadsheet;

Reference<XSpreadsheet> sheetAt(const Document& document, int sheet)
{
    const Reference<css::container::XIndexAccess> sheets(
        document.as<css::sheet::XSpreadsheetDocument>()->getSheets(), UNO_QUERY_THROW);
    return Reference<XSpreadsheet>(sheets->getByIndex(sheet), UNO_QUERY_THROW);
}

Reference<css::table::XCellRange> rangeAt(const Document& document, int sheet, const CellRange& range)
{
    return sheetAt(document, sheet)
        ->getCellRangeByPosition(range.firstColumn, range.firstRow, range.lastColumn, range.lastRow);
}

QDate nullDate(const Document& document)
{
    const auto settings = document.as<css::util::XNumberFormatsSupplier>()->getNumberFormatSettings();
    css::util::Date date;
    if (settings->getPropertyValue(OUString("NullDate")) >>= date)
        return QDate(date.Year, date.Month, date.Day);
    return QDate(1899, 12, 30);
}

Any toCell(const QVariant& value, const QDate& epoch)
{
    if (value.isNull() || !value.isValid())
        return Any(OUString());
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return Any(value.toDouble());
    case QMetaType::QDate:
        return Any(double(epoch.daysTo(value.toDate())));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return Any(double(epoch.daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86'400'000.0);
    }
    default:
        return Any(toUno(value.toString()));
    }
}

QVariant fromCell(const Any& value)
{
    double number = 0;
    if (value >>= number)
        return number;
    OUString text;
    if ((value >>= text) && !text.isEmpty())
        return fromUno(text);
    return {};
}

QVariant asDate(double serial, const QDate& epoch)
{
    const double days = std::floor(serial);
    const QDate date = epoch.addDays(static_cast<qint64>(days));
    const auto msecs = static_cast<int>(std::llround((serial - days) * 86'400'000.0));
    if (msecs == 0)
        return date;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs % 86'400'000));
}

// A number whose plain number format shows leading zeros ("00000", "000-000-000 00") becomes the
// text it shows, zeros and all. Every other number keeps its value, so that no grouping or decimal
// sign of the file's language changes it; dates, percentages, money and truth values keep theirs.
void showNumbers(const Document& document, const Reference<css::table::XCellRange>& cells,
                 const CellRange& range, Grid& grid)
{
    const Reference<css::container::XIndexAccess> looks(
        Reference<css::sheet::XUniqueCellFormatRangesSupplier>(cells, UNO_QUERY_THROW)
            ->getUniqueCellFormatRanges(),
        UNO_QUERY_THROW);
    const auto supplier = document.as<css::util::XNumberFormatsSupplier>();
    const auto formats = supplier->getNumberFormats();
    Reference<css::util::XNumberFormatter2> formatter;
    for (sal_Int32 i = 0; i < looks->getCount(); ++i) {
        const Reference<css::sheet::XSheetCellRanges> look(looks->getByIndex(i), UNO_QUERY_THROW);
        sal_Int32 key = 0;
        propertiesOf(look)->getPropertyValue(OUString("NumberFormat")) >>= key;
        const auto format = formats->getByKey(key);
        sal_Int16 type = 0;
        css::lang::Locale locale;
        format->getPropertyValue(OUString("Type")) >>= type;
        format->getPropertyValue(OUString("Locale")) >>= locale;
        OUString code;
        format->getPropertyValue(OUString("FormatString")) >>= code;
        // A leading zero before a digit needs two zeros in the code.
        if ((type & ~css::util::NumberFormat::DEFINED) != css::util::NumberFormat::NUMBER ||
            code.indexOf("00") < 0 ||
            Reference<css::util::XNumberFormatTypes>(formats, UNO_QUERY_THROW)->getStandardIndex(locale) ==
                key)
            continue;
        if (!formatter.is()) {
            formatter = css::util::NumberFormatter::create(document.suite().context());
            formatter->attachNumberFormatsSupplier(supplier);
        }
        for (const auto& block : look->getRangeAddresses())
            for (sal_Int32 r = block.StartRow; r <= block.EndRow; ++r)
                for (sal_Int32 c = block.StartColumn; c <= block.EndColumn; ++c) {
                    QVariant& cell = grid[r - range.firstRow][c - range.firstColumn];
                    if (cell.metaType().id() != QMetaType::Double || std::abs(cell.toDouble()) < 1)
                        continue;
                    const QString text = fromUno(formatter->convertNumberToString(key, cell.toDouble()));
                    const auto digit =
                        std::find_if(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); });
                    if (digit != text.end() && *digit == u'0')
                        cell = text;
                }
    }
}

Grid readValues(const Reference<css::table::XCellRange>& cells)
{
    const auto values = Reference<css::sheet::XCellRangeData>(cells, UNO_QUERY_THROW)->getDataArray();
    Grid grid;
    grid.reserve(values.getLength());
    for (const auto& row : values) {
        QVariantList line;
        line.reserve(row.getLength());
        for (const Any& value : row)
            line.append(fromCell(value));
        grid.append(std::move(line));
    }
    return grid;
}

// Numbers shown as dates become dates; with `shown`, numbers in a plain format of their own the
// texts they show.
void dressNumbers(const Document& document, const Reference<css::table::XCellRange>& cells,
                  const CellRange& range, Grid& grid, bool shown)
{
    if (shown)
        showNumbers(document, cells, range, grid);
    // A date is a number with a date format: ask the suite which cells those are, in one call.
    const auto dated = Reference<css::sheet::XCellRangesQuery>(cells, UNO_QUERY_THROW)
                           ->queryContentCells(css::sheet::CellFlags::DATETIME)
                           ->getRangeAddresses();
    if (dated.getLength() == 0)
        return;
    const QDate epoch = nullDate(document);
    for (const auto& block : dated)
        for (sal_Int32 r = block.StartRow; r <= block.EndRow; ++r)
            for (sal_Int32 c = block.StartColumn; c <= block.EndColumn; ++c) {
                QVariant& cell = grid[r - range.firstRow][c - range.firstColumn];
                if (cell.metaType().id() == QMetaType::Double)
                    cell = asDate(cell.toDouble(), epoch);
            }
}

// A formula cell whose result is an error holds no value: it takes the text it shows ("#DIV/0!",
// "#N/A"), so that a reader sees there is something wrong rather than an empty cell.
void showErrors(const Reference<css::table::XCellRange>& cells, const CellRange& range, Grid& grid)
{
    const auto failed = Reference<css::sheet::XCellRangesQuery>(cells, UNO_QUERY_THROW)
                            ->queryFormulaCells(css::sheet::FormulaResult::ERROR)
                            ->getRangeAddresses();
    for (const auto& block : failed)
        for (sal_Int32 r = block.StartRow; r <= block.EndRow; ++r)
            for (sal_Int32 c = block.StartColumn; c <= block.EndColumn; ++c) {
                const auto cell = cells->getCellByPosition(c - range.firstColumn, r - range.firstRow);
                grid[r - range.firstRow][c - range.firstColumn] =
                    fromUno(Reference<css::text::XText>(cell, UNO_QUERY_THROW)->getString());
            }
}

Grid readRange(const Document& document, int sheet, const CellRange& range)
{
    const auto cells = rangeAt(document, sheet, range);
    Grid grid = readValues(cells);
    dressNumbers(document, cells, range, grid, false);
    return grid;
}

// Spans of rows or columns, those closer than `gap` to each other joined.
std::vector<std::pair<int, int>> joinedSpans(std::vector<std::pair<int, int>> spans, int gap)
{
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> joined;
    for (const auto& span : spans)
        if (!joined.empty() && span.first <= joined.back().second + gap)
            joined.back().second = std::max(joined.back().second, span.second);
        else
            joined.push_back(span);
    return joined;
}

bool holdsSomething(const QVariant& cell)
{
    if (cell.metaType().id() == QMetaType::QString)
        return !cell.toString().trimmed().isEmpty();
    return !cell.isNull();
}

// The cells from the top-left one to the last row and column holding more than blanks. Only the
// blocks that hold content are read: a stray cell far from the table, or a look given to whole
// rows and columns, costs a small block, never the empty rows and columns in between.
Grid readContent(const Document& document, int sheet, bool shown)
{
    const auto table = sheetAt(document, sheet);
    const auto cursor = table->createCursor();
    Reference<css::sheet::XUsedAreaCursor>(cursor, UNO_QUERY_THROW)->gotoEndOfUsedArea(false);
    const auto end = Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress();
    const auto found =
        Reference<css::sheet::XCellRangesQuery>(
            table->getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow), UNO_QUERY_THROW)
            ->queryContentCells(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::DATETIME |
                                css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA)
            ->getRangeAddresses();
    std::vector<std::pair<int, int>> rowSpans;
    std::vector<std::pair<int, int>> columnSpans;
    for (const auto& block : found) {
        rowSpans.emplace_back(block.StartRow, block.EndRow);
        columnSpans.emplace_back(block.StartColumn, block.EndColumn);
    }
    // Short gaps are read through: a few empty cells cost less than another call.
    const auto rows = joinedSpans(std::move(rowSpans), 1024);
    const auto columns = joinedSpans(std::move(columnSpans), 64);
    struct Piece
    {
        CellRange range;
        Reference<css::table::XCellRange> cells;
        Grid values;
        bool filled = false; // holds more than blanks
    };
    std::vector<Piece> pieces;
    for (const auto& [firstRow, lastRow] : rows)
        for (const auto& [firstColumn, lastColumn] : columns) {
            const CellRange piece{firstRow, firstColumn, lastRow, lastColumn};
            const bool holdsContent = std::any_of(found.begin(), found.end(), [&piece](const auto& block) {
                return block.StartRow <= piece.lastRow && block.EndRow >= piece.firstRow &&
                       block.StartColumn <= piece.lastColumn && block.EndColumn >= piece.firstColumn;
            });
            if (holdsContent) {
                const auto cells = rangeAt(document, sheet, piece);
                pieces.push_back({piece, cells, readValues(cells)});
                if (shown)
                    showErrors(cells, piece, pieces.back().values);
            }
        }
    int lastRow = 0;
    int lastColumn = 0;
    for (Piece& piece : pieces)
        for (int r = 0; r < piece.values.size(); ++r)
            for (int c = 0; c < piece.values[r].size(); ++c)
                if (holdsSomething(piece.values[r][c])) {
                    piece.filled = true;
                    lastRow = std::max(lastRow, piece.range.firstRow + r);
                    lastColumn = std::max(lastColumn, piece.range.firstColumn + c);
                }
    Grid grid(lastRow + 1, QVariantList(lastColumn + 1));
    for (Piece& piece : pieces) {
        if (!piece.filled)
            continue; // blanks only: their looks do not matter
        dressNumbers(document, piece.cells, piece.range, piece.values, shown);
        const CellRange& at = piece.range;
        for (int r = 0; r < piece.values.size() && at.firstRow + r <= lastRow; ++r)
            for (int c = 0; c < piece.values[r].size() && at.firstColumn + c <= lastColumn; ++c)
                grid[at.firstRow + r][at.firstColumn + c] = piece.values[r][c];
    }
    return grid;
}

sal_Int32 numberFormatKey(const Document& document, const QString& code)
{
    const auto formats = document.as<css::util::XNumberFormatsSupplier>()->getNumberFormats();
    const css::lang::Locale locale;
    const sal_Int32 key = formats->queryKey(toUno(code), locale, false);
    return key >= 0 ? key : formats->addNew(toUno(code), locale);
}

css::table::BorderLine line(int width)
{
    css::table::BorderLine result;
    result.OuterLineWidth = static_cast<sal_Int16>(width);
    return result;
}

Reference<css::beans::XPropertySet> pageStyleOf(const Document& document, int sheet)
{
    OUString name;
    propertiesOf(sheetAt(document, sheet))->getPropertyValue(OUString("PageStyle")) >>= name;
    const Reference<css::container::XNameAccess> styles(
        document.as<css::style::XStyleFamiliesSupplier>()->getStyleFamilies()->getByName(
            OUString("PageStyles")),
        UNO_QUERY_THROW);
    return Reference<css::beans::XPropertySet>(styles->getByName(name), UNO_QUERY_THROW);
}

constexpr int a4Short = 21000; // hundredths of a millimetre
constexpr int a4Long = 29700;
const QString pageField = QStringLiteral("{page}");
const QString countField = QStringLiteral("{pages}");

// The line goes to the centre part; the left and right parts are emptied.
void writeHeaderFooter(const Document& document, const Reference<css::beans::XPropertySet>& style,
                       const OUString& content, const QString& text)
{
    const Reference<css::sheet::XHeaderFooterContent> parts(style->getPropertyValue(content),
                                                            UNO_QUERY_THROW);
    parts->getLeftText()->setString(OUString());
    parts->getRightText()->setString(OUString());
    const auto centre = parts->getCenterText();
    centre->setString(OUString());
    const Reference<css::text::XTextRange> cursor(centre->createTextCursor().get());
    const Reference<css::lang::XMultiServiceFactory> factory(document.component(), UNO_QUERY_THROW);
    static const QRegularExpression fields(QStringLiteral("\\{pages?\\}"));
    qsizetype at = 0;
    for (auto found = fields.globalMatch(text); found.hasNext();) {
        const auto match = found.next();
        centre->insertString(cursor, toUno(text.mid(at, match.capturedStart() - at)), false);
        const OUString service(match.captured() == pageField
                                   ? OUString("com.sun.star.text.TextField.PageNumber")
                                   : OUString("com.sun.star.text.TextField.PageCount"));
        centre->insertTextContent(
            cursor, Reference<css::text::XTextContent>(factory->createInstance(service), UNO_QUERY_THROW),
            false);
        at = match.capturedEnd();
    }
    centre->insertString(cursor, toUno(text.mid(at)), false);
    style->setPropertyValue(content, Any(parts));
}

QString readHeaderFooter(const Reference<css::beans::XPropertySet>& style, const OUString& content)
{
    const Reference<css::sheet::XHeaderFooterContent> parts(style->getPropertyValue(content),
                                                            UNO_QUERY_THROW);
    QString text;
    const auto paragraphs =
        Reference<css::container::XEnumerationAccess>(parts->getCenterText(), UNO_QUERY_THROW)
            ->createEnumeration();
    while (paragraphs->hasMoreElements()) {
        const auto portions =
            Reference<css::container::XEnumerationAccess>(paragraphs->nextElement(), UNO_QUERY_THROW)
                ->createEnumeration();
        while (portions->hasMoreElements()) {
            const Reference<css::text::XTextRange> portion(portions->nextElement(), UNO_QUERY_THROW);
            const auto look = propertiesOf(portion);
            OUString type;
            look->getPropertyValue(OUString("TextPortionType")) >>= type;
            if (type != "TextField") {
                text += fromUno(portion->getString());
                continue;
            }
            const Reference<css::lang::XServiceInfo> field(look->getPropertyValue(OUString("TextField")),
                                                           UNO_QUERY_THROW);
            text += field->supportsService(OUString("com.sun.star.text.TextField.PageNumber")) ? pageField
                    : field->supportsService(OUString("com.sun.star.text.TextField.PageCount"))
                        ? countField
                        : fromUno(portion->getString());
        }
    }
    return text;
}

} // namespace

Spreadsheet::Spreadsheet(Suite& suite) : d_(std::make_unique<Document>(suite, Document::Family::Spreadsheet))
{
}
Spreadsheet::Spreadsheet(Spreadsheet&&) noexcept = default;
Spreadsheet& Spreadsheet::operator=(Spreadsheet&&) noexcept = default;
Spreadsheet::~Spreadsheet() = default;

Spreadsheet Spreadsheet::create(Suite& suite)
{
    Spreadsheet result(suite);
    result.d_->load({}, false);
    return result;
}

Spreadsheet Spreadsheet::open(Suite& suite, const QString& path)
{
    Spreadsheet result(suite);
    result.d_->load(path, false, true);
    return result;
}

Spreadsheet Spreadsheet::fromTemplate(Suite& suite, const QString& path)
{
    Spreadsheet result(suite);
    result.d_->load(path, true);
    return result;
}

int Spreadsheet::sheetCount() const
{
    return d_->call(QStringLiteral("Чтение листов"), [&] {
        return Reference<css::container::XIndexAccess>(
                   d_->as<css::sheet::XSpreadsheetDocument>()->getSheets(), UNO_QUERY_THROW)
            ->getCount();
    });
}

QStringList Spreadsheet::sheetNames() const
{
    return d_->call(QStringLiteral("Чтение листов"), [&] {
        QStringList names;
        for (const OUString& name :
             d_->as<css::sheet::XSpreadsheetDocument>()->getSheets()->getElementNames())
            names.append(fromUno(name));
        return names;
    });
}

int Spreadsheet::activeSheet() const
{
    return d_->call(QStringLiteral("Чтение листов"), [&] {
        // The view data kept in the file name the sheet that was in front when it was saved; a
        // document with a view of its own answers for that view.
        OUString name;
        const Reference<css::sheet::XSpreadsheetView> view(
            d_->as<css::frame::XModel>()->getCurrentController(), UNO_QUERY);
        if (view.is() && view->getActiveSheet().is()) {
            name = Reference<css::container::XNamed>(view->getActiveSheet(), UNO_QUERY_THROW)->getName();
        } else {
            const auto views = d_->as<css::document::XViewDataSupplier>()->getViewData();
            Sequence<css::beans::PropertyValue> settings;
            if (views.is() && views->getCount() > 0)
                views->getByIndex(0) >>= settings;
            for (const auto& setting : settings)
                if (setting.Name == "ActiveTable")
                    setting.Value >>= name;
        }
        const auto names = d_->as<css::sheet::XSpreadsheetDocument>()->getSheets()->getElementNames();
        for (sal_Int32 i = 0; i < names.getLength(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        return 0;
    });
}

bool Spreadsheet::renameSheet(int sheet, const QString& name)
{
    return d_->call(QStringLiteral("Переименование листа"), [&] {
        const Reference<css::container::XNamed> named(sheetAt(*d_, sheet), UNO_QUERY_THROW);
        try {
            named->setName(toUno(name));
        } catch (const css::uno::RuntimeException&) {
            // a refused name; a lost suite fails again on the next line
        }
        return fromUno(named->getName()) == name;
    });
}

int Spreadsheet::addSheet(const QString& name)
{
    return d_->call(QStringLiteral("Добавление листа"), [&] {
        const auto sheets = d_->as<css::sheet::XSpreadsheetDocument>()->getSheets();
        const Reference<css::container::XIndexAccess> indexed(sheets, UNO_QUERY_THROW);
        const auto index = indexed->getCount();
        sheets->insertNewByName(toUno(name), static_cast<sal_Int16>(index));
        return static_cast<int>(index);
    });
}

void Spreadsheet::setData(int sheet, int row, int column, const Grid& rows)
{
    if (rows.isEmpty())
        return;
    qsizetype width = 0;
    for (const auto& line : rows)
        width = std::max(width, line.size());
    if (width == 0)
        return;
    d_->call(QStringLiteral("Запись ячеек"), [&] {
        const QDate epoch = nullDate(*d_);
        Sequence<Sequence<Any>> values(static_cast<sal_Int32>(rows.size()));
        auto* out = values.getArray();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            Sequence<Any> line(static_cast<sal_Int32>(width));
            auto* cells = line.getArray();
            for (qsizetype c = 0; c < width; ++c)
                cells[c] = c < rows[r].size() ? toCell(rows[r][c], epoch) : Any(OUString());
            out[r] = std::move(line);
        }
        const auto range = rangeAt(
            *d_, sheet,
            {row, column, row + static_cast<int>(rows.size()) - 1, column + static_cast<int>(width) - 1});
        Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->setDataArray(values);
    });
}

Grid Spreadsheet::data(int sheet, const CellRange& range) const
{
    return d_->call(QStringLiteral("Чтение ячеек"), [&] { return readRange(*d_, sheet, range); });
}

Grid Spreadsheet::usedData(int sheet) const
{
    return d_->call(QStringLiteral("Чтение ячеек"), [&] { return readContent(*d_, sheet, false); });
}

Grid Spreadsheet::shownData(int sheet) const
{
    return d_->call(QStringLiteral("Чтение ячеек"), [&] { return readContent(*d_, sheet, true); });
}

void Spreadsheet::setFormula(int sheet, int row, int column, const QString& formula)
{
    d_->call(QStringLiteral("Запись формулы"),
             [&] { sheetAt(*d_, sheet)->getCellByPosition(column, row)->setFormula(toUno(formula)); });
}

void Spreadsheet::format(int sheet, const CellRange& range, const CellFormat& format)
{
    d_->call(QStringLiteral("Оформление ячеек"), [&] {
        const auto cells = propertiesOf(rangeAt(*d_, sheet, range));
        if (format.bold)
            cells->setPropertyValue(OUString("CharWeight"), Any(*format.bold ? css::awt::FontWeight::BOLD
                                                                             : css::awt::FontWeight::NORMAL));
        if (format.italic)
            cells->setPropertyValue(OUString("CharPosture"), Any(*format.italic ? css::awt::FontSlant_ITALIC
                                                                                : css::awt::FontSlant_NONE));
        if (format.wrap)
            cells->setPropertyValue(OUString("IsTextWrapped"), Any(*format.wrap));
        if (format.fontSize)
            cells->setPropertyValue(OUString("CharHeight"), Any(static_cast<float>(*format.fontSize)));
        if (format.fontName)
            cells->setPropertyValue(OUString("CharFontName"), Any(toUno(*format.fontName)));
        if (format.alignment) {
            static constexpr css::table::CellHoriJustify justify[] = {
                css::table::CellHoriJustify_STANDARD, css::table::CellHoriJustify_LEFT,
                css::table::CellHoriJustify_CENTER, css::table::CellHoriJustify_RIGHT};
            cells->setPropertyValue(OUString("HoriJustify"),
                                    Any(justify[static_cast<int>(*format.alignment)]));
        }
        if (format.numberFormat)
            cells->setPropertyValue(OUString("NumberFormat"),
                                    Any(numberFormatKey(*d_, *format.numberFormat)));
        if (format.rotation)
            cells->setPropertyValue(OUString("RotateAngle"), Any(sal_Int32(*format.rotation * 100)));
    });
}

CellFormat Spreadsheet::formatOf(int sheet, int row, int column) const
{
    return d_->call(QStringLiteral("Оформление ячеек"), [&] {
        const auto cell = propertiesOf(sheetAt(*d_, sheet)->getCellByPosition(column, row));
        float weight = 0;
        auto posture = css::awt::FontSlant_NONE;
        bool wrap = false;
        float height = 0;
        OUString font;
        auto justify = css::table::CellHoriJustify_STANDARD;
        sal_Int32 angle = 0;
        cell->getPropertyValue(OUString("CharWeight")) >>= weight;
        cell->getPropertyValue(OUString("CharPosture")) >>= posture;
        cell->getPropertyValue(OUString("IsTextWrapped")) >>= wrap;
        cell->getPropertyValue(OUString("CharHeight")) >>= height;
        cell->getPropertyValue(OUString("CharFontName")) >>= font;
        cell->getPropertyValue(OUString("HoriJustify")) >>= justify;
        cell->getPropertyValue(OUString("RotateAngle")) >>= angle;
        const auto alignment = justify == css::table::CellHoriJustify_LEFT     ? HorizontalAlignment::Left
                               : justify == css::table::CellHoriJustify_CENTER ? HorizontalAlignment::Center
                               : justify == css::table::CellHoriJustify_RIGHT  ? HorizontalAlignment::Right
                                                                              : HorizontalAlignment::Standard;
        return CellFormat{.bold = weight > css::awt::FontWeight::NORMAL,
                          .italic = posture != css::awt::FontSlant_NONE,
                          .wrap = wrap,
                          .fontSize = height,
                          .fontName = fromUno(font),
                          .alignment = alignment,
                          .rotation = static_cast<int>(angle / 100)};
    });
}

void Spreadsheet::setBorders(int sheet, const CellRange& range, const Borders& borders)
{
    d_->call(QStringLiteral("Границы ячеек"), [&] {
        const auto cells = propertiesOf(rangeAt(*d_, sheet, range));
        css::table::TableBorder border;
        border.TopLine = border.BottomLine = border.LeftLine = border.RightLine = line(borders.outer);
        border.HorizontalLine = border.VerticalLine = line(borders.inner.value_or(0));
        border.IsTopLineValid = border.IsBottomLineValid = border.IsLeftLineValid = border.IsRightLineValid =
            true;
        border.IsHorizontalLineValid = border.IsVerticalLineValid = borders.inner.has_value();
        cells->setPropertyValue(OUString("TableBorder"), Any(border));
        cells->setPropertyValue(OUString("DiagonalTLBR"), Any(line(0)));
        cells->setPropertyValue(OUString("DiagonalBLTR"), Any(line(0)));
    });
}

Borders Spreadsheet::borders(int sheet, const CellRange& range) const
{
    return d_->call(QStringLiteral("Границы ячеек"), [&] {
        css::table::TableBorder border;
        propertiesOf(rangeAt(*d_, sheet, range))->getPropertyValue(OUString("TableBorder")) >>= border;
        const auto width = [](const css::table::BorderLine& l) {
            return l.OuterLineWidth + l.InnerLineWidth;
        };
        return Borders{width(border.TopLine),
                       range.columns() > 1 ? width(border.VerticalLine) : width(border.HorizontalLine)};
    });
}

void Spreadsheet::merge(int sheet, const CellRange& range)
{
    d_->call(QStringLiteral("Объединение ячеек"), [&] {
        Reference<css::util::XMergeable>(rangeAt(*d_, sheet, range), UNO_QUERY_THROW)->merge(true);
    });
}

void Spreadsheet::setColumnWidth(int sheet, int column, int width)
{
    setColumnWidths(sheet, column, column, width);
}

void Spreadsheet::setColumnWidths(int sheet, int firstColumn, int lastColumn, int width)
{
    d_->call(QStringLiteral("Ширина столбца"), [&] {
        const auto columns = Reference<css::table::XColumnRowRange>(
                                 rangeAt(*d_, sheet, {0, firstColumn, 0, lastColumn}), UNO_QUERY_THROW)
                                 ->getColumns();
        propertiesOf(columns)->setPropertyValue(OUString("Width"), Any(sal_Int32(width)));
    });
}

int Spreadsheet::columnWidth(int sheet, int column) const
{
    return d_->call(QStringLiteral("Ширина столбца"), [&] {
        const auto columns =
            Reference<css::table::XColumnRowRange>(sheetAt(*d_, sheet), UNO_QUERY_THROW)->getColumns();
        sal_Int32 width = 0;
        propertiesOf(Reference<css::uno::XInterface>(columns->getByIndex(column), UNO_QUERY_THROW))
            ->getPropertyValue(OUString("Width")) >>= width;
        return static_cast<int>(width);
    });
}

std::pair<QString, double> Spreadsheet::defaultFont() const
{
    return d_->call(QStringLiteral("Стиль ячеек"), [&] {
        const Reference<css::container::XNameAccess> styles(
            d_->as<css::style::XStyleFamiliesSupplier>()->getStyleFamilies()->getByName(
                OUString("CellStyles")),
            UNO_QUERY_THROW);
        const auto style = propertiesOf(
            Reference<css::uno::XInterface>(styles->getByName(OUString("Default")), UNO_QUERY_THROW));
        OUString name;
        float points = 0;
        style->getPropertyValue(OUString("CharFontName")) >>= name;
        style->getPropertyValue(OUString("CharHeight")) >>= points;
        return std::pair(fromUno(name), double(points));
    });
}

void Spreadsheet::setRowHeight(int sheet, int row, int height)
{
    d_->call(QStringLiteral("Высота строки"), [&] {
        const auto rows =
            Reference<css::table::XColumnRowRange>(sheetAt(*d_, sheet), UNO_QUERY_THROW)->getRows();
        const auto line =
            propertiesOf(Reference<css::uno::XInterface>(rows->getByIndex(row), UNO_QUERY_THROW));
        if (height <= 0) {
            line->setPropertyValue(OUString("IsVisible"), Any(false));
            return;
        }
        line->setPropertyValue(OUString("IsVisible"), Any(true));
        line->setPropertyValue(OUString("Height"), Any(sal_Int32(height)));
    });
}

void Spreadsheet::holdUpdates(bool hold)
{
    d_->call(QStringLiteral("Правка таблицы"), [&] {
        const auto model = d_->as<css::frame::XModel>();
        if (hold)
            model->lockControllers();
        d_->as<css::beans::XPropertySet>()->setPropertyValue(OUString("IsUndoEnabled"), Any(!hold));
        if (!hold)
            model->unlockControllers();
    });
}

void Spreadsheet::setRowsFitted(bool fitted)
{
    d_->call(QStringLiteral("Высота строк"), [&] {
        d_->as<css::beans::XPropertySet>()->setPropertyValue(OUString("IsAdjustHeightEnabled"), Any(fitted));
    });
}

void Spreadsheet::deleteColumns(int sheet, int column, int count)
{
    d_->call(QStringLiteral("Удаление столбцов"), [&] {
        Reference<css::table::XColumnRowRange>(sheetAt(*d_, sheet), UNO_QUERY_THROW)
            ->getColumns()
            ->removeByIndex(column, count);
    });
}

void Spreadsheet::insertRows(int sheet, int row, int count)
{
    d_->call(QStringLiteral("Вставка строк"), [&] {
        Reference<css::table::XColumnRowRange>(sheetAt(*d_, sheet), UNO_QUERY_THROW)
            ->getRows()
            ->insertByIndex(row, count);
    });
}

void Spreadsheet::setPageSetup(int sheet, const PageSetup& setup)
{
    d_->call(QStringLiteral("Параметры страницы"), [&] {
        const auto style = pageStyleOf(*d_, sheet);
        style->setPropertyValue(OUString("IsLandscape"), Any(setup.landscape));
        style->setPropertyValue(OUString("Width"), Any(sal_Int32(setup.landscape ? a4Long : a4Short)));
        style->setPropertyValue(OUString("Height"), Any(sal_Int32(setup.landscape ? a4Short : a4Long)));
        if (setup.pagesWide <= 0)
            style->setPropertyValue(OUString("PageScale"), Any(sal_Int16(100)));
        style->setPropertyValue(OUString("ScaleToPagesX"), Any(sal_Int16(std::max(setup.pagesWide, 0))));
        style->setPropertyValue(OUString("ScaleToPagesY"), Any(sal_Int16(0)));
        style->setPropertyValue(OUString("HeaderIsOn"), Any(setup.header.has_value()));
        style->setPropertyValue(OUString("FooterIsOn"), Any(setup.footer.has_value()));
        for (const char* side : {"Right", "Left"}) {
            if (setup.header)
                writeHeaderFooter(*d_, style, OUString::createFromAscii(side) + "PageHeaderContent",
                                  *setup.header);
            if (setup.footer)
                writeHeaderFooter(*d_, style, OUString::createFromAscii(side) + "PageFooterContent",
                                  *setup.footer);
        }
    });
}

PageSetup Spreadsheet::pageSetup(int sheet) const
{
    return d_->call(QStringLiteral("Параметры страницы"), [&] {
        const auto style = pageStyleOf(*d_, sheet);
        PageSetup setup;
        sal_Int32 width = 0;
        sal_Int32 height = 0;
        sal_Int16 across = 0;
        bool headerOn = false;
        bool footerOn = false;
        style->getPropertyValue(OUString("Width")) >>= width;
        style->getPropertyValue(OUString("Height")) >>= height;
        style->getPropertyValue(OUString("ScaleToPagesX")) >>= across;
        style->getPropertyValue(OUString("HeaderIsOn")) >>= headerOn;
        style->getPropertyValue(OUString("FooterIsOn")) >>= footerOn;
        // The formats keep the paper size, not the flag.
        setup.landscape = width > height;
        setup.pagesWide = across;
        if (headerOn)
            setup.header = readHeaderFooter(style, OUString("RightPageHeaderContent"));
        if (footerOn)
            setup.footer = readHeaderFooter(style, OUString("RightPageFooterContent"));
        return setup;
    });
}

void Spreadsheet::save(const QString& path) const
{
    d_->save(path);
}

void Spreadsheet::exportPdf(const QString& path) const
{
    d_->exportPdf(path);
}

void Spreadsheet::close()
{
    d_->close();
}

} // namespace gv::office
