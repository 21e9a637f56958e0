// The grid power bar's drawing as the recording draw layer sees it: segment frames, fills and
// outlines by segment, the flashes over time, the gamepad layout, and the labels' second lines
// with the game's texts and fonts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board_fixture.h"
#include "board/power_bar.h"
#include "board/recorded_screen.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "render/draw_recorder.h"
#include "script/lua_lookups.h"
#include "sound/sound_state.h"

namespace {

struct Box {
  float x0, y0, x1, y1;
  float r, g, b, a;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  bool Is(int R, int G, int B) const {
    return std::fabs(r - R / 255.0f) < 1e-3f && std::fabs(g - G / 255.0f) < 1e-3f &&
           std::fabs(b - B / 255.0f) < 1e-3f;
  }
};

// What one frame of the bar drew, sorted by segment.
struct Frame {
  int frames = 0;                   // segment frames (their dark fills)
  std::vector<int> fills;           // segment of each fill, in order
  std::vector<float> fillAlpha;     // its alpha
  std::vector<int> fillKind;        // 0 orange, 1 red
  std::set<int> white, green, red;  // segments with an outline of that colour
};

class PowerBarDraw : public GameBoardTest {
 protected:
  void SetUp() override {
    GameBoardTest::SetUp();
    ResetSoundState();
    SetMouseMode();
    clock_ = 1000.0;
    for (int i = 0; i < 6; ++i) Tick();
  }
  void TearDown() override {
    SetMouseMode();
    FrameTimer::Reset();
    GameBoardTest::TearDown();
  }
  // One frame of 1/32 s.
  void Tick() {
    clock_ += 1000.0 / 32.0;
    FrameTimer::UpdateAt(clock_, clock_);
  }

  Frame DrawOnce(PowerBar& bar, int step = 20) {
    ScopedDrawRecorder rec;
    bar.Draw(-1);
    Frame f;
    const int first = bar.GetPowerRect().x + 36;
    auto segmentOf = [&](float cx) {
      return static_cast<int>(std::floor((cx - static_cast<float>(first)) / step));
    };
    for (const RecordedDraw& d : rec.draws) {
      if (d.colored.empty()) continue;
      Box b{1e9f,           1e9f,           -1e9f,          -1e9f,
            d.colored[0].r, d.colored[0].g, d.colored[0].b, d.colored[0].a};
      for (const ColoredVertex& v : d.colored) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
      }
      const int seg = segmentOf((b.x0 + b.x1) / 2);
      const bool inSegments =
          seg >= 0 && seg < bar.GetMax() && b.Width() <= 19 && b.Height() >= 25 && b.Height() <= 33;
      if (!inSegments) continue;
      if (b.Is(13, 15, 23) && std::fabs(b.a - 0.95f) < 1e-3f) {
        ++f.frames;
      } else if (std::fabs(b.Width() - 12) < 0.5f && std::fabs(b.Height() - 26) < 0.5f) {
        f.fills.push_back(seg);
        f.fillAlpha.push_back(b.a);
        f.fillKind.push_back(b.Is(255, 50, 50) ? 1 : 0);
        EXPECT_TRUE(b.Is(242, 140, 78) || b.Is(255, 50, 50)) << "fill colour";
      } else if (b.Is(255, 255, 255)) {
        f.white.insert(seg);
      } else if (b.Is(64, 255, 64)) {
        f.green.insert(seg);
      } else if (b.Is(255, 50, 50)) {
        f.red.insert(seg);
      }
    }
    return f;
  }

  double clock_ = 1000.0;
};

TEST_F(PowerBarDraw, SegmentsShowTheValue) {
  PowerBar bar(5, 7);
  const Frame f = DrawOnce(bar);
  EXPECT_EQ(f.frames, 7);
  EXPECT_EQ(f.fills, (std::vector<int>{0, 1, 2, 3, 4}));
  for (float a : f.fillAlpha) EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_EQ(f.white, std::set<int>{4}) << "the top powered segment is framed white";
  EXPECT_TRUE(f.green.empty());
  EXPECT_TRUE(f.red.empty());
  // Battle style: the panel is the one highlight rectangle, 40 high, 5 above the position.
  ASSERT_EQ(bar.GetHighlightRects().size(), 1u);
  const Rect2D panel = bar.GetHighlightRects()[0];
  EXPECT_EQ(panel.y, bar.GetPosition().y - 5);
  EXPECT_EQ(panel.h, 40);
  EXPECT_GE(panel.w, bar.GetBarWidth());
  EXPECT_EQ(bar.GetBarWidth(), 7 * 20 + 240);
  EXPECT_EQ(bar.GetPosition(), GetImageLoc("combat_morale_bar"));
}

