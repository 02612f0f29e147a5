#include "service/RegisterConnection.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "platform/Prompts.h"
#include "platform/Secrets.h"
#include "platform/sql/Database.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gv {

RegisterConnectionDialog::RegisterConnectionDialog(AppState& app, const QString& defaultAddress,
                                                   std::function<void()> showManual, QWidget* parent)
    : QDialog(parent), app_(app), address_(new QLineEdit), version_(new QComboBox), token_(new QLineEdit)
{
    setObjectName(QStringLiteral("FrmOptionRCD"));
    setWindowTitle(QStringLiteral("Параметры подключения к реестру цифровых документов"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    address_->setObjectName(QStringLiteral("Txt"));
    version_->setObjectName(QStringLiteral("Cm1"));
    token_->setObjectName(QStringLiteral("Txt1"));
    token_->setMaxLength(255);
    address_->setMaxLength(255);
    address_->setMinimumWidth(360);

    auto* form = new QFormLayout;
    auto label = [](const char* name, const QString& text, QWidget* buddy) {
        auto* shown = new QLabel(text);
        shown->setObjectName(QString::fromLatin1(name));
        shown->setBuddy(buddy);
        return shown;
    };
    form->addRow(label("Label1", QStringLiteral("Адрес сервера (HOSTNAME)"), address_), address_);
    form->addRow(label("Label4", QStringLiteral("Версия структуры пакета данных"), version_), version_);
    form->addRow(label("Label2", QStringLiteral("Код доступа к API (ACCESS-TOKEN)"), token_), token_);
    auto* note = new QLabel(QStringLiteral("Код доступа (ключ) генерируется самостоятельно в кабинете "
                                           "организации в разделе \"Данные организации\""));
    note->setObjectName(QStringLiteral("Label3"));
    note->setWordWrap(true);
    form->addRow(note);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* help = new QPushButton(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("cmdApply"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [showManual = std::move(showManual)] {
        if (showManual)
            showManual();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FillCombo(app_, version_, lcRegisterApiVersions);
    try {
        if (const auto row =
                app_.db().first("SELECT HostName, token, version FROM OPTIONRCD ORDER BY IDORCD")) {
            address_->setText(row->text(u"HostName"));
            // A code sealed by another user's key (or stored in the clear by an older file) is typed again.
            if (const auto token = decryptSecret(row->text(u"token"), secretKey(app_.settings)))
                token_->setText(*token);
            version_->setCurrentIndex(
                version_->findData(row->integer(u"version"), ValueListModel::ValueRole));
        }
    } catch (const sql::Error& error) {
        app_.log.failure(QStringLiteral("Параметры реестра цифровых документов: ") + error.message());
    }
    if (address_->text().isEmpty())
        address_->setText(defaultAddress);
    if (version_->currentIndex() < 0 && version_->count() > 0)
        version_->setCurrentIndex(0);
}

bool RegisterConnectionDialog::refuse(const QString& text, QWidget* focus)
{
    app_.prompts.show({.text = text, .icon = Icon::Warning});
    focus->setFocus();
    return false;
}

void RegisterConnectionDialog::accept()
{
    if (address_->text().isEmpty()) {
        refuse(QStringLiteral("Необходимо обязательно заполнить адрес сервера!"), address_);
        return;
    }
    if (version_->currentIndex() < 0) {
        refuse(QStringLiteral("Необходимо обязательно выбрать версию структуры отправляемого пакета!"),
               version_);
        return;
    }
    if (token_->text().isEmpty()) {
        refuse(QStringLiteral("Необходимо обязательно заполнить код доступа!"), token_);
        return;
    }
    const sql::Params values{address_->text(), encryptSecret(token_->text(), secretKey(app_.settings)),
                             version_->currentData(ValueListModel::ValueRole)};
    try {
        auto transaction = app_.db().transaction();
        const QVariant id = app_.db().scalar("SELECT MIN(IDORCD) FROM OPTIONRCD");
        if (id.isNull())
            app_.db().execute("INSERT INTO OPTIONRCD (HostName, token, version) VALUES (?, ?, ?)", values);
        else
            app_.db().execute("UPDATE OPTIONRCD SET HostName = ?, token = ?, version = ? WHERE IDORCD = ?",
                              {values[0], values[1], values[2], id});
        transaction.commit();
    } catch (const sql::Error& error) {
        // Not silently lost: the user sees it and the dialog stays open.
        app_.log.failure(QStringLiteral("Параметры реестра цифровых документов: ") + error.message());
        app_.prompts.warn(QStringLiteral("Параметры не сохранены: ") + error.message());
        return;
    }
    QDialog::accept();
}

} // namespace gv
