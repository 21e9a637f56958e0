#include "script/lua_env.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <luabind/object.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/file_helper.h"
#include "app/user_folder_fixture.h"
#include "script/lua_call.h"
#include "script/lua_lookups.h"
#include "script/lua_object.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

const char kBraceHint[] =
    " \n\nCheck if you're missing a closing or opening brace, or if there's a comma missing from a "
    "list.";

std::string WriteScript(const std::string& dir, const std::string& name, const std::string& text) {
  std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// An environment whose script list the test chooses and which counts its context resets.
class ListedEnv : public LuaEnv {
 public:
  std::vector<std::string> names;  // relative to the working folder, as the game's list is
  int resets = 0;

  std::vector<std::string> GetScriptList() override { return names; }
  void ResetLuaContext() override { ++resets; }

  void List(const std::string& path) {
    names.push_back(std::filesystem::relative(path, GetWorkingDir()).string());
  }
};

// A plain environment, initialised.
struct ReadyEnv : LuaEnv {
  ReadyEnv() { EXPECT_FALSE(Init()); }
};

TEST(LuaEnvInit, PlainEnvironmentLoadsNothingAndResetsTheContextOnce) {
  ListedEnv env;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(env.Init());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(env.IsLoaded());
  EXPECT_EQ(env.resets, 1);
  EXPECT_GT(env.GetMemoryUse(), 0);

  // A second Init refills the same state: its globals stay, the context is not reset again.
  EXPECT_EQ(env.RunString("kept = 1"), "");
  EXPECT_FALSE(env.Init());
  EXPECT_TRUE(env.Exists("kept"));
  EXPECT_EQ(env.resets, 1);
}

// Bound objects live in userdata blocks that luabind declares 16-byte aligned.
TEST(LuaEnvInit, UserdataPayloadsSitOnSixteenByteBoundaries) {
  ListedEnv env;
  testing::internal::CaptureStdout();
  ASSERT_FALSE(env.Init());
  DiscardCapturedStdout();
  for (size_t size : {1u, 16u, 40u, 1000u}) {
    void* payload = lua_newuserdata(env.L(), size);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(payload) % 16, 0u) << size;
    lua_pop(env.L(), 1);
  }
  // Growing and shrinking blocks keeps their contents.
  EXPECT_EQ(env.RunString(
                "t = {} for i = 1, 500 do t[i] = i end s = 0 for i = 1, 500 do s = s + t[i] end"),
            "");
  EXPECT_EQ(env.GetGlobalInt("s"), 125250);
}

TEST(LuaEnvInit, StopsAtTheFirstScriptThatFails) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  std::string dir = MakeTempDir("scripts");
  ListedEnv env;
  env.List(WriteScript(dir, "first.lua", "first = true"));
  env.List(dir + "/missing.lua");
  env.List(WriteScript(dir, "third.lua", "local x = nil\nx()"));
  env.List(WriteScript(dir, "fourth.lua", "fourth = true"));
  env.List(WriteScript(dir, "fifth.lua", "fifth = true"));

  testing::internal::CaptureStdout();
  EXPECT_TRUE(env.Init());
  std::string out = testing::internal::GetCapturedStdout();

  EXPECT_NE(out.find("loading 5 scripts\n"), std::string::npos) << out;
  EXPECT_NE(out.find(GetWorkingDir() + env.names[1] + " doesn't exist!\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("LoadFile Error: "), std::string::npos) << out;
  EXPECT_NE(out.find("third.lua:2: attempt to call local 'x'"), std::string::npos) << out;
  EXPECT_TRUE(env.Exists("first"));
  EXPECT_FALSE(env.Exists("fourth"));
  EXPECT_FALSE(env.Exists("fifth"));
  EXPECT_FALSE(env.IsLoaded());
  EXPECT_EQ(env.resets, 0);
  EXPECT_TRUE(StartsWith(env.GetError(), "Lua Error: ")) << env.GetError();
}

TEST(LuaEnvLoad, BraceHintOnlyWhenTheMessageHoldsABrace) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  struct Case {
    const char* source;
    bool hint;
  };
  const Case cases[] = {
      {"t = { 1, 2", true},             // Lua expects a closing brace
      {"t = { a = 1 b = 2 }", true},    // a missing comma
      {"undefined_function()", false},  // no brace in the message
      {"x = = 1", false},
  };
  std::string dir = MakeTempDir("brace");
  for (const Case& c : cases) {
    ReadyEnv env;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(env.LoadFile(WriteScript(dir, "bad.lua", c.source)));
    std::string out = testing::internal::GetCapturedStdout();
    std::string error = env.GetError();
    EXPECT_TRUE(StartsWith(out, "LoadFile Error: ")) << out;
    EXPECT_TRUE(StartsWith(error, "Lua Error: ")) << error;
    bool hinted =
        error.size() > sizeof(kBraceHint) &&
        error.compare(error.size() - (sizeof(kBraceHint) - 1), std::string::npos, kBraceHint) == 0;
    EXPECT_EQ(hinted, c.hint) << c.source << " -> " << error;
    EXPECT_EQ(lua_gettop(env.L()), 0) << c.source;
  }
}

