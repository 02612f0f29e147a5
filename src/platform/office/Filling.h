#pragma once

// Filling a text template: the routines behind TextDocument's placeholders, tables and shapes. They
// speak plain UNO, so that they run alike over the bridge and inside the suite's own process (see
// InSuite.cpp), where a question costs microseconds instead of a round trip.

#include "platform/office/TextDocument.h"
#include "platform/office/Uno.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XSearchable.hpp>

namespace gv::office::filling {

// The text document the routines work on.
class Model
{
public:
    // A document of the program's, reached over the bridge.
    explicit Model(const Document& document) : component_(document.component()), document_(&document) {}
    // A document inside the suite.
    explicit Model(const Reference<css::lang::XComponent>& component) : component_(component) {}

    template <class T> Reference<T> as() const { return Reference<T>(component_, UNO_QUERY_THROW); }
    // Whether each question travels over the bridge, and so is worth asking side by side.
    bool bridged() const { return document_ != nullptr; }
    // See Document::holdShapes; inside the suite nothing travels, so nothing needs holding.
    void holdShapes(std::vector<Reference<css::uno::XInterface>> shapes) const
    {
        if (document_)
            document_->holdShapes(std::move(shapes));
    }

private:
    Reference<css::lang::XComponent> component_;
    const Document* document_ = nullptr;
};

// "Фамилия" for "{Фамилия}".
QString nameIn(const QString& placeholder);
QString nameOf(const Reference<css::text::XTextRange>& place);

Reference<css::container::XIndexAccess> allTables(const Model& model);
Reference<css::text::XTextTable> tableAt(const Model& model, int table);
Reference<css::text::XText> cellText(const Reference<css::text::XTextTable>& table, int row, int column);

// The table a found place stands in and the row of its cell; nothing outside a table or in a split
// cell.
struct CellOfPlace
{
    Reference<css::uno::XInterface> table;
    int row = -1;
};
std::optional<CellOfPlace> cellOfPlace(const Reference<css::text::XTextRange>& place);

Reference<css::util::XSearchDescriptor> placeholderQuery(const Reference<css::util::XSearchable>& searchable);
// The "{name}" places the document's own search reaches: body text, tables and most frames.
Reference<css::container::XIndexAccess> findPlaceholders(const Model& model);

// A "{name}" place with its name.
struct Placeholder
{
    Reference<css::text::XTextRange> range;
    QString name;
};

// Every "{name}" place of the document, found before anything is filled.
std::vector<Placeholder> allPlaceholders(const Model& model);
// Puts each value in place of its placeholders; answers the places filled, `unknown` receives the
// names without a value.
int fillPlaces(const Model& model, const QHash<QString, QString>& values, QStringList* unknown);

// A shape of the page with its own text ("" for one without any), each read once.
struct ShapeText
{
    Reference<css::uno::XInterface> shape;
    Reference<css::text::XText> text;
    QString content;
};
std::vector<ShapeText> shapeTexts(const Model& model);
// Removes the shapes whose text holds no placeholder and answers the others.
std::vector<ShapeText> removeShapesWithoutPlaceholders(const Model& model, std::vector<ShapeText> shapes);

// A table with the texts of its cells, read in one call; no texts for a table whose rows differ in
// their cells (merged or split): the suite hands out its block by the first row's cells, or not at all.
struct TableTexts
{
    Reference<css::text::XTextTable> table;
    std::optional<std::vector<QStringList>> rows;
    // Per row: every cell came as text. A cell that holds a number comes as the number.
    std::vector<bool> wholeText;
};
std::vector<TableTexts> tableTexts(const Model& model);
// The table rows that hold each placeholder, from the cells' texts when every table gave them.
QHash<QString, QList<TablePlace>> tablePlacesOf(const Model& model, const std::vector<TableTexts>& tables);
// Makes the row one row per set of values; `pattern` holds the row's cell texts, read from the
// table when empty.
void repeatRow(const Reference<css::text::XTextTable>& table, int row, QStringList pattern,
               const QList<QHash<QString, QString>>& rows);

// The whole of TextDocument::fillTemplate, in one place for both sides.
TemplateFilled fillTemplate(const Model& model, const TemplateValues& values);

// The values and the outcome as they travel to the suite's process and back.
Sequence<css::beans::NamedValue> packed(const TemplateValues& values);
TemplateValues unpackedValues(const Sequence<css::beans::NamedValue>& packed);
Any packed(const TemplateFilled& filled);
TemplateFilled unpackedOutcome(const Any& packed);

// The implementation that InSuite.cpp registers.
inline constexpr char inSuiteName[] = "gravelin.TemplateFill";

} // namespace gv::office::filling
