// A unit's damage rule: shield, ice, armor, acid, then the health bar; heals; the turn shield;
// burrowing when hurt; retaliation; and the prediction of a deadly series of steps.
#include <gtest/gtest.h>

#include <climits>

#include "units/unit_fixture.h"

namespace {

class PawnDamage : public UnitTest {};

// The hit of 3 would kill a unit with 3 health, but the shield absorbs it and is used up.
// ApplyDamage writes back into the step it is given, which is why the step's damage reads 0
// afterwards. A death hit also removes the shield, yet kills all the same and does not count for
// the tracker.
TEST_F(PawnDamage, ShieldTakesTheHitButNotADeathHit) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  p->state.bForceField = true;
  SpaceDamage hit(3);
  p->ApplyDamage(hit, DAMAGE_MODE_DIRECT);
  EXPECT_EQ(p->GetHealth(), 3);
  EXPECT_FALSE(p->IsShield());
  EXPECT_EQ(hit.iDamage, 0);
  EXPECT_EQ(GetTracker("Pinnacle_A_3"), 1);
  EXPECT_TRUE(Rumbled("shield_down"));
  EXPECT_FALSE(p->killed);

  // Clears the count from the first half, so the 0 expected at the end belongs to the death hit
  // alone.
  ResetProgressState();
  Pawn* q = Make("Scorpion1", TEAM_ENEMY, 3);
  q->state.bForceField = true;
  SpaceDamage death(DAMAGE_DEATH);
  q->ApplyDamage(death, DAMAGE_MODE_DIRECT);
  EXPECT_FALSE(q->IsShield());
  EXPECT_TRUE(q->IsDead());
  EXPECT_TRUE(q->killed);
  EXPECT_EQ(GetTracker("Pinnacle_A_3"), 0);
}

