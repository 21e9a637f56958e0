// The class Board from the scripts' side: a script calls every method and overload on a real
// board with our mechs and an enemy, in the game's own environment, and checks the answers.
#include <sstream>

#include "board/death_fixture.h"
#include "script/lua_call.h"

namespace {

class BoardLua : public DeathTestBase {
 protected:
  void SetUp() override {
    DeathTestBase::SetUp();
    int y = 1;
    for (const char* type : {"PunchMech", "BulwarkMech", "LobberMech"}) {
      Pawn* mech = Make(type, TEAM_PLAYER, 3);
      mech->SetMech();
      mech->state.health = ValueBar(mech->GetMaxHealth());
      board.AddPawn(mech, Point(1, y++));
    }
    Put("Scorpion1", Point(5, 5), TEAM_ENEMY, 3);
    At(3, 0).SetBuilding(2);
    At(4, 0).SetBuilding(1);
    At(0, 7).SetTerrain(TERRAIN_MOUNTAIN);
    board.RebuildBuildingList();
    board.RefreshNeighbourTerrain();
    CallLuaFunction<void>(gActiveLua, "SetBoard", &board);
  }
  void TearDown() override {
    CallLuaFunction<void>(gActiveLua, "SetBoard", lua_call_detail::LuaNil());
    DeathTestBase::TearDown();
  }

  // Runs the script; its printed lines.
  std::string Run(const std::string& file, bool& ran) {
    testing::internal::CaptureStdout();
    ran = gActiveLua.LoadFile(KORVANE_TESTS_DIR "/lua_api/check_helpers.lua", true) &&
          gActiveLua.LoadFile(KORVANE_TESTS_DIR "/" + file, true);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(BoardLua, EveryMethodAnswersAsDocumented) {
  ASSERT_EQ(board.GetBusyState(), 0);
  bool ran = false;
  const std::string out = Run("lua_api/board_methods.lua", ran);
  EXPECT_TRUE(ran) << gActiveLua.GetError();
  // The path search's own notes may appear; a failed check or an error may not.
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind("FAIL", 0), 0u) << line;
    EXPECT_EQ(line.find("rror"), std::string::npos) << line;
  }
  gActiveLua.ClearError();
}

// A board whose overrides the scripts must reach.
class WalledBoard : public Board {
 public:
  bool IsBlocked(Point, int) const override { return true; }
  bool IsValid(Point) const override { return false; }
  Point GetSize() const override { return Point(3, 5); }
};

TEST_F(BoardLua, VirtualMethodsReachADerivedBoard) {
  WalledBoard walled;
  walled.SetSize(Point(8, 8));
  CallLuaFunction<void>(gActiveLua, "SetBoard", static_cast<Board*>(&walled));
  const std::string error = gActiveLua.RunString(
      "assert(Board:IsBlocked(Point(2, 2), PATH_GROUND) == true, 'IsBlocked')\n"
      "assert(Board:IsValid(Point(2, 2)) == false, 'IsValid(Point)')\n"
      "assert(Board:IsValid(2, 2) == true, 'IsValid(x, y) is not virtual')\n"
      "local size = Board:GetSize()\n"
      "assert(size.x == 3 and size.y == 5, 'GetSize')\n");
  EXPECT_EQ(error, "");
  CallLuaFunction<void>(gActiveLua, "SetBoard", &board);
}

TEST_F(BoardLua, ANilUnitIsAScriptError) {
  const std::string error = gActiveLua.RunString("Board:AddPawn(nil, Point(2, 2))");
  EXPECT_NE(error.find("Board:AddPawn: the unit is nil"), std::string::npos) << error;
  EXPECT_EQ(gActiveLua.RunString("Board:RemovePawn(nil)"), "") << "nil means no unit here";
  EXPECT_EQ(board.GetPawnList().size(), 4u) << "nothing changed";
}

}  // namespace
