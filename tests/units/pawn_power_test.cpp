// A mech's reactor and its power slots, the corporation's pilot seat, leader effects on the
// maximum health, and the end of a mission.
#include <gtest/gtest.h>

#include "units/unit_fixture.h"

namespace {

// The fixture adds nothing to UnitTest. The tests share one pattern: create a unit, set its
// reactor, power slots, pilot or passives, often by writing the fields directly, then trigger the
// recalculation and read back what stayed powered or what the maximum became.
class PawnPower : public UnitTest {};

TEST_F(PawnPower, CreatedWeaponsArePoweredFromTheReactor) {
  Pawn* p = gPawnFactory.CreatePawn("PunchMech");
  const auto skills = p->GetSkills(false);
  ASSERT_EQ(skills.size(), 2u);
  // The cost is read from the weapon, not written as a number, so the test follows the scripts.
  // The check that it is above zero matters: with a cost of 0 the slot and reactor comparisons
  // below would hold without any power being given.
  const int cost = skills[1]->GetPowerCost();
  ASSERT_GT(cost, 0);
  // One kOn per point of cost, so a partly filled weapon fails here just as an unpowered one does.
  EXPECT_EQ(skills[1]->GetPowerSlots().slots, std::vector<int>(cost, PowerSlots::kOn));
  EXPECT_EQ(p->GetReactor().iUsedPower, cost);
  EXPECT_EQ(p->GetReactor().iNormalPower, 0);
  EXPECT_EQ(p->GetUsableWeaponCount(), 2);
  // Sharing out again keeps what the reactor can supply.
  p->UpdateReactor();
  EXPECT_TRUE(skills[1]->IsUsable());
  EXPECT_EQ(p->GetReactor().iUsedPower, cost);
}

// The weapon's cost is booked as used power and one normal core is added, so cost + 1 cores face
// cost + 2 lit slots. UpdateReactor() serves the weapon and the move first and the health slot
// goes dark, which fixes the order of priority.
TEST_F(PawnPower, WhatTheReactorCannotSupplyIsSwitchedOff) {
  Pawn* p = gPawnFactory.CreatePawn("PunchMech");
  auto weapon = p->GetSkills(false)[1];
  p->SetHealthPower(PowerSlots(std::vector<int>{PowerSlots::kOn}));
  p->SetMovePower(PowerSlots(std::vector<int>{PowerSlots::kOn}));
  p->GetReactor().SetNormal(1);
  p->GetReactor().iUsedPower = weapon->GetPowerCost();
  p->UpdateReactor();
  EXPECT_TRUE(weapon->IsUsable());
  EXPECT_TRUE(p->IsMovePowered());
  EXPECT_FALSE(p->IsHealthPowered());
  EXPECT_EQ(p->GetReactor().GetFree(), 0);

  // An empty reactor has nothing to hand out, so even the weapon, which came first above, is
  // switched off.
  p->GetReactor() = ReactorPower{};
  p->UpdateReactor();
  EXPECT_FALSE(weapon->IsUsable());
  EXPECT_FALSE(p->IsMovePowered());
}

TEST_F(PawnPower, PilotPowerGoesBackWhenThePilotLeaves) {
  Define("Pilot_Power, Pilot_Hungry = PilotBase:new({}), PilotBase:new({})");
  Pawn* p = gPawnFactory.CreatePawn("PunchMech");
  // Adding an undo amount and committing it leaves one free core. Seating the pilot takes it (1 to
  // 0) and emptying the seat returns it (0 to 1). The test keeps its own shared pointer, so the
  // pilot's slot can still be read after it has left.
  p->GetReactor().AddUndoAmount(1);
  p->GetReactor().CommitUndo();
  auto pilot = std::make_shared<Pilot>("Pilot_Power");
  pilot->SetPower(PowerSlots(std::vector<int>{PowerSlots::kOn}));
  p->SetPilot(pilot);
  EXPECT_TRUE(pilot->GetPower().IsFirstOn());
  EXPECT_EQ(p->GetReactor().GetFree(), 0);
  p->SetPilot(nullptr);
  EXPECT_FALSE(pilot->GetPower().IsFirstOn());
  EXPECT_EQ(p->GetReactor().GetFree(), 1);

  // A pilot the reactor cannot feed loses its power.
  auto hungry = std::make_shared<Pilot>("Pilot_Hungry");
  // Two slots against one free core. Even the first slot ends up off, so a pilot's power is given
  // whole or not at all.
  hungry->SetPower(PowerSlots(std::vector<int>{PowerSlots::kOn, PowerSlots::kOn}));
  p->SetPilot(hungry);
  EXPECT_FALSE(hungry->GetPower().IsFirstOn());
}

TEST_F(PawnPower, ReactorBonusOfThePilot) {
  Pawn* p = gPawnFactory.CreatePawn("PunchMech");
  // Pelmar's core and the earned "Reactor" skill (table index 3).
  Seat(p, "Pelmar_Skill", "{ skill1 = 3, skill2 = 0, level = 1 }");
  // One core from the pilot's own ability and one from the earned skill make 2.
  EXPECT_EQ(p->GetReactor().iBonusPower, 2);
  EXPECT_EQ(p->ComputeMaxHealth(), 1);
}

// The bonuses add up in steps: 3 for the mech, +2 for the powered health slot makes 5, +3 for the
// Drux pilot makes 8, +1 for Bonus_Health makes 9, and +1 more with Bonus_Health_A beside it makes
// 10.
TEST_F(PawnPower, MaximumHealthBonuses) {
  Pawn* p = gPawnFactory.CreatePawn("PunchMech");
  p->SetMech();
  EXPECT_EQ(p->ComputeMaxHealth(), 3);
  // The core has to be there to back the health slot, because sharing out the reactor switches off
  // slots it cannot supply.
  p->GetReactor().SetNormal(1);
  p->SetHealthPower(PowerSlots(std::vector<int>{PowerSlots::kOn}));
  EXPECT_EQ(p->ComputeMaxHealth(), 5);
  Seat(p, "Drux_Skill");
  EXPECT_EQ(p->ComputeMaxHealth(), 8);
  SetPassives({"Bonus_Health"});
  EXPECT_EQ(p->ComputeMaxHealth(), 9);
  SetPassives({"Bonus_Health", "Bonus_Health_A"});
  EXPECT_EQ(p->ComputeMaxHealth(), 10);
}

TEST_F(PawnPower, PowerAllUpgradesAddsTenCores) {
  Pawn* p = gPawnFactory.CreatePawn("LobberMech");
  auto weapon = p->GetSkills(false)[1];
  p->PowerAllUpgrades();
  EXPECT_TRUE(weapon->IsUpgradePowered(0));
  EXPECT_TRUE(weapon->IsUpgradePowered(1));
  EXPECT_TRUE(p->IsHealthPowered());
  EXPECT_TRUE(p->IsMovePowered());
  // The ten cores come on top of those the weapon already uses, so the total is cost + 10.
  EXPECT_EQ(p->GetReactor().GetTotal(), weapon->GetPowerCost() + 10);
  p->ClearMovePower();
  p->ClearHealthPower();
  // The "or" inside the negation demands that both slots are off.
  EXPECT_FALSE(p->IsMovePowered() || p->IsHealthPowered());
}

// The seat is filled while the unit is created, so the order counts: the first Envoy is made
// before a CEO pilot is set and stays empty, the second is made afterwards and gets one. The pilot
// also records the id of the unit it sits in.
TEST_F(PawnPower, CorporateTypesSeatTheCeo) {
  Define(R"(Envoy = PawnBase:new({ Health = 2, Corporate = true }))");
  Pawn* none = gPawnFactory.CreatePawn("Envoy", TEAM_PLAYER);
  EXPECT_FALSE(none->HasPilot());
  Define("Pilot_Ceo = PilotBase:new({})");
  host.corporation.ceoPilot = "Pilot_Ceo";
  Pawn* p = gPawnFactory.CreatePawn("Envoy", TEAM_PLAYER);
  ASSERT_TRUE(p->HasPilot());
  EXPECT_EQ(p->GetPilot()->GetId(), "Pilot_Ceo");
  EXPECT_EQ(p->GetPilot()->GetMechId(), p->GetId());
}

// A dead unit refuses a new leader effect, so both its mutation and its maximum of 3 stay as they
// were. LEADER_NONE still goes through, so an effect can be taken off a corpse.
TEST_F(PawnPower, MutationOnADeadUnit) {
  Pawn* p = Make("Scorpion1", TEAM_ENEMY, 3);
  p->iMutation = LEADER_REGEN;
  p->state.health.SetValue(0);
  p->SetMutation(LEADER_HEALTH);
  EXPECT_EQ(p->iMutation, LEADER_REGEN);
  EXPECT_EQ(p->state.health.GetMax(), 3);
  p->iMutation = LEADER_EXPLODE;
  p->SetMutation(LEADER_NONE);
  EXPECT_EQ(p->iMutation, LEADER_NONE);
}

TEST_F(PawnPower, HealthMutationHealsAndTakesThePointBackFirst) {
  Pawn* p = gPawnFactory.CreatePawn("Scorpion1");
  ASSERT_EQ(p->GetHealth(), 3);
  p->SetMutation(LEADER_HEALTH);
  EXPECT_EQ(p->GetHealth(), 4);
  EXPECT_EQ(p->state.health.GetMax(), 4);
  EXPECT_EQ(p->buffName, "hp");
  p->SetMutation(LEADER_NONE);
  EXPECT_EQ(p->GetHealth(), 3);
  EXPECT_EQ(p->state.health.GetMax(), 3);
  EXPECT_TRUE(p->buffTracker.reverse);

  // At 1 of 4 the point taken away kills.
  p->SetMutation(LEADER_HEALTH);
  // 1 - 1 = 0. The killed flag is checked as well, because losing the point has to count as a
  // death and not merely lower the bar.
  p->SetHealth(1);
  p->SetMutation(LEADER_NONE);
  EXPECT_TRUE(p->IsDead());
  EXPECT_TRUE(p->killed);
}

TEST_F(PawnPower, MutationBuffWaitsForTheEmergence) {
  Pawn* p = gPawnFactory.CreatePawn("Scorpion1");
  // The running tracker stands for a unit still on its way up: the mutation is stored at once, but
  // its buff icon is held back.
  p->deathTracker.Start(0.0f);
  p->SetMutation(LEADER_REGEN);
  EXPECT_EQ(p->iMutation, LEADER_REGEN);
  EXPECT_EQ(p->buffName, "");
}

TEST_F(PawnPower, EndOfMission) {
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(1, 1));
  mech->state.bAcid = true;
  mech->timebonus = true;
  mech->iKills = 3;
  mech->iBonusShift = 1;
  // The mech ends the mission dead, and EndMission() has to bring it back to its full 3 health.
  mech->state.health.SetValue(0);
  mech->EndMission();
  EXPECT_EQ(GetTracker("Detritus_B_2"), 1);
  EXPECT_EQ(mech->GetHealth(), 3);
  EXPECT_FALSE(mech->HasBoard());
  EXPECT_FALSE(mech->IsAcid() || mech->timebonus);
  EXPECT_EQ(mech->iKills, 0);
  EXPECT_EQ(mech->iBonusShift, 0);
  EXPECT_EQ(mech->GetTurnCount(), 10);
  board.RemovePawn(mech);
}

