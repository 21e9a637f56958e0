// A unit's death over frames: the handling of the kill (experience, counts, statistics), the
// scripted death effect and its replay, the explosion, the spider egg and the fire, the other
// ways of leaving the battle, and the removal from the board.
#include <gmock/gmock.h>

#include <set>

#include "board/death_fixture.h"
#include "core/random.h"

using ::testing::ElementsAre;

namespace {

// The fixture adds nothing of its own: the board, the recorded links and helpers such as Put,
// SetKiller, Frame, Settle and LastQueued come in with the base class and its header.
class PawnDeath : public DeathTestBase {};

// Runs the same kill four times and varies who did it and whether the unit is worth anything. With
// mech 1 as the killer the 3 experience goes to xp_1; without a last action the same 3 goes to
// env_xp. A minor unit, or one that awards no experience, gives neither and shows no popup, yet
// still counts as a kill.
TEST_F(PawnDeath, AKillIsHandledOnceWithExperienceAndCounts) {
  struct Case {
    const char* name;
    int killer;  // -1: no last action
    bool minor;
    bool awardsXp;
    int xp1, kill1, envXp, anyKill, popups;
  };
  const Case cases[] = {
      {"killed by mech 1", 1, false, true, 3, 1, 0, 1, 1},
      {"killed by the environment", -1, false, true, 0, 0, 3, 1, 1},
      {"a minor enemy", 1, true, true, 0, 0, 0, 1, 0},
      {"a preview board's unit", 1, false, false, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts below are compared as totals, so a row must start from zero: with the first row's
    // xp_1 of 3 left over, the second row, which expects 0, would fail. That row also sets no
    // killer and needs the first row's last action gone.
    GameEventLog::Reset();
    links.calls.clear();
    ResetProgressState();
    board.enemy_kills = 0;
    Pawn* enemy = Put("Scorpion1", Point(3, 3));
    enemy->SetMinor(c.minor);
    enemy->SetAwardsXp(c.awardsXp);
    if (c.killer != -1) SetKiller(c.killer, TEAM_PLAYER, "Prime_Punchmech");
    enemy->Kill(false);
    // Kill raises the flag; the counting happens in the next frame, which lowers it again.
    EXPECT_TRUE(enemy->killed);
    Frame();
    EXPECT_FALSE(enemy->killed);
    EXPECT_EQ(GameEventLog::GetNamedCount("xp_1"), c.xp1);
    EXPECT_EQ(GameEventLog::GetNamedCount("kill_1"), c.kill1);
    EXPECT_EQ(GameEventLog::GetNamedCount("env_xp"), c.envXp);
    // The killer's number is part of the key, so the environment's kill is looked up as
    // any_kill_-1.
    EXPECT_EQ(GameEventLog::GetNamedCount("any_kill_" + std::to_string(c.killer)), c.anyKill);
    ASSERT_EQ(enemy->xpPopups.size(), static_cast<std::size_t>(c.popups));
    if (c.popups) {
      EXPECT_EQ(enemy->xpPopups[0].amount, 3);
    }
    EXPECT_EQ(board.enemy_kills, 1);
    // The minor row looks for event 12 and the others for event 2. The board's kill count, the
    // type's deaths and the current kills rise by one in all four rows.
    EXPECT_TRUE(GameEventLog::IsEvent(c.minor ? 12 : 2));
    EXPECT_EQ(Stats().GetPilotStats("Scorpion1", 1).deaths, 1) << "the type's deaths";
    EXPECT_EQ(Stats().GetCurrent().kills, 1);
    EXPECT_TRUE(Played("/enemy/scorpion_1/death"));
    // Three more frames would raise the count again if the kill were still pending.
    Frame(3);
    EXPECT_EQ(board.enemy_kills, 1) << "handled once";
    board.RemovePawn(enemy);
  }
}

TEST_F(PawnDeath, AMechsDeathIsRecordedWithItsTipAndEvents) {
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(2, 2));
  // The killer is described by its type and no unit 7 is put on the board; the kill is still
  // credited to Firefly1 in the statistics.
  SetKiller(7, TEAM_ENEMY, "", "Firefly1");
  mech->Kill(false);
  Frame();
  EXPECT_EQ(Stats().GetPilotStats("Firefly1", 1).kills, 1) << "the killer type's kills";
  EXPECT_TRUE(links.Has("tip Tutorial_DeadPilot Point( 2, 2 )"));
  EXPECT_TRUE(GameEventLog::IsEvent(25));
  EXPECT_FALSE(GameEventLog::IsEvent(30)) << "the default pilot is artificial";
  Settle();
  EXPECT_FALSE(mech->ShouldLeaveBoard()) << "a mech stays as a wreck";
}

TEST_F(PawnDeath, KillImmediatelyOrOnADeadUnit) {
  Pawn* living = Put("Scorpion1", Point(1, 1));
  // The animation is started by hand first, so that finding it inactive afterwards shows that the
  // immediate kill stopped it.
  living->GetAnimation(Pawn::kAnimDeath).Start(true);
  living->Kill(true);
  EXPECT_TRUE(living->killed);
  EXPECT_TRUE(living->IsDead());
  EXPECT_FALSE(living->GetAnimation(Pawn::kAnimDeath).tracker.active) << "no death animation";

  // Killing a unit that is already at zero health must not raise the flag, or its death would be
  // handled a second time.
  Pawn* dead = Put("Scorpion1", Point(2, 2));
  dead->SetHealth(0);
  dead->Kill(false);
  EXPECT_FALSE(dead->killed);
  EXPECT_EQ(dead->GetHealth(), 0);
}

TEST_F(PawnDeath, TheDeathEffectReplaysTheSameAfterAnUndo) {
  Pawn* spider = Put("Spider1", Point(4, 4));
  // Plays the spider's death effect once and returns the tile of its single step. Both queues are
  // emptied first, so that back() and LastQueued() can refer to nothing but this play.
  const auto play = [&] {
    board.effectQueue.clear();
    board.effectDelays.clear();
    // Set by hand, so that the check after the call proves that PlayDeathEffect clears it.
    spider->deathEffectPlayed = true;
    spider->PlayDeathEffect();
    EXPECT_FALSE(spider->deathEffectPlayed);
    EXPECT_EQ(board.effectDelays.back(), FULL_DELAY);
    EXPECT_TRUE(board.effectQueue.back().bDeathEffect);
    EXPECT_EQ(board.effectQueue.back().iOwner, spider->GetId()) << "no last action: its own";
    const DamageList steps = LastQueued();
    EXPECT_EQ(steps.size(), 1u);
    // EXPECT does not stop the test, so an empty list gives a tile off the board here instead of
    // reading steps[0].
    return steps.empty() ? Point(-1, -1) : steps[0].loc;
  };
  std::vector<Point> smoked;
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    spider->death_seed = seed;
    smoked.push_back(play());
  }
  // Eight seeds that all led to one tile would leave a single entry in the set.
  const std::set<Point, PointLess> distinct(smoked.begin(), smoked.end());
  EXPECT_GT(distinct.size(), 1u) << "the seed decides";
  for (int seed : {1, 5, 8}) {
    spider->death_seed = seed;
    const Point first = play();
    // Seven draws move the shared generator on. The replay must still pick the same tile, so the
    // choice may depend on death_seed but not on the state the generator happens to be in.
    for (int i = 0; i < 7; ++i) Random();  // the game went on, then the death was undone
    EXPECT_EQ(play(), first);
  }
}

