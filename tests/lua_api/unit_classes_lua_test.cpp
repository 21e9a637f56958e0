// Units, the unit factory and squads as the scripts reach them, on a board with the game's
// scripts loaded.
#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "board/board_fixture.h"
#include "board/board_rows.h"
#include "lua_api/lua_api.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// Runs small Lua chunks against real units, the factory and squads, and compares the text they
// leave in the global "result" with what the C++ side should give. The fixture lays out an open 8
// x 8 board and links it to the scripts; RunOn also links one unit as "Pawn" before it hands the
// chunk to Run. Tests that change a unit from C++ query it again through the same link, so both
// sides must see one object.
class UnitClassesLua : public GameBoardTest {
 protected:
  static void TearDownTestSuite() { RemoveLuaBindings(); }

  void SetUp() override {
    GameBoardTest::SetUp();
    const char* const kMap[8] = {"........", "........", "........", "........",
                                 "........", "........", "........", "........"};
    BuildBoardFromRows(board, kMap);
    links.SetBoard(gActiveLua, &board);
  }
  void TearDown() override {
    // Both links are dropped before the board is cleared, so the scripts are not left linked to a
    // board or unit that is going away.
    links.SetBoard(gActiveLua, nullptr);
    links.SetPawn(gActiveLua, nullptr);
    board.ClearBoard();  // before the factory deletes the units on it
    ResetBattleModelState();
    GameBoardTest::TearDown();
  }
  // Runs the chunk, which sets the global "result"; a script error fails the test.
  std::string Run(const std::string& lua) {
    // Presetting "result" keeps a chunk that never assigns it from passing on the value of an
    // earlier Run.
    EXPECT_EQ(gActiveLua.RunString("result = 'unset'\n" + lua), "") << lua;
    return gActiveLua.GetString("result", "missing");
  }
  std::string RunOn(Pawn* pawn, const std::string& lua) {
    links.SetPawn(gActiveLua, pawn);
    return Run(lua);
  }

  Board board;
  GameLuaLinks links;
};

TEST_F(UnitClassesLua, ArmedWeaponIdIsMinusOneExactlyWhenNoWeaponIsArmed) {
  Pawn* mech = Mech();
  mech->AddWeapon("Move");
  mech->AddWeapon("Prime_Punchmech");
  const std::string query =
      "result = Pawn:GetArmedWeaponId() .. ' ' .. tostring(Pawn:IsWeaponArmed())";
  struct Case {
    int armed;  // -1: disarmed
    const char* expected;
  } cases[] = {
      {-1, "-1 false"}, {0, "0 true"}, {1, "1 true"}, {SkillManager::kRepairSkill, "50 true"}};
  // The same unit goes through all the cases, so each one starts from the state the last one left;
  // the first disarms it.
  for (const Case& c : cases) {
    if (c.armed == -1)
      mech->DisarmSkill();
    else
      ASSERT_TRUE(mech->ArmSkill(c.armed));
    EXPECT_EQ(RunOn(mech, query), c.expected) << c.armed;
  }
}

TEST_F(UnitClassesLua, OnlyThePlayerAndTheEnemyTeamsArePlayerOrEnemy) {
  struct Case {
    int team;
    const char* expected;
  } cases[] = {{TEAM_NONE, "false false"},
               {TEAM_BOTS, "false false"},
               {TEAM_PLAYER, "true false"},
               {TEAM_ENEMY, "false true"}};
  for (const Case& c : cases) {
    Pawn* unit = Make("Scorpion1", c.team);
    EXPECT_EQ(RunOn(unit, "result = tostring(Pawn:IsPlayer()) .. ' ' .. tostring(Pawn:IsEnemy())"),
              c.expected)
        << c.team;
  }
}

TEST_F(UnitClassesLua, TargetAndFirstClickWithoutAnAim) {
  Pawn* mech = Mech();
  mech->AddWeapon("Move");
  board.AddPawn(mech, Point(2, 2));
  const std::string query =
      "local t, f = Pawn:GetTarget(), Pawn:GetFirstClick()\n"
      "result = t.x .. ',' .. t.y .. ' ' .. f.x .. ',' .. f.y";
  // The two missing points differ: no target reads as -1,-1, no first click as 1000,1000. Arming
  // alone changes neither.
  EXPECT_EQ(RunOn(mech, query), "-1,-1 1000,1000");
  mech->ArmSkill(0);  // armed, but not aimed
  EXPECT_EQ(RunOn(mech, query), "-1,-1 1000,1000");
}

