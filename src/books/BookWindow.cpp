#include "books/BookWindow.h"

#include "books/BookFilter.h"
#include "books/BookPrintout.h"

#include "core/ListSorting.h"
#include "core/Log.h"
#include "core/Lookups.h"
#include "core/WindowHost.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ValueListModel.h"
#include "platform/CommandTips.h"
#include "platform/Prompts.h"
#include "printing/PrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace gv::books {

namespace {

const QString emptyFromToolbar = QStringLiteral("Список студентов пуст. Сначала заполните список студентов, "
                                                "после чего можно будет распечатать документы.");
const QString emptyFromList =
    QStringLiteral("Список студентов пуст. Сначала заполните список студентов и введите оценки, после чего "
                   "можно будет распечатать документы.");

} // namespace

void BookModel::setTable(BookTable table)
{
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int BookModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.ids.size());
}

int BookModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.columns.size()) + 1;
}

QVariant BookModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == 0)
            return QStringLiteral("R") + QString::number(table_.ids[index.row()]);
        return table_.cells[index.row()].value(column - 1);
    }
    if (role == Qt::ToolTipRole && column > 0) {
        const QString tip = table_.toolTip(index.row(), column - 1);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    if (role == Qt::TextAlignmentRole && column > 0) {
        switch (table_.columns[column - 1].align) {
        case ColumnAlign::Right:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case ColumnAlign::Centre:
            return int(Qt::AlignCenter);
        case ColumnAlign::Left:
            break;
        }
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant BookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole) ||
        section > static_cast<int>(table_.columns.size()))
        return {};
    if (section == 0)
        return QStringLiteral("Код студента"); // hidden, but a screen reader reads its header too
    return table_.columns[section - 1].caption;
}

BookWindow::BookWindow(AppState& app, int kind, qint64 groupId, QWidget* parent)
    : QWidget(parent), app_(app), kind_(kind)
{
    const BookKind& book = bookKind(kind);
    setObjectName(QStringLiteral("frmPFM"));
    setWindowTitle(book.caption);
    app_.log.write(QStringLiteral("Открытие окна ") + book.caption);
    sortedColumn_ = kind == 1 ? 4 : 2;

    buildToolbar();
    model_ = new BookModel(this);
    sorter_ = new ListSortModel(this);
    sorter_->setSourceModel(model_);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("Лист"));
    list_->setAccessibleName(bookKind(kind_).caption);
    list_->setModel(sorter_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false); // Tab leaves the list for the next control
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->horizontalHeader()->setSectionsClickable(true);
    // A selected row would turn every caption bold, wider than the header was grown for.
    list_->horizontalHeader()->setHighlightSections(false);
    list_->setWordWrap(false);
    list_->installEventFilter(this);
    // The window given the focus on opening hands it to its rows, as a list window does.
    setFocusProxy(list_);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortByColumn(section + 1); });
    connect(list_, &QTableView::doubleClicked, this, [this] { printDialog(0, emptyFromList); });
    // The main window's "&Действия", which holds the book's toolbar commands while it is active.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        list_->setFocus();
        if (app_.windows)
            app_.windows->popUpListActions(list_->viewport()->mapToGlobal(at));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar_);
    layout->addWidget(list_, 1);

    // The group: the hand-over, else the one remembered for the kind, else the first group.
    combo_->addItem(QStringLiteral("Все группы"), QVariant(qint64(0)));
    FillCombo(app_, combo_, book.groupList, true, 0);
    // "Все группы" is remembered as 0, which a first opening must not read as a choice.
    const bool allGroups =
        groupId <= 0 && UserSettings(app_).text(*book.readKey, {}).trimmed() == QStringLiteral("0");
    if (groupId <= 0)
        groupId = UserSettings(app_).number(*book.readKey, 0);
    if (allGroups)
        combo_->setCurrentIndex(0);
    else
        chooseGroup(groupId);
    grades_->setChecked(UserSettings(app_).number(setting::bookRegDis, 1) != 0);
    connect(combo_, &QComboBox::activated, this, [this] {
        if (loaded_)
            refresh();
    });
    connect(grades_, &QCheckBox::toggled, this, [this] { refresh(); });
    combo_->installEventFilter(this);
    refresh();
    loaded_ = true;
    resize(1100, 560);
}

