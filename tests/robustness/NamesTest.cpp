// Names that look like markup, formulas, format codes or paths stay names.
#include "printing/PrintRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gv::test {
namespace {

TEST(AwkwardNames, MakeFilesInsideTheChosenFolder)
{
    const QString longest = QString(100, QChar(u'Щ')) + QChar(u' ') + QString(100, QChar(u'ё')) +
                            QChar(u' ') + QString(100, QChar(u'ж'));
    const QString names[] = {
        QStringLiteral("О'Брайен \"Джон\""), QStringLiteral("100% отличник"),
        QStringLiteral("<b>Иванов</b>"),     QStringLiteral("=1+1"),
        QStringLiteral("../../Иванов"),      QStringLiteral(".."),
        QStringLiteral("Петров\\..\\x"),     longest,
    };
    QTemporaryDir dir;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString base = printing::safeFileName(name);
        EXPECT_FALSE(base.contains(u'/') || base.contains(u'\\') || base == QStringLiteral(".."));
        for (int copy = 0; copy < 2; ++copy) {
            const QString path = printing::firstFreeName(dir.path(), base, QStringLiteral("doc"));
            EXPECT_EQ(QFileInfo(path).absolutePath(), dir.path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::NewOnly)) << file.errorString().toStdString();
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), std::size(names) * 2);
}

} // namespace
} // namespace gv::test