TEST_F(PowerBarDraw, LostSegmentsBlinkRedUntilTheirEventEnds) {
  PowerBar bar(7, 7);
  bar.ChangePower(-2, false);
  Frame f = DrawOnce(bar);
  EXPECT_EQ(f.fills, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.fillKind, (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(f.fillAlpha[5], 1.0f);
  EXPECT_EQ(f.red, (std::set<int>{5, 6}));
  for (int i = 0; i < 60; ++i) {  // about 1.9 s
    Tick();
    f = DrawOnce(bar);
  }
  EXPECT_EQ(f.fills, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(f.red.empty());
}

TEST_F(PowerBarDraw, AResistedHitOutlinesTheTopSegmentGreenForOneAndAHalfSeconds) {
  PowerBar bar(5, 7);
  bar.AddOverflow(85);
  ASSERT_FALSE(bar.RollResist(1));
  Frame f = DrawOnce(bar);
  EXPECT_EQ(f.green, std::set<int>{4});
  for (int i = 0; i < 40; ++i) {  // 1.25 s: still running
    Tick();
    f = DrawOnce(bar);
  }
  EXPECT_EQ(f.green, std::set<int>{4});
  for (int i = 0; i < 10; ++i) {  // past 1.5 s
    Tick();
    f = DrawOnce(bar);
  }
  EXPECT_TRUE(f.green.empty());
  EXPECT_EQ(bar.GetResistedRecent(), 0);
}

TEST_F(PowerBarDraw, APreviewBlinksTheTopSegments) {
  PowerBar bar(5, 7);
  bar.SetPreview(2);
  const Frame f = DrawOnce(bar);
  ASSERT_EQ(f.fills, (std::vector<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(f.fillAlpha[static_cast<size_t>(i)], 1.0f);
  for (int i = 3; i < 5; ++i)
    EXPECT_FLOAT_EQ(f.fillAlpha[static_cast<size_t>(i)], PowerBar::GetBlinkAlpha());
  EXPECT_LE(PowerBar::GetBlinkAlpha(), 0.8f + 1e-6f);
  EXPECT_GE(PowerBar::GetBlinkAlpha(), 0.2f - 1e-6f);
  bar.ClearPreview();
  for (float a : DrawOnce(bar).fillAlpha) EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(PowerBarDraw, GamepadModeMovesTheBarAndSpreadsTheSegments) {
  PowerBar mouse(7, 7);
  DrawOnce(mouse);
  const Rect2D mouseDefense = mouse.GetDefenseRect();
  SetGamepadMode();
  PowerBar pad(7, 7);
  const Frame f = DrawOnce(pad, 22);
  // 45 down, under the turn controls' row, and left by 47 at most: never past the row's left
  // end, the end-turn button's x.
  EXPECT_EQ(pad.GetPosition().y, mouse.GetPosition().y + 45);
  EXPECT_EQ(pad.GetPosition().x, std::max(mouse.GetPosition().x - 47, GetImageLoc("action_end").x));
  EXPECT_EQ(f.frames, 7);
  EXPECT_EQ(f.fills, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(pad.GetBarWidth(), 440);
  // Two more pixels per segment and 30 more to the defence read-out.
  EXPECT_EQ(pad.GetDefenseRect().x - pad.GetPowerRect().x,
            mouseDefense.x - mouse.GetPowerRect().x + 7 * 2 + 30);
  // No hover in gamepad mode.
  pad.MouseMove(pad.GetPowerRect().x + 5, pad.GetPowerRect().y + 5);
  EXPECT_FALSE(pad.IsPowerHovered());
}

TEST_F(PowerBarDraw, MapStyleHasNoPanel) {
  PowerBar bar(20, 20);
  {
    ScopedDrawRecorder rec;
    bar.DrawMapStyle(-1);
  }
  EXPECT_TRUE(bar.GetHighlightRects().empty());
  EXPECT_EQ(bar.GetPosition(), GetImageLoc("morale_bar"));
  // Drawn again in battle style, the bar is back at its battle place.
  DrawOnce(bar);
  EXPECT_EQ(bar.GetPosition(), GetImageLoc("combat_morale_bar"));
}

TEST_F(PowerBarDraw, HighDefenceCountsAnAchievementStepEveryFrame) {
  PowerBar bar(7, 7);
  bar.AddOverflow(14);  // defence 29
  DrawOnce(bar);
  EXPECT_EQ(GetTracker("Random_3"), 0);
  bar.AddOverflow(1);
  DrawOnce(bar);
  EXPECT_EQ(GetTracker("Random_3"), 1);
  EXPECT_TRUE(GetCurrentAchievements().IsUnlocked("Random_3", -1)) << "complete at 1";
  DrawOnce(bar);
  EXPECT_EQ(GetTracker("Random_3"), 1) << "an unlocked achievement counts no more";
}

// ---- The labels with the game's texts and fonts ------------------------------------------------

class PowerBarScreen : public RecordedScreenBase {
 protected:
  void SetUp() override {
    OpenGame(1280, 720);
    board_ = std::make_unique<Board>();
    GameEventLog::Reset();
    SetMouseMode();
    Tick();
    BoardSpace::ResetTileset();
    ASSERT_TRUE(board_->LoadMap("grass_city"));
    BoardSpace::LoadTileset("tiles_grass");
  }
  void TearDown() override {
    board_->SetGridBar(nullptr);
    board_.reset();
    BoardSpace::ResetTileset();
    RecordedScreenBase::TearDown();
  }
  void Tick() {
    clock_ += 1000.0 / 32.0;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  // Made once the scripts run, as a mission makes its board: its spaces ask them.
  std::unique_ptr<Board> board_;
  double clock_ = 1000.0;
};

// The pictures and glyph quads one battle-style frame submits.
int TexturedDraws(PowerBar& bar) {
  ScopedDrawRecorder rec;
  bar.Draw(-1);
  int n = 0;
  for (const RecordedDraw& d : rec.draws) n += static_cast<int>(d.textured.size());
  return n;
}

TEST_F(PowerBarScreen, SecondLabelLinesHideInRussianAndWhenUntranslated) {
  PowerBar bar(7, 7);
  const int both = TexturedDraws(bar);
  const int language = GetLanguage();
  SetLanguageIndex(8);
  const int russian = TexturedDraws(bar);
  SetLanguageIndex(language);
  EXPECT_LT(russian, both);
  ASSERT_EQ(
      gActiveLua.RunString("local get = GetText\n"
                           "GetText = function(key, ...)\n"
                           "  if key == 'Top_PowerGrid_2' or key == 'Top_GridDefense_2' then\n"
                           "    return '[' .. key .. ']'\n"
                           "  end\n"
                           "  return get(key, ...)\n"
                           "end"),
      "");
  EXPECT_EQ(TexturedDraws(bar), russian);
}

}  // namespace
