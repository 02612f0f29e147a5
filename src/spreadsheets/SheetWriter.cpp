#include "spreadsheets/SheetWriter.h"

#include "core/Log.h"
#include "core/office/OfficeFormats.h"
#include "core/office/SpreadsheetRoutines.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/office/Error.h"
#include "platform/office/Spreadsheet.h"
#include "printing/TemplateStore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace gv::spreadsheets {

namespace {

constexpr int headerRow = 3; // row 4, counted from 0
constexpr int firstDataRow = 4;
constexpr int turnedHeaderHeight = 3528; // 100 points
constexpr int charWidth = 182;           // hundredths of a millimetre per character
constexpr int defaultChars = 10;         // in a column of the default width
constexpr int defaultWidth = 2258;       // a column of the default width, hundredths of a millimetre
constexpr int landscapeWidth = 25700;    // the printed width of an A4 page between its margins
constexpr int portraitWidth = 17000;
constexpr int twipsPerInch = 1440;
constexpr int hundredthsPerInch = 2540;

const QString generalTemplateName = QStringLiteral("Справочники (шаблон)");

office::HorizontalAlignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Right:
        return office::HorizontalAlignment::Right;
    case Align::Centre:
        return office::HorizontalAlignment::Center;
    case Align::Left:
        break;
    }
    return office::HorizontalAlignment::Left;
}

QString oneLine(QString text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text;
}

// Hundredths of a millimetre per character in the Microsoft formats: the width of "0" in the
// workbook's default font, in whole twips as the saved file counts it.
double characterWidth(const office::Spreadsheet& book)
{
    const auto [name, points] = book.defaultFont();
    QRawFont font = QRawFont::fromFont(QFont(name));
    font.setPixelSize(1000);
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(font.glyphIndexesForString(QStringLiteral("0")));
    if (!font.isValid() || advances.isEmpty() || points <= 0)
        return charWidth;
    const double twips = std::round(advances[0].x() / 1000 * points * 20);
    return twips * hundredthsPerInch / twipsPerInch;
}

// The texts of one printout kind.
struct Texts
{
    QString creating, filling, saving, done, doneMessage, notSaved, notSavedStatus;
};

Texts textsOf(PrintoutKind kind, bool openDocument)
{
    if (kind == PrintoutKind::Book)
        return {.creating = QStringLiteral("Идет создание печатной формы книги..."),
                .filling = QStringLiteral("Идет заполнение печатной формы книги..."),
                .saving = QStringLiteral("Идет сохранение печатной формы книги..."),
                .done = openDocument ? QStringLiteral("Печатная форма книги выполнена и сохранена.")
                                     : QStringLiteral("Печатная форма книги выполнена."),
                .doneMessage = QStringLiteral("Печатная форма книги выполнена и сохранена в файле "),
                .notSaved = QStringLiteral("Печатная форма книги выполнена, но не сохранена в файле."),
                .notSavedStatus = openDocument
                                      ? QStringLiteral("Печатная форма выполнена, но не сохранена.")
                                      : QStringLiteral("Печатная форма книги выполнена, но не сохранена.")};
    return {.creating = QStringLiteral("Идет создание печатной формы справочника..."),
            .filling = QStringLiteral("Идет заполнение печатной формы справочника..."),
            .saving = QStringLiteral("Идет сохранение печатной формы справочника..."),
            .done = openDocument ? QStringLiteral("Печатная форма справочника выполнена и сохранена.")
                                 : QStringLiteral("Печатная форма справочника выполнена."),
            .doneMessage = QStringLiteral("Печатная форма справочника выполнена и сохранена в файле "),
            .notSaved = QStringLiteral("Печатная форма справочника выполнена, но не сохранена в файле."),
            .notSavedStatus = openDocument
                                  ? QStringLiteral("Печатная форма выполнена, но не сохранена.")
                                  : QStringLiteral("Печатная форма справочника выполнена, но не сохранена.")};
}