TEST_F(PawnDamage, HitsByModeArmorAndAcid) {
  struct Row {
    const char* name;
    bool frozen;
    bool armored;
    bool acid;
    int mode;
    int damage;
    int health;  // after, from 5
  };
  // Every row starts from 5 health. Armor turns a direct 1 into 0 and acid turns a direct 2 into
  // 4, leaving 1; for bumps and blasts neither applies, so a 2 leaves 3.
  const Row rows[] = {
      {"frozen unit only thaws", true, false, false, DAMAGE_MODE_DIRECT, 2, 5},
      {"armor takes 1 of a direct hit", false, true, false, DAMAGE_MODE_DIRECT, 1, 5},
      {"acid doubles a direct hit", false, false, true, DAMAGE_MODE_DIRECT, 2, 1},
      {"a bump ignores armor", false, true, false, DAMAGE_MODE_BUMP, 1, 4},
      {"a bump ignores acid", false, false, true, DAMAGE_MODE_BUMP, 2, 3},
      {"a blast ignores acid", false, false, true, DAMAGE_MODE_BLAST, 2, 3},
      {"an unknown mode acts like a blast", false, false, true, 7, 2, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Armor comes with the unit type here, so the type is chosen by the row instead of setting a
    // flag.
    Pawn* p = Make(r.armored ? "Beetle1" : "Scorpion1", TEAM_ENEMY, 5);
    p->state.bFrozen = r.frozen;
    p->state.bAcid = r.acid;
    p->ApplyDamageAmount(r.damage, r.mode);
    EXPECT_EQ(p->GetHealth(), r.health);
    EXPECT_FALSE(p->IsFrozen());
    // The damage tracker starts only when armor has actually reduced a hit, which a bump does not
    // allow.
    EXPECT_EQ(p->damageTracker.active, r.armored && r.mode == DAMAGE_MODE_DIRECT);
  }
}

// Acid overrides both sources of armor: the one belonging to the type and the one given by the
// leader mutation.
TEST_F(PawnDamage, AcidUnitsAreNeverArmored) {
  Pawn* beetle = Make("Beetle1", TEAM_ENEMY, 4);
  EXPECT_TRUE(beetle->IsArmored());
  beetle->state.bAcid = true;
  EXPECT_FALSE(beetle->IsArmored());
  Pawn* leader = Make("Scorpion1", TEAM_ENEMY, 4);
  leader->iMutation = LEADER_ARMOR;
  EXPECT_TRUE(leader->IsArmored());
  leader->state.bAcid = true;
  EXPECT_FALSE(leader->IsArmored());
}

// A kill with the squad's leeching passive heals the mech and calls off its pending death blast.
TEST_F(PawnDamage, LeechKillHealsAndCancelsAPendingDeathBlast) {
  SetPassives({"Leech_Kill"});
  Pawn* mech = Mech();
  mech->state.health = ValueBar(1, 3);
  mech->deathBlastPending = true;
  // The kill is logged under the mech's own id, before the rewards are granted. The leech then
  // heals 1, from 1 to 2.
  GameEventLog::AddNamedCount("any_kill_" + std::to_string(mech->GetId()), 1);
  mech->GrantKillRewards();
  EXPECT_EQ(mech->GetHealth(), 2);
  EXPECT_FALSE(mech->deathBlastPending);
}

TEST_F(PawnDamage, ForceAmpAddsOneToBumpsOnDefaultFactionEnemies) {
  SetPassives({"Passive_ForceAmp"});
  Pawn* enemy = Make("Beetle1", TEAM_ENEMY, 5);
  // The acid shows that the extra point is added without doubling: 1 + 1 = 2 leaves 3 of 5. The
  // bot takes the plain 1, and so does a direct hit on a default enemy.
  enemy->state.bAcid = true;
  enemy->ApplyDamageAmount(1, DAMAGE_MODE_BUMP);
  EXPECT_EQ(enemy->GetHealth(), 3);
  Pawn* bot = Make("Scorpion1", TEAM_ENEMY, 5);
  bot->iFaction = FACTION_BOTS;
  bot->ApplyDamageAmount(1, DAMAGE_MODE_BUMP);
  EXPECT_EQ(bot->GetHealth(), 4);
  Pawn* direct = Make("Scorpion1", TEAM_ENEMY, 5);
  direct->ApplyDamageAmount(1, DAMAGE_MODE_DIRECT);
  EXPECT_EQ(direct->GetHealth(), 4);
}

TEST_F(PawnDamage, HealClearsFireIceAndAcidAndShowsTheAlert) {
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 5);
  board.AddPawn(p, Point(2, 3));
  p->state.health.SetValue(2);
  p->state.bOnFire = p->state.bFrozen = p->state.bAcid = true;
  // Negative damage is a heal: 2 + 2 = 4, and fire, ice and acid are cleared with it.
  p->ApplyDamageAmount(-2, DAMAGE_MODE_DIRECT);
  EXPECT_EQ(p->GetHealth(), 4);
  EXPECT_FALSE(p->IsFire() || p->IsFrozen() || p->IsAcid());
  EXPECT_EQ(board.GetSpace(2, 3).alert.GetText(), "Alert_Healed");
  EXPECT_EQ(board.GetSpace(2, 3).emitters.size(), 1u) << "the fire goes out in a burst";

  Pawn* full = Make("Scorpion1", TEAM_ENEMY, 5);
  board.AddPawn(full, Point(5, 5));
  full->state.bOnFire = true;
  // A heal on a full bar restores nothing and so shows no alert, but it still puts the fire out.
  full->ApplyDamageAmount(-1, DAMAGE_MODE_DIRECT);
  EXPECT_FALSE(full->IsFire());
  EXPECT_EQ(board.GetSpace(5, 5).alert.GetText(), "");
}

TEST_F(PawnDamage, StepEffectsAndAcidAfterTheHealthChange) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 5);
  SpaceDamage step(1);
  step.iFire = EFFECT_CREATE;
  step.iAcid = EFFECT_CREATE;
  step.iInjure = EFFECT_CREATE;
  p->ApplyDamage(step, DAMAGE_MODE_DIRECT);
  // The acid comes after the hit, so the hit is not doubled.
  EXPECT_EQ(p->GetHealth(), 4);
  EXPECT_TRUE(p->IsFire());
  EXPECT_TRUE(p->IsAcid());
  EXPECT_TRUE(p->IsInjured());
  EXPECT_TRUE(p->IsShaking());

  // A dead mech takes the step but no acid.
  Pawn* mech = Mech();
  mech->state.health.SetValue(0);
  SpaceDamage acid(1);
  acid.iAcid = EFFECT_CREATE;
  mech->ApplyDamage(acid, DAMAGE_MODE_DIRECT);
  // The acid is removed from the caller's step itself, not merely ignored by the mech.
  EXPECT_EQ(acid.iAcid, 0);
  EXPECT_FALSE(mech->IsAcid());
  // A dead enemy is not touched at all.
  Pawn* dead = Make("Scorpion1", TEAM_ENEMY, 5);
  dead->state.health.SetValue(0);
  SpaceDamage fire(1);
  fire.iFire = EFFECT_CREATE;
  dead->ApplyDamage(fire, DAMAGE_MODE_DIRECT);
  EXPECT_FALSE(dead->IsFire());
}

