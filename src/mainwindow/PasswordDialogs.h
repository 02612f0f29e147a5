#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QComboBox;

namespace gv {

struct AppState;

// The start-up password: checked at start, set or removed from the main window. The setting
// "Passw" holds a salted hash; both entries are compared without blanks at either end.
class PasswordDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { StartUp, SetPassword };
    PasswordDialog(AppState& state, Mode mode, std::function<void()> showManual, QWidget* parent = nullptr);

    // True once the right start-up password was entered.
    bool ok() const { return ok_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();
    void retry();

    AppState& state_;
    Mode mode_;
    std::function<void()> showManual_;
    QLineEdit* password_;
    bool ok_ = false;
};

// The second entry of a new password.
class PasswordConfirmation : public QDialog
{
    Q_OBJECT
public:
    PasswordConfirmation(std::function<void()> showManual, QWidget* parent = nullptr);
    QString password() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> showManual_;
    QLineEdit* password_;
};

// A user name and a password handed to the caller; the name is remembered.
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    LoginDialog(AppState& state, std::function<void()> showManual, QWidget* parent = nullptr);
    QString userName() const;
    QString password() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppState& state_;
    std::function<void()> showManual_;
    QLineEdit* login_;
    QLineEdit* password_;
};

// A mounted volume chosen for a copy of the database. `drive` preselects one (when it exists).
class DriveDialog : public QDialog
{
    Q_OBJECT
public:
    DriveDialog(AppState& state, const QString& drive, QWidget* parent = nullptr);
    // The chosen volume's root path; empty after Cancel.
    QString selectedDrive() const { return selected_; }
    // The volumes offered: removable and other writable mounts, the user's home last.
    static QStringList drives();

private:
    AppState& state_;
    QComboBox* list_;
    QString selected_;
};

} // namespace gv
