#pragma once

// The date box of every card: a text box that takes a date typed whole ("01.07.2024" or "01072024"),
// pasted or picked from its calendar, and shows an empty date as an empty box. Text that reads as no
// date is kept as typed and marked, so that the card can refuse it rather than store another day.

#include <QDate>
#include <QWidget>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace gv::card {

// The date the text spells: dd.MM.yyyy with one or two digits for the day and month and any of
// ". , / -" between them, or the eight digits ddMMyyyy. A null date for an empty text; none for
// text that is no date.
std::optional<QDate> readDate(const QString& text);

class DateBox : public QWidget
{
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr, const QDate& date = {});

    // The last date the box took; null for an empty box. Text that is no date leaves it as it was.
    QDate date() const { return date_; }
    // Shows the date, or an empty box for a null one; a change is signalled.
    void setDate(const QDate& date);
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    // The typed text reads as no date.
    bool unreadable() const { return unreadable_; }
    // A box that must hold a date (a period's bound) takes an emptied text as no date.
    void setEmptyAllowed(bool allowed) { emptyAllowed_ = allowed; }
    // Takes the typed text: a date is shown in full, other text is marked. False for text that is no date.
    bool commit();
    void showCalendar();

Q_SIGNALS:
    // A date set, typed, pasted or picked that differs from the one shown before.
    void dateChanged(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void textEdited(const QString& text);
    void markUnreadable(bool unreadable);

    QLineEdit* edit_;
    QToolButton* button_;
    QDate date_;
    bool unreadable_ = false;
    bool forwarding_ = false;
    bool emptyAllowed_ = true;
};

} // namespace gv::card
