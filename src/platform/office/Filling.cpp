#include "platform/office/Filling.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/SizeType.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <thread>

namespace gv::office::filling {

using css::text::XText;
using css::text::XTextTable;

Reference<css::container::XIndexAccess> allTables(const Model& model)
{
    return Reference<css::container::XIndexAccess>(
        model.as<css::text::XTextTablesSupplier>()->getTextTables(), UNO_QUERY_THROW);
}

Reference<XTextTable> tableAt(const Model& model, int table)
{
    const auto tables = allTables(model);
    if (table < 0 || table >= tables->getCount())
        throw Error(Error::Kind::Call, QStringLiteral("В документе нет таблицы № %1.").arg(table + 1));
    return Reference<XTextTable>(tables->getByIndex(table), UNO_QUERY_THROW);
}

Reference<XText> cellText(const Reference<XTextTable>& table, int row, int column)
{
    return Reference<XText>(
        Reference<css::table::XCellRange>(table, UNO_QUERY_THROW)->getCellByPosition(column, row),
        UNO_QUERY_THROW);
}

namespace {

// Where a placeholder stands in a table, both counted from 0, with the row's cell texts as they were
// read with the table (empty when they were not), so that filling the row need not read them again.
struct TablePlace
{
    int table = 0;
    int row = 0;
    QStringList cells;
};

// The table a found place stands in and the row of its cell; nothing outside a table or in a split
// cell.
struct CellOfPlace
{
    Reference<css::uno::XInterface> table;
    int row = -1;
};

// A shape of the page with its own text ("" for one without any), each read once.
struct ShapeText
{
    Reference<css::uno::XInterface> shape;
    Reference<XText> text;
    QString content;
};

// A table with the texts of its cells, read in one call; no texts for a table whose rows differ in
// their cells (merged or split): the suite hands out its block by the first row's cells, or not at all.
struct TableTexts
{
    Reference<XTextTable> table;
    std::optional<std::vector<QStringList>> rows;
    // Per row: every cell came as text. A cell that holds a number comes as the number.
    std::vector<bool> wholeText;
};

// Row of a plain cell name such as "B3" (counted from 0); -1 for the names of split cells.
int rowOfCellName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z]+(\\d+)$"));
    const auto match = plain.match(name);
    return match.hasMatch() ? match.captured(1).toInt() - 1 : -1;
}

std::optional<CellOfPlace> cellOfPlace(const Reference<css::text::XTextRange>& place)
{
    const auto look = propertiesOf(place);
    const Reference<css::uno::XInterface> inTable(look->getPropertyValue(OUString("TextTable")), UNO_QUERY);
    if (!inTable.is())
        return std::nullopt;
    const Reference<css::table::XCell> inCell(look->getPropertyValue(OUString("Cell")), UNO_QUERY);
    if (!inCell.is())
        return std::nullopt;
    OUString cellName;
    propertiesOf(inCell)->getPropertyValue(OUString("CellName")) >>= cellName;
    const int row = rowOfCellName(fromUno(cellName));
    if (row < 0)
        return std::nullopt;
    return CellOfPlace{inTable, row};
}

// A placeholder as the document's search finds it.
const QRegularExpression& placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{[^{}]+\\}"));
    return pattern;
}

// The same in a table cell's text, which may span paragraphs where the search never does; the name
// captured.
const QRegularExpression& cellPlaceholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{([^{}\\r\\n]+)\\}"));
    return pattern;
}

// Runs read(0) ... read(count - 1), over the bridge from a few threads: a question to the suite
// mostly waits for the answer to travel, and questions asked side by side wait together.
template <class Read> void sideBySide(const Model& model, sal_Int32 count, const Read& read)
{
    if (!model.bridged()) {
        for (sal_Int32 i = 0; i < count; ++i)
            read(i);
        return;
    }
    constexpr sal_Int32 lanes = 4;
    std::exception_ptr failures[lanes];
    const auto lane = [&](sal_Int32 first) {
        try {
            for (sal_Int32 i = first; i < count; i += lanes)
                read(i);
        } catch (...) {
            failures[first] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    for (sal_Int32 first = 1; first < std::min(lanes, count); ++first)
        others.emplace_back(lane, first);
    lane(0);
    for (auto& other : others)
        other.join();
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

void holdShapesOf(const Model& model, const std::vector<ShapeText>& texts)
{
    std::vector<Reference<css::uno::XInterface>> shapes;
    shapes.reserve(texts.size());
    for (const ShapeText& entry : texts)
        shapes.push_back(entry.shape);
    model.holdShapes(std::move(shapes));
}

std::vector<ShapeText> shapeTexts(const Model& model)
{
    const Reference<css::container::XIndexAccess> page(
        model.as<css::drawing::XDrawPageSupplier>()->getDrawPage(), UNO_QUERY_THROW);
    std::vector<ShapeText> result(static_cast<size_t>(page->getCount()));
    sideBySide(model, static_cast<sal_Int32>(result.size()), [&](sal_Int32 i) {
        // A frame is its own text, and so is a drawing that holds one: one question per shape.
        ShapeText& entry = result[static_cast<size_t>(i)];
        entry.shape.set(page->getByIndex(i), UNO_QUERY);
        entry.text.set(entry.shape, UNO_QUERY);
        if (entry.text.is())
            entry.content = fromUno(entry.text->getString());
    });
    holdShapesOf(model, result);
    return result;
}

Reference<css::container::XIndexAccess> findPlaceholders(const Model& model)
{
    const auto searchable = model.as<css::util::XSearchable>();
    return searchable->findAll(placeholderQuery(searchable));
}

QString nameIn(const QString& placeholder)
{
    return placeholder.mid(1, placeholder.size() - 2);
}

QString nameOf(const Reference<css::text::XTextRange>& place)
{
    return nameIn(fromUno(place->getString()));
}

bool isSearched(const std::vector<Reference<css::uno::XInterface>>& searched, const Reference<XText>& text)
{
    return std::find(searched.begin(), searched.end(), Reference<css::uno::XInterface>(text, UNO_QUERY)) !=
           searched.end();
}

// The text a match of placeholderPattern() covers in a frame's own text: the text itself when the
// placeholder is all of it, the same change in a quarter of the calls.
Reference<css::text::XTextRange> rangeOf(const Reference<XText>& text, const QString& content,
                                         const QRegularExpressionMatch& match)
{
    if (match.capturedLength() == content.size())
        return Reference<css::text::XTextRange>(text.get());
    const auto cursor = text->createTextCursor();
    cursor->gotoStart(false);
    if (match.capturedStart() > 0)
        cursor->goRight(static_cast<sal_Int16>(match.capturedStart()), false);
    cursor->goRight(static_cast<sal_Int16>(match.capturedLength()), true);
    return Reference<css::text::XTextRange>(cursor.get());
}

// Column of a plain cell name such as "B3" (counted from 0; after "Z" come "a" to "z", then "AA");
// -1 for the names of split cells.
int columnOfCellName(const QString& name)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= u'A' && c <= u'Z')
            column = column * 52 + (c - u'A') + 1;
        else if (c >= u'a' && c <= u'z')
            column = column * 52 + (c - u'a') + 27;
        else
            break;
    }
    return i > 0 && rowOfCellName(name) >= 0 ? column - 1 : -1;
}