// The extra space is an offset from the unit's own tile, so at (2, 2) it also covers (3, 2). Both
// tiles count as under the cursor, while (2, 3) does not.
TEST_F(PawnPower, UnderTheCursorOnAnyOfItsTiles) {
  Define("Wide = PawnBase:new({ Health = 2, ExtraSpaces = { Point(1, 0) } })");
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* p = Make("Wide", TEAM_ENEMY, 2);
  EXPECT_FALSE(p->IsUnderCursor());
  // Without a board COLOR_NONE turns into white. On the board and away from the cursor, as at the
  // end of this test, it stays none.
  p->SetHighlightColor(COLOR_NONE);
  EXPECT_TRUE(IsSameColor(p->highlightColor, COLOR_WHITE));
  board.AddPawn(p, Point(2, 2));
  for (const Point& cursor : {Point(2, 2), Point(3, 2)}) {
    board.highlightedPoint = cursor;
    EXPECT_TRUE(p->IsUnderCursor()) << cursor.x;
  }
  board.highlightedPoint = Point(2, 3);
  EXPECT_FALSE(p->IsUnderCursor());
  p->SetHighlightColor(COLOR_NONE);
  EXPECT_TRUE(IsNoneColor(p->highlightColor));
  board.RemovePawn(p);
}

}  // namespace