// While the turn shield is ready the whole loss is refused, along with its side effects: the
// pilot's portrait and the trackers stay as they were. Once it is off, the same loss takes 3 down
// to 1 and all of these follow.
TEST_F(PawnDamage, TurnShieldRefusesTheLoss) {
  SetPassives({"Passive_PlayerTurnShield"});
  Pawn* mech = Mech();
  auto pilot = Seat(mech, "");
  mech->SetTurnShieldReady(true);
  mech->ModifyHealth(-2, true, DAMAGE_MODE_DIRECT);
  EXPECT_EQ(mech->GetHealth(), 3);
  EXPECT_EQ(pilot->GetPortraitState(), 0);
  EXPECT_TRUE(GetTrackers().empty());
  mech->SetTurnShieldReady(false);
  mech->ModifyHealth(-2, true, DAMAGE_MODE_DIRECT);
  EXPECT_EQ(mech->GetHealth(), 1);
  EXPECT_EQ(pilot->GetPortraitState(), 1);
  EXPECT_EQ(GetTracker("Rust_A_3"), 1);
  EXPECT_TRUE(GameEventLog::GetEventCount(24) == 0);  // readable next frame
  // Events are collected during a frame and can be queried only after EndFrame, so both are
  // checked from here on.
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(24));
  EXPECT_TRUE(GameEventLog::IsEvent(29));
}

TEST_F(PawnDamage, BurrowersDigAwayWhenHurtExceptOnCrackedGround) {
  Define("Digger = PawnBase:new({ Burrows = true, Health = 4 })");
  struct Row {
    bool cracked;
    int mode;
    bool burrows;
  };
  // Cracked ground stops the digging for a direct hit but not for a bump, so the mode matters as
  // well as the tile.
  for (const Row& r : {Row{false, DAMAGE_MODE_DIRECT, true}, Row{true, DAMAGE_MODE_DIRECT, false},
                       Row{true, DAMAGE_MODE_BUMP, true}}) {
    SCOPED_TRACE(testing::Message() << r.cracked << " " << r.mode);
    Board board;
    board.SetSize(Point(8, 8));
    board.GetSpace(3, 3).state.cracked = r.cracked;
    Pawn* p = Make("Digger", TEAM_ENEMY, 4);
    board.AddPawn(p, Point(3, 3));
    p->ModifyHealth(-1, false, r.mode);
    // A burrowing unit has (-1, -1) as its target, and it stays busy while the move is under way.
    EXPECT_EQ(p->burrowTarget == Point(-1, -1), r.burrows);
    EXPECT_EQ(p->IsBusy(), r.burrows);
    board.RemovePawn(p);
  }
}