// Whether the cells are exactly the grid of rows and columns, each named once.
bool isGrid(const Sequence<OUString>& names, sal_Int32 rows, sal_Int32 columns)
{
    if (names.getLength() != rows * columns)
        return false;
    std::vector<bool> seen(static_cast<size_t>(names.getLength()));
    for (const OUString& name : names) {
        const int row = rowOfCellName(fromUno(name));
        const int column = columnOfCellName(fromUno(name));
        if (row < 0 || row >= rows || column < 0 || column >= columns)
            return false;
        const auto at = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
        if (seen[at])
            return false;
        seen[at] = true;
    }
    return true;
}

std::vector<TableTexts> tableTexts(const Model& model)
{
    std::vector<TableTexts> result;
    const auto tables = allTables(model);
    for (sal_Int32 t = 0, n = tables->getCount(); t < n; ++t) {
        TableTexts entry{Reference<XTextTable>(tables->getByIndex(t), UNO_QUERY_THROW), {}};
        try {
            const auto block =
                Reference<css::sheet::XCellRangeData>(entry.table, UNO_QUERY_THROW)->getDataArray();
            if (isGrid(entry.table->getCellNames(), block.getLength(),
                       block.getLength() > 0 ? block[0].getLength() : 0)) {
                std::vector<QStringList> rows;
                for (const auto& line : block) {
                    QStringList cells;
                    bool wholeText = true;
                    for (const Any& cell : line) {
                        OUString text; // a number is no placeholder
                        wholeText = (cell >>= text) && wholeText;
                        cells.append(fromUno(text));
                    }
                    rows.push_back(std::move(cells));
                    entry.wholeText.push_back(wholeText);
                }
                entry.rows = std::move(rows);
            }
        } catch (const css::uno::RuntimeException&) {
            // split cells: the suite refuses the block
        }
        result.push_back(std::move(entry));
    }
    return result;
}

void addPlace(QHash<QString, QList<TablePlace>>& result, const QString& name, const TablePlace& where)
{
    QList<TablePlace>& places = result[name];
    if (std::none_of(places.begin(), places.end(),
                     [&](const TablePlace& p) { return p.table == where.table && p.row == where.row; }))
        places.append(where);
}

// Every table place the document's search finds, each asked for its table and cell.
QHash<QString, QList<TablePlace>> searchedTablePlaces(const Model& model,
                                                      const std::vector<TableTexts>& tables)
{
    QHash<QString, QList<TablePlace>> result;
    const auto found = findPlaceholders(model);
    for (sal_Int32 i = 0, n = found->getCount(); i < n; ++i) {
        const Reference<css::text::XTextRange> place(found->getByIndex(i), UNO_QUERY_THROW);
        const auto cell = cellOfPlace(place);
        if (!cell)
            continue;
        const auto table = std::find_if(tables.begin(), tables.end(), [&](const TableTexts& t) {
            return Reference<css::uno::XInterface>(t.table, UNO_QUERY) == cell->table;
        });
        if (table != tables.end())
            addPlace(result, nameOf(place), {static_cast<int>(table - tables.begin()), cell->row});
    }
    return result;
}

// The table rows that hold each placeholder, from the cells' texts when every table gave them.
QHash<QString, QList<TablePlace>> tablePlacesOf(const Model& model, const std::vector<TableTexts>& tables)
{
    if (std::any_of(tables.begin(), tables.end(), [](const TableTexts& t) { return !t.rows; }))
        return searchedTablePlaces(model, tables);
    QHash<QString, QList<TablePlace>> result;
    for (size_t t = 0; t < tables.size(); ++t)
        for (size_t row = 0; row < tables[t].rows->size(); ++row) {
            const QStringList& cells = (*tables[t].rows)[row];
            const TablePlace where{static_cast<int>(t), static_cast<int>(row),
                                   tables[t].wholeText[row] ? cells : QStringList()};
            for (const QString& cell : cells)
                for (const auto& match : cellPlaceholderPattern().globalMatch(cell))
                    addPlace(result, match.captured(1), where);
        }
    return result;
}

