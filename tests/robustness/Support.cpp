#include "Support.h"

#include "platform/sql/Database.h"
#include "printing/TemplateStore.h"
#include "support/Office.h"
#include "support/TestApp.h"
#include "support/database/DatabaseFixture.h"

#include "printing/Fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace gv::test {

namespace {

// The folder and everything in it, for `apply` to change.
void forEachEntry(const QString& folder, const std::function<void(const QByteArray& path, bool isDir)>& apply)
{
    apply(QFile::encodeName(folder), true);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        apply(QFile::encodeName(path), entries.fileInfo().isDir() && !entries.fileInfo().isSymLink());
    }
}

} // namespace

WorkerRun runWorker(const QString& operation, const QString& folder, int killAfterMs)
{
    const QString home = folder + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QDir().mkpath(folder + QStringLiteral("/tmp"));
    QDir().mkpath(folder + QStringLiteral("/config"));
    const bool faulted = operation.contains(u':');
    // The worker runs a fault as nobody, which must own what it reads and writes.
    if (faulted && geteuid() == 0)
        forEachEntry(folder,
                     [](const QByteArray& path, bool) { (void)lchown(path.constData(), 65534, 65534); });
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
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    if (faulted) {
        forEachEntry(folder, [](const QByteArray& path, bool isDir) {
            if (geteuid() == 0)
                (void)lchown(path.constData(), 0, 0);
            chmod(path.constData(), isDir ? 0700 : 0600);
        });
    }
    return run;
}

void copyDatabase(database::Content content, const QString& path, const QString& update)
{
    TestApp maker;
    useDatabase(maker, content);
    if (!update.isEmpty())
        maker.state().db().execute(update.toStdString());
    maker.state().db().backupTo(path);
}

void prepareGroupPrint(const QString& folder)
{
    TestApp maker;
    sql::Database& db = useDatabase(maker);
    printing::test::addSmallCollege(db);
    db.execute("UPDATE INF SET reestr = -1");
    for (int kind : {0, 1}) {
        const qint64 receipt = printing::test::addReceipt(db, kind, 1);
        for (int n = 1; n <= 5; ++n)
            printing::test::addBlank(db, receipt, QStringLiteral("12345%1 00000%2").arg(kind).arg(n));
    }
    db.backupTo(folder + QStringLiteral("/gv.mdb"));
    const QDir templates(shippedTemplates());
    QDir().mkpath(folder + QStringLiteral("/Шаблоны"));
    for (const QString& name : templates.entryList(QDir::Files))
        QFile::copy(templates.filePath(name), folder + QStringLiteral("/Шаблоны/") + name);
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
