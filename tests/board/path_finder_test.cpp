// Path searches on boards built in code: the terrain and unit rules of each path profile, the
// cached Dijkstra search and its distances, A* paths and their tie order, straight paths and
// rays, and the distances to units and buildings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/board_rows.h"
#include "board/grid_searchable.h"
#include "script/lua_env.h"
#include "support/script_error_log.h"
#include "units/pilot.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Checks which tiles a unit may pass, which it may end on, and which paths and distances follow
// from that. The fixture starts each test with an open 8 by 8 board; a test then edits terrain or
// adds units and queries the board directly, while CostGrid serves where single steps need their
// own price. A profile is one number, the path type plus the team times 16, as in this constant.
// Range searches leave a cached entry that later distance lookups read, so the order of searches,
// board changes and lookups decides what the cache tests see.
constexpr int kPlayerGround = PATH_GROUND + TEAM_PLAYER * 16;

// An open grid whose points cost what the test says to enter.
class CostGrid : public GridSearchable {
 public:
  explicit CostGrid(Point size) : size_(size) {}
  Point GetSize() const override { return size_; }
  bool IsValid(Point p) const override {
    return p.x >= 0 && p.y >= 0 && p.x < size_.x && p.y < size_.y;
  }
  // Only the edge of the grid limits entry and the profile is ignored, so differences between
  // results come from the costs alone.
  bool CanEnter(Point p, int) const override { return IsValid(p); }
  int EnterCost(Point p, int) const override {
    // The key packs a point as x * 100 + y, so (1, 0) is 100 and (2, 0) is 200; it stays unique
    // while y is below 100. A point without an entry costs 1.
    auto it = costs.find(p.x * 100 + p.y);
    return it == costs.end() ? 1 : it->second;
  }
  std::map<int, int> costs;  // x * 100 + y -> cost

 private:
  Point size_;
};

// The game's classes too: a pilot's ability reads its record from the scripts.
class PathFinding : public GameBoardTest {
 protected:
  void SetUp() override {
    GameBoardTest::SetUp();
    const char* const kOpen[8] = {"........", "........", "........", "........",
                                  "........", "........", "........", "........"};
    BuildBoardFromRows(board, kOpen);
  }
  // A one-row board of the letters of board_rows.h.
  void Row(const char* letters) {
    const std::string row(letters);
    board.SetSize(Point(static_cast<int>(row.size()), 1));
    // Successive rows are searched from the same source with the same limit and often the same
    // profile, so a search kept from the row before would answer with the old terrain.
    board.ClearCache();
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      BoardSpace& t = board.GetSpace(x, 0);
      t.state.terrain = row[x] == '~'   ? TERRAIN_WATER
                        : row[x] == 'm' ? TERRAIN_MOUNTAIN
                        : row[x] == '1' ? TERRAIN_BUILDING
                        : row[x] == 'o' ? TERRAIN_HOLE
                                        : TERRAIN_ROAD;
    }
  }
  static bool Has(const PointList& list, Point p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  }
  Board board;
};

TEST_F(PathFinding, ReachableTilesNeverIncludeTheUnitsOwnTile) {
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(3, 3));
  // With a range of 3, (3, 6) is the last tile straight down; (3, 7) is four steps away and falls
  // outside.
  const PointList reach = board.GetReachable(Point(3, 3), 3, mech->GetPathProf());
  EXPECT_FALSE(Has(reach, Point(3, 3)));
  EXPECT_TRUE(Has(reach, Point(3, 6)));
  EXPECT_FALSE(Has(reach, Point(3, 7)));
  // The qualified call runs the base class search itself, which must also leave out the occupied
  // start.
  const std::vector<Point> plain =
      board.GridSearchable::GetReachable(Point(3, 3), 3, mech->GetPathProf());
  EXPECT_THAT(plain, Not(Contains(Point(3, 3))));
}

