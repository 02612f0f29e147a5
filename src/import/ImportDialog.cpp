#include "import/ImportDialog.h"

#include "core/AppState.h"
#include "core/ListSorting.h"
#include "core/Log.h"
#include "core/SettingsCatalogue.h"
#include "core/Tables.h"
#include "core/TextRoutines.h"
#include "import/RowImport.h"
#include "import/StatementLayout.h"
#include "import/StatementLayoutDialog.h"
#include "import/Workbook.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace gv::import {

namespace {

constexpr int sortColumn = 0; // the list's hidden first column

QString fileFilter(OfficeKind kind)
{
    switch (kind) {
    case OfficeKind::OpenOffice:
        return QStringLiteral("Таблица OpenOffice Calc (*.ods);;Таблица Microsoft Excel (*.xlsx);;Таблица "
                              "Microsoft Excel (*.xls);;Текст CSV (*.csv)");
    case OfficeKind::LibreOffice:
        return QStringLiteral("Таблица LibreOffice Calc (*.ods);;Таблица Microsoft Excel (*.xlsx);;Таблица "
                              "Microsoft Excel (*.xls);;Текст CSV (*.csv)");
    default:
        // The suite reads either family whichever the office kind: both are offered.
        return QStringLiteral("Таблица Microsoft Excel (*.xlsx);;Таблица Microsoft Excel (*.xls);;Таблица "
                              "OpenDocument (*.ods);;Текст CSV (*.csv)");
    }
}

Qt::Alignment alignmentOf(int align)
{
    switch (align) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString groupName(const AppState& app, qint64 groupId)
{
    if (groupId <= 0)
        return {};
    return ClearSpecChars(app.db().scalar("SELECT NAIM FROM SPGRUP WHERE IDG = ?", {groupId}).toString(), 0);
}

QString rowsNote(std::size_t rows)
{
    return QStringLiteral("Строк: ") + QString::number(rows) +
           QStringLiteral(". Требуется проверка качества данных. Нажмите кнопку \"Проверка\".");
}

// Students of a sheet without a group column: which group they go to, said before they are imported.
QStringList groupNote(const ImportRows& rows, const Header& header, const ReadContext& context)
{
    if (context.tableNo != toInt(Table::Students) || header.positions.empty() ||
        header.positions.front() >= 0)
        return {};
    const auto without = std::count_if(rows.begin(), rows.end(), [](const ImportRow& row) {
        return !row.cells.isEmpty() && row.cells[0].trimmed().isEmpty();
    });
    if (without == 0)
        return {};
    const QString rowsText = QStringLiteral("Учебная группа не указана в листе (строк: %1)").arg(without);
    if (!context.callerGroupName.isEmpty())
        return {rowsText + QStringLiteral(": они войдут в группу «") + context.callerGroupName +
                QStringLiteral("», выбранную в окне.")};
    return {rowsText +
            QStringLiteral(" и не выбрана в окне: эти студенты войдут в пункт «(без группы)» поля «Учебная "
                           "группа» окна «Студенты». Чтобы они вошли в группу, выберите её в окне или "
                           "заполните графу «Учебная группа».")};
}

} // namespace

ImportListModel::ImportListModel(ImportColumnTable columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

void ImportListModel::setRows(ImportRows rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ImportListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ImportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + 1;
}

QVariant ImportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ImportRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return index.column() == sortColumn ? row.mark : row.cells.value(index.column() - 1);
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return QVariant::fromValue(
            alignmentOf(columns_[static_cast<std::size_t>(index.column() - 1)].ColumnAlign));
    return {};
}

QVariant ImportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == sortColumn ? QStringLiteral("Сортировка")
                                 : columns_[static_cast<std::size_t>(section - 1)].Caption;
}

