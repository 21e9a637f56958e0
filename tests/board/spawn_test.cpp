// Units arriving on the board: spawn sites and zones, the deployment area, spawning into water,
// the emerge queue and its blocked emerges, pods and temporary units.
#include <gmock/gmock.h>

#include <cstdio>

#include "board/death_fixture.h"
#include "skills/tip_preview.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Arrivals are checked by arranging the board by hand (terrain, turn number, zones), calling one
// of its spawn functions and reading back its public state. Enemies pass through a queue:
// `SpawnPawn` or `PlaceQueuedSpawn` stores the unit and its point at the same index of two lists,
// `StartEmerging` sets the damage and the index, and each `Emerge` call then handles one entry.
// Pods and secrets also choose a point first and act on it afterwards. The fixture's records of
// sounds, voice lines and trackers show the side effects. A point of (-1, -1) means that no place
// was found.
class Spawn : public DeathTestBase {
 protected:
  // Writes the terrain field of all 64 tiles of the 8 x 8 board directly, so a test can rule out
  // every tile at once.
  void Fill(int terrain) {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) board.GetSpace(x, y).state.terrain = terrain;
  }
  // Reading the text also ends the capture, so each use needs its own `CaptureStdout` before it,
  // as in the loop over zones below.
  static std::string Captured() {
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(Spawn, WithoutADeploymentZoneMechsLandOnColumnsOneToThree) {
  const std::vector<Point> spaces = board.GetDeploymentSpaces(false);
  // Three columns (x 1 to 3) of six rows (y 1 to 6) give 3 * 6 = 18 spaces.
  EXPECT_EQ(spaces.size(), 18u);
  for (const Point& p : spaces) {
    EXPECT_GE(p.x, 1);
    EXPECT_LE(p.x, 3);
    EXPECT_GE(p.y, 1) << "never the top row";
    EXPECT_LE(p.y, 6) << "never the bottom row";
  }
  EXPECT_EQ(spaces.front(), Point(1, 1));
}

TEST_F(Spawn, AShortDeploymentZoneGrowsByColumns) {
  // A single point is too short a zone. It is kept in front and further columns are added behind
  // it, here starting at (1, 0), although the default area without a zone starts at (1, 1).
  board.AddZonePoint("deployment", Point(2, 2));
  const std::vector<Point> spaces = board.GetDeploymentSpaces(false);
  ASSERT_GE(spaces.size(), 4u);
  EXPECT_EQ(spaces[0], Point(2, 2));
  EXPECT_EQ(spaces[1], Point(1, 0)) << "column 1 first, from the top";
}

TEST_F(Spawn, TheEnemyZoneDefaultsToTheRightColumns) {
  const std::vector<Point> zone = board.GetZonePoints("enemy");
  // Columns 5 to 7 and rows 2 to 5 give 3 * 4 = 12 points, listed column by column: (5, 2), (5, 3)
  // and so on up to (7, 5). Only known zone names have such a default; another name gives an empty
  // list.
  ASSERT_EQ(zone.size(), 12u);
  EXPECT_EQ(zone.front(), Point(5, 2));
  EXPECT_EQ(zone[1], Point(5, 3));
  EXPECT_EQ(zone.back(), Point(7, 5));
  EXPECT_TRUE(board.GetZonePoints("nothing").empty());
}

TEST_F(Spawn, ValidSpawnKinds) {
  struct Case {
    const char* name;
    int terrain;
    // Holds either a team or one of the plain numbers 9, 3 and -3, since `IsValidSpawn` takes both
    // through the same argument. The sign matters: sand is refused for 3 but accepted for -3.
    int kind;
    bool valid;
  };
  const Case cases[] = {
      {"enemy on road", TERRAIN_ROAD, TEAM_ENEMY, true},
      {"enemy on forest", TERRAIN_FOREST, TEAM_ENEMY, false},
      {"relaxed on forest", TERRAIN_FOREST, 9, true},
      {"enemy on ice", TERRAIN_ICE, TEAM_ENEMY, false},
      {"player on forest", TERRAIN_FOREST, TEAM_PLAYER, true},
      {"player on a hole", TERRAIN_HOLE, TEAM_PLAYER, false},
      {"pod on sand", TERRAIN_SAND, -3, true},
      {"strict pod on sand", TERRAIN_SAND, 3, false},
      {"pod on road", TERRAIN_ROAD, 3, true},
  };
  board.SetTurn(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.GetSpace(4, 4).state.terrain = c.terrain;
    EXPECT_EQ(board.IsValidSpawn(Point(4, 4), c.kind, PATH_GROUND), c.valid);
  }
  // The loop left the tile as its last case set it. Road is written again so that the block alone
  // can make the point invalid.
  board.GetSpace(4, 4).state.terrain = TERRAIN_ROAD;
  board.BlockSpawn(Point(4, 4), 1);
  EXPECT_FALSE(board.IsValidSpawn(Point(4, 4), TEAM_ENEMY, PATH_GROUND));
  board.ClearBlockSpawns();
  EXPECT_TRUE(board.IsValidSpawn(Point(4, 4), TEAM_ENEMY, PATH_GROUND));
  EXPECT_TRUE(board.IsValidSpawn(Point(40, 40), TEAM_ENEMY, PATH_GROUND) == false);
  // These counts must come before the lookup of (9, 1) below. The test has not asked about (6, 1),
  // yet it has an entry, while the point off the board gets one only when it is looked up.
  EXPECT_EQ(board.spawnBlocks.count(Point(6, 1)), 1u);
  EXPECT_EQ(board.spawnBlocks.count(Point(9, 1)), 0u);
  board.IsValidSpawn(Point(9, 1), TEAM_ENEMY, PATH_GROUND);
  EXPECT_EQ(board.spawnBlocks.count(Point(9, 1)), 1u) << "a lookup inserts a free entry";
}

TEST_F(Spawn, ABlockedEnemyZoneOnTurnZeroTakesForestThenTheRightmostColumn) {
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  // Forest is refused for an enemy in the normal check, so the whole zone of 12 points is blocked
  // and the choice must fall back on forest.
  for (const Point& p : board.GetZonePoints("enemy"))
    board.GetSpace(p).state.terrain = TERRAIN_FOREST;
  const Point forest = board.ChooseSpawnSite(enemy);
  EXPECT_THAT(board.GetZonePoints("enemy"), testing::Contains(forest));
  EXPECT_EQ(board.GetSpace(forest).GetTerrain(), TERRAIN_ROAD) << "the chosen forest is cleared";

  // Mountains cover columns 5 to 7 from top to bottom, including the tile just cleared to road, so
  // column 4 is the right-most one left.
  for (int x = 5; x < 8; ++x)
    for (int y = 0; y < 8; ++y) board.GetSpace(x, y).state.terrain = TERRAIN_MOUNTAIN;
  testing::internal::CaptureStdout();
  const Point emergency = board.ChooseSpawnSite(enemy);
  EXPECT_THAT(Captured(),
              HasSubstr("Cannot spawn enemy in standard locations. Emergency placement engaged."));
  EXPECT_EQ(emergency.x, 4) << "the right-most column with a valid point";
}

TEST_F(Spawn, NothingValidAnywhere) {
  Fill(TERRAIN_MOUNTAIN);
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  testing::internal::CaptureStdout();
  EXPECT_EQ(board.ChooseSpawnSite(enemy), Point(-1, -1));
  EXPECT_THAT(Captured(), HasSubstr("Failed to find somewhere to put unit"));
}

TEST_F(Spawn, AddingToAZoneWithoutAFreePoint) {
  Pawn* unit = Make("Scorpion1", TEAM_ENEMY);
  board.AddZonePoint("walls", Point(2, 2));
  board.GetSpace(2, 2).state.terrain = TERRAIN_MOUNTAIN;
  // An unknown zone and a zone whose only point is a mountain must fail alike. The unit stays off
  // the board both times, so the same one can be tried again and finally placed once the tile is
  // road.
  for (const char* zone : {"nozone", "walls"}) {
    SCOPED_TRACE(zone);
    testing::internal::CaptureStdout();
    EXPECT_EQ(board.AddPawn(unit, std::string(zone)), Point(-1, -1));
    EXPECT_EQ(Captured(), "Zone '" + std::string(zone) + "' was not valid for spawning a unit\n");
    EXPECT_TRUE(board.GetPawnList().empty());
  }
  board.GetSpace(2, 2).state.terrain = TERRAIN_ROAD;
  EXPECT_EQ(board.AddPawn(unit, std::string("walls")), Point(2, 2));
}

TEST_F(Spawn, EnemiesAreQueuedAndPlayersLandAtOnce) {
  board.SetTurn(2);
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  board.SpawnPawn(enemy, Point(5, 3));
  EXPECT_THAT(board.emergeQueue, ElementsAre(enemy));
  EXPECT_THAT(board.emergePoints, ElementsAre(Point(5, 3)));
  EXPECT_THAT(board.emergeMarks, ElementsAre(Point(5, 3)));
  // A queued unit is not on the board yet; only its point is marked as spawning.
  EXPECT_FALSE(enemy->HasBoard());
  EXPECT_TRUE(board.IsSpawning(Point(5, 3)));

  Pawn* helper = Make("Scorpion1", TEAM_PLAYER);
  board.SpawnPawn(helper, Point(1, 1));
  EXPECT_EQ(helper->GetSpace(), Point(1, 1));
  EXPECT_TRUE(helper->bActive) << "its turn started";

  // A hole bypasses the queue: the enemy is put on the tile at once and its death begins.
  board.GetSpace(6, 6).state.terrain = TERRAIN_HOLE;
  Pawn* faller = Make("Scorpion1", TEAM_ENEMY);
  board.SpawnPawn(faller, Point(6, 6));
  EXPECT_EQ(faller->GetSpace(), Point(6, 6));
  EXPECT_EQ(faller->deathState, 1);
}

TEST_F(Spawn, AUnitDroppedIntoWaterLeapsToAValidInnerPoint) {
  board.SetTurn(1);
  const Point water(3, 3);
  board.GetSpace(water).state.terrain = TERRAIN_WATER;
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  board.SpawnPawn(enemy, water);
  Settle();
  const Point landed = enemy->GetSpace();
  EXPECT_NE(landed, water);
  EXPECT_FALSE(board.IsEdge(landed));
  // The leap is bounded by the sum of both offsets: from (3, 3), a landing at (5, 4) is 2 + 1 = 3
  // away and just allowed. The checks test such limits instead of one fixed point.
  EXPECT_LE(std::abs(landed.x - 3) + std::abs(landed.y - 3), 3);
  EXPECT_EQ(board.GetTerrain(landed.x, landed.y), TERRAIN_ROAD);
  EXPECT_FALSE(enemy->IsDead());

  // Unlike the first unit, this one is left on the water tile where it was dropped.
  Pawn* flyer = Make("Hornet1", TEAM_ENEMY);
  board.GetSpace(5, 5).state.terrain = TERRAIN_WATER;
  board.SpawnPawn(flyer, Point(5, 5));
  EXPECT_EQ(flyer->GetSpace(), Point(5, 5));
  EXPECT_EQ(flyer->deathState, 1);
}

TEST_F(Spawn, ABlockedEmergeHitsTheBlockerAndKeepsTheUnitQueued) {
  board.SetTurn(3);
  Pawn* first = Make("Scorpion1", TEAM_ENEMY);
  Pawn* second = Make("Hornet1", TEAM_ENEMY);
  board.PlaceQueuedSpawn(first, Point(5, 2));
  board.PlaceQueuedSpawn(second, Point(6, 4));
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(5, 2));
  // Begins the round: the index points at the front entry, the damage is 2 and the marks on the
  // tiles are removed.
  board.StartEmerging(2);
  EXPECT_EQ(board.emergeIndex, 0);
  EXPECT_TRUE(board.emergeMarks.empty());
  EXPECT_TRUE(board.emergeStarted);

  // The mech stands on the first unit's point, so nothing rises. The index moves on to 1 while the
  // blocked unit keeps its place at the front for a later round.
  EXPECT_EQ(board.Emerge(false, true), nullptr);
  EXPECT_EQ(board.emergeIndex, 1);
  EXPECT_THAT(board.emergeQueue, ElementsAre(first, second));
  EXPECT_EQ(board.emergeQueue.size(), board.emergePoints.size());
  EXPECT_EQ(mech->GetHealth(), 2) << "the blocker takes 1";
  EXPECT_TRUE(links.Has("voice Emerge_FailedMech " + std::to_string(mech->GetId())));
  EXPECT_EQ(GetTracker("Global_Meta_Block"), 1);
  EXPECT_TRUE(Played("/ui/battle/emerge_resisted"));

  // The unit is returned although the 2 damage leaves it with 0 health. Its entry leaves both
  // lists, so index 1 is now past the end of the single entry left.
  EXPECT_EQ(board.Emerge(true, true), second);
  EXPECT_EQ(second->GetSpace(), Point(6, 4));
  EXPECT_EQ(second->GetHealth(), 0) << "the emerge damage";
  EXPECT_THAT(board.emergeQueue, ElementsAre(first));
  EXPECT_THAT(board.emergePoints, ElementsAre(Point(5, 2)));
  EXPECT_TRUE(Rumbled("crawlout"));
  EXPECT_TRUE(links.Has("voice Emerge_Success -1"));
  EXPECT_EQ(board.effectDelays.back(), 1.0f) << "a second before the next";

  // With no entry left at the index, the call ends the round and sets the index to -1. The blocked
  // unit is not tried again until `StartEmerging` is called.
  EXPECT_EQ(board.Emerge(false, false), nullptr);
  EXPECT_EQ(board.emergeIndex, -1);
  board.StartEmerging(DAMAGE_ZERO);
  EXPECT_EQ(board.emergeIndex, 0) << "the next turn starts from the front";
  EXPECT_EQ(board.emergeDamage, 0);
}

