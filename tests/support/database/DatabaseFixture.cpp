#include "support/database/DatabaseFixture.h"

#include "content/InitialContent.h"
#include "platform/sql/Database.h"

#include <QTemporaryDir>

#include <map>

namespace gv::test {

namespace {

QString templateFile(database::Content content)
{
    static QTemporaryDir folder;
    static std::map<database::Content, QString> made;
    if (auto found = made.find(content); found != made.end())
        return found->second;
    const QString path = folder.filePath(content == database::Content::Working ? QStringLiteral("working.db")
                                                                               : QStringLiteral("sample.db"));
    TestApp maker;
    auto db = content::createDatabase(maker.state(), path, content);
    if (db == nullptr)
        throw std::runtime_error("the test database could not be made: " +
                                 maker.prompts().lastText().toStdString());
    db.reset();
    made.emplace(content, path);
    return path;
}

} // namespace

sql::Database& useDatabase(TestApp& app, database::Content content)
{
    const QString path = app.path(QStringLiteral("gv.mdb"));
    QFile::remove(path);
    if (!QFile::copy(templateFile(content), path))
        throw std::runtime_error("the test database could not be copied");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    app.state().mainDb = sql::Database::open(path);
    app.state().dbPath = QStringLiteral("gv.mdb");
    app.state().dbOpenedAtStart = true;
    return *app.state().mainDb;
}

qint64 SampleDatabaseFixture::addStudentLike(const QString& from, const QString& surname)
{
    const auto columnsBut = [&](const QString& table, const QStringList& leftOut) {
        QStringList names;
        for (const sql::ColumnInfo& column : db().columns(table))
            if (!leftOut.contains(column.name))
                names.append(column.name);
        return names.join(QStringLiteral(", ")).toStdString();
    };
    const std::string student = columnsBut(
        QStringLiteral("SPSTUD"), {QStringLiteral("ID"), QStringLiteral("FAM"), QStringLiteral("REGNOM"),
                                   QStringLiteral("DIPL"), QStringLiteral("PRIL")});
    const qint64 source = db().scalar("SELECT ID FROM SPSTUD WHERE FAM = ?", {from}).toLongLong();
    db().execute("INSERT INTO SPSTUD (FAM, REGNOM, " + student +
                     ") SELECT ?, 20000 + (SELECT max(ID) FROM SPSTUD), " + student +
                     " FROM SPSTUD WHERE ID = ?",
                 {surname, source});
    const qint64 added = db().lastInsertId();
    const std::string grade =
        columnsBut(QStringLiteral("EXAM"), {QStringLiteral("IDE"), QStringLiteral("ID")});
    db().execute("INSERT INTO EXAM (ID, " + grade + ") SELECT ?, " + grade + " FROM EXAM WHERE ID = ?",
                 {added, source});
    return added;
}

} // namespace gv::test
