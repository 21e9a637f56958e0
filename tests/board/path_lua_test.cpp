// The path searches and unit moves as the scripts call them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/board_rows.h"
#include "lua_api/lua_api.h"
#include "skills/skill.h"
#include "units/pawn.h"

namespace {

// Runs short scripts against a real board and unit and compares the answers with the C++ state.
// SetUp builds a map with a mountain at (1, 1) and a building at (4, 7) and links the board to the
// scripts; a test links a unit before its scripts use Pawn. Run passes numbers back through the
// script global result, while effects on units are read from the objects. TearDown cuts both links
// while the board still exists, and the bindings go once the whole suite has finished.
class PathLua : public GameBoardTest {
 protected:
  static void TearDownTestSuite() { RemoveLuaBindings(); }

  void SetUp() override {
    GameBoardTest::SetUp();
    const char* const kMap[8] = {"........", ".m......", "........", "........",
                                 "........", "........", "........", "....1..."};
    BuildBoardFromRows(board, kMap);
    board.RebuildBuildingList();
    links.SetBoard(gActiveLua, &board);
  }
  void TearDown() override {
    // The board is a member of the fixture and is destroyed after TearDown, so the scripts must
    // let go of it and of the unit first.
    links.SetBoard(gActiveLua, nullptr);
    links.SetPawn(gActiveLua, nullptr);
    GameBoardTest::TearDown();
  }
  int Run(const std::string& lua) {
    // Presetting result to -1 keeps a value from an earlier script from passing as this one's
    // answer. A script error is recorded as a failure but does not stop the test. Only numbers
    // come back, so scripts turn booleans into 1 or 0.
    EXPECT_EQ(gActiveLua.RunString("result = -1\n" + lua), "");
    return gActiveLua.GetInt("result", -999);
  }

  Board board;
  GameLuaLinks links;
};

TEST_F(PathLua, BoardSearchesAnswerTheScripts) {
  // The start is empty here and counts as reachable, which makes three tiles with (1, 0) and (0,
  // 1).
  EXPECT_EQ(Run("result = Board:GetReachable(Point(0, 0), 1, PATH_GROUND + 16):size()"), 3);
  // The answer packs three numbers: 4 points * 100 + x 1 * 10 + y 0 = 410. Script indexes start at
  // 1, so index(2) is the first step, (1, 0); the mountain closes the way through (0, 1).
  EXPECT_EQ(Run("local path = Board:GetPath(Point(0, 0), Point(2, 1), PATH_GROUND + 16)\n"
                "result = path:size() * 100 + path:index(2).x * 10 + path:index(2).y"),
            410);
  EXPECT_EQ(Run("result = Board:GetSimplePath(Point(0, 1), Point(3, 1)):size()"), 0);
  // Up gives (0, 0), right stops on the mountain at (1, 1) and lists it, and down gives (0, 2) and
  // (0, 3): four points.
  EXPECT_EQ(Run("result = Board:GetSimpleReachable(Point(0, 1), 2, false):size()"), 4);
  EXPECT_EQ(Run("result = Board:GetDistance(Point(0, 7), Point(3, 7), PATH_GROUND + 16)"), 3);
  EXPECT_EQ(Run("result = Board:GetDistanceToBuilding(Point(4, 4))"), 3);
  EXPECT_EQ(Run("result = Board:IsBlocked(Point(1, 1), PATH_FLYER) and 1 or 0"), 1);
  EXPECT_EQ(Run("result = Board:GetSize().x"), 8);
}

TEST_F(PathLua, UnitsMoveAndReportTheirProfileToTheScripts) {
  Pawn* enemy = Make("Hornet1", TEAM_ENEMY);
  board.AddPawn(enemy, Point(5, 5));
  links.SetPawn(gActiveLua, enemy);
  EXPECT_EQ(Run("result = Pawn:GetPathProf()"), PATH_FLYER + TEAM_ENEMY * 16);
  EXPECT_EQ(Run("result = Pawn:GetMoveSpeed()"), 5);
  EXPECT_EQ(Run("result = Pawn:IsFlying() and 1 or 0"), 1);
  EXPECT_EQ(Run("result = Pawn:IsGuarding() and 1 or 0"), 0);
  Run("Pawn:SetSpace(Point(6, 6))");
  EXPECT_EQ(enemy->GetSpace(), Point(6, 6));
  // Move reports success, and the unit is already on its new tile when the script returns.
  EXPECT_EQ(Run("result = Pawn:Move(Point(6, 7)) and 1 or 0"), 1);
  EXPECT_EQ(enemy->GetSpace(), Point(6, 7));
  Run("Pawn:GuardPawn(true)");
  EXPECT_TRUE(enemy->state.bGuard);
}

TEST_F(PathLua, ScriptsSpawnAndKillUnits) {
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY);
  links.SetPawn(gActiveLua, enemy);
  Run("Board:SpawnPawn(Pawn, Point(6, 2))");
  // Spawning only queues the unit: its point is announced while the unit waits, and SpawnQueued
  // below puts it on the tile.
  EXPECT_EQ(board.emergePoints, std::vector<Point>{Point(6, 2)});
  EXPECT_EQ(Run("result = Board:IsSpawning(Point(6, 2)) and 1 or 0"), 1);
  EXPECT_EQ(Run("result = Board:GetZone(\"enemy\"):size()"), 12);
  Run("Board:SpawnQueued()");  // on the first turn every queued unit comes up at once
  EXPECT_EQ(enemy->GetSpace(), Point(6, 2));
  EXPECT_EQ(Run("result = Pawn:IsCorpse() and 1 or 0"), 0);
  Run("Pawn:Kill(false)");
  EXPECT_TRUE(enemy->killed);
}