// Passing a tile and ending on it are separate rules. A flyer crosses a mountain and reaches the
// tile beyond, yet the mountain is not among its reachable tiles; over water it may do both.
TEST_F(PathFinding, TerrainRulesOfGroundMassiveAndFlyingProfiles) {
  struct Case {
    int type;
    char terrain;
    bool passes;  // the tile beyond is reached
    bool ends;    // the tile itself may be ended on
  };
  const Case cases[] = {
      {PATH_GROUND, '~', false, false},  {PATH_GROUND, 'm', false, false},
      {PATH_GROUND, '1', false, false},  {PATH_GROUND, 'o', false, false},
      {PATH_MASSIVE, '~', true, true},   {PATH_MASSIVE, 'm', false, false},
      {PATH_MASSIVE, '1', false, false}, {PATH_MASSIVE, 'o', false, false},
      {PATH_FLYER, '~', true, true},     {PATH_FLYER, 'm', true, false},
      {PATH_FLYER, '1', true, false},    {PATH_FLYER, 'o', true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " over '" << c.terrain << "'");
    const char row[] = {'.', c.terrain, '.', '\0'};
    Row(row);
    const int profile = c.type + TEAM_PLAYER * 16;
    // The range of 2 is just enough to reach (2, 0) through the middle tile.
    const PointList reach = board.GetReachable(Point(0, 0), 2, profile);
    EXPECT_EQ(Has(reach, Point(2, 0)), c.passes);
    EXPECT_EQ(Has(reach, Point(1, 0)), c.ends);
    // A found path lists both ends, so three points mean two steps; a blocked one comes back
    // empty.
    EXPECT_EQ(board.GetPath(Point(0, 0), Point(2, 0), profile).size(), c.passes ? 3u : 0u);
  }
}

TEST_F(PathFinding, OwnTeamUnitsArePassedButNotEndedOnOtherTeamsStop) {
  Row("...");
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(0, 0));
  Pawn* ally = Mech("BulwarkMech");
  board.AddPawn(ally, Point(1, 0));
  PointList reach = board.GetReachable(Point(0, 0), 2, mech->GetPathProf());
  // The exact match shows both halves of the rule: the tile behind the ally is reached, and the
  // ally's own tile is not listed.
  EXPECT_THAT(reach.items, ElementsAre(Point(2, 0)));

  board.RemovePawn(ally);
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(1, 0));
  // The next search repeats the source, range and profile of the first one, so it must not be
  // answered from an entry made while the ally stood there.
  board.ClearCache();
  reach = board.GetReachable(Point(0, 0), 2, mech->GetPathProf());
  EXPECT_TRUE(reach.empty());
  // A flyer passes every unit.
  reach = board.GetReachable(Point(0, 0), 2, PATH_FLYER + TEAM_PLAYER * 16);
  EXPECT_THAT(reach.items, ElementsAre(Point(2, 0)));
}

TEST_F(PathFinding, TheFirstStepCostsOneWhateverTheTileCosts) {
  CostGrid grid(Point(4, 1));
  grid.costs[100] = 5;  // (1, 0)
  grid.costs[200] = 5;  // (2, 0)
  // Searching up to 20 beforehand puts the distances 6 and 7 within the limit of the search.
  grid.Dijkstra(Point(0, 0), 0, 20);
  EXPECT_EQ(grid.GetDistance(Point(0, 0), Point(1, 0), 0), 1);
  // Entering (1, 0) counts 1 instead of its 5, then (2, 0) adds its full 5 to make 6, and (3, 0)
  // adds the default 1 to make 7. Only the step out of the source is discounted.
  EXPECT_EQ(grid.GetDistance(Point(0, 0), Point(2, 0), 0), 6);
  EXPECT_EQ(grid.GetDistance(Point(0, 0), Point(3, 0), 0), 7);
  EXPECT_THAT(grid.GetPath(Point(0, 0), Point(3, 0), 0),
              ElementsAre(Point(0, 0), Point(1, 0), Point(2, 0), Point(3, 0)));
}

TEST_F(PathFinding, DistancesOfASearchEndAtItsLimit) {
  board.GetReachable(Point(0, 0), 2, kPlayerGround);
  // Capturing begins after the range search, so the empty output at the end shows that the four
  // lookups were answered from the cached entry without a new search.
  testing::internal::CaptureStdout();
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(2, 0), kPlayerGround), 2);
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(1, 1), kPlayerGround), 2);
  // (3, 0) is three steps away and past the cached limit of 2. The lookup reports INT_MAX instead
  // of widening the search, so INT_MAX can also mean "not within the limit", not just
  // "unreachable".
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(3, 0), kPlayerGround), INT_MAX);
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(-1, 0), kPlayerGround), INT_MAX);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(PathFinding, AnUncachedDistanceSearchesFiveStepsAndSaysSo) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(7, 0), kPlayerGround), INT_MAX);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Dijkstra cache didn't hit, adding\n");
  // The first lookup failed because (7, 0) is seven steps away, but its five-step search stays
  // cached. This lookup uses that entry, and the cache still holds one.
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(5, 0), kPlayerGround), 5);
  EXPECT_EQ(board.GetCacheSize(), 1u);
}

