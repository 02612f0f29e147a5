#include "printing/TuneDialog.h"
#include "printing/TemplateSource.h"

#include "platform/office/TextDocument.h"
#include "support/Office.h"
#include "support/TestApp.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

using gv::test::child;
using gv::test::click;

// A small template: two value frames, one near the left edge, and the drawn blank's wording.
QString makeTemplate(gv::test::TestApp& app)
{
    const QString source = app.path(QStringLiteral("source.fodt"));
    QFile file(source);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(flatOdfFromSource(QStringLiteral("page 210 148 0 0 0 0\n"
                                                "back-text 10 10 80 6 10 left : УДОСТОВЕРЕНИЕ\n"
                                                "frame ФИО 20 30 80 10 12 left : {Фамилия}\n"
                                                "frame Край 0.1 60 80 10 12 left : {Город}\n"),
                                 false)
                   .toUtf8());
    file.close();
    const QString path = app.path(QStringLiteral("Проба.dot"));
    office::TextDocument document = office::TextDocument::open(gv::test::sharedSuite(), source);
    document.save(path);
    return path;
}

QByteArray digest(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QList<office::TextFrame> framesOf(const QString& path)
{
    return office::TextDocument::open(gv::test::sharedSuite(), path).frames();
}

const office::TextFrame* frameWith(const QList<office::TextFrame>& frames, const QString& text)
{
    for (const office::TextFrame& frame : frames)
        if (frame.text == text)
            return &frame;
    return nullptr;
}

TEST(TuneDialog, FourStepsToTheRightAndSavingMoveEveryValueFrameByOneMillimetre)
{
    gv::test::TestApp app;
    const QString path = makeTemplate(app);
    const auto before = framesOf(path);
    {
        TuneDialog dialog(app.state(), path, nullptr, &gv::test::sharedSuite());
        ASSERT_TRUE(dialog.isReady());
        EXPECT_EQ(child<QComboBox>(&dialog, QStringLiteral("Cm1_0"))->count(), 2);
        EXPECT_FALSE(child<QRadioButton>(&dialog, QStringLiteral("Option1_2"))->isEnabled());
        for (int i = 0; i < 4; ++i)
            click(child<QPushButton>(&dialog, QStringLiteral("Cmd1_2")));
        EXPECT_EQ(child<QLabel>(&dialog, QStringLiteral("Lb_2"))->text(), QStringLiteral("0,25 >"));
        EXPECT_TRUE(child<QLabel>(&dialog, QStringLiteral("Lb_0"))->text().isEmpty());
        app.prompts().answer(Answer::Yes);
        click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
        EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Шаблон успешно сохранен."));
        EXPECT_TRUE(dialog.saved());
    }
    const auto after = framesOf(path);
    for (const char16_t* value : {u"{Фамилия}", u"{Город}"}) {
        const auto* was = frameWith(before, QString::fromUtf16(value));
        const auto* now = frameWith(after, QString::fromUtf16(value));
        ASSERT_TRUE(was && now);
        EXPECT_NEAR(now->leftMm - was->leftMm, 1.0, 0.02);
        EXPECT_NEAR(now->topMm, was->topMm, 0.02);
    }
    const auto* blank = frameWith(after, QStringLiteral("УДОСТОВЕРЕНИЕ"));
    ASSERT_TRUE(blank);
    EXPECT_NEAR(blank->leftMm, frameWith(before, QStringLiteral("УДОСТОВЕРЕНИЕ"))->leftMm, 0.02);
}

TEST(TuneDialog, CancelLeavesTheFileAndTheEdgeStopsASingleFrame)
{
    gv::test::TestApp app;
    const QString path = makeTemplate(app);
    const QByteArray original = digest(path);
    {
        TuneDialog dialog(app.state(), path, nullptr, &gv::test::sharedSuite());
        ASSERT_TRUE(dialog.isReady());
        // The frame at the left edge cannot go further left; all frames then refuse the step too.
        click(child<QPushButton>(&dialog, QStringLiteral("Cmd1_0")));
        EXPECT_TRUE(child<QLabel>(&dialog, QStringLiteral("Lb_0"))->text().isEmpty());
        click(child<QRadioButton>(&dialog, QStringLiteral("Option1_1")));
        gv::test::choose(child<QComboBox>(&dialog, QStringLiteral("Cm1_0")), QStringLiteral("{Фамилия}"));
        click(child<QPushButton>(&dialog, QStringLiteral("Cmd1_0")));
        EXPECT_EQ(child<QLabel>(&dialog, QStringLiteral("Lb_0"))->text(), QStringLiteral("< 0,25"));
        click(child<QPushButton>(&dialog, QStringLiteral("Cmd1_1")));
        EXPECT_EQ(child<QLabel>(&dialog, QStringLiteral("Lb_1"))->text(), QStringLiteral("^ 0,25"));
        app.prompts().answer(Answer::No);
        click(child<QPushButton>(&dialog, QStringLiteral("Command1")));
        EXPECT_FALSE(dialog.saved());
        click(child<QPushButton>(&dialog, QStringLiteral("Command2")));
    }
    EXPECT_EQ(digest(path), original);
}

TEST(TuneDialog, AMissingTemplateIsReported)
{
    gv::test::TestApp app;
    TuneDialog dialog(app.state(), app.path(QStringLiteral("Нет.dot")), nullptr, &gv::test::sharedSuite());
    EXPECT_FALSE(dialog.isReady());
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Файл шаблона не найден. Настройка шаблона не может быть произведена."));
}

} // namespace
} // namespace gv::printing::test
