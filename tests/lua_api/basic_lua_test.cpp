/*
 * Checks the Lua bindings that a plain environment carries: the small value types, the constants
 * and the utility functions. The fixture builds a new environment for each test, and most tests
 * list short Lua statements that must return true, so a failure names the exact snippet. Other
 * tests go the opposite way and demand a Lua error, from misuse, from a C++ exception or from save
 * text run apart from the bindings. The later checks in those tests show that the environment
 * still works afterwards.
 */
#include "support/basic_lua.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <luabind/luabind.hpp>
#include <stdexcept>
#include <string>

#include "app/file_helper.h"
#include "devtools/console.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"
#include "script/save_text.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "support/tests_dir.h"
#include "ui/mouse.h"

namespace {

// A plain environment with the basic registrations, as every environment of the game has.
class BasicLua : public testing::Test {
 protected:
  // The registrations go in before Init, which creates the state the tests use. Init returns false
  // on success, the opposite of Restart below.
  void SetUp() override {
    InstallBasicLua();
    ASSERT_FALSE(env.Init());
  }
  void TearDown() override { ResetEngineLinks(); }

  // Runs the Lua statements and asserts that the last one returned true.
  void ExpectTrue(const std::string& code) {
    // The snippet becomes a function body, so it may declare locals but needs its own return:
    // without one the call yields nothing and assert fails. RunString gives an empty string on
    // success and the error text otherwise.
    EXPECT_EQ(env.RunString("assert((function() " + code + " end)())"), "") << code;
  }

