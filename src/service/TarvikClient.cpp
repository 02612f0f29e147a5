#include "service/TarvikClient.h"

#include <QGuiApplication>
#include <QStringList>

namespace gv {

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
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const net::HttpsResult result =
        net::postForm(address, fields, timeoutSeconds > 0 ? timeoutSeconds : 150, tls);
    QGuiApplication::restoreOverrideCursor();
    TarvikReply reply;
    if (result.ok())
        reply.text = QString::fromUtf8(result.body);
    else if (result.status == net::HttpsResult::Status::Unreachable)
        reply.error = TarvikReply::Error{kServerUnreachable, result.error};
    else
        reply.error = TarvikReply::Error{result.code, result.error, result.obstacle};
    return reply;
}

} // namespace gv
