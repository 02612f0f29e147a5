#include "import/Workbook.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/office/SpreadsheetRoutines.h"
#include "platform/Prompts.h"
#include "platform/office/Error.h"
#include "platform/office/FileContent.h"
#include "platform/office/Spreadsheet.h"

#include <QApplication>
#include <QFileInfo>

namespace gv::import {

Workbook::Workbook(AppState& app, std::unique_ptr<office::Spreadsheet> book)
    : app_(&app), book_(std::move(book))
{
}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

namespace {

// Why a file the suite does not open as a table cannot be read, by what it holds, and what to do.
QString unreadText(const QFileInfo& file, bool otherDocument)
{
    const QString name = file.fileName();
    const office::FileContent content = office::contentOf(file.filePath());
    if (otherDocument && content != office::FileContent::Text)
        return QStringLiteral("Файл «%1» не является электронной таблицей: это документ другого рода. "
                              "Выберите файл таблицы xlsx, xls, ods или csv.")
            .arg(name);
    switch (content) {
    case office::FileContent::Container:
        return QStringLiteral(
                   "Файл «%1» повреждён: он сохранён в формате электронной таблицы, но прочитать "
                   "его не удалось. Откройте его в офисном пакете; если он откроется, сохраните его "
                   "заново в формате xlsx, xls или ods и повторите импорт.")
            .arg(name);
    case office::FileContent::Text:
        return QStringLiteral("Файл «%1» не является электронной таблицей: это текст. Если это таблица с "
                              "разделителями (CSV), дайте файлу расширение .csv и повторите импорт; иначе "
                              "сохраните таблицу в формате xlsx, xls или ods.")
            .arg(name);
    default:
        return QStringLiteral("Файл «%1» не является электронной таблицей: его формат не распознан. Импорт "
                              "читает таблицы xlsx, xls, ods, csv и веб-таблицы; сохраните таблицу в одном "
                              "из этих форматов и повторите импорт.")
            .arg(name);
    }
}

} // namespace

std::unique_ptr<Workbook> Workbook::open(AppState& app, const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        app.prompts.warn(QStringLiteral("Файл электронной таблицы не найден: ") + path);
        return nullptr;
    }
    if (file.size() == 0) {
        app.prompts.warn(
            QStringLiteral("Файл «%1» пуст: в нём нет таблицы для импорта.").arg(file.fileName()));
        return nullptr;
    }
    if (!app.office) {
        app.prompts.warn(officeLoadErrorText(app.officeKind, QStringLiteral("Calc")));
        return nullptr;
    }
    try {
        const WaitCursor busy;
        auto book = std::make_unique<office::Spreadsheet>(office::Spreadsheet::open(*app.office, path));
        return std::unique_ptr<Workbook>(new Workbook(app, std::move(book)));
    } catch (const office::Error& error) {
        app.log.write(QStringLiteral("Импорт: ") + error.message());
        switch (error.kind()) {
        case office::Error::Kind::NotInstalled:
        case office::Error::Kind::NotStarted:
        case office::Error::Kind::Lost:
            app.prompts.inform(officeLoadErrorText(app.officeKind, QStringLiteral("Calc")) +
                               QStringLiteral(" Ошибка: ") + error.message());
            break;
        case office::Error::Kind::Damaged:
        case office::Error::Kind::Call:
        case office::Error::Kind::WrongKind:
            // The suite's own text (a source file and line) says nothing to the user: it goes to the log.
            app.prompts.warn(unreadText(file, error.kind() == office::Error::Kind::WrongKind));
            break;
        default:
            app.prompts.warn(error.message());
            break;
        }
        return nullptr;
    }
}

void Workbook::failed(const QString& what) const
{
    app_->log.write(QStringLiteral("Импорт: ") + what);
    app_->prompts.warn(QStringLiteral("Не удалось прочитать таблицу. ") + what);
}

QStringList Workbook::sheetNames() const
{
    try {
        return book_->sheetNames();
    } catch (const office::Error& error) {
        failed(error.message());
        return {};
    }
}

int Workbook::activeSheet() const
{
    try {
        return book_->activeSheet();
    } catch (const office::Error& error) {
        // The reading of the sheet that follows reports a lost suite.
        app_->log.write(QStringLiteral("Импорт: ") + error.message());
        return 0;
    }
}

std::optional<Grid> Workbook::sheet(int index) const
{
    try {
        const WaitCursor busy;
        return book_->shownData(index);
    } catch (const office::Error& error) {
        failed(error.message());
        return std::nullopt;
    }
}

std::optional<Grid> Workbook::sheet(const QString& name) const
{
    const qsizetype index = sheetNames().indexOf(name);
    if (index < 0) {
        app_->prompts.warn(QStringLiteral("В файле нет листа «%1».").arg(name));
        return std::nullopt;
    }
    return sheet(static_cast<int>(index));
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

bool isEmpty(const Grid& grid)
{
    for (const QVariantList& row : grid)
        for (const QVariant& cell : row)
            if (!cellText(cell).isEmpty())
                return false;
    return true;
}

} // namespace gv::import
