// The board's grid, its sentinel tile for points off the grid, and the unit registry.
#include "board/board.h"

#include <gtest/gtest.h>

#include "app/game_event_log.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "script/lua_lookups.h"

namespace {

// Gives each test a new 8 by 8 board and checks it from both sides: through its queries, and
// directly in members such as grid, pawns and sentinelSpace. Tests usually create units with Make
// or Mech, place them with AddPawn and then look at the tiles, the unit list and the unit's own
// link to its board, which have to agree. Tile state is often written straight into GetSpace, so
// lists built from the tiles must be rebuilt before they are asked. The table-driven fixtures
// below derive from this class and start from the same board.
class BoardGrid : public BoardTest {
 protected:
  // The unit types these tests make up: plain units of the scripts' base type.
  static void SetUpTestSuite() {
    // The base suite must be set up first, because the Lua text below calls PawnBase. The new
    // types become globals, where they are found by name.
    BoardTest::SetUpTestSuite();
    ASSERT_EQ(gActiveLua.RunString(
                  "for _, id in ipairs({ 'Wide1', 'Burrower1', 'Civilian', 'Filler_Pawn', 'Bot',"
                  " 'BonusDebris', 'Bug1', 'Bug2', 'Bug', 'Bugle' }) do"
                  " _G[id] = PawnBase:new({}) end"),
              "");
  }
  void SetUp() override {
    BoardTest::SetUp();
    // A constructed board has no grid yet, so without this call every point would lead to the
    // sentinel tile.
    board.SetSize(Point(8, 8));
  }
  Board board;
};

// Size and grid are separate: a new board reports 20 by 20 but has no tiles, so even (0, 0) is
// invalid and leads to the sentinel. A local board is used because the fixture's has already been
// sized.
TEST_F(BoardGrid, ConstructionHasTheSizeButNoGrid) {
  Board fresh;
  EXPECT_EQ(fresh.GetSize(), Point(20, 20));
  EXPECT_TRUE(fresh.grid.empty());
  EXPECT_FALSE(fresh.bombTimer.active);
  EXPECT_FALSE(fresh.IsValid(Point(0, 0)));
  EXPECT_EQ(&fresh.GetSpace(0, 0), &fresh.sentinelSpace);
  EXPECT_EQ(fresh.tele_history, std::vector<int>(4, -1));
}

TEST_F(BoardGrid, PointsOffTheGridReachTheSentinelAndWritesThereVanish) {
  for (Point p : {Point(-1, 0), Point(8, 0), Point(0, 8), Point(-1, -1)}) {
    SCOPED_TRACE(p.GetString());
    EXPECT_FALSE(board.IsValid(p));
    // GetSpace returns a reference, so a point off the grid has to yield some tile. Callers may
    // write to the sentinel without a check, but the next query must not see what they wrote.
    BoardSpace& tile = board.GetSpace(p);
    EXPECT_EQ(&tile, &board.sentinelSpace);
    tile.state.fire = FireState::kBurning;
    tile.state.terrain = TERRAIN_WATER;
    EXPECT_FALSE(board.IsFire(p));
    EXPECT_FALSE(board.IsTerrain(p, TERRAIN_WATER));
  }
  // None of those writes may have landed on a real tile either, for instance through an index that
  // wrapped around.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) EXPECT_FALSE(board.GetSpace(x, y).IsFire());
}

// Up is y - 1 and down is y + 1. At the rim a neighbour is null and not the sentinel, so code that
// walks along the neighbours has to test for null.
TEST_F(BoardGrid, TilesKnowTheirPointAndNeighbours) {
  const BoardSpace& tile = board.GetSpace(3, 4);
  EXPECT_EQ(tile.location, Point(3, 4));
  EXPECT_EQ(tile.neighbors[DIR_UP], &board.GetSpace(3, 3));
  EXPECT_EQ(tile.neighbors[DIR_RIGHT], &board.GetSpace(4, 4));
  EXPECT_EQ(tile.neighbors[DIR_DOWN], &board.GetSpace(3, 5));
  EXPECT_EQ(tile.neighbors[DIR_LEFT], &board.GetSpace(2, 4));
  EXPECT_EQ(board.GetSpace(0, 0).neighbors[DIR_UP], nullptr);
  EXPECT_EQ(board.GetSpace(0, 0).neighbors[DIR_LEFT], nullptr);
  EXPECT_EQ(tile.GetBoard(), static_cast<WeaponTarget*>(&board));
}

TEST_F(BoardGrid, UnitsOffTheGridNeverOccupyTheSentinel) {
  Pawn* burrowed = Make("Burrower1", TEAM_ENEMY);
  EXPECT_EQ(board.AddPawn(burrowed, Point(-1, -1), false), Point(-1, -1));
  Pawn* placed = Make("Scorpion1", TEAM_ENEMY);
  EXPECT_TRUE(board.IsValid(board.AddPawn(placed))) << "without a point, a spawn site";
  board.RemovePawn(placed);
  Pawn* wide = Make("Wide1", TEAM_ENEMY);
  // An extra space is an offset from the unit's own tile: at (2, 2) the unit also fills (3, 2),
  // and after the move it fills (5, 5) and (6, 5). Both old tiles must be left empty.
  wide->extraSpaces = {Point(1, 0)};
  board.AddPawn(wide, Point(2, 2));
  wide->SetSpace(Point(5, 5));
  // The false makes the query count dead units too, so this is the stricter form: no unit at all
  // may stand on the sentinel.
  EXPECT_FALSE(board.GetSpace(-1, -1).IsPawnSpace(false));
  EXPECT_FALSE(board.sentinelSpace.IsPawnSpace(false));
  EXPECT_FALSE(board.IsPawnSpace(Point(-1, -1), false));
  EXPECT_EQ(board.GetSpace(5, 5).pawns, std::vector<Pawn*>{wide});
  EXPECT_EQ(board.GetSpace(6, 5).pawns, std::vector<Pawn*>{wide});
  EXPECT_TRUE(board.GetSpace(2, 2).pawns.empty());
  EXPECT_TRUE(board.GetSpace(3, 2).pawns.empty());
}

// Setting the current size again does nothing, so units stay in place. Another size builds a new
// grid and detaches the units without deleting them: `mech` can still be asked for its board,
// which is now null.
TEST_F(BoardGrid, SetSizeKeepsTheBoardOnlyWhenTheSizeIsTheSame) {
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(1, 1));
  board.SetSize(Point(8, 8));
  EXPECT_EQ(board.GetPawn(Point(1, 1)), mech);
  EXPECT_EQ(mech->GetBoard(), &board);

