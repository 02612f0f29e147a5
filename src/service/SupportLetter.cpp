#include "service/SupportLetter.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/SettingsCatalogue.h"
#include "platform/CommandTips.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/TextBoxes.h"
#include "platform/sql/Database.h"
#include "service/MailChecks.h"
#include "service/OpenDatabase.h"
#include "service/ProgramUpdate.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <atomic>

namespace gv {

namespace {

const QString kTitle = QStringLiteral("Письмо в техническую поддержку");
const QString kSendFailed = QStringLiteral("При отправке сообщения произошла ошибка");
const QString kEmailCaption = QStringLiteral("! Эл. почта для обратной связи");
const QString kPhoneCaption = QStringLiteral("! Телефон для обратной связи");
// A stalled sending is given up after this long without a byte moving; a slow one goes on.
constexpr int kStallSeconds = 60;

QLabel* buddyLabel(const QString& caption, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

} // namespace

SupportLetter::SupportLetter(AppState& app, Deployment deployment, QWidget* parent)
    : QDialog(parent), app_(app), deployment_(std::move(deployment)), stallSeconds_(kStallSeconds)
{
    setObjectName(QStringLiteral("frmTPmail"));
    setWindowTitle(kTitle);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (parent)
        setWindowIcon(parent->windowIcon());

    auto* frame = new QGroupBox(QStringLiteral("Заполните форму обращения"), this);
    auto* grid = new QGridLayout(frame);
    int row = 0;
    auto addLine = [&](QLineEdit*& edit, const char* name, QLabel** labelOut, const QString& caption) {
        edit = new QLineEdit(frame);
        edit->setObjectName(QString::fromLatin1(name));
        QLabel* label = buddyLabel(caption, edit, frame);
        if (labelOut)
            *labelOut = label;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, 3);
    };
    addLine(subject_, "Text1", nullptr, QStringLiteral("! Тема сообщения"));
    addLine(fullName_, "Text4", nullptr, QStringLiteral("! Ваши фамилия, имя, отчество"));
    byEmail_ = new QRadioButton(QStringLiteral("Получить ответ по эл. почте"), frame);
    byEmail_->setObjectName(QStringLiteral("Option1_0"));
    byPhone_ = new QRadioButton(QStringLiteral("Получить ответ по телефону"), frame);
    byPhone_->setObjectName(QStringLiteral("Option1_1"));
    grid->addWidget(byEmail_, row, 1);
    grid->addWidget(byPhone_, row++, 2, 1, 2);
    addLine(contact_, "Text5", &contactLabel_, kEmailCaption);
    contactLabel_->setObjectName(QStringLiteral("Label5"));
    const QString site = deployment_.siteUrl.trimmed();
    addLine(login_, "Text6", &loginLabel_,
            QStringLiteral("! Логин для входа на сайт") + (site.isEmpty() ? QString() : u' ' + site));
    text_ = new QPlainTextEdit(frame);
    text_->setObjectName(QStringLiteral("Text2"));
    tabMovesOn(text_);
    grid->addWidget(buddyLabel(QStringLiteral("! Текст сообщения"), text_, frame), row, 0, Qt::AlignTop);
    grid->addWidget(text_, row++, 1, 1, 3);
    auto* filesLabel = new QLabel(QStringLiteral("Файлы вложения"), frame);
    grid->addWidget(filesLabel, row++, 1, 1, 3);
    for (int i = 0; i < 3; ++i) {
        Slot& slot = slots_[i];
        slot.name = new QLineEdit(frame);
        slot.name->setObjectName(QStringLiteral("Text3_%1").arg(i));
        slot.name->setReadOnly(true);
        slot.name->setAccessibleName(QStringLiteral("Файл вложения %1").arg(i + 1));
        auto* choose = new QPushButton(QStringLiteral("..."), frame);
        choose->setAutoDefault(false); // Enter in a field sends the letter, it does not choose a file
        choose->setObjectName(QStringLiteral("Command1_%1").arg(i));
        choose->setAccessibleName(QStringLiteral("Выбрать файл %1").arg(i + 1));
        auto* clear = new QPushButton(frame);
        clear->setAutoDefault(false);
        clear->setObjectName(QStringLiteral("Command2_%1").arg(i));
        clear->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear"),
                                        style()->standardIcon(QStyle::SP_DialogDiscardButton)));
        setCommandTip(clear, QStringLiteral("Очистить файл %1").arg(i + 1));
        connect(choose, &QPushButton::clicked, this, [this, i] { chooseFile(i); });
        connect(clear, &QPushButton::clicked, this, [this, i] { clearSlot(i); });
        auto* line = new QHBoxLayout;
        line->addWidget(slot.name, 1);
        line->addWidget(choose);
        line->addWidget(clear);
        grid->addLayout(line, row++, 1, 1, 3);
    }
    grid->setColumnStretch(1, 1);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("Ok"));
    cancelButton_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton_->setObjectName(QStringLiteral("Cancel"));
    okButton_->setAutoDefault(false);
    okButton_->setDefault(true);
    cancelButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &SupportLetter::send);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(640, 520)));

    subject_->setText(productName());
    const UserSettings settings(app_);
    fullName_->setText(settings.text(setting::mailTPNaim));
    (settings.number(setting::mailOrTelTPmail) != 0 ? byPhone_ : byEmail_)->setChecked(true);
    connect(byEmail_, &QRadioButton::toggled, this, &SupportLetter::replyChoiceChanged);
    replyChoiceChanged();
    contact_->setText(settings.text(setting::mailTPmail));
    login_->setText(settings.text(setting::mailTPlogin));
    text_->setFocus();
    opened_ = typed();
}