// The whole-program tests' check of the log finds what each kind of failure really prints, as one
// whole line: a script that does not load, failed calls of every form, a list that is not there
// and a value of the wrong type; a log without one is clean.
TEST(LuaEnvLoad, TheLogCheckFindsEveryKindOfScriptError) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const std::string dir = MakeTempDir("logcheck");
  const std::string script = WriteScript(
      dir, "calls.lua",
      "function Broken() error('broken here') end\n"
      "Thing = { Broken = function(self) error('broken method') end }\n"
      "function CallMethod(object, method, ...) return _G[object][method](_G[object], ...) end\n"
      "function Fine() return 1 end\n"
      "Data = { cost = 'two' }");
  const std::string broken = WriteScript(dir, "broken.lua", "t = { 1, 2");
  const std::string stops = WriteScript(dir, "stops.lua", "local t = nil\nprint(t.x)");
  // Each case's line begins with the fixed text of its shape (support/script_error_log.h); a
  // clean run has none. (A list that an object of the scripts lacks is the skills' own line:
  // skills/skill_text_test.cpp.)
  struct Case {
    const char* name;
    std::function<void(LuaEnv&)> run;
    const char* shape;
  };
  const Case cases[] = {
      {"load", [&](LuaEnv& env) { env.LoadFile(broken); }, "LoadFile Error: "},
      {"run", [&](LuaEnv& env) { env.LoadFile(stops); }, "LoadFile Error: "},
      {"text run", [](LuaEnv& env) { env.LoadString("error('stopped')"); }, "LoadFile Error: "},
      {"global value", [](LuaEnv& env) { env.GetInt("Data", 0); },
       "Script error: _G key Data: expected number, got table"},
      {"call", [](LuaEnv& env) { CallLuaFunction<int>(env, "Broken"); },
       "Something went wrong in function Broken"},
      {"list", [](LuaEnv& env) { CallLuaFunctionList<int>(env, "Broken"); },
       "Something went wrong in function Broken"},
      {"method list", [](LuaEnv& env) { CallLuaMethodList<int>(env, "Thing", "Broken"); },
       "Something went wrong in Thing::Broken"},
      {"void call", [](LuaEnv& env) { CallLuaFunction<void>(env, "Broken", 1); },
       "Something went wrong in void function Broken"},
      {"method", [](LuaEnv& env) { CallLuaMethod<int>(env, "Thing", "Broken"); },
       "Something went wrong in Thing::Broken"},
      {"table entry", [](LuaEnv& env) { GetLuaTableEntry(env, "Data", "none"); },
       "Something went wrong retrieving Data[none]"},
      {"string list", [](LuaEnv& env) { env.GetGlobalStringList("Thing"); },
       "Could not retrieve Thing"},
      {"method string list", [](LuaEnv& env) { CallLuaMethodStringList(env, "Thing", "Broken"); },
       "Could not retrieve Thing:Broken"},
      {"missing function", [](LuaEnv& env) { CallLuaFunctionList<int>(env, "Nothing"); },
       "Something went wrong in function Nothing"},
      {"missing list", [](LuaEnv& env) { GetGlobalList<int>(env, "Nothing"); },
       "Error: Nothing is not a valid Lua Object. Bailing now"},
      {"no list returned", [](LuaEnv& env) { CallLuaFunctionList<int>(env, "Fine"); },
       "Error: Fine is not a valid Lua Object. Bailing now"},
      {"global list entry", [](LuaEnv& env) { GetGlobalList<int>(env, "Thing"); },
       "Script error: Thing key Broken: expected number, got function"},
      {"table value", [](LuaEnv& env) { LuaTable(env, "Data").GetInt("cost", 0); },
       "Script error: Data key cost: expected number, got string"},
      {"clean", [](LuaEnv& env) { CallLuaFunction<int>(env, "Fine"); }, ""},
  };
  for (const Case& c : cases) {
    ReadyEnv env;
    ASSERT_TRUE(env.LoadFile(script)) << env.GetError();
    const int counted = ScriptErrorCount();
    testing::internal::CaptureStdout();
    c.run(env);
    const std::string log = "before\n" + testing::internal::GetCapturedStdout() + "after\n";
    const std::string found = ScriptErrorIn(log);
    const bool error = *c.shape != '\0';
    EXPECT_EQ(found.empty(), !error) << c.name << ": " << log;
    EXPECT_EQ(found.rfind(c.shape, 0), 0u) << c.name << ": " << log;
    // The tear-down's count sees it too, with the same first line.
    EXPECT_EQ(ScriptErrorCount(), counted + (error ? 1 : 0)) << c.name;
    if (error) {
      EXPECT_EQ(LastScriptError(), found) << c.name;
    }
    if (error) {
      EXPECT_EQ(found.find('\n'), std::string::npos) << c.name << ": one line";
      EXPECT_NE(log.find(found + "\n"), std::string::npos) << c.name << ": a whole line";
    }
  }
}

