#include "books/BookFilter.h"

#include "core/AppState.h"
#include "core/TextRoutines.h"
#include "core/UpDownArrows.h"
#include "core/WindowHost.h"
#include "platform/Prompts.h"
#include "recordcard/DateBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gv::books {

namespace {
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

// The up and down arrows beside a number box step the number it holds.
QWidget* numberArrows(QLineEdit* box, const char* name, QWidget* parent)
{
    return makeUpDownArrows(
        parent, QString::fromLatin1(name), box->sizeHint().height(),
        {.up = QStringLiteral("Следующий номер"), .down = QStringLiteral("Предыдущий номер")},
        [box](int step) {
            const QString digits = OnlyDigits(box->text());
            bool ok = digits.isEmpty();
            const qint64 number = ok ? 0 : digits.toLongLong(&ok);
            if (ok) // a number too long to count is left as typed
                box->setText(QString::number(std::max<qint64>(0, number + step)));
        });
}

} // namespace

FilterDialog::FilterDialog(AppState& app, int kind, int filterKind, FilterBounds& bounds, QWidget* parent)
    : QDialog(parent), app_(app), kind_(kind), filterKind_(filterKind), bounds_(bounds)
{
    setObjectName(QStringLiteral("frmFilter"));
    const BookKind& book = bookKind(kind);
    auto* numbers = new QGroupBox(QStringLiteral("Укажите границы регистрационных номеров:"), this);
    numbers->setObjectName(QStringLiteral("Frame1"));
    from_ = new QLineEdit(numbers);
    from_->setObjectName(QStringLiteral("Text1"));
    to_ = new QLineEdit(numbers);
    to_->setObjectName(QStringLiteral("Text4"));
    for (QLineEdit* box : {from_, to_})
        box->setMaxLength(30);
    auto* numberForm = new QFormLayout(numbers);
    const std::pair<QLineEdit*, const char*> rows[] = {{from_, "от:"}, {to_, "до:"}};
    for (const auto& [box, caption] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), numbers);
        label->setBuddy(box);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(box);
        row->addWidget(numberArrows(box, box == from_ ? "UpDown1" : "UpDown2", numbers));
        numberForm->addRow(label, row);
    }

    auto* period = new QGroupBox(kind == 1 ? QStringLiteral("Укажите границы периода выдачи сертификатов:")
                                           : QStringLiteral("Укажите границы периода выдачи дипломов:"),
                                 this);
    period->setObjectName(QStringLiteral("Frame2"));
    first_ = new card::DateBox(period, QDate(2013, 5, 16));
    first_->setObjectName(QStringLiteral("DT1"));
    last_ = new card::DateBox(period, QDate(2013, 5, 16));
    last_->setObjectName(QStringLiteral("DT2"));
    for (card::DateBox* day : {first_, last_})
        day->setEmptyAllowed(false);
    first_->lineEdit()->setAccessibleName(QStringLiteral("Начало периода"));
    last_->lineEdit()->setAccessibleName(QStringLiteral("Конец периода"));
    auto* periodForm = new QFormLayout(period);
    periodForm->addRow(QStringLiteral("с:"), first_);
    periodForm->addRow(QStringLiteral("по:"), last_);

    if (filterKind == 0) {
        setWindowTitle(QStringLiteral("Фильтр по Регистрационному номеру"));
        period->hide();
        if (book.numberSlots) {
            from_->setText(bounds_[book.numberSlots->from]);
            to_->setText(bounds_[book.numberSlots->to]);
        }
    } else {
        setWindowTitle(QStringLiteral("Фильтр по Дате выдачи"));
        numbers->hide();
        if (book.dateSlots) {
            const QDate a = QDate::fromString(bounds_[book.dateSlots->from], dateFormat);
            const QDate b = QDate::fromString(bounds_[book.dateSlots->to], dateFormat);
            if (a.isValid())
                first_->setDate(a);
            if (b.isValid())
                last_->setDate(b);
        }
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel_ = cancel;
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* without = new QPushButton(QStringLiteral("Без фильтра"), this);
    without->setObjectName(QStringLiteral("Without"));
    auto* help = new QPushButton(QStringLiteral("Помощь"), this);
    help->setObjectName(QStringLiteral("cmdApply"));
    for (QPushButton* button : {cancel, without, help})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {ok, cancel, without, help})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(numbers);
    layout->addWidget(period);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &FilterDialog::acceptBounds);
    connect(cancel, &QPushButton::clicked, this, [this] {
        clearFilter(bounds_, kind_);
        reject();
    });
    connect(without, &QPushButton::clicked, this, [this] {
        clearFilter(bounds_, kind_);
        accept();
    });
    connect(help, &QPushButton::clicked, this, [this] {
        if (app_.windows)
            app_.windows->showManual();
    });
}

void FilterDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is "Отмена" and clears the bounds; only the close box leaves them.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FilterDialog::acceptBounds()
{
    const BookKind& book = bookKind(kind_);
    if (filterKind_ == 0) {
        const QString a = OnlyDigits(from_->text());
        const QString b = OnlyDigits(to_->text());
        for (QLineEdit* box : {from_, to_})
            if (OnlyDigits(box->text()).isEmpty()) {
                box->setFocus();
                app_.prompts.warn(QStringLiteral("Введите в поле целое число."));
                return;
            }
        if (book.numberSlots) {
            bounds_[book.numberSlots->from] = a;
            bounds_[book.numberSlots->to] = b;
            if (book.dateSlots)
                bounds_[book.dateSlots->from].clear(), bounds_[book.dateSlots->to].clear();
            // The certificates' range is also the driving-school book's.
            if (kind_ == 3)
                bounds_[12] = a, bounds_[13] = b;
        }
    } else if (book.dateSlots) {
        QDate a = first_->date();
        QDate b = last_->date();
        if (a > b)
            std::swap(a, b);
        bounds_[book.dateSlots->from] = a.toString(dateFormat);
        bounds_[book.dateSlots->to] = b.toString(dateFormat);
        bounds_[book.numberSlots->from].clear();
        bounds_[book.numberSlots->to].clear();
    }
    accept();
}

} // namespace gv::books
