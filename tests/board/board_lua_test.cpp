// The class Board from the scripts' side: a script calls every method and overload on a real
// board with our mechs and an enemy, in the game's own environment, and checks the answers.
#include <sstream>

#include "board/death_fixture.h"
#include "script/lua_call.h"
#include "support/tests_dir.h"

namespace {

// What the scripts cannot ask the board themselves, answered to the method script by
// BoardProbe(what, x, y): the tile's or the board's state after a call.
Board* gProbed = nullptr;

// Lets Lua scripts call the board's methods on a real board and checks the results. The fixture
// sets out mechs, an enemy, buildings and a mountain, hands the board to the scripts through
// SetBoard and registers BoardProbe, which reads the state of the board that gProbed points to.
// The method script calls and checks, and the C++ side scans its printed lines for failures. The
// other tests cover calls that must reach a derived board, and nil units. Teardown cuts both links
// to the board, since the Lua state is shared by the suite.
int BoardProbe(lua_State* L) {
  const std::string what = luaL_checkstring(L, 1);
  // Questions about the whole board leave out x and y and fall back to tile (0, 0), which is
  // looked up in any case.
  const Point p(static_cast<int>(luaL_optinteger(L, 2, 0)),
                static_cast<int>(luaL_optinteger(L, 3, 0)));
  const BoardSpace& tile = gProbed->GetSpace(p);
  if (what == "shield") {
    lua_pushboolean(L, tile.IsShielded());
  } else if (what == "lava") {
    lua_pushboolean(L, tile.IsLava());
  } else if (what == "flashing") {
    lua_pushboolean(L, tile.flashing);
  } else if (what == "terrain_icon") {
    lua_pushstring(L, tile.terrainIcon.c_str());
  } else if (what == "preview_damage") {
    lua_pushinteger(L, tile.previewDamage.iDamage);
  } else if (what == "tile_red" || what == "base_red") {
    const GL_Color& c = what == "tile_red" ? tile.tileColor : tile.baseTileColor;
    lua_pushnumber(L, c.r);
  } else if (what == "desc") {
    lua_pushstring(L, tile.markDesc.c_str());
  } else if (what == "kill_mark") {
    lua_pushboolean(L, tile.killMark);
  } else if (what == "ping") {
    lua_pushboolean(L, tile.pingTimer.active);
  } else if (what == "bounce") {
    // The amount counts only while the motion runs; a tile at rest answers 0 whatever amount it
    // still holds.
    lua_pushinteger(L, tile.bounceMotion.active ? tile.bounceAmount : 0);
  } else if (what == "emitters") {
    lua_pushinteger(L, static_cast<lua_Integer>(tile.emitters.size()));
  } else if (what == "animations") {
    lua_pushinteger(L, static_cast<lua_Integer>(tile.animations.size()));
  } else if (what == "alert") {
    lua_pushstring(L, tile.alert.GetText().c_str());
  } else if (what == "tile_text") {
    lua_pushstring(L, tile.tileText.GetText().c_str());
  } else if (what == "shaking") {
    lua_pushboolean(L, gProbed->IsShaking());
  } else if (what == "spawn_block") {
    // Looked up with find, so that asking about a tile does not add an entry for it.
    const auto it = gProbed->spawnBlocks.find(p);
    lua_pushinteger(L, it == gProbed->spawnBlocks.end() ? 0 : it->second);
  } else if (what == "weather") {
    lua_pushinteger(L, gProbed->weather.GetAmount());
  } else if (what == "transition_reverse") {
    lua_pushboolean(L, gProbed->transitionTimer.reverse);
  } else if (what == "sliding") {
    lua_pushboolean(L, gProbed->IsSliding());
  } else if (what == "mech_travel") {
    lua_pushinteger(L, gProbed->mechTravel);
  } else if (what == "bomb_beeping") {
    lua_pushboolean(L, gProbed->bombBeepTimer.active);
  } else if (what == "queued_spawns") {
    lua_pushinteger(L, static_cast<lua_Integer>(gProbed->emergeQueue.size()));
  } else if (what == "queued_effects") {
    lua_pushinteger(L, static_cast<lua_Integer>(gProbed->effectQueue.size()));
  } else {
    // An unknown question raises a Lua error, so a misspelt name in a script cannot pass as a
    // false or zero answer.
    return luaL_error(L, "no probe %s", what.c_str());
  }
  return 1;
}

class BoardLua : public DeathTestBase {
 protected:
  void SetUp() override {
    DeathTestBase::SetUp();
    int y = 1;
    for (const char* type : {"PunchMech", "BulwarkMech", "LobberMech"}) {
      Pawn* mech = Make(type, TEAM_PLAYER, 3);
      mech->SetMech();
      // Replaces the 3 points from Make with the unit's own maximum, asked after it has become a
      // mech.
      mech->state.health = ValueBar(mech->GetMaxHealth());
      board.AddPawn(mech, Point(1, y++));
    }
    Put("Scorpion1", Point(5, 5), TEAM_ENEMY, 3);
    At(3, 0).SetBuilding(2);
    At(4, 0).SetBuilding(1);
    At(0, 7).SetTerrain(TERRAIN_MOUNTAIN);
    // The tiles were changed directly, so the building list and the neighbour terrain are brought
    // up to date before a script sees the board.
    board.RebuildBuildingList();
    board.RefreshNeighbourTerrain();
    CallLuaFunction<void>(gActiveLua, "SetBoard", &board);
    gProbed = &board;
    lua_register(gActiveLua.L(), "BoardProbe", BoardProbe);
  }
  void TearDown() override {
    // Setting the global to nil removes the probe before gProbed is cleared, so no later script
    // can call it without a board.
    lua_pushnil(gActiveLua.L());
    lua_setglobal(gActiveLua.L(), "BoardProbe");
    gProbed = nullptr;
    CallLuaFunction<void>(gActiveLua, "SetBoard", lua_call_detail::LuaNil());
    DeathTestBase::TearDown();
  }

