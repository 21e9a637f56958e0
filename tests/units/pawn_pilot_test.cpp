// A unit's pilot at work: kills into experience, the pilot's bonuses in the unit's health,
// move and reactor, the reactor's sharing, names and the status entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "script/lua_table.h"
#include "units/pawn_factory.h"
#include "units/pilot_fixture.h"

namespace {

// Builds on the pilot fixture with a helper that seats a loaded pilot. The tests then change the
// unit's power slots, health or counters and check what the unit computes from them together with
// its pilot.
class PawnPilot : public PilotTest {
 protected:
  // A pilot of the type, loaded from a record given as Lua table text.
  static std::shared_ptr<Pilot> Seat(Pawn* unit, const std::string& type,
                                     const std::string& record = "{}") {
    // The record passes through a Lua global, which the next call overwrites. It is loaded before
    // SetPilot, so the pilot has its level and skills when it takes its seat.
    EXPECT_EQ(gActiveLua.RunString("PilotRecord = " + record), "");
    auto pilot = std::make_shared<Pilot>(type);
    pilot->Load(LuaTable("PilotRecord"));
    unit->SetPilot(pilot);
    return pilot;
  }
  static bool Has(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
  }
};

// This pilot holds maximum health at 1, although the health upgrade is on and the record has the
// same two skills that add 4 health in the next test.
TEST_F(PawnPilot, APelmarPilotsMechHasOneHealthAndABonusCore) {
  Pawn* mech = Mech();
  mech->healthPower = PowerSlots(std::vector<int>{PowerSlots::kOn});
  mech->reactor.iNormalPower = 1;
  Seat(mech, "Pilot_Pelmar_Test", "{ skill1 = 0, skill2 = 8, level = 2 }");
  EXPECT_EQ(mech->ComputeMaxHealth(), 1);
  EXPECT_EQ(mech->GetMaxHealth(), 1);
  mech->UpdateReactor();
  EXPECT_EQ(mech->reactor.iBonusPower, 1);
  EXPECT_EQ(mech->reactor.iUsedPower, 1);  // the health upgrade still holds its core
}

TEST_F(PawnPilot, HealthBonusesAddUp) {
  Pawn* mech = Mech();  // PunchMech
  const int base = mech->baseHealth;
  Seat(mech, "Pilot_Test", "{ skill1 = 0, skill2 = 8, level = 2 }");
  // Level 2 brings both skills into force, 2 health from each. The powered upgrade below adds 2
  // more, for 6 in all.
  EXPECT_EQ(mech->ComputeMaxHealth(), base + 4);
  mech->healthPower = PowerSlots(std::vector<int>{PowerSlots::kOn});
  EXPECT_EQ(mech->ComputeMaxHealth(), base + 6);
  mech->iMutation = 1;  // an enemy leader's health effect does not reach a player mech
  EXPECT_EQ(mech->ComputeMaxHealth(), base + 6);
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  AddMutation(1);
  EXPECT_EQ(enemy->ComputeMaxHealth(), enemy->baseHealth + 1);
}

// At 10 experience the pilot reaches level 1, which brings in the first skill alone. Its 2 health
// raise the maximum from 3 to 5 and the current value from 1 to 3.
TEST_F(PawnPilot, ALevelUpHealsANewHealthBonusAtOnce) {
  Pawn* mech = Mech();
  mech->state.health = ValueBar(1, 3);
  mech->baseHealth = 3;
  auto pilot = Seat(mech, "Pilot_Test", "{ skill1 = 0, skill2 = 1 }");
  mech->GainXp(10);
  EXPECT_EQ(pilot->GetLevel(), 1);
  EXPECT_EQ(mech->state.health.GetMax(), 5);
  EXPECT_EQ(mech->state.health.GetValue(), 3);
  EXPECT_EQ(mech->GetKillCount(), 10);
  // An event is stored for the frame in progress and can be read after EndFrame, so the count is
  // still 0 at this point.
  EXPECT_TRUE(GameEventLog::GetEventCount(39) == 0);  // counted for the next frame
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(39));
}

