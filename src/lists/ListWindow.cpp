#include "lists/ListWindow.h"

#include "core/ComboTyping.h"
#include "core/ListSorting.h"
#include "core/Log.h"
#include "core/Lookups.h"
#include "core/WindowHost.h"
#include "core/lists/Classifiers.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "core/lists/ValueLists.h"
#include "frdo/StudentCard.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "recordcard/DateBox.h"
#include "recordcard/RecordCard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <numeric>

namespace gv::lists {

namespace {

const char* const listNames[] = {"Спр", "Спр2", "Спр3"};

// The row comes into view; a list scrolled sideways stays at the columns the user went to.
void scrollToRow(QTableView* list, const QModelIndex& index)
{
    const int sideways = list->horizontalScrollBar()->value();
    list->scrollTo(index);
    list->horizontalScrollBar()->setValue(sideways);
}

bool isTab(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers others = key.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && others == Qt::NoModifier;
}

ListCode filterList(Filter filter)
{
    switch (filter) {
    case Filter::GroupsWithoutRetraining:
        return lcPlainGroups;
    case Filter::GroupsWithRetraining:
        return lcRetrainingGroups;
    case Filter::BlankPart:
        return lcBlankParts;
    default:
        return lcGroups;
    }
}

} // namespace

ListWindow::ListWindow(AppState& appState, ListServices listServices, Table table, int family,
                       QWidget* parent)
    : QWidget(parent), app(appState), services(std::move(listServices))
{
    setObjectName(QStringLiteral("frmSprav"));
    ensureBaseBalls(app);
    def = defineList(table, family, lists::legalAct(app), app.officeKind);
    setWindowTitle(def.caption);
    buildFilter();
    toolbar = buildToolbar(def.table, def.family, frame, this);
    buildLists();
    // A window given the focus, as a new child is, hands it to its main list: keys work at once.
    setFocusProxy(view(ListNo::Main));
    connectCommands();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(toolbar.bar);
    layout->addWidget(splitter, 1);
    resize(563, 537);
    activated();
}

ListWindow::~ListWindow() = default;

void ListWindow::buildFilter()
{
    frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Рамка4"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    periodStart = new card::DateBox(frame, QDate::currentDate().addDays(-7));
    periodStart->setObjectName(QStringLiteral("DTPicker2"));
    periodStart->setToolTip(QStringLiteral("Начало периода"));
    periodStart->setAccessibleName(periodStart->toolTip());
    periodEnd = new card::DateBox(frame, QDate::currentDate());
    periodEnd->setObjectName(QStringLiteral("DTPicker3"));
    periodEnd->setToolTip(QStringLiteral("Конец периода"));
    periodEnd->setAccessibleName(periodEnd->toolTip());
    for (card::DateBox* picker : {periodStart, periodEnd}) {
        picker->setEmptyAllowed(false);
        picker->lineEdit()->setAccessibleName(picker->toolTip());
        picker->setVisible(def.table == Table::BlankReceipts);
        // The keys reach the text, or the box itself when sent to it.
        picker->installEventFilter(this);
        picker->lineEdit()->installEventFilter(this);
        connect(picker, &card::DateBox::dateChanged, this, [this] { refresh(); });
        row->addWidget(picker);
    }
    combo = new QComboBox(frame);
    combo->setObjectName(QStringLiteral("Cm1"));
    combo->setAccessibleName(def.filter == Filter::BlankPart ? QStringLiteral("Часть бланка")
                                                             : QStringLiteral("Учебная группа"));
    // A screen reader here reads a combo box by its value and its name from its label; Alt and the
    // underlined letter reach the filter.
    auto* label = new QLabel(def.filter == Filter::BlankPart ? QStringLiteral("&Часть бланка:")
                                                             : QStringLiteral("Учебная &группа:"),
                             frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(combo);
    row->addWidget(label);
    combo->setMinimumWidth(200);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setVisible(def.filter != Filter::None);
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    connect(combo, &QComboBox::currentIndexChanged, this, &ListWindow::groupChosen);
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, &ListWindow::comboTyped);
    row->addWidget(combo);
    frame->setVisible(def.filter != Filter::None);
}

void ListWindow::buildLists()
{
    splitter = new QSplitter(Qt::Vertical, this);
    detailSplitter = new QSplitter(Qt::Horizontal, splitter);
    for (int i = 0; i < 3; ++i) {
        const ListPart& part = def.lists[i];
        List& list = lists[i];
        list.model = new ListModel(this);
        list.model->setColumns(part.columns);
        list.sortColumn = part.sortColumn;
        list.view = new QTableView(i == 0 ? static_cast<QWidget*>(splitter) : detailSplitter);
        list.view->setObjectName(QString::fromUtf8(listNames[i]));
        list.view->setAccessibleName(i == 0 ? def.caption : part.title);
        list.view->setModel(list.model);
        list.view->setSelectionBehavior(QAbstractItemView::SelectRows);
        list.view->setSelectionMode(part.multiSelect ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
        list.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list.view->setTabKeyNavigation(false); // Tab goes on to the next list, not the next cell
        list.view->setWordWrap(false);
        list.view->verticalHeader()->hide();
        list.view->verticalHeader()->setDefaultSectionSize(list.view->fontMetrics().height() + 4);
        list.view->horizontalHeader()->setHighlightSections(false);
        list.view->horizontalHeader()->setSectionsClickable(true);
        list.view->setContextMenuPolicy(Qt::CustomContextMenu);
        list.view->installEventFilter(this);
        list.view->viewport()->installEventFilter(this);
        list.view->setVisible(part.used() || i == 0);
        const ListNo no = static_cast<ListNo>(i);
        connect(list.view->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, no](int section) { headerClicked(no, section); });
        connect(list.view, &QTableView::doubleClicked, this,
                [this, no] { guarded([&] { editRow(no, false); }); });
        connect(list.view, &QWidget::customContextMenuRequested, this,
                [this, no](const QPoint& at) { showContextMenu(no, at); });
        connect(list.view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, no] {
            if (no == ListNo::Main && !filling)
                fillDetails();
            followSelection(no);
        });
        // The row counter follows every change: keys, mouse, select-all, a refill after a new or
        // deleted row.
        connect(list.view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, no] { followSelection(no); });
        connect(list.model, &QAbstractItemModel::modelReset, this, [this, no] { followSelection(no); });
        connect(list.model, &QAbstractItemModel::layoutChanged, this, [this, no] { followSelection(no); });
    }
    splitter->addWidget(lists[0].view);
    splitter->addWidget(detailSplitter);
    detailSplitter->setVisible(def.hasDetail());
    connect(detailSplitter, &QSplitter::splitterMoved, this, [this] { userSplit = true; });
    splitter->setStretchFactor(0, def.mainShare);
    splitter->setStretchFactor(1, 100 - def.mainShare);
    splitter->setSizes({def.mainShare * 10, (100 - def.mainShare) * 10});
}

