/*
 * Checks the screen's size, safe area and sleep setting as plain stored values, without opening a
 * window. They are static, so the fixture resets them before each test. A safe area that was set
 * is clipped to the current size when read; one that was not set is the whole screen.
 */
#include "engine/device/Screen.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
};

TEST_F(ScreenTest, StartsAsTheDefaultWindowAllOfItSafe) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 540, 960}));
}

TEST_F(ScreenTest, AnUnsetSafeAreaFollowsTheSize) {
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 1080, 1920}));
}

TEST_F(ScreenTest, ASetSafeAreaIsClippedToTheScreen) {
    Screen::SetSafeArea({0, 60, 540, 860});
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 60, 540, 860}));
    Screen::SetSize(540, 800);
    // The area's top stays at 60 and its height is cut to what is left: 800 - 60 = 740.
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 60, 540, 740}));
    Screen::SetSafeArea({-10, -10, 600, 2000});
    // Edges beyond the screen on every side are cut back to it, leaving all of 540 by 800.
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 540, 800}));
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 540, 800}));
}

TEST_F(ScreenTest, ImpossibleValuesAreRefused) {
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::width(), 540);
    // A refused value leaves the earlier one in force.
    Screen::SetSafeArea({600, 0, 10, 10}); // entirely off the screen
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0, 0, 540, 960}));
}

TEST_F(ScreenTest, SleepTimeout) {
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

} // namespace
} // namespace bc
