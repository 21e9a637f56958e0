// The cave pieces of a lava board: how the board makes them, which ones crack or grow a
// tentacle, and what a saved piece brings back.
#include "board/cave_tile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/state_text.h"
#include "core/lua_table_writer.h"
#include "core/random.h"

namespace {

// Checks the edge pieces of a board from their making through cracking and tentacles to saving and
// loading. The board makes the pieces when its edges are first switched on, and from then on each
// piece carries its own state: whole, cracked or with a tentacle out. Cracked and tentacle exclude
// each other, and most tests here press on that rule from different sides. Kinds, paces and the
// choice of a piece to crack involve chance, so the tests seed the generator, accept ranges or
// repeat a call many times.
class CaveTileTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SeedRandom(3);
    board.SetSize(Point(8, 8));
  }
  Board board;
};

TEST_F(CaveTileTest, EdgesAreMadeOnceWithCornersVariantsAndEnds) {
  board.SetCaveEdges(false);
  EXPECT_TRUE(board.cave_tiles.empty());
  board.SetCaveEdges(true);
  // The pieces form two runs of eight, 0 to 7 and 8 to 15. Each run opens with its corner and
  // closes with an "end", and the six between are variants.
  ASSERT_EQ(board.cave_tiles.size(), 16u);
  EXPECT_TRUE(board.drawEdges);
  EXPECT_EQ(board.cave_tiles[0].id, "top_L");
  EXPECT_EQ(board.cave_tiles[7].id, "end");
  EXPECT_EQ(board.cave_tiles[8].id, "top_R");
  EXPECT_EQ(board.cave_tiles[15].id, "end");
  for (int i : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
    const std::string& id = board.cave_tiles[i].id;
    EXPECT_TRUE(id == "1" || id == "2" || id == "3") << i << " " << id;
  }
  for (const CaveTile& tile : board.cave_tiles) {
    EXPECT_FALSE(tile.cracked);
    EXPECT_FALSE(tile.tentacleOut);
    ASSERT_NE(tile.image, nullptr);
  }
  // Switching them off and on again keeps the pieces.
  board.cave_tiles[3].Crack();
  // The crack made just before serves as a mark: had the pieces been made anew, piece 3 would come
  // back whole.
  board.SetCaveEdges(false);
  EXPECT_FALSE(board.drawEdges);
  board.SetCaveEdges(true);
  EXPECT_TRUE(board.cave_tiles[3].cracked);
}

TEST_F(CaveTileTest, OnlyVariantsAndEndsCanHoldATentacle) {
  struct Case {
    const char* id;
    bool can;
  };
  for (const Case& c : {Case{"1", true}, Case{"2", true}, Case{"3", true}, Case{"end", true},
                        Case{"top_L", false}, Case{"top_R", false}}) {
    CaveTile tile;
    tile.SetId(c.id);
    EXPECT_EQ(tile.CanShowTentacle(), c.can) << c.id;
    // Cracking rules out a tentacle for good, also for the kinds that could hold one before.
    tile.Crack();
    EXPECT_FALSE(tile.CanShowTentacle()) << c.id << " cracked";
  }
}

TEST_F(CaveTileTest, TentacleCrackFindsNothingAmongCornersAndCrackedPieces) {
  board.SetCaveEdges(true);
  for (CaveTile& tile : board.cave_tiles)
    if (tile.CanShowTentacle()) tile.Crack();
  // Only corners and cracked pieces remain, so there is no candidate at all. The call must cope
  // with that, and twenty rounds give a wrong pick a chance to show.
  for (int i = 0; i < 20; ++i) board.Crack(CRACK_TENTACLE);
  for (const CaveTile& tile : board.cave_tiles) EXPECT_FALSE(tile.tentacleOut) << tile.id;
}

TEST_F(CaveTileTest, LavaCrackNeverCracksAPieceWithItsTentacleOut) {
  board.SetCaveEdges(true);
  for (CaveTile& tile : board.cave_tiles)
    if (tile.CanShowTentacle()) tile.ShowTentacle();
  // Twenty rounds also go on after both corners have cracked, so the call is tried with nothing
  // left to crack.
  for (int i = 0; i < 20; ++i) board.Crack(CRACK_LAVA);
  std::set<std::string> cracked;
  for (const CaveTile& tile : board.cave_tiles) {
    EXPECT_FALSE(tile.tentacleOut && tile.cracked) << tile.id;
    if (tile.cracked) cracked.insert(tile.id);
  }
  // Only the two corners were left to crack.
  EXPECT_EQ(cracked, (std::set<std::string>{"top_L", "top_R"}));
}

