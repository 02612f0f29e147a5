// The commands of a list window: what each toolbar button, menu item and key does.

#include "lists/ListWindow.h"

#include "core/Log.h"
#include "core/WindowHost.h"
#include "lists/HourTotals.h"
#include "lists/PlanCopy.h"
#include "lists/PlanDialogs.h"
#include "lists/RowDeletion.h"
#include "lists/RowOrder.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace gv::lists {

namespace {

const QString upperOnly =
    QStringLiteral("Данная функция предназначена только для верхней части справочника. Выберите "
                   "строку в верхней части справочника и повторите операцию.");
const QString gradesOnly =
    QStringLiteral("Данная функция предназначена только для перечня дисциплин с отметками. "
                   "Выберите строку в перечне дисциплин и повторите операцию.");
const QString receiptCopy =
    QStringLiteral("Копирование документа прихода бланков невозможно. Для добавления нового "
                   "документа на панели инструментов нажмите кнопку \"Новая строка\".");
const QString noGroupChosen =
    QStringLiteral("Не выбрана группа. Пожалуйста, выберите группу в списке и повторите операцию.");
const QString blankCopy =
    QStringLiteral("Функция копирования документа прихода бланков недоступна! Воспользуйтесь "
                   "функцией добавления новой записи.");

std::optional<Ball> ballOfKey(const QString& key)
{
    static const QHash<QString, Ball> balls{{"keyBall5", Ball::Five},
                                            {"keyBall4", Ball::Four},
                                            {"keyBall3", Ball::Three},
                                            {"keyBallZ", Ball::Credit},
                                            {"keyBallX", Ball::Cross}};
    const auto found = balls.constFind(key);
    return found == balls.cend() ? std::nullopt : std::optional<Ball>(*found);
}

} // namespace

void ListWindow::connectCommands()
{
    // The students window opens only the student card; the others open the record card at least.
    const bool cards = def.table == Table::Students ? static_cast<bool>(services.openStudentCard)
                                                    : static_cast<bool>(services.openRecordCard);
    for (auto it = toolbar.buttons.cbegin(); it != toolbar.buttons.cend(); ++it) {
        const QString& key = it.key();
        QToolButton* button = it.value();
        connect(button, &QToolButton::clicked, this, [this, key] { command(key); });
        bool enabled = true;
        // A list of no table (the entrance results) offers nothing that writes.
        if (key == u"keyAdd" || key == u"keyEdit" || key == u"keyCopy")
            enabled = cards && def.list(ListNo::Main).cardTable.has_value();
        else if (key == u"keyDel")
            enabled = !def.list(ListNo::Main).tableName.isEmpty();
        else if (key == u"keyImp" || key == u"keyImpVed")
            enabled = static_cast<bool>(services.importRows);
        else if (key == u"PrintV")
            enabled = static_cast<bool>(services.printDocuments) ||
                      services.commands.contains(QStringLiteral("keySchablon"));
        else if (key == u"keyBook")
            enabled = app.windows != nullptr;
        else if (key == u"keyFillFrdo")
            enabled = static_cast<bool>(services.fillFrdo);
        else if (key == u"keyCopItog" && def.table == Table::SpecialityCodes)
            enabled = static_cast<bool>(services.updateSpecialityCodes);
        else if (key == u"PrintV3")
            enabled = services.commands.contains(key);
        button->setEnabled(enabled);
    }
    // The FRDO items follow changes made to the group since it was chosen.
    for (QMenu* menu : std::as_const(toolbar.menus))
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (def.table == Table::Students)
                setFrdoButtons();
        });
    for (auto it = toolbar.items.cbegin(); it != toolbar.items.cend(); ++it) {
        const QString button = it.key().section(u'/', 0, 0);
        const QString item = it.key().section(u'/', 1);
        QAction* action = it.value();
        connect(action, &QAction::triggered, this,
                [this, button, item] { guarded([&] { menuItem(button, item); }); });
        if (printFormOf(item) > 0)
            action->setEnabled(static_cast<bool>(services.printDocuments));
        else if (button == u"keyFillFrdo")
            action->setEnabled(static_cast<bool>(services.fillFrdo));
        else if (item == u"keyVedOcen" || item == u"keySchablon")
            action->setEnabled(services.commands.contains(item));
        else if (item.startsWith(QStringLiteral("keyBook")) || item.startsWith(QStringLiteral("keySvidet")))
            action->setEnabled(app.windows != nullptr);
    }
}