void ListWindow::activated()
{
    if (firstActivation) {
        firstActivation = false;
        if (def.filter != Filter::None) {
            fillCombo();
            return;
        }
        refresh();
        return;
    }
    const int position = std::max(view(ListNo::Main)->currentIndex().row(), 0);
    refresh();
    selectPosition(ListNo::Main, position);
    if (def.table == Table::Students)
        setFrdoButtons();
    view(ListNo::Main)->setFocus();
    showRowInfo(statusList);
}

void ListWindow::fillCombo()
{
    QSignalBlocker blocker(combo);
    combo->clear();
    for (const ListItem& item : groupItems())
        combo->addItem(item.text, item.value);
    combo->setCurrentIndex(-1);
    const QString user = QStringLiteral("User");
    int stored = app.settings.value(user, settingsKey(), 0).toInt();
    // The item is found by its key in the file it was chosen in; a group of another file is no
    // position of this one's.
    const QString chosenIn = app.settings.text(user, settingsKey() + QStringLiteral("File"));
    const QVariant key = app.settings.value(user, settingsKey() + QStringLiteral("Key"));
    const bool sameFile = chosenIn.isEmpty() || chosenIn == fileKey();
    if (!key.isNull() && (sameFile || def.filter == Filter::BlankPart)) {
        if (const int found = combo->findData(key.toLongLong()); found >= 0)
            stored = found;
        else if (!sameFile)
            stored = 0;
    } else if (!sameFile) {
        stored = 0;
    }
    if (stored < 0 || stored >= combo->count())
        stored = 0;
    blocker.unblock();
    if (combo->count() > 0) {
        combo->setCurrentIndex(stored);
    } else {
        refresh();
        if (def.table == Table::Students)
            setFrdoButtons();
    }
}

ListItems ListWindow::groupItems()
{
    ListItems items = listItems(app, filterList(def.filter), 0, &filterFailure);
    // Students kept without a group (an import into an empty file, an older file) are shown under
    // an item of their own, after the groups, so that the stored positions of these stay.
    if (def.table == Table::Students && withoutGroup())
        items.push_back({noGroupItem, 0});
    return items;
}

