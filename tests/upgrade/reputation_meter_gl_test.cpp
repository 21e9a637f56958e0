// The reputation and core meter drawn with the game's pictures, texts and fonts over a plain
// stand-in for the campaign map's top bar (origin at the window's corner): both pops half-way with
// the cores alert under the core counter, and both counters highlighted (controller focus on the
// cores, the pointer on the reputation) with the reputation tooltip, at 1280 x 720 and
// 1920 x 1080. Each picture is saved beside the test program (meter_*.png).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "script/lua_lookups.h"
#include "sound/sound_state.h"
#include "styled_screen_fixture.h"
#include "ui/mouse.h"
#include "upgrade/reputation_meter.h"

namespace {

class MeterScreenTest : public StyledGameScreenTest {
 protected:
  // One frame: a sea-blue backdrop, the top bar's dark band, the meter, and the drawn pointer.
  void Frame(ReputationMeter& meter, int focus, bool pointer) {
    Step();
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(30, 70, 95, 1));
    DrawRect(0, 0, static_cast<float>(width), 70, GL_Color(14, 17, 26, 1));
    gMouse.BeginFrame();
    meter.Draw(focus);
    if (pointer) {
      gMouse.UpdateHoverTime();
      gMouse.Draw();
    }
  }
  // Pixels of the colour (within 30) in the counter's hover area, anchor + (-40, -28), 90 x 56.
  int Count(const std::vector<unsigned char>& rgb, Point anchor, std::array<int, 3> colour) {
    int n = 0;
    for (int y = anchor.y - 28; y < anchor.y + 28; ++y)
      for (int x = anchor.x - 40; x < anchor.x + 50; ++x) {
        const auto c = At(rgb, x, y);
        if (std::abs(c[0] - colour[0]) < 30 && std::abs(c[1] - colour[1]) < 30 &&
            std::abs(c[2] - colour[2]) < 30)
          ++n;
      }
    return n;
  }
};

constexpr std::array<int, 3> kWhite{255, 255, 255};
constexpr std::array<int, 3> kYellow{255, 255, 50};

TEST_P(MeterScreenTest, BothPopsMidwayAndTheCoresAlert) {
  ReputationMeter meter;
  meter.AddReputation(12);
  meter.AddCores(3);
  meter.ShowCoresAlert();
  Sound().requests.clear();
  // Frames until both pops are half-way (the pops advance as the meter draws).
  for (int i = 0; i < 200 && meter.GetCoreGain().GetProgress(-1.0f) < 0.5f; ++i)
    Frame(meter, -1, false);
  ASSERT_TRUE(meter.GetRepGain().active);
  ASSERT_TRUE(meter.GetCoreGain().active);
  ASSERT_TRUE(meter.GetAlert().IsShowing());
  const std::vector<unsigned char> rgb = Save(File("meter_pops"));
  EXPECT_TRUE(Sound().requests.empty()) << "drawing plays nothing";

  // The separators: 2 pixels wide, 25 down from their anchors, in the light blue.
  for (const char* line : {"bankline1", "bankline2"}) {
    const Point at = GetImageLoc(line);
    for (const Point p : {at + Point(0, 1), at + Point(1, 23)}) {
      const auto c = At(rgb, p.x, p.y);
      EXPECT_NEAR(c[0], 73, 12) << line;
      EXPECT_NEAR(c[1], 92, 12) << line;
      EXPECT_NEAR(c[2], 121, 12) << line;
    }
    const auto below = At(rgb, at.x, at.y + 27);
    EXPECT_LT(below[2], 60) << line << ": the line ends 25 down";
  }
  // Neither counter is highlighted; both show white.
  EXPECT_GT(Count(rgb, GetImageLoc("bank_rep_meter"), kWhite), 40);
  EXPECT_GT(Count(rgb, GetImageLoc("cores"), kWhite), 40);
  EXPECT_EQ(Count(rgb, GetImageLoc("cores"), kYellow), 0);
  // The alert's box under the core counter: something other than the backdrop there.
  const Point alert = GetImageLoc("cores") + Point(0, 75);
  int drawn = 0;
  for (int y = alert.y - 40; y < alert.y + 10; ++y)
    for (int x = alert.x; x < alert.x + 120; ++x) {
      const auto c = At(rgb, x, y);
      if (std::abs(c[0] - 30) > 20 || std::abs(c[1] - 70) > 20 || std::abs(c[2] - 95) > 20) ++drawn;
    }
  EXPECT_GT(drawn, 200) << "the cores alert";
  EXPECT_EQ(meter.GetShownTooltip(), "");
}

TEST_P(MeterScreenTest, FocusOnTheCoresWithThePointerOnTheReputation) {
  ReputationMeter meter;
  meter.SetReputation(4);
  meter.SetCores(1);
  const Point rep = GetImageLoc("bank_rep_meter");
  meter.OnMouseMove(rep.x, rep.y);
  ASSERT_TRUE(meter.IsRepHovered());
  gMouse.SetSoftwareCursor(true);
  gMouse.SetPosition(rep.x, rep.y + 10);
  for (int i = 0; i < 40; ++i) Frame(meter, 1, true);
  const std::vector<unsigned char> rgb = Save(File("meter_focus"));
  EXPECT_EQ(meter.GetShownTooltip(), "Reputation");
  EXPECT_EQ(gMouse.GetTooltipTitle(), "Reputation");
  EXPECT_GT(Count(rgb, rep, kYellow), 40);
  EXPECT_GT(Count(rgb, GetImageLoc("cores"), kYellow), 40);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MeterScreenTest,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}));

}  // namespace
