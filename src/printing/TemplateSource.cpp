#include "printing/TemplateSource.h"

#include <QMap>
#include <QXmlStreamWriter>

#include <variant>
#include <vector>

namespace gv::printing {

namespace {

struct TextStyle
{
    double size = 11;
    QString align = QStringLiteral("left");
    bool bold = false;
    bool blank = false; // the blank's own wording, printed in the blank's colour
};

struct Box
{
    double x = 0, y = 0, w = 0, h = 0;
};

struct Shape
{
    enum class Kind { Rect, Line, Text, Frame } kind;
    QString name;
    Box box;
    TextStyle style;
    QString text;
};

struct Paragraph
{
    TextStyle style;
    QString text;
};

struct TableRow
{
    bool header = false;
    double size = 10;
    QStringList cells;
};

struct Table
{
    QString name;
    std::vector<double> widths;
    std::vector<TableRow> rows;
};

struct PageBreak
{
};

using BodyItem = std::variant<Paragraph, Table, PageBreak>;

struct Description
{
    double width = 210, height = 297;
    double margins[4] = {10, 10, 10, 10}; // top right bottom left
    std::vector<Shape> shapes;
    std::vector<BodyItem> body;
};

QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

class Parser
{
public:
    Parser(bool order2022) : order2022_(order2022) {}

    bool parse(const QString& source, Description& out, SourceError* error)
    {
        const QStringList lines = source.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i].trimmed();
            if (line.startsWith(QStringLiteral("2023 "))) {
                if (!order2022_)
                    continue;
                line = line.mid(5).trimmed();
            }
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            QString message;
            if (!statement(line, out, message)) {
                if (error)
                    *error = {i + 1, message};
                return false;
            }
        }
        return true;
    }

private:
    bool statement(const QString& line, Description& out, QString& message)
    {
        const int colon = line.indexOf(QStringLiteral(" : "));
        const QString head = colon < 0 ? line : line.left(colon);
        const QString text = colon < 0 ? QString() : line.mid(colon + 3);
        const QStringList words = head.split(u' ', Qt::SkipEmptyParts);
        const QString& verb = words[0];
        bool ok = true;
        auto number = [&](int index) {
            if (index >= words.size()) {
                ok = false;
                return 0.0;
            }
            bool good = false;
            const double value = words[index].toDouble(&good);
            ok = ok && good;
            return value;
        };
        auto style = [&](int index) {
            TextStyle s;
            s.size = number(index);
            s.align = index + 1 < words.size() ? words[index + 1] : QStringLiteral("left");
            s.bold = index + 2 < words.size() && words[index + 2] == QStringLiteral("b");
            if (!QStringList{"left", "center", "right", "justify"}.contains(s.align))
                ok = false;
            return s;
        };

        if (verb == QStringLiteral("page")) {
            out.width = number(1);
            out.height = number(2);
            if (words.size() > 3)
                for (int m = 0; m < 4; ++m)
                    out.margins[m] = number(3 + m);
        } else if (verb == QStringLiteral("back-rect")) {
            out.shapes.push_back(
                {Shape::Kind::Rect, background(), {number(1), number(2), number(3), number(4)}, {}, {}});
        } else if (verb == QStringLiteral("back-line")) {
            out.shapes.push_back(
                {Shape::Kind::Line, background(), {number(1), number(2), number(3), number(4)}, {}, {}});
        } else if (verb == QStringLiteral("back-text")) {
            TextStyle wording = style(5);
            wording.blank = true;
            out.shapes.push_back({Shape::Kind::Text,
                                  background(),
                                  {number(1), number(2), number(3), number(4)},
                                  wording,
                                  text});
        } else if (verb == QStringLiteral("frame")) {
            if (words.size() < 2)
                ok = false;
            else
                out.shapes.push_back({Shape::Kind::Frame,
                                      words[1],
                                      {number(2), number(3), number(4), number(5)},
                                      style(6),
                                      text});
        } else if (verb == QStringLiteral("para")) {
            out.body.emplace_back(Paragraph{style(1), text});
        } else if (verb == QStringLiteral("table")) {
            Table table;
            table.name = words.value(1);
            for (int w = 2; w < words.size(); ++w)
                table.widths.push_back(number(w));
            ok = ok && !table.name.isEmpty() && !table.widths.empty();
            out.body.emplace_back(std::move(table));
        } else if (verb == QStringLiteral("header") || verb == QStringLiteral("row")) {
            Table* table = out.body.empty() ? nullptr : std::get_if<Table>(&out.body.back());
            if (!table) {
                message = QStringLiteral("строка таблицы вне таблицы");
                return false;
            }
            TableRow row{verb == QStringLiteral("header"), words.size() > 1 ? number(1) : 10,
                         text.split(QStringLiteral(" | "))};
            if (row.cells.size() != static_cast<qsizetype>(table->widths.size())) {
                message = QStringLiteral("число ячеек не равно числу столбцов");
                return false;
            }
            table->rows.push_back(std::move(row));
        } else if (verb == QStringLiteral("break")) {
            out.body.emplace_back(PageBreak{});
        } else {
            message = QStringLiteral("неизвестная инструкция ") + verb;
            return false;
        }
        if (!ok)
            message = QStringLiteral("неверные числа или выравнивание");
        return ok;
    }