// The look of the general template, from its text source: "font <name>", "size <points>",
// "row <number> <height in hundredths of a millimetre>", "wrap <row number>", "page landscape",
// "fit <pages across>", "header <text>", "footer <text>" (without them there is neither).
void applyTemplateSource(office::Spreadsheet& book, const QString& sourcePath, SheetLimits limits)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw office::Error(office::Error::Kind::FileMissing,
                            QStringLiteral("Нет описания шаблона ") + sourcePath);
    const office::CellRange sheet{0, 0, 999, limits.columns - 1};
    office::PageSetup page;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString word = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1).trimmed();
        if (word == u"font")
            book.format(0, sheet, {.fontName = rest});
        else if (word == u"size")
            book.format(0, sheet, {.fontSize = rest.toDouble()});
        else if (word == u"row")
            book.setRowHeight(0, rest.section(u' ', 0, 0).toInt() - 1, rest.section(u' ', 1, 1).toInt());
        else if (word == u"wrap")
            book.format(0, {rest.toInt() - 1, 0, rest.toInt() - 1, limits.columns - 1}, {.wrap = true});
        else if (word == u"page")
            page.landscape = rest == u"landscape";
        else if (word == u"fit")
            page.pagesWide = rest.toInt();
        else if (word == u"header")
            page.header = rest;
        else if (word == u"footer")
            page.footer = rest;
    }
    book.setPageSetup(0, page);
}

struct Opened
{
    office::Spreadsheet book;
    bool ownTemplate = false;
};

// Nothing when the user declines to print without a template.
std::optional<Opened> openBook(AppState& app, const SheetContent& content)
{
    if (!content.ownTemplate.isEmpty() && QFileInfo(content.ownTemplate).isFile())
        return Opened{office::Spreadsheet::fromTemplate(*app.office, content.ownTemplate), true};
    const QString general = generalTemplate(app);
    if (!general.isEmpty())
        return Opened{office::Spreadsheet::fromTemplate(*app.office, general), false};
    // A list printout of the Microsoft family asks before it goes on without any template.
    if (content.kind == PrintoutKind::List && !content.ownTemplate.isEmpty() &&
        !usesOpenDocument(app.officeKind) &&
        app.prompts.show(
            {.text = QStringLiteral("Шаблон справочника не найден! Он должен находиться в файле \"") +
                     QFileInfo(content.ownTemplate).fileName() + QStringLiteral("\" в папке \"") +
                     app.templatesFolder + QStringLiteral("\". Выполнить печать без шаблона?"),
             .icon = Icon::Warning,
             .buttons = Buttons::YesNo,
             .defaultAnswer = Answer::No}) != Answer::Yes)
        return std::nullopt;
    return Opened{office::Spreadsheet::create(*app.office), false};
}

QDate shownDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// The columns whose every filled cell is a date as the lists show it: written as dates, so that the
// sheet sorts and counts them as dates.
std::vector<bool> dateColumns(const SheetContent& content)
{
    std::vector<bool> dates(content.columns.size(), false);
    for (size_t c = 0; c < content.columns.size(); ++c) {
        bool any = false;
        bool all = true;
        for (const QStringList& row : content.rows) {
            const QString text = row.value(static_cast<int>(c)).trimmed();
            if (text.isEmpty())
                continue;
            any = true;
            if (!shownDate(text).isValid()) {
                all = false;
                break;
            }
        }
        dates[c] = any && all;
    }
    return dates;
}

// Rows written by one call of the suite: the window answers, and a stop comes, between blocks.
constexpr int rowBlock = 2000;

