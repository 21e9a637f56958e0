// The listener that a test program running scripts holds (script_error_watch.cpp installs it): a
// test during which the program reports a script error fails, unless the test said that it
// breaks a script on purpose.
#include <gtest/gtest.h>

#include "script/script_read_errors.h"
#include "support/script_error_log.h"

namespace {

struct TestState {
  int start = 0;
  int expected = 0;
  bool wholeTest = false;
};
TestState gTest;

class ScriptErrorListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& /*info*/) override {
    gTest = TestState{ScriptErrorCount(), 0, false};
  }
  void OnTestEnd(const testing::TestInfo& /*info*/) override {
    if (gTest.wholeTest) return;
    const int unexpected = ScriptErrorCount() - gTest.start - gTest.expected;
    if (unexpected > 0)
      ADD_FAILURE() << unexpected
                    << " unexpected script error(s) in this test; the last: " << LastScriptError();
  }
};

bool gInstalled = false;

}  // namespace

bool InstallScriptErrorListener() {
  if (!gInstalled) testing::UnitTest::GetInstance()->listeners().Append(new ScriptErrorListener);
  gInstalled = true;
  return true;
}

bool ScriptErrorListenerInstalled() { return gInstalled; }

void ExpectScriptErrorsInThisTest() { gTest.wholeTest = true; }

ExpectScriptError::ExpectScriptError(bool required)
    : start_(ScriptErrorCount()), required_(required) {}

ExpectScriptError::~ExpectScriptError() {
  const int seen = ScriptErrorCount() - start_;
  if (required_) EXPECT_GT(seen, 0) << "a script error was expected";
  gTest.expected += seen;
}