    QString background() { return backgroundPrefix + QStringLiteral(" ") + QString::number(++backgrounds_); }

    bool order2022_;
    int backgrounds_ = 0;
};

const char* officeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char* styleNs = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
const char* textNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
const char* tableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const char* drawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
const char* foNs = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
const char* svgNs = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";

const TextStyle breakStyle{2, QStringLiteral("left"), false};

// The first column of a table reads from the left, the others are centred.
TextStyle cellStyle(const TableRow& row, int column)
{
    return {row.size, column == 0 && !row.header ? QStringLiteral("left") : QStringLiteral("center"),
            row.header};
}

class Writer
{
public:
    explicit Writer(const Description& d) : d_(d), xml_(&out_)
    {
        // Every paragraph style is written before the body that uses it.
        for (const Shape& shape : d.shapes)
            if (shape.kind == Shape::Kind::Text || shape.kind == Shape::Kind::Frame)
                styleName(shape.style);
        bool breakNext = false;
        for (const BodyItem& item : d.body) {
            if (std::holds_alternative<PageBreak>(item)) {
                breakNext = true;
                continue;
            }
            if (const auto* p = std::get_if<Paragraph>(&item))
                styleName(p->style, breakNext);
            if (const auto* t = std::get_if<Table>(&item)) {
                if (breakNext)
                    styleName(breakStyle, true);
                for (const TableRow& row : t->rows)
                    for (int c = 0; c < row.cells.size(); ++c)
                        styleName(cellStyle(row, c));
            }
            breakNext = false;
        }
    }

    QString write()
    {
        xml_.setAutoFormatting(true);
        xml_.writeStartDocument();
        xml_.writeNamespace(QString::fromLatin1(officeNs), QStringLiteral("office"));
        xml_.writeNamespace(QString::fromLatin1(styleNs), QStringLiteral("style"));
        xml_.writeNamespace(QString::fromLatin1(textNs), QStringLiteral("text"));
        xml_.writeNamespace(QString::fromLatin1(tableNs), QStringLiteral("table"));
        xml_.writeNamespace(QString::fromLatin1(drawNs), QStringLiteral("draw"));
        xml_.writeNamespace(QString::fromLatin1(foNs), QStringLiteral("fo"));
        xml_.writeNamespace(QString::fromLatin1(svgNs), QStringLiteral("svg"));
        start(officeNs, "document");
        attr(officeNs, "version", QStringLiteral("1.2"));
        attr(officeNs, "mimetype", QStringLiteral("application/vnd.oasis.opendocument.text"));
        fonts();
        styles();
        automaticStyles();
        start(officeNs, "master-styles");
        start(styleNs, "master-page");
        attr(styleNs, "name", QStringLiteral("Standard"));
        attr(styleNs, "page-layout-name", QStringLiteral("pm1"));
        end();
        end();
        start(officeNs, "body");
        start(officeNs, "text");
        for (const Shape& shape : d_.shapes)
            writeShape(shape);
        bool breakNext = false;
        bool first = true;
        for (const BodyItem& item : d_.body) {
            if (std::holds_alternative<PageBreak>(item)) {
                // The first paragraph of a document cannot break before itself.
                if (first)
                    paragraph(QStringLiteral("P0"), {});
                breakNext = true;
                first = false;
                continue;
            }
            first = false;
            if (const auto* p = std::get_if<Paragraph>(&item))
                paragraph(styleName(p->style, breakNext), p->text);
            else
                writeTable(std::get<Table>(item), breakNext);
            breakNext = false;
        }
        if (d_.body.empty() || breakNext)
            paragraph(QStringLiteral("P0"), {});
        end();
        end();
        end();
        xml_.writeEndDocument();
        return out_;
    }

private:
    void start(const char* ns, const char* name)
    {
        xml_.writeStartElement(QString::fromLatin1(ns), QString::fromLatin1(name));
    }
    void end() { xml_.writeEndElement(); }
    void attr(const char* ns, const char* name, const QString& value)
    {
        xml_.writeAttribute(QString::fromLatin1(ns), QString::fromLatin1(name), value);
    }