// Fills the first sheet; false when the user stopped it. Cells, formats and borders go by whole
// ranges, the cells in blocks of rows.
bool fill(AppState& app, office::Spreadsheet& book, const SheetContent& content, bool ownTemplate,
          Progress& progress, const Texts& texts)
{
    const bool microsoft = !usesOpenDocument(app.officeKind);
    const int offset = content.numbered ? 1 : 0;
    const int width = static_cast<int>(content.columns.size()) + offset;
    const int rows = static_cast<int>(content.rows.size());
    auto cellText = [microsoft](const QString& text) -> QVariant {
        return sheetCell(microsoft ? replaceSymbolTags(text) : text);
    };

    // Each change of look over the data rows fits their heights to the texts again, measuring every
    // cell: on a book of all groups that is the most of the work. They are fitted once, with the
    // last change that can alter them (the widths and wrapping come before it).
    const bool fitOnce = !ownTemplate && rows > 0 && !content.columns.empty();
    int titleSpan = width; // the columns under the title and the second row
    if (fitOnce)
        book.setRowsFitted(false);

    if (!ownTemplate) {
        office::Grid header{QVariantList{}};
        if (content.numbered)
            header[0].append(QStringLiteral("№ п.п"));
        for (const SheetColumn& column : content.columns)
            header[0].append(microsoft ? replaceSymbolTags(column.caption) : column.caption);
        if (width > 0)
            book.setData(0, headerRow, 0, header);
    }
    const std::vector<bool> dates = dateColumns(content);
    const int blocks = (rows + rowBlock - 1) / rowBlock;
    for (int from = 0; from < rows && width > 0; from += rowBlock) {
        const int to = std::min(rows, from + rowBlock);
        const QString step = blocks > 1 ? texts.filling.chopped(3) +
                                              QStringLiteral(": строка %1 из %2").arg(from + 1).arg(rows)
                                        : texts.filling;
        if (!progress.step(1 + from / rowBlock, blocks + 2, step))
            return false;
        office::Grid grid;
        grid.reserve(to - from);
        for (int r = from; r < to; ++r) {
            QVariantList line;
            line.reserve(width);
            if (content.numbered)
                line.append(double(r + 1));
            const QStringList& texts = content.rows[r];
            for (int c = 0; c < static_cast<int>(content.columns.size()); ++c) {
                const QString text = c < texts.size() ? texts[c] : QString();
                if (dates[c] && !text.trimmed().isEmpty())
                    line.append(shownDate(text));
                else
                    line.append(cellText(text));
            }
            grid.append(line);
        }
        book.setData(0, firstDataRow + from, 0, grid);
    }
    if (rows > 0 && width > 0) {
        for (int c = 0; c < static_cast<int>(content.columns.size()); ++c)
            if (dates[c])
                book.format(0, {firstDataRow, c + offset, firstDataRow + rows - 1, c + offset},
                            {.numberFormat = QStringLiteral("DD.MM.YYYY")});
    }
    if (width == 0)
        return true;
    const int lastRow = firstDataRow + rows - 1;
    // Only the columns holding a text longer than the column wrap: the suite sizes every row of a
    // wrapped range again, which costs seconds on a book of all groups, and a fitting text looks the same.
    if (rows > 0)
        for (int c = 0; c < static_cast<int>(content.columns.size()); ++c) {
            const SheetColumn& column = content.columns[c];
            // The characters count in the Microsoft formats only; the other family keeps the width.
            const int fits = microsoft && column.characters > 0 ? static_cast<int>(column.characters)
                             : column.width > 0                 ? column.width / charWidth
                                                                : defaultChars;
            bool longer = false;
            for (int r = 0; r < rows && !longer; ++r)
                longer = content.rows[r].value(c).size() > fits;
            if (longer)
                book.format(0, {firstDataRow, c + offset, lastRow, c + offset}, {.wrap = true});
        }
    if (!ownTemplate) {
        // Widths, data alignment (by runs of equal alignment) and the header's look.
        // The Microsoft formats count a width in characters of the default font.
        const double perCharacter = microsoft ? characterWidth(book) : 0;
        const auto widthOf = [&](int hundredths, double characters) {
            return microsoft && characters > 0 ? static_cast<int>(std::lround(characters * perCharacter))
                                               : hundredths;
        };
        std::vector<int> widths; // by sheet column; 0 keeps the default
        widths.push_back(content.numbered ? widthOf(content.numberWidth, content.numberCharacters)
                                          : widthOf(content.columns[0].width, content.columns[0].characters));
        for (int c = 1 - offset; c < static_cast<int>(content.columns.size()); ++c)
            widths.push_back(widthOf(content.columns[c].width, content.columns[c].characters));
        for (int start = 0, c = 1; c <= width; ++c)
            if (c == width || widths[c] != widths[start]) {
                if (widths[start] > 0)
                    book.setColumnWidths(0, start, c - 1, widths[start]);
                start = c;
            }
        if (rows > 0) {
            int start = 0;
            for (int c = 1; c <= static_cast<int>(content.columns.size()); ++c)
                if (c == static_cast<int>(content.columns.size()) ||
                    content.columns[c].align != content.columns[start].align) {
                    if (c == static_cast<int>(content.columns.size()) && fitOnce)
                        book.setRowsFitted(true);
                    book.format(0, {firstDataRow, start + offset, lastRow, c - 1 + offset},
                                {.alignment = alignmentOf(content.columns[start].align)});
                    start = c;
                }
        }
        if (microsoft) {
            book.format(0, {headerRow, 0, headerRow, width - 1},
                        {.bold = true, .wrap = true, .alignment = office::HorizontalAlignment::Center});
            bool turned = false;
            for (int c = 0; c < static_cast<int>(content.columns.size()); ++c)
                if (content.columns[c].turned) {
                    book.format(0, office::CellRange::cell(headerRow, c + offset), {.rotation = 90});
                    turned = true;
                }
            if (turned)
                book.setRowHeight(0, headerRow, turnedHeaderHeight);
        }
        // The title stands over the columns of the first page, so that a printout wider than a page
        // begins with it.
        const office::PageSetup page = book.pageSetup(0);
        const int printable = page.landscape ? landscapeWidth : portraitWidth;
        if (page.pagesWide == 0)
            titleSpan = 0;
        for (int total = 0; titleSpan < width; ++titleSpan) {
            total += widths[titleSpan] > 0 ? widths[titleSpan] : defaultWidth;
            if (titleSpan > 0 && total > printable)
                break;
        }
        book.setData(0, 0, 0, {{content.title}});
        if (titleSpan > 1)
            book.merge(0, {0, 0, 0, titleSpan - 1});
        if (microsoft)
            book.format(0, office::CellRange::cell(0, 0),
                        {.bold = true,
                         .wrap = true,
                         .fontSize = 14,
                         .alignment = office::HorizontalAlignment::Center});
        else
            book.format(0, office::CellRange::cell(0, 0), {.alignment = office::HorizontalAlignment::Center});
    }

    switch (content.secondRow) {
    case SecondRow::Untouched:
        break;
    case SecondRow::Hidden:
        if (!ownTemplate)
            book.setRowHeight(0, 1, 0);
        break;
    case SecondRow::Text: {
        const QString present = ownTemplate
                                    ? book.data(0, office::CellRange::cell(1, 0)).value(0).value(0).toString()
                                    : QString();
        book.setData(0, 1, 0, {{present + content.secondRowText}});
        if (!ownTemplate) {
            if (titleSpan > 1)
                book.merge(0, {1, 0, 1, titleSpan - 1});
            book.format(0, office::CellRange::cell(1, 0), {.alignment = office::HorizontalAlignment::Center});
        }
        if (microsoft)
            book.format(0, office::CellRange::cell(1, 0), {.bold = true, .wrap = true, .fontSize = 14});
        break;
    }
    }
    if (rows > 0) {
        if (microsoft)
            setSelectionBorders(book, 0, {firstDataRow, 0, lastRow, width - 1}, false);
        else
            setRangeBorders(book, 0, firstDataRow + 1, 1, lastRow + 1, width, true, true);
    }
    if (microsoft)
        setSelectionBorders(book, 0, {headerRow, 0, headerRow, width - 1}, false);
    else
        setRangeBorders(book, 0, headerRow + 1, 1, headerRow + 1, width, true, true);
    if (!content.footer.isEmpty()) {
        office::Grid footer;
        for (const QString& line : content.footer)
            footer.append(QVariantList{line});
        book.setData(0, lastRow + 2, 0, footer);
    }
    return true;
}

} // namespace