bool ListWindow::withoutGroup() const
{
    try {
        return app.db().first("SELECT 1 FROM SPSTUD WHERE IDG IS NULL OR IDG = 0 LIMIT 1").has_value();
    } catch (const sql::Error& error) {
        app.log.failure(QStringLiteral("Студенты без группы: ") + error.message());
        return false;
    }
}

QString ListWindow::fileKey() const
{
    return fileIdentity(app.db().path());
}

QString ListWindow::settingsKey() const
{
    return def.table == Table::Grades ? QStringLiteral("DG0") + QString::number(def.family)
                                      : QStringLiteral("DG") + QString::number(toInt(def.table));
}

void ListWindow::groupChosen(int index)
{
    // A box that names no group lists no students of a group it no longer shows.
    if (index < 0) {
        if (def.filter != Filter::BlankPart) {
            refresh();
            if (def.table == Table::Students)
                setFrdoButtons();
        }
        return;
    }
    app.settings.setValue(QStringLiteral("User"), settingsKey(), index);
    app.settings.setValue(QStringLiteral("User"), settingsKey() + QStringLiteral("Key"),
                          combo->itemData(index));
    app.settings.setValue(QStringLiteral("User"), settingsKey() + QStringLiteral("File"), fileKey());
    refresh();
    SearchCursor& cursor = app.search.cursor;
    if (!cursor.SwitchingGroup) {
        cursor.StartRow = 1;
        cursor.Hits = 0;
        cursor.Wrapped = false;
        cursor.GroupsVisited = -1;
        cursor.CurrentRow = 1;
    }
    combo->setToolTip(combo->itemText(index));
    if (def.table == Table::Students)
        setFrdoButtons();
}

void ListWindow::comboTyped()
{
    ComboAutoComplete(combo);
    combo->setToolTip(combo->currentText());
}

void ListWindow::setFrdoButtons()
{
    QToolButton* button = toolbar.button(QStringLiteral("keyFillFrdo"));
    if (!button)
        return;
    // With no group chosen there is nothing to fill: the items are disabled too.
    std::optional<sql::Row> group;
    try {
        if (combo->currentIndex() >= 0)
            group = app.db().first("SELECT frdo, date_S IS NOT NULL OR date_Po IS NOT NULL AS retraining "
                                   "FROM SPGRUP WHERE IDG=?1",
                                   {selectedGroupId()});
    } catch (const sql::Error& error) {
        app.log.failure(QStringLiteral("Группа ФРДО: ") + error.message()); // the items are then disabled
    }
    const bool frdo = group && group->flag(u"frdo") && services.fillFrdo;
    const bool retraining = group && group->flag(u"retraining");
    button->setEnabled(frdo);
    toolbar.items.value(QStringLiteral("keyFillFrdo/keyAddFrdo"))->setEnabled(frdo && !retraining);
    toolbar.items.value(QStringLiteral("keyFillFrdo/keyAddFrdoDpo"))->setEnabled(frdo && retraining);
    toolbar.items.value(QStringLiteral("keyFillFrdo/keyAddFrdopo"))->setEnabled(frdo);
}

// A saved receipt dated outside the period shown would vanish from the list: the period widens to
// hold it, without a refresh of its own.
void ListWindow::holdInPeriod(const QDate& date)
{
    if (!date.isValid())
        return;
    for (card::DateBox* picker : {periodStart, periodEnd}) {
        const bool widens = picker == periodStart ? date < picker->date() : date > picker->date();
        if (!widens)
            continue;
        const QSignalBlocker quiet(picker);
        picker->setDate(date);
    }
}

qint64 ListWindow::selectedGroupId() const
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toLongLong();
}

int ListWindow::currentLegalAct() const
{
    return lists::legalAct(app);
}

void ListWindow::fillList(ListNo no, const QString& query, const sql::Params& params)
{
    List& list = lists[static_cast<int>(no)];
    list.failure.clear();
    // A list read again keeps the columns the user scrolled to.
    QScrollBar* sideways = list.view ? list.view->horizontalScrollBar() : nullptr;
    const int position = sideways ? sideways->value() : 0;
    const auto keepPosition = qScopeGuard([&] {
        if (!sideways || position == 0)
            return;
        list.view->doItemsLayout(); // the new rows' width, before the old position is set again
        sideways->setValue(position);
    });
    if (!def.list(no).used() || query.isEmpty()) {
        list.model->clear();
        list.rooms.clear();
        sizeColumns(no);
        return;
    }
    std::vector<sql::Row> rows;
    try {
        rows = app.db().select(query.toStdString(), params);
    } catch (const sql::Error& error) {
        app.log.failure(def.caption + QStringLiteral(": ") + error.message());
        list.failure = notReadStatus(QStringLiteral("Список не загружен"), error);
    }
    list.model->fill(rows, def.list(no).keyField, no == ListNo::Main, services.classifier);
    list.rooms.clear();
    list.model->sortBy(list.sortColumn, list.descending);
    if (!walking)
        sizeColumns(no);
}