// Every paragraph of the row's cells keeps with the next one: with the document's setting below,
// the row then stays on the page of the row after it.
void keepRowWithNext(const Reference<XTextTable>& table, int row, sal_Int32 columns)
{
    for (sal_Int32 column = 0; column < columns; ++column) {
        const auto cursor = cellText(table, row, column)->createTextCursor();
        cursor->gotoStart(false);
        cursor->gotoEnd(true);
        propertiesOf(cursor)->setPropertyValue(OUString("ParaKeepTogether"), Any(true));
    }
}

// Rows whose paragraphs keep with the next one keep with the next row, as Word's formats have it.
void keepRowsAsWordDoes(const Model& model)
{
    const Reference<css::uno::XInterface> settings(
        model.as<css::lang::XMultiServiceFactory>()->createInstance(
            OUString("com.sun.star.text.DocumentSettings")));
    propertiesOf(settings)->setPropertyValue(OUString("TableRowKeep"), Any(true));
}

// Makes the row one row per set of values; `pattern` holds the row's cell texts, read from the
// table when empty.
void repeatRow(const Reference<XTextTable>& table, int row, QStringList pattern, const RepeatedRows& set)
{
    const QList<QHash<QString, QString>>& rows = set.rows;
    const auto tableRows = table->getRows();
    if (rows.isEmpty()) {
        tableRows->removeByIndex(row, 1);
        return;
    }
    if (pattern.isEmpty()) // the row's own cells: a table's column count is its first row's
        for (sal_Int32 column = 0;; ++column) {
            try {
                pattern.append(fromUno(cellText(table, row, column)->getString()));
            } catch (const css::lang::IndexOutOfBoundsException&) {
                break;
            }
        }
    const auto columns = static_cast<sal_Int32>(pattern.size());
    if (rows.size() > 1)
        tableRows->insertByIndex(row + 1, static_cast<sal_Int32>(rows.size() - 1));
    // A row split over two pages reads as two lines, the second without hours or grade: each stays
    // whole, its long name wrapping inside it, whatever the template says.
    for (sal_Int32 r = 0; r < static_cast<sal_Int32>(rows.size()); ++r)
        propertiesOf(Reference<css::uno::XInterface>(tableRows->getByIndex(row + r), UNO_QUERY))
            ->setPropertyValue(OUString("IsSplitAllowed"), Any(false));
    // New rows take the look of the row they follow; the texts then go in with one call.
    Sequence<Sequence<Any>> data(static_cast<sal_Int32>(rows.size()));
    auto* lines = data.getArray();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        Sequence<Any> line(columns);
        auto* cells = line.getArray();
        for (sal_Int32 column = 0; column < columns; ++column) {
            const QString& text = pattern[column];
            QString filled;
            qsizetype last = 0;
            for (const auto& match : cellPlaceholderPattern().globalMatch(text)) {
                const auto value = rows[r].constFind(match.captured(1));
                filled += text.mid(last, match.capturedStart() - last);
                filled += value == rows[r].constEnd() ? match.captured(0) : *value;
                last = match.capturedEnd();
            }
            filled += text.mid(last);
            cells[column] <<= toUno(filled);
        }
        lines[r] = line;
    }
    const auto range =
        Reference<css::table::XCellRange>(table, UNO_QUERY_THROW)
            ->getCellRangeByPosition(0, row, columns - 1, row + static_cast<sal_Int32>(rows.size()) - 1);
    Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->setDataArray(data);
    for (const int kept : set.keptWithNext)
        if (kept >= 0 && kept + 1 < rows.size())
            keepRowWithNext(table, row + kept, columns);
}

bool holdsPlaceholder(const Reference<XTextTable>& table)
{
    const auto names = table->getCellNames(); // merged cells too
    return std::any_of(names.begin(), names.end(), [&](const OUString& name) {
        const Reference<XText> text(table->getCellByName(name), UNO_QUERY);
        return text.is() && fromUno(text->getString()).contains(placeholderPattern());
    });
}

// Removes the shapes whose text holds no placeholder and answers the others. Names do not survive
// Word's formats, so what holds no placeholder is what goes.
std::vector<ShapeText> removeShapesWithoutPlaceholders(const Model& model, std::vector<ShapeText> shapes)
{
    const auto page = model.as<css::drawing::XDrawPageSupplier>()->getDrawPage();
    std::vector<ShapeText> kept;
    std::vector<Reference<css::uno::XInterface>> doomed;
    for (auto& entry : shapes)
        if (entry.content.contains(placeholderPattern()))
            kept.push_back(std::move(entry));
        else
            doomed.push_back(entry.shape);
    sideBySide(model, static_cast<sal_Int32>(doomed.size()), [&](sal_Int32 i) {
        if (const Reference<css::drawing::XShape> shape(doomed[static_cast<size_t>(i)], UNO_QUERY);
            shape.is())
            page->remove(shape);
    });
    // A removed frame held on to until the document is stored can bring the suite down in storing it.
    holdShapesOf(model, kept);
    return kept;
}

