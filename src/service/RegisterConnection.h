#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;

namespace gv {

struct AppState;

// The connection settings of the register of digital documents, kept in the one row of OPTIONRCD.
// The access code is stored sealed with the user's secret key, never in the clear.
class RegisterConnectionDialog : public QDialog
{
    Q_OBJECT
public:
    RegisterConnectionDialog(AppState& app, const QString& defaultAddress, std::function<void()> showManual,
                             QWidget* parent = nullptr);

    // The checks in order; on success the row is written and the dialog closes.
    void accept() override;

private:
    bool refuse(const QString& text, QWidget* focus);

    AppState& app_;
    QLineEdit* address_;
    QComboBox* version_;
    QLineEdit* token_;
};

} // namespace gv
