#include "platform/office/TextDocument.h"

#include "platform/office/Filling.h"
#include "platform/office/Suite.h"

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
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextFrame.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include <QRegularExpression>

#include <limits>

#include <algorithm>
#include <exception>
#include <thread>

#include <cmath>

namespace gv::office {

using namespace filling;

namespace {

using css::text::XText;
using css::text::XTextTable;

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
    shapes.reserve(static_cast<size_t>(count));
    for (sal_Int32 i = 0; i < count; ++i)
        shapes.emplace_back(page->getByIndex(i), UNO_QUERY);
    document.holdShapes(shapes);
    return shapes;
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

TextDocument TextDocument::openWebPage(Suite& suite, const QString& path)
{
    TextDocument result(suite);
    result.d_->load(path, false, false, QStringLiteral("HTML (StarWriter)"));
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

QStringList TextDocument::placeholders() const
{
    return d_->call(QStringLiteral("Поиск полей"), [&] {
        QStringList names;
        for (const auto& place : allPlaceholders(Model(*d_)))
            if (!names.contains(place.name))
                names.append(place.name);
        return names;
    });
}

bool TextDocument::hasPlaceholders() const
{
    return d_->call(QStringLiteral("Поиск полей"), [&] {
        const auto searchable = d_->as<css::util::XSearchable>();
        return searchable->findFirst(placeholderQuery(searchable)).is() ||
               !allPlaceholders(Model(*d_)).empty();
    });
}

TemplateFilled TextDocument::fillTemplate(const TemplateValues& values)
{
    return d_->call(QStringLiteral("Заполнение документа"), [&] {
        if (const auto inSuite = d_->suite().inSuiteFilling(); inSuite.is()) {
            auto arguments = packed(values);
            arguments.realloc(arguments.getLength() + 1);
            arguments.getArray()[arguments.getLength() - 1] =
                css::beans::NamedValue(OUString("Document"), Any(d_->component()));
            return unpackedOutcome(inSuite->execute(arguments));
        }
        return filling::fillTemplate(Model(*d_), values);
    });
}

int TextDocument::tableCount() const
{
    return d_->call(QStringLiteral("Чтение таблиц"),
                    [&] { return static_cast<int>(allTables(Model(*d_))->getCount()); });
}

int TextDocument::tableRowCount(int table) const
{
    return d_->call(QStringLiteral("Чтение таблицы"),
                    [&] { return static_cast<int>(tableAt(Model(*d_), table)->getRows()->getCount()); });
}

QString TextDocument::tableCellText(int table, int row, int column) const
{
    return d_->call(QStringLiteral("Чтение таблицы"),
                    [&] { return fromUno(cellText(tableAt(Model(*d_), table), row, column)->getString()); });
}

namespace {

// The view's cursor, which knows on which page a place is laid out.
Reference<css::text::XTextViewCursor> viewCursor(const Model& model)
{
    const Reference<css::text::XTextViewCursorSupplier> view(
        model.as<css::frame::XModel>()->getCurrentController(), UNO_QUERY_THROW);
    return view->getViewCursor();
}

} // namespace

int TextDocument::pageCount() const
{
    return d_->call(QStringLiteral("Чтение страниц"), [&] {
        const Reference<css::text::XPageCursor> pages(viewCursor(Model(*d_)), UNO_QUERY_THROW);
        pages->jumpToLastPage();
        return static_cast<int>(pages->getPage());
    });
}

QList<TextDocument::RowPages> TextDocument::tableRowPages(int table) const
{
    return d_->call(QStringLiteral("Чтение страниц"), [&] {
        const Model model(*d_);
        const auto cursor = viewCursor(model);
        const Reference<css::text::XPageCursor> pages(cursor, UNO_QUERY_THROW);
        const auto t = tableAt(model, table);
        const auto pageOf = [&](const Reference<css::text::XTextRange>& place) {
            cursor->gotoRange(place, false);
            return static_cast<int>(pages->getPage());
        };
        QList<RowPages> result;
        for (sal_Int32 row = 0, rows = t->getRows()->getCount(); row < rows; ++row) {
            RowPages at{std::numeric_limits<int>::max(), 0};
            for (sal_Int32 column = 0;; ++column) {
                Reference<XText> text;
                try {
                    text = cellText(t, row, column);
                } catch (const css::lang::IndexOutOfBoundsException&) {
                    break;
                }
                at.first = std::min(at.first, pageOf(text->getStart()));
                at.last = std::max(at.last, pageOf(text->getEnd()));
            }
            result.append(at);
        }
        return result;
    });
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
            Reference<XText> text(shape, UNO_QUERY);
            if (const Reference<css::text::XTextFrame> textFrame(shape, UNO_QUERY); textFrame.is())
                text = textFrame->getText();
            if (text.is()) {
                frame.text = fromUno(text->getString());
                for (const auto& [run, size] : filling::textRuns(text))
                    if (!frame.typeSizes.contains(size))
                        frame.typeSizes.append(size);
            }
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
