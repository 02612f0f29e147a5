#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace gv::office {

class Suite;
class Document;

// A text frame (or a group of shapes) of a document, in the order the document lists them.
struct TextFrame
{
    QString name;
    QString text;
    // Offset from what it is anchored to (the page, for frames placed on the page).
    double leftMm = 0;
    double topMm = 0;
    // The type sizes of its text in points, each once, in the order its runs first use them.
    QList<double> typeSizes;
};

// A table row that holds `marker` becomes one row per set of values (see TextDocument::fillTemplate).
struct RepeatedRows
{
    QString marker;
    QList<QHash<QString, QString>> rows;
    // Rows (indexes into `rows`) that stay on the page of the row after them, as a heading does.
    QList<int> keptWithNext;
};

// The room the blank gives a value: where a frame with this text stands on the page and how tall it
// is, in millimetres. A template whose frames grow with their text, or whose format lost their
// height, does not say it itself.
struct ValuePlace
{
    QString text; // the frame's text in the template, placeholders included
    double topMm = 0;
    double heightMm = 0;
};

struct TemplateValues
{
    QHash<QString, QString> fields;
    QList<RepeatedRows> repeated;
    // The wording that stands before a field's place and goes with it when its value is empty
    // ("протокол № " before {Протокол}); the first of a field's labels that stands there goes.
    QHash<QString, QStringList> labels;
    // Removes every frame, drawing and picture whose text holds no placeholder: in a template, what
    // stands for the printed blank form.
    bool removeFixedShapes = false;
    // The places of the values' frames on the blank, for the frames that do not keep their height.
    QList<ValuePlace> places;
};

struct TemplateFilled
{
    // The placeholders left for want of a value, in document order.
    QStringList unknown;
    int removedShapes = 0;
    // Whether the document held any placeholder at all.
    bool hadPlaceholders = false;
    // The placeholders of frames whose filled text runs past the frame even in smaller type.
    QStringList overflowing;
};

// A text document in the hidden suite: filling templates with named placeholders such as
// "{Фамилия}", repeating table rows, moving text frames. Every call throws Error.
class TextDocument
{
public:
    static TextDocument create(Suite& suite);
    static TextDocument open(Suite& suite, const QString& path);
    // A web page read as a text document, to be set in pages (a manual made to be printed).
    static TextDocument openWebPage(Suite& suite, const QString& path);
    // A new untitled document made from a template; the template file stays untouched.
    static TextDocument fromTemplate(Suite& suite, const QString& path);

    TextDocument(TextDocument&&) noexcept;
    TextDocument& operator=(TextDocument&&) noexcept;
    ~TextDocument();

    // The body text with its tables' cells (frames not included), paragraphs joined by "\n".
    QString text() const;
    void setText(const QString& text);

    // The distinct placeholder names ("Фамилия" for "{Фамилия}") in body text, tables and frames.
    QStringList placeholders() const;
    // Whether placeholders() would name any: one search in the common case.
    bool hasPlaceholders() const;
    // A template made a document in one go: the fixed shapes removed if asked, each repeated row made
    // one row per set of values (its cells' texts keep one look; no sets remove the row), then the
    // single values put in. A value that itself reads "{...}" stays as it is. Runs inside the suite
    // when the suite has the program's component, else over the bridge, to the same result.
    TemplateFilled fillTemplate(const TemplateValues& values);

    // Tables are counted from 0 in document order: Word's formats keep no table names.
    int tableCount() const;
    int tableRowCount(int table) const;
    QString tableCellText(int table, int row, int column) const;
    // Pages of the laid-out document, and per row of a table the pages on which its cells' texts begin
    // and end (counted from 1): a row that breaks across pages has first < last.
    struct RowPages
    {
        int first = 0;
        int last = 0;
    };
    int pageCount() const;
    QList<RowPages> tableRowPages(int table) const;
    // Adds a table at the end of the body (for documents built from scratch).
    void appendTable(int rows, int columns, const QList<QStringList>& cells);

    QList<TextFrame> frames() const;
    // Adds a text frame at a position on the page (width and height in millimetres).
    void addFrame(const QString& name, const QString& text, double leftMm, double topMm, double widthMm,
                  double heightMm);
    // Moves every frame, or only the one at `index` in frames(), by an offset in millimetres.
    void shiftFrames(double dxMm, double dyMm, int index = -1);

    // Many changes in a row: no view updates and no undo steps until it is released (or saved).
    void holdUpdates(bool hold);
    // Shows the document's window, for a suite started visible.
    void show();

    // In the format its extension names: .doc .dot .odt .ott.
    void save(const QString& path) const;
    void exportPdf(const QString& path) const;
    void close();

private:
    explicit TextDocument(Suite& suite);
    std::unique_ptr<Document> d_;
};

} // namespace gv::office
