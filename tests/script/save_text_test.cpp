// Save text runs as data: in an environment of its own, without the standard libraries, and
// never as a precompiled chunk. A file that tries to reach further loads nothing.
#include "script/save_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <luabind/luabind.hpp>
#include <sstream>

#include "app/file_helper.h"
#include "app/user_folder_fixture.h"
#include "script/lua_env.h"

namespace {

// The save-game cache logs each of its operations; these tests look at the other lines.
std::string WithoutCacheLines(const std::string& text) {
  std::string out, line;
  std::istringstream in(text);
  while (std::getline(in, line))
    if (line.rfind("Save game cache: ", 0) != 0) out += line + "\n";
  return out;
}

class SaveTextTest : public UserFolderTest {
 protected:
  void SetUp() override {
    UserFolderTest::SetUp();
    ASSERT_FALSE(env.Init());
    using namespace luabind;
    module(env.L())[class_<Point>("Point").def(constructor<int, int>())];
    marker = MakeTempDir("marker") + "/touched";
    top = lua_gettop(env.L());
  }
  void TearDown() override {
    EXPECT_EQ(lua_gettop(env.L()), top);
    UserFolderTest::TearDown();
  }

  // Saves the text in the user folder, runs it as save text; returns what it printed.
  std::string Run(const std::string& text, bool& ok, LuaTable& globals) {
    std::string path = user + "save.lua";
    EXPECT_TRUE(WriteTextFile(path, text));
    testing::internal::CaptureStdout();
    ok = RunSaveText(env, path, globals);
    return WithoutCacheLines(testing::internal::GetCapturedStdout());
  }

  LuaEnv env;
  std::string marker;
  int top = 0;
};

TEST_F(SaveTextTest, ValuesAndConstructorsLoadIntoTheirOwnEnvironment) {
  bool ok = false;
  LuaTable globals;
  Run("Settings = { a = 1, p = Point(2, 3) }\nlast = \"x\" .. 'y'\n", ok, globals);
  ASSERT_TRUE(ok);
  EXPECT_EQ(globals.GetTable("Settings").GetInt("a", 0), 1);
  EXPECT_EQ(globals.GetTable("Settings").GetPoint("p", Point()), Point(2, 3));
  EXPECT_EQ(globals.GetString("last", std::string()), "xy");
  // The state's own globals are untouched.
  EXPECT_FALSE(env.Exists("Settings"));
}

TEST_F(SaveTextTest, FilesThatReachForMoreLoadNothingAndRunNothing) {
  const std::string m = "\"" + marker + "\"";
  const std::string texts[] = {
      "Settings = { a = 1 }\nos.execute(\"touch " + marker + "\")",
      "Settings = { a = io.open(" + m + ", \"w\") }",
      "require(\"os\").execute(\"touch " + marker + "\")",
      "loadstring(\"os.execute('touch " + marker + "')\")()",
      "dofile(" + m + ")",
      "Settings = { a = (\"x\"):rep(3) }",
      "Settings = { a = getmetatable(\"\") }",
      "Settings = { a = _G.os }",
      "setfenv(1, {})",
      "Settings = { a = string.rep(\"x\", 3) }",
  };
  for (const std::string& text : texts) {
    bool ok = true;
    LuaTable globals;
    std::string printed = Run(text, ok, globals);
    EXPECT_FALSE(ok) << text;
    EXPECT_EQ(printed.rfind("LoadFile Error: ", 0), 0u) << text << "\n" << printed;
    EXPECT_FALSE(globals.Exists("Settings")) << text;
    EXPECT_FALSE(std::filesystem::exists(marker)) << text;
    EXPECT_EQ(env.GetError().rfind("Lua Error: ", 0), 0u) << text;
  }
  // The state's string methods are back once save text is done.
  EXPECT_EQ(env.RunString("assert((\"x\"):rep(2) == \"xx\")"), "");
}

TEST_F(SaveTextTest, PrecompiledChunksAreRefusedUnread) {
  // A chunk that would create the marker, compiled by this state.
  lua_State* L = env.L();
  std::string source = "Settings = { a = 1 } io.open(\"" + marker + "\", \"w\")";
  ASSERT_EQ(luaL_loadstring(L, source.c_str()), 0);
  std::string bytecode;
  lua_dump(
      L,
      [](lua_State*, const void* p, size_t size, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
        return 0;
      },
      &bytecode);
  lua_pop(L, 1);
  ASSERT_EQ(bytecode[0], '\033');

  bool ok = true;
  LuaTable globals;
  std::string printed = Run(bytecode, ok, globals);
  EXPECT_FALSE(ok);
  EXPECT_NE(printed.find("precompiled chunk refused"), std::string::npos) << printed;
  EXPECT_FALSE(globals.Exists("Settings"));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(SaveTextTest, MissingAndBrokenFiles) {
  LuaTable globals;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(RunSaveText(env, user + "absent.lua", globals));
  EXPECT_EQ(WithoutCacheLines(testing::internal::GetCapturedStdout()),
            user + "absent.lua doesn't exist!\n");

  bool ok = true;
  std::string printed = Run("Settings = { a = 1\n", ok, globals);
  EXPECT_FALSE(ok);
  EXPECT_NE(printed.find("save.lua:2:"), std::string::npos) << printed;
  EXPECT_NE(env.GetError().find("Check if you're missing a closing or opening brace"),
            std::string::npos);
}

}  // namespace