void ListWindow::command(const QString& key)
{
    const QToolButton* button = toolbar.button(key);
    app.log.write(QStringLiteral("Кнопка тулбара ") + (button ? button->toolTip() : QString()) +
                  QStringLiteral(" (") + def.caption + QStringLiteral(")"));
    guarded([&] { dispatch(key); });
}

void ListWindow::dispatch(const QString& key)
{
    const Active where = active();
    ListNo target = ListNo::Main;
    const bool planPractice = def.table == Table::StudyPlans && def.hasDetail();
    if (where == Active::Detail) {
        if (planPractice && (key == u"keyUp" || key == u"keyDown" || key == u"keyTotal")) {
            app.prompts.inform(upperOnly);
            return;
        }
        target =
            planPractice && (key == u"keyCopyTo" || key == u"keyCopItog") ? ListNo::Main : ListNo::Detail;
    } else if (where == Active::Practice) {
        if (key == u"keyUp" || key == u"keyDown" || key == u"keyTotal" || ballOfKey(key)) {
            app.prompts.inform(gradesOnly);
            return;
        }
        const bool main = key == u"keyImpVed" || key == u"keyCopyTo" || key == u"PrintV" || key == u"keyImp";
        target = main ? ListNo::Main : ListNo::Practice;
    }

    if (key == u"keyAdd")
        addRow(target);
    else if (key == u"keyEdit")
        editRow(target, false);
    else if (key == u"keyCopy") {
        if (def.table == Table::BlankReceipts)
            warnOnly(target == ListNo::Main ? receiptCopy : blankCopy);
        else
            editRow(target, true);
    } else if (key == u"keyDel") {
        if (def.table == Table::BlankReceipts && where == Active::Detail)
            warnOnly(
                QStringLiteral("Удалить номер бланка невозможно, воспользуйтесь удалением всего документа!"));
        else
            deleteSelected(target);
    } else if (key == u"keyImp")
        importRows(where == Active::Detail && def.table == Table::StudyPlans ? toInt(Table::PlanPractices)
                                                                             : toInt(def.table));
    else if (key == u"keyImpVed")
        importRows(toInt(def.table) + statementImportBase);
    else if (key == u"PrintV")
        printDocuments(0, false);
    else if (key == u"keyCopyTo")
        copyPlan();
    else if (key == u"keyCopItog") {
        if (def.table == Table::SpecialityCodes) {
            if (services.updateSpecialityCodes)
                services.updateSpecialityCodes();
        } else if (def.table == Table::StudyPlans)
            copyPlanToGroup();
    } else if (key == u"keyUp" || key == u"keyDown")
        moveRow(key == u"keyDown");
    else if (const std::optional<Ball> ball = ballOfKey(key))
        setBall(*ball, where);
    else if (key == u"keyTotal")
        totals();
    else if (key == u"keyBook")
        openBook(def.table == Table::Grades ? def.family : 0);
    else if (key == u"keyFillFrdo")
        fillFrdo(0);
    else if (const auto found = services.commands.find(key); found != services.commands.end())
        found->second(*this);
}

void ListWindow::menuItem(const QString& button, const QString& item)
{
    const QAction* action = toolbar.items.value(button + u'/' + item);
    app.log.write(QStringLiteral("Кнопка тулбара ") + (action ? action->text().remove(u'&') : QString()) +
                  QStringLiteral(" (") + def.caption + QStringLiteral(")"));
    if (const int form = printFormOf(item); form > 0)
        printDocuments(form, true);
    else if (item == u"keyBook")
        openBook(def.table == Table::Grades ? def.family : 0);
    else if (item == u"keySvidet")
        openBook(def.family);
    else if (item == u"keyBookMed")
        openBook(1);
    else if (item == u"keyBookPerep")
        openBook(2);
    else if (item == u"keyBooksvid")
        openBook(3);
    else if (item == u"keySvidetAuto" || item == u"keyBooksvidAuto")
        openBook(6);
    else if (item == u"keyAddFrdo" || item == u"keyAddFrdoDpo" || item == u"keyAddFrdopo")
        fillFrdo(item == u"keyAddFrdo" ? 1 : item == u"keyAddFrdoDpo" ? 2 : 3);
    else if (const auto found = services.commands.find(item); found != services.commands.end())
        found->second(*this);
}

