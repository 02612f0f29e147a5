#include "support/Widgets.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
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

namespace {

// A widget that belongs to a compound control, which names its parts itself.
bool partOfControl(const QWidget* w, const QWidget* root)
{
    for (const QWidget* up = w->parentWidget(); up && up != root; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QTabBar*>(up) || qobject_cast<const QCalendarWidget*>(up) ||
            qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QHeaderView*>(up))
            return true;
    return false;
}

} // namespace

QStringList unnamedControls(QWidget* root)
{
    QStringList found;
    QHash<QString, int> names;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QStringLiteral("qt_")) || !w->isVisibleTo(root) ||
            partOfControl(w, root))
            continue;
        const QString what =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (const auto* area = qobject_cast<const QScrollArea*>(w)) {
            if (area->focusPolicy() & Qt::TabFocus)
                found << what + QStringLiteral(": a Tab stop that shows nothing of its own");
            // What the area holds cannot be narrower than this: it scrolls sideways.
            if (area->widget() && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                area->widget()->minimumSizeHint().width() > area->viewport()->width())
                found << what + QStringLiteral(": scrolls sideways (%1 in %2)")
                                    .arg(area->widget() ? area->widget()->minimumSizeHint().width() : 0)
                                    .arg(area->viewport()->width());
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w);
            button && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w)) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
            if (!name.isEmpty() &&
                std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }))
                found << what + QStringLiteral(": \"") + name + QStringLiteral("\" (signs only)");
            continue;
        }
        QString value;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            value = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            value = combo->currentText();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            value = spin->text();
        else if (!qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QPlainTextEdit*>(w) &&
                 !qobject_cast<QTextEdit*>(w) && !qobject_cast<QCheckBox*>(w) &&
                 !qobject_cast<QRadioButton*>(w))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        if (!accessible)
            continue;
        QString label; // of the visible label the control is labelled by
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
            if (other && !other->state().invisible && label.isEmpty())
                label = other->text(QAccessible::Name).remove(u'&').trimmed();
        // Qt here reads a combo box by its value and takes its name from its label alone.
        QString name = qobject_cast<QComboBox*>(w) ? label : accessible->text(QAccessible::Name).trimmed();
        if (name.isEmpty())
            name = label;
        const QString named = what + QStringLiteral(": \"") + name + u'"';
        if (!name.isEmpty() && ++names[name] == 2)
            found << named + QStringLiteral(" (another control has the same name)");
        if (name.isEmpty())
            found << named + QStringLiteral(" (no name)");
        else if (!value.isEmpty() && name == value.trimmed())
            found << named + QStringLiteral(" (only its value)");
        else if (name == w->objectName())
            found << named + QStringLiteral(" (its object name)");
        // Every column has a caption: a screen reader reads the hidden ones too.
        if (auto* table = qobject_cast<QTableView*>(w); table && table->model())
            for (int c = 0; c < table->model()->columnCount(); ++c)
                if (table->model()->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty())
                    found << named + QStringLiteral(" column %1 has no caption").arg(c);
    }
    return found;
}

QString outsideScreen(const QWidget* window, QSize screen)
{
    if (window->isMaximized())
        return {}; // the window manager fits it
    // A window manager adds a title bar where the test's platform draws none.
    constexpr int titleBar = 24;
    const QRect frame = window->frameGeometry();
    const int missing = std::max(0, titleBar - (window->geometry().top() - frame.top()));
    if (frame.width() <= screen.width() && frame.height() + missing <= screen.height())
        return {};
    return QStringLiteral("%1 × %2 with its title bar on %3 × %4")
        .arg(frame.width())
        .arg(frame.height() + missing)
        .arg(screen.width())
        .arg(screen.height());
}

QLineEdit* focusedTextField()
{
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit && !edit->parentWidget()->inherits("QComboBox") &&
                   !edit->parentWidget()->inherits("gv::card::DateBox")
               ? edit
               : nullptr;
}

} // namespace gv::test
