#pragma once

// "Фильтр": the bounds of a book's registration numbers or of its issue period.

#include "books/BookQuery.h"

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace gv {
struct AppState;
}

namespace gv::books {

class FilterDialog : public QDialog
{
    Q_OBJECT
public:
    // `filterKind` 0: the number range, 1: the issue period. The bounds are read from and, on
    // "OK" or "Без фильтра", stored into `bounds`; "Отмена" clears the kind's bounds.
    FilterDialog(AppState& app, int kind, int filterKind, FilterBounds& bounds, QWidget* parent = nullptr);

    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QDateEdit* firstDay() const { return first_; }
    QDateEdit* lastDay() const { return last_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void acceptBounds();

    AppState& app_;
    int kind_;
    int filterKind_;
    FilterBounds& bounds_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QDateEdit* first_ = nullptr;
    QDateEdit* last_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace gv::books