// A point off the grid looked adjacent (distance 0) to a search that was not cached yet.
TEST_F(PathFinding, OffBoardPointsAreNeverNearWithOrWithoutACachedSearch) {
  // The uncached lookups print their notice, which is captured here to keep it out of the test
  // output.
  testing::internal::CaptureStdout();
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(-1, 0), kPlayerGround), INT_MAX);
  // Clearing makes the second lookup start without a cached search as well. Its point (0, 8) is
  // one past the last row, as (-1, 0) is one before the first column.
  board.ClearCache();
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(0, 8), kPlayerGround), INT_MAX);
  DiscardCapturedStdout();
}

TEST_F(PathFinding, SearchesAreCachedPerSourceUntilTheBoardChanges) {
  board.GetReachable(Point(0, 0), 3, kPlayerGround);
  board.GetReachable(Point(5, 5), 3, kPlayerGround);
  board.GetReachable(Point(0, 0), 3, kPlayerGround);
  // The third search repeats the first, so three calls leave two entries, one for each source.
  EXPECT_EQ(board.GetCacheSize(), 2u);
  // The same source with another limit replaces its entry.
  board.GetReachable(Point(0, 0), 1, kPlayerGround);
  EXPECT_EQ(board.GetCacheSize(), 2u);
  // The entry with limit 1 has replaced the one with limit 3, so (2, 0), two steps away, is no
  // longer known to it.
  EXPECT_EQ(board.GetDistance(Point(0, 0), Point(2, 0), kPlayerGround), INT_MAX);
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  board.AddPawn(enemy, Point(4, 4));
  board.RemovePawn(enemy);
  EXPECT_EQ(board.GetCacheSize(), 0u);
}

TEST_F(PathFinding, AStarTiesGoToTheSmallerXThenTheSmallerY) {
  // Equal routes by (1, 0) and (0, 1): the open entry with the smaller x is taken first.
  EXPECT_THAT(board.GetPath(Point(0, 0), Point(1, 1), kPlayerGround).items,
              ElementsAre(Point(0, 0), Point(0, 1), Point(1, 1)));
  // Round a mountain at (1, 1): (0, 0) and (0, 2) tie with the same x, the smaller y wins.
  board.GetSpace(1, 1).state.terrain = TERRAIN_MOUNTAIN;
  // Both ways round the mountain take four steps, so the tie order alone sends the path through
  // row 0 instead of row 2.
  EXPECT_THAT(board.GetPath(Point(0, 1), Point(2, 1), kPlayerGround).items,
              ElementsAre(Point(0, 1), Point(0, 0), Point(1, 0), Point(2, 0), Point(2, 1)));
}

TEST_F(PathFinding, PathsToItselfAreEmptyAndPathsToAnEnemyEndOnIt) {
  // A path from a tile to itself has no points at all, not one; callers cannot count on the start
  // being listed. A goal off the board gives the same empty result.
  EXPECT_TRUE(board.GetPath(Point(2, 2), Point(2, 2), kPlayerGround).empty());
  EXPECT_TRUE(board.GetPath(Point(2, 2), Point(8, 2), kPlayerGround).empty());
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(2, 5));
  // The enemy would stop a ground unit passing through, but as the goal its tile is allowed and
  // ends the path.
  const PointList path = board.GetPath(Point(2, 2), Point(2, 5), kPlayerGround);
  EXPECT_THAT(path.items, ElementsAre(Point(2, 2), Point(2, 3), Point(2, 4), Point(2, 5)));
  // A unit walled in by mountains cannot be reached at all.
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(7, 7));
  // The corner (7, 7) has just two neighbours, and both become mountains. Allowing an occupied
  // goal does not help when no tile next to it can be reached.
  board.GetSpace(6, 7).state.terrain = TERRAIN_MOUNTAIN;
  board.GetSpace(7, 6).state.terrain = TERRAIN_MOUNTAIN;
  EXPECT_TRUE(board.GetPath(Point(2, 2), Point(7, 7), kPlayerGround).empty());
}

