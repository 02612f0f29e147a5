#include "mainwindow/PasswordDialogs.h"

#include "core/AppState.h"
#include "platform/Prompts.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QStorageInfo>

namespace gv {

namespace {

const QString user = QStringLiteral("User");

QLineEdit* passwordEdit()
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("txtPassword"));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// OK, Отмена and Помощь in a row, as every password dialog has them.
QHBoxLayout* dialogButtons(QDialog* dialog, const QString& okText, const std::function<void()>& onOk,
                           const std::function<void()>& onHelp)
{
    auto* ok = new QPushButton(okText);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* help = new QPushButton(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("cmdApply"));
    QObject::connect(ok, &QPushButton::clicked, dialog, onOk);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(help, &QPushButton::clicked, dialog, onHelp);
    auto* row = new QHBoxLayout;
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    return row;
}

void fixedDialog(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setModal(true);
}

// The one row of every password dialog, "Введите пароль:" and the field, above its buttons.
void layOutPasswordDialog(QDialog* dialog, QLineEdit* password, const QString& okText,
                          const std::function<void()>& onOk, const std::function<void()>& showManual)
{
    fixedDialog(dialog);
    auto* caption = new QLabel(QStringLiteral("Введите пароль:"));
    caption->setObjectName(QStringLiteral("lblLabels"));
    caption->setBuddy(password);
    auto* form = new QHBoxLayout;
    form->addWidget(caption);
    form->addWidget(password, 1);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addLayout(dialogButtons(dialog, okText, onOk, [showManual] {
        if (showManual)
            showManual();
    }));
    password->setFocus();
}

bool helpKey(QKeyEvent* event, const std::function<void()>& showManual)
{
    if (event->key() != Qt::Key_F1)
        return false;
    event->accept();
    if (showManual)
        showManual();
    return true;
}

} // namespace

PasswordDialog::PasswordDialog(AppState& state, Mode mode, std::function<void()> showManual, QWidget* parent)
    : QDialog(parent), state_(state), mode_(mode), showManual_(std::move(showManual)),
      password_(passwordEdit())
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(applicationTitle());
    layOutPasswordDialog(
        this, password_, QStringLiteral("OK"), [this] { confirm(); }, showManual_);
}

void PasswordDialog::keyPressEvent(QKeyEvent* event)
{
    if (!helpKey(event, showManual_))
        QDialog::keyPressEvent(event);
}

void PasswordDialog::retry()
{
    password_->setFocus();
    password_->selectAll();
}

void PasswordDialog::confirm()
{
    const QString typed = password_->text().trimmed();
    if (mode_ == Mode::StartUp) {
        if (verifyPassword(typed, state_.settings.text(user, QStringLiteral("Passw")))) {
            ok_ = true;
            accept();
            return;
        }
        state_.prompts.show(
            {.text = QStringLiteral("Неверный пароль, введите заново!"), .icon = Icon::Critical});
        retry();
        return;
    }

    PasswordConfirmation confirmation(showManual_, this);
    if (confirmation.exec() != QDialog::Accepted) {
        retry(); // nothing is stored on a cancel
        return;
    }
    if (confirmation.password().trimmed() != typed) {
        state_.prompts.show({.text = QStringLiteral("Повторный ввод неверен."), .icon = Icon::Critical});
        retry();
        return;
    }
    const QVariant former = state_.settings.value(user, QStringLiteral("Passw"));
    state_.settings.setValue(user, QStringLiteral("Passw"),
                             typed.isEmpty() ? QString() : hashPassword(typed));
    if (!state_.settings.sync()) {
        // The former password stays in force, in this run as in the file.
        if (former.isValid())
            state_.settings.setValue(user, QStringLiteral("Passw"), former);
        else
            state_.settings.remove(user, QStringLiteral("Passw"));
        state_.prompts.critical(QStringLiteral("Пароль не сохранен: не удалось записать файл настроек ") +
                                state_.settings.fileName() + u'.');
        reject();
        return;
    }
    state_.prompts.inform(QStringLiteral("Пароль ") +
                          (typed.isEmpty() ? QStringLiteral("снят.") : QStringLiteral("установлен.")));
    ok_ = true;
    accept();
}

PasswordConfirmation::PasswordConfirmation(std::function<void()> showManual, QWidget* parent)
    : QDialog(parent), showManual_(std::move(showManual)), password_(passwordEdit())
{
    setObjectName(QStringLiteral("frmLogin2"));
    setWindowTitle(QStringLiteral("Подтверждение пароля"));
    layOutPasswordDialog(
        this, password_, QStringLiteral("ОК"), [this] { accept(); }, showManual_);
}

QString PasswordConfirmation::password() const
{
    return password_->text();
}

void PasswordConfirmation::keyPressEvent(QKeyEvent* event)
{
    if (!helpKey(event, showManual_))
        QDialog::keyPressEvent(event);
}

LoginDialog::LoginDialog(AppState& state, std::function<void()> showManual, QWidget* parent)
    : QDialog(parent), state_(state), showManual_(std::move(showManual)), login_(new QLineEdit),
      password_(passwordEdit())
{
    setObjectName(QStringLiteral("frmLoginMulti"));
    setWindowTitle(applicationTitle());
    fixedDialog(this);
    login_->setObjectName(QStringLiteral("txtLogin"));
    login_->setText(state.settings.text(user, QStringLiteral("Login"), QStringLiteral("Администратор")));

    auto* frame = new QGroupBox(QStringLiteral("Введите данные для входа"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Пользователь:"), login_);
    form->addRow(QStringLiteral("Пароль:"), password_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(dialogButtons(
        this, QStringLiteral("OK"),
        [this] {
            state_.settings.setValue(user, QStringLiteral("Login"), login_->text());
            accept();
        },
        [this] {
            if (showManual_)
                showManual_();
        }));
}

QString LoginDialog::userName() const
{
    return login_->text();
}

QString LoginDialog::password() const
{
    return password_->text();
}

void LoginDialog::keyPressEvent(QKeyEvent* event)
{
    if (!helpKey(event, showManual_))
        QDialog::keyPressEvent(event);
}

QStringList DriveDialog::drives()
{
    QStringList result;
    const QString home = QDir::homePath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly() || root == QStringLiteral("/"))
            continue;
        // Removable disks are mounted below /media or /run/media; other system mounts are left out.
        if (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/")) ||
            root.startsWith(QStringLiteral("/mnt/")))
            result.append(root);
    }
    result.append(home);
    return result;
}

DriveDialog::DriveDialog(AppState& state, const QString& drive, QWidget* parent)
    : QDialog(parent), state_(state), list_(new QComboBox)
{
    setObjectName(QStringLiteral("frmDrive"));
    setWindowTitle(QStringLiteral("Выбор диска"));
    fixedDialog(this);
    list_->setObjectName(QStringLiteral("Drive1"));
    list_->addItems(drives());
    if (const int index = list_->findText(drive); !drive.isEmpty() && index >= 0)
        list_->setCurrentIndex(index);

    auto* frame = new QGroupBox(QStringLiteral("Выберите диск:"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(list_);
    list_->setAccessibleName(QStringLiteral("Выберите диск:"));

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, [this] {
        const QString chosen = list_->currentText();
        if (chosen.isEmpty() || !QDir(chosen).exists()) {
            state_.prompts.warn(
                QStringLiteral("Выбранный диск не существует, либо не готов носитель. Выберите "
                               "другой диск или нажмите Отмена."));
            return;
        }
        selected_ = chosen;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
}

} // namespace gv
