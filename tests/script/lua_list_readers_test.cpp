// The readers of script lists of texts: order, the bail-out for a list that is not there, and
// failures (a value that is not a text, an error of the called function) reported instead of
// thrown.
#include "script/lua_list_readers.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/script_error_log.h"

namespace {

// Lua globals run into a fresh environment before each test, one for each outcome the readers must
// tell apart: a plain list, a list with a table in the middle, false, and functions that return a
// list, return nil, raise an error or return a list of the wrong things. Search does two jobs: it
// raises for "boom" and otherwise returns one text built from its argument.
const char kListScript[] = R"(
  Names = {"a", "b", "c"}
  Mixed = {"a", {}, "c"}
  Off = false
  function Squad(n) return {"Mech" .. n, "Tank" .. n} end
  function Nothing(n) return nil end
  function Boom(n) error("squad " .. n .. " exploded") end
  function Tables(n) return {{}} end
  function Search(text) if text == "boom" then error("no search") end return {text .. "_map"} end
  NotAFunction = 5
)";

class LuaListReadersTest : public testing::Test {
 protected:
  void SetUp() override {
    // Init returns true on failure, and RunString returns the error text, which is empty on
    // success.
    ASSERT_FALSE(env.Init());
    ASSERT_EQ(env.RunString(kListScript), "");
    // Taken after the script has run, so TearDown catches a reader that leaves values on the Lua
    // stack or pops too many, on the failure paths too.
    top = lua_gettop(env.L());
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(env.L()), top); }

  LuaEnv env;
  int top = 0;
};

TEST_F(LuaListReadersTest, ReadsTextsInOrder) {
  EXPECT_EQ(CallLuaFunctionStringList(env, "Names"), (std::vector<std::string>{"a", "b", "c"}));
  // The integer reaches the script as its argument: 3 gives "Mech" .. 3, so "Mech3" comes first.
  EXPECT_EQ(CallLuaStringListInt(env, "Squad", 3), (std::vector<std::string>{"Mech3", "Tank3"}));
  EXPECT_EQ(CallLuaStringList(env, "Search", "grass"), std::vector<std::string>{"grass_map"});
  EXPECT_TRUE(env.GetError().empty());
}

TEST_F(LuaListReadersTest, AMissingListBailsOutQuietly) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  struct Case {
    // Held as a callable so that the read happens inside the loop, after the capture of stdout has
    // begun.
    std::function<std::vector<std::string>()> read;
    const char* printed;
  };
  const Case cases[] = {
      {[&] { return CallLuaFunctionStringList(env, "Undefined"); },
       "Error: Undefined is not a valid Lua Object. Bailing now\n"},
      {[&] { return CallLuaFunctionStringList(env, "Off"); },
       "Error: Off is not a valid Lua Object. Bailing now\n"},
      {[&] { return CallLuaStringListInt(env, "Nothing", 1); },
       "Error: Nothing is not a valid Lua Object. Bailing now\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(c.read().empty()) << c.printed;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    // A list that is nil or false only prints its line; no error is stored in the environment.
    EXPECT_TRUE(env.GetError().empty()) << c.printed;
  }
}

// These once escaped the reader as exceptions and ended the frame.
TEST_F(LuaListReadersTest, FailuresAreReportedNotThrown) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  struct Case {
    std::function<std::vector<std::string>()> read;
    const char* error;
  };
  // One bad element empties the whole result: Mixed starts with the valid text "a", yet the list
  // must come back empty.
  const Case cases[] = {
      {[&] { return CallLuaFunctionStringList(env, "Mixed"); }, "Could not retrieve Mixed"},
      {[&] { return CallLuaStringListInt(env, "Boom", 2); }, "function Boom"},
      {[&] { return CallLuaStringListInt(env, "Tables", 2); }, "function Tables"},
      {[&] { return CallLuaStringListInt(env, "NotAFunction", 2); }, "function NotAFunction"},
      {[&] { return CallLuaStringList(env, "Search", "boom"); }, "function Search"},
  };
  for (const Case& c : cases) {
    // Without this, the error left by the case before could satisfy the checks below.
    env.ClearError();
    testing::internal::CaptureStdout();
    std::vector<std::string> list;
    EXPECT_NO_THROW(list = c.read()) << c.error;
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(list.empty()) << c.error;
    // This also proves the error is not empty, as the next check would pass for an empty text.
    EXPECT_NE(env.GetError().find(c.error), std::string::npos) << env.GetError();
    EXPECT_NE(printed.find(env.GetError()), std::string::npos) << printed;
  }
  // The cause reaches the log.
  env.ClearError();
  testing::internal::CaptureStdout();
  // The cases above look only for the function's name; here the script's own message, with the 7
  // passed in, must be printed as well.
  CallLuaStringListInt(env, "Boom", 7);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("squad 7 exploded"), std::string::npos);
}

}  // namespace
