#include "support/Widgets.h"

#include <QAction>
#include <QMenu>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

namespace gv::test {

void pressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window takes the keys";
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), text, modifiers);
    QApplication::processEvents();
}

QHash<QString, QAction*> menuItemsByText(const QMenu* menu)
{
    QHash<QString, QAction*> items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        items.insert(action->text().section(u'\t', 0, 0).remove(u'&'), action);
        if (action->menu())
            items.insert(menuItemsByText(action->menu()));
    }
    return items;
}

void whenModalShown(std::function<void(QWidget*)> action, int milliseconds)
{
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, action = std::move(action), milliseconds] {
        QWidget* modal = QApplication::activeModalWidget();
        *elapsed += 20;
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (*elapsed > milliseconds) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "No modal window appeared";
        }
    });
    timer->start();
}

void expectCaptionsFit(const QTableView* view)
{
    const QHeaderView* header = view->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A header that highlights the columns of selected rows draws their captions bold.
    QFont font = header->font();
    font.setBold(header->highlightSections() && view->selectionModel() &&
                 view->selectionModel()->hasSelection());
    const QFontMetrics metrics(font);
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c) || view->columnWidth(c) <= 2 * margin)
            continue;
        const QString caption = view->model()->headerData(c, Qt::Horizontal).toString();
        const QRect needed = metrics.boundingRect(QRect(0, 0, view->columnWidth(c) - 2 * margin, 10000),
                                                  Qt::AlignCenter | Qt::TextWordWrap, caption);
        EXPECT_LE(needed.height() + 2 * margin, header->height()) << caption.toStdString();
        for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word), view->columnWidth(c) - 2 * margin)
                << word.toStdString();
    }
}

void expectValuesWhole(const QTableView* view, int rows, int widest)
{
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < std::min(model->rowCount(), rows); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c) || view->columnWidth(c) == 0)
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            QFont font = view->font();
            if (const QVariant own = index.data(Qt::FontRole); own.isValid())
                font = own.value<QFont>();
            const QFontMetrics metrics(font);
            const int room = view->columnWidth(c) - 6; // the cell's own margins
            const std::string where = text.toStdString();
            if (widest > 0 && metrics.horizontalAdvance(text) > widest)
                continue;
            if (!view->wordWrap()) {
                EXPECT_LE(metrics.horizontalAdvance(text), room) << where;
                continue;
            }
            for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
                EXPECT_LE(metrics.horizontalAdvance(word), room) << where;
            EXPECT_LE(metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height(),
                      view->rowHeight(r))
                << where;
        }
    }
}

void expectColumnsFit(const QTableView* view)
{
    int sum = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        sum += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
    EXPECT_LE(sum, view->viewport()->width()) << view->objectName().toStdString();
}

QStringList misnamedButtons(QWidget* root)
{
    QStringList found;
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->objectName().startsWith(QStringLiteral("qt_")) || button->isHidden())
            continue;
        bool part = false; // of a compound editor, which names its parts itself
        for (QWidget* w = button->parentWidget(); w && w != root; w = w->parentWidget())
            part = part || qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QCalendarWidget*>(w) || qobject_cast<QLineEdit*>(w) ||
                   qobject_cast<QComboBox*>(w);
        if (part)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        // A button without a tooltip may be named more fully than its caption ("..." for a file).
        if (name.isEmpty() || (!button->toolTip().isEmpty() && name != button->toolTip()))
            found << button->objectName() + QStringLiteral(": \"") + name + QStringLiteral("\" ≠ \"") +
                         button->toolTip() + u'"';
    }
    return found;
}

} // namespace gv::test
