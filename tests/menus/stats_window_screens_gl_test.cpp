// The statistics window drawn with the game's scripts, texts, pictures and fonts on a profile
// of the test's own: an empty profile, a filled one in mouse input, the details of a victory
// and of a defeat, and the gamepad form with a highlighted game; the list and a game's details at
// 1024 x 768, 1280 x 720 and 1920 x 1080. Each is saved beside the test program (stats_*.png) for
// a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "board/board_screen.h"
#include "core/engine_link.h"
#include "menus/profile_window_screen.h"
#include "menus/stats_window.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/squad_record.h"
#include "progress/stat_tracker.h"
#include "sound/sound_state.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "units/pilot.h"

namespace {

constexpr int kDown = 26;

class StatsWindowScreen : public ProfileWindowScreen {
 protected:
  void SetUp() override {
    ProfileWindowScreen::SetUp();
    if (HasFatalFailure()) return;
    window = std::make_unique<StatScreen>();
  }
  void TearDown() override {
    window.reset();
    ProfileWindowScreen::TearDown();
  }

  static StatTracker& Tracker() { return GetProfile("").GetStatTracker(); }
  static void AddGame(int squad, int score, bool victory, int islands, int difficulty) {
    SquadRecord record;
    record.id = squad;
    record.mechTypes = {"PunchMech", "BulwarkMech", "LobberMech"};
    record.imageOffsets = {0, 1, 2};
    // The second mech carries one weapon in its second slot: the icons close up.
    record.weapons = {"Prime_Punchmech", "", "", "Brute_Shieldbash", "Ranged_Lobber", ""};
    record.pilots = {std::make_shared<Pilot>("Pilot_Courier"),
                     std::make_shared<Pilot>("Pilot_Farmhand"),
                     std::make_shared<Pilot>("Pilot_Medic")};
    Tracker().StartGame(record);
    GameRecord& game = Tracker().GetCurrent();
    game.score = score;
    game.kills = 37 + score / 100;
    game.failures = victory ? 1 : 4;
    game.time = 3725.0f + static_cast<float>(score);
    Tracker().EndGame(islands, victory, difficulty);
  }
  static void FillProfile() {
    AddGame(0, 24000, true, 4, 2);
    AddGame(3, 18500, true, 2, 1);
    AddGame(0, 12000, false, 1, 1);
    AddGame(5, 9000, true, 3, 3);
    AddGame(0, 4000, false, 0, 0);
    AddGame(1, 1500, false, 0, 1);
    Tracker().AddTotals(250000, 123456);
    for (int i = 0; i < 9; ++i) Tracker().AddIsland();
    for (int i = 0; i < 4; ++i) Tracker().AddPod();
    Tracker().RecordDeath(6, "Scorpion1", -1, "");
    Tracker().RecordDeath(4, "", 7, "Beetle1");
    Tracker().AddEnemyDamage(7, 0, "Hornet1");
  }

  std::vector<unsigned char> Shoot(const std::string& file) {
    BeginFrame(width_, height_);
    window->Draw();
    BeginFrame(width_, height_);
    window->Draw();
    shot = Save(file);
    return shot;
  }
  void Click(Point p) {
    gMouse.SetPosition(p.x, p.y);
    window->OnMouseMove(p.x, p.y);
    window->OnMouseButton(1, 1);
    window->OnMouseButton(2, 1);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  // Pixels within 20 of the colour.
  static int CountColour(const std::vector<unsigned char>& rgb, int r, int g, int b) {
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      if (std::abs(rgb[i] - r) <= 20 && std::abs(rgb[i + 1] - g) <= 20 &&
          std::abs(rgb[i + 2] - b) <= 20)
        ++n;
    return n;
  }

  // Near-white pixels in the rectangle of the last picture.
  int CountWhite(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
        const unsigned char* p = &shot[(static_cast<size_t>(y) * width_ + x) * 3];
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
      }
    return n;
  }