  board.SetSize(Point(6, 5));
  EXPECT_TRUE(board.pawns.empty());
  EXPECT_EQ(mech->GetBoard(), nullptr);
  EXPECT_EQ(board.GetPawn(Point(1, 1)), nullptr);
  // The grid is indexed by x first: 6 columns with 5 tiles each, so (5, 4) is the last valid
  // point.
  EXPECT_EQ(board.grid.size(), 6u);
  EXPECT_EQ(board.grid[0].size(), 5u);
  EXPECT_TRUE(board.IsValid(Point(5, 4)));
  EXPECT_FALSE(board.IsValid(Point(6, 4)));
}

TEST_F(BoardGrid, NegativeSizeBuildsNoGrid) {
  board.SetSize(Point(-3, 4));
  EXPECT_TRUE(board.grid.empty());
  EXPECT_EQ(&board.GetSpace(0, 0), &board.sentinelSpace);
}

// After ClearBoard the size stays: the points must not pass for valid ones.
TEST_F(BoardGrid, ClearedBoardHasNoValidPoint) {
  // This entry lies outside the 8 by 8 board. Clearing must drop it and not merely set the values
  // to zero.
  board.spawnBlocks[Point(9, 9)] = 3;
  board.dangerousPoints = {Point(1, 1)};
  board.teleports = {Point(1, 1), Point(2, 2), Point(3, 3), Point(4, 4), Point(5, 5)};
  // Index 4 belongs to the fifth pad, so the history is longer than its starting length of four
  // when the board is cleared, and has to shrink back.
  board.SetTeleHistory(4, 7);
  board.effectQueue.push_back(SkillEffect());
  board.effectDelays.push_back(0.5f);
  board.ClearBoard();
  EXPECT_EQ(board.GetSize(), Point(8, 8));
  EXPECT_FALSE(board.IsValid(Point(0, 0)));
  EXPECT_EQ(&board.GetSpace(3, 3), &board.sentinelSpace);
  EXPECT_FALSE(board.IsPawnSpace(Point(3, 3), false));
  EXPECT_TRUE(board.IsBlocked(Point(3, 3), PATH_GROUND));
  // The list of blocks is refilled from the size, which is kept: 8 * 8 = 64 entries from (0, 0) to
  // (7, 7), all 0, although the tiles themselves are gone.
  ASSERT_EQ(board.spawnBlocks.size(), 64u);
  EXPECT_EQ(board.spawnBlocks.begin()->first, Point(0, 0));
  EXPECT_EQ(board.spawnBlocks.rbegin()->first, Point(7, 7));
  for (const auto& [point, value] : board.spawnBlocks) EXPECT_EQ(value, 0);
  EXPECT_TRUE(board.dangerousPoints.empty());
  EXPECT_TRUE(board.teleports.empty());
  EXPECT_EQ(board.tele_history, std::vector<int>(4, -1));
  EXPECT_TRUE(board.effectQueue.empty());
  EXPECT_TRUE(board.effectDelays.empty());
}

