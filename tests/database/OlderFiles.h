#pragma once

#include "platform/sql/Database.h"

#include <QFile>
#include <QString>

#include <functional>

namespace gv::database::test {

// Writes a file as an older program left it: the base tables only (their creation statements
// passed through `edit`, so that a test can change one declaration), one organisation row with
// the given stamp, and what `fill` adds. The file is closed again.
void writeOlderFile(const QString& path, const QString& stamp,
                    const std::function<void(sql::Database&)>& fill = {},
                    const std::function<QString(QString)>& edit = {});

// Every row of every table as text, for comparing two states of a file.
QString contentsOf(const sql::Database& db, const QStringList& skipFields = {});

QByteArray bytesOf(const QString& path);

} // namespace gv::database::test