// A fixture's watch fails its test on a script error since the fixture began, and, where the
// test says it breaks a script, on none.
TEST(LuaEnvLoad, TheFixturesWatchFailsATestOnAnUnexpectedScriptError) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptErrorWatch watch;
        ReportScriptError("Something went wrong in function Broken");
      },
      "the last script error: Something went wrong in function Broken");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptErrorWatch watch;
        watch.Expect();
      },
      "a script error was expected");
  ScriptErrorWatch broken;
  broken.Expect();
  ReportScriptError("Something went wrong in function Broken");
}

// The listener that every test program holds fails a test that reports a script error it did
// not expect, though no fixture watches: this program runs itself for the planted test below.
TEST(ScriptErrorListener, FailsATestWithAnUnexpectedScriptErrorAndPassesAnExpectedOne) {
  ASSERT_TRUE(ScriptErrorListenerInstalled());
  const auto run = [](const std::string& test) {
    return RunThisProgram("PlantedScriptError." + test);
  };
  const auto [failedCode, failed] = run("DISABLED_Unexpected");
  EXPECT_NE(failedCode, 0) << failed;
  EXPECT_NE(failed.find("1 unexpected script error(s) in this test; the last: Something went "
                        "wrong in Planted::Method"),
            std::string::npos)
      << failed;
  EXPECT_NE(failed.find("[  FAILED  ] PlantedScriptError.DISABLED_Unexpected"), std::string::npos)
      << failed;
  const auto [passedCode, passed] = run("DISABLED_Expected");
  EXPECT_EQ(passedCode, 0) << passed;
  const auto [missingCode, missing] = run("DISABLED_ExpectedButNone");
  EXPECT_NE(missingCode, 0) << missing;
  EXPECT_NE(missing.find("a script error was expected"), std::string::npos) << missing;
  // A script error in a child that the test forked is the test's own.
  const auto [childCode, child] = run("DISABLED_UnexpectedInAChild");
  EXPECT_NE(childCode, 0) << child;
  EXPECT_NE(child.find("1 unexpected script error(s) in this test; the last: Something went "
                       "wrong in Planted::InAChild"),
            std::string::npos)
      << child;
  for (const char* expected : {"DISABLED_ExpectedInAChild", "DISABLED_ExpectedByTheChild"}) {
    const auto [code, out] = run(expected);
    EXPECT_EQ(code, 0) << expected << "\n" << out;
  }
}