    QString styleName(const TextStyle& style, bool pageBreak = false)
    {
        const QString key = QString::number(style.size) + style.align + (style.bold ? u'b' : u'-') +
                            (style.blank ? u'k' : u'-') + (pageBreak ? u'p' : u'-');
        auto found = paragraphStyles_.find(key);
        if (found == paragraphStyles_.end())
            found = paragraphStyles_.insert(
                key, {QStringLiteral("P") + QString::number(paragraphStyles_.size() + 1), style, pageBreak});
        return found->name;
    }

    void fonts()
    {
        start(officeNs, "font-face-decls");
        start(styleNs, "font-face");
        attr(styleNs, "name", QStringLiteral("Liberation Serif"));
        attr(svgNs, "font-family", QStringLiteral("'Liberation Serif'"));
        attr(styleNs, "font-family-generic", QStringLiteral("roman"));
        end();
        end();
    }

    void styles()
    {
        start(officeNs, "styles");
        start(styleNs, "default-style");
        attr(styleNs, "family", QStringLiteral("paragraph"));
        start(styleNs, "paragraph-properties");
        attr(foNs, "margin-top", QStringLiteral("0mm"));
        attr(foNs, "margin-bottom", QStringLiteral("0mm"));
        end();
        start(styleNs, "text-properties");
        attr(styleNs, "font-name", QStringLiteral("Liberation Serif"));
        attr(foNs, "font-size", QStringLiteral("11pt"));
        attr(foNs, "language", QStringLiteral("ru"));
        attr(foNs, "country", QStringLiteral("RU"));
        end();
        end();
        end();
    }

