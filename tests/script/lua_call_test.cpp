// Typed calls into Lua: conversions, the fixed error texts of failed calls, the list forms, and
// the stack height after every call.
#include "script/lua_call.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <luabind/luabind.hpp>

#include "core/colors.h"
#include "core/point.h"
#include "script/lua_conversion.h"
#include "script/lua_lookups.h"
#include "support/script_error_log.h"

namespace {

// Globals that the typed calls run against. Names are looked up in `_G`, so each test's expected
// text repeats a name from here. `CallMethod` passes the object it finds as `self`; for a name
// that is not in `_G`, such as `Ghost`, indexing the nil raises a Lua error, which is how a
// missing object fails. `POINTS` calls `Point(...)` while the chunk itself runs, so the class must
// be registered before this text is executed.
const char kScript[] = R"(
  function three() return "3" end
  function nothing() end
  function boom() error("boom") end
  function echo(...) return ... end
  function typeof(v) return type(v) end
  function pair(a, b) return a .. "|" .. b end
  function point(x, y) return Point(x, y) end
  function list() return {4, 9} end
  function mixed() return {4, "x"} end
  function nilResult() return nil end
  function falseResult() return false end
  function number() return 5 end
  function CallMethod(object, method, ...)
    local o = _G[object]
    return o[method](o, ...)
  end
  Counter = {
    names = {"a", "b"},
    Add = function(self, a, b) return a + b end,
    Names = function(self) return self.names end,
    Nil = function(self) return nil end,
    Numbers = function(self) return {1, 2} end,
    Fail = function(self) error("no") end,
  }
  POINTS = {Point(1, 2), Point(-3, 4)}
  Entries = {icon = "unit.png", size = 3}
  Plain = 7
)";

// Gives scripts the `Point` constructor and its two coordinates, then registers the C++ side's
// conversion for `Point`, so that it can be a call's argument, its result or a list's element.
void RegisterPoint(lua_State* L) {
  using namespace luabind;
  module(L)[class_<Point>("Point")
                .def(constructor<int, int>())
                .def_readwrite("x", &Point::x)
                .def_readwrite("y", &Point::y)];
  RegisterLuaConversion<Point>(L);
}

// Gives each test its own environment with `Point` bound and `kScript` run, and checks after the
// test that the Lua stack is as high as it was before.
class LuaCallTest : public testing::Test {
 protected:
  void SetUp() override {
    // `Init` returns true on failure, hence the inverted check.
    ASSERT_FALSE(env.Init());
    RegisterPoint(env.L());
    // `RunString` returns the error message, and an empty string means that the script ran.
    ASSERT_EQ(env.RunString(kScript), "");
    // The height is taken after all set-up work, so that TearDown compares just what the test body
    // did to the stack.
    top = lua_gettop(env.L());
  }
  void TearDown() override {
    // Runs after the test body, so a call that pushes a value without popping it fails its test
    // even where the body has no stack check of its own.
    EXPECT_EQ(lua_gettop(env.L()), top) << "a call changed the stack height";
  }

  // Runs a call that must fail; returns the last error, checks that the log shows it first,
  // and keeps what the log shows after it (the failure's cause) in `cause`.
  std::string Failing(const std::function<void()>& call) {
    // Without this, the error text of an earlier case could pass for the one this call should have
    // set.
    env.ClearError();
    // GoogleTest allows one stdout capture at a time, so `call` must not start one itself.
    testing::internal::CaptureStdout();
    call();
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string first = env.GetError() + "\n";
    // `substr` clamps its length, so a log shorter than the expected line gives a failed
    // comparison and no exception.
    EXPECT_EQ(printed.substr(0, first.size()), first);
    // `substr` throws when its start lies past the end, hence the `min`: with an expected line of
    // 40 characters and a log of 10, it starts at 10 and `cause` is empty.
    cause = printed.substr(std::min(first.size(), printed.size()));
    return env.GetError();
  }

  LuaEnv env;
  int top = 0;
  std::string cause;
};

