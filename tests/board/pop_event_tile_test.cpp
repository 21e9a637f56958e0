// A tile's pop-event banner lasts only while the tile is a building.
#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "board/board_constants.h"
#include "board/tile_fixture.h"

namespace {

using PopEventTile = TileTestBase;

// A banner depends on the tile's terrain, not on its delay: with a second still to wait or none at
// all, Update keeps the text over a building and empties it once the terrain has turned to rubble.
TEST_F(PopEventTile, ABuildingDestroyedWhileItsBannerWaitsOrShowsLosesItOnTheNextUpdate) {
  FrameTimer::Reset();
  FrameTimer::UpdateAt(10.0, 10.0);
  for (float delay : {1.0f, 0.0f}) {
    BoardSpace& t = At(3, 3);
    board.SetTerrain(Point(3, 3), TERRAIN_BUILDING);
    t.ShowTileText("Evacuate!", delay);
    t.Update();
    EXPECT_EQ(t.tileText.GetText(), "Evacuate!") << "a standing building keeps it, " << delay;
    board.SetTerrain(Point(3, 3), TERRAIN_RUBBLE);
    t.Update();
    EXPECT_EQ(t.tileText.GetText(), "") << delay;
  }
  FrameTimer::Reset();
}

}  // namespace
