// Boards read back from a block and then played on: what a tile record names works as it does
// when it is placed, the reader's rules for each key, and clearing a tile that still holds a
// mine.
#include <gtest/gtest.h>

#include <functional>

#include "app/frame_timer.h"
#include "board/board_constants.h"
#include "board/state_text.h"
#include "board/tile_fixture.h"
#include "units/pawn_factory.h"

namespace {

// Exercises boards that were read from Lua text instead of being built by calls. Tests either fill
// `source` and pass it through Reload into the inherited `board`, or hand Read a literal block,
// then check tiles, units and logged events. Both boards share the global pawn factory, event log
// and frame timer, which is why set-up and tear-down handle them together. Where an effect takes
// time, frames are stepped by hand until the unit rests.
class LoadedBoard : public TileTestBase {
 protected:
  // The timer is reset and then given one step of 1000 / 32 = 31.25 ms, so a board update stands
  // for 1/32 s whatever the real clock says.
  void SetUp() override {
    TileTestBase::SetUp();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    source.SetSize(Point(8, 8));
  }
  // Both boards let go of their units before the factory deletes every pawn (the list of
  // exceptions is empty), so neither is left pointing at a deleted one.
  void TearDown() override {
    board.ClearBoard();
    source.ClearBoard();
    gPawnFactory.DeletePawnsExcept({});
    TileTestBase::TearDown();
  }
  // `source` written as a map block and read into `board`.
  void Reload() {
    // The block goes out as text and comes back through Lua, so only what the writer puts down can
    // reach `board`.
    const std::string text = WriteBlock(source, false);
    ASSERT_TRUE(board.ReadState(RunText(text))) << text;
    board.RefreshNeighbourTerrain();
  }
  bool Read(const std::string& text) { return board.ReadState(RunText(text)); }
  // Board frames of 1/32 s until the unit rests (at most ten seconds), and one more.
  void RunUntilIdle(Pawn* unit) {
    // At least two frames run even if the unit looks idle at once, since a push queued just before
    // may not have made it busy yet. The limit of 320 frames is 320 / 32 = 10 seconds, so a unit
    // that never rests cannot hang the test.
    for (int i = 0; i < 320 && (i < 2 || unit->IsBusy()); ++i) Frame();
    Frame();
  }
  void Frame() {
    board.Update();
    GameEventLog::EndFrame();
  }