// GetPilot can be asked even with no pilot seated. Experience is dropped in that case, and the
// kill count stays at 0 too.
TEST_F(PawnPilot, NoSeatedPilotGainsNothing) {
  Pawn* mech = Mech();
  mech->GainXp(10);
  EXPECT_EQ(mech->GetKillCount(), 0);
  EXPECT_EQ(mech->GetPilot()->GetXp(), 0);
  EXPECT_EQ(mech->GetPilot()->GetLevel(), 0);
}

TEST_F(PawnPilot, ExtraXpDoublesKillsIntoExperience) {
  // Raises the first level's threshold well above the 7 points gained here, so that no level-up
  // interferes.
  Define("LAYOUT_VALUES.xp_level_1 = 100");
  Pawn* mech = Mech();
  auto pilot = Seat(mech, "Pilot_Courier");
  const std::string id = std::to_string(mech->GetId());
  GameEventLog::AddNamedCount("kill_" + id, 2);
  GameEventLog::AddNamedCount("any_kill_" + id, 2);
  GameEventLog::AddNamedCount("xp_" + id, 3);
  mech->GrantKillRewards();
  // Two kills count double and the 3 plain points once: 2 * 2 + 3 = 7. The unit's own kill count
  // is not doubled.
  EXPECT_EQ(pilot->TakeXpGained(), 7);
  EXPECT_EQ(mech->iKills, 2);
  for (const char* counter : {"kill_", "any_kill_", "xp_"})
    EXPECT_EQ(GameEventLog::GetNamedCount(counter + id), 0) << counter;
  // The counters were used up by the first call, so granting again in the same frame rewards
  // nothing twice.
  mech->GrantKillRewards();
  EXPECT_EQ(pilot->TakeXpGained(), 0);
  EXPECT_EQ(mech->iKills, 2);
}

TEST_F(PawnPilot, MoveBonusesAndNeverBelowZero) {
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* slow = Mech();
  slow->moveSpeed = 0;
  Seat(slow, "Pilot_Arrogant_Test");
  board.AddPawn(slow, Point(2, 2));
  slow->state.health = ValueBar(1, 3);
  slow->iTurnCount = 3;
  // The move speed is already 0, and the result must not drop below it whatever the pilot takes
  // away.
  EXPECT_EQ(slow->GetBaseMove(), 0);

  Pawn* quick = Mech();
  quick->moveSpeed = 3;
  Seat(quick, "Pilot_Test", "{ skill1 = 1, skill2 = 4, level = 2 }");  // Move, Opener
  quick->movePower = PowerSlots(std::vector<int>{PowerSlots::kOn});
  quick->iTurnCount = 1;
  // The base of 3 gains 2 from the Move skill and the powered upgrade together. On a board in turn
  // 1 Opener adds 2 for 7, and timebonus another 2 for 9.
  EXPECT_EQ(quick->GetBaseMove(), 5);  // Opener needs a board
  board.AddPawn(quick, Point(3, 3));
  EXPECT_EQ(quick->GetBaseMove(), 7);
  quick->timebonus = true;
  EXPECT_EQ(quick->GetBaseMove(), 9);
  // The board is local to the test, so the units are taken off before it is destroyed.
  board.RemovePawn(slow);
  board.RemovePawn(quick);
}

// Without a pilot the name comes from the script texts, for a mech the artificial one and for an
// enemy that of its type. Mode 4 puts the last name first and leaves a single name as it is; mode
// 2 gives the first name.
TEST_F(PawnPilot, PilotNamesByMode) {
  Pawn* mech = Mech();
  Define("TEXTS.Pilot_Artificial_Name = 'Autopilot'");
  EXPECT_EQ(mech->GetPilotName(0), "Autopilot");
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  Define("TEXTS.Scorpion1_Name = 'Scorpion'");
  EXPECT_EQ(enemy->GetPilotName(4), "Scorpion");
  auto pilot = Seat(mech, "Pilot_Test");
  pilot->SetName("Bob");
  EXPECT_EQ(mech->GetPilotName(4), "Bob");
  pilot->SetName("Ada Voss");
  EXPECT_EQ(mech->GetPilotName(0), "Ada Voss");
  EXPECT_EQ(mech->GetPilotName(4), "Voss, Ada");
  EXPECT_EQ(mech->GetPilotName(2), "Ada");
}

