// The save-text reader: typed look-ups with defaults, values of the wrong type said in the log,
// keys and lists, values that cannot be indexed, and text written by the writer read back
// unchanged.
#include "script/lua_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <luabind/luabind.hpp>

#include "core/lua_table_writer.h"
#include "script/lua_object.h"
#include "script/save_read.h"
#include "support/script_error_log.h"

namespace {

class LuaTableTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(env.Init());
    using namespace luabind;
    module(env.L())[class_<Point>("Point").def(constructor<int, int>())];
    ASSERT_EQ(env.RunString(R"(
      T = { i = 5, f = 1.5, s = "text", digits = "12", no = false, yes = true,
            p = Point(2, 3), list = {4, 9}, words = {4, "x"}, sub = { x = 1 }, n = 7 }
      Mixed = { 10, 20, x = 1 }
      Angry = setmetatable({}, { __index = function() error("no") end })
    )"),
              "");
    top = lua_gettop(env.L());
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(env.L()), top); }

  LuaTable Global(const std::string& name) { return LuaTable(env, name); }

  LuaEnv env;
  int top = 0;
};

TEST_F(LuaTableTest, TypedLookUpsGiveTheValueOrTheDefault) {
  LuaTable t = Global("T");
  EXPECT_EQ(t.GetInt("i", 0), 5);
  EXPECT_EQ(t.GetInt("missing", 3), 3);
  EXPECT_EQ(t.GetFloat("f", 0), 1.5f);
  EXPECT_EQ(t.GetString("s", std::string("d")), "text");
  EXPECT_STREQ(t.GetString("s", "d"), "text");
  EXPECT_STREQ(t.GetString("missing", "d"), "d");
  EXPECT_EQ(t.GetPoint("p", Point()), Point(2, 3));
  EXPECT_EQ(t.GetPoint("missing", Point(1, 1)), Point(1, 1));
  // False is a value, not an absence.
  EXPECT_FALSE(t.GetBool("no", true));
  EXPECT_TRUE(t.GetBool("yes", false));
  EXPECT_TRUE(t.GetBool("missing", true));
}

// A modder's string where a number belongs reads as the default, and the log names the table and
// the key, once.
TEST_F(LuaTableTest, AValueOfAnotherTypeReadsAsTheDefaultWithOneLineInTheLog) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const LuaTable t = Global("T");
  struct Case {
    std::function<bool()> readsTheDefault;
    const char* line;
  };
  const Case cases[] = {
      {[&] { return t.GetInt("digits", -1) == -1; },
       "Script error: T key digits: expected number, got string"},
      {[&] { return t.GetInt("no", -1) == -1; },
       "Script error: T key no: expected number, got boolean"},
      {[&] { return t.GetFloat("s", 2.0f) == 2.0f; },
       "Script error: T key s: expected number, got string"},
      {[&] { return t.GetString("i", std::string("d")) == "d"; },
       "Script error: T key i: expected string, got number"},
      {[&] { return t.GetBool("i", true); }, "Script error: T key i: expected boolean, got number"},
      {[&] { return t.GetPoint("sub", Point(7, 7)) == Point(7, 7); },
       "Script error: T key sub: expected Point, got table"},
      {[&] { return t.GetIntList("words").empty(); },
       "Script error: T key words[2]: expected number, got string"},
      {[&] { return t.GetTable("sub").GetString("x", std::string("d")) == "d"; },
       "Script error: T.sub key x: expected string, got number"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(c.readsTheDefault()) << c.line;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.line) + "\n");
    // The same read again (a table read every frame) adds nothing to the log.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(c.readsTheDefault()) << c.line;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}

