// The unit record and the state record: which keys are written where, and what reading
// rebuilds. (Here, not with the unit tests: they need the game's scripts loaded, which the
// unit tests run without.)
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/board_fixture.h"
#include "board/state_check.h"
#include "board/state_text.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

namespace {

// The game's classes too: a pilot's record names it in the fonts of its language.
class PawnRecord : public GameBoardTest {
 protected:
  // The units are cleared from the board before the state of the battle model is reset.
  void TearDown() override {
    board.ClearBoard();
    ResetBattleModelState();
    BoardTest::TearDown();
  }

  // Save writes its keys into a table that is already open, so one named T is opened and closed
  // around it. The result is a script text that RunText can run to get the table back.
  static std::string Record(const Pawn& pawn) {
    LuaTableWriter writer;
    writer.OpenTable("T");
    pawn.Save(writer);
    writer.CloseTable();
    return writer.GetText();
  }
  // A fresh unit of the record's type and team, read from the text.
  static Pawn* ReadBack(const std::string& text) {
    // Checks the record before loading it. A bad record is reported with its error text but does
    // not stop the load, so the later checks still show what came of it.
    const LuaTable t = RunText(text);
    std::string error;
    EXPECT_TRUE(CheckPawnRecord(t, error)) << error;
    // Type and team are read ahead of Load because the factory needs them to build the unit. A
    // record without them gives a PunchMech of team 2.
    Pawn* pawn =
        gPawnFactory.NewPawn(t.GetString("type", std::string("PunchMech")), t.GetInt("iTeamId", 2));
    pawn->Load(t);
    return pawn;
  }

