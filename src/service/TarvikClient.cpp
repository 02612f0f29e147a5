#include "service/TarvikClient.h"

#include "platform/Prompts.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QStringDecoder>
#include <QStringList>
#include <QThread>

#include <memory>

namespace gv {

namespace {

// The body as text, or nothing when it is no text: bytes that are not UTF-8, or control characters
// that no reply of the service holds.
std::optional<QString> readable(const QByteArray& body)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (utf8.hasError())
        return std::nullopt;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n' && c != u'\t')
            return std::nullopt;
    return text;
}

// The request runs on a thread of its own: the windows stay drawn, and a progress window that takes
// no input keeps commands from starting meanwhile.
net::HttpsResult postWhileShowingProgress(const QUrl& address, const QList<QPair<QString, QString>>& fields,
                                          int timeoutSeconds, const net::Tls& tls)
{
    net::HttpsResult result;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { result = net::postForm(address, fields, timeoutSeconds, tls); }));
    QProgressDialog progress(QStringLiteral("Подождите, идет обращение к серверу ") + address.host() +
                                 QStringLiteral("..."),
                             QString(), 0, 0, QApplication::activeWindow());
    progress.setObjectName(QStringLiteral("frmServiceProgress"));
    progress.setWindowTitle(applicationTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    QEventLoop untilAnswered;
    QObject::connect(worker.get(), &QThread::finished, &untilAnswered, &QEventLoop::quit);
    // Esc would hide it while the request still runs.
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, &QProgressDialog::show);
    progress.show();
    worker->start();
    untilAnswered.exec();
    worker->wait();
    QObject::disconnect(&progress, &QProgressDialog::canceled, nullptr, nullptr);
    progress.close();
    return result;
}

} // namespace

TarvikReply makeRequestTarvik(const QUrl& address, int timeoutSeconds, const QString& names,
                              const QString& values, const net::Tls& tls)
{
    const QStringList nameList = names.split(u'\r');
    const QStringList valueList = values.split(u'\r');
    QList<QPair<QString, QString>> fields;
    for (qsizetype i = 0; i < nameList.size(); ++i) {
        QString name = nameList[i];
        if (name.endsWith(u'='))
            name.chop(1);
        fields.append({name, i < valueList.size() ? valueList[i] : QString()});
    }
    const net::HttpsResult result =
        postWhileShowingProgress(address, fields, timeoutSeconds > 0 ? timeoutSeconds : 150, tls);
    TarvikReply reply;
    if (result.ok()) {
        const std::optional<QString> text = readable(result.body);
        reply.unreadable = !text;
        reply.text = text.value_or(QString());
    } else if (result.status == net::HttpsResult::Status::Unreachable) {
        reply.error = TarvikReply::Error{
            .number = kServerUnreachable, .description = result.error, .timedOut = result.timedOut};
    } else {
        reply.error = TarvikReply::Error{
            .number = result.code, .description = result.error, .obstacle = result.obstacle};
    }
    return reply;
}

} // namespace gv
