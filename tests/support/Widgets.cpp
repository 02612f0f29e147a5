#include "support/Widgets.h"

#include <QHeaderView>
#include <QStyle>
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

} // namespace gv::test
