#pragma once

#include "lists/ListDefinitions.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace gv::sql {
class Row;
}

namespace gv::lists {

// The item text of a classifier position (1-based); "" when the position names no item.
using ClassifierText = std::function<QString(Decode, int)>;

// The rows of one list: the key of each row and the text of its shown columns, which are the
// columns 1 and up of its definition.
class ListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr);

    void setColumns(ColumnList columns);
    const ColumnList& columns() const { return columns_; }
    // Replaces every row. The main list writes a blank into empty cells and decodes classifiers.
    void fill(const std::vector<sql::Row>& rows, const QString& keyField, bool mainList,
              const ClassifierText& classifier);
    void clear();

    qint64 idAt(int row) const;
    int rowOf(qint64 id) const; // -1 when absent
    // The text of a definition column (1 and up) of a row (0 and up).
    QString cell(int row, int column) const;

    // Sorts by a definition column; 0 leaves the rows as they are.
    void sortBy(int column, bool descending);
    void setBoldRow(qint64 id); // 0: none

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Line
    {
        qint64 id = 0;
        QStringList cells; // the definition's columns 1 and up
    };
    ColumnList columns_;
    std::vector<Line> lines_;
    qint64 bold_ = 0;
};

// A field's value as a list shows it: ISO dates as dd.MM.yyyy, numbers with a decimal comma,
// a carriage return and line feed as one blank.
QString shownText(const QVariant& value);

} // namespace gv::lists