// The box follows the groups that exist: one made or renamed in another window appears, a deleted
// one goes; the chosen group stays chosen by its key.
void ListWindow::followGroups()
{
    if (def.filter == Filter::None || def.filter == Filter::BlankPart || firstActivation)
        return;
    const ListItems items = groupItems();
    bool same = static_cast<int>(items.size()) == combo->count();
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == items[static_cast<size_t>(i)].text &&
               combo->itemData(i).toInt() == items[static_cast<size_t>(i)].value;
    if (same)
        return;
    const std::optional<int> chosen =
        combo->currentIndex() >= 0 ? std::optional(combo->currentData().toInt()) : std::nullopt;
    const QString typed = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const ListItem& item : items)
        combo->addItem(item.text, item.value);
    const int found = chosen ? combo->findData(*chosen) : -1;
    combo->setCurrentIndex(found);
    if (found < 0)
        combo->setEditText(chosen ? QString() : typed);
    combo->setToolTip(combo->currentText());
}

void ListWindow::refresh()
{
    followGroups();
    filling = true;
    sql::Params params;
    if (def.filter != Filter::None)
        params.push_back(selectedGroupId());
    if (def.table == Table::BlankReceipts) {
        params.push_back(periodStart->date());
        params.push_back(periodEnd->date());
    }
    fillList(ListNo::Main,
             def.filter == Filter::BlankPart && combo->currentIndex() < 0 ? QString()
                                                                          : def.list(ListNo::Main).query,
             params);
    selectPosition(ListNo::Main, 0);
    filling = false;
    fillDetails();
    followSelection(statusList);
}

void ListWindow::fillDetails()
{
    const qint64 id = model(ListNo::Main)->idAt(view(ListNo::Main)->currentIndex().row());
    model(ListNo::Main)->setBoldRow(id);
    // The practice lists keep the columns of their opening but follow the legal act in force now:
    // under another one they stay empty.
    const bool practice = (def.table == Table::StudyPlans && def.hasDetail()) || def.hasPractice();
    const bool practiceInForce = practice && currentLegalAct() == 2;
    if (def.hasDetail()) {
        const bool plan = def.table == Table::StudyPlans;
        sql::Params params{plan ? selectedGroupId() : id};
        if (def.table == Table::Grades)
            params.push_back(def.gradeSet);
        fillList(ListNo::Detail,
                 (plan && practiceInForce) || (!plan && id > 0) ? def.list(ListNo::Detail).query : QString(),
                 params);
    }
    if (def.hasPractice()) {
        fillList(ListNo::Practice, id > 0 && practiceInForce ? def.list(ListNo::Practice).query : QString(),
                 {id});
        splitDetails();
    }
}

