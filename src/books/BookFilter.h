#pragma once

// "Фильтр": the bounds of a book's registration numbers or of its issue period.

#include "books/BookQuery.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace gv {
struct AppState;
}

namespace gv::card {
class DateBox;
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
    card::DateBox* firstDay() const { return first_; }
    card::DateBox* lastDay() const { return last_; }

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
    card::DateBox* first_ = nullptr;
    card::DateBox* last_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace gv::books
