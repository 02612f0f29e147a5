#include "support/Widgets.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

namespace gv::test {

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
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c) || view->columnWidth(c) <= 2 * margin)
            continue;
        const QString caption = view->model()->headerData(c, Qt::Horizontal).toString();
        const QRect needed =
            header->fontMetrics().boundingRect(QRect(0, 0, view->columnWidth(c) - 2 * margin, 10000),
                                               Qt::AlignCenter | Qt::TextWordWrap, caption);
        EXPECT_LE(needed.height() + 2 * margin, header->height()) << caption.toStdString();
        for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts))
            EXPECT_LE(header->fontMetrics().horizontalAdvance(word), view->columnWidth(c) - 2 * margin)
                << word.toStdString();
    }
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