// Teleporter pads are not limited to four: the history follows the pads and every index is
// checked.
TEST_F(BoardGrid, TeleHistoryFollowsThePadsAndChecksEveryIndex) {
  board.teleports = {Point(1, 1), Point(2, 2), Point(3, 3), Point(4, 4), Point(5, 5), Point(6, 6)};
  // The history still has four entries here. Setting index 5 first fits it to the six pads, with
  // -1 for those not set, and then stores the 12.
  board.SetTeleHistory(5, 12);
  EXPECT_EQ(board.tele_history.size(), 6u);
  EXPECT_EQ(board.GetTeleHistory(5), 12);
  EXPECT_EQ(board.GetTeleHistory(4), -1);
  // Index 6 is one past the last pad. Setting it or -1 changes nothing and doesn't lengthen the
  // history, and reading either gives -1, the same as a pad without an entry.
  board.SetTeleHistory(6, 3);
  board.SetTeleHistory(-1, 3);
  EXPECT_EQ(board.tele_history.size(), 6u);
  EXPECT_EQ(board.GetTeleHistory(6), -1);
  EXPECT_EQ(board.GetTeleHistory(-1), -1);
}

TEST_F(BoardGrid, UnitsAreOrderedMechsAndHelpersThenOtherTeamsThenNeutrals) {
  Pawn* enemy1 = Make("Scorpion1", TEAM_ENEMY);
  Pawn* mech = Mech();
  Pawn* neutral = Make("Civilian", TEAM_PLAYER);
  neutral->SetNeutral(true);
  Pawn* filler = Make("Filler_Pawn", TEAM_PLAYER);
  filler->SetNeutral(true);
  Pawn* enemy2 = Make("Hornet1", TEAM_ENEMY);
  Pawn* bot = Make("Bot", TEAM_PLAYER);
  bot->SetNeutral(true);
  // Neutral alone would send the unit to the end of the list. The faction puts this one among the
  // helpers, as its type does for Filler_Pawn.
  bot->iFaction = FACTION_BOTS;
  int x = 0;
  // The groups are mixed on purpose. Within a group the order of adding is kept, so Scorpion1
  // stays before Hornet1, and the filler before the bot.
  for (Pawn* p : {enemy1, mech, neutral, filler, enemy2, bot}) board.AddPawn(p, Point(x++, 0));
  EXPECT_EQ(board.pawns, (std::vector<Pawn*>{mech, filler, bot, enemy1, enemy2, neutral}));
  for (Pawn* p : board.pawns) EXPECT_TRUE(p->bActive) << "placing a unit activates it";
}