SupportLetter::~SupportLetter() = default;

void SupportLetter::reject()
{
    if (typed() != opened_ &&
        !app_.prompts.confirm(QStringLiteral("Закрыть письмо? Набранный текст не будет отправлен."), kTitle,
                              Answer::No))
        return;
    QDialog::reject();
}

bool SupportLetter::byEmail() const
{
    return byEmail_->isChecked();
}

void SupportLetter::replyChoiceChanged()
{
    contactLabel_->setText(byEmail() ? kEmailCaption : kPhoneCaption);
}

void SupportLetter::chooseFile(int i)
{
    const QString chosen = app_.prompts.openFileName({.caption = kTitle,
                                                      .folder = UserSettings(app_).text(setting::frmMAILFile),
                                                      .filter = QStringLiteral("Все файлы (*)")});
    if (chosen.isNull())
        return;
    Slot& slot = slots_[i];
    if (chosen.trimmed().isEmpty()) {
        slot.name->clear();
        slot.path.clear();
        return;
    }
    const QFileInfo info(chosen);
    UserSettings(app_).setText(setting::frmMAILFile, info.absolutePath());
    slot.name->setText(info.fileName());
    slot.path = info.absoluteFilePath();
}

void SupportLetter::clearSlot(int i)
{
    Slot& slot = slots_[i];
    if (slot.name->text().isEmpty())
        return;
    if (app_.prompts.confirm(QStringLiteral("Очистить поле?"), {}, Answer::No)) {
        slot.name->clear();
        slot.path.clear();
    }
}

QString SupportLetter::letterText() const
{
    return QStringList{QStringLiteral("Программа: ") + productName() + QStringLiteral(" Версии:") +
                           programVersion(),
                       QStringLiteral("ФИО пользователя: ") + fullName_->text(),
                       QStringLiteral("Логин пользователя: ") + login_->text(),
                       (byEmail() ? QStringLiteral("Эл. почта для обратной связи: ")
                                  : QStringLiteral("Телефон для обратной связи: ")) +
                           contact_->text(),
                       QStringLiteral("Текст сообщения: "),
                       text_->toPlainText()}
        .join(QStringLiteral("\r\n"));
}

QString SupportLetter::typed() const
{
    QString all = subject_->text() + u'\n' + letterText();
    for (const Slot& slot : slots_)
        all += u'\n' + slot.path;
    return all;
}

QStringList SupportLetter::attachments() const
{
    QStringList files;
    for (const Slot& slot : slots_)
        if (!slot.path.isEmpty() && QFileInfo::exists(slot.path))
            files.append(slot.path);
    for (const QString& log : {app_.log.backupPath(), app_.log.filePath()})
        if (QFileInfo::exists(log))
            files.append(log);
    return files;
}

// The open database goes as a copy made through the database itself, which keeps its lock.
QString SupportLetter::sendable(const QString& path)
{
    if (!isOpenDatabase(app_, path))
        return path;
    if (!copies_)
        copies_ = std::make_unique<QTemporaryDir>();
    QString copy = QDir(copies_->path()).filePath(QFileInfo(path).fileName());
    QFile::remove(copy);
    app_.db().backupTo(copy);
    return copy;
}