  std::unique_ptr<StatScreen> window;
  std::vector<unsigned char> shot;
};

TEST_F(StatsWindowScreen, AnEmptyProfile) {
  window->Open();
  const std::vector<unsigned char> rgb = Shoot("stats_empty.png");
  EXPECT_EQ(window->GetListedCount(), 0);
  // The panels' fill.
  EXPECT_GT(CountColour(rgb, 24, 28, 41), 100000);
}

TEST_F(StatsWindowScreen, AFilledProfileInMouseInput) {
  FillProfile();
  window->Open();
  const std::vector<unsigned char> rgb = Shoot("stats_list.png");
  EXPECT_EQ(window->GetListedCount(), 5);
  // The defeats' red label.
  EXPECT_GT(CountColour(rgb, 255, 0, 0), 50);
}

TEST_F(StatsWindowScreen, TheDetailsOfAVictoryAndOfADefeat) {
  FillProfile();
  window->Open();
  Shoot("stats_list_again.png");
  Click(Centre(window->GetRowButton(0).GetRect()));
  ASSERT_EQ(window->GetSelectedGame(), 0);
  Shoot("stats_details_victory.png");
  EXPECT_TRUE(window->GetListButton().IsActive());
  Click(Centre(window->GetListButton().GetRect()));
  Shoot("stats_list_again.png");
  Click(Centre(window->GetRowButton(2).GetRect()));
  ASSERT_EQ(window->GetSelectedGame(), 2);
  const std::vector<unsigned char> rgb = Shoot("stats_details_defeat.png");
  EXPECT_GT(CountColour(rgb, 255, 0, 0), 50);
}

TEST_F(StatsWindowScreen, TheGamepadFormWithAHighlightedGame) {
  FillProfile();
  SetGamepadMode();
  window->Open();
  Shoot("stats_gamepad_none.png");
  window->OnGamepadButton(1, kDown);
  window->OnGamepadButton(1, kDown);
  ASSERT_EQ(window->GetGamepadSelection(), 1);
  const std::vector<unsigned char> rgb = Shoot("stats_gamepad.png");
  // The middle column's gold frame.
  EXPECT_GT(CountColour(rgb, 217, 199, 136), 500);
  SetMouseMode();
}

// The window, its Done button and its record buttons lie on the screen at every size, and the
// totals keep off their panel's border.
class StatsWindowSizes : public StatsWindowScreen, public testing::WithParamInterface<Point> {
 protected:
  Point WindowSize() const override { return GetParam(); }
  static bool Inside(const Rect2D& inner, const Rect2D& outer) {
    return inner.w > 0 && inner.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
  }
};

TEST_P(StatsWindowSizes, TheWindowFitsTheScreen) {
  FillProfile();
  window->Open();
  const std::string size = std::to_string(GetParam().x);
  Shoot("stats_list_" + size + ".png");
  const Rect2D screen(0, 0, GetParam().x, GetParam().y);
  EXPECT_TRUE(Inside(window->GetWindowRect(), screen));
  // No text of the totals (the enemies' headings and names are the widest) touches the panel's
  // left border: the 10 pixels inside it hold no white.
  const Rect2D totals = window->GetTotalsRect();
  EXPECT_EQ(CountWhite(totals.x + 2, totals.y + 2, totals.x + 12, totals.y + totals.h - 2), 0);
  EXPECT_TRUE(Inside(window->GetDoneButton().GetRect(), screen));
  Click(Centre(window->GetRowButton(0).GetRect()));
  ASSERT_EQ(window->GetSelectedGame(), 0);
  Shoot("stats_details_" + size + ".png");
  for (const Rect2D& r : {window->GetRowButton(4).GetRect(), window->GetListButton().GetRect()})
    EXPECT_TRUE(Inside(r, window->GetWindowRect()));
  // The mechs stand beside their weapons' bars: in each bar's rows, the mech's columns (the left
  // panel's first 100 pixels) show the panel's fill, not the bar's (a bar under the mech shows
  // hundreds of its pixels there; a mech's dark outline has a few of that colour).
  const Rect2D w = window->GetWindowRect();
  const Rect2D left(w.x + 20, w.y + 30, (w.w - 80) / 3, w.h - 50);
  for (int k = 0; k < 3; ++k) {
    const int y = left.y + 35 + 55 + 80 * k;
    int barFill = 0;
    for (int py = y + 4; py < y + 21; ++py)
      for (int px = left.x + 5; px < left.x + 100; ++px) {
        const unsigned char* p = &shot[(static_cast<size_t>(py) * GetParam().x + px) * 3];
        if (std::abs(p[0] - 13) <= 2 && std::abs(p[1] - 15) <= 2 && std::abs(p[2] - 23) <= 2)
          ++barFill;
      }
    EXPECT_LT(barFill, 150) << "mech " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StatsWindowSizes,
                         testing::Values(Point(1024, 768), Point(1280, 720), Point(1920, 1080)),
                         [](const testing::TestParamInfo<Point>& info) {
                           return std::to_string(info.param.x);
                         });

}  // namespace
