#pragma once

// "Печатная форма": which columns a printout prints. One check box per offered caption, the
// running number first; the choice is kept per list in the user's settings.

#include "core/AppState.h"
#include "core/SettingsCatalogue.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace gv::spreadsheets {

// The offer: position 0 the running number, then the printable columns in sheet order (a book's
// grade columns one by one). An empty caption gets no box.
QStringList columnOffer(const QStringList& captions);

// Which offered positions are printed, from the chooser's result (one character per box, in
// position order): a position without a box is not printed, a missing character prints, "0" does not.
std::vector<bool> printedPositions(const QStringList& offer, const QString& mask);

class ColumnChooser : public QDialog
{
    Q_OBJECT
public:
    ColumnChooser(AppState& app, QStringList offer, SettingKey key, QWidget* parent = nullptr);

    // One character per box, in position order.
    QString mask() const;
    int page() const { return page_; }

private:
    void layOutPage();
    void turnPage(int step);
    int lastPage() const;
    void setAll(bool checked);
    void accept() override;

    AppState& app_;
    QStringList offer_;
    SettingKey key_;
    QGroupBox* frame_ = nullptr;
    std::vector<QCheckBox*> boxes_; // per position; null where the caption is empty
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    int page_ = 0;
};

// Shows the chooser modally; the mask on "OK", nothing when cancelled.
std::optional<QString> chooseColumns(AppState& app, const QStringList& offer, const SettingKey& key,
                                     QWidget* parent);

} // namespace gv::spreadsheets