bool ListWindow::listKey(ListNo no, int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool blanks = def.table == Table::BlankReceipts;
    const bool students = def.table == Table::Grades || def.table == Table::Students;
    const Active where = no == ListNo::Main     ? Active::Main
                         : no == ListNo::Detail ? Active::Detail
                                                : Active::Practice;
    switch (key) {
    case Qt::Key_5:
    case Qt::Key_4:
    case Qt::Key_3:
        if (students)
            setBall(static_cast<Ball>(key - Qt::Key_0), where);
        return students;
    case Qt::Key_Plus:
        if (students && (modifiers & Qt::KeypadModifier))
            setBall(Ball::Credit, where);
        return students;
    case Qt::Key_Insert:
        if (blanks && no == ListNo::Detail)
            view(ListNo::Main)->setFocus();
        else
            addRow(blanks ? ListNo::Main : no);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editRow(def.table == Table::Grades || def.table == Table::StudyPlans ? no : ListNo::Main, false);
        return true;
    case Qt::Key_F9:
        // A receipt or a blank is copied by no route.
        if (blanks)
            warnOnly(no == ListNo::Detail ? blankCopy : receiptCopy);
        else
            editRow(no, true);
        return true;
    case Qt::Key_Delete:
        if (blanks && no == ListNo::Detail)
            warnOnly(
                QStringLiteral("Номер бланка можно удалить только с документом прихода. Для этого на панели "
                               "инструментов нажмите кнопку \"Удалить\"."));
        else
            deleteSelected(blanks ? ListNo::Main : no);
        return true;
    case Qt::Key_Escape:
        if (no == ListNo::Detail)
            view(ListNo::Main)->setFocus();
        else if (def.filter != Filter::None)
            combo->setFocus();
        return true;
    default:
        return false;
    }
}

void ListWindow::warnOnly(const QString& text)
{
    app.prompts.warn(text);
}

void ListWindow::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const sql::Error& error) {
        app.log.failure(def.caption + QStringLiteral(": ") + error.message());
        app.prompts.critical(QStringLiteral("Команда не выполнена. ") + error.shown());
    }
}

void ListWindow::addRow(ListNo no)
{
    if (def.table == Table::BlankReceipts && no == ListNo::Detail) {
        warnOnly(
            QStringLiteral("Номер бланка можно добавить только с приходным документом. Для этого на панели "
                           "инструментов нажмите кнопку \"Новая строка\"."));
        return;
    }
    CardRequest request;
    const Table table = def.table;
    const bool needsParent =
        (no == ListNo::Detail &&
         (table == Table::Grades || table == Table::Specialities || table == Table::StudyPlans)) ||
        no == ListNo::Practice || (no == ListNo::Main && table == Table::Grades);
    if (!needsParent) {
        openCard(no, request);
        return;
    }
    request.ParentRecordId = table == Table::StudyPlans ? selectedGroupId() : selectedId(ListNo::Main);
    if (request.ParentRecordId != 0) {
        openCard(no, request);
        return;
    }
    const bool empty =
        table == Table::StudyPlans ? combo->count() == 0 : model(ListNo::Main)->rowCount() == 0;
    QString text;
    if (table == Table::Grades && empty)
        text = no == ListNo::Practice
                   ? QStringLiteral("Список студентов пуст. Сначала заполните список студентов, после "
                                    "чего можно будет вводить данные о практиках.")
                   : QStringLiteral("Список студентов пуст. Сначала заполните список студентов, после "
                                    "чего можно будет вводить итоговые оценки.");
    else if (table == Table::StudyPlans)
        text = QStringLiteral(
            "Выберите группу из списка. Сначала заполните список групп, после чего можно будет "
            "вводить информацию о практиках.");
    else if (empty)
        text = QStringLiteral(
            "Список специальностей/профессий пуст. Сначала заполните список, после чего можно будет "
            "вводить направленность образовательной программы.");
    else if (table == Table::Grades)
        text = QStringLiteral("Сначала выберите учащегося, для которого необходимо ввести отметки.");
    else
        text = QStringLiteral(
            "Сначала выберите специальность/профессию, для которой необходимо ввести направленность "
            "образовательной программы.");
    warnOnly(text);
}