TEST(PlantedScriptError, DISABLED_Unexpected) {
  ReportScriptError(MethodCallError("Planted", "Method"));
}

TEST(PlantedScriptError, DISABLED_Expected) {
  ExpectScriptError expected;
  ReportScriptError(MethodCallError("Planted", "Method"));
}

TEST(PlantedScriptError, DISABLED_ExpectedButNone) { ExpectScriptError expected; }

TEST(PlantedScriptError, DISABLED_UnexpectedInAChild) {
  EXPECT_EQ(RunInChild([] {
              ReportScriptError(MethodCallError("Planted", "InAChild"));
              return 0;
            }),
            0);
}

TEST(PlantedScriptError, DISABLED_ExpectedByTheChild) {
  EXPECT_EQ(RunInChild([] {
              ExpectScriptError expected;
              ReportScriptError(MethodCallError("Planted", "InAChild"));
              return 0;
            }),
            0);
}

TEST(PlantedScriptError, DISABLED_ExpectedInAChild) {
  ExpectScriptError expected;
  EXPECT_EQ(RunInChild([] {
              ReportScriptError(MethodCallError("Planted", "InAChild"));
              return 0;
            }),
            0);
}

// A failure's line in the log begins with its fixed text and has Lua's message after it, and the
// traceback follows on lines of its own; the error screen keeps the message alone.
TEST(LuaEnvLoad, AFailedRunLogsLuasMessageAndTracebackAfterTheFixedText) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  const std::string dir = MakeTempDir("traceback");
  const std::string path = WriteScript(dir, "stops.lua",
                                       "function Inner() error('stopped here') end\n"
                                       "Inner()\n");
  ReadyEnv env;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(env.LoadFile(path));
  const std::string log = testing::internal::GetCapturedStdout();
  const std::string message = path + ":1: stopped here";
  EXPECT_TRUE(StartsWith(log, "LoadFile Error: " + message + "\nstack traceback:\n\t")) << log;
  EXPECT_NE(log.find("in function 'Inner'"), std::string::npos) << log;
  EXPECT_NE(log.find("in main chunk"), std::string::npos) << log;
  EXPECT_EQ(log.back(), '\n');
  EXPECT_EQ(env.GetError(), "Lua Error: " + message);
  EXPECT_EQ(lua_gettop(env.L()), 0);

  ASSERT_EQ(env.RunString("function Broken() error('broken call') end"), "");
  testing::internal::CaptureStdout();
  CallLuaFunction<int>(env, "Broken");
  const std::string call = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(StartsWith(call,
                         "Something went wrong in function Broken\n[string \"line\"]:1: "
                         "broken call\nstack traceback:\n\t"))
      << call;
  EXPECT_EQ(env.GetError(), "Something went wrong in function Broken");
}

TEST(LuaEnvLoad, MissingFileIsReportedAndLeavesTheErrorAlone) {
  ReadyEnv env;
  env.SetError("earlier");
  std::string path = MakeTempDir("missing") + "/nothing.lua";
  testing::internal::CaptureStdout();
  EXPECT_FALSE(env.LoadFile(path));
  EXPECT_FALSE(env.CompileFile(path, true));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            path + " doesn't exist!\n" + path + " doesn't exist!\n");
  EXPECT_EQ(env.GetError(), "earlier");
}

