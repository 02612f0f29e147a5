#pragma once

// The widgets of a field model: one label and one editor per field, in a grid that scrolls when the
// card is larger than the screen. Editors carry the control names of their kind and field number
// ("Text1_3", "Cm1_0"), so that tests and the card's commands find them.

#include "recordcard/FieldModel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace gv::card {

// "Text1_3": the array of the kind, the family's infix ("KZ", "f4") and the field number.
QString controlName(FieldKind kind, int index, const QString& infix = {});

// Both cards stand their fields in columns of this many rows.
constexpr int fieldsPerColumn = 21;

struct FormOptions
{
    QString infix;         // the control family of a tab ("KZ", "f4", "f5"); empty for the first
    int rowsPerColumn = 0; // fields then continue in the next column; 0: one column
    // From this field on the rows and columns count again from the first, for a second page of
    // fields that is shown in place of the first; -1: none.
    int restartAt = -1;
};

class FieldForm : public QWidget
{
    Q_OBJECT

public:
    explicit FieldForm(FieldModel& model, QWidget* parent = nullptr, FormOptions options = {});

    FieldModel& model() { return model_; }
    QWidget* editor(int index) const { return editors_.at(index); }
    QLabel* label(int index) const { return labels_.at(index); }
    // Hides every widget of the field, for a form that shows a part of its model.
    void hideField(int index);
    // The field whose editor holds `widget` (or is it); -1 when none.
    int fieldOf(const QWidget* widget) const;
    // The field that has the focus, -1 when none.
    int activeField() const;
    void focusField(int index, bool selectAll = true);
    // A list field's typed text becomes the matching item, or is cleared (on leaving it, and before saving).
    void matchList(int index);
    struct Selection
    {
        int start = 0;
        int length = 0;
    };
    // The selection of a text box or of a list's edit part; nullopt for other editors.
    std::optional<Selection> selection(int index) const;
    QString selectedText(int index) const;
    // Puts `text` in place of the selection (or of `at`), with the caret after it, and gives the
    // field the focus. Only text boxes and lists take text.
    void insertText(int index, const QString& text, std::optional<Selection> at = std::nullopt);
    void setBrowseHandler(std::function<void(int)> handler) { browseHandler_ = std::move(handler); }
    // Where Enter in the last field goes; by default the next widget of the window.
    void setFocusAfterLast(QWidget* widget) { afterLast_ = widget; }
    // Wraps long captions until the form is no wider than this, where it can.
    void fitWidth(int width);
    // A form of one command (the search): Enter runs it, as Ctrl+Enter does, instead of moving on.
    void setEnterAccepts(bool accepts) { enterAccepts_ = accepts; }

Q_SIGNALS:
    void fieldLeft(int index);
    void accepted(); // Ctrl+Enter, or Enter where the form is set so

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeEditor(int index);
    void showValue(int index);
    void showEnabled(int index);
    void showItems(int index);
    void showLength(int index);
    void focusNext(int index);
    QWidget* makeYearArrows(int index);
    void stepYear(int index, int step);

    FieldModel& model_;
    FormOptions options_;
    std::vector<QWidget*> editors_;
    std::vector<QLabel*> labels_;
    std::vector<QPushButton*> browse_;
    std::vector<QWidget*> yearArrows_;
    std::vector<bool> typed_;
    std::function<void(int)> browseHandler_;
    QWidget* afterLast_ = nullptr;
    bool enterAccepts_ = false;
    int fittedWidth_ = -1;
    int syncing_ = 0;
    int leaving_ = -1;
};

} // namespace gv::card
