// The pop-event banner over a building: how long it shows when it is updated and drawn once a
// frame, its fade, the box it draws and how that box rises, and an empty text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "ui/alert_text.h"
#include "ui/widget_fixture.h"

namespace {

class PopEventBannerTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(10.0, 10.0);  // every frame 0.01 s
  }
  void TearDown() override {
    FrameTimer::Reset();
    WidgetTest::TearDown();
  }
  // One frame of the tile: its update, then its drawing.
  static void Frame(PopEventBanner& banner) {
    banner.Update();
    banner.Draw();
  }
};

TEST_F(PopEventBannerTest, DrawingAdvancesTheTimerASecondTimeSoItShowsAboutHalfItsLength) {
  PopEventBanner banner(3.5f);
  banner.Set("Hold the line", 0.0f);
  int frames = 0;
  while (banner.GetTimer().active && frames < 1000) {
    Frame(banner);
    ++frames;
  }
  EXPECT_NEAR(frames, 175, 2) << "3.5 s advanced twice a frame of 0.01 s";
  EXPECT_EQ(banner.GetText(), "Hold the line") << "a finished banner keeps its text";
  rec.draws.clear();
  banner.Draw();
  EXPECT_TRUE(rec.draws.empty()) << "a finished banner draws nothing";
}

TEST_F(PopEventBannerTest, FadesInOverTheFirstTenthAndOutAfterNineTenths) {
  PopEventBanner banner(3.5f);
  banner.Set("Power's back", 0.0f);
  const struct {
    float progress, opacity;
  } rows[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.5f, 1.0f}, {0.95f, 0.5f}};
  for (const auto& r : rows) {
    AnimTracker timer = banner.GetTimer();
    timer.SetProgress(r.progress);
    EXPECT_NEAR(timer.GetFadeInOut(0.1f, 0.9f), r.opacity, 1e-4f) << r.progress;
  }
  // Drawn half-way through its rise, the box's fill carries the full opacity times 0.75.
  for (int i = 0; i < 88; ++i) Frame(banner);
  rec.draws.clear();
  banner.Draw();
  bool filled = false;
  for (const RecordedDraw& d : Coloured())
    if (ColourOf(d).r < 1.0f && ColourOf(d).a > 0.0f) {
      EXPECT_NEAR(ColourOf(d).a, 0.75f, 0.01f);
      filled = true;
    }
  EXPECT_TRUE(filled);
}

TEST_F(PopEventBannerTest, TheBoxIsTheTextPlusFifteenByTenAndRisesTenPixels) {
  PopEventBanner banner(3.5f);
  banner.Set("Welcome", 0.0f);  // 7 glyphs of 10 pixels
  const Rect2D start = banner.GetBox();
  EXPECT_EQ(start.w, 70 + 15);
  EXPECT_GE(start.h, 10 + 1);
  EXPECT_EQ(start.x, -(85 / 2));
  EXPECT_EQ(start.y, 0);
  for (int i = 0; i < 88; ++i) Frame(banner);
  EXPECT_EQ(banner.GetBox().y, static_cast<int>(banner.GetTimer().GetProgress(-1.0f) * -10.0f));
  EXPECT_LE(banner.GetBox().y, -4);
  AnimTracker end = banner.GetTimer();
  end.SetProgress(1.0f);
  EXPECT_EQ(static_cast<int>(end.GetProgress(-1.0f) * -10.0f), -10) << "10 pixels at the end";

  // The frame drawn is that box: its outline spans the box's width.
  rec.draws.clear();
  banner.Draw();
  float x0 = 1e9f, x1 = -1e9f;
  for (const RecordedDraw& d : Coloured()) {
    x0 = std::min(x0, BoundsOf(d).x0);
    x1 = std::max(x1, BoundsOf(d).x1);
  }
  EXPECT_NEAR(x1 - x0, 85.0f, 1.0f);
  EXPECT_FALSE(Glyphs().empty()) << "the text is printed";
}

TEST_F(PopEventBannerTest, AnEmptyTextNeverDraws) {
  PopEventBanner banner(3.5f);
  for (float delay : {0.0f, 0.5f}) {
    banner.Set("", delay);
    for (int i = 0; i < 80; ++i) Frame(banner);
    EXPECT_TRUE(rec.draws.empty()) << delay;
  }
  EXPECT_NEAR(banner.GetTimer().time, 0.8f - 0.5f, 0.015f) << "only the update moved it";
}

TEST_F(PopEventBannerTest, AWaitingBannerDrawsNothingAndItsTimerStands) {
  PopEventBanner banner(3.5f);
  banner.Set("Soon", 0.5f);
  for (int i = 0; i < 49; ++i) Frame(banner);
  EXPECT_TRUE(rec.draws.empty());
  EXPECT_FLOAT_EQ(banner.GetTimer().time, 0.0f);
}

}  // namespace