struct CountCase {
  const char* name;
  int alive;
  int frozenAlive;
  int frozenDead;
  int expected;
};

class PawnCount : public BoardGrid, public testing::WithParamInterface<CountCase> {};

// Frozen units lower the count, even dead ones that aren't counted themselves: 3 living and 3 dead
// frozen enemies give 2, and 2 living with 1 living frozen also give 2. A single living frozen
// enemy still counts as 1, and dead frozen ones alone give 0.
TEST_P(PawnCount, FrozenUnitsCountAThirdLess) {
  const CountCase& c = GetParam();
  int x = 0;
  // Each unit takes the next column. The debris and the mech need two more, so on a board 8 wide a
  // case can have at most six units.
  auto add = [&](int health, bool frozen) {
    Pawn* p = Make("Scorpion1", TEAM_ENEMY, health);
    p->state.bFrozen = frozen;
    board.AddPawn(p, Point(x++, 1));
  };
  for (int i = 0; i < c.alive; ++i) add(2, false);
  for (int i = 0; i < c.frozenAlive; ++i) add(2, true);
  for (int i = 0; i < c.frozenDead; ++i) add(0, true);
  // These two must not change the result: the debris is on the enemy team but its type isn't
  // counted, and the mech is on another team.
  board.AddPawn(Make("BonusDebris", TEAM_ENEMY), Point(x++, 2));
  board.AddPawn(Mech(), Point(x++, 3));
  EXPECT_EQ(board.GetPawnCount(TEAM_ENEMY), c.expected);
  EXPECT_EQ(board.GetEnemyCount(), c.expected);
}

// gtest appends the generated name to the test's name, so each has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, PawnCount,
    testing::Values(CountCase{"ThreeOneFrozen", 2, 1, 0, 2}, CountCase{"OneFrozenOnly", 0, 1, 0, 1},
                    CountCase{"None", 0, 0, 0, 0}, CountCase{"DeadFrozenCountsToo", 3, 0, 3, 2},
                    CountCase{"OnlyDeadFrozen", 0, 0, 2, 0}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// The board is empty, so the 2 comes entirely from units still waiting to emerge. Asking for this
// team also prints their number, which is why the output is captured.
TEST_F(BoardGrid, MajorEnemyCountAddsTheEmergeQueueAndSaysSo) {
  Pawn* queued1 = Make("Scorpion1", TEAM_ENEMY);
  Pawn* queued2 = Make("Scorpion1", TEAM_ENEMY);
  board.emergeQueue = {queued1, queued2};
  testing::internal::CaptureStdout();
  const int count = board.GetPawnCount(TEAM_ENEMY_MAJOR);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(count, 2);
  EXPECT_NE(out.find("Already Spawning = 2\n"), std::string::npos) << out;
}

// One character is cut from the type before the comparison: Bug1 and Bug2 match "Bug", the type
// Bug itself becomes "Bu" and doesn't, and Bugle matches "Bugl". The units have no health, so this
// count includes the dead.
TEST_F(BoardGrid, CountByNameComparesTheTypeWithoutItsLastCharacter) {
  int x = 0;
  for (const char* type : {"Bug1", "Bug2", "Bug", "Bugle", "Hornet1"})
    board.AddPawn(Make(type, TEAM_ENEMY, 0), Point(x++, 0));
  EXPECT_EQ(board.GetPawnCount(std::string("Bug")), 2);
  EXPECT_EQ(board.GetPawnCount(std::string("Bugl")), 1);
}

TEST_F(BoardGrid, BlockedTilesForPathTypes) {
  board.AddPawn(Mech(), Point(1, 1));
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(2, 1));
  board.GetSpace(3, 1).state.terrain = TERRAIN_MOUNTAIN;
  board.GetSpace(4, 1).state.terrain = TERRAIN_WATER;
  struct Row {
    Point p;
    int path;
    bool blocked;
  };
  // The same tile can be open to one path and closed to another: the mech's tile lets PATH_PHASING
  // through but not PATH_GROUND, and water stops ground units but not flyers. The enemy's tile
  // stops phasing, and the mountain and the point off the grid stop even flyers.
  for (const Row& r : {Row{Point(1, 1), PATH_PHASING, false}, Row{Point(2, 1), PATH_PHASING, true},
                       Row{Point(1, 1), PATH_GROUND, true}, Row{Point(5, 1), PATH_GROUND, false},
                       Row{Point(-1, 1), PATH_FLYER, true}, Row{Point(3, 1), PATH_FLYER, true},
                       Row{Point(4, 1), PATH_GROUND, true}, Row{Point(4, 1), PATH_FLYER, false}}) {
    SCOPED_TRACE(r.p.GetString() + " path " + std::to_string(r.path));
    EXPECT_EQ(board.IsBlocked(r.p, r.path), r.blocked);
  }
}

