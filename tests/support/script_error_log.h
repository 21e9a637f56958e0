#pragma once
// What a script error leaves in the program's log: one line in one of the shapes that
// script/script_read_errors.h lists, then (for a failed call) Lua's message and traceback.
//
// A test program that runs scripts holds a listener (support/script_error_listener.cpp) that
// fails a test during which a script error was reported. A test that breaks a script on purpose
// says so: an ExpectScriptError scope around the breaking part (which then must report one), or,
// for the whole test, a fixture's ScriptErrorWatch::Expect() or DiscardCapturedStdout(true).

#include <gtest/gtest.h>

#include <string>

#include "script/script_read_errors.h"

// The script errors reported while it lives are expected, and there must be one (unless
// `required` is false: a part that breaks only in some orders of the tests).
class ExpectScriptError {
 public:
  explicit ExpectScriptError(bool required = true);
  ~ExpectScriptError();
  ExpectScriptError(const ExpectScriptError&) = delete;
  ExpectScriptError& operator=(const ExpectScriptError&) = delete;

 private:
  int start_;
  bool required_;
};

// Every script error of the running test is expected.
void ExpectScriptErrorsInThisTest();
// Adds the listener to the program's tests (once); true.
bool InstallScriptErrorListener();
// The listener is part of this program.
bool ScriptErrorListenerInstalled();

// The first line of the log that reports a script error, or "" when there is none.
inline std::string ScriptErrorIn(const std::string& log) { return FindScriptError(log); }

// The script errors the program logs while a fixture lives: it counts from the fixture's start
// and, as the fixture ends, any script error since fails the test, unless the test broke a script
// on purpose and said so with Expect(); then there must be one.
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
  void Expect() {
    expected_ = true;
    ExpectScriptErrorsInThisTest();
  }

 private:
  int start_;
  bool expected_ = false;
};

// Ends a capture of standard output whose text the test has no other use for. A script error in
// it fails the test, unless the test broke a script on purpose: then it must be there.
inline void DiscardCapturedStdout(bool scriptErrorExpected = false) {
  const std::string log = testing::internal::GetCapturedStdout();
  if (scriptErrorExpected) {
    ExpectScriptErrorsInThisTest();
    EXPECT_NE(ScriptErrorIn(log), "") << "a script error was expected:\n" << log;
  } else {
    EXPECT_EQ(ScriptErrorIn(log), "") << log;
  }
}
