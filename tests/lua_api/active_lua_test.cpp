// The game's environment: its script list, the context reset after the first load, the reload
// that hands the context to the new scripts, the per-frame drawCall and the console's reload.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/game_event_log.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "lua_api/lua_api.h"
#include "script/lua_call.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "units/pawn.h"

namespace {

// Paths relative to the working folder, as the game's lists name their scripts.
std::string Relative(const std::string& path) {
  return std::filesystem::relative(path, GetWorkingDir()).string();
}

std::string Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The context functions record each call: the function, whether its argument was nil, and
// whether the last script had loaded by then.
const char kContextScript[] = R"lua(
calls = {}
local function record(name, value)
  calls[#calls + 1] = name .. (value == nil and " nil" or " object") ..
                      (last_loaded and "" or " (early)")
end
function SetPawn(p) record("SetPawn", p) Pawn = p end
function SetBoard(b) record("SetBoard", b) Board = b end
function SetGame(g) record("SetGame", g) Game = g end
function GetPawn() return Pawn end
function GetBoard() return Board end
function GetGame() return Game end
)lua";

class ActiveLuaTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallBasicLua();
    EngineLink<ActiveLuaLinks>::Install(&links);
    GameEventLog::Reset();
    dir = MakeTempDir("active");
    context = Write(dir + "/context.lua", kContextScript);
    last = Write(dir + "/last.lua", "last_loaded = true");
  }
  void TearDown() override {
    RemoveLuaBindings();
    GameEventLog::Reset();
  }

  // A list file naming the scripts, and an environment that reads it.
  ActiveLua& Listing(const std::vector<std::string>& scripts, const std::string& extra = "") {
    std::string text = extra + "\nfunction GetScripts() return {";
    for (const std::string& s : scripts) text += " \"" + s + "\",";
    Write(dir + "/scripts.lua", text + " } end");
    env = std::make_unique<ActiveLua>(Relative(dir + "/scripts.lua"));
    return *env;
  }

  std::string CallsText() {
    EXPECT_EQ(env->RunString("function CallsText() return table.concat(calls, '|') end"), "");
    return CallLuaFunction<std::string>(*env, "CallsText");
  }

  GameLuaLinks links;
  std::string dir, context, last;
  std::unique_ptr<ActiveLua> env;
  // A unit, a board and a campaign map whose addresses alone reach the scripts, made once. Made
  // without the game's scripts, their own look-ups (a unit's pilot and weapons, the map's
  // buttons) fail as they are made.
  struct Context {
    Pawn pawn{"", TEAM_PLAYER};
    Board board;
    GameMap game;
  };
  static Context& MadeContext() {
    static Context* made = [] {
      ExpectScriptError built(false);  // none when the game's scripts were loaded before
      return new Context();
    }();
    return *made;
  }
  Pawn& pawn = MadeContext().pawn;
  Board& board = MadeContext().board;
  GameMap& game = MadeContext().game;
};

TEST_F(ActiveLuaTest, FreshStartResetsTheContextOnceAfterTheLastScript) {
  ActiveLua& lua = Listing({Relative(context), Relative(dir + "/missing.lua"), Relative(last)});
  testing::internal::CaptureStdout();
  EXPECT_FALSE(lua.Init());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "loading 3 scripts\n" + GetWorkingDir() + Relative(dir + "/missing.lua") +
                     " doesn't exist!\n");
  EXPECT_TRUE(lua.IsLoaded());
  EXPECT_EQ(CallsText(), "SetPawn nil|SetBoard nil|SetGame nil");
  EXPECT_EQ(lua.GetError(), "");
}

TEST_F(ActiveLuaTest, ReloadHandsTheContextToTheNewScripts) {
  ActiveLua& lua = Listing({Relative(context), Relative(last)});
  testing::internal::CaptureStdout();
  ASSERT_FALSE(lua.Init());
  links.SetPawn(lua, &pawn);
  links.SetBoard(lua, &board);
  links.SetGame(lua, &game);
  lua_State* before = lua.L();

  EXPECT_TRUE(lua.Reload());
  DiscardCapturedStdout();
  EXPECT_NE(lua.L(), before);
  EXPECT_EQ(CallsText(), "SetPawn object|SetBoard object|SetGame object");
  EXPECT_EQ(links.GetPawn(lua), &pawn);
  EXPECT_EQ(links.GetBoard(lua), &board);
  EXPECT_EQ(links.GetGame(lua), &game);
  EXPECT_EQ(lua.GetError(), "");
  GameEventLog::EndFrame();
  EXPECT_EQ(GameEventLog::GetEventCount(0), 1);

  // An empty context comes back as nil.
  links.SetBoard(lua, nullptr);
  ASSERT_EQ(lua.RunString("calls = {}"), "");
  EXPECT_TRUE(lua.Reload());
  EXPECT_EQ(CallsText(), "SetPawn object|SetBoard nil|SetGame object");
}

