#include "service/ProgramUpdate.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/ProgramVersion.h"
#include "core/SettingsCatalogue.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "service/Deployment.h"
#include "service/TarvikClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cmath>
#include <limits>

namespace gv {

namespace {

const QString kUpdater = QStringLiteral("Update.exe");
const QString kTemplates2023 = QStringLiteral("Шаблоны 2023");
const QString kUserTemplates = QStringLiteral("Шаблоны пользователя");
const QString kFailedFirstLine =
    QStringLiteral("Не удалось обновить программу! Проверьте интернет-подключение.");
const QString kNotDone = QStringLiteral("Обновление не выполнено.");
const QString kImpossible = QStringLiteral("Обновление невозможно.");
const QString kCancelled = QStringLiteral("Отменено пользователем.");

struct Account
{
    QString login;
    QString password; // sealed, as stored
    bool complete() const { return !login.isEmpty() && !password.isEmpty(); }
};

Account storedAccount(const AppState& app)
{
    const UserSettings settings(app);
    return {settings.text(setting::ServiceLogin), settings.text(setting::ServicePassword)};
}

// The given parts joined by blanks, a bracketed one only when it holds something: an empty
// deployment value leaves no gap and no "()" behind.
QString given(const QString& part, const QString& bracketed)
{
    QStringList parts;
    if (!part.isEmpty())
        parts.append(part);
    if (!bracketed.isEmpty())
        parts.append(u'(' + bracketed + u')');
    return parts.isEmpty() ? QString() : u' ' + parts.join(u' ');
}

QString accountQuestion(const Deployment& d)
{
    QStringList contacts;
    if (!d.salesPhone.isEmpty())
        contacts.append(QStringLiteral("телефон ") + d.salesPhone);
    if (!d.salesEmail.isEmpty())
        contacts.append(QStringLiteral("электронная почта ") + d.salesEmail);
    return QStringLiteral("Для автоматического получения обновлений программе необходимо авторизоваться. "
                          "Пожалуйста, введите логин и пароль для доступа к личному кабинету сайта") +
           given(d.siteName, d.siteUrl) +
           QStringLiteral(". С помощью логина и пароля программа сможет автоматически получать обновления. "
                          "Логин и пароль был выслан Вам в письме после заполнения формы заказа или после "
                          "регистрации на сайте. Вы можете восстановить пароль на сайте автоматически, либо "
                          "связаться с отделом продаж") +
           given(d.makerName, contacts.join(QStringLiteral(", "))) +
           QStringLiteral(". \"Да\" - ввести, \"Нет\" - отмена обновления программы.");
}

// Asks for the account until both values are stored, at most 100 times; false when declined.
bool askForAccount(AppState& app, const Deployment& d, const OrganisationCardOpener& openCard,
                   Account& account)
{
    for (int asked = 0; asked < 100 && !account.complete(); ++asked) {
        if (!app.prompts.confirm(accountQuestion(d)))
            return false;
        if (openCard)
            openCard();
        account = storedAccount(app);
    }
    return account.complete();
}

// Copies `from` into `to`, replacing files of the same name; the first failure is the answer.
QString copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return QStringLiteral("не создана папка ") + to;
    if (!QFileInfo(from).isDir())
        return {};
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return QStringLiteral("не создана папка ") + target;
            continue;
        }
        if (QFileInfo::exists(target) && !QFile::remove(target))
            return QStringLiteral("не заменён файл ") + target;
        if (!QFile::copy(path, target))
            return QStringLiteral("не скопирован файл ") + path;
    }
    return {};
}

void showReplyFailure(AppState& app, const QString& text)
{
    app.prompts.critical(text);
    app.showStatus(kNotDone);
}

} // namespace

QString productName()
{
    return applicationTitle();
}

QString programVersion()
{
    return QString::fromLatin1(kProgramVersionText);
}

void refreshUpdater(const Paths& paths)
{
    const QDir folder(paths.programFolder);
    const QString fresh = folder.filePath(QStringLiteral("WinSys/") + kUpdater);
    if (!QFileInfo(fresh).isFile())
        return;
    const QString target = folder.filePath(kUpdater);
    const QString staged = target + QStringLiteral(".new");
    QFile::remove(staged);
    if (!QFile::copy(fresh, staged))
        return;
    QFile::remove(target);
    if (!QFile::rename(staged, target))
        QFile::remove(staged);
}

int updateTimeout(const QString& stored)
{
    // The leading number, as the numeric value of a text: blanks, a sign, digits, one decimal point.
    const QString text = stored.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    bool point = false;
    while (end < text.size() && (text[end].isDigit() || (text[end] == u'.' && !point))) {
        point = point || text[end] == u'.';
        ++end;
    }
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min())
        return 150;
    const int rounded = static_cast<int>(std::nearbyint(value)); // the default mode rounds half to even
    return rounded == 0 ? 150 : rounded;
}

QString updateRefusalMessage(const QString& reply, const QString& serviceAddress)
{
    if (!reply.startsWith(QStringLiteral("N|")))
        return kFailedFirstLine + QStringLiteral("\nСообщение: ") + reply;
    QString message = reply.mid(2);
    message.remove(QStringLiteral("Ошибка запроса о возможности отправки пакета на сервере ") +
                   serviceAddress + QStringLiteral(". Проверьте интернет-подключение."));
    message = kFailedFirstLine + QStringLiteral("\nСообщение: ") + message;
    message.remove(QStringLiteral("\r\nОтправка невозможна."));
    return message;
}