void ListWindow::selectPosition(ListNo no, int row)
{
    QTableView* list = view(no);
    if (row < 0 || row >= model(no)->rowCount()) {
        list->clearSelection();
        return;
    }
    const QModelIndex index = model(no)->index(row, 0);
    // A new current cell scrolls its column into view by itself: the sideways position is read first.
    const int sideways = list->horizontalScrollBar()->value();
    list->selectionModel()->setCurrentIndex(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->horizontalScrollBar()->setValue(sideways);
    scrollToRow(list, index);
}

void ListWindow::selectRow(ListNo no, qint64 id)
{
    selectPosition(no, model(no)->rowOf(id));
}

qint64 ListWindow::selectedId(ListNo no) const
{
    const QModelIndexList rows = view(no)->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return 0;
    const QModelIndex current = view(no)->currentIndex();
    for (const QModelIndex& index : rows) {
        if (index.row() == current.row())
            return model(no)->idAt(index.row());
    }
    return model(no)->idAt(rows.front().row());
}

qint64 ListWindow::currentRecordId() const
{
    if ((def.table == Table::Grades || def.table == Table::Students) && model(ListNo::Main)->rowCount() == 0)
        return -1;
    return selectedId(ListNo::Main);
}

std::vector<SelectedRow> ListWindow::selectedRows(ListNo no) const
{
    QModelIndexList rows = view(no)->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<SelectedRow> result;
    for (const QModelIndex& index : rows)
        result.push_back({model(no)->idAt(index.row()), model(no)->cell(index.row(), 1).trimmed()});
    return result;
}

void ListWindow::sortList(ListNo no)
{
    // The selected rows stay selected where the sort puts them; the current one comes into view,
    // at the columns the list was scrolled to.
    List& list = lists[static_cast<int>(no)];
    list.model->sortBy(list.sortColumn, list.descending);
    const QModelIndex current = list.view->currentIndex();
    if (current.isValid())
        scrollToRow(list.view, current);
}

void ListWindow::headerClicked(ListNo no, int section)
{
    if (!def.list(no).headerSorts)
        return;
    List& list = lists[static_cast<int>(no)];
    const int column = section + 1;
    if (column == list.sortColumn)
        list.descending = !list.descending;
    list.sortColumn = column;
    sortList(no);
}

void ListWindow::showRowInfo(ListNo no, const QString& before)
{
    const ListModel* rows = model(no);
    // A list that could not be read is not shown as an empty one that is whole, nor one whose
    // groups could not be.
    QString failure = filterFailure;
    for (const List& list : lists)
        if (failure.isEmpty())
            failure = list.failure;
    if (!failure.isEmpty()) {
        app.showStatus(before + failure);
        return;
    }
    // An empty list or one without a current row says so too: the status line never keeps the
    // counter of another list or window.
    QString text = before;
    if (view(no)->currentIndex().isValid())
        text += QStringLiteral("Строка: ") + QString::number(view(no)->currentIndex().row() + 1) +
                QStringLiteral(". ");
    text += QStringLiteral("Всего строк: ") + QString::number(rows->rowCount()) + QStringLiteral(". ");
    if (def.list(no).multiSelect)
        text += QStringLiteral("Выделено строк: ") +
                QString::number(view(no)->selectionModel()->selectedRows().size()) + QStringLiteral(".");
    app.showStatus(text);
}

void ListWindow::followSelection(ListNo no)
{
    if (filling || no != statusList || !inFront())
        return;
    showRowInfo(no);
}

bool ListWindow::inFront() const
{
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return !sub || !sub->mdiArea() || sub->mdiArea()->currentSubWindow() == sub;
}

// Tab and Shift+Tab go round the window's own stops: the period, the group combo, the lists.
bool ListWindow::tabAround(QWidget* from, bool back)
{
    std::vector<QWidget*> stops;
    for (QWidget* stop :
         {static_cast<QWidget*>(periodStart), static_cast<QWidget*>(periodEnd), static_cast<QWidget*>(combo),
          static_cast<QWidget*>(view(ListNo::Main)), static_cast<QWidget*>(view(ListNo::Detail)),
          static_cast<QWidget*>(view(ListNo::Practice))})
        if (stop->isVisibleTo(this) && stop->isEnabled())
            stops.push_back(stop);
    const auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end())
        return false;
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t i = ((at - stops.begin()) + (back ? n - 1 : 1)) % n;
    stops[static_cast<std::size_t>(i)]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void ListWindow::sizeColumns()
{
    for (int i = 0; i < 3; ++i)
        sizeColumns(static_cast<ListNo>(i));
}

// What each column of a list asks of its width, in pixels.
std::vector<ListWindow::ColumnRoom> ListWindow::columnRooms(ListNo no, int width) const
{
    const ColumnList& columns = def.list(no).columns;
    if (columns.empty())
        return {};
    std::vector<ColumnRoom>& known = lists[static_cast<int>(no)].rooms;
    if (known.size() == columns.size() - 1) {
        std::vector<ColumnRoom> rooms = known;
        for (std::size_t c = 0; c < rooms.size(); ++c) {
            const int share =
                columnWidth(width * 15, columns[c + 1].WidthDivisor, columns[c + 1].MinWidth) / 15;
            rooms[c].share = share;
            if (share == 0)
                rooms[c].need = rooms[c].want = 0;
        }
        return rooms;
    }
    const QTableView* list = view(no);
    const QAbstractItemModel* rows = list->model();
    // The main list shows its current row bold, the widest form of its values.
    QFont font = list->font();
    font.setBold(no == ListNo::Main);
    const QFontMetrics metrics(font);
    const int cellMargin =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 2;
    const int sampled = std::min(rows->rowCount(), 500);
    std::vector<ColumnRoom> rooms;
    for (std::size_t c = 1; c < columns.size(); ++c) {
        ColumnRoom room;
        room.share = columnWidth(width * 15, columns[c].WidthDivisor, columns[c].MinWidth) / 15;
        if (room.share > 0) {
            const int caption = CaptionWordWidth(list->horizontalHeader(), columns[c].ColumnTitle);
            int word = 0;
            int whole = 0;
            for (int r = 0; r < sampled; ++r) {
                const QString text = rows->index(r, static_cast<int>(c) - 1).data().toString();
                if (text.isEmpty())
                    continue;
                whole = std::max(whole, metrics.horizontalAdvance(text));
                for (const QString& part : text.split(u' ', Qt::SkipEmptyParts))
                    word = std::max(word, metrics.horizontalAdvance(part));
            }
            room.need = std::max(caption, word > 0 ? word + cellMargin : 0);
            room.want = std::max(caption, whole > 0 ? whole + cellMargin : 0);
        }
        rooms.push_back(room);
    }
    known = rooms; // the words stay until the list is filled again
    return rooms;
}

// Where the columns' least widths fit the list, each column first gets the room that cuts none of
// its caption's and values' words, then the room that shows its values on one line (the name
// column, the widest share, last); what is left is shared out as the columns' shares are. A value
// still longer than its column wraps, its row growing. Where they do not fit (a list of many
// columns), the list scrolls sideways and each column has its share, at least its words and, up to
// half the list's width, its values on one line. Long captions wrap; the header grows to the
// longest.
void ListWindow::sizeColumns(ListNo no)
{
    QTableView* list = view(no);
    QHeaderView* header = list->horizontalHeader();
    const int width = list->viewport()->width();
    const std::vector<ColumnRoom> rooms = columnRooms(no, width);
    const ColumnList& columns = def.list(no).columns;
    int name = -1;
    for (std::size_t c = 0; c < rooms.size(); ++c)
        if (rooms[c].share > 0 && (name < 0 || columns[c + 1].WidthDivisor <
                                                   columns[static_cast<std::size_t>(name) + 1].WidthDivisor))
            name = static_cast<int>(c);
    int needed = 0;
    for (const ColumnRoom& room : rooms)
        needed += room.need;
    std::vector<int> shown(rooms.size(), 0);
    bool wrap = false;
    if (needed <= width) {
        int left = width - needed;
        for (std::size_t c = 0; c < rooms.size(); ++c)
            shown[c] = rooms[c].need;
        const auto widen = [&](std::size_t c) {
            const int extra = std::min(rooms[c].want - shown[c], left);
            if (extra > 0) {
                shown[c] += extra;
                left -= extra;
            }
        };
        // The columns that need least to show their values on one line first.
        std::vector<std::size_t> order(rooms.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(), [&rooms](std::size_t a, std::size_t b) {
            return rooms[a].want - rooms[a].need < rooms[b].want - rooms[b].need;
        });
        for (const std::size_t c : order)
            if (static_cast<int>(c) != name && rooms[c].want - shown[c] <= left)
                widen(c);
        if (name >= 0)
            widen(static_cast<std::size_t>(name));
        for (std::size_t c = 0; c < rooms.size(); ++c)
            if (static_cast<int>(c) != name)
                widen(c);
        // What is left follows the shares.
        int shares = 0;
        for (const ColumnRoom& room : rooms)
            shares += room.share;
        int given = 0;
        for (std::size_t c = 0; c < rooms.size() && shares > 0; ++c) {
            const int extra = static_cast<int>(static_cast<qint64>(left) * rooms[c].share / shares);
            shown[c] += extra;
            given += extra;
        }
        if (name >= 0)
            shown[static_cast<std::size_t>(name)] += left - given;
        // Rows grow one by one; a list of thousands (a receipt's blanks) keeps its one-line rows.
        constexpr int wrappedRowsAtMost = 1000;
        for (std::size_t c = 0; c < rooms.size(); ++c)
            wrap = wrap || shown[c] < rooms[c].want;
        wrap = wrap && list->model()->rowCount() <= wrappedRowsAtMost;
    } else {
        // Scrolling sideways anyway, a column shows its values whole, up to half the width.
        for (std::size_t c = 0; c < rooms.size(); ++c)
            shown[c] = rooms[c].share > 0
                           ? std::max({rooms[c].share, rooms[c].need, std::min(rooms[c].want, width / 2)})
                           : 0;
    }
    for (int c = 0; c < static_cast<int>(shown.size()); ++c)
        list->setColumnWidth(c, shown[static_cast<std::size_t>(c)]);
    WrapHeaderCaptions(header);
    const bool wrapped = list->wordWrap();
    list->setWordWrap(wrap);
    if (wrap)
        list->resizeRowsToContents();
    else if (wrapped)
        for (int r = 0; r < list->model()->rowCount(); ++r)
            list->setRowHeight(r, list->verticalHeader()->defaultSectionSize());
}

void ListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    splitDetails();
    sizeColumns();
}