// Read while a script runs (a binding reading the table it was given), the line names where.
TEST_F(LuaTableTest, AWrongTypeReadFromARunningScriptNamesItsFileAndLine) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  lua_register(env.L(), "ReadCost", [](lua_State* L) {
    lua_pushinteger(L, LuaTableOf(luabind::object(luabind::from_stack(L, 1))).GetInt("cost", 3));
    return 1;
  });
  testing::internal::CaptureStdout();
  EXPECT_EQ(env.RunString("local weapon = { cost = 'two' }\nassert(ReadCost(weapon) == 3)"), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Script error: a table key cost: expected number, got string ([string \"line\"]:2)\n");
}

// A save's blocks are outside input: a wrong type there makes the save damaged. The same in the
// scripts' own tables, read while a save loads, reads as the default and keeps the save.
TEST_F(LuaTableTest, OnlyAWrongTypeInASaveBlockDamagesTheSave) {
  // Without the bindings, which this program does not link, the game's scripts stop loading;
  // the state is all the test needs.
  testing::internal::CaptureStdout();
  gActiveLua.Init();
  DiscardCapturedStdout(true);
  ASSERT_EQ(gActiveLua.RunString("SaveBlockData = { money = 'x' } ScriptData = { cost = 'x' }"),
            "");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ReadSaveData("good", [] { LuaTable("ScriptData").GetInt("cost", 0); }));
  EXPECT_FALSE(
      ReadSaveData("bad", [] { LuaTable::SaveBlock("SaveBlockData").GetInt("money", 0); }));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Damaged save bad: a value of the wrong type (Script error: SaveBlockData key "
                     "money: expected number, got string)"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Damaged save good"), std::string::npos) << out;
}

TEST_F(LuaTableTest, KeysExistenceAndLists) {
  LuaTable t = Global("T");
  EXPECT_EQ(Global("Mixed").GetKeys(), (std::vector<std::string>{"x"}));
  EXPECT_EQ(t.GetKeys("sub"), (std::vector<std::string>{"x"}));
  EXPECT_EQ(t.GetTable("sub").GetInt("x", 0), 1);
  EXPECT_TRUE(t.Exists("yes"));
  EXPECT_FALSE(t.Exists("no"));
  EXPECT_FALSE(t.Exists("missing"));
  EXPECT_EQ(t.GetIntList("list"), (std::vector<int>{4, 9}));
  EXPECT_TRUE(t.GetIntList("missing").empty());
}

TEST_F(LuaTableTest, WhatCannotBeIndexedReadsAsAbsent) {
  const std::pair<const char*, LuaTable> tables[] = {
      {"unset global", Global("Nowhere")},
      {"number", Global("T").GetTable("n")},
      {"no value", LuaTable()},
      {"table of no value", LuaTable().GetTable("x")},
      {"index that raises", Global("Angry")},
      {"string", Global("T").GetTable("s")},
  };
  for (const auto& [what, t] : tables) {
    EXPECT_EQ(t.GetInt("x", 4), 4) << what;
    EXPECT_EQ(t.GetString("x", std::string("d")), "d") << what;
    EXPECT_TRUE(t.GetKeys().empty()) << what;
    EXPECT_TRUE(t.GetKeys("x").empty()) << what;
    EXPECT_TRUE(t.GetIntList("x").empty()) << what;
    EXPECT_FALSE(t.Exists("x")) << what;
    EXPECT_EQ(t.GetTable("x").GetInt("y", 6), 6) << what;
  }
  EXPECT_TRUE(Global("T").GetIntList("n").empty());  // a number where a list belongs
}

TEST_F(LuaTableTest, GlobalNamesReadTheGameEnvironment) {
  LuaTable t("NoSuchGlobal");
  EXPECT_EQ(t.GetName(), "NoSuchGlobal");
  EXPECT_EQ(t.GetInt("x", 2), 2);
}

// Strings were written escaping only the double quote: a backslash or line break in a name gave
// a file that read back differently or did not load at all.
TEST_F(LuaTableTest, WrittenTextReadsBackUnchanged) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const std::string texts[] = {
      "plain",
      "quote \" inside",
      "back\\slash\\",
      "line\nbreak",
      "carriage\rreturn",
      std::string("nul\0"
                  "9",
                  5),
      "\\n is not a break",
      "trailing \\",
      "tab\tand \x01",
  };
  LuaTableWriter w;
  w.OpenTable("Saved");
  for (size_t i = 0; i < std::size(texts); ++i) w.WriteString("k" + std::to_string(i), texts[i]);
  w.WriteStringList("all", {texts[1], texts[3]});
  w.WriteFloat("f", 0.1f);
  w.WritePoint("p", Point(-1, 3));
  w.WriteValue("flag", true);
  w.CloseTable();
  ASSERT_EQ(env.RunString(w.GetText()), "") << w.GetText();

  LuaTable saved = Global("Saved");
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(saved.GetString("k" + std::to_string(i), std::string("?")), texts[i]) << i;
  EXPECT_EQ(saved.GetFloat("f", 0), 0.1f);
  EXPECT_EQ(saved.GetPoint("p", Point()), Point(-1, 3));
  // A bool written through the stream form is a number: it reads back only as an integer.
  EXPECT_EQ(saved.GetInt("flag", 0), 1);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(saved.GetBool("flag", true));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Script error: Saved key flag: expected boolean, got number\n");
}

}  // namespace