void ListWindow::editRow(ListNo no, bool copy)
{
    if (!copy && model(no)->rowCount() == 0)
        return;
    const qint64 id = selectedId(no);
    if (id <= 0)
        return;
    openCard(no, {.CurrentRecordId = id, .CopyRecord = copy});
}

void ListWindow::openCard(ListNo no, CardRequest request)
{
    if (combo->currentIndex() >= 0)
        request.CurrentGroupId = selectedGroupId();
    const std::optional<Table> card = def.list(no).cardTable;
    if (!card)
        return;
    request.TableNo = *card;
    request.DocumentKind = def.table == Table::Grades ? def.family : def.table == Table::Students ? -1 : 0;
    request.parent = this;
    // Students open in the student card; every other row in the generic card.
    const auto& opener =
        request.TableNo == Table::Students ? services.openStudentCard : services.openRecordCard;
    if (!opener)
        return;
    const CardResult result = opener(request);
    if (!result.DialogResult) {
        view(no)->setFocus();
        return;
    }
    sql::Database& db = app.db();
    const qint64 saved = result.CurrentRecordId;
    const auto lookup = [&db](const char* sql, qint64 id) { return db.scalar(sql, {id}).toLongLong(); };

    // The group that holds the saved row, and the student whose row it is.
    qint64 group = 0;
    qint64 owner = 0;
    if (def.table == Table::Grades) {
        owner = no == ListNo::Main       ? saved
                : no == ListNo::Practice ? lookup("SELECT ID FROM EXAM_PRAK WHERE IDNP=?1", saved)
                                         : lookup("SELECT ID FROM EXAM WHERE IDE=?1", saved);
        group = lookup("SELECT IDG FROM SPSTUD WHERE ID=?1", owner);
    } else if (def.table == Table::Students) {
        group = lookup("SELECT IDG FROM SPSTUD WHERE ID=?1", saved);
    } else if (def.table == Table::StudyPlans) {
        group = no == ListNo::Main ? lookup("SELECT IDG FROM SPNAGR WHERE IDN=?1", saved)
                                   : lookup("SELECT IDG FROM SPNAGR_PRAK WHERE IDNP=?1", saved);
    } else if (def.table == Table::Specialities && no == ListNo::Detail) {
        owner = lookup("SELECT IDO FROM NAPRAV WHERE IDNAR=?1", saved);
    } else if (def.table == Table::BlankReceipts && no == ListNo::Main) {
        group = lookup("SELECT tipDoc FROM BLANK_DOC WHERE IDBD=?1", saved); // the part it shows under
        holdInPeriod(
            db.scalar("SELECT substr(dateDoc, 1, 10) FROM BLANK_DOC WHERE IDBD=?1", {saved}).toDate());
    }
    const int groupIndex = group > 0 ? combo->findData(group) : -1;
    if (groupIndex >= 0 && groupIndex != combo->currentIndex())
        combo->setCurrentIndex(groupIndex); // refreshes the window
    else if (no == ListNo::Main)
        refresh();
    else
        fillDetails();
    if (owner > 0 && no != ListNo::Main)
        selectRow(ListNo::Main, owner); // its detail lists follow
    selectRow(no, saved == 0 && model(no)->rowCount() > 0 ? model(no)->idAt(0) : saved);
    view(no)->setFocus();
}