QString generalTemplate(AppState& app)
{
    const OfficeFormats formats = officeFormats(app.officeKind);
    const QString folder = printing::templatesFolderPath(app);
    const QString path = QDir(folder).filePath(generalTemplateName + u'.' + formats.spreadsheetTemplate);
    if (QFileInfo(path).isFile())
        return path;
    try {
        office::Spreadsheet book = office::Spreadsheet::create(*app.office);
        applyTemplateSource(
            book,
            QDir(app.paths.resourcesFolder)
                .filePath(QStringLiteral("spreadsheets/") + generalTemplateName + QStringLiteral(".txt")),
            sheetLimits(app.officeKind));
        QDir().mkpath(folder);
        const QString written = QDir(folder).filePath(QStringLiteral(".") + generalTemplateName +
                                                      QStringLiteral(".part.") + formats.spreadsheetTemplate);
        book.save(written);
        book.close();
        if (!QFile::rename(written, path)) {
            QFile::remove(written);
            return QFileInfo(path).isFile() ? path : QString();
        }
        return path;
    } catch (const office::Error& error) {
        app.log.write(QStringLiteral("Шаблон ") + path + QStringLiteral(" не создан: ") + error.message());
        return {};
    }
}

QString firstFreeFileName(const QString& folder, const QString& base, const QString& extension)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(base + u'.' + extension);
    for (int k = 1; QFileInfo::exists(candidate); ++k)
        candidate =
            dir.filePath(base + QStringLiteral(" (") + QString::number(k) + QStringLiteral(").") + extension);
    return candidate;
}