// The body after its empty tables go: a heading whose tables all went is emptied, and so is a last
// page left with nothing but fixed wording: no heading is printed over nothing. The paragraphs stay,
// since Word's formats anchor the page's frames to them.
void removeBareHeadings(const Model& model, const std::vector<Reference<XTextTable>>& removed)
{
    struct Item
    {
        Reference<css::text::XTextRange> paragraph; // empty for a table
        bool removedTable = false;
        bool pageBreak = false;
        bool placeholder = false; // or a kept table: content
        bool empty = false;
    };
    std::vector<Item> items;
    const Reference<css::container::XEnumerationAccess> body(model.as<css::text::XTextDocument>()->getText(),
                                                             UNO_QUERY_THROW);
    const auto walk = body->createEnumeration();
    while (walk->hasMoreElements()) {
        const Reference<css::uno::XInterface> element(walk->nextElement(), UNO_QUERY);
        const Reference<css::lang::XServiceInfo> info(element, UNO_QUERY);
        const Reference<css::text::XTextRange> range(element, UNO_QUERY);
        if (!info.is())
            continue;
        Item item;
        if (info->supportsService(OUString("com.sun.star.text.TextTable"))) {
            const Reference<XTextTable> table(element, UNO_QUERY);
            item.removedTable = std::any_of(removed.begin(), removed.end(),
                                            [&](const Reference<XTextTable>& r) { return r == table; });
            item.placeholder = !item.removedTable;
            items.push_back(item);
            continue;
        }
        if (!range.is())
            continue;
        css::style::BreakType breakType = css::style::BreakType_NONE;
        propertiesOf(element)->getPropertyValue(OUString("BreakType")) >>= breakType;
        const QString text = fromUno(range->getString());
        item.paragraph = range;
        item.pageBreak =
            breakType == css::style::BreakType_PAGE_BEFORE || breakType == css::style::BreakType_PAGE_BOTH;
        item.placeholder = text.contains(placeholderPattern());
        item.empty = text.trimmed().isEmpty();
        items.push_back(item);
    }
    for (auto& t : removed)
        t->dispose();
    // A heading: a paragraph of fixed wording followed, over empty paragraphs, by tables that all went.
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].paragraph.is() || items[i].empty || items[i].placeholder)
            continue;
        bool anyTable = false;
        bool allGone = true;
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (items[j].paragraph.is() && (items[j].pageBreak || !items[j].empty))
                break;
            if (!items[j].paragraph.is()) {
                anyTable = true;
                allGone = allGone && items[j].removedTable;
            }
        }
        if (anyTable && allGone) {
            items[i].paragraph->setString(OUString());
            items[i].empty = true;
        }
    }
    // A last page left with fixed wording only is not printed: its paragraphs emptied and its page
    // break undone. A page before it stays, empty, since a blank's pages are printed in their places.
    auto last = std::find_if(items.rbegin(), items.rend(), [](const Item& item) { return item.pageBreak; });
    if (last == items.rend() ||
        std::any_of(items.rbegin(), last + 1, [](const Item& item) { return item.placeholder; }))
        return;
    propertiesOf(last->paragraph)->setPropertyValue(OUString("BreakType"), Any(css::style::BreakType_NONE));
    for (auto item = items.rbegin(); item != last + 1; ++item)
        if (item->paragraph.is())
            item->paragraph->setString(OUString());
}

// A frame of the page whose text holds placeholders, with their names.
struct FrameToFit
{
    Reference<css::uno::XInterface> shape;
    Reference<XText> text;
    QString content; // before filling
    QStringList fields;
    // Before filling, hundredths of a millimetre: its top on the page, its height, and the room down
    // to the nearest shape below it on the blank (0: none).
    sal_Int32 top = 0;
    sal_Int32 height = 0;
    sal_Int32 roomBelow = 0;
    // A text frame of a fixed height; a drawn frame may have lost its height in Word's formats.
    bool keepsHeight = false;
};

// Where a shape stands on the page, hundredths of a millimetre.
struct ShapeBox
{
    sal_Int32 left = 0, top = 0, width = 0, height = 0;
};

ShapeBox boxOf(const Reference<css::uno::XInterface>& shape)
{
    ShapeBox box;
    const Reference<css::beans::XPropertySet> properties(shape, UNO_QUERY);
    const Reference<css::drawing::XShape> drawn(shape, UNO_QUERY);
    if (!properties.is() || !drawn.is())
        return box;
    const auto names = properties->getPropertySetInfo();
    if (names->hasPropertyByName(OUString("VertOrientPosition"))) {
        properties->getPropertyValue(OUString("HoriOrientPosition")) >>= box.left;
        properties->getPropertyValue(OUString("VertOrientPosition")) >>= box.top;
    }
    const css::awt::Size size = drawn->getSize();
    box.width = size.Width;
    box.height = size.Height;
    return box;
}

// `blank` holds every shape of the page, the blank's own among them, before any is removed.
std::vector<FrameToFit> framesToFit(const std::vector<ShapeText>& shapes, const std::vector<ShapeBox>& blank)
{
    std::vector<FrameToFit> frames;
    for (const ShapeText& shape : shapes) {
        if (!shape.text.is())
            continue;
        QStringList fields;
        for (const auto& match : placeholderPattern().globalMatch(shape.content))
            if (!fields.contains(nameIn(match.captured(0))))
                fields.append(nameIn(match.captured(0)));
        if (fields.isEmpty())
            continue;
        const ShapeBox box = boxOf(shape.shape);
        FrameToFit frame{shape.shape, shape.text, shape.content, fields, box.top, box.height, 0, false};
        const Reference<css::lang::XServiceInfo> info(shape.shape, UNO_QUERY);
        if (info.is() && info->supportsService(OUString("com.sun.star.text.TextFrame"))) {
            sal_Int16 sizeType = css::text::SizeType::MIN;
            propertiesOf(shape.shape)->getPropertyValue(OUString("SizeType")) >>= sizeType;
            frame.keepsHeight = sizeType == css::text::SizeType::FIX;
        }
        constexpr sal_Int32 apart = 100; // a millimetre: what starts lower stands below
        for (const ShapeBox& other : blank)
            if (other.top > box.top + apart && other.left < box.left + box.width &&
                other.left + other.width > box.left &&
                (frame.roomBelow == 0 || other.top - box.top < frame.roomBelow))
                frame.roomBelow = other.top - box.top;
        frames.push_back(std::move(frame));
    }
    return frames;
}

