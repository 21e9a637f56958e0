// Save text runs as data: in an environment of its own, without the standard libraries, and
// never as a precompiled chunk. A file that tries to reach further loads nothing.
#include "script/save_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <filesystem>
#include <limits>
#include <luabind/luabind.hpp>
#include <sstream>

#include "app/file_helper.h"
#include "app/user_folder_fixture.h"
#include "core/lua_table_writer.h"
#include "script/lua_env.h"
#include "script/lua_object.h"
#include "support/script_error_log.h"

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
  std::string Run(const std::string& text, bool& ok, LuaTable& globals,
                  const SaveTextBudget& budget = SaveTextBudget()) {
    std::string path = user + "save.lua";
    EXPECT_TRUE(WriteTextFile(path, text));
    testing::internal::CaptureStdout();
    ok = RunSaveText(env, path, globals, SaveTextConstructors(), budget);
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
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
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

// Texts that once crashed, hung or exhausted the process. Each now loads as a damaged save: no
// values, a "LoadFile Error:" line, the file left in place, and the state as it was.
TEST_F(SaveTextTest, HostileTextsLoadAsDamagedSaves) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  struct Case {
    const char* text;
    const char* message;  // part of the error
  };
  const Case cases[] = {
      // the class and its operators are out of reach
      {"Point.__init(1)", "attempt to index"},
      {"Point.__init(\"a\", 2, 3)", "attempt to index"},
      {"Point.x = 1", "attempt to index"},
      {"Point.__init = 5", "attempt to index"},
      {"x = 1 / Point(0, 2)", "arithmetic"},
      {"x = \"a\" .. Point(0, 2)", "concatenate"},
      {"x = 2 ^ Point(0, 2)", "arithmetic"},
      {"x = 1 % Point(0, 2)", "arithmetic"},
      {"x = Point(2147483647, 0) + Point(1, 0)", "arithmetic"},
      {"x = Point() - Point(0, 2)", "Point takes 2 numbers"},
      {"x = Point(0, 2) * -2147483648", "arithmetic"},
      {"x = Point(1, 2).x", "attempt to index"},
      // the constructor takes two numbers in the int range
      {"x = Point(1)", "Point takes 2 numbers"},
      {"x = Point(1, 2, 3)", "Point takes 2 numbers"},
      {"x = Point(\"1\", 2)", "Point takes 2 numbers"},
      {"x = Point(1, {})", "Point takes 2 numbers"},
      {"x = Point(2147483648, 0)", "out of range"},
      {"x = Point(0, -1e300)", "out of range"},
      {"x = Point(0/0, 0)", "out of range"},
      // endless runs
      {"while true do end", "budget of 10000000 instructions"},
      {"repeat until false", "budget of 10000000 instructions"},
      {"for i = 1, 1e308 do end", "budget of 10000000 instructions"},
      {"local function f() return f() end f()", "budget of 10000000 instructions"},
      // memory
      {"local s = \"x\" for i = 1, 40 do s = s .. s end", "needs more than 64 MB of memory"},
      {"t = {} for i = 1, 1e8 do t[i] = i end", "needs more than 64 MB of memory"},
      {"t = {} for i = 1, 1e8 do t[i] = {} end", "needs more than 64 MB of memory"},
      // work that grows with the square of a length: each step copies the whole string
      {"local s = \"\" while true do s = s .. \"x\" end", "allocates more than 256 MB in all"},
      // work that allocates nothing: comparing two long strings
      {"local s = \"x\" for i = 1, 23 do s = s .. s end local t = s .. \"y\" while s < t do end",
       "units of work on strings"},
      // and reading a number from a long string
      {"local s = \"1\" for i = 1, 20 do s = s .. s end while s + 1 do end",
       "units of work on strings"},
  };
  lua_State* L = env.L();
  void* allocatorData = nullptr;
  const lua_Alloc allocator = lua_getallocf(L, &allocatorData);
  const int memoryBefore = env.GetMemoryUse();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bool ok = true;
    LuaTable globals;
    std::string printed = Run(c.text, ok, globals, SaveTextBudget());
    EXPECT_FALSE(ok);
    EXPECT_EQ(printed.rfind("LoadFile Error: ", 0), 0u) << printed;
    EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    EXPECT_FALSE(globals.Exists("x"));
    EXPECT_FALSE(globals.Exists("t"));
    EXPECT_TRUE(PathExists(user + "save.lua"));
    EXPECT_EQ(env.GetError().rfind("Lua Error: ", 0), 0u);

    void* data = nullptr;
    EXPECT_EQ(lua_getallocf(L, &data), allocator);
    EXPECT_EQ(data, allocatorData);
    EXPECT_EQ(lua_gethook(L), nullptr);
    EXPECT_LT(env.GetMemoryUse(), memoryBefore + 1024);
  }
  // The class table is as it was, and scripts still have their string methods.
  EXPECT_EQ(env.RunString("assert(type(Point.__init) ~= \"number\" and Point(3, 4))"), "");
  EXPECT_EQ(env.RunString("assert((\"x\"):rep(2) == \"xx\")"), "");
}

