// The campaign map's own tips: closing the tips at a point leaves the others.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "campaign/game_map.h"

namespace {

// The map lays out its buttons through the game's scripts.
class GameMapTips : public GameBoardTest {};

TEST_F(GameMapTips, ClosingAtAPointClosesOnlyTheTipsThere) {
  GameMap map;
  map.AddTip("Tutorial_Pod", Point(3, 3));
  map.AddTip("Tutorial_Fire", Point(1, 1));
  map.AddTip("Tutorial_PodDestroyed", Point(3, 3));
  map.CloseTipsAt(Point(3, 3));
  ASSERT_EQ(map.tips.size(), 1u);
  EXPECT_EQ(map.tips[0].GetText(), "Tutorial_Fire");
  EXPECT_TRUE(map.IsTip());
  map.CloseTipsAt(Point(1, 1));
  EXPECT_FALSE(map.IsTip());
}

}  // namespace
