#include "recordcard/DateBox.h"

#include "recordcard/CalendarReading.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace gv::card {

namespace {

const QString shownFormat = QStringLiteral("dd.MM.yyyy");
constexpr int firstYear = 1900;
constexpr int lastYear = 2100;

} // namespace

std::optional<QDate> readDate(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QDate();
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{1,2})\\s*[.,/-]\\s*(\\d{1,2})\\s*[.,/-]\\s*(\\d{4})$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch match = separated.match(typed);
    if (!match.hasMatch())
        match = digits.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid() || date.year() < firstYear || date.year() > lastYear)
        return std::nullopt;
    return date;
}

DateBox::DateBox(QWidget* parent, const QDate& date)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    edit_->setPlaceholderText(QStringLiteral("ДД.ММ.ГГГГ"));
    // Digits and the separators of a date only; a pasted date with blanks around it still fits.
    edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 .,/-]{0,14}")), edit_));
    edit_->installEventFilter(this);
    button_->setArrowType(Qt::DownArrow);
    // Tab goes from the text to the next field in one press; F4 or Alt+Down open the calendar.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Календарь"));
    button_->setAccessibleName(QStringLiteral("Календарь"));
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    connect(edit_, &QLineEdit::textEdited, this, &DateBox::textEdited);
    connect(button_, &QToolButton::clicked, this, &DateBox::showCalendar);
    setDate(date);
}

void DateBox::setDate(const QDate& date)
{
    const QDate shown = date.isValid() ? date : QDate();
    const bool changed = shown != date_;
    date_ = shown;
    edit_->setText(date_.isValid() ? date_.toString(shownFormat) : QString());
    markUnreadable(false);
    if (changed)
        Q_EMIT dateChanged(date_);
}

void DateBox::textEdited(const QString& text)
{
    // A date is taken as soon as it is whole; a part of one waits for the rest.
    const std::optional<QDate> typed = readDate(text);
    if (!typed || (!emptyAllowed_ && !typed->isValid()))
        return;
    markUnreadable(false);
    if (*typed != date_) {
        date_ = *typed;
        Q_EMIT dateChanged(date_);
    }
}

bool DateBox::commit()
{
    const std::optional<QDate> typed = readDate(edit_->text());
    if (!typed || (!emptyAllowed_ && !typed->isValid())) {
        markUnreadable(true);
        return false;
    }
    setDate(*typed);
    return true;
}

void DateBox::markUnreadable(bool unreadable)
{
    if (unreadable == unreadable_)
        return;
    unreadable_ = unreadable;
    edit_->setStyleSheet(unreadable ? QStringLiteral("QLineEdit { color: #a00000; background: #ffe4e4; }")
                                    : QString());
    const QString why = unreadable ? QStringLiteral("Это не дата: введите её в виде ДД.ММ.ГГГГ") : QString();
    edit_->setToolTip(why);
    edit_->setAccessibleDescription(why);
}

void DateBox::showCalendar()
{
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("calendarPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("calendarWidget"));
    calendar->setGridVisible(true);
    readDaysAsDates(calendar);
    // An empty box opens at today's month.
    const QDate shown = date_.isValid() ? date_ : QDate::currentDate();
    calendar->setSelectedDate(shown);
    calendar->setCurrentPage(shown.year(), shown.month());
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::activated, this, [this, popup](const QDate& picked) {
        popup->close();
        edit_->setFocus(Qt::PopupFocusReason);
        setDate(picked);
    });
    connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

// Keys sent to the box are the text's; those the text leaves go on to the window.
void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (forwarding_) {
        event->ignore();
        return;
    }
    forwarding_ = true;
    QCoreApplication::sendEvent(edit_, event);
    forwarding_ = false;
    event->accept(); // went its way from the text already
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F4 ||
                (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
                showCalendar();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                commit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gv::card