TEST_F(BoardGrid, WallsIgnoredByFlyersProjectilesTeleportersAndJumpers) {
  // A wall belongs to two tiles. Setting it on the right of (2, 2) must also set it on the left of
  // (3, 2), so it is found from either side.
  board.SetWall(true, Point(2, 2), DIR_RIGHT);
  EXPECT_TRUE(board.GetSpace(3, 2).HasWall(DIR_LEFT));
  for (int path = 0; path < 10; ++path) {
    const bool passes = path == 1 || path == 3 || path == 5 || path == 6;
    // The path value carries the team in multiples of 16 above the path type, so IsWall has to
    // take the type out before it decides. Types 1, 3, 5 and 6 pass; the other six are stopped.
    EXPECT_EQ(board.IsWall(Point(2, 2), DIR_RIGHT, path + 16 * TEAM_PLAYER), !passes) << path;
  }
}

TEST_F(BoardGrid, TeamOfAnEmptyTileIsNone) {
  EXPECT_TRUE(board.IsPawnTeam(Point(4, 4), TEAM_NONE));
  EXPECT_FALSE(board.IsPawnTeam(Point(4, 4), TEAM_ENEMY));
  EXPECT_EQ(board.GetPawnTeam(Point(4, 4)), TEAM_NONE);
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(4, 4));
  EXPECT_TRUE(board.IsPawnTeam(Point(4, 4), TEAM_ENEMY));
  EXPECT_FALSE(board.IsPawnTeam(Point(4, 4), TEAM_NONE + 10));
  EXPECT_EQ(board.GetPawnTeam(Point(4, 4)), TEAM_ENEMY);
}

// Several units can share a tile, and removing by point takes them all. They are detached and not
// deleted, since both can still be asked for their board afterwards.
TEST_F(BoardGrid, RemovingAPointRemovesEveryUnitOnIt) {
  Pawn* a = Make("Scorpion1", TEAM_ENEMY);
  Pawn* b = Make("Hornet1", TEAM_ENEMY);
  board.AddPawn(a, Point(3, 3));
  board.AddPawn(b, Point(3, 3));
  const int generation = board.GetCacheGeneration();
  board.RemovePawn(Point(3, 3));
  EXPECT_TRUE(board.GetSpace(3, 3).pawns.empty());
  EXPECT_TRUE(board.pawns.empty());
  EXPECT_EQ(a->GetBoard(), nullptr);
  EXPECT_EQ(b->GetBoard(), nullptr);
  // Only the increase is checked, not its size, so removing two units may raise the number once or
  // twice.
  EXPECT_GT(board.GetCacheGeneration(), generation);
  // Removing null must be accepted. The cast selects the overload that takes a unit.
  board.RemovePawn(static_cast<Pawn*>(nullptr));
}

