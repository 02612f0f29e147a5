#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QListWidget;

namespace gv::card {

// "Вставка символов": quotation marks and the markup tags that printouts turn into signs.
class SymbolPicker : public QDialog
{
    Q_OBJECT

public:
    SymbolPicker(int lastIndex, QWidget* parent = nullptr);
    std::optional<QString> chosen() const { return chosen_; }
    int chosenRow() const { return chosenRow_; }

private:
    void choose();

    QListWidget* list_;
    std::optional<QString> chosen_;
    int chosenRow_ = -1;
};

// Shows the picker modally; the chosen text, or nullopt when nothing was chosen. `lastIndex` is the
// row chosen last in this run, preselected and updated.
std::optional<QString> pickSymbol(QWidget* parent, int& lastIndex);

} // namespace gv::card
