// One effect step applied to a tile and through the board: shields and ice, units, mines and
// pods, cracked ground, terrain reactions, buildings with the grid-defence roll, terrain
// changes, acid, spawning and what the tile does to the units standing on it.
#include <gtest/gtest.h>

#include <climits>

#include "board/board_constants.h"
#include "board/tile_fixture.h"
#include "script/lua_env.h"
#include "support/passive_squad.h"
#include "units/pawn_factory.h"

namespace {

using TileDamage = TileTestBase;

// Builds a step that does nothing but the given damage. The tests then fill in the one field they
// are about, such as iFrozen, iTerrain, iAcid or sPawn, mostly with damage 0 so that the effect is
// seen without a hit.
SpaceDamage Step(Point p, int damage) { return SpaceDamage(p, damage); }

// DAMAGE_ZERO counts as no damage, and healing never reaches the ground.
TEST_F(TileDamage, ZeroDamageAndHealingLeaveMinesPodsBuildingsAndTerrain) {
  // One amount stands for "no damage", the other for healing by 2. The board is rebuilt for both,
  // so the second pass does not inherit anything from the first. The first row of the text runs
  // along x, so its characters are the tiles (0,0) to (7,0).
  for (int amount : {DAMAGE_ZERO, -2}) {
    SCOPED_TRACE(amount);
    const char* const rows[8] = {"2fscim..", "........", "........", "........",
                                 "........", "........", "........", "........"};
    BuildBoardFromRows(board, rows);
    At(0, 0).health.SetValue(1);
    // A full bar of 2 on these two tiles would show a hit as 1.
    At(4, 0).SetHealth(ValueBar(2));
    At(5, 0).SetHealth(ValueBar(2));
    At(6, 0).state.item = "Item_Mine";
    At(6, 0).state.cracked = true;
    At(7, 0).state.pod = PodState::kOnBoard;
    for (int x = 0; x < 8; ++x) board.DamageSpace(Step(Point(x, 0), amount));
    EXPECT_EQ(At(0, 0).health.GetValue(), 1);
    EXPECT_EQ(At(1, 0).GetTerrain(), TERRAIN_FOREST);
    EXPECT_FALSE(At(1, 0).IsFire());
    EXPECT_EQ(At(2, 0).GetTerrain(), TERRAIN_SAND);
    EXPECT_EQ(At(3, 0).health.GetValue(), 1);
    EXPECT_EQ(At(4, 0).health.GetValue(), 2);
    EXPECT_EQ(At(5, 0).health.GetValue(), 2);
    EXPECT_TRUE(At(6, 0).IsItem());
    EXPECT_EQ(At(6, 0).GetTerrain(), TERRAIN_ROAD);
    EXPECT_TRUE(At(6, 0).IsCracked());
    EXPECT_EQ(At(7, 0).GetPod(), PodState::kOnBoard);
    // Neither amount is recorded as a hit on a space, whereas a real hit of 1 on one tile counts
    // once, as the test with the shielded unit expects.
    EXPECT_EQ(GameEventLog::GetNamedCount("space_damage"), 0);
  }
}

// With damage 0 nothing breaks the shield, so it is still up when the freezing is handled. The
// freezing is dropped for the unit, the shield is not spent on it, and the ground under it stays
// road.
TEST_F(TileDamage, AShieldStillUpCancelsTheStepsFreezing) {
  Pawn* mech = Place(Mech(), Point(2, 2));
  mech->SetShield(true);
  SpaceDamage freeze = Step(Point(2, 2), 0);
  freeze.iFrozen = 1;
  board.DamageSpace(freeze);
  EXPECT_FALSE(mech->IsFrozen());
  EXPECT_TRUE(mech->IsShield());
  EXPECT_EQ(At(2, 2).GetTerrain(), TERRAIN_ROAD);
}

// A shield is lost in both rows, but it absorbs only ordinary damage. The hit of 2 leaves the mech
// at its 3 health and counts progress, while DAMAGE_DEATH takes the health to 0 and counts none.
TEST_F(TileDamage, ShieldBreaksOnAHitAndDeathGoesThrough) {
  struct Case {
    int damage;
    int healthAfter;
    bool progress;
  } cases[] = {{2, 3, true}, {DAMAGE_DEATH, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    links.calls.clear();
    // The progress is cleared for each row because the second one expects 0 and would otherwise
    // read the 1 left by the first.
    ResetProgressState();
    Pawn* mech = Place(Mech(), Point(3, 3));
    mech->SetShield(true);
    board.DamageSpace(Step(Point(3, 3), c.damage));
    EXPECT_FALSE(mech->IsShield());
    EXPECT_EQ(mech->state.health.GetValue(), c.healthAfter);
    EXPECT_EQ(GetTracker("Pinnacle_A_3"), c.progress ? 1 : 0);
    EXPECT_TRUE(Rumbled("shield_down"));
    EXPECT_TRUE(Played("/props/shield_destroyed"));
    // The next row uses the same tile, so this mech has to leave it first; otherwise the step
    // would meet two units there.
    board.RemovePawn(mech);
  }
}

// The ice absorbs the whole hit, however large the number: 2 damage breaks it and nothing carries
// over, so the mech keeps all 3 health.
TEST_F(TileDamage, IceTakesTheHitForAFrozenUnit) {
  Pawn* mech = Place(Mech(), Point(3, 3));
  mech->SetFrozen(true);
  board.DamageSpace(Step(Point(3, 3), 2));
  EXPECT_FALSE(mech->IsFrozen());
  EXPECT_EQ(mech->state.health.GetValue(), 3);
}

// The outcome depends on the name of the last recorded action, not on the step: the same hit of 1
// leaves cracked road alone under either train action and opens a hole under any ordinary weapon,
// here Prime_Punchmech.
TEST_F(TileDamage, CrackedGroundBreaksUnlessATrainMoves) {
  struct Case {
    const char* action;
    bool hole;
  } cases[] = {{"Train_Move", false}, {"Armored_Train_Move", false}, {"Prime_Punchmech", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Played searches the whole sound log, so the log is emptied for each row; a sound from an
    // earlier row would otherwise answer for this one. The reset is followed by the same
    // initialised flag that the fixture sets.
    ResetSoundState();
    Sound().initialised = true;
    links.calls.clear();
    SetAction(c.action);
    BoardSpace& t = At(4, 4);
    // The tile is reused, and the last row turns it into a hole, so each row starts again from
    // plain road before the crack is set.
    t.Reset(TERRAIN_ROAD, nullptr);
    t.state.cracked = true;
    board.DamageSpace(Step(Point(4, 4), 1));
    EXPECT_EQ(t.GetTerrain(), c.hole ? TERRAIN_HOLE : TERRAIN_ROAD);
    EXPECT_EQ(t.IsCracked(), !c.hole);
    EXPECT_EQ(Played("/props/ground_break_tile"), c.hole);
    EXPECT_EQ(links.Has("tip Tutorial_Shattered " + Point(4, 4).GetString()), c.hole);
  }
}

// ScriptedPowerBar answers the defence roll with its take flag: true lets the hit through, false
// means the grid resisted. The roll is therefore fixed here and both outcomes can be checked on
// one building.
TEST_F(TileDamage, GridHitTakenCostsPeopleResistedCostsNothing) {
  ScriptedPowerBar bar;
  board.SetGridBar(&bar);
  BoardSpace& t = At(2, 2);
  t.SetBuilding(2);
  t.SetPendingPopulation(10);
  board.DamageSpace(Step(Point(2, 2), 1));
  // The grid is asked exactly once, and with the step's damage.
  EXPECT_EQ(bar.rolls, std::vector<int>{1});
  EXPECT_EQ(t.health.GetValue(), 1);
  // The loss follows the share of health lost: 1 of 2 points is half, so 5 of the 10 pending
  // people are lost and the other 5 stay pending.
  EXPECT_EQ(t.peopleLost, 5);
  EXPECT_EQ(t.pendingPopulation, 5);
  EXPECT_EQ(t.alert.GetText(), "Alert_Power");
  EXPECT_EQ(GameEventLog::GetNamedCount("power_damage"), 1);
  EXPECT_TRUE(links.Has("tip Tutorial_BuildingDamage " + Point(2, 2).GetString()));
  EXPECT_EQ(GetTracker("Rust_A_3"), 1);
  EXPECT_TRUE(Played("/props/building_destroyed_partial"));
  EXPECT_EQ(t.transientAnimations.size(), 1u);

  // The second hit meets the same building at 1 health. Had it gone through, the value would be 0;
  // being resisted, it leaves 1 and replaces the alert's text with the resisted one.
  bar.take = false;
  board.DamageSpace(Step(Point(2, 2), 1));
  EXPECT_EQ(t.health.GetValue(), 1);
  EXPECT_EQ(t.alert.GetText(), "Alert_Resisted");
  EXPECT_TRUE(Played("/ui/battle/activity_resisted"));
  // This is the total after both hits, so only one of the two was recorded under this name.
  EXPECT_EQ(GameEventLog::GetNamedCount("bldg_damage"), 1);
  EXPECT_TRUE(links.Has("tip Tutorial_GridDefense " + Point(2, 2).GetString()));
}

// Damage beyond the remaining health is no special case: 3 against 1 simply empties the bar. What
// differs is the terrain afterwards, since a tile with a unique building stays TERRAIN_BUILDING at
// 0 health. Code that looks for standing buildings can't go by the terrain alone.
TEST_F(TileDamage, BuildingAtZeroBecomesRubbleButAUniqueOneStays) {
  BoardSpace& plain = At(1, 1);
  plain.SetBuilding(1);
  board.DamageSpace(Step(Point(1, 1), 3));
  EXPECT_EQ(plain.GetTerrain(), TERRAIN_RUBBLE);
  EXPECT_TRUE(Played("/props/building_destroyed"));

  BoardSpace& unique = At(2, 1);
  unique.SetBuilding(1);
  unique.SetUniqueBuilding("str_power1");
  board.DamageSpace(Step(Point(2, 1), 1));
  EXPECT_EQ(unique.GetTerrain(), TERRAIN_BUILDING);
  EXPECT_EQ(unique.health.GetValue(), 0);
  EXPECT_TRUE(unique.transientAnimations.empty());
  // EventCount ends the log's frame before it reads, so it must come after all the steps whose
  // events it should see.
  EXPECT_EQ(EventCount(55), 1);
}

// The step only starts the drop. Right after it the terrain is still road, and the bounce is
// running with mode 1, amount 25 and half a second. Code that reads the terrain straight after
// such a step still sees the old ground.
TEST_F(TileDamage, AHoleStepDropsTheTileLater) {
  SpaceDamage drop = Step(Point(3, 3), 0);
  drop.iTerrain = TERRAIN_HOLE;
  board.DamageSpace(drop);
  const BoardSpace& t = At(3, 3);
  EXPECT_EQ(t.GetTerrain(), TERRAIN_ROAD);
  EXPECT_EQ(t.bounceMode, 1);
  EXPECT_EQ(t.bounceAmount, 25);
  EXPECT_FLOAT_EQ(t.bounceMotion.duration, 0.5f);
  EXPECT_TRUE(t.bounceMotion.active);
  EXPECT_EQ(EventCount(47), 1);
}

// Unlike a hole, water replaces the terrain within the step itself, and the acid of the same step
// ends up in that new water. The bounce here is only the splash: mode 0, -7 over two seconds.
TEST_F(TileDamage, AcidWaterSplashesAndChangesTheTerrain) {
  SpaceDamage pour = Step(Point(3, 3), 0);
  pour.iTerrain = TERRAIN_WATER;
  pour.iAcid = 1;
  board.DamageSpace(pour);
  const BoardSpace& t = At(3, 3);
  EXPECT_EQ(t.GetTerrain(), TERRAIN_WATER);
  EXPECT_TRUE(t.IsAcid());
  EXPECT_EQ(t.bounceAmount, -7);
  EXPECT_EQ(t.bounceMode, 0);
  EXPECT_FLOAT_EQ(t.bounceMotion.duration, 2.0f);
}

// A forest that is hit turns to road and burns, unless the step brings its own terrain; then only
// the change happens. Both tiles end as road, so the terrain does not tell them apart, only the
// fire does.
TEST_F(TileDamage, ForestHitWithATerrainChangeDoesNotBurn) {
  At(1, 1).state.terrain = TERRAIN_FOREST;
  At(2, 1).state.terrain = TERRAIN_FOREST;
  SpaceDamage clear = Step(Point(1, 1), 1);
  clear.iTerrain = TERRAIN_ROAD;
  board.DamageSpace(clear);
  EXPECT_EQ(At(1, 1).GetTerrain(), TERRAIN_ROAD);
  EXPECT_FALSE(At(1, 1).IsFire());
  board.DamageSpace(Step(Point(2, 1), 1));
  EXPECT_EQ(At(2, 1).GetTerrain(), TERRAIN_ROAD);
  // The burning tile is already road, so it is the kForest fire state that still tells this fire
  // from an ordinary one.
  EXPECT_EQ(At(2, 1).state.fire, FireState::kForest);
}

// The tile is called directly because its second argument is the quiet flag. A quiet hit of 1
// takes the mountain from 2 to 1 but leaves the ice at 2; the same hit with the flag at 0 takes
// the ice to 1.
TEST_F(TileDamage, QuietHitCracksAMountainButNotIce) {
  BoardSpace& mountain = At(1, 1);
  mountain.SetTerrain(TERRAIN_MOUNTAIN);
  BoardSpace& ice = At(2, 1);
  ice.SetTerrain(TERRAIN_ICE);
  mountain.DamageSpace(1, 1);
  ice.DamageSpace(1, 1);
  EXPECT_EQ(mountain.health.GetValue(), 1);
  EXPECT_EQ(ice.health.GetValue(), 2);
  ice.DamageSpace(1, 0);
  EXPECT_EQ(ice.health.GetValue(), 1);
}

TEST_F(TileDamage, SandHitBecomesSmokyRoad) {
  At(1, 1).state.terrain = TERRAIN_SAND;
  board.DamageSpace(Step(Point(1, 1), 1));
  EXPECT_EQ(At(1, 1).GetTerrain(), TERRAIN_ROAD);
  EXPECT_TRUE(At(1, 1).IsSmoke());
  EXPECT_EQ(EventCount(27), 1);
}

// The unit already standing there is killed in either case. Whether the new one appears depends on
// what is left: a mech's corpse on road blocks it, a Scorpion1 leaves none. On water the unit is
// placed, but without the emerge animation.
TEST_F(TileDamage, SpawnedUnitsByWhatStandsThere) {
  struct Case {
    const char* name;
    const char* standing;  // type of the unit already there, or empty
    int terrain;
    bool placed;
    bool arrival;
  } cases[] = {
      {"unit without a corpse", "Scorpion1", TERRAIN_ROAD, true, true},
      {"corpse on road", "PunchMech", TERRAIN_ROAD, false, false},
      {"water", "", TERRAIN_WATER, true, false},
  };
  int x = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point p(x++, 5);
    At(p.x, p.y).state.terrain = c.terrain;
    Pawn* old = nullptr;
    if (*c.standing) {
      old = std::string(c.standing) == "PunchMech" ? Mech() : Make(c.standing, TEAM_ENEMY);
      Place(old, p);
    }
    SpaceDamage spawn = Step(p, 0);
    spawn.sPawn = "Scorpion1";
    spawn.iPawnTeam = TEAM_ENEMY;
    // Counted after the old unit was placed, so a row with placed true expects one more even
    // though the old unit was killed: death alone does not take it off the board's list.
    const size_t before = board.GetPawnList().size();
    board.DamageSpace(spawn);
    if (old) {
      EXPECT_TRUE(old->killed);
    }
    EXPECT_EQ(board.GetPawnList().size(), before + (c.placed ? 1 : 0));
    if (c.placed) {
      // A spawned unit is appended, so it is the last in the tile's list even where a killed one
      // is still in front of it.
      Pawn* added = At(p.x, p.y).pawns.back();
      EXPECT_EQ(added->GetType(), "Scorpion1");
      EXPECT_EQ(added->GetSpace(), p);
      EXPECT_EQ(added->animations[Pawn::kAnimEmerge].tracker.active, c.arrival);
    }
  }
  // Walks a copy, because RemovePawn takes units out of the factory's list during the loop. The
  // board lets go of each unit before the factory does.
  for (Pawn* p : std::vector<Pawn*>(gPawnFactory.GetPawns())) {
    board.RemovePawn(p);
    gPawnFactory.RemovePawn(p);
  }
}

// Acid goes either to the unit or to the ground. The bare mech takes it and the tile stays dry;
// the shield refuses it, so the pool forms under the second mech.
TEST_F(TileDamage, AcidStepPoolsOnlyWhereNoUnitTakesIt) {
  Pawn* bare = Place(Mech(), Point(1, 1));
  Pawn* shielded = Place(Mech(), Point(2, 1));
  shielded->SetShield(true);
  for (Point p : {Point(1, 1), Point(2, 1)}) {
    SpaceDamage acid = Step(p, 0);
    acid.iAcid = 1;
    board.DamageSpace(acid);
  }
  EXPECT_TRUE(bare->IsAcid());
  EXPECT_FALSE(At(1, 1).IsAcid());
  EXPECT_FALSE(shielded->IsAcid());
  EXPECT_TRUE(At(2, 1).IsAcid());
}

TEST_F(TileDamage, RaisingABuildingKillsEveryUnitOnceAndPlacesIt) {
  Pawn* a = Place(Make("Scorpion1", TEAM_ENEMY), Point(4, 4));
  Pawn* b = Make("Hornet1", TEAM_ENEMY);
  // This unit goes straight into the tile's list without board.AddPawn, so the kill has to walk
  // the tile's units and not the board's.
  At(4, 4).AddPawn(b);
  SpaceDamage raise = Step(Point(4, 4), 0);
  raise.iTerrain = TERRAIN_BUILDING;
  board.DamageSpace(raise);
  EXPECT_TRUE(a->killed);
  EXPECT_TRUE(b->killed);
  EXPECT_EQ(At(4, 4).GetTerrain(), TERRAIN_BUILDING);
  EXPECT_EQ(At(4, 4).health.GetValue(), 1);
  // The board's list of buildings is current right after the step and holds the tile once,
  // although two units died on it.
  EXPECT_EQ(board.GetBuildings(), PointList{Point(4, 4)});
}

// The two kinds of effect spread differently when units share a tile: the push moves only the one
// placed last, while fire is given to the tile and to both units.
TEST_F(TileDamage, PushGoesToTheLastUnitAndFireReachesEveryUnit) {
  Pawn* a = Place(Make("Scorpion1", TEAM_ENEMY), Point(4, 4));
  Pawn* b = Place(Make("Hornet1", TEAM_ENEMY), Point(4, 4));
  SpaceDamage hit = Step(Point(4, 4), 0);
  hit.iPush = DIR_RIGHT;
  hit.iFire = EFFECT_CREATE;
  board.DamageSpace(hit);
  EXPECT_FALSE(a->IsPushRunning());
  EXPECT_TRUE(b->IsPushRunning());
  EXPECT_TRUE(a->IsFire());
  EXPECT_TRUE(b->IsFire());
  EXPECT_TRUE(At(4, 4).IsFire());
}

TEST_F(TileDamage, WebStepWebsTheNeighbour) {
  Place(Make("Scorpion1", TEAM_ENEMY), Point(2, 2));
  Pawn* mech = Place(Mech(), Point(2, 3));
  SpaceDamage web = Step(Point(2, 2), 0);
  web.piGrappleTarget = Point(2, 3);
  board.DamageSpace(web);
  // The direction is worked out from the two points: (2,3) lies one step in y from (2,2), which is
  // DIR_DOWN.
  EXPECT_EQ(At(2, 2).grapple_targets, std::vector<int>{DIR_DOWN});
  EXPECT_TRUE(mech->IsGrappled());
  EXPECT_TRUE(Rumbled("webbed"));
  EXPECT_TRUE(Played("/impact/generic/web"));
}

// Script, sound and the event belong to the board's part of a step and need no tile. The cache
// generation moves only when a tile is really hit, so a step off the grid leaves cached results
// valid.
TEST_F(TileDamage, TheBoardRunsScriptAndSoundEvenOffTheGrid) {
  const int generation = board.GetCacheGeneration();
  SpaceDamage off = Step(Point(-1, -1), 1);
  off.sScript = "Test_Step_Ran = true";
  off.sSound = "/props/snow_storm";
  board.DamageSpace(off);
  EXPECT_EQ(board.GetCacheGeneration(), generation);
  // RunString returns an empty text on success, so a failed assert in the script would show here.
  // The same line removes the global again.
  EXPECT_EQ(gActiveLua.RunString("assert(Test_Step_Ran) Test_Step_Ran = nil"), "");
  EXPECT_TRUE(Played("/props/snow_storm"));
  EXPECT_EQ(EventCount(60), 1);

  board.DamageSpace(Point(1, 1), 1);
  EXPECT_GT(board.GetCacheGeneration(), generation);
}

// The passive comes from a skill defined here in Lua, carried by a mech of the passive squad.
// Standing in smoke then heals 1 point, from 1 to 2, and the smoke is consumed.
TEST_F(TileDamage, HealingSmokeIsUsedUpByAMech) {
  ASSERT_EQ(gActiveLua.RunString("Test_HealingSmoke = SkillBase:new({ Passive = "
                                 "'Passive_HealingSmoke', PowerCost = 0 })"),
            "");
  Pawn* mech = Place(Mech(), Point(3, 3));
  mech->AddWeapon("Test_HealingSmoke");
  PutPassiveSquad({mech});
  mech->state.health.SetValue(1);
  At(3, 3).state.smoke = true;
  At(3, 3).ApplySpaceEffects(mech);
  EXPECT_FALSE(At(3, 3).IsSmoke());
  EXPECT_EQ(mech->state.health.GetValue(), 2);
  EXPECT_TRUE(Played("/weapons/healing_smoke"));
  EXPECT_EQ(GetTracker("Squad_Mist_1"), 1);
  // The Lua state is shared with the other tests, so the skill is taken out of the globals again.
  gActiveLua.RunString("Test_HealingSmoke = nil");
}

// The pool on road passes to the first unit and is gone, so a later one would find none. Water
// keeps its acid after giving it to a unit.
TEST_F(TileDamage, AnAcidPoolOnRoadIsUsedUpByTheFirstUnit) {
  Pawn* first = Place(Make("Scorpion1", TEAM_ENEMY), Point(3, 3));
  At(3, 3).state.acid = true;
  At(3, 3).ApplySpaceEffects(first);
  EXPECT_TRUE(first->IsAcid());
  EXPECT_FALSE(At(3, 3).IsAcid());
  EXPECT_TRUE(Played("/props/acid_splash"));

  Pawn* swimmer = Place(Make("Scorpion1", TEAM_ENEMY), Point(4, 3));
  At(4, 3).state.terrain = TERRAIN_WATER;
  At(4, 3).state.acid = true;
  At(4, 3).ApplySpaceEffects(swimmer);
  EXPECT_TRUE(swimmer->IsAcid());
  EXPECT_TRUE(At(4, 3).IsAcid());
}

// Each unit absorbs its own share: a shielded unit in the middle of the list zeroes the hit
// for itself only, not for the units after it, the pod or the tile's count.
TEST_F(TileDamage, AShieldedUnitZeroesTheHitForItselfOnly) {
  Pawn* first = Place(Make("Scorpion1", TEAM_ENEMY, 3), Point(3, 3));
  Pawn* shielded = Place(Make("Hornet1", TEAM_ENEMY, 3), Point(3, 3));
  Pawn* last = Place(Make("Scorpion1", TEAM_ENEMY, 3), Point(3, 3));
  shielded->SetShield(true);
  At(3, 3).state.pod = PodState::kOnBoard;
  board.DamageSpace(Step(Point(3, 3), 1));
  EXPECT_EQ(first->GetHealth(), 2);
  EXPECT_EQ(shielded->GetHealth(), 3);
  EXPECT_FALSE(shielded->IsShield());
  EXPECT_EQ(last->GetHealth(), 2);
  EXPECT_EQ(At(3, 3).GetPod(), PodState::kDestroyed);
  // The hit counts once for the tile, not once for each of the three units.
  EXPECT_EQ(GameEventLog::GetNamedCount("space_damage"), 1);
}

// A web step aimed at its own tile has no direction: the webs already there stay.
TEST_F(TileDamage, AWebStepWithoutDirectionLeavesTheWebsAlone) {
  Place(Make("Scorpion1", TEAM_ENEMY), Point(2, 2));
  Pawn* mech = Place(Mech(), Point(2, 3));
  SpaceDamage web = Step(Point(2, 2), 0);
  web.piGrappleTarget = Point(2, 3);
  board.DamageSpace(web);
  ASSERT_TRUE(mech->IsGrappled());
  SpaceDamage self = Step(Point(2, 3), 0);
  self.piGrappleTarget = Point(2, 3);
  board.DamageSpace(self);
  EXPECT_TRUE(mech->IsGrappled());
  // From (2,3) to itself the offset is (0,0), which matches no direction. The count of webs
  // holding this tile stays at the 1 set by the first step.
  EXPECT_EQ(At(2, 3).grappled, 1);
  EXPECT_TRUE(Played("/impact/generic/web"));
}

// The smallest amount a script can pass heals a damaged mech to full and counts what it healed.
TEST_F(TileDamage, TheSmallestAmountHealsInsteadOfWrapping) {
  Pawn* mech = Place(Mech(), Point(1, 1));
  mech->state.health.SetValue(1);
  // INT_MIN has no positive counterpart in an int, so simply negating it would overflow. The heal
  // is limited to the missing health: from 1 to 3 is 2, and that 2 is what the tracker gets.
  board.DamageSpace(Point(1, 1), INT_MIN);
  EXPECT_EQ(mech->GetHealth(), 3);
  EXPECT_EQ(GetTracker("Squad_Mist_1"), 2);
  Pawn* acid = Place(Make("Scorpion1", TEAM_ENEMY, 3), Point(2, 1));
  acid->SetAcid(true);
  // The amount still fits an int, whose largest value is 2147483647, but doubling it would not. A
  // wrapped, negative result would leave the unit alive.
  board.DamageSpace(SpaceDamage(Point(2, 1), 2000000000));
  EXPECT_TRUE(acid->IsDead());
}

}  // namespace