// An unknown id gives null, (-1, -1) or false, even when asked for TEAM_ANY, so callers must be
// ready for these answers.
TEST_F(BoardGrid, UnitQueriesById) {
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  board.AddPawn(enemy, Point(2, 6));
  EXPECT_EQ(board.GetPawn(enemy->GetId()), enemy);
  EXPECT_EQ(board.GetPawnSpace(enemy->GetId()), Point(2, 6));
  EXPECT_TRUE(board.IsPawnAlive(enemy->GetId()));
  EXPECT_TRUE(board.IsPawnIdTeam(enemy->GetId(), TEAM_ENEMY));
  EXPECT_EQ(board.GetPawnType(Point(2, 6)), "Scorpion1");
  EXPECT_EQ(board.GetPawn(999), nullptr);
  EXPECT_EQ(board.GetPawnSpace(999), Point(-1, -1));
  EXPECT_FALSE(board.IsPawnAlive(999));
  EXPECT_FALSE(board.IsPawnIdTeam(999, TEAM_ANY));
  // At zero health the unit stays on its tile but drops out of the ordinary queries. IsPawnSpace
  // finds it only when its second argument is false, while lookup by point, type and team act as
  // if the tile were empty.
  enemy->state.health.SetValue(0);
  EXPECT_FALSE(board.IsPawnAlive(enemy->GetId()));
  EXPECT_FALSE(board.IsPawnSpace(Point(2, 6)));
  EXPECT_TRUE(board.IsPawnSpace(Point(2, 6), false));
  EXPECT_EQ(board.GetPawn(Point(2, 6)), nullptr);
  EXPECT_EQ(board.GetPawnType(Point(2, 6)), "");
  EXPECT_TRUE(board.GetTeamPawns(TEAM_ENEMY).empty());
}

// Breaking one wall of a line takes the whole line down.
TEST_F(BoardGrid, RemoveWallLineHitsTheTileQuietlyThenClearsTheLine) {
  // The walls under x = 2 to 4 form one line. The one at x = 6 has the same side and row, but the
  // gap at x = 5 separates it, so it must remain when the line is broken in the middle.
  for (int x = 2; x <= 4; ++x) board.SetWall(true, Point(x, 3), DIR_DOWN);
  board.SetWall(true, Point(6, 3), DIR_DOWN);
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(3, 3));
  board.RemoveWallLine(Point(3, 3), DIR_DOWN);
  EXPECT_EQ(mech->state.health.GetValue(), 2);
  // Each wall has to go from both tiles it lies between, the lower side of row 3 and the upper
  // side of row 4.
  for (int x = 2; x <= 4; ++x) {
    EXPECT_FALSE(board.GetSpace(x, 3).HasWall(DIR_DOWN)) << x;
    EXPECT_FALSE(board.GetSpace(x, 4).HasWall(DIR_UP)) << x;
  }
  EXPECT_TRUE(board.GetSpace(6, 3).HasWall(DIR_DOWN));
}