// The height the frame's text needs, hundredths of a millimetre, measured by letting the frame grow
// from `ownHeight`, its height before filling, which it keeps afterwards. A frame that grows already is
// held first, so that its text is laid out again.
sal_Int32 neededHeight(const Reference<css::beans::XPropertySet>& frame, bool textFrame, sal_Int32 ownHeight)
{
    if (textFrame) {
        sal_Int16 sizeType = css::text::SizeType::FIX;
        frame->getPropertyValue(OUString("SizeType")) >>= sizeType;
        frame->setPropertyValue(OUString("SizeType"), Any(css::text::SizeType::FIX));
        frame->setPropertyValue(OUString("Height"), Any(ownHeight));
        frame->setPropertyValue(OUString("SizeType"), Any(css::text::SizeType::MIN));
        css::awt::Size layout;
        frame->getPropertyValue(OUString("LayoutSize")) >>= layout;
        frame->setPropertyValue(OUString("SizeType"), Any(sizeType));
        frame->setPropertyValue(OUString("Height"), Any(ownHeight));
        return layout.Height;
    }
    const Reference<css::drawing::XShape> shape(frame, UNO_QUERY_THROW);
    const css::awt::Size size(shape->getSize().Width, ownHeight);
    bool grows = false;
    frame->getPropertyValue(OUString("TextAutoGrowHeight")) >>= grows;
    frame->setPropertyValue(OUString("TextAutoGrowHeight"), Any(false));
    shape->setSize(size);
    frame->setPropertyValue(OUString("TextAutoGrowHeight"), Any(true));
    const sal_Int32 needed = shape->getSize().Height;
    frame->setPropertyValue(OUString("TextAutoGrowHeight"), Any(grows));
    shape->setSize(size);
    return needed;
}

// Where the blank ends the frame's text, hundredths of a millimetre from the frame's top: the frame's
// own height before filling, or, where that is taller, the place of the same text on the shipped
// blank of the kind, else, for a frame that does not keep its height, the room down to the next
// shape below it. A frame that grows with its text (as the version before made them) or whose height
// a format lost states only what its placeholder took.
sal_Int32 roomOf(const FrameToFit& frame, const QList<ValuePlace>& places)
{
    const QString text = frame.content.simplified();
    const ValuePlace* place = nullptr;
    for (const ValuePlace& candidate : places)
        if (candidate.text.simplified() == text && (!place || std::abs(candidate.topMm * 100 - frame.top) <
                                                                  std::abs(place->topMm * 100 - frame.top)))
            place = &candidate;
    if (place)
        return std::max(frame.height, static_cast<sal_Int32>(std::lround(place->heightMm * 100)));
    return frame.keepsHeight ? frame.height : std::max(frame.height, frame.roomBelow);
}

using Runs = std::vector<std::pair<Reference<css::beans::XPropertySet>, float>>;

// The paragraphs of a text, and the runs of one with their type sizes.
std::vector<Reference<css::text::XTextRange>> paragraphsOf(const Reference<XText>& text)
{
    std::vector<Reference<css::text::XTextRange>> paragraphs;
    const Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY);
    if (!access.is())
        return paragraphs;
    const auto walk = access->createEnumeration();
    while (walk->hasMoreElements())
        if (const Reference<css::text::XTextRange> paragraph(walk->nextElement(), UNO_QUERY); paragraph.is())
            paragraphs.push_back(paragraph);
    return paragraphs;
}

Runs runsOf(const Reference<css::text::XTextRange>& paragraph)
{
    Runs runs;
    const Reference<css::container::XEnumerationAccess> portions(paragraph, UNO_QUERY);
    if (!portions.is())
        return runs;
    const auto walk = portions->createEnumeration();
    while (walk->hasMoreElements()) {
        const Reference<css::beans::XPropertySet> run(walk->nextElement(), UNO_QUERY);
        float size = 0;
        if (run.is() && (run->getPropertyValue(OUString("CharHeight")) >>= size) && size > 0)
            runs.emplace_back(run, size);
    }
    return runs;
}

// The runs whose type is made smaller: the whole text through one cursor where it is of one size, so
// that a value is never set in two sizes (in a frame drawn as a shape, its runs and paragraphs still
// span the template's shorter text after filling); else each run.
Runs resizedRuns(const Reference<XText>& text)
{
    Runs runs;
    for (const auto& paragraph : paragraphsOf(text)) {
        const Runs own = runsOf(paragraph);
        runs.insert(runs.end(), own.begin(), own.end());
    }
    if (runs.empty() || !std::all_of(runs.begin(), runs.end(),
                                     [&](const auto& run) { return run.second == runs.front().second; }))
        return runs;
    const auto cursor = text->createTextCursor();
    cursor->gotoStart(false);
    cursor->gotoEnd(true);
    const Reference<css::beans::XPropertySet> whole(cursor, UNO_QUERY);
    if (!whole.is())
        return runs;
    return {{whole, runs.front().second}};
}