ImportDialog::ImportDialog(AppState& app, const ImportRequest& request, ImportColumnTable columns,
                           ImportRows rows, GradeImportOptions grades, QWidget* parent)
    : QDialog(parent), app_(app), request_(request), columns_(std::move(columns)), grades_(grades)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Импорт данных"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    model_ = new ImportListModel(columns_, this);
    model_->setRows(std::move(rows));
    sorter_ = new ListSortModel(this);
    sorter_->setSourceModel(model_);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("Спр"));
    list_->setAccessibleName(QStringLiteral("Строки для импорта"));
    list_->setModel(sorter_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false); // Tab leaves the list for the next control
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->setColumnHidden(sortColumn, true);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ImportDialog::headerClicked);

    note_ = new QLabel(rowsNote(model_->rows().size()), this);
    note_->setObjectName(QStringLiteral("Label1"));
    note_->setTextFormat(Qt::PlainText);
    note_->setStyleSheet(QStringLiteral("color: #0000C0;"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton* checkButton = buttons->addButton(QStringLiteral("Проверка"), QDialogButtonBox::ActionRole);
    checkButton->setObjectName(QStringLiteral("CheckIt"));
    checkButton->setAutoDefault(false);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    QPushButton* help = buttons->addButton(QStringLiteral("Помощь"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("Комманда2"));
    help->setAutoDefault(false);
    help->setEnabled(static_cast<bool>(request_.showManual));
    connect(ok, &QPushButton::clicked, this, &ImportDialog::importAll);
    connect(checkButton, &QPushButton::clicked, this, &ImportDialog::check);
    connect(cancel, &QPushButton::clicked, this, &ImportDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { request_.showManual(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    // Wider than its designed 9270 × 5760 twips, so that more captions stand whole; within 1366 × 768.
    resize(960, 540);
}

bool ImportDialog::statement() const
{
    return request_.TableNo == statementImportBase;
}

void ImportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    sizeColumns();
}

void ImportDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    sizeColumns();
}

void ImportDialog::sizeColumns()
{
    const int width = list_->viewport()->width();
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        const double divisor = columns_[k].WidthDivisor;
        const int section = static_cast<int>(k) + 1;
        list_->setColumnWidth(section, divisor > 0 ? static_cast<int>(std::lround(width / divisor)) : 0);
    }
    // A caption longer than its share wraps rather than widening the column past its longest word.
    WidenToCaptionWords(list_->horizontalHeader());
    WrapHeaderCaptions(list_->horizontalHeader());
}

void ImportDialog::headerClicked(int section)
{
    const int position = section + 1; // counted from 1, "Сортировка" being 1
    if (position < 2)
        return;
    if (position == sortedColumn_)
        descending_ = !descending_;
    sortedColumn_ = position;
    sorter_->SortColumn(section, descending_, columns_[static_cast<std::size_t>(section - 1)].SortAs);
}

// The rows in the order the list shows them.
ImportRows ImportDialog::shownRows() const
{
    ImportRows rows;
    rows.reserve(model_->rows().size());
    for (int r = 0; r < sorter_->rowCount(); ++r)
        rows.push_back(
            model_->rows()[static_cast<std::size_t>(sorter_->mapToSource(sorter_->index(r, 0)).row())]);
    return rows;
}

// Two or more selected rows import alone; otherwise every row does.
ImportRows ImportDialog::rowsToImport() const
{
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    if (selected.size() < 2)
        return shownRows();
    std::vector<int> order;
    for (const QModelIndex& index : selected)
        order.push_back(index.row());
    std::sort(order.begin(), order.end());
    ImportRows rows;
    for (const int r : order)
        rows.push_back(
            model_->rows()[static_cast<std::size_t>(sorter_->mapToSource(sorter_->index(r, 0)).row())]);
    return rows;
}

void ImportDialog::check()
{
    app_.showStatus(QStringLiteral("Идет проверка данных."));
    ImportRows rows = shownRows();
    int count = 0;
    QStringList notFound;
    QStringList warnings;
    try {
        const WaitCursor busy;
        count = statement() ? checkGrades(app_, columns_, rows, grades_, &notFound)
                            : checkRows(app_, columns_, request_.TableNo, request_.ImportDocKind, rows,
                                        &notFound, &warnings);
    } catch (const sql::Error& error) {
        app_.log.failure(QStringLiteral("Проверка импорта: ") + error.message());
        app_.prompts.critical(QStringLiteral("Проверка не выполнена. ") + error.message());
        return;
    }
    sorter_->sort(-1);
    sortedColumn_ = 0;
    descending_ = false;
    model_->setRows(std::move(rows));
    note_->setText(QStringLiteral("Строк к добавлению: ") + QString::number(count));
    readNotesShown_ = true;
    app_.showStatus(QStringLiteral("Проверка завершена."));
    if (const QString message = notFoundMessage(notFound, warnings, sheetNotes_, readNotes_);
        !message.isEmpty())
        app_.prompts.warn(message);
    list_->setFocus();
}

void ImportDialog::importAll()
{
    app_.showStatus(QStringLiteral("Идет импорт данных."));
    int count = 0;
    QStringList notFound;
    QStringList warnings;
    try {
        const WaitCursor busy;
        count = statement() ? importGrades(app_, columns_, rowsToImport(), grades_, &notFound)
                            : importRows(app_, columns_, request_.TableNo, request_.ImportDocKind,
                                         rowsToImport(), &notFound, &warnings);
    } catch (const sql::Error& error) {
        app_.log.failure(QStringLiteral("Импорт: ") + error.message());
        app_.prompts.critical(QStringLiteral("Импорт не выполнен, ничего не записано. ") + error.message());
        app_.showStatus(QStringLiteral("Импорт не выполнен."));
        return;
    }
    accept();
    QString done = QStringLiteral("Импортировано строк: ") + QString::number(count) + u'.';
    if (const QString message =
            notFoundMessage(notFound, warnings, sheetNotes_, readNotesShown_ ? QStringList() : readNotes_);
        !message.isEmpty())
        done += QStringLiteral("\n\n") + message;
    app_.prompts.inform(done);
    app_.showStatus(QStringLiteral("Импорт завершен."));
}

void runImport(AppState& app, const ImportRequest& request)
{
    const bool isStatement = request.TableNo == statementImportBase;
    ImportColumnTable columns = ImportColumnsFor(request.TableNo);
    if (columns.empty() || !app.hasDb())
        return;

    UserSettings settings(app);
    app.showStatus(QStringLiteral("Выберите файл для импорта."));
    int usedFilter = 0;
    const QString path =
        app.prompts.openFileName({.caption = QStringLiteral("Импорт"),
                                  .folder = settings.text(setting::frmImpFile),
                                  .filter = fileFilter(app.officeKind),
                                  .fileName = {},
                                  .filterIndex = static_cast<int>(settings.number(setting::frmImpFltr)),
                                  .usedFilter = &usedFilter});
    if (path.isEmpty())
        return;
    if (path.trimmed().isEmpty()) {
        app.prompts.warn(QStringLiteral("Не было выбрано имя файла."));
        return;
    }
    settings.setText(setting::frmImpFile, QFileInfo(path).absolutePath());
    if (usedFilter > 0)
        settings.setNumber(setting::frmImpFltr, usedFilter);

    const SheetRules rules = usesOpenDocument(app.officeKind) ? SheetRules::Calc : SheetRules::Excel;
    app.showStatus(QStringLiteral("Открытие таблицы для импорта..."));
    ImportRows rows;
    GradeImportOptions grades;
    QStringList sheetNotes;
    // A sheet of thousands of rows takes seconds to read: the window shows how far it is.
    std::unique_ptr<Progress> progress = app.prompts.progress(QStringLiteral("Импорт"), false);
    progress->step(0, 3, QStringLiteral("Открытие таблицы для импорта..."));
    QStringList readNotes;
    {
        const std::unique_ptr<Workbook> book = Workbook::open(app, path);
        if (!book) {
            app.showStatus(QStringLiteral("Импорт не выполнен."));
            return;
        }
        const QString group = groupName(app, request.ImportGroupId);
        if (isStatement) {
            const QStringList sheets = book->sheetNames();
            const std::optional<StatementLayout> layout =
                askStatementLayout(app, sheets, request.showManual, request.parent);
            if (!layout) {
                app.showStatus(QStringLiteral("Импорт отменен."));
                return;
            }
            progress->step(1, 3, QStringLiteral("Чтение листа..."));
            const std::optional<Grid> sheet = book->sheet(layout->sheet);
            progress->step(2, 3, QStringLiteral("Чтение ведомости..."));
            if (!sheet) {
                app.showStatus(QStringLiteral("Импорт не выполнен."));
                return;
            }
            Statement read = readStatement(*sheet, *layout, group, rules);
            columns = std::move(read.columns);
            rows = std::move(read.rows);
            grades = {.gradeSet = gradeSetOf(request.ImportDocKind),
                      .addStudents = layout->addStudents,
                      .addDisciplines = layout->addDisciplines,
                      .clearGrades = layout->clearGrades};
        } else {
            // The sheet in front when the file was saved, else the first other sheet with the header.
            const int front = book->activeSheet();
            const QStringList sheets = book->sheetNames();
            std::vector<int> order{front};
            for (int index = 0; index < sheets.size(); ++index)
                if (index != front)
                    order.push_back(index);
            std::optional<Grid> sheet;
            Header header;
            bool anyData = false;
            progress->step(1, 3, QStringLiteral("Чтение листа..."));
            for (const int index : order) {
                std::optional<Grid> read = book->sheet(index);
                progress->step(2, 3, QStringLiteral("Поиск заголовков столбцов для импорта..."));
                if (!read) {
                    app.showStatus(QStringLiteral("Импорт не выполнен."));
                    return;
                }
                if (isEmpty(*read))
                    continue;
                anyData = true;
                header = findHeader(*read, columns, rules);
                if (header.found()) {
                    sheet = std::move(read);
                    if (index != front)
                        readNotes.append(
                            QStringLiteral("Список прочитан с листа «%1»: на листе «%2», который "
                                           "был впереди при сохранении, заголовков граф нет.")
                                .arg(sheets.value(index), sheets.value(front)));
                    break;
                }
            }
            if (!anyData) {
                app.prompts.warn(
                    QStringLiteral("В файле «%1» нет данных для импорта.").arg(QFileInfo(path).fileName()));
                app.showStatus(QStringLiteral("Импорт не выполнен."));
                return;
            }
            if (!sheet) {
                QString text = QStringLiteral(
                    "В этом файле заголовочная строка таблицы не найдена. В электронной таблице должна быть "
                    "строка с теми же заголовками граф, что и заголовки в таблице справочника (регистр букв "
                    "не "
                    "важен).");
                if (sheets.size() > 1)
                    text += QStringLiteral(" Просмотрены листы: «") + sheets.join(QStringLiteral("», «")) +
                            QStringLiteral("».");
                app.prompts.warn(text);
                app.showStatus(QStringLiteral("Импорт не выполнен."));
                return;
            }
            app.showStatus(QStringLiteral("Идет импорт данных..."));
            const ReadContext context{.tableNo = request.TableNo,
                                      .rules = rules,
                                      .importGroupName = group,
                                      .callerGroupName = request.callerGroupName,
                                      .callerStudent = request.callerStudent};
            rows = readRows(*sheet, columns, header, context);
            readNotes.append(headerNotes(header));
            readNotes.append(groupNote(rows, header, context));
            completeRows(rows, context);
            sheetNotes = unreadHeadings(header);
        }
    } // the workbook closes here, before the user reviews the rows
    progress->step(3, 3, QStringLiteral("Загрузка данных в окно диалога..."));
    ImportDialog dialog(app, request, std::move(columns), std::move(rows), grades, request.parent);
    progress.reset();
    dialog.setSheetNotes(sheetNotes);
    dialog.setReadNotes(readNotes);
    app.showStatus(QStringLiteral("Данные загружены в окно диалога."));
    dialog.exec();
}

} // namespace gv::import
