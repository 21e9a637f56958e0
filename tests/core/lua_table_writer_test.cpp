// The save-text writer: the exact bytes of every write, at the top level and inside tables.
#include "core/lua_table_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A list ends its own line, while a plain value inside a table does not: the caller adds the break
// with NewLine. That is why "name" and the closing brace share a line.
TEST(LuaTableWriter, WorkedExampleByteForByte) {
  LuaTableWriter w;
  w.OpenTable("Data");
  w.NewLine();
  w.WriteInt("a", 1);
  w.NewLine();
  w.WriteIntList("list", {4, 9});
  w.WriteString("name", "A\"B");
  w.CloseTable();
  EXPECT_EQ(w.GetText(),
            "Data = {\n"
            "[\"a\"] = 1, \n"
            "[\"list\"] = {4, 9, },\n"
            "[\"name\"] = \"A\\\"B\", }\n");
  // Each opened table has been closed again, so the next write would take the top-level form.
  EXPECT_EQ(w.GetDepth(), 0);
}

// At depth 0 a write is a Lua assignment that ends its line; inside a table the key goes into
// brackets and quotes and a comma follows the value. An empty key leaves out the name and the
// equals sign in both places.
TEST(LuaTableWriter, EachWriteAtTheTopAndInsideATable) {
  struct Case {
    const char* what;
    std::function<void(LuaTableWriter&)> write;
    std::string top;     // written at depth 0
    std::string inside;  // written inside an open table
  };
  // WriteBool spells the word, while WriteValue prints a bool as a number, so true becomes 1.
  // Floats have six decimals, however large they are.
  const Case cases[] = {
      {"int", [](auto& w) { w.WriteInt("x", 5); }, "x = 5 \n", "[\"x\"] = 5, "},
      {"negative int", [](auto& w) { w.WriteInt("x", -12); }, "x = -12 \n", "[\"x\"] = -12, "},
      {"float", [](auto& w) { w.WriteFloat("f", 0.1f); }, "f = 0.100000 \n",
       "[\"f\"] = 0.100000, "},
      {"large float", [](auto& w) { w.WriteFloat("f", 100000.0f); }, "f = 100000.000000 \n",
       "[\"f\"] = 100000.000000, "},
      {"negative float", [](auto& w) { w.WriteFloat("f", -0.5f); }, "f = -0.500000 \n",
       "[\"f\"] = -0.500000, "},
      {"bool", [](auto& w) { w.WriteBool("b", false); }, "b = false \n", "[\"b\"] = false, "},
      {"point", [](auto& w) { w.WritePoint("p", Point(-1, 3)); }, "p = Point(-1,3) \n",
       "[\"p\"] = Point(-1,3), "},
      {"raw text", [](auto& w) { w.WriteValue("v", std::string("Foo(1, 2)")); }, "v = Foo(1, 2) \n",
       "[\"v\"] = Foo(1, 2), "},
      {"bool by stream", [](auto& w) { w.WriteValue("v", true); }, "v = 1 \n", "[\"v\"] = 1, "},
      {"unsigned by stream", [](auto& w) { w.WriteValue("v", 4000000000u); }, "v = 4000000000 \n",
       "[\"v\"] = 4000000000, "},
      {"no key", [](auto& w) { w.WriteInt("", 7); }, "7 \n", "7, "},
      {"empty list", [](auto& w) { w.WriteIntList("l", {}); }, "l = {}\n", "[\"l\"] = {},\n"},
      {"string list",
       [](auto& w) {
         w.WriteStringList("s", {"a", "b"});
       },
       "s = {\"a\", \"b\", }\n", "[\"s\"] = {\"a\", \"b\", },\n"},
      {"anonymous table",
       [](auto& w) {
         w.OpenTable("");
         w.CloseTable();
       },
       "{}\n", "{},\n"},
  };
  for (const Case& c : cases) {
    LuaTableWriter top;
    c.write(top);
    EXPECT_EQ(top.GetText(), c.top) << c.what;

    // A separate writer whose table is left open, so the expected text is just the opening "T = {"
    // and the write itself.
    LuaTableWriter inside;
    inside.OpenTable("T");
    c.write(inside);
    EXPECT_EQ(inside.GetText(), "T = {" + c.inside) << c.what;
  }
}

TEST(LuaTableWriter, NewLineAndIndentAddOneCharacterEach) {
  LuaTableWriter w;
  // The tab is written even at depth 0: the caller decides on indentation, not the depth.
  w.Indent();
  w.NewLine();
  EXPECT_EQ(w.GetText(), "\t\n");
}

// A quote alone was once the only character escaped: a backslash, line break, carriage return
// or NUL in a profile name gave a file that read back differently or not at all.
TEST(LuaTableWriter, StringsAreEscapedAsLuaQuotesThem) {
  // A line break becomes a backslash followed by a real line break. NUL is written with three
  // digits, since Lua reads up to three after a backslash: "\07" would swallow the 7 that follows.
  // The explicit length of 5 keeps the text from ending at the NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"A\"B", "\"A\\\"B\""},
      {"C:\\saves\\", "\"C:\\\\saves\\\\\""},
      {"two\nlines", "\"two\\\nlines\""},
      {"cr\r", "\"cr\\r\""},
      {std::string("nul\0"
                   "7",
                   5),
       "\"nul\\0007\""},
      {"", "\"\""},
  };
  for (const auto& [text, quoted] : cases) {
    EXPECT_EQ(QuoteLuaString(text), quoted);
    LuaTableWriter w;
    // WriteString must give the same quoting as QuoteLuaString, with only the key and line ending
    // around it.
    w.WriteString("k", text);
    EXPECT_EQ(w.GetText(), "k = " + quoted + " \n");
  }
}

}  // namespace
