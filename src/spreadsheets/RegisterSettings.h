#pragma once

// "Параметры подключения к реестру цифровых документов": the service's address, the version of the
// data package and the access code, kept in the one row of OPTIONRCD. The access code is masked on
// screen, kept enciphered with the user's own key and never written to the log.

#include "core/AppState.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace gv::spreadsheets {

struct RegisterConnection
{
    QString hostName;
    int version = 0;
    QString token;
};

// The stored settings, the access code deciphered ("" when it cannot be). Throws sql::Error.
std::optional<RegisterConnection> storedConnection(AppState& app);
// Writes the one row, adding it when there is none; false, writing nothing, when the settings file
// cannot keep the key that seals the access code. Throws sql::Error.
bool storeConnection(AppState& app, const RegisterConnection& connection);

class RegisterSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    RegisterSettingsDialog(AppState& app, QWidget* parent = nullptr);

private:
    void save();

    AppState& app_;
    QLineEdit* host_ = nullptr;
    QComboBox* version_ = nullptr;
    QLineEdit* token_ = nullptr;
};

void showRegisterSettings(AppState& app, QWidget* parent);

} // namespace gv::spreadsheets
