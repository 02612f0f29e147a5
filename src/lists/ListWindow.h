#pragma once

#include "core/AppState.h"
#include "core/HandOver.h"
#include "core/ListCommands.h"
#include "core/lists/ValueListModel.h"
#include "lists/Grades.h"
#include "lists/ListDefinitions.h"
#include "lists/ListModel.h"
#include "lists/ListSearch.h"
#include "lists/ListToolbar.h"
#include "lists/RowDeletion.h"
#include "platform/sql/Database.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QComboBox;
class QSplitter;
class QTableView;

namespace gv::card {
class DateBox;
}

namespace gv::lists {

class ListWindow;

// The students window's group box item of the students kept without a group.
inline const QString noGroupItem = QStringLiteral("(без группы)");

// The print-parameters dialog's hand-over.
struct PrintRequest
{
    int PrintFormKind = 0; // 0: chosen in the dialog; 1 to 16: that form
    int DocumentKind = 0;
    bool ShowCertificateOption = false;
    int DocumentCaptionKind = 0;
    qint64 CurrentRecordId = 0;
    std::vector<qint64> ShownOrder; // the students as the list shows them, for a group run
    QWidget* parent = nullptr;
};

// The import dialog's hand-over; the dialog may also read the window's group combo and main list.
struct ImportRequest
{
    int TableNo = 0; // the window's table; 23 for a plan's practice lines; 100 + n for a grade statement
    qint64 ImportGroupId = 0;
    int ImportDocKind = 0;
    ListWindow* window = nullptr;
};

// What other folders do for a list window. A button whose service is empty stays disabled.
struct ListServices
{
    std::function<CardResult(const CardRequest&)> openRecordCard;
    std::function<CardResult(const CardRequest&)> openStudentCard;
    std::function<void(const PrintRequest&)> printDocuments;
    std::function<void(const ImportRequest&)> importRows;
    std::function<void(qint64 groupId, int kind)> fillFrdo; // kind 0 every tab, 1 ФРДО, 2 ФРДО ДПО, 3 ФРДО ПО
    std::function<void()> updateSpecialityCodes;
    std::function<void(ListWindow&)> printList; // the shown list into a spreadsheet
    std::function<void()> showSearchCard;       // at the end of a search pass
    ClassifierText classifier;
    // Further toolbar or menu keys by name ("keyVedOcen", "keySchablon", "PrintV3", ...).
    std::map<QString, std::function<void(ListWindow&)>> commands;
};

// The list window of one table (of one document family for the final grades): a main list, up to
// two detail lists that follow its current row, the filter of its table and the table's toolbar.
class ListWindow final : public QWidget, public ListCommands
{
    Q_OBJECT
public:
    ListWindow(AppState& app, ListServices services, Table table, int family, QWidget* parent = nullptr);
    ~ListWindow() override;

    Table table() const { return def.table; }
    int family() const { return def.family; }
    const ListDefinition& definition() const { return def; }
    QString caption() const { return def.caption; }

    // What the main window forwards to the active list window.
    void refresh() override;
    void print() override;
    bool findNext(const SearchState& search) override;
    bool toolbarCommand(const QString& key) override;
    bool offersCommand(const QString& key) const override;
    std::optional<ListRequest> listRequest() const override;
    QList<QAction*> windowCommands() const override { return toolbar.menuItems; }

    // A toolbar button's command, as a click on it runs it (logged first).
    void command(const QString& key);
    // The activation step: the first one fills the filter and the lists; later ones refresh them
    // and keep the current row's position. Runs when the window becomes the active child.
    void activated();

    // What other folders read.
    QTableView* view(ListNo list) const { return lists[static_cast<int>(list)].view; }
    ListModel* model(ListNo list) const { return lists[static_cast<int>(list)].model; }
    QComboBox* groupCombo() const { return combo; }
    qint64 selectedGroupId() const; // 0 when none is chosen
    const ListToolbar& toolBar() const { return toolbar; }
    // The key of the selected main row: 0 when none, -1 for an empty list of students.
    qint64 currentRecordId() const;
    qint64 selectedId(ListNo list) const;
    void selectRow(ListNo list, qint64 id);

