#include "Support.h"

#include "platform/sql/Database.h"
#include "printing/TemplateStore.h"
#include "support/Office.h"
#include "support/TestApp.h"
#include "support/database/DatabaseFixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace gv::test {

WorkerRun runWorker(const QString& operation, const QString& folder, int killAfterMs)
{
    const QString home = folder + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QDir().mkpath(folder + QStringLiteral("/tmp"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("TMPDIR"), folder + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(GV_ROBUSTNESS_WORKER), {operation, folder});
    WorkerRun run;
    if (!process.waitForStarted())
        return run;
    if (killAfterMs >= 0 && !process.waitForFinished(killAfterMs)) {
        process.kill();
        run.killed = true;
    }
    process.waitForFinished(120000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

// Per group, the grade and practice counts of each of its students: a plan copy changes a group
// whole or not at all.
std::map<qint64, QString> groupGrades(const sql::Database& db)
{
    std::map<qint64, QString> groups;
    for (const sql::Row& row : db.select(
             "SELECT SPSTUD.IDG, SPSTUD.ID, (SELECT count(*) FROM EXAM WHERE EXAM.ID = SPSTUD.ID) AS grades, "
             "(SELECT count(*) FROM EXAM_PRAK WHERE EXAM_PRAK.ID = SPSTUD.ID) AS practice "
             "FROM SPSTUD ORDER BY SPSTUD.IDG, SPSTUD.ID"))
        groups[row.integer(u"IDG")] +=
            QStringLiteral("%1:%2/%3 ").arg(row.text(u"ID"), row.text(u"grades"), row.text(u"practice"));
    return groups;
}

// The shipped templates, made once.
const QString& shippedTemplates()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        TestApp maker;
        useDatabase(maker);
        maker.state().office = &sharedSuite();
        maker.state().templatesFolder = dir.path();
        printing::installTemplates(maker.state());
        return true;
    }();
    static const QString path = made ? dir.path() : QString();
    return path;
}

} // namespace gv::test