bool SupportLetter::checkFields()
{
    const std::pair<QWidget*, QString> required[] = {
        {subject_, QStringLiteral("! Тема сообщения")},
        {fullName_, QStringLiteral("! Ваши фамилия, имя, отчество")},
        {contact_, contactLabel_->text()},
        {login_, loginLabel_->text()},
        {text_, QStringLiteral("! Текст сообщения")},
    };
    for (const auto& [field, caption] : required) {
        const QString value = field == text_ ? text_->toPlainText() : static_cast<QLineEdit*>(field)->text();
        if (value.trimmed().isEmpty()) {
            app_.prompts.warn(QStringLiteral("Необходимо обязательно заполнить поле \"") + caption +
                              QStringLiteral("\"."));
            field->setFocus();
            return false;
        }
    }
    for (const Slot& slot : slots_) {
        if (!slot.path.isEmpty() && !QFileInfo::exists(slot.path)) {
            if (app_.prompts.ask(
                    QStringLiteral("Некоторых приложенных файлов не обнаружено на вашем компьютере. "
                                   "Продолжить отправку без них?"),
                    Buttons::YesNo, {}, Icon::Warning) != Answer::Yes)
                return false;
            break;
        }
    }
    if (byEmail()) {
        QString reason;
        isValidEmailAddress(contact_->text(), reason);
        if (!reason.isEmpty()) {
            app_.prompts.warn(
                QStringLiteral("Сообщение не отправлено. Введенная электронная почта некорректна. ") +
                reason);
            contact_->setFocus();
            return false;
        }
    } else if (!isValidPhone(contact_->text())) {
        app_.prompts.warn(QStringLiteral("Сообщение не отправлено. Введенный номер телефона некорректен. "));
        contact_->setFocus();
        return false;
    }
    return true;
}

void SupportLetter::saveFields()
{
    UserSettings settings(app_);
    settings.setText(setting::mailTPNaim, fullName_->text());
    settings.setText(setting::mailTPmail, contact_->text());
    settings.setText(setting::mailTPlogin, login_->text());
    settings.setText(setting::mailOrTelTPmail, byEmail() ? QStringLiteral("0") : QStringLiteral("1"));
    app_.settings.sync();
}

void SupportLetter::send()
{
    if (!checkFields())
        return;
    app_.log.write(QStringLiteral("Отправка письма в ТП"));
    net::MailMessage message{
        .to = deployment_.supportMailbox, .subject = subject_->text(), .text = letterText()};
    for (const QString& path : attachments())
        message.attachments.append(sendable(path));

    okButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    const QString waiting = QStringLiteral("Подождите, идет отправка письма в техническую поддержку");
    app_.showStatus(waiting);
    // The letter goes on a thread of its own, so that the window stays drawn and the user can stop a
    // sending that an uplink makes long; a stop is heard at the next byte, or when the server answers.
    QProgressDialog progress(waiting, QStringLiteral("Отмена"), 0, 0, this);
    progress.setObjectName(QStringLiteral("frmTPmailProgress"));
    progress.setWindowTitle(kTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.show();
    std::atomic<qint64> sent = 0;
    std::atomic<qint64> total = 0;
    std::atomic<bool> cancelled = false;
    const net::MailTransfer transfer{.stallSeconds = stallSeconds_, .progress = [&](qint64 now, qint64 all) {
                                         sent = now;
                                         total = all;
                                         return !cancelled;
                                     }};
    net::MailResult result;
    std::unique_ptr<QThread> sender(QThread::create(
        [&] { result = net::sendMail(deployment_.mail, message, transfer, deployment_.tls); }));
    QEventLoop untilSent;
    connect(sender.get(), &QThread::finished, &untilSent, &QEventLoop::quit);
    connect(&progress, &QProgressDialog::canceled, &untilSent, [&] {
        cancelled = true;
        progress.show(); // it stays until the sending has stopped
        progress.setLabelText(QStringLiteral("Отмена отправки письма..."));
        progress.setCancelButton(nullptr);
    });
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, &progress, [&] {
        if (total > 0 && !cancelled) {
            progress.setMaximum(1000);
            progress.setValue(static_cast<int>(sent * 1000 / total));
            progress.setLabelText(
                QStringLiteral("Отправлено %1 из %2 КБ").arg(sent / 1024).arg(total / 1024));
        }
    });
    ticks.start(100);
    sender->start();
    untilSent.exec();
    sender->wait();
    disconnect(&progress, &QProgressDialog::canceled, nullptr, nullptr); // closing it emits that too
    progress.close();
    if (cancelled && !result.sent())
        result.status = net::MailResult::Status::Cancelled;
    okButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
    copies_.reset();
    saveFields();
    report(result);
}

