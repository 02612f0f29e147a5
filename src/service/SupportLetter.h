#pragma once

#include "service/Deployment.h"

#include <QDialog>
#include <QTemporaryDir>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace gv {

struct AppState;

// The letter to the support desk: subject, name, answer channel with its address, login, text and up
// to three files; the program's logs go with it.
class SupportLetter : public QDialog
{
    Q_OBJECT
public:
    SupportLetter(AppState& app, Deployment deployment, QWidget* parent = nullptr);
    ~SupportLetter() override;

    // The labelled lines of the letter, as they are sent.
    QString letterText() const;
    // Full paths in the letter's order: the chosen files that exist, then the two logs that exist.
    QStringList attachments() const;
    void send();
    // How long a sending that moves no byte is waited for before it is given up.
    void setStallSeconds(int seconds) { stallSeconds_ = seconds; }
    // Esc, "Отмена" and the close button: a letter with what the user typed asks first.
    void reject() override;

private:
    struct Slot
    {
        QLineEdit* name = nullptr;
        QString path;
    };

    void chooseFile(int slot);
    void clearSlot(int slot);
    void replyChoiceChanged();
    bool byEmail() const;
    QString typed() const; // what the user can change, to tell whether anything was
    bool checkFields();
    void saveFields();
    void report(const net::MailResult& result);
    QString missingMailKeys() const;
    QString sendable(const QString& path);

    AppState& app_;
    Deployment deployment_;
    QString opened_; // the letter's lines and files as it opened
    int stallSeconds_;
    QLineEdit* subject_ = nullptr;
    QLineEdit* fullName_ = nullptr;
    QRadioButton* byEmail_ = nullptr;
    QRadioButton* byPhone_ = nullptr;
    QLabel* contactLabel_ = nullptr;
    QLineEdit* contact_ = nullptr;
    QLabel* loginLabel_ = nullptr;
    QLineEdit* login_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    std::array<Slot, 3> slots_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::unique_ptr<QTemporaryDir> copies_; // copies of the open database chosen as an attachment
};

} // namespace gv