// The grades and the practice records side by side: where the words of both fit, each list gets
// what its words need and the rest goes where values are longer. Otherwise the grades come first
// as long as the practice records keep a third; else the two halve the width. Once the user drags
// the handle, his split stays.
void ListWindow::splitDetails()
{
    if (!def.hasDetail() || !def.hasPractice() || userSplit)
        return;
    const int total = width() - detailSplitter->handleWidth(); // before the layout has run
    if (total <= 0)
        return;
    const auto longer = [this, total](ListNo no) {
        int more = 0;
        for (const ColumnRoom& room : columnRooms(no, total / 2))
            more += room.want - room.need;
        return more;
    };
    const int grades = neededWidth(ListNo::Detail);
    const int practice = neededWidth(ListNo::Practice);
    const int gradesLonger = longer(ListNo::Detail);
    const int practiceLonger = longer(ListNo::Practice);
    int first = total / 2;
    if (grades + practice <= total) {
        const int left = total - grades - practice;
        const int more = gradesLonger + practiceLonger;
        first = grades +
                (more > 0 ? static_cast<int>(static_cast<qint64>(left) * gradesLonger / more) : left / 2);
    } else if (grades <= total - total / 3) {
        first = std::max(grades, first);
    }
    QSignalBlocker blocker(detailSplitter);
    detailSplitter->setSizes({first, total - first});
}

