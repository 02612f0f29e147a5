#include "core/Log.h"
#include "Printers.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void grow(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.resize(size);
}

} // namespace

TEST(Log, EntryEndsWithLineFeedAndCrLfInCp1251)
{
    QTemporaryDir dir;
    gv::Log log(dir.path());
    log.write("Открыта программа");
    log.write("");
    QFile file(log.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("): \xCE\xF2\xEA\xF0\xFB\xF2\xE0 ")); // "Открыта " in Windows-1251
    EXPECT_TRUE(bytes.endsWith("): \n\r\n"));
    EXPECT_EQ(bytes.count("\n\r\n"), 2);
    EXPECT_TRUE(QRegularExpression("^[^(]+ \\(\\d{1,2}:\\d\\d:\\d\\d\\): ")
                    .match(QString::fromLatin1(bytes))
                    .hasMatch())
        << bytes.left(40).toStdString();
}

TEST(Log, DateAndTimeAreRussianUnderAnyLocale)
{
    const QLocale session;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir dir;
    gv::Log log(dir.path());
    log.write("x");
    QLocale::setDefault(session);
    QFile file(log.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString entry = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\(\\d\\d:\\d\\d:\\d\\d\\): x\n\r\n$")
                    .match(entry)
                    .hasMatch())
        << entry.toStdString();
}

TEST(Log, RotatesPastFifteenMegabytesByRoundedSize)
{
    QTemporaryDir dir;
    gv::Log log(dir.path());
    grow(log.filePath(), 15728640 - 40);
    log.write("a");
    EXPECT_FALSE(QFile::exists(log.backupPath()));
    grow(log.filePath(), 15733883);
    log.write("b");
    EXPECT_TRUE(QFile::exists(log.backupPath()));
    EXPECT_FALSE(QFile::exists(log.filePath()));
    log.write("c");
    EXPECT_LT(QFileInfo(log.filePath()).size(), 100);
}

TEST(Log, ReadOnlyFolderIsIgnored)
{
    gv::Log log("/proc/nonexistent-folder");
    log.write("lost");
    SUCCEED();
}
