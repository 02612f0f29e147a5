#include "platform/Desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

void writeScript(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + text);
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A file type that no program is registered for is not reported as shown.
TEST(SystemDesktop, AFileNoProgramOpensIsNotShown)
{
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const QDir dir(tools.path());
    const QString shown = dir.filePath(QStringLiteral("shown.txt"));
    const QString sheet = dir.filePath(QStringLiteral("Группы.xls"));
    QFile(sheet).open(QIODevice::WriteOnly);
    writeScript(dir.filePath(QStringLiteral("xdg-open")),
                "printf '%s' \"$1\" > \"" + shown.toUtf8() + "\"\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", tools.path().toUtf8() + ':' + path);
    gv::SystemDesktop desktop;

    writeScript(dir.filePath(QStringLiteral("xdg-mime")), "exit 0\n");
    EXPECT_FALSE(desktop.openFile(sheet));
    EXPECT_FALSE(QFile::exists(shown));

    writeScript(dir.filePath(QStringLiteral("xdg-mime")), "echo calc.desktop\n");
    EXPECT_TRUE(desktop.openFile(sheet));
    for (int i = 0; i < 100 && !QFile::exists(shown); ++i)
        QThread::msleep(20);
    QFile file(shown);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), sheet);
    qputenv("PATH", path);
}

} // namespace
