// A tile's state changes: terrain and its commands, fire, acid and lava, pods, cracks,
// shields, named animations and emitters, webs, items and population texts.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "board/board_constants.h"
#include "board/tile_fixture.h"
#include "script/lua_env.h"

namespace {

using TileState = TileTestBase;

// Water is set underneath first, so the building has a terrain to fall back to: rubble over water
// ends as water, while the mountain in the next test, with no water below, does stay rubble.
TEST_F(TileState, BuildingOnWaterFallsBackIntoWater) {
  BoardSpace& t = At(2, 2);
  // Written straight into the state, so none of SetTerrain's side effects run before the building
  // goes up.
  t.state.terrain = TERRAIN_WATER;
  t.SetTerrain(TERRAIN_BUILDING);
  EXPECT_EQ(t.GetTerrain(), TERRAIN_BUILDING);
  // The kind of rubble is already recorded while the building still stands. A mountain gives 1
  // instead, as the next test checks.
  EXPECT_EQ(t.rubble_type, 2);
  t.SetTerrain(TERRAIN_RUBBLE);
  EXPECT_EQ(t.GetTerrain(), TERRAIN_WATER);
}

TEST_F(TileState, MountainBecomingRubbleBreaksWithoutLeadingSlash) {
  BoardSpace& t = At(2, 2);
  t.SetTerrain(TERRAIN_MOUNTAIN);
  EXPECT_EQ(t.health.GetMax(), 2);
  t.SetTerrain(TERRAIN_RUBBLE);
  EXPECT_EQ(t.GetTerrain(), TERRAIN_RUBBLE);
  EXPECT_EQ(t.rubble_type, 1);
  // Searches the log for the exact entry, because this sound is logged without the leading slash
  // that names such as "/props/mountain_crack" carry.
  EXPECT_NE(std::find(SoundLog().begin(), SoundLog().end(), "props/mountain_break"),
            SoundLog().end());
}

// The action has to be current before the mountain goes, since the tracker counts a mountain lost
// during that action. Raising the mountain adds nothing: the total after both calls is 1.
TEST_F(TileState, MountainLostToAUnitsActionCountsForTheAchievement) {
  SetAction("Prime_Punchmech");
  At(1, 1).SetTerrain(TERRAIN_MOUNTAIN);
  At(1, 1).SetTerrain(TERRAIN_ROAD);
  EXPECT_EQ(GetTracker("Squad_Cataclysm_3"), 1);
}

// Each row gives the terrain before, then the terrain and fire state expected after SetFire(true).
// Forest burns down to road but keeps its own fire state, ice melts to water without burning, and
// water and holes refuse the fire.
TEST_F(TileState, SetFireByTerrain) {
  struct Case {
    int terrain;
    int terrainAfter;
    FireState fire;
  } cases[] = {
      {TERRAIN_FOREST, TERRAIN_ROAD, FireState::kForest},
      {TERRAIN_ICE, TERRAIN_WATER, FireState::kNone},
      {TERRAIN_ROAD, TERRAIN_ROAD, FireState::kBurning},
      {TERRAIN_WATER, TERRAIN_WATER, FireState::kNone},
      {TERRAIN_HOLE, TERRAIN_HOLE, FireState::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terrain);
    BoardSpace& t = At(3, 3);
    // All rows share one tile, so the reset must wipe the last result. Without it the kBurning
    // left by the road row would still be there when the water row expects kNone.
    t.Reset(c.terrain, nullptr);
    t.SetFire(true);
    EXPECT_EQ(t.GetTerrain(), c.terrainAfter);
    EXPECT_EQ(t.state.fire, c.fire);
  }
  EXPECT_TRUE(Played("/props/forest_fire"));
  EXPECT_TRUE(links.Has("tip Tutorial_Forest " + Point(3, 3).GetString()));
  // Counted after the loop, so the total spans all five rows: event 26 was raised just once among
  // them.
  EXPECT_EQ(EventCount(26), 1);
}

// Fire and smoke are put on the tile together by writing the fields, and SetFire must then leave
// both as they are. A call on a tile that already burns does not clear the smoke.
TEST_F(TileState, FireOnABurningTileKeepsEvenALoadedSmokeFlag) {
  BoardSpace& t = At(3, 3);
  t.state.fire = FireState::kBurning;
  t.state.smoke = true;
  t.SetFire(true);
  EXPECT_TRUE(t.state.smoke);
  EXPECT_EQ(t.state.fire, FireState::kBurning);
}

TEST_F(TileState, LavaTakesNoAcid) {
  BoardSpace& t = At(3, 3);
  t.SetLava(true);
  // Lava is kept as water terrain with a flag beside it, so code that asks only for the terrain
  // sees water.
  EXPECT_EQ(t.GetTerrain(), TERRAIN_WATER);
  // Acid can arrive as a terrain command or through SetAcid, and lava has to refuse both ways.
  t.SetTerrain(TERRAIN_ACID);
  EXPECT_FALSE(t.IsAcid());
  t.SetAcid(true);
  EXPECT_FALSE(t.IsAcid());
  t.SetTerrain(TERRAIN_ROAD);
  // Changing the terrain to road does not blank the custom picture; it names the lava image at
  // this point.
  EXPECT_EQ(t.custom, "lava_1.png");
}

// The one value does two things: it sets the looper mark to 1 and is also stored as the terrain,
// so GetTerrain returns 17 and not the road that was there.
TEST_F(TileState, LooperCommandBecomesTheTerrain) {
  At(4, 4).SetTerrain(17);
  EXPECT_EQ(At(4, 4).looper, 1);
  EXPECT_EQ(At(4, 4).GetTerrain(), 17);
}

TEST_F(TileState, PodStates) {
  BoardSpace& t = At(4, 4);
  // With the pod already secured, DestroyPod only changes the state. The alert and the sound log
  // must be checked before the next call, which fills both.
  t.state.pod = PodState::kSecured;
  t.DestroyPod(PodState::kDestroyed, SecretState::kNone);
  EXPECT_EQ(t.GetPod(), PodState::kDestroyed);
  EXPECT_TRUE(t.alert.GetText().empty());
  EXPECT_TRUE(SoundLog().empty());

  t.state.pod = PodState::kOnBoard;
  // The default arguments mean destruction. From kOnBoard the call also shows the alert, plays the
  // sound, sends the close and tip calls and logs the event.
  t.DestroyPod();
  EXPECT_EQ(t.alert.GetText(), "Alert_PodDestroyed");
  EXPECT_TRUE(Played("/props/pod_destroyed"));
  EXPECT_TRUE(links.Has("close " + Point(4, 4).GetString()));
  EXPECT_TRUE(links.Has("tip Tutorial_PodDestroyed " + Point(4, 4).GetString()));
  EXPECT_EQ(EventCount(37), 1);

  BoardSpace& secured = At(5, 5);
  secured.state.pod = PodState::kOnBoard;
  // The unit must stand on the tile before the pod is secured, because the voice call carries that
  // unit's id.
  Pawn* mech = Place(Mech(), Point(5, 5));
  secured.DestroyPod(PodState::kSecured, SecretState::kRevealed);
  EXPECT_EQ(secured.GetPod(), PodState::kSecured);
  EXPECT_EQ(secured.GetSecret(), SecretState::kRevealed);
  EXPECT_EQ(secured.alert.GetText(), "Alert_PodSecured");
  EXPECT_TRUE(Played("/ui/battle/pod_secured"));
  EXPECT_TRUE(links.Has("voice PodCollected " + std::to_string(mech->GetId())));
}

// One change to a hole settles three things at once: the pod is destroyed, the hidden secret is
// lost and the crack is cleared.
TEST_F(TileState, WaterAndHolesSinkPodsAndLoseSecrets) {
  BoardSpace& t = At(2, 3);
  t.state.pod = PodState::kOnBoard;
  t.state.secret = SecretState::kHidden;
  t.state.cracked = true;
  t.SetTerrain(TERRAIN_HOLE);
  EXPECT_EQ(t.GetPod(), PodState::kDestroyed);
  EXPECT_EQ(t.GetSecret(), SecretState::kLost);
  EXPECT_FALSE(t.IsCracked());

  // A mountain that breaks uncovers its secret instead of losing it.
  BoardSpace& revealed = At(2, 4);
  revealed.state.terrain = TERRAIN_MOUNTAIN;
  revealed.state.secret = SecretState::kHidden;
  revealed.SetTerrain(TERRAIN_RUBBLE);
  EXPECT_EQ(revealed.GetSecret(), SecretState::kRevealed);
  // The count covers both tiles, so losing the first secret and revealing the second gave one such
  // event between them.
  EXPECT_EQ(EventCount(66), 1);
}

TEST_F(TileState, CrackingAMountainDamagesItInstead) {
  BoardSpace& t = At(1, 1);
  t.SetTerrain(TERRAIN_MOUNTAIN);
  // The mountain starts with 2 health, so a crack takes it from 2 to 1 and sets no cracked flag.
  t.SetCracked(true);
  EXPECT_EQ(t.health.GetValue(), 1);
  EXPECT_FALSE(t.IsCracked());
  EXPECT_TRUE(Played("/props/mountain_crack"));

  BoardSpace& forest = At(1, 2);
  forest.state.terrain = TERRAIN_FOREST;
  // Forest does crack, but it loses its trees in the same call and becomes road.
  forest.SetCracked(true);
  EXPECT_TRUE(forest.IsCracked());
  EXPECT_EQ(forest.GetTerrain(), TERRAIN_ROAD);
  EXPECT_TRUE(Played("/props/tile_cracking"));

  BoardSpace& building = At(1, 3);
  building.state.terrain = TERRAIN_BUILDING;
  // A building refuses the crack altogether, and its cracked flag stays false.
  building.SetCracked(true);
  EXPECT_FALSE(building.IsCracked());
}

TEST_F(TileState, ShieldOnBareGroundOnlySounds) {
  BoardSpace& t = At(6, 6);
  t.AddShield();
  EXPECT_EQ(t.shield, 0);
  EXPECT_FALSE(t.IsShielded());
  // Comparing the whole log, and not searching it, also proves that nothing else sounded.
  EXPECT_EQ(SoundLog(), std::vector<std::string>{"/props/shield_activated"});
  EXPECT_TRUE(t.animations.empty());

  Pawn* mech = Place(Mech(), Point(6, 5));
  // With a unit on bare ground the shield goes to the unit, and RemoveShield on the tile takes it
  // off the unit again.
  At(6, 5).AddShield();
  EXPECT_TRUE(mech->IsShield());
  At(6, 5).RemoveShield();
  EXPECT_FALSE(mech->IsShield());

  BoardSpace& building = At(6, 4);
  building.state.terrain = TERRAIN_BUILDING;
  building.AddShield();
  // A building holds the shield in the tile itself, with a strength of 2.
  EXPECT_EQ(building.shield, 2);
  EXPECT_EQ(building.shieldBubble.GetName(), "Shield_Emerge");
  building.RemoveShield();
  EXPECT_EQ(building.shield, 0);
  // The bubble outlives the shield value: shield is already 0 while the bubble has switched to its
  // closing animation.
  EXPECT_EQ(building.shieldBubble.GetName(), "Shield_Death");
}

TEST_F(TileState, EmitterPrefixStartsTheEmitterAndAddsNoAnimation) {
  BoardSpace& t = At(2, 2);
  // The prefix diverts the call, so the second argument leaves no entry in blocking and the effect
  // shows up only in emitters.
  t.AddAnimation("add_emitter_Emitter_FireOut", 2);
  EXPECT_TRUE(t.animations.empty());
  EXPECT_TRUE(t.blocking.empty());
  ASSERT_EQ(t.emitters.size(), 1u);

  t.AddAnimation("ExploAir1", ANIM_DELAY);
  t.AddAnimation("ExploAir1", 0);
  ASSERT_EQ(t.animations.size(), 2u);
  // The blocking list runs parallel to animations, one entry each in the same order. ANIM_DELAY
  // gives true and 0 gives false, so the two must grow and shrink together.
  EXPECT_EQ(t.blocking, (std::vector<bool>{true, false}));
}

TEST_F(TileState, WebsHoldAndRelease) {
  Pawn* spider = Place(Make("Scorpion1", TEAM_ENEMY), Point(3, 3));
  Pawn* mech = Place(Mech(), Point(4, 3));
  // A web is recorded on both sides: the holder's tile lists the direction, and the neighbour's
  // tile counts how many webs hold it. From (3, 3), DIR_RIGHT reaches (4, 3).
  At(3, 3).SetGrapple(DIR_RIGHT, false);
  EXPECT_EQ(At(3, 3).grapple_targets, std::vector<int>{DIR_RIGHT});
  EXPECT_EQ(At(4, 3).GetGrappled(), 1);
  EXPECT_TRUE(mech->IsGrappled());

  // Called on the held tile, this drops the count from 1 to 0 and frees the unit, without touching
  // the holder's list.
  At(4, 3).ReleaseGrapples(2, false);
  EXPECT_EQ(At(4, 3).GetGrappled(), 0);
  EXPECT_FALSE(mech->IsGrappled());
  // The count is put back by hand so that the turn change below has a web to release. The call on
  // the holder's tile in between must leave its own direction in place.
  At(4, 3).grappled = 1;
  At(3, 3).ReleaseGrapples(2, false);
  EXPECT_EQ(At(3, 3).grapple_targets, std::vector<int>{DIR_RIGHT});

  // The turn hook ends the web from the holder's side: it empties the list, lowers the neighbour's
  // count and plays the sound.
  At(3, 3).OnTeamTurn(TEAM_ENEMY);
  EXPECT_TRUE(At(3, 3).grapple_targets.empty());
  EXPECT_EQ(At(4, 3).GetGrappled(), 0);
  EXPECT_TRUE(Played("/enemy/shared/unweb"));
  (void)spider;
}

TEST_F(TileState, AnItemTableWithoutDamageGivesTheDefaultRecord) {
  ASSERT_EQ(gActiveLua.RunString("Test_Bare_Item = { Image = '' }"), "");
  BoardSpace& t = At(2, 2);
  // A leftover value, so that the 0 below shows SetItem replaced the old record even though the
  // script table gives no damage.
  t.itemDamage.iDamage = 3;
  t.SetItem("Test_Bare_Item");
  EXPECT_EQ(t.state.item, "Test_Bare_Item");
  EXPECT_EQ(t.itemDamage.iDamage, 0);
  EXPECT_EQ(t.itemDamage.iPush, DIR_NONE);
  EXPECT_FALSE(t.itemDamage.HasEffect());
  // The script state is global, so the table is removed and later tests do not find it.
  gActiveLua.RunString("Test_Bare_Item = nil");
}

TEST_F(TileState, MinesOfTheGameHurtWhenTriggered) {
  BoardSpace& t = At(2, 2);
  t.SetItem("Item_Mine");
  EXPECT_TRUE(t.IsDangerousItem());
  Pawn* enemy = Place(Make("Scorpion1", TEAM_ENEMY, 5), Point(2, 2));
  t.TriggerMine();
  EXPECT_FALSE(t.IsItem());
  // Only a loss is checked, not an amount, since the damage comes from the game's scripts.
  EXPECT_LT(enemy->state.health.GetValue(), 5);
  EXPECT_EQ(t.GetUsedItem(), "combat/item_mine_used.png");
  EXPECT_EQ(EventCount(43), 1);
}

TEST_F(TileState, PopulationTextsFromTheScriptsAndTheirFailure) {
  BoardSpace& t = At(2, 2);
  t.state.terrain = TERRAIN_BUILDING;
  t.ShowPopulationText("Frozen");
  EXPECT_FALSE(t.tileText.GetText().empty());

  // The error is announced before the script function is swapped for one that raises.
  scriptErrors.Expect();
  // The real function is kept under another global name so that it can be put back.
  ASSERT_EQ(gActiveLua.RunString("Saved_GetPopulationTexts = GetPopulationTexts "
                                 "GetPopulationTexts = function() error('no texts') end"),
            "");
  testing::internal::CaptureStdout();
  t.ShowPopulationText("Frozen");
  const std::string out = testing::internal::GetCapturedStdout();
  // Restored before the last case, so the empty text there comes from the unique name and not from
  // a failing script.
  gActiveLua.RunString("GetPopulationTexts = Saved_GetPopulationTexts");
  EXPECT_NE(out.find("Something went wrong in function GetPopulationTexts"), std::string::npos)
      << out;
  // The first call had left a text here, so a failed script call also clears what was shown
  // before.
  EXPECT_TRUE(t.tileText.GetText().empty());

  t.unique = "str_power1";
  t.tileText.Clear();
  t.ShowPopulationText("Frozen");
  EXPECT_TRUE(t.tileText.GetText().empty());
}

TEST_F(TileState, ResetLeavesAPlainTileOfThatTerrain) {
  BoardSpace& t = At(5, 5);
  Place(Mech(), Point(5, 5));
  // Fields are dirtied directly, with no regard for whether play could combine them, so that each
  // one shows whether the reset reaches it.
  t.state.fire = FireState::kBurning;
  t.state.smoke = true;
  t.state.pod = PodState::kOnBoard;
  t.shield = 2;
  t.grapple_targets = {1};
  t.grappled = 2;
  t.health = ValueBar(1, 3);
  board.ResetSpaces();
  EXPECT_TRUE(t.pawns.empty());
  EXPECT_EQ(t.GetTerrain(), TERRAIN_ROAD);
  EXPECT_FALSE(t.IsFire());
  EXPECT_FALSE(t.IsSmoke());
  EXPECT_EQ(t.GetPod(), PodState::kNone);
  EXPECT_EQ(t.shield, 0);
  EXPECT_TRUE(t.grapple_targets.empty());
  EXPECT_EQ(t.GetGrappled(), 0);
  EXPECT_TRUE(t.health.IsFull());

  // Rubble is the terrain whose reset leaves no health; the road above came back with a full bar.
  t.Reset(TERRAIN_RUBBLE, nullptr);
  EXPECT_EQ(t.health.GetValue(), 0);
}

TEST_F(TileState, TheUndoCopySnapshotsTheFirstUnitOnEachOfFourNeighbours) {
  // An inner tile with no units around: four empty snapshots, none of which a restore uses.
  BoardSpace& inner = At(4, 4);
  inner.SaveUndoState();
  EXPECT_TRUE(inner.undo.active);
  ASSERT_EQ(inner.undo.neighborStates.size(), 4u);
  for (const PawnState& s : inner.undo.neighborStates) {
    // A maximum of 0 is what tells an empty snapshot from a real one.
    EXPECT_EQ(s.health.GetMax(), 0);
    EXPECT_EQ(s.health.GetValue(), 0);
    EXPECT_FALSE(s.bOnFire || s.bFrozen || s.bAcid || s.bForceField);
  }
  // It arrives after the save, on the upper neighbour. If the restore copied the empty snapshot,
  // its health would go from 3 to 0.
  Pawn* late = Place(Make("Scorpion1", TEAM_ENEMY, 3), Point(4, 3));
  inner.RestoreUndoState();
  EXPECT_EQ(late->GetHealth(), 3) << "an empty snapshot leaves the unit alone";

  // A corner tile: up and left are off the board; right holds a corpse, down two units.
  Pawn* corpse = Place(Mech(), Point(1, 0));
  // Health is 0 but the maximum stays 3, so a dead unit still makes a real snapshot.
  corpse->SetHealth(0);
  Pawn* first = Place(Make("Scorpion1", TEAM_ENEMY, 3), Point(0, 1));
  Pawn* second = Make("Scorpion1", TEAM_ENEMY, 1);
  At(0, 1).AddPawn(second);
  first->SetHealth(2);
  BoardSpace& corner = At(0, 0);
  corner.SaveUndoState();
  ASSERT_EQ(corner.undo.neighborStates.size(), 4u);
  EXPECT_EQ(corner.undo.neighborStates[DIR_UP].health.GetMax(), 0);
  EXPECT_EQ(corner.undo.neighborStates[DIR_RIGHT].health.GetMax(), 3) << "the corpse";
  EXPECT_EQ(corner.undo.neighborStates[DIR_DOWN].health.GetValue(), 2) << "only the first unit";
  EXPECT_EQ(corner.undo.neighborStates[DIR_LEFT].health.GetMax(), 0);

  // A second save replaces the first copy.
  corner.state.fire = FireState::kBurning;
  // The unit now has 1 health where the first copy holds 2, which shows which of the two copies is
  // in use.
  first->SetHealth(1);
  corner.SaveUndoState();
  EXPECT_EQ(corner.undo.fire, FireState::kBurning);
  EXPECT_EQ(corner.undo.neighborStates.size(), 4u);
  EXPECT_EQ(corner.undo.neighborStates[DIR_DOWN].health.GetValue(), 1);
  corner.state.fire = FireState::kNone;
  // Health moves away from the saved value, so the 1 read after the restore can only come from the
  // second copy.
  first->SetHealth(3);
  corner.RestoreUndoState();
  EXPECT_EQ(corner.state.fire, FireState::kBurning);
  EXPECT_EQ(first->GetHealth(), 1);
  EXPECT_EQ(second->GetHealth(), 1);
}

TEST_F(TileState, APairedTeleporterPadIsSavedAndRestoredWithTheTile) {
  board.AddTeleport(Point(1, 1), Point(6, 6));
  board.SaveUndoWithTeleport(Point(1, 1));
  EXPECT_TRUE(At(1, 1).undo.active);
  EXPECT_TRUE(At(6, 6).undo.active);
  EXPECT_FALSE(At(2, 2).undo.active);
  // Only the partner pad is changed, so its recovery proves that the restore reaches it from (1,
  // 1) and does not stop at the two points passed in.
  At(6, 6).state.acid = true;
  board.RestoreTeleportUndo(Point(1, 1), Point(3, 3));
  EXPECT_FALSE(At(6, 6).state.acid);
  board.SaveUndoWithTeleport(Point(-1, 9));  // off the board: nothing
}

TEST_F(TileState, MovedTilesOwnTheirEmittersAndBatchesAlone) {
  std::vector<BoardSpace> column(3);
  column[1].AddEmitter("Emitter_Fire");
  column[1].location = Point(0, 1);
  const std::size_t emitters = column[1].emitters.size();
  column.resize(40);  // relocates every tile
  EXPECT_EQ(column[1].emitters.size(), emitters);
  // After a move the source tile must hold no emitters, or two tiles would claim the same ones.
  BoardSpace moved = std::move(column[1]);
  EXPECT_EQ(moved.location, Point(0, 1));
  EXPECT_TRUE(column[1].emitters.empty());
  static_assert(!std::is_copy_constructible_v<BoardSpace>, "no two tiles own one emitter");
}

}  // namespace
