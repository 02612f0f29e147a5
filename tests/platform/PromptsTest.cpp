#include "platform/Prompts.h"

#include "support/Widgets.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gv::test {
namespace {

TEST(FileDialog, OpensOnTheAskedFilterAndTellsTheOneUsed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("оценки.xls"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString filter = QStringLiteral("Таблица (*.xlsx);;Таблица (*.xls)");
    QString shownFirst;
    whenModalShown([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_TRUE(dialog);
        shownFirst = dialog->selectedNameFilter();
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    WidgetPrompts prompts(nullptr);
    int used = 0;
    const QString chosen = prompts.openFileName({.caption = QStringLiteral("Импорт"),
                                                 .folder = dir.path(),
                                                 .filter = filter,
                                                 .filterIndex = 2,
                                                 .usedFilter = &used});
    EXPECT_EQ(shownFirst, u"Таблица (*.xls)");
    EXPECT_EQ(chosen, path);
    EXPECT_EQ(used, 2);
}

} // namespace
} // namespace gv::test
