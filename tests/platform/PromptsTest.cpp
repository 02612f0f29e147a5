#include "platform/Prompts.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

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
        // Typed as a user would: selecting the file misses while the folder's list is still being
        // read and the name box has the focus.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(QFileInfo(path).fileName());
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

TEST(FileDialog, ShowsDatesAndSizesInRussianUnderAnyLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Архив")));
    QFile file(dir.filePath(QStringLiteral("база.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'x'));
    file.close();
    const QDateTime stamp(QDate(2026, 12, 29), QTime(6, 38));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QStringList shown;
    whenModalShown([&](QWidget* widget) {
        auto* view = widget->findChild<QTreeView*>();
        ASSERT_TRUE(view);
        // The list is read, sorted and given its details in steps: wait for the folder first and the
        // file's size and date.
        const auto cell = [&](int row, int column) {
            return view->model()->index(row, column, view->rootIndex()).data().toString();
        };
        ASSERT_TRUE(waitUntil([&] {
            return view->model()->rowCount(view->rootIndex()) == 2 && cell(0, 0) == u"Архив" &&
                   !cell(1, 1).isEmpty() && !cell(1, 3).isEmpty();
        }));
        // Folders first, then files.
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column)
                shown << cell(row, column);
        QMetaObject::invokeMethod(widget, "reject");
    });
    WidgetPrompts prompts(nullptr);
    (void)prompts.openFileName({.caption = QStringLiteral("Открыть"), .folder = dir.path(), .filter = {}});
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[0], QStringLiteral("Архив"));
    EXPECT_EQ(shown[1], QString());
    EXPECT_EQ(shown[2], QStringLiteral("Папка"));
    EXPECT_EQ(shown[5], QStringLiteral("2,93 KiB"));
    EXPECT_EQ(shown[7], QStringLiteral("29.12.2026 06:38"));
}

// A long run's window shows itself only after half a second, from a step, and is modal; its
// "Остановить" is taken at the next step. A run that cannot stop offers no such button.
TEST(ProgressWindow, ShowsLateAndStopsAtTheNextStep)
{
    WidgetPrompts prompts;
    const std::unique_ptr<Progress> quick = prompts.progress(QStringLiteral("Быстро"), false);
    EXPECT_TRUE(quick->step(0, 2, QStringLiteral("документ 1 из 2")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const std::unique_ptr<Progress> progress = prompts.progress(QStringLiteral("Печать"), true);
    QTest::qWait(600);
    EXPECT_TRUE(progress->step(1, 3, QStringLiteral("документ 2 из 3")));
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Печать"));
    QPushButton* stop = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Остановить"))
            stop = button;
    ASSERT_NE(stop, nullptr);
    stop->click();
    EXPECT_FALSE(progress->step(2, 3, QStringLiteral("документ 3 из 3")));
}

} // namespace
} // namespace gv::test