// Runs failing calls with different argument counts and result types and compares the whole error
// text. The text depends on the form of the call: a void function's says "void function", another
// function's says "function", and a method's joins object and method with "::". Arguments never
// show in it.
TEST_F(LuaCallTest, EveryErrorPrefixOfTheCallShapes) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const std::string s = "x";
  struct Case {
    std::function<void()> call;
    std::string error;
  };
  // Most cases fail inside Lua, but `three` returns normally: its result is the string "3", which
  // is refused as an int, and the text is the same as for a Lua error. The checks inside the
  // lambdas make sure that the caller gets the type's default value.
  const Case cases[] = {
      {[&] { CallLuaFunction<void>(env, "boom"); }, "Something went wrong in void function boom"},
      {[&] { CallLuaFunction<void>(env, "boom", 1); },
       "Something went wrong in void function boom"},
      {[&] { CallLuaFunction<void>(env, "boom", s, 2); },
       "Something went wrong in void function boom"},
      {[&] { EXPECT_EQ(CallLuaFunction<int>(env, "boom"), 0); },
       "Something went wrong in function boom"},
      {[&] { EXPECT_EQ(CallLuaFunction<int>(env, "three", s), 0); },
       "Something went wrong in function three"},
      {[&] { EXPECT_EQ(CallLuaFunction<std::string>(env, "boom", 1, 2), ""); },
       "Something went wrong in function boom"},
      {[&] { EXPECT_FALSE(CallLuaFunction<bool>(env, "boom", 1, 2, 3)); },
       "Something went wrong in function boom"},
      {[&] { EXPECT_EQ(CallLuaFunction<std::string>(env, "boom", s, s, s, s), ""); },
       "Something went wrong in function boom"},
      {[&] { EXPECT_EQ(CallLuaMethod<int>(env, "Ghost", "GetCost"), 0); },
       "Something went wrong in Ghost::GetCost"},
      {[&] { EXPECT_EQ(CallLuaMethod<std::string>(env, "Counter", "Fail", 1), ""); },
       "Something went wrong in Counter::Fail"},
      {[&] { CallLuaMethod<void>(env, "Counter", "Missing"); },
       "Something went wrong in Counter::Missing"},
      // A function the scripts do not define fails like any other.
      {[&] { CallLuaFunction<void>(env, "undefined", 1); },
       "Something went wrong in void function undefined"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failing(c.call), c.error);
    // The fixed text names the call but not the reason, so something must follow it in the log.
    EXPECT_NE(cause, "") << c.error;
  }
}

// A result must already have the requested type; Lua's own coercions between strings and numbers
// are not applied, and nil does not count as false.
TEST_F(LuaCallTest, ConversionsAreStrict) {
  struct Case {
    const char* what;
    std::function<bool()> fails;  // true when the call failed
  };
  // The string "3" read with Lua's usual coercion would give 3, so a 0 shows the refusal. For nil
  // read as a bool, false is also what a lenient conversion would give, so that case rests on the
  // error check in the loop.
  const Case cases[] = {
      {"bool from nothing", [&] { return !CallLuaFunction<bool>(env, "nothing"); }},
      {"bool from nil", [&] { return !CallLuaFunction<bool>(env, "nilResult"); }},
      {"int from a numeric string",
       [&] { return CallLuaFunction<int>(env, "echo", std::string("3")) == 0; }},
      {"string from a number",
       [&] { return CallLuaFunction<std::string>(env, "echo", 3).empty(); }},
      {"float from a boolean", [&] { return CallLuaFunction<float>(env, "echo", true) == 0.0f; }},
      {"point from a number", [&] { return CallLuaFunction<Point>(env, "number") == Point(); }},
  };
  for (const Case& c : cases) {
    env.ClearError();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(c.fails()) << c.what;
    DiscardCapturedStdout(true);
    // The default alone cannot be told from a real result of the same value; the error that was
    // set is what proves the failure.
    EXPECT_FALSE(env.GetError().empty()) << c.what;
  }
}

// A failed call returns what the result type's default is, which need not be zero: `Point` gives
// -2147483647 for both coordinates, one above the smallest 32-bit int, and `GL_Color` gives opaque
// white.
TEST_F(LuaCallTest, DefaultsOnFailureAreTheTypesOwn) {
  testing::internal::CaptureStdout();
  Point p = CallLuaFunction<Point>(env, "boom", std::string("x"));
  GL_Color c = CallLuaFunction<GL_Color>(env, "boom", std::string("x"));
  DiscardCapturedStdout(true);
  EXPECT_EQ(p, Point(-2147483647, -2147483647));
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 1.0f);
  EXPECT_EQ(c.b, 1.0f);
  EXPECT_EQ(c.a, 1.0f);
}

