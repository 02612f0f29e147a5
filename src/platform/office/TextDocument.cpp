#include "platform/office/TextDocument.h"

#include "platform/office/Uno.h"

#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/RelOrientation.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/VertOrientation.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextFrame.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <thread>

#include <cmath>

namespace gv::office {

namespace {

using css::text::XText;
using css::text::XTextTable;

constexpr const char* copiedCharacterProperties[] = {"CharFontName", "CharHeight",    "CharWeight",
                                                     "CharPosture",  "CharUnderline", "CharColor"};

Reference<css::container::XIndexAccess> allTables(const Document& document)
{
    return Reference<css::container::XIndexAccess>(
        document.as<css::text::XTextTablesSupplier>()->getTextTables(), UNO_QUERY_THROW);
}

Reference<XTextTable> tableAt(const Document& document, int table)
{
    const auto tables = allTables(document);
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

// Row of a plain cell name such as "B3" (counted from 0); -1 for the names of split cells.
int rowOfCellName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z]+(\\d+)$"));
    const auto match = plain.match(name);
    return match.hasMatch() ? match.captured(1).toInt() - 1 : -1;
}

// The table a found place stands in and the row of its cell; nothing outside a table or in a split
// cell.
struct CellOfPlace
{
    Reference<css::uno::XInterface> table;
    int row = -1;
};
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

// Copies the text of one cell into another, paragraph by paragraph and run by run with their look.
void copyCell(const Reference<XText>& from, const Reference<XText>& to)
{
    to->setString(OUString());
    const auto cursor = to->createTextCursor();
    const auto target = propertiesOf(cursor);
    const auto paragraphs =
        Reference<css::container::XEnumerationAccess>(from, UNO_QUERY_THROW)->createEnumeration();
    bool first = true;
    while (paragraphs->hasMoreElements()) {
        const Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(), UNO_QUERY);
        if (!paragraph.is())
            continue; // a nested table
        if (!first)
            to->insertControlCharacter(Reference<css::text::XTextRange>(cursor.get()),
                                       css::text::ControlCharacter::PARAGRAPH_BREAK, false);
        first = false;
        target->setPropertyValue(OUString("ParaAdjust"),
                                 propertiesOf(paragraph)->getPropertyValue(OUString("ParaAdjust")));
        const auto runs = paragraph->createEnumeration();
        while (runs->hasMoreElements()) {
            const Reference<css::text::XTextRange> run(runs->nextElement(), UNO_QUERY_THROW);
            const auto look = propertiesOf(run);
            for (const char* name : copiedCharacterProperties)
                target->setPropertyValue(OUString::createFromAscii(name),
                                         look->getPropertyValue(OUString::createFromAscii(name)));
            to->insertString(Reference<css::text::XTextRange>(cursor.get()), run->getString(), false);
        }
    }
}

bool isFrame(const Reference<css::uno::XInterface>& shape)
{
    const Reference<css::lang::XServiceInfo> info(shape, UNO_QUERY);
    return info.is() && (info->supportsService(OUString("com.sun.star.text.TextFrame")) ||
                         info->supportsService(OUString("com.sun.star.drawing.GroupShape")) ||
                         info->supportsService(OUString("com.sun.star.drawing.TextShape")));
}

