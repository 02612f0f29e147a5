#pragma once

// The student card on screen: five tabs over the editor's four field sets.

#include "studentcard/StudentEditor.h"

#include <QDialog>

#include <array>

class QPushButton;
class QTabWidget;

namespace gv::card {
class FieldForm;
}

namespace gv::student {

class StudentCardDialog : public QDialog
{
    Q_OBJECT

public:
    StudentCardDialog(AppState& app, const CardRequest& request, const RegisterFill* fill,
                      QWidget* parent = nullptr);
    ~StudentCardDialog() override;

    // False when the card cannot open (its row is gone); the reason was shown.
    bool loaded() const { return loaded_; }
    StudentEditor& editor() { return editor_; }
    // The form of a tab: 0 personal data, 1 documents, 2 to 4 the register tabs.
    card::FieldForm& form(int tab) { return buildForm(tab); }
    QTabWidget& tabs() { return *tabs_; }
    const CardResult& result() const { return result_; }

    // The OK command; false when it stopped and the card stays open.
    bool save();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    card::FieldForm& buildForm(int tab);
    void tabChanged(int tab);
    void focusField(const FieldRef& where);
    card::FieldForm* activeForm();

    AppState& app_;
    StudentEditor editor_;
    QTabWidget* tabs_ = nullptr;
    std::array<card::FieldForm*, 5> forms_{};
    QPushButton* ok_ = nullptr;
    QPushButton* fill_ = nullptr;
    QPushButton* medical_ = nullptr;
    QPushButton* retraining_ = nullptr;
    QPushButton* certificate_ = nullptr;
    CardResult result_;
    bool loaded_ = false;
    bool shown_ = false;
};

// The tab that shows a field of a set.
int tabOf(TabSet set, int field);

} // namespace gv::student