  Board board;
};

// State that belongs to a battle must not follow a mech that stands on no board. The test sets
// such state to unusual values, then expects the keys to be absent from the record and the unit
// read back to have its defaults. The pilot, the weapon and its power have to survive.
TEST_F(PawnRecord, SquadMechOffTheBoardWritesNoBoardKeys) {
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech", TEAM_PLAYER);
  mech->SetMech();
  auto pilot = std::make_shared<Pilot>("Pilot_Original");
  pilot->AddTravel(RunEnd::kWon);
  pilot->AddFinalMission();
  mech->SetPilot(pilot);
  mech->state.bFrozen = mech->state.bAcid = true;
  mech->state.iStateBonus = 2;
  mech->bMoved = true;
  // Turned off here, yet the unit read back is powered, because bPowered is not written off the
  // board.
  mech->SetPowered(false);
  const std::string text = Record(*mech);
  const LuaTable t = RunText(text);
  for (const char* key : {"type", "name", "id", "mech", "offset", "primary", "primary_power",
                          "primary_starting", "primary_uses", "pilot", "iTeamId", "iFaction",
                          "is_corpse", "health", "max_health", "iOwner"})
    EXPECT_NE(text.find("[\"" + std::string(key) + "\"] = "), std::string::npos) << key;
  for (const char* key :
       {"location", "last_location", "bActive", "iCurrentWeapon", "bPowered", "bMoved",
        "iKillCount", "bFrozen", "bAcid", "iStateBonus", "piTarget", "iQueuedSkill", "secondary"})
    EXPECT_FALSE(t.Exists(key)) << key << "\n" << text;

  Pawn* back = ReadBack(text);
  EXPECT_TRUE(back->IsMech());
  EXPECT_TRUE(back->IsPowered());
  EXPECT_FALSE(back->IsActive());
  EXPECT_FALSE(back->bMoved);
  EXPECT_FALSE(back->IsMinor());
  EXPECT_EQ(back->last_location, Point(-1, -1));
  EXPECT_FALSE(back->state.bFrozen);
  EXPECT_FALSE(back->state.bAcid);
  EXPECT_EQ(back->state.iStateBonus, 0);
  EXPECT_EQ(back->GetId(), mech->GetId());
  ASSERT_TRUE(back->HasPilot());
  EXPECT_EQ(back->GetPilot()->GetId(), "Pilot_Original");
  EXPECT_EQ(back->GetPilot()->GetName(), pilot->GetName()) << "the whole pilot record comes back";
  EXPECT_EQ(back->GetPilot()->GetFinal(), 1);
  EXPECT_EQ(back->GetPilot()->GetLastEnd(), RunEnd::kWon);
  ASSERT_EQ(back->GetSkillCount(), 2u);
  // The single weapon sits at index 1 of two skills, here and in the tests below.
  EXPECT_EQ(back->GetSkills(false)[1]->GetId(), "Prime_Punchmech");
  EXPECT_EQ(back->GetSkills(false)[1]->GetPowerSlots().slots,
            mech->GetSkills(false)[1]->GetPowerSlots().slots);
}

TEST_F(PawnRecord, EnemyWritesWeaponIdAndUsesOnly) {
  Pawn* enemy = gPawnFactory.CreatePawn("Scorpion1", TEAM_ENEMY);
  // Set so that the loss shows: primary_starting is not written for an enemy, and the weapon read
  // back is not a starting one, while its 2 uses are kept.
  enemy->GetSkills(false)[1]->SetStarting(true);
  enemy->GetSkills(false)[1]->SetUses(2);
  board.SetSize(Point(8, 8));
  board.AddPawn(enemy, Point(3, 3));
  const std::string text = Record(*enemy);
  const LuaTable t = RunText(text);
  EXPECT_EQ(t.GetString("primary", std::string()), "ScorpionAtk1");
  // The fallback -5 differs from the expected 2, so a key that was not written cannot pass.
  EXPECT_EQ(t.GetInt("primary_uses", -5), 2);
  for (const char* key : {"reactor", "movePower", "healthPower", "primary_power",
                          "primary_power_class", "primary_mod1", "primary_mod2", "primary_damaged",
                          "primary_starting", "secondary", "secondary_uses"})
    EXPECT_FALSE(t.Exists(key)) << key << "\n" << text;
  Pawn* back = ReadBack(text);
  ASSERT_EQ(back->GetSkillCount(), 2u);
  EXPECT_FALSE(back->GetSkills(false)[1]->IsStarting());
  EXPECT_EQ(back->GetSkills(false)[1]->GetUses(), 2);
}

TEST_F(PawnRecord, UnitOnABoardWritesItsStateFlagsAndPlace) {
  Pawn* enemy = gPawnFactory.CreatePawn("Scorpion1", TEAM_ENEMY);
  board.SetSize(Point(8, 8));
  board.AddPawn(enemy, Point(3, 3));
  enemy->state.bAcid = true;
  enemy->state.iStateBonus = 1;
  enemy->SetPowered(false);
  const LuaTable t = RunText(Record(*enemy));
  // The fallbacks in these reads are the opposite of what is expected, or another place than (3,
  // 3), so a missing key fails the check instead of being hidden by its default.
  EXPECT_TRUE(t.GetBool("bAcid", false));
  EXPECT_EQ(t.GetInt("iStateBonus", 0), 1);
  EXPECT_FALSE(t.GetBool("bPowered", true));
  EXPECT_EQ(t.GetPoint("location", Point(0, 0)), Point(3, 3));
  EXPECT_TRUE(t.Exists("piTarget"));
}

// The counterpart of the mech off the board: standing on one, the mech has to bring its turn
// counters, bonus flags, mutation, undo data and power through a save and a load. Each field gets
// a value of its own here, so one that is not restored shows.
TEST_F(PawnRecord, MechOnABoardKeepsItsTurnUndoAndPowerState) {
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech", TEAM_PLAYER);
  mech->SetMech();
  board.SetSize(Point(8, 8));
  board.AddPawn(mech, Point(2, 5));
  mech->GetReactor().SetNormal(2);
  mech->SetMovePower(PowerSlots(std::vector<int>{PowerSlots::kOn}));
  mech->iTurnCount = 3;
  mech->iTurnsRemaining = 2;
  mech->iBonusShift = 1;
  mech->bBonusShot = mech->timebonus = mech->bStopped = true;
  mech->iKills = 4;
  mech->iMissionDamage = 2;
  mech->temp_move = 1;
  mech->iMutation = LEADER_ARMOR;
  mech->undo_state.bFrozen = true;
  // The undo place differs from the tile the mech stands on, (2, 5), so the two cannot be mixed up
  // unnoticed.
  mech->undo_point = Point(2, 4);
  mech->undo_ready = true;
  mech->SetPriorityTarget(Point(6, 1));

  Pawn* back = ReadBack(Record(*mech));
  EXPECT_EQ(back->iTurnCount, 3);
  EXPECT_EQ(back->iTurnsRemaining, 2);
  EXPECT_EQ(back->iBonusShift, 1);
  EXPECT_TRUE(back->bBonusShot);
  EXPECT_TRUE(back->timebonus);
  EXPECT_TRUE(back->bStopped);
  EXPECT_EQ(back->iKills, 4);
  EXPECT_EQ(back->iMissionDamage, 2);
  EXPECT_EQ(back->temp_move, 1);
  EXPECT_EQ(back->iMutation, LEADER_ARMOR);
  EXPECT_TRUE(back->undo_state.bFrozen);
  EXPECT_EQ(back->undo_point, Point(2, 4));
  EXPECT_TRUE(back->undo_ready);
  EXPECT_EQ(back->GetPriorityTarget(), Point(6, 1));
  EXPECT_EQ(back->GetReactor().GetTotal(), mech->GetReactor().GetTotal());
  EXPECT_TRUE(back->IsMovePowered());
  EXPECT_EQ(back->GetHealthPower().slots, mech->GetHealthPower().slots);
}

TEST_F(PawnRecord, DeadUnitThatLeavesNoCorpseIsGone) {
  // A unit with zero health and no corpse is loaded with deathState 3 and its death animation
  // inactive at time 0, so loading does not play the death again. The mech below is just as dead
  // but leaves a wreck, and keeps 5.
  Pawn* back = ReadBack("T = { type = \"Scorpion1\", iTeamId = 6, health = 0, max_health = 3 }");
  EXPECT_TRUE(back->IsDead());
  EXPECT_EQ(back->deathState, 3);
  const AnimTracker& death = back->animations[Pawn::kAnimDeath].tracker;
  EXPECT_FALSE(death.active);
  EXPECT_EQ(death.time, 0.0f);

  Pawn* corpse = ReadBack("T = { type = \"PunchMech\", mech = true, health = 0, max_health = 3 }");
  EXPECT_EQ(corpse->deathState, 5);
}

TEST_F(PawnRecord, HealthIsReadIntoItsMaximum) {
  struct Case {
    const char* keys;
    int value;
    int max;
  };
  // The value is held between 0 and the maximum: 7 of 5 becomes 5, 4 of 0 becomes 0 and -3 becomes
  // 0. A record without health gives 3 of 6, not a full bar.
  const Case cases[] = {{"health = 7, max_health = 5", 5, 5},
                        {"health = 4, max_health = 0", 0, 0},
                        {"health = -3, max_health = 4", 0, 4},
                        {"max_health = 6", 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Pawn* back = ReadBack(std::string("T = { type = \"Scorpion1\", ") + c.keys + " }");
    EXPECT_EQ(back->state.health.GetValue(), c.value);
    EXPECT_EQ(back->state.health.GetMax(), c.max);
  }
}

TEST_F(PawnRecord, MissingFlagsAreClearedAndTheMaximumComesFirst) {
  PawnState state;
  // Starting from a maximum of 3 shows the order of reading: if 5 were set before the new maximum
  // of 5, it would be cut to 3.
  state.health = ValueBar(2, 3);
  // These two are set but absent from the record, so Load has to clear them and may not leave them
  // as they were.
  state.bGuard = state.bInfected = true;
  const LuaTable t = RunText("T = { bOnFire = true, health = 5, max_health = 5 }");
  state.Load(t);
  EXPECT_TRUE(state.bOnFire);
  EXPECT_FALSE(state.bGuard);
  EXPECT_FALSE(state.bInfected);
  EXPECT_EQ(state.health.GetValue(), 5);
}

// Weapons are read by position, not by the name of the key. With no primary, the secondary moves
// up to index 1 and takes the uses stored for that place: 3 from primary_uses, not 9 from
// secondary_uses.
TEST_F(PawnRecord, SecondaryWithoutPrimaryBecomesTheSecondWeapon) {
  Pawn* back = ReadBack(
      "T = { type = \"Scorpion1\", secondary = \"HornetAtk1\", primary_uses = 3,"
      " secondary_uses = 9 }");
  ASSERT_EQ(back->GetSkillCount(), 2u);
  EXPECT_EQ(back->GetSkills(false)[1]->GetId(), "HornetAtk1");
  EXPECT_EQ(back->GetSkills(false)[1]->GetUses(), 3);
}

}  // namespace