TEST_F(LuaCallTest, ArgumentsAndResultsCrossUnchanged) {
  EXPECT_EQ(CallLuaFunction<int>(env, "echo", 7), 7);
  EXPECT_EQ(CallLuaFunction<float>(env, "echo", 2.5f), 2.5f);
  EXPECT_TRUE(CallLuaFunction<bool>(env, "echo", true));
  // The explicit length of 3 keeps the NUL and the "b" after it; built from the bare literal, the
  // string would end after "a" and the test would not show that embedded NULs survive both
  // directions.
  EXPECT_EQ(CallLuaFunction<std::string>(env, "echo", std::string("a\0b", 3)),
            std::string("a\0b", 3));
  EXPECT_EQ(CallLuaFunction<std::string>(env, "pair", std::string("x"), "y"), "x|y");
  // 4000000000 is above the largest 32-bit signed int, 2147483647. The check is on the Lua type
  // the argument arrives as, not on its value.
  EXPECT_EQ(CallLuaFunction<std::string>(env, "typeof", 4000000000u), "number");
  // A null pointer arrives in Lua as nil, not as a userdata that holds null.
  EXPECT_EQ(CallLuaFunction<std::string>(env, "typeof", static_cast<Point*>(nullptr)), "nil");
  EXPECT_EQ(CallLuaFunction<Point>(env, "point", -1, 3), Point(-1, 3));
  EXPECT_EQ(CallLuaFunction<Point>(env, "echo", Point(5, 6)), Point(5, 6));
  // The object and method names come first, then the arguments.
  EXPECT_EQ(CallLuaMethod<int>(env, "Counter", "Add", 2, 3), 5);
  // A successful call sets no error, so callers may use `GetError` to tell a real 0 or empty
  // string from a failure.
  EXPECT_TRUE(env.GetError().empty());
}

// Separates three outcomes of the list forms: a table whose elements convert gives the list, a
// result that is no table is logged without setting the last error, and a Lua error or a wrong
// element in a call's result sets it. The last two both give an empty list, so the size alone does
// not tell them apart.
TEST_F(LuaCallTest, ListForms) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  EXPECT_EQ(CallLuaFunctionList<int>(env, "list"), (std::vector<int>{4, 9}));
  EXPECT_EQ(CallLuaMethodList<std::string>(env, "Counter", "Names"),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(GetGlobalList<Point>(env, "POINTS"), (std::vector<Point>{Point(1, 2), Point(-3, 4)}));

  struct Bail {
    std::function<size_t()> call;  // the list size
    const char* printed;
  };
  // These calls run without a Lua error but yield no table. For a method, the printed name is the
  // object's alone: `Counter`, not `Counter::Nil`.
  const Bail bails[] = {
      {[&] { return CallLuaFunctionList<int>(env, "nilResult").size(); },
       "Error: nilResult is not a valid Lua Object. Bailing now\n"},
      {[&] { return CallLuaFunctionList<int>(env, "falseResult").size(); },
       "Error: falseResult is not a valid Lua Object. Bailing now\n"},
      {[&] { return CallLuaFunctionList<int>(env, "number").size(); },
       "Error: number is not a valid Lua Object. Bailing now\n"},
      {[&] { return CallLuaMethodList<int>(env, "Counter", "Nil").size(); },
       "Error: Counter is not a valid Lua Object. Bailing now\n"},
      {[&] { return GetGlobalList<std::string>(env, "Missing").size(); },
       "Error: Missing is not a valid Lua Object. Bailing now\n"},
  };
  for (const Bail& b : bails) {
    env.ClearError();
    testing::internal::CaptureStdout();
    EXPECT_EQ(b.call(), 0u);
    // The whole output is compared, so neither a fixed error line nor a traceback may accompany
    // the message.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), b.printed);
    EXPECT_TRUE(env.GetError().empty());
  }

  // A Lua error or a value that does not convert is reported like a single call's and gives
  // the empty list; a global table is data, whose loader decides what a wrong value means.
  const std::pair<std::function<size_t()>, std::string> failures[] = {
      {[&] { return CallLuaFunctionList<int>(env, "boom").size(); },
       "Something went wrong in function boom"},
      {[&] { return CallLuaFunctionList<int>(env, "mixed").size(); },
       "Something went wrong in function mixed"},
      {[&] { return CallLuaMethodList<int>(env, "Counter", "Fail").size(); },
       "Something went wrong in Counter::Fail"},
  };
  // Named members rather than a structured binding, which clang 14 cannot capture in a lambda.
  for (const auto& failure : failures) {
    const auto& call = failure.first;
    const std::string& error = failure.second;
    EXPECT_EQ(Failing([&] { EXPECT_EQ(call(), 0u); }), error);
    EXPECT_NE(cause, "") << error;
  }
  // `mixed` returns {4, "x"}: the 4 converts, but the "x" does not, and the whole list is dropped
  // instead of returning the 4 alone. The logged cause is the conversion's, as Lua itself raised
  // nothing.
  Failing([&] { CallLuaFunctionList<int>(env, "mixed"); });
  EXPECT_NE(cause.find("cannot convert a string to number"), std::string::npos) << cause;
  // A value of a global table that does not convert is said in the log, and the list reads as
  // empty: the table is data, read like any table's values.
  env.ClearError();
  testing::internal::CaptureStdout();
  // Both elements of `POINTS` are userdata, yet one line is expected, for key 1: reading stops at
  // the first value that does not convert.
  EXPECT_TRUE(GetGlobalList<std::string>(env, "POINTS").empty());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Script error: POINTS key 1: expected string, got userdata\n");
  EXPECT_TRUE(env.GetError().empty());
}