// The budget is far above what a real save needs, and it holds exactly where it is set.
TEST_F(SaveTextTest, BudgetOfInstructionsAndMemory) {
  std::string big = "Data = {\n";
  for (int i = 0; i < 20000; ++i) {
    big += "[\"u" + std::to_string(i) + "\"] = {[\"id\"] = " + std::to_string(i) +
           ", [\"name\"] = \"unit " + std::to_string(i) + "\", [\"pos\"] = Point(" +
           std::to_string(i % 8) + "," + std::to_string(-i) +
           "), [\"list\"] = {1, 2, 3, 4, }, },\n";
  }
  big += "}\n";
  bool ok = false;
  LuaTable globals;
  Run(big, ok, globals, SaveTextBudget());
  ASSERT_TRUE(ok);
  EXPECT_EQ(globals.GetTable("Data").GetTable("u19999").GetPoint("pos", Point()), Point(7, -19999));

  const std::string path = user + "save.lua";
  struct Case {
    const char* text;
    bool loads;
  };
  const Case cases[] = {
      {"n = 0 for i = 1, 200 do n = n + i end", true},
      {"n = 0 for i = 1, 2000 do n = n + i end", false},
      {"local s = \"0123456789abcdef\" for i = 1, 12 do s = s .. s end n = 1", true},
      {"local s = \"0123456789abcdef\" for i = 1, 16 do s = s .. s end n = 1", false},
  };
  const SaveTextBudget tight{5000, 1u << 20, 256u << 20};
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteTextFile(path, c.text));
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunSaveText(env, path, globals, SaveTextConstructors(), tight), c.loads) << c.text;
    DiscardCapturedStdout(!c.loads);
  }
}

// A file larger than the budget is refused before it is read; it stays where it is.
TEST_F(SaveTextTest, FilesLargerThanTheBudgetAreNotRead) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const std::string path = user + "save.lua";
  const SaveTextBudget small{5000, 1u << 20};
  for (const std::size_t size : {std::size_t{1} << 20, (std::size_t{1} << 20) + 1}) {
    SCOPED_TRACE(size);
    std::string text = "n = 1 --";
    text.resize(size, 'x');
    ASSERT_TRUE(WriteTextFile(path, text));
    LuaTable globals;
    testing::internal::CaptureStdout();
    const bool ok = RunSaveText(env, path, globals, SaveTextConstructors(), small);
    const std::string printed = WithoutCacheLines(testing::internal::GetCapturedStdout());
    if (size == std::size_t{1} << 20) {
      EXPECT_TRUE(ok) << printed;
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(printed, "LoadFile Error: " + path + ": save file larger than its budget of 1 MB\n");
    EXPECT_TRUE(PathExists(path));
  }
}

TEST_F(SaveTextTest, PrecompiledChunksAreRefusedUnread) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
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
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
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

// A constructor may take strings at fixed places: they reach it whole, embedded zeros and all,
// while a value of another type at any place refuses the text.
TEST_F(SaveTextTest, ConstructorsWithStringsGetThemWhole) {
  static std::string built;
  const SaveTextConstructor kNamed[] = {
      {"Named", 3, true, nullptr, "sns",
       [](lua_State* L, const double* values, const std::string_view* texts) {
         built = std::string(texts[0]) + "|" + std::to_string(static_cast<int>(values[1])) + "|" +
                 std::string(texts[2]);
         lua_pushinteger(L, static_cast<lua_Integer>(built.size()));
       },
       nullptr},
  };
  lua_State* L = env.L();
  struct Case {
    const char* text;
    std::string built;  // empty: refused
  } cases[] = {
      {"v = Named('a', 2.7, \"b\\0c\")", std::string("a|2|b\0c", 7)},
      {"v = Named('', -1, 'x')", "|-1|x"},
      {"v = Named(1, 2, 'b')", ""},
      {"v = Named('a', '2', 'b')", ""},
      {"v = Named('a', 2)", ""},
      {"v = Named('a', 2, {})", ""},
  };
  for (const Case& c : cases) {
    built.clear();
    std::string error;
    const bool loaded = RunSandboxedSaveText(L, c.text, "=named", kNamed, SaveTextBudget(), error);
    EXPECT_EQ(loaded, !c.built.empty()) << c.text << ": " << error;
    EXPECT_EQ(built, c.built) << c.text;
    if (loaded) {
      lua_getfield(L, -1, "v");
      EXPECT_EQ(lua_tointeger(L, -1), static_cast<lua_Integer>(c.built.size()));
      lua_pop(L, 2);
    } else {
      EXPECT_NE(error.find("Named takes 3 arguments of fixed types"), std::string::npos) << error;
    }
  }
}

