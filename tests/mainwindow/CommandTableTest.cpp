#include "mainwindow/CommandTable.h"
#include "mainwindow/StartPage.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace gv {
namespace {

TEST(CommandTable, HoldsEveryMenuCommandAndToolbarPositionOnce)
{
    QSet<QString> names;
    int commands = 0;
    for (const CommandRow& row : commandRows()) {
        EXPECT_FALSE(names.contains(QString::fromLatin1(row.name))) << row.name;
        names.insert(QString::fromLatin1(row.name));
        if (row.kind != ItemKind::Command)
            continue;
        ++commands;
        EXPECT_TRUE(row.handler || row.listTable || row.bookKind) << row.name << " runs nothing";
    }
    EXPECT_EQ(commands, 77);
    EXPECT_EQ(toolbarRows().size(), 24u);

    for (const ToolbarRow& row : toolbarRows()) {
        if (*row.command) {
            EXPECT_TRUE(names.contains(QString::fromLatin1(row.command))) << row.key;
        }
    }
    // Each button shows a picture of its own; the hidden book button stands in for the shown one.
    QSet<QString> icons;
    for (const ToolbarRow& row : toolbarRows()) {
        if (row.separator || !row.visible)
            continue;
        EXPECT_FALSE(icons.contains(QString::fromLatin1(row.icon))) << row.key << " repeats " << row.icon;
        icons.insert(QString::fromLatin1(row.icon));
    }
    for (const BookMenuRow& row : bookMenuRows())
        EXPECT_TRUE(names.contains(QString::fromLatin1(row.command))) << row.key;
    for (const LinkWord& word : linkWords())
        EXPECT_TRUE(names.contains(QString::fromLatin1(word.command))) << word.command;
    EXPECT_EQ(linkWords().size(), 30u);
}

// A Latin letter inside a Russian word looks right and is found by no search.
TEST(CommandTable, MenuWordsAreWrittenInOneAlphabet)
{
    static const QRegularExpression mixed(QStringLiteral("[а-яё][a-z]|[a-z][а-яё]"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const CommandRow& row : commandRows()) {
        const QString caption = QString::fromUtf8(row.caption).remove(u'&');
        EXPECT_FALSE(mixed.match(caption).hasMatch()) << row.name << ": " << caption.toStdString();
    }
}

} // namespace
} // namespace gv