// With a last action recorded, the queued effect belongs to the killer, unit 1, whereas the
// spider's effect, which had none, carries the unit's own id.
TEST_F(PawnDeath, AnAcidUnitLeavesAPoolAndTheEffectNamesTheKiller) {
  Pawn* enemy = Put("Scorpion1", Point(4, 4));
  enemy->SetAcid(true);
  SetKiller(1, TEAM_PLAYER);
  enemy->PlayDeathEffect();
  const DamageList steps = LastQueued();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].iAcid, 1);
  EXPECT_EQ(board.effectQueue.back().iOwner, 1);
}

TEST_F(PawnDeath, ExplosionAndFireOnRoadAndWater) {
  struct Case {
    const char* type;
    int terrain;
    std::vector<std::string> animations;  // of the queued steps, in playing order
  };
  // The outward blasts are queued from index 3 down to 0 and the unit's own tile comes last with
  // the fire. Water makes no difference to Blobber1, but Firefly1 queues nothing there.
  const std::vector<Case> cases = {
      {"Blobber1",
       TERRAIN_ROAD,
       {"exploout1_3", "exploout1_2", "exploout1_1", "exploout1_0", "explo_fire1"}},
      {"Blobber1",
       TERRAIN_WATER,
       {"exploout1_3", "exploout1_2", "exploout1_1", "exploout1_0", "explo_fire1"}},
      {"Firefly1", TERRAIN_ROAD, {"explo_fire1"}},
      {"Firefly1", TERRAIN_WATER, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.terrain));
    // Without this the last row, which expects no steps, would find those of the row before it.
    board.effectQueue.clear();
    board.effectDelays.clear();
    board.GetSpace(3, 3).state.terrain = c.terrain;
    Pawn* unit = Put(c.type, Point(3, 3));
    // Set by hand because no Kill comes before it: this runs the explosion stage alone.
    unit->deathBlastPending = true;
    unit->ApplyDeathEffects();
    EXPECT_FALSE(unit->deathBlastPending);
    std::vector<std::string> animations;
    for (const SpaceDamage& step : LastQueued()) {
      animations.push_back(step.sAnimation);
      EXPECT_EQ(step.sSound, "/impact/generic/explosion_large");
      // The step that sets the fire is left out of the damage checks; the four outward steps deal
      // 1 point each in the death category.
      if (step.iFire == 1) continue;
      EXPECT_EQ(step.iDamage, 1);
      EXPECT_EQ(step.iDamageCategory, DAMAGE_CATEGORY_DEATH);
    }
    EXPECT_EQ(animations, c.animations);
    if (!c.animations.empty()) {
      EXPECT_EQ(LastQueued().back().loc, Point(3, 3));
    }
    board.RemovePawn(unit);
  }
}

