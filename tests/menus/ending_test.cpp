// The ending with the game's own pictures, texts, fonts and maps and no window (it draws into a
// recorder), on a clock the test moves by hand (1/32 s a frame): keys and the gamepad press as
// the mouse does, the island breaking on its own map, and the ending without its map.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_space.h"
#include "board/map_data.h"
#include "board/recorded_screen.h"
#include "menus/ending_sequence.h"
#include "menus/main_menu.h"
#include "profiles/profile_store.h"
#include "sound/sound_state.h"
#include "support/ending_screen_fixture.h"
#include "support/temp_home.h"
#include "ui/mouse.h"
#include "units/pilot.h"

namespace {

using EndingScreen = EndingScreenFixture<RecordedScreenBase>;

TEST_F(EndingScreen, KeysAndTheGamepadPressAsTheMouseDoes) {
  MainMenu menu;
  menu.EnterGameOver(RunEnd::kWon, 10, Squad(2));
  EndingSequence& ending = menu.GetEnding();
  while (ending.GetStage() < EndingSequence::kVictoryTextStage || ending.GetStageProgress() < 1)
    MenuFrame(menu, [&] {
      // Only presses count, and the gamepad's other buttons not at all.
      EXPECT_TRUE(menu.OnKey(1, 'x'));
      menu.OnGamepadButton(1, 1);
    });
  menu.OnGamepadButton(1, 2);
  EXPECT_EQ(ending.GetStage(), EndingSequence::kVictoryTextStage);
  EXPECT_TRUE(menu.OnKey(2, 'x'));
  EXPECT_EQ(ending.GetStage(), EndingSequence::kVictoryTextStage);
  EXPECT_TRUE(menu.OnKey(1, ' '));
  EXPECT_EQ(ending.GetStage(), EndingSequence::kCreditsStage);
  menu.OnGamepadButton(1, 6);
  EXPECT_TRUE(ending.IsFinished());
  MenuFrame(menu);
  EXPECT_FALSE(ending.IsActive());
  // The ending over, keys go back to the root object.
  EXPECT_FALSE(menu.OnKey(1, 'x'));
}

TEST_F(EndingScreen, TheIslandBreaksOnceAlongItsChasms) {
  EndingSequence ending;
  ending.Start({"A"}, 0);
  Board* board = ending.GetBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsTerrain(Point(4, 4), 9));
  double shakeAt = -1, breakAt = -1;
  while (clock_ < 3500.0) {
    EndingFrame(ending);
    if (shakeAt < 0 && board->IsShaking()) shakeAt = clock_ / 1000.0;
    if (breakAt < 0 && board->GetSpace(4, 4).columnLight) breakAt = clock_ / 1000.0;
  }
  EXPECT_NEAR(shakeAt, 2.0, 0.07);
  EXPECT_NEAR(breakAt, 3.0, 0.07);
  // The break started each chasm's column at 300 + 100 x its distance from (4, 4); each has
  // risen since at the tile's pace, so every column stands as far above its start as the one
  // at (4, 4) does, scaled by its own start.
  int chasms = 0;
  const float centre = board->GetSpace(4, 4).columnLightOffset;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const BoardSpace& tile = board->GetSpace(x, y);
      if (board->IsTerrain(Point(x, y), 9)) {
        ++chasms;
        EXPECT_TRUE(tile.columnLight) << x << "," << y;
        const float start = 300.0f + 100.0f * static_cast<float>(std::abs(x - 4) + std::abs(y - 4));
        // Each frame takes the same share of (offset + 150) off every column.
        const float share = (centre + 150.0f) / 450.0f;
        EXPECT_NEAR(tile.columnLightOffset + 150.0f, (start + 150.0f) * share, 2.0f)
            << x << "," << y;
      } else {
        EXPECT_FALSE(tile.columnLight) << x << "," << y;
        const bool up = board->IsEdge(Point(x, y)) || Point(x, y) == Point(1, 1);
        EXPECT_EQ(tile.bounceAmount, up ? 2 : -3) << x << "," << y;
      }
    }
  EXPECT_GE(chasms, 4);
  // Once only: the columns keep rising.
  const float before = board->GetSpace(4, 4).columnLightOffset;
  for (int i = 0; i < 10; ++i) EndingFrame(ending);
  EXPECT_LT(board->GetSpace(4, 4).columnLightOffset, before);
}

TEST_F(EndingScreen, WithoutItsMapTheEndingStillRunsItsStages) {
  const std::string empty = MakeTempDir("no_maps");
  LoadMapsFrom(empty + "/");
  EndingSequence ending;
  ending.Start({"A", "B"}, 5);
  ASSERT_NE(ending.GetBoard(), nullptr);
  EXPECT_FALSE(ending.GetBoard()->IsTerrain(Point(4, 4), 9));
  while (ending.GetStage() < EndingSequence::kVictoryTextStage && clock_ < 40000.0)
    EndingFrame(ending);
  EXPECT_EQ(ending.GetStage(), EndingSequence::kVictoryTextStage);
  LoadAllMaps();
}

}  // namespace