  LuaEnv env;
};

// The basic classes, which every environment (maps included) has, refuse non-objects with Lua
// errors: their __init, and their operators with a non-object on the left.
TEST_F(BasicLua, BoundClassesRaiseErrorsForNonObjects) {
  // Output is captured around both loads because the check scripts must also stay silent. The &&
  // skips the second script when the first fails, so GetError then describes the first.
  testing::internal::CaptureStdout();
  const bool ran = env.LoadFile(TestsPath("/lua_api/check_helpers.lua"), true) &&
                   env.LoadFile(TestsPath("/lua_api/bound_classes_check.lua"), true);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(ran) << env.GetError();
  EXPECT_EQ(out, "");
  // The fallback of 0 makes the test fail if the script never set its count, so a check that
  // visited no classes cannot pass.
  EXPECT_GE(env.GetInt("BOUND_CLASSES_SEEN", 0), 4);
}

TEST_F(BasicLua, PointOperators) {
  // Lua has no metamethod of its own for ~=; it negates the result of ==, so both comparisons
  // exercise the same bound operator.
  const char* cases[] = {
      "local p = Point(3, -2) * 2 return p.x == 6 and p.y == -4",
      "local p = Point(1, 1) - Point(4, 5) return p.x == -3 and p.y == -4",
      "local p = Point(1, 2) + Point(3, 4) return p.x == 4 and p.y == 6",
      "local p = Point(1, 1) - Point(1, 1) return p == Point(0, 0)",
      "return Point(2, 3) == Point(2, 3)",
      "return Point(2, 3) ~= Point(3, 2)",
      // the product is formed in single precision: 16777217 is not a float
      "local p = Point(16777217, -3) * 1 return p.x == 16777216 and p.y == -3",
      "local p = Point(-7, 5) * 0 return p.x == 0 and p.y == 0",
  };
  for (const char* code : cases) ExpectTrue(code);
}

// Sums and differences wrap around, while products and distances stop at the end of the int range.
// Point() holds -2147483647 on both axes, so subtracting 2 gives -2147483649, which wraps to
// 2147483647. Doubling -2147483647 would pass the lower end and stops at -2147483648 instead.
TEST_F(BasicLua, PointOperatorsWrapOrStopInsteadOfOverflowing) {
  const char* cases[] = {
      "local p = Point(2147483647, 0) + Point(1, 0) return p.x == -2147483648 and p.y == 0",
      "local p = Point() - Point(0, 2) return p.x == -2147483647 and p.y == 2147483647",
      "local p = Point(0, 2) * -2147483648 return p.x == 0 and p.y == -2147483648",
      "local p = Point(-2147483647, 3) * 2 return p.x == -2147483648 and p.y == 6",
      "return Point():Manhattan(Point(5, 5)) == 2147483647",
  };
  for (const char* code : cases) ExpectTrue(code);
}

// Save text read while every binding is in place (a profile, a run, settings read again): the
// bound classes stay out of its reach, its Point values come back as the bound class, and a
// text that runs without end fails on its budget.
TEST_F(BasicLua, SaveTextReachesNoBindingAndKeepsItsBudget) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const std::string path = MakeTempDir("save_text") + "/save.lua";
  // Writes the text over the same file, runs it as save text and returns whether it succeeded,
  // with the results left in globals. The file is closed before the run so that the buffered text
  // is on disk.
  auto run = [&](const std::string& text, LuaTable& globals) {
    FILE* f = fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    fputs(text.c_str(), f);
    fclose(f);
    testing::internal::CaptureStdout();
    const bool ok = RunSaveText(env, path, globals);
    const std::string printed = testing::internal::GetCapturedStdout();
    // rfind with position 0 tests for a prefix. On success the prefix is empty and matches
    // anything, so it is the next check that rules out a printed error.
    EXPECT_EQ(printed.rfind(ok ? "" : "LoadFile Error: ", 0), 0u) << text << "\n" << printed;
    EXPECT_EQ(ScriptErrorIn(printed).empty(), ok) << text << "\n" << printed;
    return ok;
  };
  // The Point sum and product here both succeed on the bound class, in the overflow test above, so
  // their failure shows that save text gets a different Point. The last text would double a string
  // 40 times, to 2^40 bytes, in very few steps, so counting steps alone would not stop it.
  const char* hostile[] = {
      "Point.__init(1)",
      "Point.__init(\"a\", 2, 3)",
      "x = 1 / Point(0, 2)",
      "x = \"a\" .. Point(0, 2)",
      "x = 2 ^ Point(0, 2)",
      "x = 1 % Point(0, 2)",
      "x = Point(2147483647, 0) + Point(1, 0)",
      "x = Point(0, 2) * -2147483648",
      "Point.x = 1",
      "Point.__init = 5",
      "x = Rect2D(1, 2, 3, 4)",
      "x = GL_Color(1, 2, 3)",
      "ConsolePrint(\"x\")",
      "while true do end",
      "local s = \"x\" for i = 1, 40 do s = s .. s end",
  };
  for (const char* text : hostile) {
    LuaTable globals;
    EXPECT_FALSE(run(text, globals)) << text;
  }
  LuaTable globals;
  // Runs in the same environment after all the failing texts, so it also shows that they left it
  // usable. Point(-3, 7) differs from the fallback Point(), so a missing entry cannot pass.
  ASSERT_TRUE(run("Data = { [\"pos\"] = Point(-3,7), [\"list\"] = { Point(1,2), }, }", globals));
  EXPECT_EQ(globals.GetTable("Data").GetPoint("pos", Point()), Point(-3, 7));
  // The trailing Point.__init is returned as the value, and assert accepts it because it is
  // neither nil nor false.
  ExpectTrue("local p = Point(3, 4) + Point(1, 1) return p.x == 4 and p.y == 5 and Point.__init");
}

// Point(a) makes an independent copy: setting b.x to 9 leaves a.x at 1. A default Point is far
// from the origin, so it can't be mistaken for Point(0, 0).
TEST_F(BasicLua, PointConstructorsAndMethods) {
  const char* cases[] = {
      "local p = Point() return p.x == -2147483647 and p.y == -2147483647 and p ~= Point(0, 0)",
      "local a = Point(1, 2) local b = Point(a) b.x = 9 return a.x == 1 and b.x == 9 and b.y == 2",
      "local p = Point(1, 2) p.y = -8 return p.y == -8",
      "return Point(0, 0):Manhattan(Point(-3, 4)) == 7",
      "return Point(1, -2):GetString() == 'Point( 1, -2 )'",
      "return Point(1, -2):GetLuaString() == 'Point( 1, -2 )'",
  };
  for (const char* code : cases) ExpectTrue(code);
}