// A filled text that runs past the room the blank gives it is set in smaller type, step by step down
// to three fifths of its size; the fields of a frame that still does not hold its text are answered.
QStringList fitFrames(const std::vector<FrameToFit>& frames, const QList<ValuePlace>& places)
{
    constexpr sal_Int32 tolerance = 50; // half a millimetre
    QStringList overflowing;
    for (const FrameToFit& frame : frames) {
        const Reference<css::beans::XPropertySet> properties(frame.shape, UNO_QUERY);
        const Reference<css::lang::XServiceInfo> info(frame.shape, UNO_QUERY);
        if (!properties.is() || !info.is())
            continue;
        const bool textFrame = info->supportsService(OUString("com.sun.star.text.TextFrame"));
        const auto names = properties->getPropertySetInfo();
        if (textFrame ? !names->hasPropertyByName(OUString("LayoutSize"))
                      : !names->hasPropertyByName(OUString("TextAutoGrowHeight")))
            continue;
        const sal_Int32 height = roomOf(frame, places);
        if (height <= 0 || neededHeight(properties, textFrame, frame.height) <= height + tolerance)
            continue;
        // Asked again after filling: a shape's text taken before it still spans the template's text.
        const auto runs = resizedRuns(Reference<XText>(frame.shape, UNO_QUERY));
        bool fits = false;
        for (int step = 1; step <= 8 && !fits && !runs.empty(); ++step) {
            const float factor = 1.0F - 0.05F * static_cast<float>(step);
            for (const auto& [run, size] : runs)
                run->setPropertyValue(OUString("CharHeight"), Any(size * factor));
            fits = neededHeight(properties, textFrame, frame.height) <= height + tolerance;
        }
        if (!fits)
            for (const QString& field : frame.fields)
                if (!overflowing.contains(field))
                    overflowing.append(field);
    }
    return overflowing;
}

// Whether nothing stands before `at` in its paragraph.
bool atParagraphStart(const Reference<XText>& text, const Reference<css::text::XTextRange>& at)
{
    const auto cursor = text->createTextCursorByRange(at);
    if (!cursor->goLeft(1, true))
        return true;
    const QString previous = fromUno(cursor->getString());
    return previous.isEmpty() || previous == u"\n" || previous == u"\r" || previous == QChar(0x2029);
}

// Takes away the first of `labels` that stands right before an emptied place, in its paragraph; and
// the ", " after it when the paragraph now begins there ("от {ДатаРешения}, протокол № 12").
void removeLabel(const Reference<css::text::XTextRange>& place, const QStringList& labels)
{
    const Reference<XText> text = place->getText();
    // A frame's text range keeps its offsets through edits before it: after the label goes, the
    // place is where the label's cursor is left.
    Reference<css::text::XTextRange> at = place->getStart();
    for (const QString& label : labels) {
        const auto cursor = text->createTextCursorByRange(place->getStart());
        if (!cursor->goLeft(static_cast<sal_Int16>(label.size()), true))
            continue;
        // A template edited by hand may hold a no-break space where the label has a blank.
        if (fromUno(cursor->getString()).replace(QChar(0xA0), u' ') != label)
            continue;
        // "с " is a label, not the end of "курс ".
        if (label.front().isLetter() && !atParagraphStart(text, cursor->getStart())) {
            const auto before = text->createTextCursorByRange(cursor->getStart());
            before->goLeft(1, true);
            const QString previous = fromUno(before->getString());
            if (!previous.isEmpty() && previous.front().isLetterOrNumber())
                continue;
        }
        cursor->setString(OUString());
        at = cursor->getStart();
        break;
    }
    if (!atParagraphStart(text, at))
        return;
    const auto after = text->createTextCursorByRange(at);
    if (after->goRight(2, true) && fromUno(after->getString()) == u", ")
        after->setString(OUString());
}

int fillPlaces(const Model& model, const QHash<QString, QString>& values,
               const QHash<QString, QStringList>& labels, QStringList* unknown)
{
    // One pass over the places found beforehand, so that a value that itself reads "{...}" stays as
    // it is; last first, so that a longer value does not move the places still to fill in a frame.
    const auto places = allPlaceholders(model);
    int count = 0;
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        const auto value = values.constFind(place->name);
        if (value == values.constEnd()) {
            if (unknown && !unknown->contains(place->name))
                unknown->prepend(place->name); // the walk goes backwards
            continue;
        }
        place->range->setString(toUno(*value));
        if (value->isEmpty())
            if (const auto label = labels.constFind(place->name); label != labels.constEnd())
                removeLabel(place->range, *label);
        ++count;
    }
    return count;
}

} // namespace

Reference<css::util::XSearchDescriptor> placeholderQuery(const Reference<css::util::XSearchable>& searchable)
{
    const auto query = searchable->createSearchDescriptor();
    query->setSearchString(OUString("\\{[^{}]+\\}"));
    propertiesOf(query)->setPropertyValue(OUString("SearchRegularExpression"), Any(true));
    return query;
}

// Every "{name}" place of the document, found before anything is filled: what the document's search
// finds (body, tables, most frames), then the places in the frames it does not reach (frames on the
// page that came through Word's formats), each frame's text searched on its own. Read side by side.
std::vector<Placeholder> allPlaceholders(const Model& model)
{
    const auto found = findPlaceholders(model);
    const sal_Int32 count = found->getCount();
    std::vector<Placeholder> places(static_cast<size_t>(count));
    std::vector<Reference<css::uno::XInterface>> searched(static_cast<size_t>(count));
    sideBySide(model, count, [&](sal_Int32 i) {
        Placeholder& place = places[static_cast<size_t>(i)];
        place.range.set(found->getByIndex(i), UNO_QUERY_THROW);
        place.name = nameIn(fromUno(place.range->getString()));
        searched[static_cast<size_t>(i)].set(place.range->getText(), UNO_QUERY);
    });
    for (const ShapeText& shape : shapeTexts(model)) {
        if (!shape.text.is() || isSearched(searched, shape.text))
            continue;
        for (const auto& match : placeholderPattern().globalMatch(shape.content))
            places.push_back({rangeOf(shape.text, shape.content, match), nameIn(match.captured(0))});
    }
    return places;
}