TEST_F(CaveTileTest, ARaisedTentacleRisesFirstAndGetsItsOwnPace) {
  CaveTile tile;
  tile.SetId("2");
  tile.ShowTentacle();
  EXPECT_TRUE(tile.IsTentacleOut());
  EXPECT_EQ(tile.loopAnim.GetName(), "Cave_Tentacle_2");
  EXPECT_EQ(tile.riseAnim.GetName(), "Cave_Tentacle_2_e");
  EXPECT_TRUE(tile.riseAnim.IsValid());
  EXPECT_TRUE(tile.riseAnim.tracker.active);
  // Entry 0 is the fast frame time and entry 1 the slow one. Each is drawn from a range 0.02 s
  // wide, and since the ranges do not overlap, fast stays faster than slow whatever is drawn.
  EXPECT_GE(tile.frameTimes[0], 0.05f);
  EXPECT_LT(tile.frameTimes[0], 0.07f);
  EXPECT_GE(tile.frameTimes[1], 0.1f);
  EXPECT_LT(tile.frameTimes[1], 0.12f);
  tile.SetTentacleFast(true);
  EXPECT_FLOAT_EQ(tile.loopAnim.tracker.duration, tile.frameTimes[0]);
  tile.SetTentacleFast(false);
  EXPECT_FLOAT_EQ(tile.loopAnim.tracker.duration, tile.frameTimes[1]);
  // A second rise changes nothing.
  const float slow = tile.frameTimes[1];
  tile.ShowTentacle();
  // A repeated rise that was not ignored would draw a new pace.
  EXPECT_EQ(tile.frameTimes[1], slow);

  // Without a tentacle the pace is left alone.
  CaveTile still;
  still.SetId("1");
  const float duration = still.loopAnim.tracker.duration;
  still.SetTentacleFast(true);
  EXPECT_EQ(still.loopAnim.tracker.duration, duration);
}

TEST_F(CaveTileTest, SavedPiecesLoadBack) {
  struct Case {
    const char* name;
    bool cracked, tentacle;
    bool wantCracked, wantTentacle;
  };
  // In the last case both flags are set by hand, which the piece's own methods avoid. On loading,
  // the crack wins and the tentacle is dropped.
  const Case cases[] = {{"plain", false, false, false, false},
                        {"cracked", true, false, true, false},
                        {"tentacle", false, true, false, true},
                        {"both", true, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaveTile saved;
    saved.SetId("end");
    saved.cracked = c.cracked;
    saved.tentacleOut = c.tentacle;
    LuaTableWriter writer;
    // The piece writes its fields into a table that is already open, so the caller has to open and
    // close it.
    writer.OpenTable("T");
    saved.Save(writer);
    writer.CloseTable();
    CaveTile loaded;
    loaded.Load(RunText(writer.GetText()));
    EXPECT_EQ(loaded.id, "end");
    EXPECT_EQ(loaded.IsCracked(), c.wantCracked);
    EXPECT_EQ(loaded.IsTentacleOut(), c.wantTentacle);
    if (c.wantTentacle) {
      // Already risen: the lasting motion shows at once.
      EXPECT_FALSE(loaded.riseAnim.tracker.active);
      EXPECT_EQ(loaded.loopAnim.GetName(), "Cave_Tentacle_end");
    }
  }
  // A record without an id is a variant "1".
  CaveTile bare;
  bare.Load(RunText("T = { cracked = false }"));
  EXPECT_EQ(bare.id, "1");
}

TEST_F(CaveTileTest, TheBoardStateKeepsTheSixteenPieces) {
  board.SetCaveEdges(true);
  board.cave_tiles[2].Crack();
  board.cave_tiles[5].ShowTentacle();
  const std::string text = WriteBlock(board, false);
  Board loaded;
  ASSERT_TRUE(loaded.ReadState(RunText(text)));
  ASSERT_EQ(loaded.cave_tiles.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loaded.cave_tiles[i].id, board.cave_tiles[i].id);
    // Different pieces carry the two marks, so a shifted index or swapped flags would show.
    EXPECT_EQ(loaded.cave_tiles[i].cracked, i == 2);
    EXPECT_EQ(loaded.cave_tiles[i].tentacleOut, i == 5);
  }
}

}  // namespace