  // Runs the script; its printed lines.
  std::string Run(const std::string& file, bool& ran) {
    testing::internal::CaptureStdout();
    // The helpers load first, and the method script runs only if they did; ran is false when
    // either fails. There is no early return, so the capture of the output is ended on both paths.
    ran = gActiveLua.LoadFile(TestsPath("/lua_api/check_helpers.lua"), true) &&
          gActiveLua.LoadFile(TestsPath("/") + file, true);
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
    // rfind with position 0 matches only at the start of the line, so FAIL further along is let
    // through.
    EXPECT_NE(line.rfind("FAIL", 0), 0u) << line;
    // Leaving off the first letter catches both "Error" and "error".
    EXPECT_EQ(line.find("rror"), std::string::npos) << line;
  }
  gActiveLua.ClearError();
}

// A board whose overrides the scripts must reach.
class WalledBoard : public Board {
 public:
  // These answers contradict the real 8 by 8 board, where (2, 2) is valid, so they can come only
  // from the overrides. The unequal 3 and 5 would also show swapped axes.
  bool IsBlocked(Point, int) const override { return true; }
  bool IsValid(Point) const override { return false; }
  Point GetSize() const override { return Point(3, 5); }
};

TEST_F(BoardLua, VirtualMethodsReachADerivedBoard) {
  WalledBoard walled;
  walled.SetSize(Point(8, 8));
  // The scripts receive it as a plain Board, so only virtual calls can lead to WalledBoard.
  CallLuaFunction<void>(gActiveLua, "SetBoard", static_cast<Board*>(&walled));
  const std::string error = gActiveLua.RunString(
      "assert(Board:IsBlocked(Point(2, 2), PATH_GROUND) == true, 'IsBlocked')\n"
      "assert(Board:IsValid(Point(2, 2)) == false, 'IsValid(Point)')\n"
      "assert(Board:IsValid(2, 2) == true, 'IsValid(x, y) is not virtual')\n"
      "local size = Board:GetSize()\n"
      "assert(size.x == 3 and size.y == 5, 'GetSize')\n");
  // An EXPECT and not an ASSERT, so the test goes on and gives the scripts their usual board back
  // before walled is destroyed.
  EXPECT_EQ(error, "");
  CallLuaFunction<void>(gActiveLua, "SetBoard", &board);
}

TEST_F(BoardLua, ANilUnitIsAScriptError) {
  const std::string error = gActiveLua.RunString("Board:AddPawn(nil, Point(2, 2))");
  EXPECT_NE(error.find("Board:AddPawn: the unit is nil"), std::string::npos) << error;
  EXPECT_EQ(gActiveLua.RunString("Board:RemovePawn(nil)"), "") << "nil means no unit here";
  // The three mechs and the Scorpion1 from SetUp.
  EXPECT_EQ(board.GetPawnList().size(), 4u) << "nothing changed";
}

}  // namespace