    // Wide enough for the words of its lists' columns, where they can fit beside each other.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct ColumnRoom
    {
        int share = 0; // by the column's divisor and minimum; 0 for a hidden column
        int need = 0;  // the least that cuts no word of the caption or the values
        int want = 0;  // the least that shows the caption's words and every value on one line
    };
    struct List
    {
        QTableView* view = nullptr;
        ListModel* model = nullptr;
        int sortColumn = 0;
        bool descending = false;
        mutable std::vector<ColumnRoom> rooms; // the words of the last fill, measured once
        QString failure;                       // the status of a list that could not be read, "" when it was
    };
    enum class Active { Main, Detail, Practice, Other };

    void buildLists();
    void buildFilter();
    void connectCommands();
    void fillCombo();
    void followGroups();
    void groupChosen(int index);
    void comboTyped();
    void setFrdoButtons();
    void fillDetails();
    void holdInPeriod(const QDate& date);
    void fillList(ListNo no, const QString& query, const sql::Params& params);
    void sortList(ListNo no);
    void headerClicked(ListNo no, int section);
    void showRowInfo(ListNo no, const QString& before = {});
    void followSelection(ListNo no);
    bool inFront() const;
    bool tabAround(QWidget* from, bool back);
    void sizeColumns();
    void sizeColumns(ListNo no);
    std::vector<ColumnRoom> columnRooms(ListNo no, int width) const;
    void splitDetails();
    int neededWidth(ListNo no) const; // of the whole list, frame and scroll bar included
    void showContextMenu(ListNo no, const QPoint& at);
    bool listKey(ListNo no, int key, Qt::KeyboardModifiers modifiers);
    void selectPosition(ListNo no, int row);
    std::vector<SelectedRow> selectedRows(ListNo no) const;
    Active active() const;
    int currentLegalAct() const;
    QString settingsKey() const;
    QString fileKey() const; // the open file, as the stored filter choice names it
    ListItems groupItems();
    bool withoutGroup() const; // some student is kept without a group

    // The commands, in ListCommands.cpp.
    void dispatch(const QString& key);
    void menuItem(const QString& button, const QString& item);
    void addRow(ListNo no);
    void editRow(ListNo no, bool copy);
    void openCard(ListNo no, CardRequest request);
    void deleteSelected(ListNo no);
    void moveRow(bool down);
    void setBall(Ball ball, Active where);
    void totals();
    void copyPlan();
    void copyPlanToGroup();
    void printDocuments(int form, bool fromMenu);
    void importRows(int tableNo);
    void openBook(int kind);
    void fillFrdo(int kind);
    void warnOnly(const QString& text);
    // Runs a user's command; a database failure that no rule caught is shown and logged.
    void guarded(const std::function<void()>& action);

    AppState& app;
    ListServices services;
    ListDefinition def;
    std::array<List, 3> lists;
    QString filterFailure; // the status of a group list that could not be read, "" when it was
    ListToolbar toolbar;
    QWidget* frame = nullptr;
    QComboBox* combo = nullptr;
    card::DateBox* periodStart = nullptr;
    card::DateBox* periodEnd = nullptr;
    QSplitter* splitter = nullptr;
    QSplitter* detailSplitter = nullptr;
    ListNo statusList = ListNo::Main; // the list whose counter the status line shows
    bool firstActivation = true;
    bool filling = false;
    bool walking = false; // a search goes through the groups: the lists it fills are sized once, at its end
    bool matchingCombo = false;
    bool watchingFrame = false;
    bool frameLogged = false;
    bool userSplit = false; // the user dragged the handle between the detail lists
};

// A list window for the request with the services of the lower folders; app/ gives it to the
// main window, which adds the services of the folders above.
ListWindow* createListWindow(AppState& app, const ListRequest& request, ListServices extra = {});

} // namespace gv::lists
