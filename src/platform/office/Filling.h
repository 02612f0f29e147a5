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

Reference<css::container::XIndexAccess> allTables(const Model& model);
Reference<css::text::XTextTable> tableAt(const Model& model, int table);
Reference<css::text::XText> cellText(const Reference<css::text::XTextTable>& table, int row, int column);

Reference<css::util::XSearchDescriptor> placeholderQuery(const Reference<css::util::XSearchable>& searchable);

// A "{name}" place with its name.
struct Placeholder
{
    Reference<css::text::XTextRange> range;
    QString name;
};

// Every "{name}" place of the document, found before anything is filled.
std::vector<Placeholder> allPlaceholders(const Model& model);

// Every run of a text with its own type size, in points.
std::vector<std::pair<Reference<css::beans::XPropertySet>, float>>
textRuns(const Reference<css::text::XText>& text);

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