// The tile at (4, 3) touches the explosion, so its unit drops from 3 to 2, while the one two tiles
// away keeps 3. ApplyDeathEffects queues the effect, and Settle lets it play out before health is
// read.
TEST_F(PawnDeath, AnExplosionHitsItsNeighboursInModeTwo) {
  Pawn* blob = Put("Blobber1", Point(3, 3));
  Pawn* next = Put("Scorpion1", Point(4, 3), TEAM_ENEMY, 3);
  Pawn* far = Put("Scorpion1", Point(5, 3), TEAM_ENEMY, 3);
  blob->deathBlastPending = true;
  blob->ApplyDeathEffects();
  Settle();
  EXPECT_EQ(next->GetHealth(), 2);
  EXPECT_EQ(far->GetHealth(), 3);
}

// Leaves one neighbour free at a time and expects the egg exactly there; with freeIndex -1 none is
// free and nothing may be queued. The second half checks a leader that gives up its own tile.
TEST_F(PawnDeath, ASpiderLeadersEggGoesToAFreeNeighbourNeverAPod) {
  const Point at(3, 3);
  const std::vector<Point> ring = {Point(3, 4), Point(4, 3), Point(2, 3), Point(3, 2),
                                   Point(4, 4), Point(2, 2), Point(4, 2), Point(2, 4)};
  for (int freeIndex = -1; freeIndex < 8; ++freeIndex) {
    SCOPED_TRACE(freeIndex);
    // Brings back plain tiles, since the mountains and pods of the previous pass would otherwise
    // block the neighbour that is to be free now.
    board.ResetSpaces();
    board.effectQueue.clear();
    board.effectDelays.clear();
    for (int i = 0; i < 8; ++i) {
      BoardSpace& tile = board.GetSpace(ring[i]);
      if (i == freeIndex) continue;
      // Odd neighbours are blocked by a mountain and even ones by a pod, so both reasons to refuse
      // a tile occur in every pass.
      if (i % 2)
        tile.state.terrain = TERRAIN_MOUNTAIN;
      else
        tile.state.pod = PodState::kOnBoard;  // a pod: free to walk on, never an egg's place
    }
    Pawn* leader = Put("Scorpion1", at);
    leader->SetCorpse(true);  // it keeps its tile occupied
    leader->SetMutation(LEADER_SPIDER);
    ASSERT_TRUE(leader->HasMutationEffect(LEADER_SPIDER));
    leader->SetHealth(0);
    leader->deathBlastPending = true;
    leader->ApplyDeathEffects();
    const DamageList steps = LastQueued();
    if (freeIndex == -1) {
      EXPECT_TRUE(steps.empty());
    } else {
      ASSERT_EQ(steps.size(), 1u);
      EXPECT_EQ(steps[0].loc, ring[freeIndex]);
      EXPECT_EQ(steps[0].sPawn, "SpiderlingEgg1");
      EXPECT_EQ(steps[0].iProjectileKind, PROJECTILE_ARTILLERY);
      EXPECT_EQ(steps[0].sProjectileArt, "effects/shotup_spider.png");
    }
    board.RemovePawn(leader);
  }
  // The last pass left ring[7], the tile (2, 4), free. The egg still lands on (3, 3), so the
  // unit's own tile comes before a free neighbour once no corpse holds it.
  Pawn* onFree = Put("Scorpion1", at);
  onFree->SetMutation(LEADER_SPIDER);
  onFree->SetHealth(0);
  onFree->deathBlastPending = true;
  board.effectQueue.clear();
  onFree->ApplyDeathEffects();
  ASSERT_EQ(LastQueued().size(), 1u);
  EXPECT_EQ(LastQueued()[0].loc, at) << "a dead unit that leaves no corpse frees its tile";
  EXPECT_EQ(LastQueued()[0].sSound, "/ui/battle/psion_egg");
}

