#pragma once

// The record card of every table but the students: a new row, an existing one or a copy.

#include "core/AppState.h"
#include "core/HandOver.h"
#include "recordcard/CardStore.h"

#include <QDialog>

#include <memory>

namespace gv::card {

class FieldForm;

class RecordCardDialog : public QDialog
{
    Q_OBJECT

public:
    RecordCardDialog(AppState& app, const CardRequest& request, ListProvider lists,
                     QWidget* parent = nullptr);
    ~RecordCardDialog() override;

    // False when the card cannot open (its row is gone); the reason was shown.
    bool loaded() const { return loaded_; }
    FieldModel& model() { return store_->model(); }
    FieldForm& form() { return *form_; }
    const CardResult& result() const { return result_; }

    // The OK command: check, write, close. False when refused or failed; the card stays open.
    bool save();
    void reject() override; // Esc, "Отмена" and the close box

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refuse(const Refusal& refusal);
    void browse(int index);
    bool confirmDiscard();

    AppState& app_;
    std::unique_ptr<CardStore> store_;
    FieldForm* form_ = nullptr;
    CardResult result_;
    bool loaded_ = false;
    bool refusing_ = false;
};

// Opens the card modally and answers what was saved. A refused request (a blank added by hand, a
// copied receipt) warns and answers no save.
CardResult showRecordCard(AppState& app, const CardRequest& request, ListProvider lists = {});

} // namespace gv::card