// A weapon tip's preview plays the emerge out on its own board: the blocker is hit and the next
// unit rises, with none of the battle's warnings (sound, the tile's alert, the radio's lines).
TEST_F(Spawn, InAPreviewAnEmergeRaisesNoWarning) {
  board.SetTurn(3);
  board.PlaceQueuedSpawn(Make("Scorpion1", TEAM_ENEMY), Point(5, 2));
  Pawn* second = Make("Hornet1", TEAM_ENEMY);
  board.PlaceQueuedSpawn(second, Point(6, 4));
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(5, 2));
  board.StartEmerging(2);
  // Set only around the two `Emerge` calls. The checks between are `EXPECT`, which go on after a
  // failure, so the flag is cleared in any case; an `ASSERT` there could return with it still set.
  TipPreviewSimulating = true;
  EXPECT_EQ(board.Emerge(false, false), nullptr);
  EXPECT_EQ(board.Emerge(false, false), second);
  TipPreviewSimulating = false;
  EXPECT_EQ(mech->GetHealth(), 2) << "the blocker is hit";
  EXPECT_EQ(board.GetSpace(Point(5, 2)).alert.GetText(), "");
  EXPECT_FALSE(Played("/ui/battle/emerge_resisted"));
  EXPECT_FALSE(links.Has("voice Emerge_FailedMech " + std::to_string(mech->GetId())));
  EXPECT_FALSE(links.Has("voice Emerge_Success -1"));
}

