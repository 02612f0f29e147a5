#pragma once

// "Параметры печати": the document kind of the caller's family, its template, the blank numbers,
// the drawn blank and the group run. The list windows and the registration books open it.

#include "printing/BlankRegister.h"
#include "printing/DocumentKinds.h"

#include "core/AppState.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gv::printing {

struct PrintRequest
{
    int PrintFormKind = 0; // 0, or the form chosen from the caller's print menu (kind + 1)
    int DocumentKind = 0;  // the caller's family; -1 from the students list
    bool ShowCertificateOption = false;
    qint64 CurrentRecordId = 0;
    std::vector<qint64> ShownOrder; // the caller's list as it shows its students; empty: the list's own order
    QWidget* parent = nullptr;
};

// Shows the dialog modally; does nothing without a student.
void showPrintDialog(AppState& app, const PrintRequest& request);

class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    PrintDialog(AppState& app, const PrintRequest& request);

    int chosenKind() const { return kind_; }
    bool honours() const { return honours_; }

private:
    void buildWidgets();
    void layOutKinds();
    void listTemplates();
    void chooseKind(int kind);
    void fillBlankNumbers(int kind);
    void checkTemplateBox();
    void warnKeepBackground();
    void chooseTemplateFile();
    // Warns of a template name in the box that leads out of the templates folder.
    bool refuseOutsideTemplate();
    void openTemplate();
    void tuneTemplate();
    void print();
    // Asks once whether to number the group's students who hold no registration number of the
    // family's document; false: print nothing. Leaves in `withoutNumber` those still without one.
    bool offerNumbers(std::vector<qint64>& withoutNumber);
    void takeBoxes();
    void showBoxes();
    QString templatePath() const;
    int storedNumber(const QString& key) const;

    AppState& app_;
    PrintRequest request_;
    BlankRegister blanks_;
    BlankBoxes boxes_;
    bool honours_ = false;
    bool activating_ = false;
    int kind_ = 0;
    // The student, kind and template whose data the user has already confirmed in this dialog.
    QString confirmed_;

    QLabel* titleLabel_ = nullptr;
    QLineEdit* titleBox_ = nullptr;
    QLabel* supplementLabel_ = nullptr;
    QLineEdit* supplementBox_ = nullptr;
    QGroupBox* kindsFrame_ = nullptr;
    std::array<QRadioButton*, kindCount> kindButtons_{};
    QPushButton* tuneButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QComboBox* templateBox_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QLabel* messageLine_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QCheckBox* groupRun_ = nullptr;
    QCheckBox* keepBackground_ = nullptr;
};

} // namespace gv::printing
