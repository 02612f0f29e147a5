#include "support/DamagedFiles.h"

#include "platform/sql/Database.h"

#include <QFile>

#include <stdexcept>

namespace gv::test {

void overwritePage(const QString& path, qint64 page, qint64 pageSize)
{
    QFile file(path);
    if (page < 1 || !file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * pageSize) ||
        file.write(QByteArray(static_cast<int>(pageSize), '\xa5')) != pageSize)
        throw std::runtime_error("the page could not be overwritten");
}

void overwriteFirstPage(const QString& path, const sql::Database& db, const QString& table)
{
    overwritePage(path,
                  db.scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?", {table})
                      .toLongLong(),
                  db.scalar("PRAGMA page_size").toLongLong());
}

} // namespace gv::test