TEST_F(BasicLua, Rect2DConstructors) {
  const char* cases[] = {
      "local r = Rect2D() return r.x == -1 and r.y == -1 and r.w == -1 and r.h == -1",
      "local r = Rect2D(1, 2, 3, 4) return r.x == 1 and r.y == 2 and r.w == 3 and r.h == 4",
      "local r = Rect2D(Point(1, 2), Point(3, 4)) return r.x == 1 and r.y == 2 and r.w == 3 and "
      "r.h == 4",
      "local r = Rect2D(Point(1, 2), 3, 4) return r.x == 1 and r.y == 2 and r.w == 3 and r.h == 4",
      "local a = Rect2D(1, 2, 3, 4) local b = Rect2D(a) b.w = 30 return a.w == 3 and b.w == 30 and "
      "b.h == 4",
  };
  for (const char* code : cases) ExpectTrue(code);
}

TEST_F(BasicLua, ColorConstructorsAndMethods) {
  const char* cases[] = {
      "local c = GL_Color() return c.r == 1 and c.g == 1 and c.b == 1 and c.a == 1",
      "local c = GL_Color(10, 20, 30) return c.r == 10 and c.g == 20 and c.b == 30 and c.a == 1",
      "local c = GL_Color(10, 20, 30, 0.5) return c.a == 0.5",
      "local c = GL_Color(255, 0, 0):Normalize() return c.r == 1 and c.g == 0 and c.b == 0 and c.a "
      "== 1",
      "local c = GL_Color(255, 0, 0, 0.25) local n = c:Normalize() return c.r == 255 and n.a == "
      "0.25",
      "local c = GL_Color(1, 2, 3):WithAlpha(0.5) return c.r == 1 and c.b == 3 and c.a == 0.5",
  };
  for (const char* code : cases) ExpectTrue(code);
}

// The shorter constructors fill in align 2, which is ALIGN_LEFT, and the largest int as width.
TEST_F(BasicLua, TextConstructors) {
  const char* cases[] = {
      "local t = Text() return t.text == '' and t.pos == Point(0, 0) and t.size == 5 and t.align "
      "== 2 "
      "and t.width == 2147483647",
      "local t = Text('Key', Point(1, 2), 7) return t.text == 'Key' and t.pos == Point(1, 2) and "
      "t.size == 7 and t.align == 2 and t.width == INT_MAX",
      "local t = Text('Key', Point(1, 2), 7, ALIGN_CENTER_ALL) return t.align == 3 and t.width == "
      "INT_MAX",
      "local a = Text('Key', Point(1, 2), 7) local b = Text(a) b.text = 'Other' b.width = 100 "
      "return a.text == 'Key' and a.width == INT_MAX and b.text == 'Other' and b.size == 7",
  };
  for (const char* code : cases) ExpectTrue(code);
}

// GetDirection picks the axis with the larger distance, with y growing downwards: (-3, 1) is left
// and (1, 4) is down. The random calls use arguments with one possible result, or check the range:
// random_int(3, 6) may give 3, 4 or 5, and an empty range gives its lower bound.
TEST_F(BasicLua, UtilityFunctions) {
  const char* cases[] = {
      "return GetDirection(Point(2, -2)) == DIR_UP",  // a tie goes to the vertical axis
      "return GetDirection(Point(-3, 1)) == DIR_LEFT",
      "return GetDirection(Point(5, 1)) == DIR_RIGHT",
      "return GetDirection(Point(1, 4)) == DIR_DOWN",
      "return GetDirection(Point(0, 0)) == DIR_NONE",
      "return random_int(5, 5) == 5",
      "return random_int(0) == 0",
      "local n = random_int(3, 6) return n >= 3 and n < 6",
      "return random_bool(1) == true",
      "return random_bool(0, 5) == false",
      "return IsRelease() == true",
      "return ScreenSizeX() > 0 and ScreenSizeY() > 0",
  };
  for (const char* code : cases) ExpectTrue(code);
  ExpectTrue("return GetWorkingDir() == '" + GetWorkingDir() + "'");
}

TEST_F(BasicLua, ScriptsReachTheConsoleAndThePointer) {
  ASSERT_EQ(env.RunString("ConsolePrint('from a script')"), "");
  // Stops the test here when nothing was logged, since back() on an empty list is undefined.
  ASSERT_FALSE(GetConsoleLines().empty());
  EXPECT_EQ(GetConsoleLines().back().text, "from a script");
  // The two coordinates differ so that swapped axes would show.
  gMouse.SetPosition(31, 47);
  ExpectTrue("return GetMousePosition() == Point(31, 47)");
}

