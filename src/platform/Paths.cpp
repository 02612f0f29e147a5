#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace gv {

Paths Paths::fromEnvironment()
{
    Paths paths;
    paths.programFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/gravelin");
    QDir().mkpath(paths.programFolder);
    QFile::setPermissions(paths.programFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/gravelin/resources");
    if (QDir(installed).exists()) {
        paths.resourcesFolder = QDir(installed).canonicalPath();
        paths.configFolder = QStringLiteral("/etc/gravelin");
    } else {
        paths.resourcesFolder = QStringLiteral(GV_RESOURCES_DIR);
    }
    return paths;
}

QString Paths::userKeyFile()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/gravelin/secret.key");
}

QString Paths::resolve(const QString& path) const
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir(programFolder).filePath(path);
}

QString Paths::resource(const QString& relative) const
{
    return QDir(resourcesFolder).filePath(relative);
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace gv
