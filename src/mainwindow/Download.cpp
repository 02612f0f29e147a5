#include "mainwindow/Download.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

namespace gv {

DownloadResult downloadFile(const QUrl& url, const QString& path, const QString& sha256, int timeoutMs)
{
    if (!url.isValid() || url.scheme() != QStringLiteral("https"))
        return {false,
                QStringLiteral("Адрес загрузки не задан или не защищен (нужен https): ") + url.toString()};

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();

    if (reply->error() != QNetworkReply::NoError)
        return {false, QStringLiteral("Не удалось загрузить файл: ") + reply->errorString()};
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return {false, QStringLiteral("Сервер не отдал файл.")};
    const QByteArray body = reply->readAll();
    const QVariant expectedLength = reply->header(QNetworkRequest::ContentLengthHeader);
    if (expectedLength.isValid() && expectedLength.toLongLong() != body.size())
        return {false, QStringLiteral("Файл загружен не полностью.")};
    if (!sha256.isEmpty() && QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() !=
                                 sha256.trimmed().toLower().toLatin1())
        return {false, QStringLiteral("Загруженный файл не совпадает с ожидаемой контрольной суммой.")};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        return {false, QStringLiteral("Не удалось записать файл ") + path + QStringLiteral(": ") +
                           file.errorString()};
    return {true, {}};
}

QString fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace gv
