// The ending, the credits roll and the run-end screen in a window with the game's own pictures,
// texts, fonts and maps, on a clock the test moves by hand (1/32 s a frame): the stages and
// their lengths, presses that do nothing until the victory texts have risen, the menu music
// from the texts on, the credits alone, and the backdrop's tiles. The screens are saved beside
// the test program (ending_*.png, run_end_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "board/board_space.h"
#include "board/map_data.h"
#include "menus/ending_sequence.h"
#include "menus/main_menu.h"
#include "profiles/profile_store.h"
#include "render/gl_stacks.h"
#include "sound/sound_state.h"
#include "support/ending_screen_fixture.h"
#include "support/temp_home.h"
#include "units/pilot.h"

namespace {

class EndingScreen : public EndingScreenFixture<BoardScreenBase> {
 protected:
  static bool Shown(const EndingSequence& ending, const std::string& key) {
    for (const std::string& k : ending.ShownKeys())
      if (k == key) return true;
    return false;
  }
  // Pixels of the saved picture within 24 of the colour.
  int CountColour(const std::vector<unsigned char>& rgb, int r, int g, int b) const {
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      if (std::abs(rgb[i] - r) <= 24 && std::abs(rgb[i + 1] - g) <= 24 &&
          std::abs(rgb[i + 2] - b) <= 24)
        ++n;
    return n;
  }
};

// The whole ending through the main menu: stage lengths, ignored presses, the music, the roll,
// the finish, and the run-end panel after it.
TEST_F(EndingScreen, StagesRunTheirLengthsAndOnlyTheRisenTextsTakeAPress) {
  MainMenu menu;
  auto squad = Squad(3);
  menu.EnterGameOver(RunEnd::kWon, 1234567, squad);
  EndingSequence& ending = menu.GetEnding();
  ASSERT_TRUE(ending.IsActive());
  EXPECT_TRUE(menu.IsShowingGameOver());
  std::vector<double> entered(5, -1.0);
  entered[0] = 0.0;
  bool musicBeforeTexts = false;
  bool shotIsland = false, shotBroken = false, shotFlash = false, shotSpace = false,
       shotAway = false;
  std::vector<unsigned char> texts;
  // Every frame a click; it does nothing until the texts have risen.
  while (ending.GetStage() < EndingSequence::kCreditsStage && clock_ < 60000.0) {
    MenuFrame(menu, [&] {
      menu.OnMouseButton(1, 1);
      menu.OnMouseButton(2, 1);
    });
    const int stage = ending.GetStage();
    if (entered[stage] < 0) entered[stage] = clock_ / 1000.0;
    if (stage < EndingSequence::kVictoryTextStage && Sound().menuActive) musicBeforeTexts = true;
    const double t = clock_ / 1000.0;
    const float p = ending.GetStageProgress();
    if (!shotIsland && t >= 2.5) shotIsland = !Save("ending_island.png").empty();
    if (!shotBroken && t >= 3.6) shotBroken = !Save("ending_island_broken.png").empty();
    if (!shotFlash && stage == 1 && p >= 0.2f) shotFlash = !Save("ending_space_flash.png").empty();
    if (!shotSpace && stage == 1 && p >= 0.9f) shotSpace = !Save("ending_space.png").empty();
    if (!shotAway && stage == 2 && p >= 0.5f) shotAway = !Save("ending_scroll_away.png").empty();
    if (stage == EndingSequence::kVictoryTextStage && p >= 1.0f)
      texts = Save("ending_victory_texts.png");
  }
  // No star shows through the texts' column: the rows between the title and the line under it
  // (the block stands 255 above the middle, the line 100 below its top) hold nothing bright.
  ASSERT_FALSE(texts.empty());
  int bright = 0;
  for (int y = height_ / 2 - 255 + 50; y < height_ / 2 - 255 + 95; ++y)
    for (int x = width_ / 2 - 350; x < width_ / 2 + 350; ++x) {
      const unsigned char* px = &texts[(static_cast<size_t>(y) * width_ + x) * 3];
      if (px[0] > 120 && px[1] > 120 && px[2] > 120) ++bright;
    }
  EXPECT_EQ(bright, 0) << "stars between the texts";
  ASSERT_EQ(ending.GetStage(), EndingSequence::kCreditsStage);
  EXPECT_NEAR(entered[1], 4.0, 0.07);
  EXPECT_NEAR(entered[2] - entered[1], 4.5, 0.07);
  // The scroll-away eases in, so it takes a little longer than its 5 s.
  EXPECT_GE(entered[3] - entered[2], 5.0);
  EXPECT_LT(entered[3] - entered[2], 6.5);
  // The first press after the texts' 10 s starts the roll.
  EXPECT_NEAR(entered[4] - entered[3], 10.0, 0.1);
  EXPECT_GE(entered[4], 23.5);
  EXPECT_FALSE(musicBeforeTexts);
  EXPECT_TRUE(Sound().menuActive);
  EXPECT_FALSE(ending.IsFinished());

  // The roll: 16 units a second; the texts and the credits scroll up, the skip prompt shows.
  const float scrollAt = ending.GetScroll();
  for (int i = 0; i < 32; ++i) MenuFrame(menu);
  EXPECT_NEAR(ending.GetScroll() - scrollAt, 16.0f, 0.6f);
  EXPECT_TRUE(Shown(ending, "Credits_Press_Any_Key"));
  EXPECT_TRUE(Shown(ending, "Credits_Victory"));
  for (int i = 0; i < 32 * 12; ++i) MenuFrame(menu);
  Save("ending_credits.png");
  // A press asks to finish; the next update stops the ending and the panel follows.
  menu.OnMouseButton(1, 1);
  EXPECT_TRUE(ending.IsFinished());
  EXPECT_TRUE(ending.IsActive());
  MenuFrame(menu);
  EXPECT_FALSE(ending.IsActive());
  EXPECT_EQ(menu.GetGameOverTitle(), "Gameover_Saved");
  for (int i = 0; i < 16; ++i) MenuFrame(menu);
  Save("run_end_victory.png");
}

TEST_F(EndingScreen, TheCreditsAloneRollOverTheStarsUntilOnePress) {
  EndingSequence ending;
  ending.StartCredits();
  EXPECT_TRUE(ending.IsActive());
  EXPECT_TRUE(ending.IsCreditsOnly());
  EndingFrame(ending);
  EXPECT_TRUE(Shown(ending, "Credits_Press_Any_Key"));
  EXPECT_TRUE(Shown(ending, "Credits_StudioName"));
  EXPECT_FALSE(Shown(ending, "Credits_Victory"));
  EXPECT_FALSE(Shown(ending, "Victory_Names"));
  // The sections come in their order, the localisation block in its place.
  const std::vector<std::string>& keys = ending.ShownKeys();
  auto at = [&](const std::string& k) {
    return std::find(keys.begin(), keys.end(), k) - keys.begin();
  };
  EXPECT_LT(at("Credits_Studio"), at("Credits_Created"));
  EXPECT_LT(at("Credits_QA_2"), at("Credits_loc_fr"));
  EXPECT_LT(at("Credits_loc_ru_names"), at("Credits_loc_ja"));
  EXPECT_LT(at("Credits_Tessellate_QA_Names"), at("Credits_Testers"));
  EXPECT_LT(at("Credits_Babies"), at("Credits_FinalThanks"));
  for (int i = 0; i < 32 * 20; ++i) EndingFrame(ending);
  Save("ending_credits_only.png");
  // Further down: the sound credits with the sound layer's logo.
  for (int i = 0; i < 32 * 11; ++i) EndingFrame(ending);
  Save("ending_credits_sound.png");
  EXPECT_FALSE(ending.IsFinished());
  ending.OnPress();
  EXPECT_TRUE(ending.IsFinished());
  ending.Stop();
  EXPECT_FALSE(ending.IsActive());
}

TEST_F(EndingScreen, TheBackdropsTilesMirrorTheSameEveryFrame) {
  BeginFrame(width_, height_);
  EndingSequence::DrawBackdrop(true);
  const std::vector<unsigned char> first = Save("ending_backdrop_sea.png");
  const std::vector<bool> bits = EndingSequence::MirroredTiles();
  ASSERT_FALSE(bits.empty());
  for (int i = 0; i < 3; ++i) {
    BeginFrame(width_, height_);
    EndingSequence::DrawBackdrop(true);
  }
  EXPECT_EQ(Save("ending_backdrop_sea.png"), first);
  EXPECT_EQ(EndingSequence::MirroredTiles(), bits);
  BeginFrame(width_, height_);
  EndingSequence::DrawBackdrop(false);
  const std::vector<unsigned char> stars = Save("ending_backdrop_stars.png");
  // The list only grows: the tiles seen before keep their bits.
  const std::vector<bool>& now = EndingSequence::MirroredTiles();
  ASSERT_GE(now.size(), bits.size());
  EXPECT_TRUE(std::equal(bits.begin(), bits.end(), now.begin()));
  EXPECT_GT(CountColour(stars, 7, 9, 18), width_ * height_ / 2);
}

// The run-end screen over the finished run's board, for both kinds and three squad sizes, at
// two window sizes.
class RunEndScreen : public EndingScreen, public testing::WithParamInterface<Point> {
 protected:
  void SetUp() override { Open(GetParam().x, GetParam().y); }
};

TEST_P(RunEndScreen, ThePanelShowsOverTheDimmedMap) {
  Board board;
  ASSERT_TRUE(board.LoadMap("grass_lake"));
  BoardSpace::LoadTileset("tiles_grass");
  const std::string size = std::to_string(width_) + "x" + std::to_string(height_);
  struct Case {
    RunEnd kind;
    int travellers;
    std::string name;
  } cases[] = {{RunEnd::kLost, 3, "lost_3"},    {RunEnd::kLost, 6, "lost_6"},
               {RunEnd::kLost, 0, "lost_none"}, {RunEnd::kWon, 3, "victory_3"},
               {RunEnd::kWon, 6, "victory_6"},  {RunEnd::kWon, 0, "victory_none"}};
  for (const Case& c : cases) {
    MainMenu menu;
    auto squad = Squad(c.travellers);
    if (c.travellers == 0) {
      squad = Squad(1);
      squad[0]->SetArtificial(true);
    }
    menu.EnterGameOver(c.kind, 4321, squad);
    menu.GetEnding().Stop();
    std::vector<unsigned char> shot;
    for (int i = 0; i < 12; ++i) {
      Tick();
      menu.Update();
      if (i == 8 && c.travellers > 0) {
        const Rect2D card = menu.GetPilotCardRects().back();
        menu.OnMouseMove(card.x + 20, card.y + 20);
      }
      BeginFrame(width_, height_);
      GL_PushMatrix();
      GL_Translate(board.GetOrigin(-1));
      board.Draw(0);
      GL_PopMatrix();
      menu.Draw();
    }
    shot = Save("run_end_" + c.name + "_" + size + ".png");
    // Each pilot's name stands under the card, clear of the portrait: its white letters in the
    // rows just below the card's frame.
    for (const Rect2D& r : menu.GetPilotCardRects()) {
      int white = 0;
      for (int y = r.y + r.h + 6; y < r.y + r.h + 24; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          const unsigned char* px = &shot[(static_cast<size_t>(y) * width_ + x) * 3];
          if (px[0] > 230 && px[1] > 230 && px[2] > 230) ++white;
        }
      EXPECT_GT(white, 15) << c.name << ": the name under the card at " << r.x;
    }
    // The panel's fill spans the width at mid-height, its border above it.
    const int cy = height_ / 2;
    EXPECT_EQ(PixelAt(5, cy - 150), (std::array<int, 3>{13, 15, 23})) << c.name;
    EXPECT_EQ(menu.GetGameOverTitle(), c.kind == RunEnd::kWon ? "Gameover_Saved"
                                       : c.travellers         ? "Gameover_Timeline"
                                                              : "Gameover_Over");
  }
  // A touch-picked card with its confirm button.
  SetTouchMode();
  MainMenu menu;
  menu.EnterGameOver(RunEnd::kLost, 99, Squad(4));
  for (int i = 0; i < 12; ++i) {
    Tick();
    menu.Update();
    if (i == 6) {
      const Rect2D card = menu.GetPilotCardRects()[1];
      menu.OnMouseMove(card.x + 20, card.y + 20);
      menu.OnMouseButton(1, 1);
    }
    BeginFrame(width_, height_);
    menu.Draw();
  }
  EXPECT_EQ(menu.GetTouchSelectedCard(), 1);
  Save("run_end_touch_" + size + ".png");
  SetMouseMode();
}

INSTANTIATE_TEST_SUITE_P(Sizes, RunEndScreen, testing::Values(Point(1280, 720), Point(1600, 900)),
                         [](const testing::TestParamInfo<Point>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