// The keys of the sending account that are empty, as the message names them.
QString SupportLetter::missingMailKeys() const
{
    QStringList mail;
    if (deployment_.mail.server.isEmpty())
        mail.append(QStringLiteral("Server"));
    if (deployment_.mail.mailbox.isEmpty())
        mail.append(QStringLiteral("Mailbox"));
    if (deployment_.mail.password.isEmpty())
        mail.append(QStringLiteral("Password (или SealedPassword и KeyFile)"));
    QStringList keys;
    if (!mail.isEmpty())
        keys.append(QStringLiteral("[Mail] ") + mail.join(QStringLiteral(", ")));
    if (deployment_.supportMailbox.trimmed().isEmpty())
        keys.append(QStringLiteral("[Support] Mailbox"));
    return keys.join(QStringLiteral(" и "));
}

void SupportLetter::report(const net::MailResult& result)
{
    using Status = net::MailResult::Status;
    if (result.status != Status::Sent)
        app_.log.write(QStringLiteral("Письмо в ТП не отправлено: ") + result.error);
    const QString obstacle =
        obstacleText(result.obstacle, QStringLiteral("[Mail] Server"), deployment_.mail.server,
                     QStringLiteral("smtps:// или smtp://"), deployment_.tls, result.error);
    if (!obstacle.isEmpty()) {
        app_.showStatus(kSendFailed);
        app_.prompts.warn((result.status == Status::NotConfigured
                               ? QStringLiteral("Отправка писем в техническую поддержку не настроена: ")
                               : QStringLiteral("При отправке сообщения произошла ошибка: ")) +
                          obstacle);
        return;
    }
    switch (result.status) {
    case Status::Sent:
        app_.prompts.inform(
            QStringLiteral("Сообщение успешно отправлено. Ждите ответа на указанную вами почту. "
                           "Срок ответа на обращения составляет от 1 до 3 рабочих дней."));
        app_.showStatus(QStringLiteral("Сообщение успешно отправлено"));
        accept();
        return;
    case Status::Unreachable:
        if (result.timedOut) {
            // The network carried the connection: it is the server that kept silent.
            app_.prompts.warn(QStringLiteral("При отправке сообщения произошла ошибка: почтовый сервер ") +
                              deployment_.mail.server.toDisplayString() +
                              QStringLiteral(" (значение [Mail] Server в файле deployment.ini) не ответил за "
                                             "%1 с. Повторите попытку позже.")
                                  .arg(stallSeconds_));
            app_.showStatus(kSendFailed);
            return;
        }
        app_.prompts.warn(
            QStringLiteral("При отправке сообщения произошла ошибка. Проверьте интернет соединение "
                           "или повторите попытку позже."));
        app_.showStatus(kSendFailed);
        return;
    case Status::NotConfigured:
        app_.showStatus(kSendFailed);
        if (deployment_.mailPasswordUnsealed)
            app_.prompts.warn(QStringLiteral("Отправка писем в техническую поддержку не настроена: пароль "
                                             "[Mail] SealedPassword в файле deployment.ini не открывается "
                                             "ключом из файла [Mail] KeyFile."));
        else
            app_.prompts.warn(notConfigured(
                QStringLiteral("Отправка писем в техническую поддержку не настроена"), missingMailKeys()));
        return;
    case Status::Deferred:
        app_.showStatus(kSendFailed);
        app_.prompts.warn(
            QStringLiteral("Превышен лимит отправок сообщений в техническую поддержку. Попробуйте позже."));
        return;
    case Status::Refused:
        app_.showStatus(kSendFailed);
        app_.prompts.warn(QStringLiteral("SMTP сервер ответил отказом"));
        return;
    case Status::Cancelled:
        app_.showStatus(QStringLiteral("Отправка письма отменена"));
        return;
    case Status::AttachmentUnreadable:
        app_.showStatus(kSendFailed);
        app_.prompts.warn(
            QStringLiteral("Произошел сбой при отправке. Не удается отправить сообщение, так как "
                           "приложенный файл занят другим процессом."));
        return;
    }
}

} // namespace gv