TEST_F(UnitClassesLua, SelectedWeaponPastTheListGoesBackToTheFirst) {
  Pawn* mech = Mech();
  mech->AddWeapon("Move");
  mech->AddWeapon("Prime_Punchmech");
  struct Case {
    int stored;
    int answered;
    int kept;
  } cases[] = {{1, 1, 1}, {2, 0, 0}, {7, 0, 0}, {-1, -1, -1}};
  // With two weapons the valid indices are 0 and 1, so 2 is the first value past the end. The
  // getter also writes the correction back: a stored 7 answers 0 and leaves 0 in the unit, while
  // -1 passes through untouched.
  for (const Case& c : cases) {
    mech->iCurrentWeapon = c.stored;
    EXPECT_EQ(RunOn(mech, "result = tostring(Pawn:GetSelectedWeapon())"),
              std::to_string(c.answered));
    EXPECT_EQ(mech->iCurrentWeapon, c.kept) << c.stored;
  }
}

TEST_F(UnitClassesLua, TheFactoryMakesUnitsOfTheTypesTeamOrTheGivenOne) {
  // Without a team the type decides, 6 for Scorpion1 and 1 for PunchMech. TEAM_PLAYER overrides
  // that to 1, but TEAM_NONE counts as no choice and gives 6 again.
  EXPECT_EQ(Run("result = PAWN_FACTORY:CreatePawn('Scorpion1'):GetTeam() .. ' ' ..\n"
                "PAWN_FACTORY:CreatePawn('PunchMech'):GetTeam() .. ' ' ..\n"
                "PAWN_FACTORY:CreatePawn('Scorpion1', TEAM_PLAYER):GetTeam() .. ' ' ..\n"
                "PAWN_FACTORY:CreatePawn('Scorpion1', TEAM_NONE):GetTeam()"),
            "6 1 1 6");
  ASSERT_EQ(gPawnFactory.GetPawns().size(), 4u);
  // Made with the type's weapons after the move, and powered.
  const Pawn* mech = gPawnFactory.GetPawns()[1];
  ASSERT_EQ(mech->GetSkillCount(), 2u);
  EXPECT_EQ(mech->GetSkill(1)->GetId(), "Prime_Punchmech");
}

TEST_F(UnitClassesLua, PoppingAnEmptySquadGivesNilAndChangesNothing) {
  EXPECT_EQ(Run("local s = Squad() s.id = 3 s.pilot = 'Pilot_A'\n"
                "local popped = s:PopPawn()\n"
                "result = tostring(popped) .. ' ' .. tostring(s:IsEmpty()) .. ' ' .. s.id .. ' ' "
                ".. s.pilot .. ' ' .. tostring(s:PopPawn())"),
            "nil true 3 Pilot_A nil");
  // Units come off in reverse order of adding: BulwarkMech, added last, is popped first.
  EXPECT_EQ(Run("local s = Squad() local a = PAWN_FACTORY:CreatePawn('PunchMech')\n"
                "local b = PAWN_FACTORY:CreatePawn('BulwarkMech')\n"
                "s:AddPawn(a) s:AddPawn(b)\n"
                "result = s:PopPawn():GetType() .. ' ' .. s:PopPawn():GetType() .. ' ' .. "
                "tostring(s:PopPawn()) .. ' ' .. tostring(s:IsEmpty())"),
            "BulwarkMech PunchMech nil true");
}

// A unit expected and nil given: a Lua error the caller catches, and nothing changes.
TEST_F(UnitClassesLua, NilForAUnitIsALuaError) {
  // The final true makes string.find match plain text instead of a Lua pattern.
  EXPECT_EQ(Run("local s = Squad()\n"
                "local ok, err = pcall(function() s:AddPawn(nil) end)\n"
                "result = tostring(ok) .. ' ' .. tostring(s:IsEmpty()) .. ' ' .. "
                "tostring(string.find(err, 'a unit was expected', 1, true) ~= nil)"),
            "false true true");
  // With no pcall around it, the same error comes back as RunString's return value.
  const std::string error = gActiveLua.RunString("Squad():AddPawn(nil)");
  EXPECT_NE(error.find("a unit was expected"), std::string::npos) << error;
  // A method called on no unit at all.
  EXPECT_NE(gActiveLua.RunString("local p = nil; BoardPawn.GetHealth(p)"), "");
}

TEST_F(UnitClassesLua, PositionScoreComesFromTheTypesScript) {
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  EXPECT_EQ(RunOn(enemy, "result = tostring(Pawn:GetCustomPositionScore(Point(1, 1)))"), "0");
  // The colon adds a hidden self, so p is the point passed in: Point(3, 4) scores 3 * 10 + 4 = 34.
  // Until the type has this function, the score is 0.
  ASSERT_EQ(
      gActiveLua.RunString("function Scorpion1:GetPositionScore(p) return p.x * 10 + p.y end"), "");
  EXPECT_EQ(RunOn(enemy, "result = tostring(Pawn:GetCustomPositionScore(Point(3, 4)))"), "34");
  // Takes the function off the type's table again, so it cannot affect later use of Scorpion1 in
  // this Lua state.
  ASSERT_EQ(gActiveLua.RunString("Scorpion1.GetPositionScore = nil"), "");
  EXPECT_EQ(gActiveLua.GetError(), "");
}

}  // namespace
