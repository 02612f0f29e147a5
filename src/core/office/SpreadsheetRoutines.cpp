#include "core/office/SpreadsheetRoutines.h"

#include "core/Log.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/TextCuts.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace gv {

namespace {

struct SymbolTag
{
    QStringView tag;
    char16_t symbol;
};

constexpr std::array<SymbolTag, 3> symbolTags{
    {{u"<harr>", u'\u2194'}, {u"<delta>", u'\u2206'}, {u"<calibre>", u'\u2205'}}};

// Widths in hundredths of a millimetre that the Microsoft formats store as "thin" and "medium"
// (their medium takes 61 to 87, 53 was saved as thin).
constexpr int thinLine = 26;
constexpr int mediumLine = 71;

} // namespace

QString sheetName(const QString& text)
{
    QString name = text;
    for (const QChar refused : {u'/', u'\\', u'?', u':', u'*'})
        name.remove(refused);
    return left31(name);
}

QString left31(const QString& text)
{
    // The suites count a sheet name in code units; the cut keeps whole characters all the same.
    QString name = wholeCharacters(text, 31);
    while (name.size() > 31)
        name = wholeCharacters(name, characterCount(name) - 1);
    return name;
}

void setSelectionBorders(office::Spreadsheet& book, int sheet, const office::CellRange& range, bool outerOnly)
{
    book.setBorders(sheet, range,
                    {.outer = mediumLine, .inner = outerOnly ? std::nullopt : std::optional(thinLine)});
}

QString replaceSymbolTags(QString text)
{
    if (!text.contains(u'<'))
        return text;
    for (const auto& [tag, symbol] : symbolTags) {
        // At most 1001 replacements of one tag in one text.
        for (int count = 0; count <= 1000; ++count) {
            const qsizetype at = text.indexOf(tag);
            if (at < 0)
                break;
            text.replace(at, tag.size(), QChar(symbol));
        }
    }
    return text;
}

void replaceSymbolTags(office::Spreadsheet& book, int sheet, int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return;
    const office::Grid cells = book.data(sheet, {0, 0, rows - 1, columns - 1});
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c) {
            if (cells[r][c].metaType().id() != QMetaType::QString)
                continue;
            const QString text = cells[r][c].toString();
            const QString replaced = replaceSymbolTags(text);
            if (replaced != text)
                book.setData(sheet, r, c, {{replaced}});
        }
}

void setCell(office::Spreadsheet& book, int sheet, int row, int column, const QString& text, CellKind kind)
{
    switch (kind) {
    case CellKind::Text:
        book.setData(sheet, row - 1, column - 1, {{text}});
        break;
    case CellKind::Number:
        book.setData(sheet, row - 1, column - 1, {{text.trimmed().replace(u',', u'.').toDouble()}});
        break;
    case CellKind::Formula:
        book.setFormula(sheet, row - 1, column - 1, text);
        break;
    }
}

void setRangeBorders(office::Spreadsheet& book, int sheet, int row1, int column1, int row2, int column2,
                     bool inner, bool thick)
{
    book.setBorders(sheet, {row1 - 1, column1 - 1, row2 - 1, column2 - 1},
                    {.outer = thick ? 50 : 2, .inner = inner ? std::optional(2) : std::nullopt});
}

QString officeLoadErrorText(OfficeKind kind, const QString& part)
{
    const bool openOffice = kind == OfficeKind::OpenOffice;
    const QString suite = openOffice ? QStringLiteral("OpenOffice.org") : QStringLiteral("LibreOffice");
    const QString version =
        openOffice ? QStringLiteral("OpenOffice.org версии 3.1 и выше") : QStringLiteral("LibreOffice");
    const QString address = openOffice ? QStringLiteral("https://www.openoffice.org/ru/")
                                       : QStringLiteral("https://ru.libreoffice.org/");
    QString text;
    if (part.isEmpty())
        text = QStringLiteral("Приложение ") + suite + QStringLiteral(" не может загрузиться. ");
    else if (part == u"Writer" || part == u"Calc")
        text =
            QStringLiteral("Приложение ") + suite + u' ' + part + QStringLiteral(" не может загрузиться. ");
    text += QStringLiteral("Проверьте, установлен ли на Вашем компьютере офисный комплект программ ") +
            version + QStringLiteral(", затем повторите операцию. \n");
    text +=
        suite +
        QStringLiteral(" - это абсолютно бесплатный русифицированный комплект программ, который Вы можете "
                       "скачать в сети Интернет по адресу: ") +
        address + QStringLiteral(" и установить на свой компьютер . \n");
    text += QStringLiteral(
        "По своим возможностям он приближается, а в некоторых случаях и превосходит Microsoft Office. "
        "Именно поэтому в ближайшее время в России планируется все Федеральные органы власти и "
        "бюджетные организации полностью перевести на использование этого офисного пакета, а "
        "форматы файлов документов этого пакета уже зафиксированы в государственном стандарте "
        "(ГОСТ). \n");
    text += QStringLiteral(
        "Если на Вашем компьютере установлен пакет Microsoft Office, и Вы желаете печатать документы "
        "в Microsoft Office, то выберите офисную программу: Справочники - Организация - Офисная "
        "программа. ");
    return text;
}

void openOfficeDocument(AppState& app, const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        app.prompts.warn(QStringLiteral("Файл документа не найден: ") + path);
        return;
    }
    // The file is written whatever the desktop can show; the user is told where to find it.
    if (!app.desktop.openFile(path)) {
        app.log.write(QStringLiteral("Нет программы, открывающей файл ") + path);
        app.prompts.inform(QStringLiteral("Файл сохранен: ") + QDir::toNativeSeparators(path) +
                           QStringLiteral("\nНа этом компьютере нет программы, которая открывает файлы "
                                          "такого вида. Откройте файл из его папки."));
    }
}

} // namespace gv