// The shapes of the page in their order, held by the document until the next read (see holdShapes).
std::vector<Reference<css::uno::XInterface>> pageShapes(const Document& document)
{
    const Reference<css::container::XIndexAccess> page(
        document.as<css::drawing::XDrawPageSupplier>()->getDrawPage(), UNO_QUERY_THROW);
    std::vector<Reference<css::uno::XInterface>> shapes;
    const sal_Int32 count = page->getCount();
    for (sal_Int32 i = 0; i < count; ++i)
        shapes.emplace_back(page->getByIndex(i), UNO_QUERY);
    document.holdShapes(shapes);
    return shapes;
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

// A shape of the page with its own text ("" for one without any), each read once.
struct ShapeText
{
    Reference<css::uno::XInterface> shape;
    Reference<XText> text;
    QString content;
};

// Runs read(0) ... read(count - 1) from a few threads. A question to the suite mostly waits for
// the answer to travel, and questions asked side by side wait together.
template <class Read> void sideBySide(sal_Int32 count, const Read& read)
{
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

std::vector<ShapeText> shapeTexts(const Document& document)
{
    const Reference<css::container::XIndexAccess> page(
        document.as<css::drawing::XDrawPageSupplier>()->getDrawPage(), UNO_QUERY_THROW);
    std::vector<ShapeText> result(static_cast<size_t>(page->getCount()));
    sideBySide(static_cast<sal_Int32>(result.size()), [&](sal_Int32 i) {
        // A frame is its own text, and so is a drawing that holds one: one question per shape.
        ShapeText& entry = result[static_cast<size_t>(i)];
        entry.shape.set(page->getByIndex(i), UNO_QUERY);
        entry.text.set(entry.shape, UNO_QUERY);
        if (entry.text.is())
            entry.content = fromUno(entry.text->getString());
    });
    std::vector<Reference<css::uno::XInterface>> shapes;
    for (const ShapeText& entry : result)
        shapes.push_back(entry.shape);
    document.holdShapes(std::move(shapes));
    return result;
}

std::vector<Reference<css::drawing::XShape>> frameShapes(const Document& document)
{
    std::vector<Reference<css::drawing::XShape>> result;
    for (const auto& entry : pageShapes(document)) {
        Reference<css::drawing::XShape> shape(entry, UNO_QUERY);
        if (shape.is() && isFrame(shape))
            result.push_back(shape);
    }
    return result;
}

sal_Int32 hundredths(double mm)
{
    return static_cast<sal_Int32>(std::lround(mm * 100));
}

} // namespace

TextDocument::TextDocument(Suite& suite) : d_(std::make_unique<Document>(suite, Document::Family::Text)) {}
TextDocument::TextDocument(TextDocument&&) noexcept = default;
TextDocument& TextDocument::operator=(TextDocument&&) noexcept = default;
TextDocument::~TextDocument() = default;

TextDocument TextDocument::create(Suite& suite)
{
    TextDocument result(suite);
    result.d_->load({}, false);
    return result;
}

TextDocument TextDocument::open(Suite& suite, const QString& path)
{
    TextDocument result(suite);
    result.d_->load(path, false);
    return result;
}

TextDocument TextDocument::fromTemplate(Suite& suite, const QString& path)
{
    TextDocument result(suite);
    result.d_->load(path, true);
    return result;
}

QString TextDocument::text() const
{
    return d_->call(QStringLiteral("Чтение текста"), [&] {
        QString text = fromUno(d_->as<css::text::XTextDocument>()->getText()->getString());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text;
    });
}

void TextDocument::setText(const QString& text)
{
    d_->call(QStringLiteral("Запись текста"),
             [&] { d_->as<css::text::XTextDocument>()->getText()->setString(toUno(text)); });
}

namespace {

Reference<css::util::XSearchDescriptor> placeholderQuery(const Reference<css::util::XSearchable>& searchable)
{
    const auto query = searchable->createSearchDescriptor();
    query->setSearchString(OUString("\\{[^{}]+\\}"));
    propertiesOf(query)->setPropertyValue(OUString("SearchRegularExpression"), Any(true));
    return query;
}

// The "{name}" places the document's own search reaches: body text, tables and most frames.
Reference<css::container::XIndexAccess> findPlaceholders(const Document& document)
{
    const auto searchable = document.as<css::util::XSearchable>();
    return searchable->findAll(placeholderQuery(searchable));
}

QString nameOf(const Reference<css::text::XTextRange>& place)
{
    const QString text = fromUno(place->getString());
    return text.mid(1, text.size() - 2);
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

// Every "{name}" place of the document, found before anything is filled: what the document's search
// finds (body, tables, most frames), then the places in the frames it does not reach (frames on the
// page that came through Word's formats), each frame's text searched on its own.
std::vector<Reference<css::text::XTextRange>> allPlaceholders(const Document& document)
{
    std::vector<Reference<css::text::XTextRange>> places;
    std::vector<Reference<css::uno::XInterface>> searched;
    const auto found = findPlaceholders(document);
    for (sal_Int32 i = 0, n = found->getCount(); i < n; ++i) {
        Reference<css::text::XTextRange> place(found->getByIndex(i), UNO_QUERY_THROW);
        searched.emplace_back(place->getText(), UNO_QUERY);
        places.push_back(std::move(place));
    }
    for (const auto& shape : pageShapes(document)) {
        // A frame is its own text, and so is a drawing that holds one: one question per shape.
        const Reference<XText> text(shape, UNO_QUERY);
        if (!text.is() || isSearched(searched, text))
            continue;
        const QString content = fromUno(text->getString());
        for (const auto& match : placeholderPattern().globalMatch(content))
            places.push_back(rangeOf(text, content, match));
    }
    return places;
}

} // namespace

QStringList TextDocument::placeholders() const
{
    return d_->call(QStringLiteral("Поиск полей"), [&] {
        QStringList names;
        for (const auto& place : allPlaceholders(*d_))
            if (const QString name = nameOf(place); !names.contains(name))
                names.append(name);
        return names;
    });
}

bool TextDocument::hasPlaceholders() const
{
    return d_->call(QStringLiteral("Поиск полей"), [&] {
        const auto searchable = d_->as<css::util::XSearchable>();
        return searchable->findFirst(placeholderQuery(searchable)).is() || !allPlaceholders(*d_).empty();
    });
}

int TextDocument::fill(const QHash<QString, QString>& values, QStringList* unknown)
{
    // One pass over the places found beforehand, so that a value that itself reads "{...}" stays as
    // it is; last first, so that a longer value does not move the places still to fill in a frame.
    return d_->call(QStringLiteral("Заполнение документа"), [&] {
        const auto places = allPlaceholders(*d_);
        int count = 0;
        for (auto place = places.rbegin(); place != places.rend(); ++place) {
            const QString name = nameOf(*place);
            const auto value = values.constFind(name);
            if (value == values.constEnd()) {
                if (unknown && !unknown->contains(name))
                    unknown->prepend(name); // the walk goes backwards
                continue;
            }
            (*place)->setString(toUno(*value));
            ++count;
        }
        return count;
    });
}

int TextDocument::tableCount() const
{
    return d_->call(QStringLiteral("Чтение таблиц"),
                    [&] { return static_cast<int>(allTables(*d_)->getCount()); });
}

int TextDocument::tableRowCount(int table) const
{
    return d_->call(QStringLiteral("Чтение таблицы"),
                    [&] { return static_cast<int>(tableAt(*d_, table)->getRows()->getCount()); });
}

QString TextDocument::tableCellText(int table, int row, int column) const
{
    return d_->call(QStringLiteral("Чтение таблицы"),
                    [&] { return fromUno(cellText(tableAt(*d_, table), row, column)->getString()); });
}

void TextDocument::repeatTableRow(int table, int row, int times)
{
    d_->call(QStringLiteral("Повтор строки таблицы"), [&] {
        const auto found = tableAt(*d_, table);
        const auto rows = found->getRows();
        if (times <= 0) {
            rows->removeByIndex(row, 1);
            return;
        }
        if (times == 1)
            return;
        const auto columns = found->getColumns()->getCount();
        rows->insertByIndex(row + 1, times - 1);
        for (sal_Int32 column = 0; column < columns; ++column) {
            Reference<XText> source;
            try {
                source = cellText(found, row, column);
            } catch (const css::lang::IndexOutOfBoundsException&) {
                break; // a row with merged cells has fewer of them
            }
            for (int copy = 1; copy < times; ++copy)
                copyCell(source, cellText(found, row + copy, column));
        }
    });
}

std::optional<TablePlace> TextDocument::tablePlaceOf(const QString& name) const
{
    return d_->call(QStringLiteral("Поиск поля в таблицах"), [&]() -> std::optional<TablePlace> {
        const auto found = findPlaceholders(*d_);
        const auto tables = allTables(*d_);
        for (sal_Int32 i = 0, n = found->getCount(); i < n; ++i) {
            const Reference<css::text::XTextRange> place(found->getByIndex(i), UNO_QUERY_THROW);
            if (nameOf(place) != name)
                continue;
            const auto cell = cellOfPlace(place);
            if (!cell)
                continue;
            for (sal_Int32 t = 0, tableCount = tables->getCount(); t < tableCount; ++t)
                if (Reference<css::uno::XInterface>(tables->getByIndex(t), UNO_QUERY) == cell->table)
                    return TablePlace{static_cast<int>(t), cell->row};
        }
        return std::nullopt;
    });
}

int TextDocument::fillTableRows(int table, int firstRow, const QList<QHash<QString, QString>>& rows)
{
    // One search for the whole document, so that long lists cost one pass and not one per row.
    return d_->call(QStringLiteral("Заполнение строк таблицы"), [&] {
        const Reference<css::uno::XInterface> wanted(tableAt(*d_, table), UNO_QUERY_THROW);
        const auto found = findPlaceholders(*d_);
        int count = 0;
        for (sal_Int32 i = 0, n = found->getCount(); i < n; ++i) {
            const Reference<css::text::XTextRange> place(found->getByIndex(i), UNO_QUERY_THROW);
            const auto cell = cellOfPlace(place);
            if (!cell || cell->table != wanted)
                continue;
            const int index = cell->row - firstRow;
            if (index < 0 || index >= rows.size())
                continue;
            const auto value = rows[index].constFind(nameOf(place));
            if (value == rows[index].constEnd())
                continue;
            place->setString(toUno(*value));
            ++count;
        }
        return count;
    });
}

namespace {

// A table with the texts of its cells, read in one call; no texts for a table whose rows differ in
// their cells (merged or split): the suite hands out its block by the first row's cells, or not at all.
struct TableTexts
{
    Reference<XTextTable> table;
    std::optional<std::vector<QStringList>> rows;
};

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
        const auto at = static_cast<size_t>(row * columns + column);
        if (seen[at])
            return false;
        seen[at] = true;
    }
    return true;
}

std::vector<TableTexts> tableTexts(const Document& document)
{
    std::vector<TableTexts> result;
    const auto tables = allTables(document);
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
                    for (const Any& cell : line) {
                        OUString text; // a number is no placeholder
                        cell >>= text;
                        cells.append(fromUno(text));
                    }
                    rows.push_back(std::move(cells));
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
QHash<QString, QList<TablePlace>> searchedTablePlaces(const Document& document,
                                                      const std::vector<TableTexts>& tables)
{
    QHash<QString, QList<TablePlace>> result;
    const auto found = findPlaceholders(document);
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
QHash<QString, QList<TablePlace>> tablePlacesOf(const Document& document,
                                                const std::vector<TableTexts>& tables)
{
    if (std::any_of(tables.begin(), tables.end(), [](const TableTexts& t) { return !t.rows; }))
        return searchedTablePlaces(document, tables);
    QHash<QString, QList<TablePlace>> result;
    for (size_t t = 0; t < tables.size(); ++t)
        for (size_t row = 0; row < tables[t].rows->size(); ++row)
            for (const QString& cell : (*tables[t].rows)[row])
                for (const auto& match : cellPlaceholderPattern().globalMatch(cell))
                    addPlace(result, match.captured(1), {static_cast<int>(t), static_cast<int>(row)});
    return result;
}

// Makes the row one row per set of values; `pattern` holds the row's cell texts, read from the
// table when empty.
void repeatRow(const Reference<XTextTable>& table, int row, QStringList pattern,
               const QList<QHash<QString, QString>>& rows)
{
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
}

// Removes the shapes whose text holds no placeholder and answers the others. Names do not survive
// Word's formats, so what holds no placeholder is what goes.
std::vector<ShapeText> removeShapesWithoutPlaceholders(const Document& document,
                                                       std::vector<ShapeText> shapes)
{
    const auto page = document.as<css::drawing::XDrawPageSupplier>()->getDrawPage();
    std::vector<ShapeText> kept;
    std::vector<Reference<css::uno::XInterface>> doomed;
    for (auto& entry : shapes)
        if (entry.content.contains(placeholderPattern()))
            kept.push_back(std::move(entry));
        else
            doomed.push_back(entry.shape);
    sideBySide(static_cast<sal_Int32>(doomed.size()), [&](sal_Int32 i) {
        if (const Reference<css::drawing::XShape> shape(doomed[static_cast<size_t>(i)], UNO_QUERY);
            shape.is())
            page->remove(shape);
    });
    // A removed frame held on to until the document is stored can bring the suite down in storing it.
    std::vector<Reference<css::uno::XInterface>> held;
    for (const ShapeText& entry : kept)
        held.push_back(entry.shape);
    document.holdShapes(std::move(held));
    return kept;
}

} // namespace

QHash<QString, QList<TablePlace>> TextDocument::tablePlaces() const
{
    return d_->call(QStringLiteral("Поиск полей в таблицах"),
                    [&] { return tablePlacesOf(*d_, tableTexts(*d_)); });
}

void TextDocument::fillRepeatedRow(int table, int row, const QList<QHash<QString, QString>>& rows)
{
    d_->call(QStringLiteral("Заполнение строк таблицы"),
             [&] { repeatRow(tableAt(*d_, table), row, {}, rows); });
}

void TextDocument::appendTable(int rows, int columns, const QList<QStringList>& cells)
{
    d_->call(QStringLiteral("Добавление таблицы"), [&] {
        const Reference<XTextTable> table(d_->as<css::lang::XMultiServiceFactory>()->createInstance(
                                              OUString("com.sun.star.text.TextTable")),
                                          UNO_QUERY_THROW);
        table->initialize(rows, columns);
        const auto body = d_->as<css::text::XTextDocument>()->getText();
        body->insertTextContent(body->getEnd(), Reference<css::text::XTextContent>(table, UNO_QUERY_THROW),
                                false);
        for (int r = 0; r < std::min<int>(rows, cells.size()); ++r)
            for (int c = 0; c < std::min<int>(columns, cells[r].size()); ++c)
                cellText(table, r, c)->setString(toUno(cells[r][c]));
    });
}

QList<TextFrame> TextDocument::frames() const
{
    return d_->call(QStringLiteral("Чтение рамок"), [&] {
        QList<TextFrame> result;
        for (const auto& shape : frameShapes(*d_)) {
            TextFrame frame;
            if (const Reference<css::container::XNamed> named(shape, UNO_QUERY); named.is())
                frame.name = fromUno(named->getName());
            if (const Reference<css::text::XTextFrame> textFrame(shape, UNO_QUERY); textFrame.is())
                frame.text = fromUno(textFrame->getText()->getString());
            else if (const Reference<XText> text(shape, UNO_QUERY); text.is())
                frame.text = fromUno(text->getString());
            const auto look = propertiesOf(shape);
            sal_Int32 x = 0;
            sal_Int32 y = 0;
            look->getPropertyValue(OUString("HoriOrientPosition")) >>= x;
            look->getPropertyValue(OUString("VertOrientPosition")) >>= y;
            frame.leftMm = x / 100.0;
            frame.topMm = y / 100.0;
            result.append(frame);
        }
        return result;
    });
}

void TextDocument::addFrame(const QString& name, const QString& text, double leftMm, double topMm,
                            double widthMm, double heightMm)
{
    d_->call(QStringLiteral("Добавление рамки"), [&] {
        const Reference<css::text::XTextFrame> frame(
            d_->as<css::lang::XMultiServiceFactory>()->createInstance(
                OUString("com.sun.star.text.TextFrame")),
            UNO_QUERY_THROW);
        const auto look = propertiesOf(frame);
        look->setPropertyValue(OUString("AnchorType"), Any(css::text::TextContentAnchorType_AT_PAGE));
        look->setPropertyValue(OUString("AnchorPageNo"), Any(sal_Int16(1)));
        Reference<css::drawing::XShape>(frame, UNO_QUERY_THROW)
            ->setSize(css::awt::Size(hundredths(widthMm), hundredths(heightMm)));
        const auto body = d_->as<css::text::XTextDocument>()->getText();
        body->insertTextContent(body->getEnd(), Reference<css::text::XTextContent>(frame, UNO_QUERY_THROW),
                                false);
        Reference<css::container::XNamed>(frame, UNO_QUERY_THROW)->setName(toUno(name));
        look->setPropertyValue(OUString("HoriOrient"), Any(css::text::HoriOrientation::NONE));
        look->setPropertyValue(OUString("HoriOrientRelation"), Any(css::text::RelOrientation::PAGE_FRAME));
        look->setPropertyValue(OUString("HoriOrientPosition"), Any(hundredths(leftMm)));
        look->setPropertyValue(OUString("VertOrient"), Any(css::text::VertOrientation::NONE));
        look->setPropertyValue(OUString("VertOrientRelation"), Any(css::text::RelOrientation::PAGE_FRAME));
        look->setPropertyValue(OUString("VertOrientPosition"), Any(hundredths(topMm)));
        frame->getText()->setString(toUno(text));
    });
}

void TextDocument::shiftFrames(double dxMm, double dyMm, int index)
{
    d_->call(QStringLiteral("Сдвиг рамок"), [&] {
        const auto shapes = frameShapes(*d_);
        for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
            if (index >= 0 && i != index)
                continue;
            const auto look = propertiesOf(shapes[i]);
            sal_Int32 x = 0;
            sal_Int32 y = 0;
            look->getPropertyValue(OUString("HoriOrientPosition")) >>= x;
            look->getPropertyValue(OUString("VertOrientPosition")) >>= y;
            look->setPropertyValue(OUString("HoriOrient"), Any(css::text::HoriOrientation::NONE));
            look->setPropertyValue(OUString("VertOrient"), Any(css::text::VertOrientation::NONE));
            look->setPropertyValue(OUString("HoriOrientPosition"), Any(x + hundredths(dxMm)));
            look->setPropertyValue(OUString("VertOrientPosition"), Any(y + hundredths(dyMm)));
        }
    });
}

int TextDocument::removeFixedShapes()
{
    return d_->call(QStringLiteral("Удаление рисунков"), [&] {
        const std::vector<ShapeText> shapes = shapeTexts(*d_);
        return static_cast<int>(shapes.size() - removeShapesWithoutPlaceholders(*d_, shapes).size());
    });
}

void TextDocument::holdUpdates(bool hold)
{
    d_->call(QStringLiteral("Правка документа"), [&] {
        const auto model = d_->as<css::frame::XModel>();
        const auto undo = d_->as<css::document::XUndoManagerSupplier>()->getUndoManager();
        if (hold) {
            model->lockControllers();
            undo->lock();
        } else {
            undo->unlock();
            model->unlockControllers();
        }
    });
}

void TextDocument::show()
{
    d_->call(QStringLiteral("Показ документа"), [&] {
        const auto frame = d_->as<css::frame::XModel>()->getCurrentController()->getFrame();
        const auto window = frame->getContainerWindow();
        window->setVisible(true);
        if (const Reference<css::awt::XTopWindow> top(window, UNO_QUERY); top.is())
            top->toFront();
    });
}

void TextDocument::save(const QString& path) const
{
    d_->save(path);
}

void TextDocument::exportPdf(const QString& path) const
{
    d_->exportPdf(path);
}

void TextDocument::close()
{
    d_->close();
}

} // namespace gv::office