// The pilot's name shows for one second, a plain alert for two; the next alert chooses again.
TEST_F(PawnPilot, ThePilotsNameShowsForOneSecond) {
  Pawn* mech = Mech();
  Seat(mech, "Pilot_Test")->SetName("Ada Voss");
  mech->ShowPilotNameAlert();
  EXPECT_EQ(mech->alert.GetText(), "Ada Voss");
  EXPECT_FLOAT_EQ(mech->alert.duration, 1.0f);
  EXPECT_TRUE(mech->alert.IsBlocking()) << "a name is literal text";
  mech->ShowAlert("Alert_Fire");
  EXPECT_FLOAT_EQ(mech->alert.duration, 2.0f);
}

TEST_F(PawnPilot, OwnArmorHidesTheLeadersArmorEntry) {
  Define("ArmoredBug = PawnBase:new({ Armor = true, Explodes = true })");
  Pawn* bug = Make("ArmoredBug", TEAM_ENEMY);
  // Mutations 5 and 6 bring the leader's armor and explosion to enemies. A unit with its own trait
  // lists the plain entry in place of the leader's.
  AddMutation(5);
  AddMutation(6);
  const std::vector<std::string> entries = bug->GetStatusEntries();
  EXPECT_TRUE(Has(entries, "armor"));
  EXPECT_FALSE(Has(entries, "armor_leader"));
  EXPECT_TRUE(Has(entries, "explode"));
  EXPECT_FALSE(Has(entries, "explode_leader"));

  Pawn* plain = Make("Scorpion1", TEAM_ENEMY);
  const std::vector<std::string> leader = plain->GetStatusEntries();
  EXPECT_TRUE(Has(leader, "armor_leader"));
  EXPECT_TRUE(Has(leader, "explode_leader"));
  // Acid turns the armor entry into the degraded one, which replaces the leader's entry instead of
  // joining it.
  plain->state.bAcid = true;
  plain->iMutation = 5;
  const std::vector<std::string> degraded = plain->GetStatusEntries();
  EXPECT_TRUE(Has(degraded, "armor_degraded"));
  EXPECT_FALSE(Has(degraded, "armor_leader"));
}

// The states are set in another order than they are listed, so the order comes from
// GetStatusEntries. The whole list is compared, and an extra entry fails too.
TEST_F(PawnPilot, StatusEntriesComeInTheirOrder) {
  Pawn* mech = Mech();
  Seat(mech, "Pilot_Test", "{ skill1 = 7, skill2 = 12, level = 2 }");  // Thick, Regen
  mech->state.bFrozen = true;
  mech->state.bBoosted = true;
  EXPECT_EQ(mech->GetStatusEntries(),
            (std::vector<std::string>{"boosted", "Pilot_Thick", "Pilot_Regen", "frozen"}));
}

TEST_F(PawnPilot, AnEmergenceBelowAndTheTilesOwnEntriesEndTheList) {
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(2, 2));
  EXPECT_FALSE(Has(mech->GetStatusEntries(), "spawnblock"));
  board.GetSpace(Point(2, 2)).emerging = true;
  board.SetTerrain(Point(2, 2), TERRAIN_FOREST);
  board.GetSpace(Point(2, 2)).state.cracked = true;
  mech->state.bAcid = true;
  const std::vector<std::string> entries = mech->GetStatusEntries();
  // A missing key gives the size of the list, not an error, so the presence of "spawnblock" is
  // asserted before positions are compared.
  const auto at = [&](const char* key) {
    return std::find(entries.begin(), entries.end(), key) - entries.begin();
  };
  ASSERT_TRUE(Has(entries, "spawnblock"));
  EXPECT_EQ(at("spawnblock") + 1, at("acid")) << "between fire and acid";
  // Stepping back two from the end of a shorter list would be undefined, hence an ASSERT.
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(entries.end() - 2, entries.end()),
            (std::vector<std::string>{"crack", "forest"}));
  board.RemovePawn(mech);
}