TEST_F(ActiveLuaTest, FailedReloadKeepsTheOldScriptsAndContext) {
  ActiveLua& lua = Listing({Relative(context), Relative(last)});
  testing::internal::CaptureStdout();
  ASSERT_FALSE(lua.Init());
  links.SetPawn(lua, &pawn);
  ASSERT_EQ(lua.RunString("calls = {} kept = true"), "");
  lua_State* before = lua.L();

  Write(last, "error('broken rules')");
  EXPECT_FALSE(lua.Reload());
  DiscardCapturedStdout(true);
  EXPECT_EQ(lua.L(), before);
  EXPECT_TRUE(lua.Exists("kept"));
  EXPECT_EQ(links.GetPawn(lua), &pawn);
  EXPECT_EQ(CallsText(), "");
  EXPECT_NE(lua.GetError().find("broken rules"), std::string::npos) << lua.GetError();
  GameEventLog::EndFrame();
  EXPECT_FALSE(GameEventLog::IsEvent(0));
}

TEST_F(ActiveLuaTest, ListFileWithoutGetScriptsListsNothingSilently) {
  Write(dir + "/scripts.lua", kContextScript);
  ActiveLua lua(Relative(dir + "/scripts.lua"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(lua.Init());
  EXPECT_TRUE(lua.GetScriptList().empty());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(lua.GetError(), "");
  EXPECT_TRUE(lua.IsLoaded());
}

TEST_F(ActiveLuaTest, AFailingContextFunctionIsReportedAndTheOthersStillRun) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  ActiveLua& lua = Listing({Relative(context), Relative(last)});
  Write(last, "last_loaded = true function SetBoard() error('no board') end");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(lua.Init());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(lua.GetError(), "Something went wrong in void function SetBoard");
  EXPECT_NE(out.find("Something went wrong in void function SetBoard\n"), std::string::npos) << out;
  EXPECT_EQ(CallsText(), "SetPawn nil|SetGame nil");
}

TEST_F(ActiveLuaTest, ResetScriptContextCallsTheResetAgain) {
  ActiveLua& lua = Listing({Relative(context), Relative(last)});
  testing::internal::CaptureStdout();
  ASSERT_FALSE(lua.Init());
  DiscardCapturedStdout();
  links.SetPawn(lua, &pawn);
  ResetScriptContext(lua);
  EXPECT_EQ(links.GetPawn(lua), nullptr);
  EXPECT_EQ(CallsText(),
            "SetPawn nil|SetBoard nil|SetGame nil|SetPawn object|SetPawn nil|"
            "SetBoard nil|SetGame nil");
}

// The game's own environment with the real scripts.
class GameEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = gActiveLua.L() ? !gActiveLua.Restart() : gActiveLua.Init();
    // A restart keeps no context, and only the first load resets it: without the reset the
    // scripts' "Board" would still be the bound class, which is no board.
    ResetScriptContext(gActiveLua);
    DiscardCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError();
  }
  void TearDown() override {
    gActiveLua.ClearError();
    RemoveLuaBindings();
  }
};

TEST_F(GameEnvironment, DrawCallFailuresGoThroughTheVoidCall) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const char* cases[] = {"drawCall = nil", "function drawCall() error('boom') end"};
  for (const char* script : cases) {
    ASSERT_EQ(gActiveLua.RunString(script), "");
    gActiveLua.ClearError();
    testing::internal::CaptureStdout();
    CallDrawCall();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gActiveLua.GetError(), "Something went wrong in void function drawCall") << script;
    // The fixed text, then the cause.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Something went wrong in void function drawCall\n")
        << script;
    EXPECT_NE(out.find("stack traceback:"), std::string::npos) << out;
  }
  ASSERT_EQ(gActiveLua.RunString("drawn = 0 function drawCall() drawn = drawn + 1 end"), "");
  gActiveLua.ClearError();
  CallDrawCall();
  EXPECT_EQ(gActiveLua.GetError(), "");
  EXPECT_EQ(gActiveLua.GetGlobalInt("drawn"), 1);
}

TEST_F(GameEnvironment, ConsoleReloadReloadsTheScripts) {
  ASSERT_EQ(gActiveLua.RunString("set_by_hand = true"), "");
  GameEventLog::Reset();
  testing::internal::CaptureStdout();
  EXPECT_EQ(ReloadScriptsCommand(), "Scripts reloaded");
  DiscardCapturedStdout();
  EXPECT_FALSE(gActiveLua.Exists("set_by_hand"));
  EXPECT_TRUE(gActiveLua.Exists("GetScripts"));
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(0));
  GameEventLog::Reset();
}

}  // namespace