BookWindow::~BookWindow() = default;

void BookWindow::buildToolbar()
{
    const BookKind& book = bookKind(kind_);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setIconSize(QSize(20, 20));

    auto* print = new QToolButton(toolbar_);
    print->setObjectName(QStringLiteral("PrintV"));
    setCommandTip(print, QStringLiteral("Печать документов"));
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    if (print->icon().isNull())
        print->setText(QStringLiteral("Печать"));
    print->setPopupMode(QToolButton::MenuButtonPopup);
    print->setFocusPolicy(Qt::NoFocus);
    printMenu_ = new QMenu(print);
    const std::pair<const char*, const char*> items[] = {
        {"keyDp", "Титул диплома"},
        {"keyPr", "Приложение к диплому"},
        {"keyAk", "Справка об обучении"},
        {"keyMed", "Медицинский сертификат"},
        {"keyDokPer", "Титул диплома ПК"},
        {"keyPrilPK", "Приложение диплома ПК"},
        {"keyUdov", "Удостоверение"},
        {"keySvidetel", "Титул свидетельства"},
        {"keySvidetelPril", "Приложение к свидетельству"},
        {"keySvidetelAuto", "Свидетельство автошколы"},
    };
    for (const auto& [key, text] : items) {
        if (!book.documentItems.contains(QLatin1String(key)))
            continue;
        QAction* action = printMenu_->addAction(QString::fromUtf8(text));
        action->setObjectName(QLatin1String(key));
    }
    printMenu_->addSeparator();
    QAction* other = printMenu_->addAction(QStringLiteral("Другой документ"));
    other->setObjectName(QStringLiteral("keyDr"));
    printMenu_->addSeparator();
    QAction* bookItem = printMenu_->addAction(book.bookItemText);
    bookItem->setObjectName(book.bookItem);
    connect(printMenu_, &QMenu::triggered, this,
            [this](QAction* action) { menuItem(action->objectName(), action->text().remove(u'&')); });
    print->setMenu(printMenu_);
    connect(print, &QToolButton::clicked, this, [this] { toolbarCommand(QStringLiteral("PrintV")); });
    toolbar_->addWidget(print);
    toolbar_->addSeparator()->setObjectName(QStringLiteral("keySep"));

    // Without the icon theme a button shows a short text instead.
    auto addButton = [this](const QString& key, const QString& tip, const char* icon, const QString& text) {
        auto* button = new QToolButton(toolbar_);
        button->setObjectName(key);
        setCommandTip(button, tip);
        button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
        if (button->icon().isNull())
            button->setText(text);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, key] { toolbarCommand(key); });
        toolbar_->addWidget(button);
    };
    addButton(QStringLiteral("keyFREGNOM"), QStringLiteral("Фильтр по Регистрационному номеру"),
              "view-filter", QStringLiteral("№"));
    if (book.dateFilter)
        addButton(QStringLiteral("keyFDate"), QStringLiteral("Фильтр по Дате Выдачи"), "view-calendar",
                  QStringLiteral("Дата"));
    toolbar_->addSeparator()->setObjectName(QStringLiteral("keySep2"));

    auto* frame = new QWidget(toolbar_);
    frame->setObjectName(QStringLiteral("Рамка4"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 0, 4, 0);
    combo_ = new QComboBox(frame);
    combo_->setObjectName(QStringLiteral("Cm1"));
    combo_->setAccessibleName(QStringLiteral("Учебная группа"));
    // A screen reader here takes a combo box's name from its label.
    auto* label = new QLabel(QStringLiteral("Учебная &группа:"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(combo_);
    row->addWidget(label);
    combo_->setMinimumWidth(2985 / 15);
    grades_ = new QCheckBox(QStringLiteral("Вывод дисциплин"), frame);
    grades_->setObjectName(QStringLiteral("Check1"));
    row->addWidget(combo_);
    row->addWidget(grades_);
    toolbar_->addWidget(frame);
    menuItems_ =
        toolbarMenuItems(toolbar_->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly), this);
}

void BookWindow::chooseGroup(qint64 groupId)
{
    int found = -1;
    if (groupId > 0)
        for (int i = 0; i < combo_->count() && found < 0; ++i)
            if (combo_->itemData(i, ValueListModel::ValueRole).toLongLong() == groupId)
                found = i;
    if (found < 0)
        found = combo_->count() >= 2 ? 1 : 0;
    combo_->setCurrentIndex(found);
}

qint64 BookWindow::selectedGroupId() const
{
    return combo_->currentIndex() > 0 ? combo_->currentData(ValueListModel::ValueRole).toLongLong() : 0;
}

void BookWindow::refresh()
{
    if (combo_->currentIndex() < 0) {
        app_.showStatus(QStringLiteral("Не выбрана группа."));
        return;
    }
    app_.showStatus(QStringLiteral("Идет заполнение отчета..."));
    // The user's selection outlives the refresh: students still in the book stay selected.
    std::vector<qint64> selected;
    qint64 current = 0;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        selected.push_back(model_->table().ids[sorter_->mapToSource(index).row()]);
    if (list_->currentIndex().isValid())
        current = model_->table().ids[sorter_->mapToSource(list_->currentIndex()).row()];
    QString status = QStringLiteral("Готово.");
    try {
        model_->setTable(loadBook(app_.db(),
                                  {.kind = kind_,
                                   .groupId = selectedGroupId(),
                                   .bounds = app_.bookFilterBounds,
                                   .withGrades = grades_->isChecked()},
                                  app_.prompts));
    } catch (const sql::Error& error) {
        app_.log.failure(QStringLiteral("Книга регистрации не заполнена: ") + error.message());
        // Damage has been told by the statement that met it; the status says so, not "Готово".
        status = notReadStatus(QStringLiteral("Книга регистрации не заполнена"), error);
        if (!app_.db().damageMet())
            app_.prompts.critical(status);
        // The rows of the previous filling are not this book's: only the headings stay.
        BookTable unread = model_->table();
        unread.ids.clear();
        unread.cells.clear();
        model_->setTable(std::move(unread));
    }
    list_->setColumnHidden(0, true);
    sizeColumns();
    if (sortedAtLeastOnce_ && sortedColumn_ - 2 < static_cast<int>(model_->table().columns.size()))
        sorter_->SortColumn(sortedColumn_ - 1, descending_,
                            model_->table().columns.at(sortedColumn_ - 2).sort);
    restoreSelection(selected, current);
    app_.showStatus(status);
    if (kind_ != 4)
        setWindowTitle(bookKind(kind_).caption + filterCaption(kind_, app_.bookFilterBounds));
}

void BookWindow::restoreSelection(const std::vector<qint64>& selected, qint64 current)
{
    const std::vector<qint64>& ids = model_->table().ids;
    QItemSelection selection;
    QModelIndex currentIndex;
    for (int row = 0; row < static_cast<int>(ids.size()); ++row) {
        const bool chosen = std::find(selected.begin(), selected.end(), ids[row]) != selected.end();
        const QModelIndex index = sorter_->mapFromSource(model_->index(row, 1));
        if (chosen)
            selection.select(index, index);
        if (ids[row] == current)
            currentIndex = index;
    }
    if (currentIndex.isValid())
        list_->selectionModel()->setCurrentIndex(currentIndex, QItemSelectionModel::NoUpdate);
    list_->selectionModel()->select(selection,
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void BookWindow::sizeColumns()
{
    std::vector<ColumnWidthRule> rules{{0, 0}};
    for (const BookColumn& column : model_->table().columns)
        rules.push_back({column.divisor, column.minWidth});
    QHeaderView* header = list_->horizontalHeader();
    SizeColumns(header, rules);
    // Widths are proportions and minimums: a caption gets room for itself, up to a limit.
    const int limit = header->fontMetrics().averageCharWidth() * 28;
    for (int c = 1; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int caption = header->fontMetrics().horizontalAdvance(
                                model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                            12;
        header->resizeSection(c, std::max(header->sectionSize(c), std::min(caption, limit)));
    }
    WidenToCaptionWords(header);
    WrapHeaderCaptions(header);
}

void BookWindow::sortByColumn(int position)
{
    if (position < 2)
        return;
    if (position == sortedColumn_)
        descending_ = !descending_;
    sortedColumn_ = position;
    sortedAtLeastOnce_ = true;
    const BookColumn& column = model_->table().columns.at(position - 2);
    sorter_->SortColumn(position - 1, descending_, column.sort);
}

bool BookWindow::toolbarCommand(const QString& key)
{
    app_.log.write(QStringLiteral("Кнопка тулбара  (") + windowTitle() + u')');
    if (key == u"keyFDate")
        setBookFilter(1);
    else if (key == u"keyFREGNOM")
        setBookFilter(0);
    else if (key == u"PrintV")
        printDialog(0, emptyFromToolbar);
    else
        return false;
    return true;
}

void BookWindow::menuItem(const QString& key, const QString& text)
{
    app_.log.write(QStringLiteral("Кнопка тулбара ") + text + QStringLiteral(" (") + windowTitle() + u')');
    if (key == bookKind(kind_).bookItem)
        print();
    else if (const int form = printFormOfItem(key))
        printDialog(form, emptyFromToolbar);
}

void BookWindow::print()
{
    printBook(app_, *this);
}

qint64 BookWindow::currentRecordId() const
{
    if (model_->rowCount() == 0)
        return -1;
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid() || !list_->selectionModel()->isRowSelected(current.row(), {}))
        return 0;
    // A deleted holder's kept row is no student to print for.
    return std::max<qint64>(model_->table().ids[sorter_->mapToSource(current).row()], 0);
}

std::vector<int> BookWindow::printedRows() const
{
    std::vector<bool> selected(model_->rowCount(), false);
    std::vector<int> shown;
    for (int row = 0; row < sorter_->rowCount(); ++row) {
        const int source = sorter_->mapToSource(sorter_->index(row, 0)).row();
        shown.push_back(source);
        selected[source] = list_->selectionModel()->isRowSelected(row, {});
    }
    int count = 0;
    for (bool s : selected)
        count += s ? 1 : 0;
    std::vector<int> rows;
    for (int source : shown)
        if (count < 2 || selected[source])
            rows.push_back(source);
    return rows;
}

void BookWindow::printDialog(int form, const QString& emptyMessage)
{
    const qint64 id = currentRecordId();
    if (id > 0) {
        // A group run prints in the order the user sorted the book to.
        std::vector<qint64> order;
        for (int row = 0; row < sorter_->rowCount(); ++row)
            order.push_back(model_->table().ids[sorter_->mapToSource(sorter_->index(row, 0)).row()]);
        printing::showPrintDialog(app_, {.PrintFormKind = form,
                                         .DocumentKind = kind_,
                                         .CurrentRecordId = id,
                                         .ShownOrder = std::move(order),
                                         .parent = this});
    } else if (id < 0)
        app_.prompts.warn(emptyMessage);
    else
        app_.prompts.warn(
            QStringLiteral("Сначала выберите студента, для которого необходимо печатать документы."));
    activated();
}

void BookWindow::setBookFilter(int filterKind)
{
    const BookKind& book = bookKind(kind_);
    for (;;) {
        FilterDialog dialog(app_, kind_, filterKind, app_.bookFilterBounds, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const FilterBounds& bounds = app_.bookFilterBounds;
        if (filterCaption(kind_, bounds).isEmpty()) {
            refresh();
            return;
        }
        auto anyRow = [&](qint64 group) {
            const BookCondition condition = bookCondition(kind_, group, bounds);
            try {
                return app_.db()
                    .first(("SELECT 1 FROM SPSTUD INNER JOIN SPGRUP ON SPSTUD.IDG = SPGRUP.IDG WHERE " +
                            condition.where + QStringLiteral(" LIMIT 1"))
                               .toStdString(),
                           condition.params)
                    .has_value();
            } catch (const sql::Error& error) {
                app_.log.failure(error.message());
                return false;
            }
        };
        const qint64 group = selectedGroupId();
        if (anyRow(group)) {
            refresh();
            return;
        }
        const QString a = filterKind == 0 ? QStringLiteral("В выбранных границах номеров")
                                          : QStringLiteral("В выбранном периоде");
        Answer answer;
        bool elsewhere = group > 0 && anyRow(0);
        if (!elsewhere) {
            answer = app_.prompts.ask(
                a + QStringLiteral(" не найдено ни одного ") + book.documentOne +
                    QStringLiteral(". \"Да\" - выбрать другие границы ") +
                    (filterKind == 0 ? QStringLiteral("интервала") : QStringLiteral("периода")) +
                    QStringLiteral(
                        ", \"Нет\" - вывести все записи книги без фильтра, \"Отмена\" - оставить фильтр "
                        "без изменений."),
                Buttons::YesNoCancel);
            if (answer == Answer::Yes)
                continue;
            if (answer == Answer::No)
                clearFilter(app_.bookFilterBounds, kind_);
            refresh();
            return;
        }
        answer = app_.prompts.ask(
            a + QStringLiteral(" не найдено ") + book.documentMany + QStringLiteral(" в данной группе \"") +
                combo_->currentText() +
                QStringLiteral(
                    "\", установить фильтр по всем имеющимся группам? \"Да\" - выбрать из всех групп, "
                    "\"Нет\" - выбрать другой ") +
                (filterKind == 0 ? QStringLiteral("интервал") : QStringLiteral("период")) +
                QStringLiteral(", \"Отмена\" - оставить фильтр без изменений."),
            Buttons::YesNoCancel);
        if (answer == Answer::No)
            continue;
        if (answer == Answer::Yes)
            combo_->setCurrentIndex(0);
        refresh();
        return;
    }
}

void BookWindow::activated()
{
    refresh();
    list_->setFocus();
}

void BookWindow::deactivated()
{
    const BookKind& book = bookKind(kind_);
    if (book.storeKey && combo_->currentIndex() >= 0)
        UserSettings(app_).setNumber(*book.storeKey, selectedGroupId());
}

bool BookWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain =
            (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == combo_ && enter && plain) {
            list_->setFocus();
            return true;
        }
        if (watched == list_ && plain && enter) {
            printDialog(0, emptyFromList);
            return true;
        }
        if (watched == list_ && plain && key->key() == Qt::Key_Escape) {
            combo_->setFocus();
            return true;
        }
    }
    // The header takes its new width after the view's own resize.
    if (watched == list_ && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &BookWindow::sizeColumns, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void BookWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the main window: a real change of the active child refreshes, leaving it remembers.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && !watchingFrame_) {
        watchingFrame_ = true;
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    const bool was = before.testFlag(Qt::WindowActive);
                    const bool is = now.testFlag(Qt::WindowActive);
                    if (is && !was)
                        activated();
                    else if (was && !is)
                        deactivated();
                });
    }
}

void BookWindow::closeEvent(QCloseEvent* event)
{
    UserSettings(app_).setText(setting::bookRegDis,
                               grades_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QWidget::closeEvent(event);
}

} // namespace gv::books
