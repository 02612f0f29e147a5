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

TEST(Log, EntryEndsWithLineFeedAndCrLfInUtf8)
{
    QTemporaryDir dir;
    gv::Log log(dir.path());
    log.write("Открыта программа");
    log.write("");
    QFile file(log.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("): Открыта программа\n\r\n"));
    EXPECT_TRUE(bytes.endsWith("): \n\r\n"));
    EXPECT_EQ(bytes.count("\n\r\n"), 2);
    EXPECT_TRUE(QRegularExpression("^[^(]+ \\(\\d{1,2}:\\d\\d:\\d\\d\\): ")
                    .match(QString::fromUtf8(bytes))
                    .hasMatch())
        << bytes.left(40).toStdString();
}

// A log and its backup left in Windows-1251 by the version before read on in UTF-8, new entries after
// the old ones.
TEST(Log, AnOldWindows1251LogReadsOnInUtf8)
{
    QTemporaryDir dir;
    gv::Log log(dir.path());
    const QByteArray old =
        "30.06.2025 (10:00:00): \xCE\xF2\xEA\xF0\xFB\xF2\xE0 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0\n\r\n";
    for (const QString& path : {log.filePath(), log.backupPath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    log.write("Открыт список «Студенты»");
    for (const QString& path : {log.filePath(), log.backupPath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("30.06.2025 (10:00:00): Открыта программа\n\r\n")) << path.toStdString();
        EXPECT_EQ(bytes.contains("Открыт список «Студенты»"), path == log.filePath());
    }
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