// Unlike `CallLuaMethodList`, this form treats a nil result as a failure and sets the last error.
// `Numbers` fails too, as its elements are numbers and are not turned into strings. The text joins
// object and method with a single colon.
TEST_F(LuaCallTest, StringListOfAMethodCapturesEveryFailure) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  EXPECT_EQ(CallLuaMethodStringList(env, "Counter", "Names"), (std::vector<std::string>{"a", "b"}));
  for (const char* method : {"Fail", "Nil", "Numbers", "Missing"}) {
    EXPECT_EQ(
        Failing([&] { EXPECT_TRUE(CallLuaMethodStringList(env, "Counter", method).empty()); }),
        std::string("Could not retrieve Counter:") + method);
  }
}

// Reads one string from a global table. The failures are an absent key, a number where a string is
// needed, an absent table and a global that cannot be indexed; they give an empty string and one
// shared text, so the text does not say which it was.
TEST_F(LuaCallTest, TableEntries) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  EXPECT_EQ(GetLuaTableEntry(env, "Entries", "icon"), "unit.png");
  const std::pair<const char*, const char*> failures[] = {
      {"Entries", "missing"}, {"Entries", "size"}, {"Nowhere", "icon"}, {"Plain", "icon"}};
  for (const auto& failure : failures) {
    const char* const table = failure.first;
    const char* const key = failure.second;
    EXPECT_EQ(Failing([&] { EXPECT_EQ(GetLuaTableEntry(env, table, key), ""); }),
              std::string("Something went wrong retrieving ") + table + "[" + key + "]");
  }
}