  Board source;
};

TEST_F(LoadedBoard, APushOntoALoadedMineHurtsTheUnitAndSpendsTheMine) {
  source.SetItem(Point(3, 3), "Item_Mine");
  source.AddPawn("Scorpion1", Point(2, 3));
  Reload();
  BoardSpace& mine = At(3, 3);
  ASSERT_TRUE(mine.IsItem());
  EXPECT_NE(mine.itemImage, nullptr) << "a loaded mine is drawn";
  Pawn* unit = board.GetPawn(Point(2, 3));
  ASSERT_NE(unit, nullptr);
  const int before = unit->GetHealth();

  // The push itself carries zero damage, so the health lost below has to come from the mine at (3,
  // 3), one tile to the right of (2, 3).
  SpaceDamage push(Point(2, 3), 0);
  push.iPush = DIR_RIGHT;
  board.DamageSpace(push);
  RunUntilIdle(unit);

  EXPECT_EQ(unit->GetSpace(), Point(3, 3));
  EXPECT_LT(unit->GetHealth(), before);
  EXPECT_FALSE(mine.IsItem());
  EXPECT_EQ(mine.state.used_item, "combat/item_mine_used.png");
  EXPECT_EQ(GameEventLog::GetNamedCount("space_damage"), 3);
}

TEST_F(LoadedBoard, ALoadedUniqueBuildingHasItsPicturesAndTakesHits) {
  source.GetSpace(5, 1).SetBuilding(1);
  source.SetUniqueBuildingAt(Point(5, 1), "str_power1");
  const BoardSpace& placed = source.GetSpace(5, 1);
  // Guards the comparisons after the reload: two null pictures would also be equal.
  ASSERT_NE(placed.uniqueImageOn, nullptr);
  Reload();
  BoardSpace& loaded = At(5, 1);
  EXPECT_EQ(loaded.uniqueImageOn, placed.uniqueImageOn);
  EXPECT_EQ(loaded.uniqueImageBroken, placed.uniqueImageBroken);
  ASSERT_TRUE(loaded.IsPowered());

  // The building has one block, so a single point of damage brings its health to 0.
  board.DamageSpace(Point(5, 1), 1);
  EXPECT_EQ(loaded.health.GetValue(), 0);
  EXPECT_EQ(loaded.GetTerrain(), TERRAIN_BUILDING) << "a unique building never turns to rubble";
  EXPECT_EQ(GameEventLog::GetNamedCount("power_damage"), 1);
}

TEST_F(LoadedBoard, ReadingFollowsTheTilesOwnRules) {
  ASSERT_EQ(gActiveLua.RunString("LoadLeaderTest = PawnBase:new({ Leader = 2, Health = 3 })"), "");
  struct Row {
    const char* what;
    const char* block;
    std::function<void(Board&)> check;
  };
  const Row rows[] = {
      {"no teleporter pad on open water",
       "T = { map = { { loc = Point(1, 1), terrain = 3 } },"
       " teleports = { Point(1, 1), Point(2, 2) } }",
       [](Board& b) {
         // Only the pad on water is dropped; its partner at (2, 2) keeps its number although the
         // block lists no record for that tile.
         EXPECT_EQ(b.GetSpace(1, 1).teleporter, 0);
         EXPECT_EQ(b.GetSpace(2, 2).teleporter, 1);
       }},
      {"smoke puts out the fire",
       "T = { map = { { loc = Point(4, 4), terrain = 0, fire = 1, smoke = 1 } } }",
       [](Board& b) {
         EXPECT_TRUE(b.GetSpace(4, 4).IsSmoke());
         EXPECT_FALSE(b.GetSpace(4, 4).IsFire());
       }},
      {"a mountain has a maximum of 2",
       "T = { map = { { loc = Point(6, 2), terrain = 4, health_max = 1, health_min = 1 } } }",
       [](Board& b) {
         // The block asks for a maximum of 1 and gets 2, while its health of 1 is kept, so the
         // mountain reads back as damaged.
         EXPECT_EQ(b.GetSpace(6, 2).health.GetMax(), 2);
         EXPECT_EQ(b.GetSpace(6, 2).health.GetValue(), 1);
       }},
      {"the leader is known once the units are read",
       "T = { map = { { loc = Point(3, 5), terrain = 0, pawn = \"LoadLeaderTest\" } } }",
       [](Board& b) { EXPECT_EQ(b.leaderKind, 2); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows share one board; starting from 0 means the 2 expected by the last row can only come
    // from its own read.
    board.leaderKind = 0;
    ASSERT_TRUE(Read(r.block));
    r.check(board);
  }
}

TEST_F(LoadedBoard, UnitsOfTheOldBoardAreKilled) {
  Pawn* old = Place(Make("Scorpion1", TEAM_ENEMY, 3), Point(2, 2));
  ASSERT_TRUE(Read("T = { map = {} }"));
  // The old unit can still be asked after the read: it is marked dead and off the board, and the
  // object lasts until tear-down.
  EXPECT_TRUE(old->IsDead());
  EXPECT_TRUE(old->killed);
  EXPECT_EQ(board.GetPawn(Point(2, 2)), nullptr);
}

// Clearing a tile removes a leftover mine without setting it off.
TEST_F(LoadedBoard, ClearingATileRemovesItsMineWithoutABlast) {
  struct Row {
    const char* what;
    std::function<void(Board&)> clear;
  };
  const Row rows[] = {
      {"ClearSpace", [](Board& b) { b.ClearSpace(Point(3, 3)); }},
      {"AddTeleport", [](Board& b) { b.AddTeleport(Point(3, 3), Point(6, 6)); }},
      {"AddPod",
       [](Board& b) {
         b.podPoint = Point(3, 3);
         b.AddPod(Point(3, 3));
       }},
      {"ResetSpaces", [](Board& b) { b.ResetSpaces(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Events and sounds are emptied for each row, so the zero counts below speak of this row's
    // clearing alone.
    GameEventLog::Reset();
    Sound().debugLog.clear();
    // Going through a size of zero drops the tiles of the row before, with any pads or pod on
    // them.
    board.SetSize(Point(0, 0));
    board.SetSize(Point(8, 8));
    board.SetItem(Point(3, 3), "Item_Mine");
    ASSERT_TRUE(At(3, 3).IsItem());
    r.clear(board);
    EXPECT_FALSE(At(3, 3).IsItem());
    EXPECT_EQ(At(3, 3).itemImage, nullptr);
    // A mine that went off leaves its used picture here, as in the push test; a cleared one leaves
    // nothing.
    EXPECT_EQ(At(3, 3).state.used_item, "");
    EXPECT_EQ(GameEventLog::GetNamedCount("space_damage"), 0);
    EXPECT_FALSE(Played("/impact/generic/explosion_large"));
  }
}

}  // namespace
