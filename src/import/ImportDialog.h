#pragma once

#include "import/GradeImport.h"
#include "import/ImportColumns.h"
#include "import/SheetReading.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>

class QLabel;
class QTableView;

namespace gv {
struct AppState;
class ListSortModel;
} // namespace gv

namespace gv::import {

// What a list window hands the import: its table, group and family, and what it shows.
struct ImportRequest
{
    int TableNo = 0; // 23 for a plan's practice lines; 100 + n for a grade statement
    qint64 ImportGroupId = 0;
    int ImportDocKind = 0;
    QString callerGroupName;   // the group chosen in the window's combo; empty: none
    QStringList callerStudent; // surname, name, patronymic of its selected row; empty: none
    std::function<void()> showManual;
    QWidget* parent = nullptr;
};

// The rows read from the sheet, shown under a hidden first column that carries the mark of a
// row a check removes.
class ImportListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ImportListModel(ImportColumnTable columns, QObject* parent = nullptr);

    void setRows(ImportRows rows);
    const ImportRows& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // A copy: the dialog's own table is gone while its children are hidden in its destructor.
    ImportColumnTable columns_;
    ImportRows rows_;
};

// "Импорт данных": the rows of a sheet for review, "Проверка" to remove the rows that cannot be
// imported, "OK" to import them.
class ImportDialog : public QDialog
{
    Q_OBJECT
public:
    ImportDialog(AppState& app, const ImportRequest& request, ImportColumnTable columns, ImportRows rows,
                 GradeImportOptions grades, QWidget* parent = nullptr);

    QTableView* list() const { return list_; }
    // What the check and the import say of the sheet beside its rows: the headings not read.
    void setSheetNotes(QStringList notes) { sheetNotes_ = std::move(notes); }
    // ... and how it was read: which sheet, a full name split, the group the rows go to; said by
    // the check, and by the import when no check said it.
    void setReadNotes(QStringList notes) { readNotes_ = std::move(notes); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool statement() const;
    void check();
    void importAll();
    void headerClicked(int section);
    void sizeColumns();
    ImportRows shownRows() const;
    ImportRows rowsToImport() const;

    AppState& app_;
    ImportRequest request_;
    ImportColumnTable columns_;
    GradeImportOptions grades_;
    ImportListModel* model_ = nullptr;
    ListSortModel* sorter_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* note_ = nullptr;
    QStringList sheetNotes_;
    QStringList readNotes_;
    bool readNotesShown_ = false;
    int sortedColumn_ = 0;
    bool descending_ = false;
};

// The whole import of a list window's command: the file, its reading and the dialog.
void runImport(AppState& app, const ImportRequest& request);

} // namespace gv::import