// Every kind of call reports a script error the same way: the fixed text as the last error and
// the log's first line, then Lua's message with the script's file and line and a traceback, and
// the result type's default.
TEST_F(LuaCallTest, EveryKindOfCallLogsTheScriptsFileAndLine) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const std::string path = testing::TempDir() + "broken_calls.lua";
  std::ofstream(path) << "-- Scripts that fail, each on a known line.\n"
                         "Broken = {}\n"
                         "function Broken:Fail() error('broken method') end\n"
                         "function BrokenFunction() error('broken function') end\n"
                         "Trap = setmetatable({}, { __index = function() error('trap') end })\n";
  // The second argument passes the file cache by and reads from the disk, where the stream has
  // just written the file.
  ASSERT_TRUE(env.LoadFile(path, true)) << env.GetError();
  // The file name stands without its folder because Lua shortens a long path from the front in its
  // messages.
  const std::string method = "broken_calls.lua:3:";
  const std::string function = "broken_calls.lua:4:";
  struct Case {
    const char* kind;
    std::function<bool()> call;  // true when the result is the default
    std::string error;
    std::string line;
  };
  // A void call has no result to compare, so its lambda uses the comma operator to answer true.
  // `Trap` raises its error from `__index`, so the failure comes from the look-up itself and not
  // from a called function.
  const Case cases[] = {
      {"function", [&] { return CallLuaFunction<int>(env, "BrokenFunction") == 0; },
       "Something went wrong in function BrokenFunction", function},
      {"function without a result",
       [&] { return (CallLuaFunction<void>(env, "BrokenFunction"), true); },
       "Something went wrong in void function BrokenFunction", function},
      {"function told apart",
       [&] { return !TryCallLuaFunction<std::string>(env, "BrokenFunction", 1).has_value(); },
       "Something went wrong in function BrokenFunction", function},
      {"method", [&] { return CallLuaMethod<int>(env, "Broken", "Fail") == 0; },
       "Something went wrong in Broken::Fail", method},
      {"method that may answer nil",
       [&] { return CallLuaMethodOrNil<Point>(env, "Broken", "Fail", 1) == Point(); },
       "Something went wrong in Broken::Fail", method},
      {"function list", [&] { return CallLuaFunctionList<int>(env, "BrokenFunction", 1).empty(); },
       "Something went wrong in function BrokenFunction", function},
      {"method list", [&] { return CallLuaMethodList<std::string>(env, "Broken", "Fail").empty(); },
       "Something went wrong in Broken::Fail", method},
      {"method points",
       [&] { return CallLuaMethodPoints(env, "Broken", "Fail", Point(1, 1)).empty(); },
       "Something went wrong in Broken::Fail", method},
      {"integer list", [&] { return LuaCallFunctionIntList(env, "BrokenFunction", 1).empty(); },
       "Something went wrong in function BrokenFunction", function},
      {"method string list", [&] { return CallLuaMethodStringList(env, "Broken", "Fail").empty(); },
       "Could not retrieve Broken:Fail", method},
      {"function string list", [&] { return env.GetStringList("BrokenFunction").empty(); },
       "Something went wrong in function BrokenFunction", function},
      {"table entry", [&] { return GetLuaTableEntry(env, "Trap", "icon").empty(); },
       "Something went wrong retrieving Trap[icon]", "broken_calls.lua:5:"},
  };
  for (const Case& c : cases) {
    bool gaveDefault = false;
    // `Failing` takes a callable without a result, so the answer is carried out through
    // `gaveDefault`; it starts as false, so a call that does not finish cannot pass.
    EXPECT_EQ(Failing([&] { gaveDefault = c.call(); }), c.error) << c.kind;
    EXPECT_TRUE(gaveDefault) << c.kind;
    EXPECT_NE(cause.find(c.line), std::string::npos) << c.kind << ": " << cause;
    EXPECT_NE(cause.find("stack traceback:"), std::string::npos) << c.kind << ": " << cause;
  }
  std::remove(path.c_str());
}

// A failed call used to leave Lua's error message on the stack, so the stack grew by one with
// every failure until Lua ran out of stack space.
TEST_F(LuaCallTest, FailedCallsLeaveTheStackAsTheyFoundIt) {
  testing::internal::CaptureStdout();
  for (int i = 0; i < 200; ++i) {
    CallLuaFunction<int>(env, "boom", i);
    // This fails in the conversion and not in Lua, so what must be popped here is an unwanted
    // result instead of an error message.
    CallLuaFunction<int>(env, "three", std::string("x"));
    CallLuaMethod<void>(env, "Ghost", "Run");
    CallLuaMethodStringList(env, "Counter", "Fail");
    GetLuaTableEntry(env, "Plain", "x");
    CallLuaFunctionList<int>(env, "boom");
    CallLuaFunctionList<int>(env, "mixed");
    CallLuaMethodList<int>(env, "Counter", "Fail");
    CallLuaFunctionList<int>(env, "nilResult");
    env.GetStringList("boom");
    // Checked in each round and fatal, so a leak stops the test at the round where it first shows.
    ASSERT_EQ(lua_gettop(env.L()), top) << "after round " << i;
  }
  DiscardCapturedStdout(true);
  // After 200 rounds of failures the same state must still run a call.
  EXPECT_EQ(CallLuaFunction<int>(env, "echo", 1), 1);
}