void ListWindow::deleteSelected(ListNo no)
{
    if (def.list(no).tableName.isEmpty())
        return;
    const std::vector<SelectedRow> rows = selectedRows(no);
    const QModelIndexList indexes = view(no)->selectionModel()->selectedRows();
    int position = indexes.isEmpty() ? -1 : indexes.front().row();
    for (const QModelIndex& index : indexes)
        position = std::min(position, index.row());
    const DeletionResult result = deleteRows(app, def, no, model(no)->rowCount(), rows);
    view(no)->setFocus();
    if (!result.changed)
        return;
    if (no == ListNo::Main)
        refresh();
    else
        fillDetails();
    selectPosition(no, std::min(position, model(no)->rowCount() - 1));
    showRowInfo(no,
                QStringLiteral("Удалено строк: ") + QString::number(result.deleted) + QStringLiteral(". "));
}

void ListWindow::moveRow(bool down)
{
    const ListNo no = def.table == Table::StudyPlans ? ListNo::Main
                      : def.table == Table::Grades   ? ListNo::Detail
                                                     : ListNo::Practice;
    if (no == ListNo::Practice || focusWidget() != view(no))
        return;
    const QModelIndexList selected = view(no)->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        warnOnly(QStringLiteral("Не выделена строка. Сначала выделите строку, которую нужно переместить."));
        return;
    }
    const int row = view(no)->currentIndex().isValid() &&
                            view(no)->selectionModel()->isRowSelected(view(no)->currentIndex().row(), {})
                        ? view(no)->currentIndex().row()
                        : selected.front().row();
    const int neighbour = down ? row + 1 : row - 1;
    if (neighbour < 0 || neighbour >= model(no)->rowCount())
        return;
    if (!exchangeOrder(app, def.list(no), model(no)->idAt(row), model(no)->idAt(neighbour)))
        return;
    lists[static_cast<int>(no)].sortColumn = 0;
    if (no == ListNo::Main)
        refresh();
    else
        fillDetails();
    selectPosition(no, neighbour);
    view(no)->setFocus();
}

