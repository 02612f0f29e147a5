#include "spreadsheets/RegisterSettings.h"

#include "core/Log.h"
#include "core/WindowHost.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "core/lists/ValueListModel.h"
#include "platform/Prompts.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "service/Deployment.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gv::spreadsheets {

std::optional<RegisterConnection> storedConnection(AppState& app)
{
    const std::optional<sql::Row> row =
        app.db().first("SELECT HostName, token, version FROM OPTIONRCD ORDER BY IDORCD LIMIT 1");
    if (!row)
        return std::nullopt;
    RegisterConnection connection{row->text(u"HostName"), static_cast<int>(row->integer(u"version")), {}};
    const QString sealed = row->text(u"token");
    if (!sealed.isEmpty())
        connection.token =
            decryptSecret(sealed, secretKey(app.settings, app.paths.keyFile)).value_or(QString());
    return connection;
}

bool storeConnection(AppState& app, const RegisterConnection& connection)
{
    const QByteArray key = secretKey(app.settings, app.paths.keyFile);
    if (key.isEmpty())
        return false;
    const QString sealed = encryptSecret(connection.token, key);
    sql::Database& db = app.db();
    auto transaction = db.transaction();
    const QVariant id = db.scalar("SELECT IDORCD FROM OPTIONRCD ORDER BY IDORCD LIMIT 1");
    if (id.isNull())
        db.execute("INSERT INTO OPTIONRCD (HostName, token, version) VALUES (?1, ?2, ?3)",
                   {connection.hostName, sealed, connection.version});
    else
        db.execute("UPDATE OPTIONRCD SET HostName = ?1, token = ?2, version = ?3 WHERE IDORCD = ?4",
                   {connection.hostName, sealed, connection.version, id});
    transaction.commit();
    return true;
}

RegisterSettingsDialog::RegisterSettingsDialog(AppState& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("FrmOptionRCD"));
    setWindowTitle(QStringLiteral("Параметры подключения к реестру цифровых документов"));
    host_ = new QLineEdit(this);
    host_->setObjectName(QStringLiteral("Txt"));
    host_->setMaxLength(255);
    version_ = new QComboBox(this);
    version_->setObjectName(QStringLiteral("Cm1"));
    token_ = new QLineEdit(this);
    token_->setObjectName(QStringLiteral("Txt1"));
    token_->setEchoMode(QLineEdit::Password);
    token_->setMaxLength(150); // its cipher text must fit the column
    auto* note =
        new QLabel(QStringLiteral("Код доступа (ключ) генерируется самостоятельно в кабинете организации "
                                  "в разделе \"Данные организации\""),
                   this);
    note->setObjectName(QStringLiteral("Label3"));
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Адрес сервера (HOSTNAME)"), host_);
    form->addRow(QStringLiteral("Версия структуры пакета данных"), version_);
    form->addRow(QStringLiteral("Код доступа к API (ACCESS-TOKEN)"), token_);
    form->addRow(note);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* help = new QPushButton(QStringLiteral("Помощь"), this);
    help->setObjectName(QStringLiteral("cmdApply"));
    for (QPushButton* button : {cancel, help})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &RegisterSettingsDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        if (app_.windows)
            app_.windows->showManual();
    });

    FillCombo(app_, version_, lcRegisterApiVersions);
    try {
        if (const std::optional<RegisterConnection> stored = storedConnection(app_)) {
            host_->setText(stored->hostName);
            token_->setText(stored->token);
            const int at = version_->findData(stored->version, ValueListModel::ValueRole);
            version_->setCurrentIndex(at);
        }
    } catch (const sql::Error& error) {
        app_.log.failure(QStringLiteral("Параметры подключения не прочитаны: ") + error.message());
    }
    if (host_->text().isEmpty())
        host_->setText(Deployment::load(Deployment::fileOf(app_.paths)).registerService);
    if (version_->currentIndex() < 0 && version_->count() > 0)
        version_->setCurrentIndex(0);
}

void RegisterSettingsDialog::save()
{
    const std::pair<bool, std::pair<QWidget*, const char*>> checks[] = {
        {host_->text().isEmpty(), {host_, "Необходимо обязательно заполнить адрес сервера!"}},
        {version_->currentIndex() < 0,
         {version_, "Необходимо обязательно выбрать версию структуры отправляемого пакета!"}},
        {token_->text().isEmpty(), {token_, "Необходимо обязательно заполнить код доступа!"}},
    };
    for (const auto& [failed, where] : checks)
        if (failed) {
            app_.prompts.warn(QString::fromUtf8(where.second));
            where.first->setFocus();
            return;
        }
    try {
        if (!storeConnection(app_, {host_->text(), version_->currentData(ValueListModel::ValueRole).toInt(),
                                    token_->text()})) {
            app_.prompts.critical(
                QStringLiteral("Параметры подключения не сохранены: не удалось записать файл настроек ") +
                app_.settings.fileName() + u'.');
            return;
        }
    } catch (const sql::Error& error) {
        // The access code is never part of the message or the log.
        app_.log.failure(QStringLiteral("Параметры подключения не сохранены: ") + error.message());
        app_.prompts.critical(QStringLiteral("Параметры подключения не сохранены. ") + error.shown());
        return;
    }
    accept();
}

void showRegisterSettings(AppState& app, QWidget* parent)
{
    RegisterSettingsDialog dialog(app, parent);
    dialog.exec();
}

} // namespace gv::spreadsheets