TEST_F(PathFinding, SimplePathsGoStraightOrTurnOnceAndNeverDetour) {
  EXPECT_THAT(board.GetSimplePath(Point(1, 3), Point(5, 3)).items,
              ElementsAre(Point(1, 3), Point(2, 3), Point(3, 3), Point(4, 3), Point(5, 3)));
  // With both corners open the path runs along x first and then along y, so it turns at (3, 1).
  EXPECT_THAT(board.GetSimplePath(Point(1, 1), Point(3, 3)).items,
              ElementsAre(Point(1, 1), Point(2, 1), Point(3, 1), Point(3, 2), Point(3, 3)));
  EXPECT_TRUE(board.GetSimplePath(Point(1, 3), Point(1, 3)).empty());
  // A blocked corner is taken the other way round.
  board.GetSpace(3, 1).state.terrain = TERRAIN_MOUNTAIN;
  EXPECT_THAT(board.GetSimplePath(Point(1, 1), Point(3, 3)).items,
              ElementsAre(Point(1, 1), Point(1, 2), Point(1, 3), Point(2, 3), Point(3, 3)));
  board.GetSpace(3, 3).state.terrain = TERRAIN_MOUNTAIN;
  // The mountain at (3, 3) cuts the straight line. Open tiles lie on either side of it, but a
  // simple path between points in one row has no other route to try.
  EXPECT_TRUE(board.GetSimplePath(Point(1, 3), Point(5, 3)).empty());
  // The goal itself may hold what stops a shot.
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(5, 5));
  EXPECT_EQ(board.GetSimplePath(Point(1, 5), Point(5, 5)).size(), 5u);
}

TEST_F(PathFinding, SimpleRaysStopAtTheirFirstObstacleAndCountIt) {
  board.GetSpace(3, 1).state.terrain = TERRAIN_MOUNTAIN;
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(5, 3));
  const PointList rays = board.GetSimpleReachable(Point(3, 3), 2, false);
  // The order is part of the result: up, right, down, left, each ray from the nearest point
  // outwards. Both obstacles stand two steps out, the last step of the range.
  EXPECT_THAT(rays.items, ElementsAre(Point(3, 2), Point(3, 1),  // up: the mountain counts
                                      Point(4, 3), Point(5, 3),  // right: the unit counts
                                      Point(3, 4), Point(3, 5),  // down
                                      Point(2, 3), Point(1, 3)));
  // An obstacle just past the range is not listed.
  EXPECT_THAT(board.GetSimpleReachable(Point(3, 3), 1, false).items,
              ElementsAre(Point(3, 2), Point(4, 3), Point(3, 4), Point(2, 3)));
}

TEST_F(PathFinding, SideBranchesAreRaysAcrossEachRayPointWithinTheSameRange) {
  // From a corner with range 2: each ray point starts rays across it with the steps taken.
  const PointList branches = board.GetSimpleReachable(Point(0, 0), 2, true);
  // Up and left are off the board. The branch at (1, 0) has one step left and adds (1, 1); (2, 0)
  // has none left. The branch at (0, 1) meets (1, 1) again, which is listed once.
  EXPECT_THAT(branches.items,
              ElementsAre(Point(1, 0), Point(1, 1), Point(2, 0), Point(0, 1), Point(0, 2)));
  // A branch stops at its first obstacle and lists it, like a ray.
  board.GetSpace(1, 1).state.terrain = TERRAIN_MOUNTAIN;
  board.GetSpace(2, 3).state.terrain = TERRAIN_MOUNTAIN;
  const PointList blocked = board.GetSimpleReachable(Point(2, 0), 3, true);
  EXPECT_THAT(blocked.items, Contains(Point(1, 1)));
  EXPECT_THAT(blocked.items, Not(Contains(Point(0, 2))));
  // The mountain at (2, 3) is three steps straight down from (2, 0), the last step of the range,
  // so the main ray still lists it.
  EXPECT_THAT(blocked.items, Contains(Point(2, 3)));
}

TEST_F(PathFinding, ProfilesOfJumpersFlyersWithRoadRunnerAndMassiveCorpses) {
  Pawn* jumper = Make("Leaper1", TEAM_ENEMY);
  EXPECT_EQ(jumper->GetPathProf(), PATH_JUMPER + TEAM_ENEMY * 16);
  Pawn* flyer = Make("Hornet1", TEAM_PLAYER);
  // The pilot's record has to exist in the scripts before a Pilot is built from its name, so a
  // script error ends the test here.
  ASSERT_EQ(gActiveLua.RunString("Pilot_RoadTest = PilotBase:new({ Skill = \"Road_Runner\" })"),
            "");
  flyer->SetPilot(std::make_shared<Pilot>("Pilot_RoadTest"));
  // Flying takes precedence over the pilot's skill; the same skill changes the profile of the
  // ground mech below.
  EXPECT_EQ(flyer->GetPathProf(), PATH_FLYER + TEAM_PLAYER * 16);
  Pawn* runner = Mech();
  runner->SetPilot(std::make_shared<Pilot>("Pilot_RoadTest"));
  EXPECT_EQ(runner->GetPathProf(), PATH_ROADRUNNER + TEAM_PLAYER * 16);
  Pawn* massive = Mech("TitanMech");
  EXPECT_EQ(massive->GetPathProf(), PATH_MASSIVE + TEAM_PLAYER * 16);
  // Zero health is enough to make this unit a corpse. Its profile must stay what it was alive,
  // team part included.
  massive->state.health.SetValue(0);
  ASSERT_TRUE(massive->IsCorpse());
  EXPECT_EQ(massive->GetPathProf(), PATH_MASSIVE + TEAM_PLAYER * 16);
  Pawn* burrower = Make("Digger1", TEAM_ENEMY);
  EXPECT_EQ(burrower->GetPathProf(), PATH_BURROWER + TEAM_ENEMY * 16);
  EXPECT_EQ(Mech()->GetPathProf(), PATH_GROUND + TEAM_PLAYER * 16);
}