TEST_F(PawnPilot, TheReactorFeedsWeaponsThenUpgradesThenThePilot) {
  Pawn* mech = Mech();
  auto pilot = Seat(mech, "Pilot_Bastion");
  // One core for two consumers that are both switched on. The upgrade is served first, which
  // leaves the pilot without power and no free core.
  mech->reactor.iNormalPower = 1;
  mech->movePower = PowerSlots(std::vector<int>{PowerSlots::kOn});
  pilot->SetPower(PowerSlots(std::vector<int>{PowerSlots::kOn}));
  mech->UpdateReactor();
  // One core: the move upgrade takes it, the pilot's ability goes unpowered.
  EXPECT_TRUE(mech->movePower.IsFirstOn());
  EXPECT_FALSE(pilot->GetPower().IsFirstOn());
  EXPECT_EQ(mech->reactor.iNormalPower, 0);
  EXPECT_EQ(mech->reactor.iUsedPower, 1);

  // The undo core pays for the pilot's temporary slot. CommitPower then makes the slot a normal
  // one, which raises the used power to 2 and leaves nothing to take back.
  mech->reactor.AddUndoAmount(1);
  pilot->SetPower(PowerSlots(std::vector<int>{PowerSlots::kTemporary}));
  mech->UpdateReactor();
  EXPECT_TRUE(pilot->GetPower().IsFirstOn());
  mech->CommitPower();
  EXPECT_EQ(pilot->GetPower().slots, std::vector<int>{PowerSlots::kOn});
  EXPECT_EQ(mech->reactor.iUsedPower, 2);
  EXPECT_EQ(mech->AdjustReactor(1), 0);  // no undo power left
}

TEST_F(PawnPilot, TooltipsNameEveryBonus) {
  // GetText is replaced by one that appends its argument to the text, so each line shows its
  // number. At level 1 the second skill is not in force, and the pilot line reads P2.
  Define(R"(TEXTS.Stats_Base_Health = 'B'  TEXTS.Stats_Pilot_Bonus = 'P'
            TEXTS.Stats_Health_Upgrade = 'U'
            function GetText(key, a) return (TEXTS[key] or key) .. (a or '') end)");
  Pawn* mech = Mech();
  mech->baseHealth = 3;
  Seat(mech, "Pilot_Test", "{ skill1 = 0, skill2 = 1, level = 1 }");
  mech->healthPower = PowerSlots(std::vector<int>{PowerSlots::kOn});
  EXPECT_EQ(mech->GetHealthTooltip(), "B3 \nP2 \nU2");
}

TEST_F(PawnPilot, RemovingEquipmentById) {
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech");
  auto pilot = Seat(mech, "Pilot_Test");
  const std::size_t weapons = mech->GetSkillCount();
  // The weapon at index 1 is read below, so fewer than two would be out of range.
  ASSERT_GE(weapons, 2u);
  const std::string weapon = mech->GetSkills(false)[1]->GetId();
  mech->RemoveEquipmentById(weapon);
  EXPECT_EQ(mech->GetSkillCount(), weapons - 1);
  EXPECT_TRUE(mech->HasPilot());
  mech->RemoveEquipmentById("Pilot_Test");
  EXPECT_FALSE(mech->HasPilot());
  // The test's own shared pointer keeps the pilot alive after removal, so its cleared mech id can
  // still be checked.
  EXPECT_EQ(pilot->GetMechId(), -1);
  gPawnFactory.DeletePawnsExcept({});
}

}  // namespace