TEST_F(Spawn, OnTurnZeroEveryQueuedUnitEmergesAtOnce) {
  Pawn* a = Make("Scorpion1", TEAM_ENEMY);
  Pawn* b = Make("Scorpion1", TEAM_ENEMY);
  board.PlaceQueuedSpawn(a, Point(5, 2));
  board.PlaceQueuedSpawn(b, Point(5, 3));
  // One call empties the queue, without a `StartEmerging` or a loop over `Emerge`, and leaves the
  // index at -1.
  board.SpawnQueued();
  EXPECT_TRUE(board.emergeQueue.empty());
  EXPECT_TRUE(board.emergePoints.empty());
  EXPECT_EQ(board.emergeIndex, -1);
  EXPECT_EQ(a->GetSpace(), Point(5, 2));
  EXPECT_EQ(b->GetHealth(), 2) << "500 stands for no damage";
  EXPECT_FALSE(links.HasPrefix("voice Emerge_Success"));
}

TEST_F(Spawn, PodPointsAndArrival) {
  testing::internal::CaptureStdout();
  // No pod point has been chosen yet, so the call only logs and starts no animation.
  // `ChoosePodPoint` has to come first.
  board.StartPodIncoming();
  EXPECT_THAT(Captured(), HasSubstr("Selected Pod Space is invalid"));
  EXPECT_TRUE(board.weaponAnimations.empty());

  board.SetTurn(1);
  board.ChoosePodPoint();
  ASSERT_TRUE(board.IsValid(board.podPoint));
  EXPECT_FALSE(board.IsEdge(board.podPoint));
  EXPECT_LT(board.podPoint.x, 7);
  board.StartPodIncoming();
  EXPECT_EQ(board.weaponAnimations.size(), 1u);
  // The voice event waits in this list and is spoken only when the next frame runs.
  EXPECT_THAT(board.pendingVoiceEvents, ElementsAre("PodDetected"));
  EXPECT_TRUE(Played("/ui/battle/pod_incoming_warning"));
  EXPECT_EQ(board.GetBusyState(), 8) << "the pod is in flight";
  Frame();
  EXPECT_TRUE(links.Has("voice PodDetected -1"));
}