TEST_F(BasicLua, Constants) {
  struct Case {
    const char* name;
    int value;
  };
  // Directions run clockwise from DIR_UP at 0, so the opposite of d is (d + 2) % 4. DIR_NONE,
  // DIR_TOTAL and DIR_ANY share the value 4, one past DIR_END.
  const Case ints[] = {
      {"ALIGN_RIGHT", 0}, {"ALIGN_CENTER", 1},  {"ALIGN_CENTER_ALL", 3}, {"ALIGN_LEFT", 2},
      {"DIR_UP", 0},      {"DIR_DOWN", 2},      {"DIR_LEFT", 3},         {"DIR_RIGHT", 1},
      {"DIR_NONE", 4},    {"DIR_START", 0},     {"DIR_TOTAL", 4},        {"DIR_END", 3},
      {"DIR_ANY", 4},     {"NULL", 0},          {"INT_MAX", 2147483647}, {"ANIM_REVERSE", 4},
      {"ANIM_DELAY", 2},  {"ANIM_NO_DELAY", 1},
  };
  // The fallback of -100 matches no expected value, so a missing constant fails even where 0 is
  // expected.
  for (const Case& c : ints) EXPECT_EQ(env.GetInt(c.name, -100), c.value) << c.name;
  // NULL is the number 0, which Lua treats as true in a condition, unlike nil. The COLOR_NONE
  // bound lies just below the largest finite float.
  const char* cases[] = {
      "return NULL == 0 and NULL ~= nil",
      "return VEC_UP == Point(0, -1) and VEC_DOWN == Point(0, 1)",
      "return VEC_RIGHT == Point(1, 0) and VEC_LEFT == Point(-1, 0)",
      ("return COLOR_WHITE.r == 255 and COLOR_WHITE.g == 255 and COLOR_WHITE.b == 255 and "
       "COLOR_WHITE.a == 1"),
      "return COLOR_BROWN.r == 139 and COLOR_BROWN.g == 69 and COLOR_BROWN.b == 19",
      "return COLOR_CB_WHITE.r == 243 and COLOR_CB_WHITE.g == 255 and COLOR_CB_WHITE.b == 238",
      "return COLOR_NONE.r > 3.40282e38 and COLOR_NONE.b > 3.40282e38 and COLOR_NONE.a == 1",
  };
  for (const char* code : cases) ExpectTrue(code);
}

TEST_F(BasicLua, MisuseFromAScriptIsALuaError) {
  const char* cases[] = {
      "Point('a', 'b')",
      "local p = Point(1, 2) p.x = 'text'",
      "local p = Point(1, 2) * Point(1, 2)",
      "local r = Rect2D(1, 2) ",
      "GetDirection(3)",
  };
  for (const char* code : cases) {
    // The pcall turns the expected error into ok == false, so the script as a whole succeeds only
    // if the snippet fails.
    std::string script =
        std::string("local ok = pcall(function() ") + code + " end) assert(not ok)";
    EXPECT_EQ(env.RunString(script), "") << code;
  }
  // Caught errors must leave nothing behind on the Lua stack.
  EXPECT_EQ(lua_gettop(env.L()), 0);
}

// A native function that Lua calls must turn a C++ exception into a Lua error, never let it
// unwind through Lua's C frames.
TEST_F(BasicLua, NativeExceptionBecomesALuaError) {
  // The unary + turns the lambda into a plain function pointer, from which luabind can deduce the
  // signature.
  luabind::module(env.L())[luabind::def(
      "Throws", +[](int) -> int { throw std::runtime_error("bad value"); })];
  EXPECT_EQ(env.RunString("local ok, message = pcall(Throws, 1)\n"
                          "assert(not ok and string.find(message, 'bad value', 1, true))"),
            "");
  // Without pcall the same error reaches RunString, which returns it as text. Only part of it is
  // matched, as more may surround the message.
  std::string message = env.RunString("Throws(1)");
  EXPECT_NE(message.find("bad value"), std::string::npos) << message;
  ExpectTrue("return Point(1, 1) == Point(1, 1)");  // the state is still usable
}

// Covers a bound type, its operators and a constant, all of which must be present again after
// Restart.
TEST_F(BasicLua, RestartRegistersTheTypesAgain) {
  ASSERT_TRUE(env.Restart());
  ExpectTrue("local p = Point(3, -2) * 2 return p == Point(6, -4) and COLOR_RED.g == 50");
}

}  // namespace