int ListWindow::neededWidth(ListNo no) const
{
    const QTableView* list = view(no);
    int need = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    for (const ColumnRoom& room : columnRooms(no, list->viewport()->width()))
        need += room.need;
    return need;
}

QSize ListWindow::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    int wanted = neededWidth(ListNo::Main);
    if (def.hasDetail()) {
        int beside = neededWidth(ListNo::Detail);
        if (def.hasPractice())
            beside += neededWidth(ListNo::Practice) + detailSplitter->handleWidth();
        wanted = std::max(wanted, beside);
    }
    hint.setWidth(std::max(hint.width(), wanted));
    return hint;
}

void ListWindow::showContextMenu(ListNo no, const QPoint& at)
{
    // The main window's "&Действия", whose items act on the active list window.
    view(no)->setFocus();
    if (app.windows)
        app.windows->popUpListActions(view(no)->viewport()->mapToGlobal(at));
}

ListWindow::Active ListWindow::active() const
{
    const QWidget* focused = focusWidget();
    if (focused == view(ListNo::Main))
        return Active::Main;
    if (focused == view(ListNo::Detail))
        return Active::Detail;
    if (focused == view(ListNo::Practice))
        return Active::Practice;
    return Active::Other;
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* picker = watched == periodStart || watched == periodStart->lineEdit() ? periodStart
                      : watched == periodEnd || watched == periodEnd->lineEdit()   ? periodEnd
                                                                                   : nullptr;
    if (event->type() == QEvent::KeyPress && picker) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isTab(*key))
            return tabAround(picker, key->key() == Qt::Key_Backtab);
    }
    if (watched == combo || watched == combo->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (isTab(*key))
                return tabAround(combo, key->key() == Qt::Key_Backtab);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                key->modifiers() == Qt::NoModifier)
                view(ListNo::Main)->setFocus();
            if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier)
                ComboBackspace(combo);
        }
        if (event->type() == QEvent::FocusOut && !matchingCombo) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                matchingCombo = true;
                ComboMatch(combo); // no exact group: the text goes, and with it the group's rows
                matchingCombo = false;
                if (def.table == Table::Students)
                    setFrdoButtons();
            }
        }
        return false;
    }
    for (int i = 0; i < 3 && lists[i].view; ++i) {
        if (watched == lists[i].view->viewport() && event->type() == QEvent::Resize)
            sizeColumns();
        // The view's own double-click needs a row; an empty list adds one.
        if (watched == lists[i].view->viewport() && event->type() == QEvent::MouseButtonDblClick &&
            lists[i].model->rowCount() == 0)
            guarded([&] { addRow(static_cast<ListNo>(i)); });
        if (watched == lists[i].view && event->type() == QEvent::FocusIn) {
            // Entered by Tab, a list's current row is also its selected one: the keys 5, 4 and 3
            // grade the row the focus frame shows.
            if (lists[i].view->selectionModel()->selectedRows().isEmpty())
                selectPosition(static_cast<ListNo>(i), std::max(lists[i].view->currentIndex().row(), 0));
            statusList = static_cast<ListNo>(i);
            showRowInfo(statusList);
        }
        if (watched == lists[i].view && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (isTab(*key))
                return tabAround(lists[i].view, key->key() == Qt::Key_Backtab);
            guarded([&] { listKey(static_cast<ListNo>(i), key->key(), key->modifiers()); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ListWindow::print()
{
    if (services.printList)
        services.printList(*this);
}

bool ListWindow::toolbarCommand(const QString& key)
{
    static const QStringList forwarded{"PrintV", "keyAdd", "keyEdit", "keyCopy", "keyDel"};
    if (!toolbar.button(key) && !forwarded.contains(key))
        return false;
    command(key);
    return true;
}

bool ListWindow::offersCommand(const QString& key) const
{
    const QToolButton* button = toolbar.button(key);
    return button == nullptr || button->isEnabled();
}

std::optional<ListRequest> ListWindow::listRequest() const
{
    return ListRequest{.TableNo = def.table, .DocumentKind = def.family};
}

void ListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (def.table == Table::StudyPlans && !frameLogged) {
        frameLogged = true;
        // Where the toolbar placed the plan's filter, in twips, once its layout has run.
        QTimer::singleShot(0, this, [this] {
            app.log.write(QStringLiteral("Рамка ") + QString::number(frame->x() * 15) +
                          QStringLiteral("\r\n") + QStringLiteral("Left cm1 ") +
                          QString::number(combo->x() * 15) + QStringLiteral("\r\n") +
                          QStringLiteral("Рамка ширина ") + QString::number(frame->width() * 15));
        });
    }
    // Inside the main window: a real change of the active child runs the activation step.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && !watchingFrame) {
        watchingFrame = true;
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                        activated();
                });
    }
}