    void automaticStyles()
    {
        start(officeNs, "automatic-styles");
        start(styleNs, "page-layout");
        attr(styleNs, "name", QStringLiteral("pm1"));
        start(styleNs, "page-layout-properties");
        attr(foNs, "page-width", mm(d_.width));
        attr(foNs, "page-height", mm(d_.height));
        attr(styleNs, "print-orientation",
             d_.width > d_.height ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        attr(foNs, "margin-top", mm(d_.margins[0]));
        attr(foNs, "margin-right", mm(d_.margins[1]));
        attr(foNs, "margin-bottom", mm(d_.margins[2]));
        attr(foNs, "margin-left", mm(d_.margins[3]));
        end();
        end();

        paragraphStyle(QStringLiteral("P0"), TextStyle{}, false);
        for (const ParagraphStyle& p : paragraphStyles_)
            paragraphStyle(p.name, p.style, p.pageBreak);

        graphicStyle(QStringLiteral("grFrame"), false, false);
        graphicStyle(QStringLiteral("grBlank"), true, false);
        graphicStyle(QStringLiteral("grBlankText"), false, true);

        start(styleNs, "style");
        attr(styleNs, "name", QStringLiteral("Cell"));
        attr(styleNs, "family", QStringLiteral("table-cell"));
        start(styleNs, "table-cell-properties");
        attr(foNs, "border", QStringLiteral("0.2mm solid #000000"));
        attr(foNs, "padding", QStringLiteral("0.8mm"));
        end();
        end();
        for (const BodyItem& item : d_.body)
            if (const auto* t = std::get_if<Table>(&item))
                tableStyles(*t);
        end();
    }

    void paragraphStyle(const QString& name, const TextStyle& style, bool pageBreak)
    {
        start(styleNs, "style");
        attr(styleNs, "name", name);
        attr(styleNs, "family", QStringLiteral("paragraph"));
        start(styleNs, "paragraph-properties");
        attr(foNs, "text-align",
             style.align == QStringLiteral("left") ? QStringLiteral("start") : style.align);
        if (pageBreak)
            attr(foNs, "break-before", QStringLiteral("page"));
        end();
        start(styleNs, "text-properties");
        attr(foNs, "font-size", QString::number(style.size) + QStringLiteral("pt"));
        if (style.bold)
            attr(foNs, "font-weight", QStringLiteral("bold"));
        if (style.blank)
            attr(foNs, "color", QStringLiteral("#44546a"));
        end();
        end();
    }

    // A drawn line or box of the blank, or a text frame (the blank's wording or a value).
    void graphicStyle(const QString& name, bool drawn, bool blankWording)
    {
        start(styleNs, "style");
        attr(styleNs, "name", name);
        attr(styleNs, "family", QStringLiteral("graphic"));
        start(styleNs, "graphic-properties");
        attr(styleNs, "wrap", QStringLiteral("run-through"));
        attr(styleNs, "run-through",
             drawn || blankWording ? QStringLiteral("background") : QStringLiteral("foreground"));
        attr(styleNs, "vertical-pos", QStringLiteral("from-top"));
        attr(styleNs, "vertical-rel", QStringLiteral("page"));
        attr(styleNs, "horizontal-pos", QStringLiteral("from-left"));
        attr(styleNs, "horizontal-rel", QStringLiteral("page"));
        attr(drawNs, "fill", QStringLiteral("none"));
        attr(foNs, "padding", QStringLiteral("0mm"));
        if (!drawn && !blankWording)
            attr(drawNs, "auto-grow-height", QStringLiteral("false"));
        if (drawn) {
            attr(drawNs, "stroke", QStringLiteral("solid"));
            attr(svgNs, "stroke-color", QStringLiteral("#8a9bb0"));
            attr(svgNs, "stroke-width", QStringLiteral("0.3mm"));
        } else {
            attr(drawNs, "stroke", QStringLiteral("none"));
            attr(foNs, "border", QStringLiteral("none"));
        }
        end();
        end();
    }

    void tableStyles(const Table& t)
    {
        double total = 0;
        for (double w : t.widths)
            total += w;
        start(styleNs, "style");
        attr(styleNs, "name", t.name);
        attr(styleNs, "family", QStringLiteral("table"));
        start(styleNs, "table-properties");
        attr(styleNs, "width", mm(total));
        attr(tableNs, "align", QStringLiteral("left"));
        end();
        end();
        // A row never breaks across pages: its name wraps inside it instead.
        start(styleNs, "style");
        attr(styleNs, "name", t.name + QStringLiteral(".R"));
        attr(styleNs, "family", QStringLiteral("table-row"));
        start(styleNs, "table-row-properties");
        attr(foNs, "keep-together", QStringLiteral("always"));
        end();
        end();
        for (size_t c = 0; c < t.widths.size(); ++c) {
            start(styleNs, "style");
            attr(styleNs, "name", t.name + QStringLiteral(".C") + QString::number(c));
            attr(styleNs, "family", QStringLiteral("table-column"));
            start(styleNs, "table-column-properties");
            attr(styleNs, "column-width", mm(t.widths[c]));
            end();
            end();
        }
    }

    // "\n" in a description's text starts a new paragraph of the same look: a line break inside
    // a frame does not survive Word's formats.
    void paragraph(const QString& style, const QString& text)
    {
        for (const QString& line : text.split(QStringLiteral("\\n"))) {
            start(textNs, "p");
            attr(textNs, "style-name", style);
            xml_.writeCharacters(line);
            end();
        }
    }

    void anchor(const Shape& shape, const QString& style)
    {
        attr(drawNs, "style-name", style);
        attr(drawNs, "name", shape.name);
        attr(textNs, "anchor-type", QStringLiteral("page"));
        attr(textNs, "anchor-page-number", QStringLiteral("1"));
        attr(drawNs, "z-index", QString::number(++z_));
    }

    void writeShape(const Shape& shape)
    {
        switch (shape.kind) {
        case Shape::Kind::Line:
            start(drawNs, "line");
            anchor(shape, QStringLiteral("grBlank"));
            attr(svgNs, "x1", mm(shape.box.x));
            attr(svgNs, "y1", mm(shape.box.y));
            attr(svgNs, "x2", mm(shape.box.w));
            attr(svgNs, "y2", mm(shape.box.h));
            start(textNs, "p");
            end();
            end();
            return;
        case Shape::Kind::Rect:
            start(drawNs, "rect");
            anchor(shape, QStringLiteral("grBlank"));
            box(shape.box, true);
            start(textNs, "p");
            end();
            end();
            return;
        case Shape::Kind::Text:
        case Shape::Kind::Frame:
            // The blank's wording is a frame too, so that it wraps like the values do.
            start(drawNs, "frame");
            anchor(shape, shape.kind == Shape::Kind::Frame ? QStringLiteral("grFrame")
                                                           : QStringLiteral("grBlankText"));
            // A value's frame keeps its height, so that the printing knows where the value must end;
            // the blank's own wording grows as it needs.
            box(shape.box, shape.kind == Shape::Kind::Frame);
            start(drawNs, "text-box");
            if (shape.kind == Shape::Kind::Text)
                attr(foNs, "min-height", mm(shape.box.h));
            paragraph(styleName(shape.style), shape.text);
            end();
            end();
            return;
        }
    }

    void box(const Box& b, bool withHeight)
    {
        attr(svgNs, "x", mm(b.x));
        attr(svgNs, "y", mm(b.y));
        attr(svgNs, "width", mm(b.w));
        if (withHeight)
            attr(svgNs, "height", mm(b.h));
    }

    void writeTable(const Table& t, bool pageBreak)
    {
        if (pageBreak)
            paragraph(styleName(breakStyle, true), {});
        start(tableNs, "table");
        attr(tableNs, "name", t.name);
        attr(tableNs, "style-name", t.name);
        for (size_t c = 0; c < t.widths.size(); ++c) {
            start(tableNs, "table-column");
            attr(tableNs, "style-name", t.name + QStringLiteral(".C") + QString::number(c));
            end();
        }
        bool inHeader = false;
        for (const TableRow& row : t.rows) {
            if (row.header && !inHeader) {
                start(tableNs, "table-header-rows");
                inHeader = true;
            } else if (!row.header && inHeader) {
                end();
                inHeader = false;
            }
            start(tableNs, "table-row");
            attr(tableNs, "style-name", t.name + QStringLiteral(".R"));
            for (int c = 0; c < row.cells.size(); ++c) {
                start(tableNs, "table-cell");
                attr(tableNs, "style-name", QStringLiteral("Cell"));
                attr(officeNs, "value-type", QStringLiteral("string"));
                paragraph(styleName(cellStyle(row, c)), row.cells[c].trimmed());
                end();
            }
            end();
        }
        if (inHeader)
            end();
        end();
    }

    const Description& d_;
    QString out_;
    QXmlStreamWriter xml_;
    struct ParagraphStyle
    {
        QString name;
        TextStyle style;
        bool pageBreak;
    };
    QMap<QString, ParagraphStyle> paragraphStyles_;
    int z_ = 0;
};

} // namespace

QString flatOdfFromSource(const QString& source, bool order2022, SourceError* error)
{
    Description description;
    Parser parser(order2022);
    if (!parser.parse(source, description, error))
        return {};
    return Writer(description).write();
}

QList<office::ValuePlace> valuePlacesFromSource(const QString& source, bool order2022)
{
    Description description;
    Parser parser(order2022);
    QList<office::ValuePlace> places;
    if (!parser.parse(source, description, nullptr))
        return places;
    for (const Shape& shape : description.shapes)
        if (shape.kind == Shape::Kind::Frame)
            places.append({QString(shape.text).replace(QStringLiteral("\\n"), QStringLiteral("\n")),
                           shape.box.y, shape.box.h});
    return places;
}

} // namespace gv::printing