TEST_F(PawnDamage, RetaliationStrikesEveryEnemyNeighbour) {
  RecordingBoard board;
  board.SetSize(Point(8, 8));
  Pawn* mech = Mech();
  Seat(mech, "Retaliation");
  board.AddPawn(mech, Point(3, 3));
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(4, 3));  // right
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY), Point(3, 2));  // up
  board.AddPawn(Make("PunchMech", TEAM_PLAYER), Point(2, 3));
  mech->ModifyHealth(-1, true, DAMAGE_MODE_DIRECT);
  // Each struck enemy gets two steps, the damage with the animation for its direction and then a
  // harmless hit effect; one last effect lands on the mech's own tile. That makes 2 x 2 + 1 = 5.
  // The upper neighbour comes first although it was added second, so the order follows the
  // directions, and the friendly mech on the left gets none.
  ASSERT_EQ(board.steps.size(), 5u);
  const struct {
    Point at;
    int damage;
    const char* anim;
  } expected[] = {{Point(3, 2), 1, "Lightning_Attack_0"},
                  {Point(3, 2), 0, "Lightning_Hit"},
                  {Point(4, 3), 1, "Lightning_Attack_1"},
                  {Point(4, 3), 0, "Lightning_Hit"},
                  {Point(3, 3), 0, "Lightning_Hit"}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(board.steps[i].loc, expected[i].at) << i;
    EXPECT_EQ(board.steps[i].iDamage, expected[i].damage) << i;
    EXPECT_EQ(board.steps[i].sAnimation, expected[i].anim) << i;
  }
  // Without enemies beside it nothing is struck.
  for (Pawn* p : std::vector<Pawn*>(board.pawns))
    if (p != mech) board.RemovePawn(p);
  // Forgets the first strike, so any step found below would come from the second loss.
  board.steps.clear();
  mech->ModifyHealth(-1, true, DAMAGE_MODE_DIRECT);
  EXPECT_TRUE(board.steps.empty());
  board.RemovePawn(mech);
}

TEST_F(PawnDamage, WouldDieFromTwoHitsOnAShield) {
  for (int health : {1, 2}) {
    Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
    p->state.health.SetValue(health);
    p->state.bForceField = true;
    // The shield takes the first hit and the second costs 1 health, which is deadly at 1 but not
    // at 2. This is only a prediction: the shield and the health must be unchanged afterwards.
    EXPECT_EQ(p->WouldDieFrom({SpaceDamage(1), SpaceDamage(1)}), health == 1) << health;
    EXPECT_TRUE(p->IsShield());
    EXPECT_EQ(p->GetHealth(), health);
  }
  Pawn* armored = Make("Beetle1", TEAM_ENEMY, 1);
  // Armor reduces the 1 to 0. With acid the armor is gone and the hit doubles to 2, enough for the
  // single point of health.
  EXPECT_FALSE(armored->IsDeadly(SpaceDamage(1)));
  armored->state.bAcid = true;
  EXPECT_TRUE(armored->IsDeadly(SpaceDamage(1)));
  Pawn* frozen = Make("Scorpion1", TEAM_ENEMY, 1);
  frozen->state.bFrozen = true;
  // Ice absorbs an ordinary hit of any listed size, here 3 against 1 health, but not a death hit.
  // A unit that is already dead cannot be killed again, so even a death hit is not deadly for it.
  EXPECT_FALSE(frozen->IsDeadly(SpaceDamage(3)));
  EXPECT_TRUE(frozen->IsDeadly(SpaceDamage(DAMAGE_DEATH)));
  frozen->state.health.SetValue(0);
  EXPECT_FALSE(frozen->IsDeadly(SpaceDamage(DAMAGE_DEATH)));
}

TEST_F(PawnDamage, CrackedGroundKillsAnyWalkerThatIsHit) {
  Board board;
  board.SetSize(Point(8, 8));
  board.GetSpace(1, 1).state.cracked = true;
  Pawn* walker = Make("Scorpion1", TEAM_ENEMY, 5);
  Pawn* flyer = Make("Hornet1", TEAM_ENEMY, 5);
  flyer->flying = true;
  board.AddPawn(walker, Point(1, 1));
  // One point against 5 health is deadly here because of the ground, not the amount. DAMAGE_ZERO
  // does not count as a hit, and a flyer on the same tile is judged by its health alone.
  EXPECT_TRUE(walker->IsDeadly(SpaceDamage(1)));
  EXPECT_FALSE(walker->IsDeadly(SpaceDamage(DAMAGE_ZERO)));
  board.RemovePawn(walker);
  board.AddPawn(flyer, Point(1, 1));
  EXPECT_FALSE(flyer->IsDeadly(SpaceDamage(1)));
  board.RemovePawn(flyer);
}

