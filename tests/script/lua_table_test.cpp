// The save-text reader: typed look-ups with defaults, strict conversions, keys and lists, values
// that cannot be indexed, and text written by the writer read back unchanged.
#include "script/lua_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <luabind/luabind.hpp>

#include "core/lua_table_writer.h"
#include "script/lua_object.h"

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

  LuaTable Global(const std::string& name) { return LuaTableOf(GetLuaGlobal(env, name)); }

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

TEST_F(LuaTableTest, AValueOfAnotherTypeIsThrownToTheLoader) {
  LuaTable t = Global("T");
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"int from digits", [&] { t.GetInt("digits", 0); }},
      {"int from false", [&] { t.GetInt("no", 0); }},
      {"float from text", [&] { t.GetFloat("s", 2.0f); }},
      {"string from a number", [&] { t.GetString("i", std::string()); }},
      {"bool from a number", [&] { t.GetBool("i", false); }},
      {"point from a table", [&] { t.GetPoint("sub", Point()); }},
      {"int list holding text", [&] { t.GetIntList("words"); }},
  };
  for (const auto& [what, read] : cases) EXPECT_THROW(read(), luabind::cast_failed) << what;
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
  EXPECT_THROW(saved.GetBool("flag", false), luabind::cast_failed);
}

}  // namespace