TEST_F(PathLua, DeploymentScoresComeFromTheScripts) {
  Pawn* mech = Make("PunchMech", TEAM_PLAYER);
  board.AddPawn(mech, Point(2, 5));
  EXPECT_EQ(board.GetDeployLocScore(Point(2, 5)), -10) << "a unit's tile";
  EXPECT_EQ(board.GetDeployLocScore(Point(3, 3)), 6) << "four open neighbours, off the edge";
  EXPECT_EQ(board.GetDeployLocScore(Point(0, 0)), 2) << "two neighbours on the board";
  // Asking for a score must leave the board as it was, with nothing standing on the tile that was
  // scored.
  EXPECT_FALSE(board.IsPawnSpace(Point(3, 3))) << "the trial wall is gone";
}

TEST_F(PathLua, TheScriptsSeeTheUnitsTurn) {
  Pawn* enemy = Make("Hornet1", TEAM_ENEMY);
  board.AddPawn(enemy, Point(5, 5));
  links.SetPawn(gActiveLua, enemy);
  Run("Pawn:AddMoveBonus(2)");
  EXPECT_EQ(enemy->temp_move, 2);
  // The change is checked twice, in the unit's own field and through the script's getter, so both
  // directions of the binding are covered.
  Run("Pawn:SetActive(false)");
  EXPECT_FALSE(enemy->bActive);
  EXPECT_EQ(Run("result = Pawn:IsActive() and 1 or 0"), 0);
  EXPECT_EQ(Run("result = Pawn:IsUndoPossible() and 1 or 0"), 0);
  EXPECT_EQ(Run("result = Pawn:IsGrappled() and 1 or 0"), 0);
  Run("Pawn:SetBoosted(true)");
  EXPECT_TRUE(enemy->state.bBoosted);
  EXPECT_EQ(Run("result = Pawn:FireWeapon(Point(5, 6), 3)"), 0) << "no such weapon";
}

// A mech moves to every tile the board lights for it: four tiles away with a speed of 4, not
// beyond its speed, and nowhere while it cannot move.
TEST_F(PathLua, AMechMovesAsFarAsItsSpeed) {
  Pawn* mech = Mech();
  mech->AddWeapon("Move");
  board.AddPawn(mech, Point(3, 3));
  mech->SetMoveSpeed(4);
  mech->MarkReachableSpaces(Point(3, 3));
  // (3, 7) is four steps from (3, 3), exactly the mech's speed. The lit tile and the move's target
  // area must agree on it.
  ASSERT_TRUE(IsSameColor(board.GetSpace(3, 7).tileColor, GL_Color(100, 220, 100, 0.25f)));
  Skill& move = *mech->GetSkill(0);
  const std::vector<Point> area = move.GetTargetArea(Point(3, 3));
  EXPECT_NE(std::find(area.begin(), area.end(), Point(3, 7)), area.end());
  // (0, 1) is 3 + 2 = 5 steps away, one more than the speed allows.
  EXPECT_EQ(std::find(area.begin(), area.end(), Point(0, 1)), area.end()) << "five tiles away";
  // The effect read next depends on this target, so the test stops if it is refused.
  ASSERT_TRUE(move.SetTarget(Point(3, 3), Point(3, 7)));
  EXPECT_FALSE(move.GetEffect().effect.empty());

  // The speed is still 4; losing power alone empties the target area.
  mech->SetPowered(false);
  EXPECT_TRUE(move.GetTargetArea(Point(3, 3)).empty());
}

}  // namespace