QString resultFolder(const AppState& app)
{
    const QString documents = printing::documentsFolderPath(app);
    return QFileInfo(documents).isDir() ? documents : app.paths.programFolder;
}

QString safeName(const QString& text)
{
    QString safe;
    for (const QChar c : text)
        safe += (c.unicode() < 32 || QStringLiteral("<>:\"/\\|?*").contains(c)) ? QChar(u' ') : c;
    safe = safe.simplified();
    while (safe.endsWith(u'.'))
        safe.chop(1);
    while (safe.toUtf8().size() > 200)
        safe.chop(1);
    return safe.isEmpty() ? QStringLiteral("Справочник") : safe;
}

SheetLimits sheetLimits(OfficeKind kind)
{
    return usesOpenDocument(kind) ? SheetLimits{1'048'576, 1024} : SheetLimits{65'536, 256};
}

namespace {

// "^[1-9][0-9]*(,[0-9]+)?$" without a regular expression: a book asks it of every cell.
bool isPlainNumber(QStringView text)
{
    if (text.isEmpty() || text[0] < u'1' || text[0] > u'9')
        return false;
    const qsizetype comma = text.indexOf(u',');
    const auto digits = [](QStringView part) {
        return !part.isEmpty() &&
               std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    return comma < 0 ? digits(text) : digits(text.left(comma)) && digits(text.mid(comma + 1));
}

} // namespace

QVariant sheetCell(const QString& text)
{
    const QString t = oneLine(text);
    const QStringView trimmed = QStringView(t).trimmed();
    if (trimmed.size() <= 6 && isPlainNumber(trimmed))
        return trimmed.toString().replace(u',', u'.').toDouble();
    return t;
}

QString writeSheet(AppState& app, const SheetContent& content)
{
    const bool openDocument = usesOpenDocument(app.officeKind);
    const Texts texts = textsOf(content.kind, openDocument);
    const SheetLimits limits = sheetLimits(app.officeKind);
    const int width = static_cast<int>(content.columns.size()) + (content.numbered ? 1 : 0);
    const qint64 height = qint64(content.rows.size()) + firstDataRow + 1 + content.footer.size();
    if (width > limits.columns || height > limits.rows) {
        const QString text =
            QStringLiteral("Таблица не помещается на лист: ") + QString::number(width) +
            QStringLiteral(" граф и ") + QString::number(height) +
            QStringLiteral(" строк, а на листе этого формата не больше ") + QString::number(limits.columns) +
            QStringLiteral(" граф и ") + QString::number(limits.rows) +
            QStringLiteral(" строк. Выберите меньше граф или строк. Печатная форма не создана.");
        app.log.write(text);
        app.prompts.warn(text);
        app.showStatus(QStringLiteral("Печатная форма не создана."));
        return {};
    }
    app.showStatus(texts.creating);
    if (!app.office) {
        app.prompts.inform(officeLoadErrorText(app.officeKind, QStringLiteral("Calc")));
        return {};
    }
    // A large table takes the suite seconds: the window shows how far it is, and the user may stop
    // it between blocks of rows.
    const int steps = static_cast<int>((content.rows.size() + rowBlock - 1) / rowBlock) + 2;
    std::unique_ptr<Progress> progress = app.prompts.progress(QStringLiteral("Печатная форма"), true);
    const auto stop = [&] {
        progress.reset();
        const QString stopped = QStringLiteral("Печать остановлена: файл печатной формы не создан.");
        app.log.write(stopped);
        app.prompts.inform(stopped);
        app.showStatus(QStringLiteral("Печатная форма не создана."));
        return QString();
    };
    if (!progress->step(0, steps, texts.creating))
        return stop();
    std::optional<Opened> opened;
    try {
        opened = openBook(app, content);
        if (!opened) {
            progress.reset();
            app.showStatus(QStringLiteral("Печатная форма не создана."));
            return {};
        }
        const QString name = openDocument ? content.sheetName : sheetName(content.sheetName);
        if (!name.isEmpty())
            opened->book.renameSheet(0, name);
        app.showStatus(texts.filling);
        opened->book.holdUpdates(true);
        if (!fill(app, opened->book, content, opened->ownTemplate, *progress, texts)) {
            opened->book.close();
            return stop();
        }
        opened->book.holdUpdates(false);
    } catch (const office::Error& error) {
        progress.reset();
        app.log.write(QStringLiteral("Печатная форма не создана: ") + error.message());
        app.prompts.inform(officeLoadErrorText(app.officeKind, QStringLiteral("Calc")) +
                           QStringLiteral(" Ошибка: ") + error.message());
        return {};
    }
    app.showStatus(texts.saving);
    const QString folder = resultFolder(app);
    const QString path =
        firstFreeFileName(folder, safeName(content.baseName), officeFormats(app.officeKind).spreadsheet);
    try {
        if (!progress->step(steps - 1, steps, texts.saving)) {
            opened->book.close();
            return stop();
        }
        opened->book.save(path);
        opened->book.close();
        progress.reset();
    } catch (const office::Error& error) {
        progress.reset();
        app.log.write(QStringLiteral("Печатная форма не сохранена в ") + path + QStringLiteral(": ") +
                      error.message());
        app.prompts.inform(texts.notSaved.chopped(1) + QStringLiteral(": ") + QFileInfo(path).fileName() +
                           QStringLiteral(". Ошибка: ") + error.message());
        app.showStatus(texts.notSavedStatus);
        return {};
    }
    app.log.write(QStringLiteral("Создана печатная форма ") + path);
    app.showStatus(texts.done);
    // One message: the file, and where to find it when no program here opens it.
    const QString saved = texts.doneMessage + u'"' + QFileInfo(path).fileName() + QStringLiteral("\".");
    if (app.desktop.openFile(path)) {
        app.prompts.inform(saved);
    } else {
        app.log.write(QStringLiteral("Нет программы, открывающей файл ") + path);
        app.prompts.inform(saved + QStringLiteral("\nФайл сохранен: ") + QDir::toNativeSeparators(path) +
                           QStringLiteral("\nНа этом компьютере нет программы, которая открывает файлы "
                                          "такого вида. Откройте файл из его папки."));
    }
    return path;
}

} // namespace gv::spreadsheets