std::vector<std::pair<Reference<css::beans::XPropertySet>, float>> textRuns(const Reference<XText>& text)
{
    Runs runs;
    for (const auto& paragraph : paragraphsOf(text)) {
        const Runs own = runsOf(paragraph);
        runs.insert(runs.end(), own.begin(), own.end());
    }
    return runs;
}

TemplateFilled fillTemplate(const Model& model, const TemplateValues& values)
{
    TemplateFilled filled;
    // Before filling, while the values' frames still hold their placeholders.
    auto shapes = shapeTexts(model);
    std::vector<ShapeBox> blank;
    blank.reserve(shapes.size());
    for (const ShapeText& shape : shapes)
        blank.push_back(boxOf(shape.shape));
    if (values.removeFixedShapes) {
        const auto all = shapes.size();
        shapes = removeShapesWithoutPlaceholders(model, std::move(shapes));
        filled.removedShapes = static_cast<int>(all - shapes.size());
    }
    const std::vector<FrameToFit> frames = framesToFit(shapes, blank);

    // Rows first, from the bottom up so that the places still to do keep their row numbers: the row
    // that holds a set's marker becomes one row per item, or goes when there is none.
    const auto tables = tableTexts(model);
    const auto inTables = tablePlacesOf(model, tables);
    std::vector<std::pair<TablePlace, const RepeatedRows*>> repeated;
    for (const RepeatedRows& set : values.repeated)
        for (const TablePlace& place : inTables.value(set.marker))
            repeated.emplace_back(place, &set);
    std::stable_sort(repeated.begin(), repeated.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.table, a.first.row) > std::tie(b.first.table, b.first.row);
    });
    // Per table, the first row that a set filled, and whether any set had items for it.
    std::map<int, std::pair<int, bool>> filledTables;
    for (size_t i = 0; i < repeated.size(); ++i) {
        TablePlace place = repeated[i].first;
        // A row that an earlier set has just made into its own rows is read again.
        if (i > 0 && repeated[i - 1].first.table == place.table && repeated[i - 1].first.row == place.row)
            place.cells.clear();
        repeatRow(tables[static_cast<size_t>(place.table)].table, place.row, place.cells,
                  *repeated[i].second);
        auto& [firstRow, anyItems] = filledTables.try_emplace(place.table, place.row, false).first->second;
        firstRow = std::min(firstRow, place.row);
        anyItems = anyItems || !repeated[i].second->rows.isEmpty();
    }
    if (std::any_of(values.repeated.begin(), values.repeated.end(),
                    [](const RepeatedRows& set) { return !set.keptWithNext.isEmpty(); }))
        keepRowsAsWordDoes(model);
    // A table whose sets had no items, left with only a heading of fixed wording, is not printed;
    // nor is the heading above it, nor a page left with nothing.
    std::vector<Reference<XTextTable>> removed;
    for (const auto& [table, state] : filledTables) {
        const auto& [firstRow, anyItems] = state;
        const Reference<XTextTable>& t = tables[static_cast<size_t>(table)].table;
        if (!anyItems && t->getRows()->getCount() <= firstRow && !holdsPlaceholder(t))
            removed.push_back(t);
    }
    if (!removed.empty())
        removeBareHeadings(model, removed);

    const int count = fillPlaces(model, values.fields, values.labels, &filled.unknown);
    filled.hadPlaceholders = !inTables.isEmpty() || count > 0 || !filled.unknown.isEmpty();
    filled.overflowing = fitFrames(frames, values.places);
    return filled;
}

namespace {

Sequence<OUString> packed(const QStringList& list)
{
    Sequence<OUString> result(static_cast<sal_Int32>(list.size()));
    std::transform(list.begin(), list.end(), result.getArray(), toUno);
    return result;
}

QStringList unpacked(const Sequence<OUString>& list)
{
    QStringList result;
    for (const OUString& text : list)
        result.append(fromUno(text));
    return result;
}

// A set of values as the names followed by the values.
Sequence<OUString> packed(const QHash<QString, QString>& values)
{
    QStringList flat = values.keys();
    for (qsizetype i = 0, n = flat.size(); i < n; ++i)
        flat.append(values.value(flat[i]));
    return packed(flat);
}

QHash<QString, QString> unpackedHash(const Sequence<OUString>& flat)
{
    QHash<QString, QString> result;
    const sal_Int32 half = flat.getLength() / 2;
    for (sal_Int32 i = 0; i < half; ++i)
        result.insert(fromUno(flat[i]), fromUno(flat[half + i]));
    return result;
}

Sequence<css::beans::NamedValue> namedValues(std::initializer_list<css::beans::NamedValue> list)
{
    return Sequence<css::beans::NamedValue>(list.begin(), static_cast<sal_Int32>(list.size()));
}

template <class T> T valueOf(const Sequence<css::beans::NamedValue>& values, const char* name)
{
    T result{};
    for (const auto& value : values)
        if (value.Name.equalsAscii(name))
            value.Value >>= result;
    return result;
}

} // namespace

