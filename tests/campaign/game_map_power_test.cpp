// The run's grid power on the campaign map: its bar of 20, the console's change, and the
// scripts' change that only a running mission takes.

#include <gtest/gtest.h>

#include "app/settings.h"
#include "board/board_fixture.h"
#include "campaign/game_map.h"

namespace {

class GameMapPower : public GameBoardTest {
 protected:
  void SetUp() override {
    GameBoardTest::SetUp();
    SetDifficulty(1);
  }
};

TEST_F(GameMapPower, TheRunsBarIsTwentyAndOnlyTheConsoleChangesItBetweenMissions) {
  GameMap map;
  EXPECT_EQ(map.GetPower().GetValue(), 20);
  EXPECT_EQ(map.GetPower().GetMax(), 20);
  EXPECT_EQ(map.powerBar.GetDefense(), 15);
  map.ChangePower(-3);
  EXPECT_EQ(map.GetPower().GetValue(), 17);
  map.ModifyPowerGrid(-3);  // no mission attached
  EXPECT_EQ(map.GetPower().GetValue(), 17);
  // The copy is the scripts' own.
  ValueBar copy = map.GetPower();
  copy.Change(-10);
  EXPECT_EQ(map.GetPower().GetValue(), 17);
}

}  // namespace
