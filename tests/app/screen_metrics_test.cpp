/*
 * Checks how the stored window and render sizes become UI units, and what follows from them:
 * screen size and centre, the narrow and off-screen tests, and the choice of a wide framebuffer.
 * The sizes live in state shared by all tests, so the fixture resets them before and after each
 * one. A test stores its sizes first, mostly through SetWindow, which gives window and render the
 * same size, and then reads the getters. The last test runs without the fixture and cleans up
 * after itself.
 */
#include "app/screen_metrics.h"

#include <gtest/gtest.h>

#include "app/settings.h"

namespace {

class ScreenMetricsTest : public testing::Test {
 protected:
  void SetUp() override { ResetScreenMetrics(); }
  void TearDown() override { ResetScreenMetrics(); }

  static void SetWindow(int w, int h) {
    StoreWindowSize(Point(w, h));
    StoreRenderSize(Point(w, h));
  }
};

// The 720 square is a start value of its own. Scaling 376 x 640 by the rule of the next test would
// give a width of 423.
TEST_F(ScreenMetricsTest, StartUpStateIsSevenTwentySquare) {
  EXPECT_EQ(GetRenderSize(), Point(376, 640));
  EXPECT_EQ(GetWindowWidth(), 376);
  EXPECT_EQ(GetWindowHeight(), 640);
  EXPECT_EQ(GetScreenSize(), Point(720, 720));
  EXPECT_EQ(GetWindowSizeUI(), Point(720, 720));
}

TEST_F(ScreenMetricsTest, UISizesFollowTheWindow) {
  struct Case {
    int w, h;
    float scale;
    int screenX, screenY;
  };
  // From a height of 720 up the scale is 1; below that it is height / 720, which makes the screen
  // 720 units high. So 1280 x 600 becomes 1280 / 0.8333 = 1536 wide, and 1280 x 719 gives 1281.78,
  // cut to 1281.
  const Case cases[] = {
      {1280, 720, 1.0f, 1280, 720},
      {1920, 1080, 1.0f, 1920, 1080},
      {1366, 768, 1.0f, 1366, 768},
      {1280, 600, 600.0f / 720.0f, 1536, 720},
      {1024, 600, 600.0f / 720.0f, 1228, 720},  // truncated twice: not 1229
      {1280, 719, 719.0f / 720.0f, 1281, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    SetWindow(c.w, c.h);
    EXPECT_EQ(GetUIScale(), c.scale);
    EXPECT_EQ(ScreenSizeX(), c.screenX);
    EXPECT_EQ(ScreenSizeY(), c.screenY);
    EXPECT_EQ(GetScreenSize(), Point(c.screenX, c.screenY));
    EXPECT_EQ(GetWindowSizeUI(), Point(c.screenX, c.screenY));
    EXPECT_EQ(GetRenderWidth(), c.w);
    EXPECT_EQ(GetRenderHeight(), c.h);
  }
}

// The window height of 600 sets the scale to 0.8333, and the render size is divided by it too:
// 1080 becomes 1296 and 1920 becomes 2304.
TEST_F(ScreenMetricsTest, ScaleComesFromTheWindowHeightOnly) {
  StoreWindowSize(Point(1280, 600));
  StoreRenderSize(Point(1920, 1080));
  EXPECT_EQ(GetUIScale(), 600.0f / 720.0f);
  EXPECT_EQ(ScreenSizeY(), 1296);
  EXPECT_EQ(ScreenSizeX(), 2304);
  EXPECT_EQ(GetWindowSizeUI(), Point(1536, 720));
}

TEST_F(ScreenMetricsTest, ZeroHeightRenderGivesAnEmptyScreen) {
  // The aspect divides by 1, not 0, so the width stays a plain 0 rather than 0 x infinity.
  StoreWindowSize(Point(1280, 720));
  StoreRenderSize(Point(3, 0));
  EXPECT_EQ(ScreenSizeY(), 0);
  EXPECT_EQ(ScreenSizeX(), 0);
}

TEST_F(ScreenMetricsTest, ScreenCenterUsesIntegerHalves) {
  SetWindow(1366, 768);
  EXPECT_EQ(GetScreenCenter(), Point(683, 384));
  SetWindow(1024, 600);
  // The centre is in UI units, not pixels: 1024 x 600 is a screen of 1228 x 720, and its half is
  // 614, 360.
  EXPECT_EQ(GetScreenCenter(), Point(614, 360));
}

TEST_F(ScreenMetricsTest, NarrowBelowTwelveEighty) {
  SetWindow(1024, 600);
  EXPECT_TRUE(IsNarrowScreen());
  SetWindow(1280, 720);
  EXPECT_FALSE(IsNarrowScreen());
  SetWindow(1279, 720);
  EXPECT_TRUE(IsNarrowScreen());
}

// The point at exactly 1280, 720 still counts as on the screen; off-screen starts one unit
// further, at 1281 or 721.
TEST_F(ScreenMetricsTest, OffScreenExcludesTheRightAndBottomEdges) {
  SetWindow(1280, 720);
  struct Case {
    Point p;
    bool off;
  };
  const Case cases[] = {
      {Point(0, 0), false},  {Point(1280, 720), false}, {Point(640, 360), false},
      {Point(-1, 0), true},  {Point(0, -1), true},      {Point(1281, 0), true},
      {Point(0, 721), true}, {Point(), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOffScreen(c.p), c.off) << c.p.GetString();
  }
}

TEST_F(ScreenMetricsTest, FixedAnswers) {
  EXPECT_EQ(GetIconSize(), 32);
  EXPECT_EQ(GetFontScaleFactor(), 1.0f);
}

}  // namespace

TEST(ScreenMetricsSettings, WideFramebufferNeedsSupportAndMoreThan1280Units) {
  struct Case {
    int fboSupport;
    int width;
    bool wide;
  };
  // Only the value 1 counts as support, so 2 is refused like 0, and a width of exactly 1280 is not
  // yet wide.
  const Case cases[] = {{1, 1920, true}, {1, 1280, false}, {0, 1920, false}, {2, 1920, false}};
  for (const auto& c : cases) {
    ResetSettings();
    SetSetting("fbo_support", c.fboSupport);
    // The height follows 16:9 but never drops below 720, so the scale stays 1 and pixels equal
    // units.
    StoreWindowSize(Point(c.width, 1080 * c.width / 1920 < 720 ? 720 : 1080 * c.width / 1920));
    EXPECT_EQ(UsesWideFramebuffer(), c.wide) << c.fboSupport << " " << c.width;
  }
  ResetSettings();
  ResetScreenMetrics();
}