TEST_F(PawnDamage, ActionRecordAndAchievements) {
  LastAction action;
  action.pawn = 7;
  action.team = TEAM_PLAYER;
  action.action = "Brute_KickBack";
  GameEventLog::SetLastAction(action);
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY, 10);
  enemy->ApplyDamageAmount(8, DAMAGE_MODE_DIRECT);
  EXPECT_EQ(GetTracker("Detritus_B_3"), 1);
  // This tracker adds up the health lost, 8 of 10, while the one above counts the event once.
  EXPECT_EQ(GetTracker("Squad_Mist_3"), 8);
  EXPECT_EQ(GameEventLog::GetLastAction().flags, LastAction::kHurtFlag);

  // Clears the hurt flag left by the first hit. Both rocks are on the enemy team and lose health
  // too, so a flag of 0 comes from their type.
  GameEventLog::ResetLastAction();
  GameEventLog::SetLastAction(action);
  Define("RockThrown = PawnBase:new({ Health = 2 })");
  for (const char* type : {"Wall", "RockThrown"}) {
    Pawn* rock = Make(type, TEAM_ENEMY, 2);
    rock->ApplyDamageAmount(1, DAMAGE_MODE_DIRECT);
    EXPECT_EQ(GameEventLog::GetLastAction().flags, 0) << type;
  }
}

TEST_F(PawnDamage, RepairingAMech) {
  Pawn* mech = Mech();
  mech->state.health.SetValue(1);
  mech->ModifyHealth(5, false, DAMAGE_MODE_DIRECT);
  EXPECT_EQ(mech->GetHealth(), 3);
  // The tracker counts the 2 points really restored, from 1 to the maximum of 3, not the 5
  // requested.
  EXPECT_EQ(GetTracker("Detritus_B_1"), 2);
  mech->SetHealth(9);
  EXPECT_EQ(mech->GetHealth(), 3);
  EXPECT_FALSE(mech->IsNearDeath());
  mech->SetHealth(1);
  EXPECT_TRUE(mech->IsNearDeath());
}

// Huge amounts from a script clamp instead of wrapping: a hit never heals, a heal never kills.
TEST_F(PawnDamage, ExtremeAmountsClampInsteadOfWrapping) {
  struct Row {
    const char* name;
    bool acid;
    bool forceAmp;
    int mode;
    int damage;  // applied as a step; 0 means ModifyHealth(delta) instead
    int delta;
    int health;  // after, from 2 of 5
  };
  // Doubling 2000000000 does not fit an int; wrapped to 32 bits it would be -294967296, which
  // would act as a heal. Adding 1 to INT_MAX and negating INT_MIN have the same problem, so each
  // row puts one of these sums at its limit.
  const Row rows[] = {
      {"a huge hit on an acid unit kills", true, false, DAMAGE_MODE_DIRECT, 2000000000, 0, 0},
      {"the largest hit on an acid unit kills", true, false, DAMAGE_MODE_DIRECT, INT_MAX, 0, 0},
      {"the largest bump with force amp kills", false, true, DAMAGE_MODE_BUMP, INT_MAX, 0, 0},
      {"the smallest step heals to full", false, false, DAMAGE_MODE_DIRECT, INT_MIN, 0, 5},
      {"the largest heal fills the bar", false, false, DAMAGE_MODE_DIRECT, 0, INT_MAX, 5},
      {"the largest loss empties the bar", false, false, DAMAGE_MODE_DIRECT, 0, INT_MIN, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The passives are set on every pass, with an empty list where none is wanted, so force amp
    // does not carry over to the following rows.
    SetPassives(r.forceAmp ? std::vector<std::string>{"Passive_ForceAmp"}
                           : std::vector<std::string>{});
    Pawn* p = Make("Scorpion1", TEAM_ENEMY, 5);
    p->state.health.SetValue(2);
    p->state.bAcid = r.acid;
    if (r.damage != 0)
      p->ApplyDamageAmount(r.damage, r.mode);
    else
      p->ModifyHealth(r.delta, false, r.mode);
    EXPECT_EQ(p->GetHealth(), r.health);
  }
}

TEST_F(PawnDamage, WouldDieFromHugeStepsWithoutWrapping) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 5);
  p->state.bAcid = true;
  // Two steps are needed to push the running sum past the range of an int as well, on top of the
  // doubling by acid. The INT_MIN pair below does the same with heals, which must never be
  // predicted as a death.
  EXPECT_TRUE(p->WouldDieFrom({SpaceDamage(INT_MAX), SpaceDamage(INT_MAX)}));
  p->state.bAcid = false;
  EXPECT_FALSE(p->WouldDieFrom({SpaceDamage(INT_MIN), SpaceDamage(INT_MIN)}));
}

}  // namespace
