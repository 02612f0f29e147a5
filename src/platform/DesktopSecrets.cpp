#include "platform/DesktopSecrets.h"

#include <QEventLoop>
#include <QFileInfo>

#include <qt6keychain/keychain.h>

namespace gv {

namespace {

const QString service = QStringLiteral("gravelin");

// Without an address the bus library would try to launch a bus of its own.
bool sessionBusKnown()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// Runs the job to its end; the store may ask the user to unlock it meanwhile.
void finish(QKeychain::Job& job, const QString& name)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plain copy in a settings file
    job.setKey(name);
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.start();
    if (!done)
        loop.exec();
}

} // namespace

DesktopSecret readDesktopSecret(const QString& name)
{
    if (!sessionBusKnown())
        return {};
    QKeychain::ReadPasswordJob job(service);
    finish(job, name);
    switch (job.error()) {
    case QKeychain::NoError:
        return {DesktopSecret::State::Found, job.binaryData()};
    case QKeychain::EntryNotFound:
        return {DesktopSecret::State::Missing, {}};
    default:
        return {};
    }
}

bool writeDesktopSecret(const QString& name, const QByteArray& value)
{
    if (!sessionBusKnown())
        return false;
    QKeychain::WritePasswordJob job(service);
    job.setBinaryData(value);
    finish(job, name);
    return job.error() == QKeychain::NoError;
}

} // namespace gv
