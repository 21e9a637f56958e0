// The grid power bar on screen with the game's own pictures, texts and fonts: in battle style
// over a city board (full, after a resisted hit, while losing power, with the defence tooltip
// open) and in the campaign map's style. The pictures are saved beside the test program
// (power_bar_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "board/power_bar.h"
#include "render/gl_stacks.h"
#include "render/screen_shot.h"
#include "script/lua_env.h"

namespace {

constexpr int kPowerBarW = 1280;
constexpr int kPowerBarH = 720;

class PowerBarScreen : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGameWithFontStyles(kPowerBarW, kPowerBarH);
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
    BoardScreenBase::TearDown();
  }
  void Tick() {
    clock_ += 1000.0 / 32.0;
    FrameTimer::UpdateAt(clock_, clock_);
  }
  // The board, then the bar over it, then the bar's tooltip on top, as a mission draws them.
  std::vector<unsigned char> Shoot(PowerBar& bar, const std::string& file) {
    BeginFrame(kPowerBarW, kPowerBarH);
    GL_PushMatrix();
    GL_Translate(board_->GetOrigin(-1));
    board_->Draw(0);
    board_->DrawForeground();
    GL_PopMatrix();
    bar.DrawPowerEffects();
    bar.DrawTooltip(-1);
    return SaveScreen(kPowerBarW, kPowerBarH, file);
  }
  // The share of the segment's fill that has the colour (r, g, b), within 24.
  static double Share(const std::vector<unsigned char>& image, const PowerBar& bar, int segment,
                      int r, int g, int b) {
    const int x0 = bar.GetPowerRect().x + 36 + segment * 20 + 5;
    const int y0 = bar.GetPowerRect().y + 5;
    int hits = 0;
    int total = 0;
    for (int y = y0; y < y0 + 20; ++y)
      for (int x = x0; x < x0 + 8; ++x) {
        const unsigned char* p = &image[(static_cast<std::size_t>(y) * kPowerBarW + x) * 3];
        ++total;
        if (std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24) ++hits;
      }
    return static_cast<double>(hits) / total;
  }

  // Made once the scripts run, as a mission makes its board: its spaces ask them.
  std::unique_ptr<Board> board_;
  double clock_ = 1000.0;
};

TEST_F(PowerBarScreen, BattleStyleOverTheBoard) {
  PowerBar bar(5, 7);
  board_->SetGridBar(&bar);
  const auto image = Shoot(bar, "power_bar_battle.png");
  for (int i = 0; i < 5; ++i) EXPECT_GT(Share(image, bar, i, 242, 140, 78), 0.9) << i;
  for (int i = 5; i < 7; ++i) EXPECT_LT(Share(image, bar, i, 242, 140, 78), 0.1) << i;
}

TEST_F(PowerBarScreen, AResistedHitAndALoss) {
  PowerBar bar(5, 7);
  bar.AddOverflow(85);
  ASSERT_FALSE(bar.RollResist(1));
  GameEventLog::EndFrame();       // the panel's own flash reads the resisted hit from the log
  for (int i = 0; i < 20; ++i) {  // a little over half a second of frames
    Tick();
    BeginFrame(kPowerBarW, kPowerBarH);
    bar.DrawPowerEffects();
    GameEventLog::EndFrame();
  }
  Shoot(bar, "power_bar_resisted.png");

  PowerBar losing(7, 7);
  losing.ChangePower(-2, false);
  Tick();
  const auto image = Shoot(losing, "power_bar_loss.png");
  EXPECT_GT(Share(image, losing, 6, 255, 50, 50), 0.9);
  EXPECT_GT(Share(image, losing, 0, 242, 140, 78), 0.9);
}

// The defence percentage stays inside the battle panel, clear of its frame and of the defence
// label, for a short and the widest number and with the gamepad's spread: white text pixels lie
// left of the frame, none about it. The panel's frame and fill are blue and dark, so white there
// is the text.
TEST_F(PowerBarScreen, TheDefencePercentageKeepsOffThePanelsFrame) {
  const struct {
    int added;
    bool gamepad;
  } cases[] = {{0, false}, {85, false}, {85, true}};
  for (const auto& c : cases) {
    if (c.gamepad) SetGamepadMode();
    PowerBar bar(5, 7);
    bar.AddOverflow(c.added);
    BeginFrame(kPowerBarW, kPowerBarH);
    bar.DrawPowerEffects();
    const std::string name = std::to_string(bar.GetDefense()) + (c.gamepad ? "_pad" : "");
    const auto image = SaveScreen(kPowerBarW, kPowerBarH, "power_bar_defence_" + name + ".png");
    SetMouseMode();
    ASSERT_EQ(bar.GetHighlightRects().size(), 1u) << name;
    const Rect2D panel = bar.GetHighlightRects().front();
    const auto white = [&](int x0, int x1) {
      int n = 0;
      for (int y = std::max(panel.y, 0); y < panel.y + panel.h; ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, kPowerBarW); ++x) {
          const unsigned char* p = &image[(static_cast<std::size_t>(y) * kPowerBarW + x) * 3];
          if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
        }
      return n;
    };
    const int right = panel.x + panel.w;
    EXPECT_GT(white(right - 70, right - 4), 20) << name << ": the number is drawn";
    EXPECT_EQ(white(right - 4, right + 10), 0) << name << ": the number runs over the frame";
    // Left to right the defence half holds the label's letters, then the number's: the widest
    // run of columns without white between them is the room between label and number, wider
    // than any gap between two letters.
    int last = -1, widest = 0, run = 0;
    for (int x = bar.GetDefenseRect().x; x < right - 4; ++x) {
      if (white(x, x + 1) == 0) {
        ++run;
        continue;
      }
      if (last >= 0) widest = std::max(widest, run);
      last = x;
      run = 0;
    }
    EXPECT_GE(widest, 6) << name << ": the number sits against the label";
  }
}

TEST_F(PowerBarScreen, DefenceTooltip) {
  PowerBar bar(6, 7);
  bar.AddOverflow(11);
  bar.SetPilotBonus(2);
  Shoot(bar, "power_bar_before_hover.png");
  const Rect2D defense = bar.GetDefenseRect();
  bar.MouseMove(defense.x + 10, defense.y + 10);
  ASSERT_TRUE(bar.IsDefenseHovered());
  Shoot(bar, "power_bar_defense_tip.png");
}

TEST_F(PowerBarScreen, MapStyleWithThePowerTooltip) {
  PowerBar bar(16, 20);
  bar.AddOverflow(4);
  BeginFrame(kPowerBarW, kPowerBarH);
  bar.DrawMapStyle(-1);
  const Rect2D power = bar.GetPowerRect();
  bar.MouseMove(power.x + 40, power.y + 10);
  ASSERT_TRUE(bar.IsPowerHovered());
  BeginFrame(kPowerBarW, kPowerBarH);
  bar.DrawMapStyle(-1);
  const auto image = SaveScreen(kPowerBarW, kPowerBarH, "power_bar_map.png");
  EXPECT_TRUE(bar.GetHighlightRects().empty());
  for (int i = 0; i < 16; ++i) EXPECT_GT(Share(image, bar, i, 242, 140, 78), 0.9) << i;
}

}  // namespace