// A table constructor gets a copy of its one table: named texts, numbers and booleans only;
// anything else, and a call without exactly one table, refuses the text.
TEST_F(SaveTextTest, TableConstructorsGetACopyOfPlainNamedValues) {
  static std::string built;
  const SaveTextConstructor kTabled[] = {
      {"Make", 1, false, nullptr, nullptr, nullptr,
       [](lua_State* L, int table) {
         lua_getfield(L, table, "name");
         lua_getfield(L, table, "n");
         lua_getfield(L, table, "on");
         built = std::string(lua_tostring(L, -3) ? lua_tostring(L, -3) : "-") + "|" +
                 std::to_string(lua_tointeger(L, -2)) + "|" + (lua_toboolean(L, -1) ? "t" : "f");
         lua_pop(L, 3);
         lua_pushinteger(L, 7);
       }},
  };
  lua_State* L = env.L();
  struct Case {
    const char* text;
    const char* built;  // empty: refused
  } cases[] = {
      {"v = Make({name = 'a\"b', n = -3, on = true,})", "a\"b|-3|t"},
      {"t = {n = 1} v = Make(t) t.n = 2", "-|1|f"},
      {"v = Make({})", "-|0|f"},
      {"v = Make({1})", ""},
      {"v = Make({x = {}})", ""},
      {"v = Make({x = Make({})})", ""},
      {"v = Make('a')", ""},
      {"v = Make({}, {})", ""},
  };
  for (const Case& c : cases) {
    built.clear();
    std::string error;
    const bool loaded =
        RunSandboxedSaveText(L, c.text, "=tabled", kTabled, SaveTextBudget(), error);
    EXPECT_EQ(loaded, c.built[0] != 0) << c.text << ": " << error;
    EXPECT_EQ(built, c.built) << c.text;
    if (loaded) {
      lua_getfield(L, -1, "v");
      EXPECT_EQ(lua_tointeger(L, -1), 7) << c.text;
      lua_pop(L, 2);
    }
    EXPECT_EQ(lua_gettop(L), 0) << c.text;
  }
}

}  // namespace

namespace {

// The keys a writer met in the wild: any text a script or an edited file can name a zone or
// a setting with.
const std::vector<std::string> kHostileKeys = {"plain",
                                               "a\"b",
                                               "back\\slash",
                                               "ends\\",
                                               "line\nbreak",
                                               "close]]",
                                               "]]\"..os.exit()..\"",
                                               "[[",
                                               "\r",
                                               std::string("nul\0byte", 8),
                                               "--comment",
                                               "",
                                               "\\\""};

}  // namespace

TEST_F(SaveTextTest, KeysWithQuotesBackslashesLineBreaksAndBracketsReadBack) {
  LuaTableWriter w;
  w.OpenTable("Data");
  w.OpenTable("ints");
  for (std::size_t i = 0; i < kHostileKeys.size(); ++i)
    if (!kHostileKeys[i].empty()) w.WriteInt(kHostileKeys[i], static_cast<int>(i));
  w.CloseTable();
  w.OpenTable("texts");
  for (const std::string& key : kHostileKeys)
    if (!key.empty()) w.WriteString(key, key);
  w.CloseTable();
  w.OpenTable("lists");
  for (const std::string& key : kHostileKeys)
    if (!key.empty()) w.WriteStringList(key, {key, key});
  w.CloseTable();
  w.CloseTable();

  bool ok = false;
  LuaTable globals;
  const std::string printed = Run(w.GetText(), ok, globals);
  ASSERT_TRUE(ok) << printed << w.GetText();
  const LuaTable data = globals.GetTable("Data");
  for (std::size_t i = 0; i < kHostileKeys.size(); ++i) {
    const std::string& key = kHostileKeys[i];
    if (key.empty()) continue;
    EXPECT_EQ(data.GetTable("ints").GetInt(key, -1), static_cast<int>(i)) << key;
    EXPECT_EQ(data.GetTable("texts").GetString(key, std::string("?")), key) << key;
    const luabind::object listed = LuaObjectOf(data.GetTable("lists").GetTable(key));
    ASSERT_EQ(luabind::type(listed), LUA_TTABLE) << key;
    for (int n = 1; n <= 2; ++n)
      EXPECT_EQ(luabind::object_cast<std::string>(listed[n]), key) << key;
  }
  // Exactly the keys written, none split into others.
  std::vector<std::string> keys = data.GetKeys("texts");
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> expected;
  for (const std::string& key : kHostileKeys)
    if (!key.empty()) expected.push_back(key);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
}

TEST_F(SaveTextTest, FloatsThatAreNotFiniteAreWrittenAsNumbersThatLoad) {
  struct Case {
    float value;
    float expected;
  };
  const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        {-std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        {std::numeric_limits<float>::infinity(), FLT_MAX},
                        {-std::numeric_limits<float>::infinity(), -FLT_MAX},
                        {static_cast<float>(-1e300), -FLT_MAX},
                        {1.5f, 1.5f}};
  for (const Case& c : cases) {
    LuaTableWriter w;
    w.OpenTable("Data");
    w.WriteFloat("f", c.value);
    w.CloseTable();
    w.WriteFloat("top", c.value);
    bool ok = false;
    LuaTable globals;
    const std::string printed = Run(w.GetText(), ok, globals);
    ASSERT_TRUE(ok) << w.GetText() << printed;
    EXPECT_EQ(globals.GetTable("Data").GetFloat("f", -1.0f), c.expected) << w.GetText();
    EXPECT_EQ(globals.GetFloat("top", -1.0f), c.expected) << w.GetText();
  }
}