void ListWindow::setBall(Ball ball, Active where)
{
    if (def.table != Table::Grades && def.table != Table::Students)
        return;
    if (where == Active::Main) {
        if (model(ListNo::Main)->rowCount() == 0) {
            app.prompts.inform(ballHintNoStudents(ball));
            return;
        }
        const qint64 student = selectedId(ListNo::Main);
        const int row = model(ListNo::Main)->rowOf(student);
        const QString name = QStringList{model(ListNo::Main)->cell(row, 1), model(ListNo::Main)->cell(row, 2),
                                         model(ListNo::Main)->cell(row, 3)}
                                 .join(u' ')
                                 .simplified();
        const GradeSet set{
            .code = def.gradeSet, .withUnset = def.family == 0, .allSets = def.table == Table::Students};
        if (setBallForStudent(app, ball, student, name, set))
            fillDetails();
        return;
    }
    if (where == Active::Detail && def.table == Table::Grades) {
        if (model(ListNo::Detail)->rowCount() == 0) {
            app.prompts.inform(ballHintNoGrades(ball));
            return;
        }
        QModelIndexList selected = view(ListNo::Detail)->selectionModel()->selectedRows();
        std::sort(selected.begin(), selected.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        std::vector<qint64> ids;
        std::vector<int> positions;
        for (const QModelIndex& index : selected) {
            ids.push_back(model(ListNo::Detail)->idAt(index.row()));
            positions.push_back(index.row());
        }
        if (!setBallForRows(app, ball, ids))
            return;
        fillDetails();
        QTableView* grades = view(ListNo::Detail);
        if (positions.size() == 1) {
            selectPosition(ListNo::Detail,
                           std::min(positions.front() + 1, model(ListNo::Detail)->rowCount() - 1));
        } else {
            for (const int position : positions)
                grades->selectionModel()->select(model(ListNo::Detail)->index(position, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        grades->setFocus();
        return;
    }
    app.prompts.inform(ballHintWrongList(ball));
}

void ListWindow::totals()
{
    if (def.table == Table::Grades) {
        const std::optional<qint64> row =
            totalHoursOfGrades(app, {.studentId = selectedId(ListNo::Main),
                                     .groupId = selectedGroupId(),
                                     .selectedRow = selectedId(ListNo::Detail),
                                     .gradeSet = def.gradeSet,
                                     .listHasRows = model(ListNo::Main)->rowCount() > 0});
        if (!row)
            return;
        fillDetails();
        selectRow(ListNo::Detail, *row);
        view(ListNo::Detail)->setFocus();
    } else if (def.table == Table::StudyPlans) {
        const std::optional<qint64> row = totalHoursOfPlan(app, {.groupId = selectedGroupId(),
                                                                 .selectedRow = selectedId(ListNo::Main),
                                                                 .listHasRows = combo->count() > 0});
        if (!row)
            return;
        refresh();
        selectRow(ListNo::Main, *row);
        view(ListNo::Main)->setFocus();
    }
}

void ListWindow::copyPlan()
{
    if (def.table == Table::Grades) {
        const bool practice = def.family == 0 && currentLegalAct() == 2;
        if (copyPlanForStudent(app, selectedId(ListNo::Main), selectedGroupId(), def.gradeSet, practice))
            fillDetails();
        return;
    }
    if (def.table != Table::StudyPlans)
        return;
    if (combo->currentIndex() < 0) {
        warnOnly(noGroupChosen);
        return;
    }
    GroupChooser chooser(app.db(), this);
    if (chooser.exec() == QDialog::Accepted)
        copyPlanToGroups(app, selectedGroupId(), chooser.chosen(), currentLegalAct() == 2);
}

void ListWindow::copyPlanToGroup()
{
    // Without a group the plan check would name a group "" as the one without a plan.
    if (combo->currentIndex() < 0) {
        warnOnly(noGroupChosen);
        return;
    }
    lists::copyPlanToGroup(app, selectedGroupId(), [this]() -> std::optional<CopyMode> {
        CopyModeDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.mode();
    });
}

void ListWindow::printDocuments(int form, bool fromMenu)
{
    const qint64 student = currentRecordId();
    if (student > 0 && services.printDocuments) {
        PrintRequest request{.PrintFormKind = form, .CurrentRecordId = student, .parent = this};
        // A group run prints in the order the user sorted the list to.
        const ListModel* rows = model(ListNo::Main);
        for (int row = 0; row < rows->rowCount(); ++row)
            request.ShownOrder.push_back(rows->idAt(row));
        if (fromMenu && def.table == Table::Students)
            request.DocumentKind = form <= 5 ? 0 : form <= 8 ? 2 : 3;
        else
            request.DocumentKind = def.family;
        // The certificate option follows the family wherever it becomes 3.
        request.ShowCertificateOption = request.DocumentKind == 3;
        services.printDocuments(request);
        activated();
        return;
    }
    if (student < 0)
        warnOnly(fromMenu
                     ? QStringLiteral(
                           "Список студентов пуст. Сначала заполните список студентов и введите итоговые "
                           "оценки, после чего можно будет распечатать документы.")
                     : QStringLiteral(
                           "Список студентов пуст. Сначала заполните список студентов и введите оценки, "
                           "после чего можно будет распечатать документы."));
    else if (student == 0)
        warnOnly(QStringLiteral("Сначала выберите студента, для которого необходимо печатать документы."));
    if (!fromMenu)
        activated();
}

void ListWindow::importRows(int tableNo)
{
    if (!services.importRows)
        return;
    // With no group chosen the import gets no group, never the one of an earlier import.
    services.importRows({.TableNo = tableNo,
                         .ImportGroupId = selectedGroupId(),
                         .ImportDocKind = def.family,
                         .window = this});
    // Students imported without a group are shown at once, under their own item.
    if (def.table == Table::Students && combo->findData(0) < 0 && withoutGroup()) {
        combo->addItem(noGroupItem, 0);
        if (combo->currentIndex() < 0) {
            combo->setCurrentIndex(combo->count() - 1); // refreshes the lists
            return;
        }
    }
    refresh();
}

void ListWindow::openBook(int kind)
{
    if (!app.windows)
        return;
    app.windows->showBook(kind, def.filter != Filter::None ? selectedGroupId() : 0);
}

void ListWindow::fillFrdo(int kind)
{
    if (combo->currentIndex() < 0 || !services.fillFrdo)
        return;
    services.fillFrdo(selectedGroupId(), kind);
}

} // namespace gv::lists