void updateProgram(AppState& app, const Deployment& deployment, const OrganisationCardOpener& openCard)
{
    app.progName = productName();
    if (deployment.updateService.isEmpty()) {
        app.prompts.warn(notConfigured(QStringLiteral("Обновление программы не настроено"),
                                       QStringLiteral("[Update] ServiceUrl")));
        app.showStatus(kImpossible);
        return;
    }
    const QDir folder(app.paths.programFolder);
    const QString updater = folder.filePath(kUpdater);
    if (!QFileInfo::exists(updater)) {
        app.prompts.warn(QStringLiteral("Автоматическое обновление программы невозможно, так как в папке с "
                                        "программой не найден файл Update.exe. Установите программу снова "
                                        "поверх в ту же папку вручную."));
        app.showStatus(kImpossible);
        return;
    }

    Account account = storedAccount(app);
    if (!askForAccount(app, deployment, openCard, account)) {
        app.showStatus(kCancelled);
        return;
    }
    const UserSettings settings(app);
    // A password that cannot be deciphered is sent empty, as the updater's fourth argument is.
    const QString password = settings.servicePassword().value_or(QString());
    const int timeout = updateTimeout(settings.text(setting::ServiceTimeout));

    const QString service = deployment.updateService.toString();
    const TarvikReply reply = makeRequestTarvik(
        deployment.updateService, timeout, QStringLiteral("mode=\rprog=\rlogin=\rpassw="),
        QStringLiteral("getUpdate\r") + app.progName + u'\r' + account.login + u'\r' + password,
        deployment.tls);
    if (reply.error) {
        // This program has no connection library of its own to blame: the failure is named.
        const QString obstacle = obstacleText(reply.error->obstacle, QStringLiteral("[Update] ServiceUrl"),
                                              deployment.updateService, QStringLiteral("https://"),
                                              deployment.tls, reply.error->description);
        const QString text =
            reply.error->number == kServerUnreachable
                ? QStringLiteral("Не удалось обновить программу!\nОшибка соединения с сервером ") + service +
                      QStringLiteral(". Сервер не доступен. Пожалуйста, обратитесь в службу технической "
                                     "поддержки.\nКод ошибки: 797 - Сервер недоступен.")
            : !obstacle.isEmpty()
                ? QStringLiteral("Не удалось обновить программу: ") + obstacle
                : QStringLiteral("Не удалось обновить программу!\nОшибка соединения с сервером ") + service +
                      QStringLiteral(": ") + reply.error->description + u'.';
        app.log.write(QStringLiteral("Обновление программы: нет ответа сервиса (") +
                      reply.error->description + u')');
        app.prompts.critical(text);
        app.showStatus(kImpossible);
        return;
    }
    if (reply.unreadable) {
        app.log.write(QStringLiteral("Обновление программы: ответ сервиса не является текстом"));
        showReplyFailure(app, QStringLiteral("Не удалось обновить программу!\nОтвет сервера ") + service +
                                  QStringLiteral(" не является текстом и не может быть прочитан."));
        return;
    }
    if (reply.text.isEmpty()) {
        showReplyFailure(app, kFailedFirstLine);
        return;
    }
    if (reply.text.toUpper() != u"Y") {
        showReplyFailure(app, updateRefusalMessage(reply.text, service));
        return;
    }

    const QString backup = folder.filePath(kUserTemplates);
    const bool wanted = app.prompts.confirm(
        QStringLiteral("Внимание! После обновления программы шаблоны в папке ") + app.progName + u'/' +
        kTemplates2023 +
        QStringLiteral(" заменятся на актуальные.\n\nВаши шаблоны будут расположены по пути: ") + backup +
        QStringLiteral("\n\nСделать резервную копию шаблонов?"));
    if (wanted) {
        const QString failure = copyTree(folder.filePath(kTemplates2023), backup);
        if (!failure.isEmpty()) {
            app.log.write(QStringLiteral("Резервная копия шаблонов не сделана: ") + failure);
            app.prompts.critical(QStringLiteral("Резервная копия шаблонов не сделана: ") + failure +
                                 QStringLiteral(".\nОбновление отменено, чтобы не потерять ваши шаблоны."));
            app.showStatus(kNotDone);
            return;
        }
    }

    app.log.write(QStringLiteral("Обновление программы"));
    if (!app.desktop.startDetached(updater,
                                   {app.progName, QDir::toNativeSeparators(app.paths.programFolder),
                                    account.login, password, QCoreApplication::applicationFilePath()})) {
        // The user asked for the update and would otherwise wait for an updater that never came.
        app.log.write(QStringLiteral("Программа обновления не запущена: ") + updater);
        app.prompts.critical(QStringLiteral("Не удалось обновить программу: программа обновления ") +
                             QDir::toNativeSeparators(updater) +
                             QStringLiteral(" не запускается. Установите программу снова поверх в ту же "
                                            "папку вручную."));
        app.showStatus(kNotDone);
    }
}

} // namespace gv