TEST_F(PathFinding, DistancesToUnitsAndBuildings) {
  EXPECT_EQ(board.GetDistanceToBuilding(Point(0, 0)), INT_MAX);
  board.GetSpace(4, 4).state.terrain = TERRAIN_BUILDING;
  board.GetSpace(6, 1).state.terrain = TERRAIN_BUILDING;
  // The terrain was written straight into the tiles, so the building list is brought up to date
  // before distances are asked for.
  board.RebuildBuildingList();
  // From (0, 0), the building at (4, 4) is 4 + 4 = 8 steps away and the one at (6, 1) is 6 + 1 =
  // 7; the nearer one counts.
  EXPECT_EQ(board.GetDistanceToBuilding(Point(0, 0)), 7);
  EXPECT_EQ(board.GetDistanceToBuilding(Point(5, 1)), 1);

  EXPECT_EQ(board.GetDistanceToPawn(Point(0, 0), TEAM_ENEMY), INT_MAX);
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(0, 3));
  board.AddPawn(Make("Beetle1", TEAM_ENEMY), Point(2, 0));
  board.AddPawn(Mech(), Point(1, 0));
  // The enemies are 3 and 2 steps away. The mech at (1, 0) stands between the source and the
  // nearer one without lengthening the distance.
  EXPECT_EQ(board.GetDistanceToPawn(Point(0, 0), TEAM_ENEMY), 2);
  EXPECT_EQ(board.GetDistanceToPawn(Point(0, 0), TEAM_PLAYER), 1);
}

TEST_F(PathFinding, JumpersDoNotLandInWaterAndShotsListBlockedPoints) {
  board.GetSpace(1, 0).state.terrain = TERRAIN_WATER;
  const int jumper = PATH_JUMPER + TEAM_ENEMY * 16;
  EXPECT_FALSE(Has(board.GetReachable(Point(0, 0), 2, jumper), Point(1, 0)));
  // The only two-step route to (2, 0) leads over the water at (1, 0), so a jumper crosses a tile
  // it may not land on.
  EXPECT_TRUE(Has(board.GetReachable(Point(0, 0), 2, jumper), Point(2, 0)));
  // Projectiles pay 1000 to enter a building.
  board.GetSpace(3, 3).state.terrain = TERRAIN_BUILDING;
  EXPECT_EQ(board.EnterCost(Point(3, 3), PATH_PROJECTILE), 1000);
  // The price depends on the team part of the profile: with no team added the building costs 1000,
  // with a team part of 1 it costs the same as open ground.
  EXPECT_EQ(board.EnterCost(Point(3, 3), PATH_PROJECTILE + 16), 1);
  EXPECT_EQ(board.EnterCost(Point(3, 2), PATH_PROJECTILE), 1);
  EXPECT_EQ(board.LeaveCost(Point(3, 3), PATH_PROJECTILE), 0);
}

TEST_F(PathFinding, WallsStopWalkersButNotFlyersOrShots) {
  board.SetWall(true, Point(2, 2), DIR_RIGHT);
  EXPECT_TRUE(board.IsWall(Point(2, 2), DIR_RIGHT, kPlayerGround));
  // The wall was set on the right side of (2, 2) but must be found from the left side of (3, 2)
  // too, since walkers may come from either tile.
  EXPECT_TRUE(board.IsWall(Point(3, 2), DIR_LEFT, PATH_MASSIVE));
  for (int type : {PATH_FLYER, PATH_PROJECTILE, PATH_TELEPORT, PATH_JUMPER})
    EXPECT_FALSE(board.IsWall(Point(2, 2), DIR_RIGHT, type + 16)) << type;
  const PointList path = board.GetPath(Point(2, 2), Point(3, 2), kPlayerGround);
  // Without the wall the path would be the two neighbouring tiles. Four points mean three steps:
  // out of the row, across, and back.
  EXPECT_EQ(path.size(), 4u);
}

}  // namespace