TEST_F(PawnDeath, RetreatTwiceKillsExceptAMissionUnit) {
  // The type has to exist in the scripts before Put can build a unit of it.
  ASSERT_EQ(gActiveLua.RunString("MissionFlyer = PawnBase:new({ Flying = true, Mission = true })"),
            "");
  struct Case {
    const char* type;
    bool killed;
  };
  for (const Case& c : {Case{"Hornet1", true}, Case{"MissionFlyer", false}}) {
    SCOPED_TRACE(c.type);
    Pawn* unit = Put(c.type, Point(5, 5));
    unit->Retreat();
    EXPECT_TRUE(unit->IsMinor());
    EXPECT_FALSE(unit->IsDead()) << "a flyer flies off alive";
    // The first call left the flyer alive but minor. The second one kills Hornet1, while the unit
    // whose type has Mission set is spared.
    unit->Retreat();
    EXPECT_EQ(unit->killed, c.killed);
    board.RemovePawn(unit);
  }
}

// Three outcomes of the same call: on the ground the unit is dead without the killed flag, so no
// kill is pending; in water the flag is raised as for an ordinary kill; a mech is not touched.
TEST_F(PawnDeath, RetreatOnTheGroundOrInWater) {
  Pawn* walker = Put("Scorpion1", Point(1, 1));
  walker->Retreat();
  EXPECT_TRUE(walker->IsDead());
  EXPECT_FALSE(walker->killed) << "it leaves without a death";
  board.GetSpace(2, 2).state.terrain = TERRAIN_WATER;
  Pawn* swimmer = Put("Scorpion1", Point(2, 2));
  swimmer->Retreat();
  EXPECT_TRUE(swimmer->killed);
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(3, 3));
  mech->Retreat();
  EXPECT_FALSE(mech->IsMinor()) << "the player's units do not retreat";
}

TEST_F(PawnDeath, ADeadUnitLeavesTheBoardAfterItsStages) {
  Pawn* enemy = Put("Firefly1", Point(2, 2));
  enemy->Kill(false);
  EXPECT_FALSE(enemy->ShouldLeaveBoard()) << "killed, not handled yet";
  Frame();
  EXPECT_FALSE(enemy->killed || enemy->deathEffectPlayed || enemy->deathBlastPending)
      << "on a quiet board every stage runs in one frame";
  Settle();
  // Nothing draws the popups in this test, so they are removed by hand to leave the animation as
  // what holds the unit back.
  enemy->xpPopups.clear();  // drawn and gone
  EXPECT_FALSE(enemy->ShouldLeaveBoard()) << "its death animation still plays";
  // The unit's drawing advances its death animation; here the test does.
  for (int i = 0; i < 96 && !board.GetPawnList().empty(); ++i) {
    // Each pass advances the animation one step and then runs a frame, which may remove the unit.
    // The loop condition looks at the board's list before the pointer is used again, and the limit
    // of 96 turns a unit that stays into a failed check instead of an endless loop.
    enemy->GetAnimation(Pawn::kAnimDeath).Update();
    Frame();
  }
  EXPECT_TRUE(board.GetSpace(2, 2).IsFire()) << "it burned its tile";
  EXPECT_TRUE(board.GetPawnList().empty());
}

TEST_F(PawnDeath, CorpsesStayUnlessFallingOrUnderTheNecroLeader) {
  Pawn* mech = Mech();
  EXPECT_TRUE(mech->IsCorpse());
  mech->SetDeathState(2);
  EXPECT_FALSE(mech->IsCorpse());
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  EXPECT_FALSE(enemy->IsCorpse());
  enemy->SetMutation(LEADER_NECRO);
  // The two answers are compared with each other, so the check holds whether or not the mutation
  // takes effect on this unit.
  EXPECT_EQ(enemy->IsCorpse(), enemy->HasMutationEffect(LEADER_NECRO));
}

}  // namespace
