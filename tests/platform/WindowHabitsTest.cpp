#include "platform/WindowHabits.h"

#include "support/Widgets.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace gv::test {
namespace {

// A dialog whose text grows after it is shown, as one does when another choice brings a longer
// line, stays inside the screen's free area: its owner's centre does not push it past an edge.
TEST(WindowHabits, ADialogThatGrowsStaysInsideTheScreen)
{
    QWidget owner;
    const QRect free = owner.screen()->availableGeometry();
    owner.setGeometry(free.right() - 300, free.top() + 100, 280, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog dialog(&owner);
    auto* line = new QLabel(QStringLiteral("Шаблон"), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(line);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(free.contains(dialog.frameGeometry()));
    line->setText(QString(free.width() / line->fontMetrics().horizontalAdvance(u'Ш') * 2 / 3, u'Ш'));
    ASSERT_TRUE(waitUntil([&] { return dialog.width() > free.width() / 2; }));
    QTest::qWait(50);
    EXPECT_TRUE(free.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().x() << " + " << dialog.frameGeometry().width() << " on " << free.width();
}

} // namespace
} // namespace gv::test
