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
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "recordcard/RecordCard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSplitter>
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
    periodStart = new QDateEdit(QDate::currentDate().addDays(-7), frame);
    periodStart->setObjectName(QStringLiteral("DTPicker2"));
    periodStart->setToolTip(QStringLiteral("Начало периода"));
    periodStart->setAccessibleName(periodStart->toolTip());
    periodEnd = new QDateEdit(QDate::currentDate(), frame);
    periodEnd->setObjectName(QStringLiteral("DTPicker3"));
    periodEnd->setToolTip(QStringLiteral("Конец периода"));
    periodEnd->setAccessibleName(periodEnd->toolTip());
    for (QDateEdit* picker : {periodStart, periodEnd}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        picker->setVisible(def.table == Table::BlankReceipts);
        picker->installEventFilter(this);
        connect(picker, &QDateEdit::dateChanged, this, [this] { refresh(); });
        row->addWidget(picker);
    }
    combo = new QComboBox(frame);
    combo->setObjectName(QStringLiteral("Cm1"));
    combo->setAccessibleName(def.filter == Filter::BlankPart ? QStringLiteral("Часть бланка")
                                                             : QStringLiteral("Учебная группа"));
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
        list.view->setAccessibleName(i == 0 ? def.caption : QString::fromUtf8(listNames[i]));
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
    for (const ListItem& item : listItems(app, filterList(def.filter), 0, &filterFailure))
        combo->addItem(item.text, item.value);
    combo->setCurrentIndex(-1);
    int stored = app.settings.value(QStringLiteral("User"), settingsKey(), 0).toInt();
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

QString ListWindow::settingsKey() const
{
    return def.table == Table::Grades ? QStringLiteral("DG0") + QString::number(def.family)
                                      : QStringLiteral("DG") + QString::number(toInt(def.table));
}

void ListWindow::groupChosen(int index)
{
    if (index < 0)
        return;
    app.settings.setValue(QStringLiteral("User"), settingsKey(), index);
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
    if (!def.list(no).used() || query.isEmpty()) {
        list.model->clear();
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
    list.model->sortBy(list.sortColumn, list.descending);
    sizeColumns(no);
}

void ListWindow::refresh()
{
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
    if (def.hasPractice())
        fillList(ListNo::Practice, id > 0 && practiceInForce ? def.list(ListNo::Practice).query : QString(),
                 {id});
}

void ListWindow::selectPosition(ListNo no, int row)
{
    QTableView* list = view(no);
    if (row < 0 || row >= model(no)->rowCount()) {
        list->clearSelection();
        return;
    }
    const QModelIndex index = model(no)->index(row, 0);
    list->selectionModel()->setCurrentIndex(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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

// Each column gets its share of the width. Where the shares fit the width, what they leave goes
// to columns whose values, then caption words, it can show whole, and the rest to the name column
// (the widest share); where they do not, the list scrolls sideways and each column has room for its caption's
// longest word. Long captions wrap.
void ListWindow::sizeColumns(ListNo no)
{
    const ColumnList& columns = def.list(no).columns;
    QTableView* list = view(no);
    QHeaderView* header = list->horizontalHeader();
    const int width = list->viewport()->width();
    std::vector<int> shown;
    int name = -1;
    for (std::size_t c = 1; c < columns.size(); ++c) {
        shown.push_back(columnWidth(width * 15, columns[c].WidthDivisor, columns[c].MinWidth) / 15);
        if (columns[c].WidthDivisor > 0 &&
            (name < 0 || columns[c].WidthDivisor < columns[static_cast<std::size_t>(name) + 1].WidthDivisor))
            name = static_cast<int>(c) - 1;
    }
    int left = width - std::accumulate(shown.begin(), shown.end(), 0);
    const auto wanted = [&](int pass, int c) {
        return pass == 0 ? static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c)
                         : CaptionWordWidth(header, columns[static_cast<std::size_t>(c) + 1].ColumnTitle);
    };
    for (int pass = 0; pass < 2 && left > 0; ++pass)
        for (int c = 0; c < static_cast<int>(shown.size()) && left > 0; ++c) {
            int& size = shown[static_cast<std::size_t>(c)];
            if (c == name || size == 0)
                continue;
            // Only room that makes the whole value or word readable; the name column keeps the rest.
            const int extra = wanted(pass, c) - size;
            if (extra > 0 && extra <= left) {
                size += extra;
                left -= extra;
            }
        }
    if (name >= 0 && left > 0)
        shown[static_cast<std::size_t>(name)] += left;
    for (int c = 0; c < static_cast<int>(shown.size()); ++c)
        list->setColumnWidth(c, shown[static_cast<std::size_t>(c)]);
    if (left < 0)
        WidenToCaptionWords(header);
    WrapHeaderCaptions(header);
}

void ListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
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
    if (event->type() == QEvent::KeyPress && (watched == periodStart || watched == periodEnd)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isTab(*key))
            return tabAround(static_cast<QWidget*>(watched), key->key() == Qt::Key_Backtab);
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
                ComboMatch(combo); // no exact group: the text goes and the lists keep their rows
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
    const SearchOutcome outcome = searchStep(walked, app.search.cursor, request, app.prompts);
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