TEST_F(Spawn, TemporaryUnitsAreDismissedAfterEmerging) {
  ASSERT_EQ(gActiveLua.RunString("TempThing = PawnBase:new({ TempUnit = true })"), "");
  Pawn* temp = Put("TempThing", Point(2, 2));
  Pawn* other = Put("Scorpion1", Point(3, 3));
  // Set by hand in place of `StartEmerging`, to show that the dismissal clears it.
  board.emergeStarted = true;
  board.DismissTempUnits();
  EXPECT_TRUE(temp->killed);
  EXPECT_FALSE(other->killed);
  EXPECT_FALSE(board.emergeStarted);
  EXPECT_EQ(board.effectDelays.back(), 1.0f);
}

TEST_F(Spawn, SecretSitesAndCracksNeedTheirTiles) {
  EXPECT_EQ(board.ChooseSecretSite(), Point(-1, -1));
  EXPECT_FALSE(board.HasSecretSite());
  // The corner tile has just two direct neighbours, and both become mountains. The mountain at (4,
  // 4) stands apart from them.
  board.GetSpace(0, 0).state.terrain = TERRAIN_ICE;
  board.GetSpace(1, 0).state.terrain = TERRAIN_MOUNTAIN;
  board.GetSpace(0, 1).state.terrain = TERRAIN_MOUNTAIN;
  board.GetSpace(4, 4).state.terrain = TERRAIN_MOUNTAIN;
  board.PlaceSecret();
  EXPECT_TRUE(board.IsValid(board.secretPoint));
  EXPECT_NE(board.secretPoint, Point(0, 0)) << "the ice is shut in by mountains";
  EXPECT_EQ(board.GetSpace(board.secretPoint).GetSecret(), SecretState::kHidden);

  board.Crack(CRACK_LAVA);  // no background pieces: nothing to crack
  board.cave_tiles.resize(2);
  // With one of the two pieces already cracked, the next crack can only take the other, however a
  // piece is picked. Afterwards no whole piece is left for the tentacle.
  board.cave_tiles[0].cracked = true;
  board.Crack(CRACK_LAVA);
  EXPECT_TRUE(board.cave_tiles[1].cracked);
  board.Crack(CRACK_TENTACLE);
  EXPECT_FALSE(board.cave_tiles[0].tentacleOut || board.cave_tiles[1].tentacleOut)
      << "a cracked piece shows no tentacle";
}

TEST_F(Spawn, AUsedSecretPodIsSentAgain) {
  board.SetTurn(2);
  board.podPoint = Point(3, 3);
  // The used state is written directly, so the test needs no earlier pod landing. The check then
  // sends a new pod, seen as one animation.
  board.GetSpace(3, 3).state.secret = SecretState::kUsed;
  board.CheckPodRespawn();
  EXPECT_EQ(board.weaponAnimations.size(), 1u);
  EXPECT_TRUE(board.IsValid(board.podPoint));
  EXPECT_EQ(board.GetPodSpaceState(), PodState::kNone);
}

TEST_F(Spawn, DropInHidesTheMechs) {
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(2, 2));
  Put("Scorpion1", Point(5, 5));
  board.ResetDropIn();
  // Only the mech is collected and hidden; the enemy on the board is not part of the drop.
  EXPECT_THAT(board.dropInUnits, ElementsAre(mech));
  EXPECT_TRUE(mech->IsInvisible());
  EXPECT_EQ(board.mechTravel, 0);
  EXPECT_FLOAT_EQ(board.sequenceTimer.duration, 0.75f);
}

}  // namespace
