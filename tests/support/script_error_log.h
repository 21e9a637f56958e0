#pragma once
// What a script error leaves in the program's log. Every script failure takes one line that begins
// with a fixed text, then (for a failed call) Lua's message and traceback on the lines after it:
//   Something went wrong in function <name>          a call of a global function
//   Something went wrong in void function <name>     the same, without a result
//   Something went wrong in <object>::<method>       a method of a script object
//   Something went wrong retrieving <table>[<key>]   a string entry of a global table
//   Could not retrieve <list>                        a list of strings
//   LoadFile Error: <file>:<line>: <message>         a script file that does not load or run
//   Error: <name> is not a valid Lua Object. Bailing now    a list that is not there
//   Error: <object> has no list called <list>    a list an object of the scripts lacks
//   Script error: <table> key <key>: expected <type>, got <type>    a value of the wrong type
// A test of the whole program fails on any of them, not only on its own checks. In the program's
// own process they are also counted (script/script_read_errors.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "script/script_read_errors.h"

// The first line of the log that reports a script error, or "" when there is none.
inline std::string ScriptErrorIn(const std::string& log) {
  size_t first = std::string::npos;
  for (const char* mark :
       {"Something went wrong in ", "Something went wrong retrieving ", "Could not retrieve ",
        "LoadFile Error: ", " is not a valid Lua Object. Bailing now", " has no list called ",
        "Script error: "})
    first = std::min(first, log.find(mark));
  if (first == std::string::npos) return "";
  const size_t begin = log.rfind('\n', first);
  const size_t from = begin == std::string::npos ? 0 : begin + 1;
  return log.substr(from, log.find('\n', first) - from);
}

// The script errors the program logs while a test runs, wherever the log went (the screen or a
// capture the test ended). A fixture holds one: it counts from the fixture's start and, as the
// fixture ends, any script error since fails the test, unless the test broke a script on purpose
// and said so with Expect(); then there must be one.
class ScriptErrorWatch {
 public:
  ScriptErrorWatch() : start_(ScriptErrorCount()) {}
  ScriptErrorWatch(const ScriptErrorWatch&) = delete;
  ScriptErrorWatch& operator=(const ScriptErrorWatch&) = delete;
  ~ScriptErrorWatch() {
    if (expected_) {
      EXPECT_GT(ScriptErrorCount(), start_) << "a script error was expected";
    } else {
      EXPECT_EQ(ScriptErrorCount(), start_) << "the last script error: " << LastScriptError();
    }
  }
  void Expect() { expected_ = true; }

 private:
  int start_;
  bool expected_ = false;
};

// Ends a capture of standard output whose text the test has no other use for. A script error in
// it fails the test, unless the test broke a script on purpose: then it must be there.
inline void DiscardCapturedStdout(bool scriptErrorExpected = false) {
  const std::string log = testing::internal::GetCapturedStdout();
  if (scriptErrorExpected) {
    EXPECT_NE(ScriptErrorIn(log), "") << "a script error was expected:\n" << log;
  } else {
    EXPECT_EQ(ScriptErrorIn(log), "") << log;
  }
}