TEST(LuaEnvLoad, CompileFileLeavesExactlyTheChunkOnTheStack) {
  std::string dir = MakeTempDir("compile");
  ReadyEnv env;
  EXPECT_TRUE(env.CompileFile(WriteScript(dir, "good.lua", "compiled_ran = true"), true));
  ASSERT_EQ(lua_gettop(env.L()), 1);
  EXPECT_TRUE(lua_isfunction(env.L(), -1));
  EXPECT_FALSE(env.Exists("compiled_ran"));  // compiled, not run
  lua_pop(env.L(), 1);

  testing::internal::CaptureStdout();
  EXPECT_FALSE(env.CompileFile(WriteScript(dir, "bad.lua", "if then"), true));
  DiscardCapturedStdout(true);
  EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST(LuaEnvLoad, LoadFileAndLoadStringLeaveTheStackAsTheyFoundIt) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  std::string dir = MakeTempDir("stack");
  ReadyEnv env;
  EXPECT_TRUE(env.LoadFile(WriteScript(dir, "results.lua", "return 1, 2, 3")));
  EXPECT_TRUE(env.LoadString("return 'a', 'b'"));
  EXPECT_EQ(lua_gettop(env.L()), 0);

  testing::internal::CaptureStdout();
  EXPECT_FALSE(env.LoadString("error('from a string')"));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("from a string"), std::string::npos);
  EXPECT_TRUE(StartsWith(env.GetError(), "Lua Error: "));
  EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST(LuaEnvRunString, UsesTheChunkNameLineAndLeavesTheErrorAlone) {
  ReadyEnv env;
  env.SetError("earlier");
  testing::internal::CaptureStdout();
  EXPECT_EQ(env.RunString("ran = 1"), "");
  std::string message = env.RunString("if x then");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(StartsWith(message, "[string \"line\"]:1:")) << message;
  EXPECT_TRUE(StartsWith(env.RunString("error('boom')"), "[string \"line\"]:1: boom"));
  EXPECT_TRUE(env.Exists("ran"));
  EXPECT_EQ(env.GetError(), "earlier");
  EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST(LuaEnvGlobals, ExistsMeansNeitherNilNorFalse) {
  ReadyEnv env;
  ASSERT_EQ(env.RunString("f = false zero = 0 empty = '' t = {}"), "");
  EXPECT_FALSE(env.Exists("f"));
  EXPECT_FALSE(env.Exists("unset"));
  EXPECT_TRUE(env.Exists("zero"));
  EXPECT_TRUE(env.Exists("empty"));
  EXPECT_TRUE(env.Exists("t"));
}

// Indexing a value that is not a table used to raise a Lua error outside any protected call,
// and Lua's panic ended the process.
TEST(LuaEnvGlobals, ExistsInOnAValueThatCannotBeIndexedIsFalse) {
  ReadyEnv env;
  ASSERT_EQ(env.RunString(R"(
    number = 3
    yes = true
    fn = function() end
    t = { present = 1, off = false }
    proxy = setmetatable({}, { __index = function(_, k) return k == 'virtual' end })
    broken = setmetatable({}, { __index = function() error('no') end })
    text = 'abc'
  )"),
            "");
  struct Case {
    const char* table;
    const char* key;
    bool exists;
  };
  const Case cases[] = {
      {"t", "present", true},      {"t", "off", false},        {"t", "absent", false},
      {"unset", "present", false}, {"proxy", "virtual", true}, {"proxy", "other", false},
      {"text", "len", true},  // strings index their library through the metatable
      {"number", "x", false},      {"yes", "x", false},        {"fn", "x", false},
      {"broken", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(env.ExistsIn(c.table, c.key), c.exists) << c.table << "." << c.key;
    EXPECT_EQ(lua_gettop(env.L()), 0) << c.table << "." << c.key;
  }
}

TEST(LuaEnvGlobals, GetIntAndGetStringTakeTheDefaultWhenAbsentOrOfAnotherType) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  ReadyEnv env;
  ASSERT_EQ(env.RunString("n = 42 s = 'text' ns = '7' off = false"), "");
  testing::internal::CaptureStdout();
  EXPECT_EQ(env.GetInt("n", -1), 42);
  EXPECT_EQ(env.GetInt("unset", -1), -1);
  EXPECT_EQ(env.GetInt("off", -1), -1);
  EXPECT_EQ(env.GetGlobalInt("n"), 42);
  EXPECT_EQ(env.GetGlobalInt("unset"), 0);
  EXPECT_EQ(env.GetString("s", "def"), "text");
  EXPECT_EQ(env.GetString("unset", "def"), "def");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // A value of another type is the default, and one line of the log names the global.
  testing::internal::CaptureStdout();
  EXPECT_EQ(env.GetInt("ns", -1), -1);
  EXPECT_EQ(env.GetString("n", "def"), "def");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Script error: _G key ns: expected number, got string\n"
            "Script error: _G key n: expected string, got number\n");
  EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST(LuaEnvGlobals, GetStringListReadsTheReturnedTableOrFailsWithEmpty) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  struct Case {
    const char* source;
    std::vector<std::string> list;  // empty: the call fails
  };
  const Case cases[] = {
      {"function F() return { 'a', 'b', 'c' } end", {"a", "b", "c"}},
      {"function F() return {} end", {}},
      {"", {}},                                       // no such function
      {"F = 3", {}},                                  // not a function
      {"function F() error('inside') end", {}},       // a Lua error
      {"function F() return 'not a table' end", {}},  // used to end the process
      {"function F() return nil end", {}},
      {"function F() return { 'a', 5 } end", {}},  // a value that is not a string
  };
  for (const Case& c : cases) {
    ReadyEnv env;
    ASSERT_EQ(env.RunString(c.source), "");
    testing::internal::CaptureStdout();
    std::vector<std::string> list = env.GetStringList("F");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(list, c.list) << c.source;
    bool fails = c.list.empty() && std::string(c.source) != "function F() return {} end";
    EXPECT_EQ(env.GetError(), fails ? "Something went wrong in function F" : "") << c.source;
    // The fixed text, then (for a failed call) Lua's message with its place and a traceback.
    if (fails) {
      EXPECT_EQ(out.rfind("Something went wrong in function F\n", 0), 0u) << c.source << out;
    } else {
      EXPECT_EQ(out, "") << c.source;
    }
    if (std::string(c.source) == "function F() error('inside') end") {
      EXPECT_NE(out.find("]:1: inside\nstack traceback:"), std::string::npos) << out;
    }
    EXPECT_EQ(lua_gettop(env.L()), 0) << c.source;
  }
}