// `Init` is never called here, so the call has to fail before it uses a Lua state, with the
// ordinary text and default.
TEST(LuaCallWithoutState, FailsWithTheSameText) {
  LuaEnv env;
  testing::internal::CaptureStdout();
  EXPECT_EQ(CallLuaFunction<int>(env, "f", 1), 0);
  DiscardCapturedStdout(true);
  EXPECT_EQ(env.GetError(), "Something went wrong in function f");
}

// Handles and the named look-ups read the game's environment.
class GameLuaTest : public testing::Test {
 protected:
  void SetUp() override {
    // Without the bindings, which this program does not link, the game's scripts do not load
    // and the context reset's calls fail; the state is all the tests need.
    testing::internal::CaptureStdout();
    // `gActiveLua` is global and outlives each test, so its state is shared; running the scripts
    // below again simply reassigns their globals.
    gActiveLua.Init();
    DiscardCapturedStdout(true);
    // Must come before `kScript`, whose `POINTS` table constructs points as it runs.
    RegisterPoint(gActiveLua.L());
    ASSERT_EQ(gActiveLua.RunString(kScript), "");
    ASSERT_EQ(gActiveLua.RunString(R"(
      function GetImageLoc(name) if name == "logo" then return Point(10, 20) end error("?") end
      function GetValue(name) return 0.5 end
      Mech = {
        GetName = function(self) return "Prime" end,
        GetCost = function(self) return 3 end,
        GetSpeed = function(self) return 1.5 end,
        GetFlying = function(self) return true end,
        GetBroken = function(self) return nil end,
      }
    )"),
              "");
    // Drops any error that `Init` left, so the tests can take an empty `GetError` to mean that
    // their own calls succeeded.
    gActiveLua.ClearError();
  }
  // The error belongs to the shared environment and would otherwise be seen by a later test.
  void TearDown() override { gActiveLua.ClearError(); }
};

TEST_F(GameLuaTest, NamedLookUps) {
  EXPECT_EQ(GetImageLoc("logo"), Point(10, 20));
  EXPECT_EQ(GetValue("gap"), 0.5f);
  testing::internal::CaptureStdout();
  // The script raises an error for any name but "logo", so the look-up falls back to the default
  // point.
  EXPECT_EQ(GetImageLoc("unknown"), Point());
  DiscardCapturedStdout(true);
  EXPECT_EQ(gActiveLua.GetError(), "Something went wrong in function GetImageLoc");
}

// A handle keeps an object's name and adds "Get" to the name it is asked for: `GetString("Name")`
// calls `Mech:GetName` and gives "Prime", while the handle's own `GetName` gives "Mech" without
// asking the script.
TEST_F(GameLuaTest, ObjectHandles) {
  LuaObjectHandle mech("Mech");
  EXPECT_EQ(mech.GetName(), "Mech");
  EXPECT_EQ(mech.GetString("Name"), "Prime");
  EXPECT_EQ(mech.GetInt("Cost"), 3);
  EXPECT_EQ(mech.GetFloat("Speed"), 1.5f);
  EXPECT_TRUE(mech.GetBool("Flying"));
  // An undefined method is no error: false without a call.
  EXPECT_FALSE(mech.GetBool("Armored"));
  EXPECT_TRUE(gActiveLua.GetError().empty());

  testing::internal::CaptureStdout();
  // `GetBroken` exists but returns nil, which is not a string, so this is a failed call, unlike
  // the undefined method above.
  EXPECT_EQ(mech.GetString("Broken"), "");
  DiscardCapturedStdout(true);
  EXPECT_EQ(gActiveLua.GetError(), "Something went wrong in Mech::GetBroken");

  gActiveLua.ClearError();
  // A handle without a name answers each getter with an empty or zero value and sets no error, so
  // callers need not test for it first.
  LuaObjectHandle none;
  EXPECT_EQ(none.GetString("Name"), "");
  EXPECT_EQ(none.GetInt("Cost"), 0);
  EXPECT_EQ(none.GetFloat("Speed"), 0.0f);
  EXPECT_FALSE(none.GetBool("Flying"));
  EXPECT_TRUE(gActiveLua.GetError().empty());
}

}  // namespace