bool ListWindow::findNext(const SearchState& search)
{
    const std::optional<int> cell = searchCell(app.db(), search.fieldId);
    if (!cell)
        return false;

    // The main list and its group combo, as the search walks them.
    class Walked : public SearchableList
    {
    public:
        explicit Walked(ListWindow& window) : w(window) {}
        int rowCount() const override { return w.model(ListNo::Main)->rowCount(); }
        QString cellText(int row, int cell) const override
        {
            return w.model(ListNo::Main)->cell(row - 1, cell);
        }
        void clearSelection() override { w.view(ListNo::Main)->clearSelection(); }
        void showFound(int row) override
        {
            w.walking = false;
            w.sizeColumns();
            w.selectPosition(ListNo::Main, row - 1);
            w.view(ListNo::Main)->setFocus();
        }
        int groupCount() const override { return w.combo->count(); }
        int currentGroup() const override { return w.combo->currentIndex(); }
        void chooseGroup(int index) override { w.combo->setCurrentIndex(index); }

    private:
        ListWindow& w;
    } walked(*this);

    const SearchRequest request{.text = search.text,
                                .cell = *cell,
                                .backward = search.direction == 1,
                                .allGroups = search.allSections && def.grouped(),
                                .wholeWord = search.wholeWord};
    walking = true;
    const SearchOutcome outcome = [&] {
        const auto sized = qScopeGuard([this] {
            walking = false;
            sizeColumns();
        });
        return searchStep(walked, app.search.cursor, request, app.prompts);
    }();
    if (outcome == SearchOutcome::PassEnded && services.showSearchCard)
        services.showSearchCard();
    return outcome == SearchOutcome::Found;
}

ListWindow* createListWindow(AppState& app, const ListRequest& request, ListServices extra)
{
    ListServices services = std::move(extra);
    if (!services.openRecordCard)
        services.openRecordCard = [&app](const CardRequest& card) { return card::showRecordCard(app, card); };
    if (!services.openStudentCard)
        services.openStudentCard = [&app](const CardRequest& card) {
            return frdo::showStudentCard(app, card);
        };
    if (!services.fillFrdo)
        services.fillFrdo = [&app](qint64 groupId, int kind) {
            frdo::fillGroupFrdo(app, groupId, static_cast<frdo::GroupTabs>(kind));
        };
    if (!services.classifier) {
        services.classifier = [&app](Decode decode, int position) -> QString {
            const Classifier* list = nullptr;
            if (decode == Decode::Country)
                list = &CountryCodes();
            else if (decode == Decode::ActivityField)
                list = &ActivityFields();
            else if (decode == Decode::Industry && app.valueLists)
                list = &app.valueLists->files().IndustryList();
            return list ? list->value(position - 1) : QString();
        };
    }
    return new ListWindow(app, std::move(services), request.TableNo, request.DocumentKind);
}

} // namespace gv::lists