// A piece points back to the tile before it and forward to the next. At (2, 1) the path comes from
// the left and leaves downwards; the ends have DIR_NONE where there is no neighbour on the path.
// The record holds only the unit, the start and the end.
TEST_F(BoardGrid, MarkPathGivesEveryTileItsDirectionsAndRecordsTheMove) {
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(1, 1));
  board.MarkPath({Point(1, 1), Point(2, 1), Point(2, 2)}, false, 0);
  ASSERT_EQ(board.GetSpace(1, 1).pathPieces.size(), 1u);
  EXPECT_EQ(board.GetSpace(1, 1).pathPieces[0].in, DIR_NONE);
  EXPECT_EQ(board.GetSpace(1, 1).pathPieces[0].out, DIR_RIGHT);
  EXPECT_EQ(board.GetSpace(2, 1).pathPieces[0].in, DIR_LEFT);
  EXPECT_EQ(board.GetSpace(2, 1).pathPieces[0].out, DIR_DOWN);
  EXPECT_EQ(board.GetSpace(2, 2).pathPieces[0].in, DIR_UP);
  EXPECT_EQ(board.GetSpace(2, 2).pathPieces[0].out, DIR_NONE);
  EXPECT_EQ(board.GetSpace(2, 2).pathPieces[0].colour, 0);
  ASSERT_EQ(board.moveRecords.size(), 1u);
  EXPECT_EQ(board.moveRecords[0], (MoveRecord{mech, Point(1, 1), Point(2, 2)}));
}

struct MarkPathCase {
  const char* name;
  bool unitAtStart;
  bool preview;
  int points;
  bool enemyPhase;
  int style;
  bool recorded;
};

class MarkPathTable : public BoardGrid, public testing::WithParamInterface<MarkPathCase> {};

TEST_P(MarkPathTable, StyleAndMoveRecord) {
  const MarkPathCase& c = GetParam();
  if (c.unitAtStart) board.AddPawn(Mech(), Point(4, 4));
  if (c.enemyPhase) {
    GameEventLog::AddEvent(4, 2147483647);
    GameEventLog::EndFrame();
  }
  PointList path = {Point(4, 4), Point(4, 5), Point(4, 6)};
  // Shortens the path to the number of points in the case: with 1, only the start (4, 4) is left
  // and there is no move to record.
  path.items.resize(c.points);
  board.MarkPath(path, c.preview, 1);
  // A path that starts on an empty tile is drawn in style 2 instead of the style 1 passed in. at()
  // throws if the tile got no piece, where plain indexing would be undefined.
  EXPECT_EQ(board.GetSpace(4, 4).pathPieces.at(0).colour, c.style);
  EXPECT_EQ(board.GetSpace(4, 4).pathPieces.at(0).danger, c.preview ? 1 : 0);
  EXPECT_EQ(board.moveRecords.size(), c.recorded ? 1u : 0u);
}

// Only the first row records a move. Each other row differs from it in a single condition, so a
// wrong record points to the condition that was missed.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkPathTable,
    testing::Values(MarkPathCase{"Unit", true, false, 3, false, 1, true},
                    MarkPathCase{"EmptyStart", false, false, 3, false, 2, false},
                    MarkPathCase{"Preview", true, true, 3, false, 1, false},
                    MarkPathCase{"OnePoint", true, false, 1, false, 1, false},
                    MarkPathCase{"EnemyPhase", true, false, 3, true, 1, false}),
    [](const testing::TestParamInfo<MarkPathCase>& info) { return std::string(info.param.name); });

TEST_F(BoardGrid, ImpactMaterialOfUnitsAndTerrain) {
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  enemy->impactMaterial = IMPACT_INSECT;
  board.AddPawn(enemy, Point(0, 0));
  board.GetSpace(1, 0).state.terrain = TERRAIN_WATER;
  board.GetSpace(2, 0).state.terrain = TERRAIN_MOUNTAIN;
  board.GetSpace(3, 0).shield = 2;
  EXPECT_EQ(board.GetImpactType(Point(0, 0)), IMPACT_INSECT);
  EXPECT_EQ(board.GetImpactType(Point(1, 0)), IMPACT_WATER);
  EXPECT_EQ(board.GetImpactType(Point(2, 0)), IMPACT_ROCK);
  EXPECT_EQ(board.GetImpactType(Point(3, 0)), IMPACT_SHIELD);
  EXPECT_EQ(board.GetImpactType(Point(4, 0)), IMPACT_NULL);
}

