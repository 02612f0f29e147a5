#pragma once

#include "lists/PlanCopy.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QListWidget;
class QRadioButton;

namespace gv::sql {
class Database;
}

namespace gv::lists {

// "Параметры": whether the students' rows are cleared or completed, and which grade sets.
class CopyModeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CopyModeDialog(QWidget* parent = nullptr);
    CopyMode mode() const;

private:
    QRadioButton* clearRows;
    QRadioButton* addRows;
    QComboBox* gradeSets;
};

// "Выбор групп": the groups that are to receive a plan.
class GroupChooser : public QDialog
{
    Q_OBJECT
public:
    GroupChooser(const sql::Database& db, QWidget* parent = nullptr);
    std::vector<GroupItem> chosen() const;

private:
    QListWidget* groups;
};

} // namespace gv::lists
