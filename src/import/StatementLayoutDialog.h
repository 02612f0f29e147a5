#pragma once

#include "import/StatementLayout.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace gv {
struct AppState;
}

namespace gv::import {

// Where the user tells how a grade statement is laid out and which sheet holds it. OK saves the
// layout to the settings; the readers take it from there.
class StatementLayoutDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome { Confirmed, Cancelled, Closed };

    StatementLayoutDialog(AppState& app, const QStringList& sheetNames, std::function<void()> showManual,
                          QWidget* parent = nullptr);
    Outcome outcome() const { return outcome_; }

protected:
    // Esc cancels like "Отмена"; the frame's close keeps the layout saved before.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void confirm();
    QLineEdit* numberField(const QString& objectName, const QString& text);

    AppState& app_;
    QComboBox* sheet_ = nullptr;
    QLineEdit* firstRow_ = nullptr;
    QLineEdit* lastRow_ = nullptr;
    QLineEdit* nameColumn_ = nullptr;
    QLineEdit* disciplineRow_ = nullptr;
    QLineEdit* firstColumn_ = nullptr;
    QLineEdit* lastColumn_ = nullptr;
    QCheckBox* threeColumns_ = nullptr;
    QCheckBox* addStudents_ = nullptr;
    QCheckBox* twoColumns_ = nullptr;
    QCheckBox* addDisciplines_ = nullptr;
    QCheckBox* clearGrades_ = nullptr;
    Outcome outcome_ = Outcome::Closed;
    bool closing_ = false;
};

// Shows the dialog: the confirmed layout, the one saved before when the window was closed by its
// frame, none when cancelled.
std::optional<StatementLayout> askStatementLayout(AppState& app, const QStringList& sheetNames,
                                                  std::function<void()> showManual, QWidget* parent);

} // namespace gv::import