TEST_F(BoardGrid, AlliesAndBuildings) {
  board.AddPawn(Mech(), Point(0, 1));
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(1, 1));
  board.GetSpace(2, 1).state.terrain = TERRAIN_BUILDING;
  board.GetSpace(5, 5).state.terrain = TERRAIN_BUILDING;
  EXPECT_TRUE(board.IsAllyOrBuilding(Point(0, 1)));
  EXPECT_FALSE(board.IsAllyOrBuilding(Point(1, 1)));
  EXPECT_TRUE(board.IsAllyOrBuilding(Point(2, 1)));
  EXPECT_FALSE(board.IsAllyOrBuilding(Point(3, 1)));
  // The terrain was written straight into the tiles, so the list of buildings is rebuilt before it
  // is read.
  board.RebuildBuildingList();
  EXPECT_EQ(board.GetBuildings(), (PointList{Point(2, 1), Point(5, 5)}));
}

TEST_F(BoardGrid, SelectSpaceSelectsOneTile) {
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(2, 2));
  board.SelectSpace(Point(1, 1));
  // Selecting a tile returns the unit on it, or null for an empty one, and takes the selection
  // away from the tile chosen before.
  EXPECT_EQ(board.SelectSpace(Point(2, 2)), mech);
  EXPECT_TRUE(board.GetSpace(2, 2).IsSelected());
  EXPECT_FALSE(board.GetSpace(1, 1).IsSelected());
  EXPECT_EQ(board.SelectSpace(Point(3, 3)), nullptr);
}

TEST_F(BoardGrid, EdgesAndIcons) {
  EXPECT_TRUE(board.IsEdge(Point(0, 4)));
  EXPECT_TRUE(board.IsEdge(Point(4, 7)));
  EXPECT_FALSE(board.IsEdge(Point(4, 4)));
  // Icon and flag go into two lists that are read side by side, so both must grow together. The
  // second call adds 100 to its icon: 2 is stored as 102, with its 0 at the same index of the
  // other list.
  board.AddSpaceIcon(Point(1, 1), 3, 1);
  board.AddSpaceIconAlt(Point(1, 1), 2, 0);
  EXPECT_EQ(board.GetSpace(1, 1).previewListA, (std::vector<int>{3, 102}));
  EXPECT_EQ(board.GetSpace(1, 1).previewListB, (std::vector<int>{1, 0}));
  EXPECT_TRUE(board.GetSpace(1, 1).queued);
}

// The weapon interface keeps every place in its order; its defaults answer nothing.
TEST(WeaponTargetDefaults, AnswerNothing) {
  // The interface can be created by itself, so its functions have bodies and a target may override
  // just those it needs. A point handed to TileToPixel comes back unchanged.
  WeaponTarget target;
  EXPECT_EQ(target.TileToPixel(Point(3, 4)), Point(3, 4));
  EXPECT_EQ(target.GetSize(), Point(0, 0));
  EXPECT_FALSE(target.IsValid(Point(0, 0)));
  EXPECT_FALSE(target.IsBusy());
  EXPECT_FALSE(target.Unused4());
  EXPECT_EQ(target.GetPawnType(Point(0, 0)), "");
  EXPECT_TRUE(target.GetSimplePath(Point(0, 0), Point(1, 1)).empty());
  EXPECT_EQ(target.GetImpactType(Point(0, 0)), 0);
  EXPECT_EQ(target.GetPawnBoost(5), 0);
}

TEST_F(BoardGrid, PawnHolderAnswersThePortraitPositionAndWidth) {
  PawnHolder& holder = board;
  EXPECT_EQ(holder.GetVoiceWidth(0), 450);
  EXPECT_EQ(holder.GetVoiceAnchor(0, 450), GetImageLoc("voice_portrait"));
  // Without this check the comparison above would also pass if the image had no position and both
  // sides were (0, 0).
  EXPECT_NE(GetImageLoc("voice_portrait"), Point(0, 0));
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(0, 0));
  EXPECT_EQ(holder.GetPawn(mech->GetId()), mech);
}

}  // namespace