TEST(LuaEnvGlobals, GetGlobalStringListReadsATableOrFailsWithEmpty) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  ReadyEnv env;
  ASSERT_EQ(env.RunString("names = { 'x', 'y' } mixed = { 'x', {} } word = 'x'"), "");
  EXPECT_EQ(env.GetGlobalStringList("names"), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(env.GetError(), "");
  for (const char* name : {"mixed", "word", "unset"}) {
    env.ClearError();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(env.GetGlobalStringList(name).empty()) << name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("Could not retrieve ") + name + "\n");
    EXPECT_EQ(env.GetError(), std::string("Could not retrieve ") + name);
  }
  EXPECT_EQ(lua_gettop(env.L()), 0);
}

TEST(LuaEnvRestart, FailedRestartKeepsTheOldState) {
  std::string dir = MakeTempDir("restart");
  std::string script = WriteScript(dir, "rules.lua", "version = 1");
  ListedEnv env;
  env.List(script);
  testing::internal::CaptureStdout();
  ASSERT_FALSE(env.Init());
  lua_State* before = env.L();
  ASSERT_EQ(env.RunString("set_by_hand = true"), "");

  WriteScript(dir, "rules.lua", "version = 2\nerror('broken rules')");
  EXPECT_FALSE(env.Restart());
  DiscardCapturedStdout(true);

  EXPECT_EQ(env.L(), before);
  EXPECT_EQ(env.GetInt("version", 0), 1);
  EXPECT_TRUE(env.Exists("set_by_hand"));
  EXPECT_TRUE(StartsWith(env.GetError(), "Lua Error: ")) << env.GetError();
  EXPECT_NE(env.GetError().find("broken rules"), std::string::npos);
  EXPECT_EQ(env.resets, 1);
}

