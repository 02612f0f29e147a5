#pragma once

#include "platform/office/Suite.h"

#include <QDir>
#include <QTemporaryDir>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace gv::test {

// One suite for the whole test executable, since starting it costs seconds. It ends when the tests end.
office::Suite& sharedSuite();
// Another, whose text templates are filled over the bridge instead of inside it: both ways must give
// the same documents.
office::Suite& bridgedSuite();

// A folder whose path holds Cyrillic letters, a blank, "#" and "%".
class AwkwardFolder
{
public:
    AwkwardFolder() { QDir(dir_.path()).mkpath(name()); }
    static QString name() { return QStringLiteral("Документы #1 %20 итог"); }
    QString path() const { return dir_.filePath(name()); }
    QString file(const QString& fileName) const { return path() + u'/' + fileName; }
    QStringList entries() const
    {
        return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
};

} // namespace gv::test