Sequence<css::beans::NamedValue> packed(const TemplateValues& values)
{
    Sequence<OUString> markers(static_cast<sal_Int32>(values.repeated.size()));
    Sequence<Sequence<Sequence<OUString>>> rows(static_cast<sal_Int32>(values.repeated.size()));
    Sequence<Sequence<sal_Int32>> kept(static_cast<sal_Int32>(values.repeated.size()));
    for (qsizetype i = 0; i < values.repeated.size(); ++i) {
        markers.getArray()[i] = toUno(values.repeated[i].marker);
        const QList<int>& keptRows = values.repeated[i].keptWithNext;
        kept.getArray()[i] = Sequence<sal_Int32>(keptRows.data(), static_cast<sal_Int32>(keptRows.size()));
        Sequence<Sequence<OUString>> set(static_cast<sal_Int32>(values.repeated[i].rows.size()));
        for (qsizetype r = 0; r < values.repeated[i].rows.size(); ++r)
            set.getArray()[r] = packed(values.repeated[i].rows[r]);
        rows.getArray()[i] = set;
    }
    Sequence<OUString> placeTexts(static_cast<sal_Int32>(values.places.size()));
    Sequence<double> placeBoxes(static_cast<sal_Int32>(values.places.size() * 2));
    for (qsizetype i = 0; i < values.places.size(); ++i) {
        placeTexts.getArray()[i] = toUno(values.places[i].text);
        placeBoxes.getArray()[2 * i] = values.places[i].topMm;
        placeBoxes.getArray()[2 * i + 1] = values.places[i].heightMm;
    }
    const QStringList labelNames = values.labels.keys();
    Sequence<Sequence<OUString>> labels(static_cast<sal_Int32>(labelNames.size()));
    for (qsizetype i = 0; i < labelNames.size(); ++i)
        labels.getArray()[i] = packed(values.labels.value(labelNames[i]));
    return namedValues({{OUString("Fields"), Any(packed(values.fields))},
                        {OUString("Markers"), Any(markers)},
                        {OUString("Rows"), Any(rows)},
                        {OUString("KeptWithNext"), Any(kept)},
                        {OUString("RemoveFixedShapes"), Any(values.removeFixedShapes)},
                        {OUString("LabelNames"), Any(packed(labelNames))},
                        {OUString("Labels"), Any(labels)},
                        {OUString("PlaceTexts"), Any(placeTexts)},
                        {OUString("PlaceBoxes"), Any(placeBoxes)}});
}

TemplateValues unpackedValues(const Sequence<css::beans::NamedValue>& packed)
{
    TemplateValues values;
    values.fields = unpackedHash(valueOf<Sequence<OUString>>(packed, "Fields"));
    const auto markers = valueOf<Sequence<OUString>>(packed, "Markers");
    const auto rows = valueOf<Sequence<Sequence<Sequence<OUString>>>>(packed, "Rows");
    const auto kept = valueOf<Sequence<Sequence<sal_Int32>>>(packed, "KeptWithNext");
    for (sal_Int32 i = 0; i < std::min(markers.getLength(), rows.getLength()); ++i) {
        RepeatedRows set{fromUno(markers[i]), {}, {}};
        for (const auto& row : rows[i])
            set.rows.append(unpackedHash(row));
        if (i < kept.getLength())
            set.keptWithNext = QList<int>(kept[i].begin(), kept[i].end());
        values.repeated.append(std::move(set));
    }
    values.removeFixedShapes = valueOf<bool>(packed, "RemoveFixedShapes");
    const auto labelNames = valueOf<Sequence<OUString>>(packed, "LabelNames");
    const auto labels = valueOf<Sequence<Sequence<OUString>>>(packed, "Labels");
    for (sal_Int32 i = 0; i < std::min(labelNames.getLength(), labels.getLength()); ++i)
        values.labels.insert(fromUno(labelNames[i]), unpacked(labels[i]));
    const auto placeTexts = valueOf<Sequence<OUString>>(packed, "PlaceTexts");
    const auto placeBoxes = valueOf<Sequence<double>>(packed, "PlaceBoxes");
    for (sal_Int32 i = 0; i < placeTexts.getLength() && 2 * i + 1 < placeBoxes.getLength(); ++i)
        values.places.append({fromUno(placeTexts[i]), placeBoxes[2 * i], placeBoxes[2 * i + 1]});
    return values;
}

Any packed(const TemplateFilled& filled)
{
    return Any(namedValues({{OUString("Unknown"), Any(packed(filled.unknown))},
                            {OUString("RemovedShapes"), Any(static_cast<sal_Int32>(filled.removedShapes))},
                            {OUString("HadPlaceholders"), Any(filled.hadPlaceholders)},
                            {OUString("Overflowing"), Any(packed(filled.overflowing))}}));
}

TemplateFilled unpackedOutcome(const Any& packed)
{
    Sequence<css::beans::NamedValue> values;
    if (!(packed >>= values))
        throw Error(Error::Kind::Call,
                    QStringLiteral("Офисный пакет вернул неожиданный ответ при заполнении документа."));
    TemplateFilled filled;
    filled.unknown = unpacked(valueOf<Sequence<OUString>>(values, "Unknown"));
    filled.removedShapes = valueOf<sal_Int32>(values, "RemovedShapes");
    filled.hadPlaceholders = valueOf<bool>(values, "HadPlaceholders");
    filled.overflowing = unpacked(valueOf<Sequence<OUString>>(values, "Overflowing"));
    return filled;
}

} // namespace gv::office::filling
