// The board's commands and queries for the scripts and the mission: buildings and their people,
// tile bounces, dangerous points, clearing a tile, landing pods, placing mechs and zones.
#include <gmock/gmock.h>

#include <cstdio>
#include <numeric>

#include "app/settings.h"
#include "board/death_fixture.h"
#include "core/random.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Drives one Board through its command and query calls and reads the results back from the tiles,
// the board's lists and the returned points. The tests set up their state with the fixture's
// helpers (At, Put, Mech, Make), often by writing tile fields directly, so anything the board
// keeps beside its tiles, such as the building list, has to be brought in step before a command
// relies on it. Effects that leave the board are checked through the calls recorded in links, the
// event log, the played sounds and captured standard output.
class BoardCommands : public DeathTestBase {
 protected:
  // Buildings of health 1 at the points, the building list rebuilt.
  void Buildings(std::initializer_list<Point> points) {
    for (const Point& p : points) At(p.x, p.y).SetBuilding(1);
    // SetBuilding works on the tile alone, so the list behind GetBuildings has to be rebuilt after
    // the loop.
    board.RebuildBuildingList();
  }
  // Healths in the order of the building list, not by coordinates, so an expected vector also
  // fixes which buildings were handled first.
  std::vector<int> Healths() {
    std::vector<int> h;
    for (const Point& p : board.GetBuildings()) h.push_back(board.GetHealth(p));
    return h;
  }
  static std::string Captured() {
    // Pushes out what C stdio still buffers before the capture is read and ended. A CaptureStdout
    // call must have come before.
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(BoardCommands, SetPopulatedOffTheBoardPicksAPoweredPlainBuilding) {
  Buildings({Point(1, 1), Point(2, 2), Point(3, 3)});
  At(1, 1).unique = "str_test";  // unique: never chosen
  At(2, 2).populated = false;    // not powered: never chosen
  // The pick is random, but only (3,3) is both powered and not unique, so each seed has to end
  // there.
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    // Gives back the power the previous round took; without it the next round would have no
    // candidate.
    At(3, 3).populated = true;
    board.SetPopulated(false, Point(-1, -1));
    EXPECT_FALSE(At(3, 3).populated);
    EXPECT_TRUE(At(1, 1).populated);
  }
  board.SetPopulated(true, Point(2, 2));
  EXPECT_TRUE(At(2, 2).populated) << "a valid point is used as given";
}

TEST_F(BoardCommands, RandomBuildingAndBuildingCounts) {
  Buildings({Point(1, 1), Point(2, 2), Point(3, 3), Point(4, 4)});
  At(1, 1).unique = "str_test";
  At(2, 2).populated = false;
  // The argument is the power state to look for: (2,2) is the one building without power, so the
  // random pick has a single possible answer.
  EXPECT_EQ(board.GetRandomBuilding(false), Point(2, 2));
  // Mode 2 counts all four, mode 1 counts (3,3) and (4,4), mode 0 counts the unpowered (2,2), and
  // an unknown mode counts nothing.
  EXPECT_EQ(board.GetBuildingCount(2), 4);
  EXPECT_EQ(board.GetBuildingCount(1), 2) << "powered and not unique";
  EXPECT_EQ(board.GetBuildingCount(0), 1);
  EXPECT_EQ(board.GetBuildingCount(5), 0);
  // With these two turned into road, the only powered building left is the unique (1,1), which may
  // not be picked, so the answer is the off-board point.
  board.SetTerrain(Point(3, 3), TERRAIN_ROAD);
  board.SetTerrain(Point(4, 4), TERRAIN_ROAD);
  EXPECT_EQ(board.GetRandomBuilding(true), Point(-1, -1));
}

TEST_F(BoardCommands, SetTerrainRebuildsTheBuildingList) {
  // No RebuildBuildingList here: both SetTerrain and SetTerrainAt must update the list themselves
  // when a tile becomes a building, and SetTerrain also when it stops being one.
  board.SetTerrain(Point(3, 3), TERRAIN_BUILDING);
  EXPECT_THAT(board.GetBuildings().items, ElementsAre(Point(3, 3)));
  board.SetTerrain(Point(3, 3), TERRAIN_ROAD);
  EXPECT_TRUE(board.GetBuildings().empty());
  board.SetTerrainAt(5, 1, TERRAIN_BUILDING);
  EXPECT_THAT(board.GetBuildings().items, ElementsAre(Point(5, 1)));
}

TEST_F(BoardCommands, AddUniqueBuildingSkipsTilesThatHaveOne) {
  Buildings({Point(1, 1), Point(2, 2)});
  At(1, 1).unique = "str_old";
  EXPECT_EQ(board.AddUniqueBuilding("str_new"), Point(2, 2));
  EXPECT_EQ(At(2, 2).GetUnique(), "str_new");
  // The call before used up the last plain building, so there is no place left and nothing is
  // replaced.
  EXPECT_EQ(board.AddUniqueBuilding("str_third"), Point(-1, -1));
}

TEST_F(BoardCommands, InfectedMechs) {
  // An empty board answers 3, not 0, so the result is a real count only while there are mechs.
  EXPECT_EQ(board.GetInfectedCount(), 3) << "no mechs";
  Pawn* a = Mech();
  Pawn* b = Mech();
  board.AddPawn(a, Point(1, 1));
  board.AddPawn(b, Point(2, 1));
  EXPECT_EQ(board.GetInfectedCount(), 0);
  b->state.bInfected = true;
  EXPECT_EQ(board.GetInfectedCount(), 1);
}

TEST_F(BoardCommands, BuildingHealthByPercentages) {
  struct Case {
    const char* name;
    IntList percentages;
    std::vector<int> healths;
  };
  // Entry k of the percentages sets health k + 1, handed out in list order. Of eight buildings 25
  // percent is two and 50 percent is four, so {0, 50, 0, 50} gives four buildings health 2 and the
  // next four health 4.
  const Case cases[] = {
      {"a quarter each", {25, 25, 25, 25}, {1, 1, 2, 2, 3, 3, 4, 4}},
      {"all small", {100, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"lowest first", {0, 50, 0, 50}, {2, 2, 2, 2, 4, 4, 4, 4}},
      // A short list counts no buildings for the missing levels: the rest keep their health.
      {"short list", {50}, {1, 1, 1, 1, 3, 3, 3, 3}},
      // Only four levels exist: entries past the fourth are never read.
      {"long list", {0, 0, 0, 0, 100, 100, 100}, {3, 3, 3, 3, 3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 3 before each case, so a building that no level reached can be told by its unchanged
    // 3.
    for (int x = 0; x < 8; ++x) At(x, 0).SetBuilding(3);
    board.RebuildBuildingList();
    board.ApplyBuildingHealth(c.percentages);
    EXPECT_EQ(Healths(), c.healths);
  }
}

TEST_F(BoardCommands, RubbleTakesTheSizeOfADrawnLevel) {
  At(2, 2).SetBuilding(0);
  ASSERT_EQ(At(2, 2).GetTerrain(), TERRAIN_RUBBLE);
  // The rubble stays at health 0 and only its maximum follows the levels: the third entry is the
  // one above zero, hence 3.
  board.ApplyBuildingHealth({0, 0, 100, 0});
  EXPECT_EQ(At(2, 2).health.GetValue(), 0);
  EXPECT_EQ(At(2, 2).health.GetMax(), 3);
  board.ApplyBuildingHealth({0, 0, 0, 0});
  EXPECT_EQ(At(2, 2).health.GetMax(), 1) << "no level drawn: the smallest";
}

TEST_F(BoardCommands, PopulationByDifficultySpreadsInPortions) {
  // The difficulty is a global setting that outlives the test, so it is put back at the end.
  const int before = GetDifficulty();
  struct Case {
    int difficulty;
    int people;
  };
  // A difficulty outside 0 to 3 is treated like 1: 7 also gives 1000 people.
  const Case cases[] = {{0, 500}, {1, 1000}, {2, 1500}, {3, 2000}, {7, 1000}};
  Buildings({Point(1, 1), Point(2, 2), Point(3, 3), Point(4, 4), Point(5, 5), Point(6, 6)});
  At(6, 6).populated = false;  // not powered: gets nobody
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    SetDifficulty(c.difficulty);
    // Pending numbers are not cleared between rounds, so the exact total below also proves that a
    // new distribution replaces the old one instead of adding to it.
    board.DistributePopulation();
    int total = 0;
    for (int i = 1; i <= 5; ++i) {
      // Five powered buildings of equal health share evenly, give or take 24: 1000 people make 200
      // each, so 176 to 224 passes. The deviations must cancel out, as the sum is checked exactly.
      const int share = c.people / 5;
      EXPECT_GE(At(i, i).pendingPopulation, share - 24);
      EXPECT_LE(At(i, i).pendingPopulation, share + 24);
      total += At(i, i).pendingPopulation;
    }
    EXPECT_EQ(total, c.people);
    EXPECT_EQ(At(6, 6).pendingPopulation, 0);
  }
  SetDifficulty(before);
}

TEST_F(BoardCommands, PopulationFollowsHealthAndShowsInTheTotal) {
  Buildings({Point(1, 1), Point(2, 2)});
  At(1, 1).SetBuilding(3);  // three portions here, one there
  // Difficulty 1 brings 1000 people; over four portions that is roughly 750 for the building of
  // health 3 and 250 for the other.
  SetDifficulty(1);
  board.DistributePopulation();
  EXPECT_EQ(At(1, 1).pendingPopulation + At(2, 2).pendingPopulation, 1000);
  EXPECT_GT(At(1, 1).pendingPopulation, At(2, 2).pendingPopulation);
  EXPECT_EQ(board.GetTotalPopulation(), 0) << "nothing shown yet";
  // People stay pending on their tile until committed, and the board's total counts committed ones
  // only.
  At(1, 1).CommitPopulation();
  At(2, 2).CommitPopulation();
  EXPECT_EQ(board.GetTotalPopulation(), 1000);
}

TEST_F(BoardCommands, BounceModes) {
  // Of these amounts only 100 and 0 select mode 3. The same tile takes them in turn, so each
  // bounce must also overwrite the mode and amount left by the one before.
  const std::pair<int, int> cases[] = {{100, 3}, {0, 3}, {50, 0}, {1, 0}, {-100, 0}};
  for (const auto& [amount, mode] : cases) {
    SCOPED_TRACE(amount);
    board.Bounce(Point(3, 3), amount);
    EXPECT_EQ(At(3, 3).bounceMode, mode);
    EXPECT_EQ(At(3, 3).bounceAmount, amount);
  }
}

TEST_F(BoardCommands, DangerousPoints) {
  // A tile can be dangerous for separate reasons: either end of a teleport pair, an entry in
  // dangerousPoints, or spikes on the tile itself.
  board.AddTeleport(Point(1, 1), Point(6, 6));
  board.SetDangerous(Point(3, 3));
  board.SetDangerous(Point(3, 3));
  At(4, 4).state.spikes = true;
  for (const Point& p : {Point(1, 1), Point(6, 6), Point(3, 3), Point(4, 4)})
    EXPECT_TRUE(board.IsDangerous(p)) << p.GetString();
  EXPECT_FALSE(board.IsDangerous(Point(2, 2)));
  EXPECT_EQ(board.dangerousPoints.size(), 2u) << "duplicates kept";
}

TEST_F(BoardCommands, ClearSpaceDropsTheFirstEmergeEntryWithoutKillingIt) {
  Pawn* first = Make("Scorpion1", TEAM_ENEMY);
  Pawn* other = Make("Scorpion1", TEAM_ENEMY);
  Pawn* second = Make("Scorpion1", TEAM_ENEMY);
  // emergeQueue and emergePoints are parallel lists matched by index. (5,5) is queued twice with
  // another point between, to show which entry goes and that the rest keep their order.
  board.PlaceQueuedSpawn(first, Point(5, 5));
  board.PlaceQueuedSpawn(other, Point(6, 5));
  board.PlaceQueuedSpawn(second, Point(5, 5));
  At(5, 5).SetEmergingQuiet(true);
  Pawn* standing = Put("Scorpion1", Point(5, 5));
  At(5, 5).SetWall(true, 0);
  At(5, 5).state.acid = true;

  board.ClearSpace(Point(5, 5));
  // One entry is dropped, from both lists at the same index; the second unit for (5,5) stays
  // queued although the tile no longer counts as emerging.
  EXPECT_THAT(board.emergeQueue, ElementsAre(other, second));
  EXPECT_THAT(board.emergePoints, ElementsAre(Point(6, 5), Point(5, 5)));
  EXPECT_FALSE(first->IsDead()) << "the queued unit is not destroyed";
  EXPECT_FALSE(At(5, 5).emerging);
  EXPECT_FALSE(board.IsPawnSpace(Point(5, 5)));
  EXPECT_EQ(board.GetPawn(standing->GetId()), nullptr);
  EXPECT_FALSE(At(5, 5).HasWall(4));
  EXPECT_FALSE(At(5, 5).IsAcid());
}

TEST_F(BoardCommands, PodLandingAtAnotherPointWarnsAndGoesOn) {
  struct Case {
    const char* name;
    Point preselected;
    Point secret;
    bool warns;
    SecretState secretState;
  };
  const Case cases[] = {
      {"other point, no secret", Point(2, 2), Point(-1, -1), true, SecretState::kNone},
      {"preselected, secret", Point(4, 4), Point(1, 6), false, SecretState::kUsed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tiles, recorded calls and events are all cleared, or the second case would pass or fail on
    // what the first left behind.
    board.ResetSpaces();
    links.calls.clear();
    GameEventLog::Reset();
    board.podPoint = c.preselected;
    board.secretPoint = c.secret;
    At(4, 4).state.acid = true;
    testing::internal::CaptureStdout();
    board.AddPod(Point(4, 4));
    const std::string out = Captured();
    EXPECT_EQ(out.find("Trying to add pod to a different place than the preselected location") !=
                  std::string::npos,
              c.warns)
        << out;
    EXPECT_EQ(board.podPoint, Point(4, 4));
    EXPECT_TRUE(board.IsPod(Point(4, 4)));
    // The secret state belongs to the tile the pod lands on, not to secretPoint: with the secret
    // at (1,6) it is (4,4) that becomes kUsed.
    EXPECT_EQ(At(4, 4).GetSecret(), c.secretState);
    EXPECT_FALSE(At(4, 4).IsAcid()) << "the tile is cleared first";
    EXPECT_TRUE(links.HasPrefix("close "));
    EXPECT_TRUE(links.HasPrefix("tip Tutorial_Pod"));
    EXPECT_EQ(EventCount(13), 1);
  }
}

TEST_F(BoardCommands, PlaceMechsTakesFreeCandidatesElseASpawnSite) {
  Pawn* a = Mech();
  Pawn* b = Mech();
  // Adopted units belong to the board's list but have no place yet, which is why AreMechsPlaced is
  // still false.
  board.AdoptPawns({a, b});
  EXPECT_FALSE(board.AreMechsPlaced());
  // Mountains block two of the three candidates, so two mechs compete for (6,3) and the second has
  // to fall back to columns 1 to 3.
  At(6, 1).SetTerrain(TERRAIN_MOUNTAIN);
  At(6, 2).SetTerrain(TERRAIN_MOUNTAIN);
  PointList candidates{Point(6, 1), Point(6, 2), Point(6, 3)};
  board.PlaceMechs(candidates);
  EXPECT_EQ(a->GetSpace(), Point(6, 3)) << "the one free candidate";
  EXPECT_TRUE(board.IsValid(b->GetSpace()));
  EXPECT_GE(b->GetSpace().x, 1) << "blocked candidates: the deployment area";
  EXPECT_LE(b->GetSpace().x, 3);
  EXPECT_TRUE(board.AreMechsPlaced());
  board.DetachPawns();
  EXPECT_TRUE(board.GetPawnList().empty());
}

TEST_F(BoardCommands, RenameZoneMovesPointsAndRenamesEveryEntry) {
  // The name list may hold duplicates and is separate from the zones map that holds the points;
  // renaming and removing must treat both alike.
  board.zoneNames = {"north", "south", "north"};
  board.AddZonePoint("north", Point(1, 1));
  board.AddZonePoint("north", Point(2, 1));
  board.RenameZone("north", "top");
  EXPECT_THAT(board.zoneNames, ElementsAre("top", "south", "top"));
  EXPECT_THAT(board.GetZonePoints("top"), ElementsAre(Point(1, 1), Point(2, 1)));
  EXPECT_EQ(board.zones.count("north"), 0u);

  // Renaming an unknown zone does nothing, and must not leave an empty entry under the new name.
  board.RenameZone("missing", "x");
  EXPECT_THAT(board.zoneNames, ElementsAre("top", "south", "top"));
  EXPECT_EQ(board.zones.count("x"), 0u);

  board.RemoveZone("top");
  EXPECT_THAT(board.zoneNames, ElementsAre("south"));
  EXPECT_TRUE(board.GetZonePoints("top").empty());
}

TEST_F(BoardCommands, MechQueries) {
  Pawn* a = Mech();
  Pawn* b = Mech();
  Pawn* enemy = Put("Scorpion1", Point(6, 6));
  board.AddPawn(a, Point(1, 1));
  board.AddPawn(b, Point(2, 1));
  b->state.health.SetValue(1);
  // The damage is the health missing over both mechs; the enemy on the board adds nothing.
  EXPECT_EQ(board.GetMechDamage(), b->GetMaxHealth() - 1 + a->GetMaxHealth() - a->GetHealth());
  // Both ids are excluded from the search. With both mechs excluded the answer is -1, never the
  // enemy.
  EXPECT_EQ(board.GetAnotherPlayerPawn(a->GetId(), enemy->GetId()), b->GetId());
  EXPECT_EQ(board.GetAnotherPlayerPawn(a->GetId(), b->GetId()), -1);
}

TEST_F(BoardCommands, IsDeadlyAsksTheUnitStandingThere) {
  Pawn* weak = Put("Scorpion1", Point(3, 3), TEAM_ENEMY, 1);
  SpaceDamage hit(Point(3, 3), 1);
  EXPECT_TRUE(board.IsDeadly(hit, nullptr));
  EXPECT_TRUE(board.IsDeadly(hit, weak));
  // The unit passed in does not decide the answer: it could die from this hit, but the hit now
  // lands on an empty tile.
  hit.loc = Point(4, 4);
  EXPECT_FALSE(board.IsDeadly(hit, weak)) << "nobody stands there";
}

TEST_F(BoardCommands, OffBoardPointsChangeNothing) {
  // The board has columns 0 to 7, so x = 9 is outside. Setters must ignore such a point and
  // getters answer with an empty value.
  const Point off(9, 2);
  board.SetCustomTile(off, "x.png");
  board.SetItem(off, "Item_Mine");
  board.MarkFlashing(off, true);
  board.SetTerrain(off, TERRAIN_BUILDING);
  EXPECT_EQ(board.GetCustomTile(off), "");
  EXPECT_EQ(board.GetItem(off), "");
  EXPECT_TRUE(board.GetBuildings().empty());
  EXPECT_EQ(board.GetTileTooltip(off).size(), 0u);
}

TEST_F(BoardCommands, EnvironmentMarkAsksForItsTipFirst) {
  // Marking does more than set a picture: the tile also counts as an environment danger from then
  // on.
  board.MarkSpaceImage(Point(2, 3), "combat/tile_icon/tile_lightning.png", COLOR_WHITE);
  EXPECT_TRUE(links.HasPrefix("tip Tutorial_Environment"));
  EXPECT_TRUE(board.IsEnvironmentDanger(Point(2, 3)));
}

TEST_F(BoardCommands, LockBombEndsTheBeeping) {
  // Started first so that the timer is active; otherwise the last check would hold without
  // LockBomb doing anything.
  board.bombBeepTimer.Start(0.0f);
  board.LockBomb();
  EXPECT_TRUE(Played("/props/final_bomb_beep_end"));
  EXPECT_FALSE(board.bombBeepTimer.active);
}

TEST_F(BoardCommands, HostileUnitsLeaveWithTheQueuedEffects) {
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(1, 1));
  Put("Scorpion1", Point(5, 5));
  // The effect is only queued here, not yet applied, so the queue has something to lose.
  board.AddEffect(SpaceDamage(Point(2, 2), 1));
  board.RemoveHostileUnits();
  EXPECT_THAT(board.GetPawnList(), ElementsAre(mech));
  EXPECT_TRUE(board.effectQueue.empty());
}

TEST_F(BoardCommands, SelectedTileEdgesGoBelowAndRight) {
  // The lower and right edges are kept by the neighbours: (3,4) holds its edge 0 and (4,3) its
  // edge 3 for the selected (3,3).
  board.SetSpaceSelected(Point(3, 3), true);
  EXPECT_TRUE(At(3, 3).IsSelected());
  EXPECT_TRUE(At(3, 4).selectionEdges[0]);
  EXPECT_TRUE(At(4, 3).selectionEdges[3]);
  board.SetSpaceSelected(Point(7, 7), true);  // the edges fall off the board
  EXPECT_TRUE(At(7, 7).IsSelected());
}

}  // namespace
