#pragma once

#include <QString>

namespace gv {

// Where the program keeps its files. `programFolder` is the user's own data folder
// ($XDG_DATA_HOME/gravelin): relative paths such as "gv.mdb" resolve there.
struct Paths
{
    QString programFolder;
    QString resourcesFolder; // shipped, read-only: classifiers, template sources, pages, manual
    // The administrator's deployment.ini: /etc/gravelin when installed (kept over upgrades), the
    // project root in a build.
    QString configFolder = QStringLiteral(GV_RESOURCES_DIR "/..");
    // The key that seals the secrets the program keeps, where no desktop secret store answers: apart
    // from the settings and from the database, in $XDG_STATE_HOME/gravelin (Secrets.h).
    QString keyFile = userKeyFile();

    static Paths fromEnvironment();
    static QString userKeyFile();

    QString resolve(const QString& path) const; // absolute paths stay as they are
    QString resource(const QString& relative) const;
};

// Writes `data` under a temporary name beside `path` and renames it over `path`.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

} // namespace gv