TEST(LuaEnvRestart, SuccessfulRestartStartsFreshAndKeepsHeldObjectsValid) {
  std::string dir = MakeTempDir("restart");
  std::string script = WriteScript(dir, "rules.lua", "version = 1 held = { 'kept' }");
  ListedEnv env;
  env.List(script);
  testing::internal::CaptureStdout();
  ASSERT_FALSE(env.Init());
  ASSERT_EQ(env.RunString("set_by_hand = true"), "");
  luabind::object held = GetLuaGlobal(env, "held");
  env.SetError("earlier");

  WriteScript(dir, "rules.lua", "version = 2");
  EXPECT_TRUE(env.Restart());
  DiscardCapturedStdout();

  EXPECT_EQ(env.GetError(), "");
  EXPECT_EQ(env.GetInt("version", 0), 2);
  EXPECT_FALSE(env.Exists("set_by_hand"));
  EXPECT_EQ(env.resets, 1);  // the context is reset once per environment, not per state
  // An object read from the replaced state still reads.
  EXPECT_EQ(luabind::object_cast<std::string>(held[1]), "kept");
}

class LuaEnvUserFolder : public UserFolderTest {};

TEST_F(LuaEnvUserFolder, ReadsAUserFolderFileFromTheCacheBeforeItReachesTheDisk) {
  std::string path = user + "tuning.lua";
  ASSERT_TRUE(WriteTextFile(path, "from_cache = 7"));
  ASSERT_FALSE(OnDisk(path));
  ReadyEnv env;
  EXPECT_TRUE(env.LoadFile(path));
  EXPECT_EQ(env.GetInt("from_cache", 0), 7);
  // The cached file was closed again: it can be read a second time.
  EXPECT_TRUE(env.LoadFile(path));

  // With diskOnly the cache is passed by, and the file is not on the disk yet.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(env.LoadFile(path, true));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), path + " doesn't exist!\n");
}

TEST_F(LuaEnvUserFolder, ACachedFileThatIsOpenElsewhereIsAnOpenError) {
  std::string path = user + "tuning.lua";
  ASSERT_TRUE(WriteTextFile(path, "x = 1"));
  int handle = readBinaryFile(path);
  ASSERT_GE(handle, 0);
  ReadyEnv env;
  env.SetError("earlier");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(env.LoadFile(path));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Error opening " + path + "!\n"),
            std::string::npos);
  EXPECT_EQ(env.GetError(), "earlier");
  closeBinaryFile(handle);
}

TEST_F(LuaEnvUserFolder, CachedTextRunsOnlyUpToItsFirstNulByte) {
  std::string path = user + "tuning.lua";
  WriteDiskFile(path, std::string("before = 1\0 after = 1", 21));
  Rescan();
  ReadyEnv env;
  EXPECT_TRUE(env.LoadFile(path));
  EXPECT_TRUE(env.Exists("before"));
  EXPECT_FALSE(env.Exists("after"));
}

}  // namespace

// A file of the user folder is read through the cache but named by its path, so that its
// errors say which file failed.
TEST_F(LuaEnvUserFolder, AUserFolderFileIsNamedByItsPathInItsErrors) {
  std::string path = user + "tuning.lua";
  ASSERT_TRUE(WriteTextFile(path, "speed = 1\nerror('tuning broken')"));
  ReadyEnv env;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(env.LoadFile(path));
  DiscardCapturedStdout(true);
  const std::string prefix = "Lua Error: ";
  const std::string message = ":2: tuning broken";
  const std::string error = env.GetError();
  ASSERT_TRUE(StartsWith(error, prefix)) << error;
  ASSERT_NE(error.find(message), std::string::npos) << error;
  // Lua shortens a long path from the front to "..." and its end.
  std::string shown = error.substr(prefix.size(), error.find(message) - prefix.size());
  if (StartsWith(shown, "...")) shown = shown.substr(3);
  EXPECT_NE(shown, "");
  EXPECT_EQ(path.substr(path.size() - std::min(shown.size(), path.size())), shown) << error;
}
