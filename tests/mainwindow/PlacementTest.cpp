#include "mainwindow/Placement.h"
#include "platform/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gv {
namespace {

const TwipRect area{0, 0, 20490, 10920}; // 1366 × 728 pixels

struct Case
{
    const char* what;
    std::vector<std::pair<const char*, const char*>> stored;
    Placement expected;
};

TEST(Placement, RestoresTheMainWindowFromItsSettings)
{
    const std::vector<Case> cases{
        {"nothing saved: 10 % in, 80 % of the work area", {}, {{2049, 1092, 2049 + 16392, 1092 + 8736}, {}}},
        {"saved and inside",
         {{"MainLeft", "600"}, {"MainTop", "300"}, {"MainWidth", "12000"}, {"MainHeight", "9000"}},
         {{600, 300, 12600, 9300}, WindowState::Normal}},
        {"closed minimised opens normal",
         {{"MainLeft", "600"},
          {"MainTop", "300"},
          {"MainWidth", "12000"},
          {"MainHeight", "9000"},
          {"MainState", "1"}},
         {{600, 300, 12600, 9300}, WindowState::Normal}},
        {"maximised stays maximised",
         {{"MainState", "2"}},
         {{2049, 1092, 18441, 9828}, WindowState::Maximised}},
        {"right edge 120 twips beyond stays",
         {{"MainLeft", "8610"}, {"MainTop", "0"}, {"MainWidth", "12000"}, {"MainHeight", "9000"}},
         {{8610, 0, 20610, 9000}, WindowState::Normal}},
        {"right edge 121 twips beyond moves back",
         {{"MainLeft", "8611"}, {"MainTop", "0"}, {"MainWidth", "12000"}, {"MainHeight", "9000"}},
         {{2049, 1092, 18441, 9828}, WindowState::Normal}},
        {"on a monitor no longer attached",
         {{"MainLeft", "40000"}, {"MainTop", "0"}, {"MainWidth", "12000"}, {"MainHeight", "9000"}},
         {{2049, 1092, 18441, 9828}, WindowState::Normal}},
        {"not a number", {{"MainLeft", "abc"}}, {{1000, 1000, 11000, 8000}, WindowState::Normal}},
        {"no window state", {{"MainState", "7"}}, {{1000, 1000, 11000, 8000}, WindowState::Normal}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        Settings settings(dir.filePath(QStringLiteral("s.ini")));
        for (const auto& [key, value] : c.stored)
            settings.setValue(QStringLiteral("Settings"), QString::fromLatin1(key),
                              QString::fromLatin1(value));
        const Placement placement =
            restoreMainPlacement(settings, area, [](const TwipRect&) { return area; });
        EXPECT_EQ(placement, c.expected)
            << c.what << ": " << placement.bounds.left << ", " << placement.bounds.top << ", "
            << placement.bounds.right << ", " << placement.bounds.bottom;
    }
}

TEST(Placement, AMinimisedWindowKeepsTheBoundsOfItsLastNormalClose)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("s.ini")));
    saveMainPlacement(settings, {{600, 300, 12600, 9300}, WindowState::Normal});
    saveMainPlacement(settings, {{0, 0, 100, 100}, WindowState::Minimised});
    EXPECT_EQ(settings.text(QStringLiteral("Settings"), QStringLiteral("MainLeft")), QStringLiteral("600"));
    EXPECT_EQ(settings.text(QStringLiteral("Settings"), QStringLiteral("MainWidth")),
              QStringLiteral("12000"));
    EXPECT_EQ(settings.text(QStringLiteral("Settings"), QStringLiteral("MainState")), QStringLiteral("1"));
}

} // namespace
} // namespace gv
