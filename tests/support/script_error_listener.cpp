// The listener that a test program running scripts holds (script_error_watch.cpp installs it): a
// test during which the program reports a script error fails, unless the test said that it
// breaks a script on purpose. The errors that a child of the test (support/child.h) reports count
// as the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "script/script_read_errors.h"
#include "support/child.h"
#include "support/script_error_log.h"

// The script errors reported so far, in this process and in the children that the tests ran,
// and the first line of the last one.
int ScriptErrorsSeen();
std::string LastSeenScriptError();

namespace {

struct TestState {
  int start = 0;
  int expected = 0;
  bool wholeTest = false;
};
TestState gTest;

// The script errors that children reported, and the last one with this process's count then.
int gChildErrors = 0;
std::string gChildLast;
int gOwnCountAtChildLast = 0;

// What the running test expected when it forked a child: the child's own expected errors are not
// handed back. Each fork pushes one, and the test pops it once the child has ended; the child
// finds its own on top.
struct ForkMark {
  int expected = 0;
  bool wholeTest = false;
};
std::vector<ForkMark> gForkMarks;

int MarkFork() {
  gForkMarks.push_back(ForkMark{gTest.expected, gTest.wholeTest});
  return ScriptErrorsSeen();
}

// The child's unexpected errors since `mark` and its last error's line: "<count> <line>".
void SendChildErrors(int fd, int mark) {
  const ForkMark forked = gForkMarks.empty() ? ForkMark{} : gForkMarks.back();
  if (gTest.wholeTest && !forked.wholeTest) return;
  const int count = ScriptErrorsSeen() - mark - (gTest.expected - forked.expected);
  if (count <= 0) return;
  const std::string text = std::to_string(count) + " " + LastSeenScriptError();
  const char* at = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fd, at, left);
    if (n <= 0) return;
    at += n;
    left -= static_cast<size_t>(n);
  }
}

void ReceiveChildErrors(int fd) {
  if (!gForkMarks.empty()) gForkMarks.pop_back();
  std::string text;
  char buffer[512];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  const int count = std::atoi(text.c_str());
  if (count <= 0) return;
  gChildErrors += count;
  const size_t space = text.find(' ');
  gChildLast = space == std::string::npos ? "" : text.substr(space + 1);
  gOwnCountAtChildLast = ScriptErrorCount();
}

class ScriptErrorListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& /*info*/) override {
    gTest = TestState{ScriptErrorsSeen(), 0, false};
  }
  void OnTestEnd(const testing::TestInfo& /*info*/) override {
    if (gTest.wholeTest) return;
    const int unexpected = ScriptErrorsSeen() - gTest.start - gTest.expected;
    if (unexpected > 0)
      ADD_FAILURE() << unexpected << " unexpected script error(s) in this test; the last: "
                    << LastSeenScriptError();
  }
};

bool gInstalled = false;

}  // namespace

int ScriptErrorsSeen() { return ScriptErrorCount() + gChildErrors; }

std::string LastSeenScriptError() {
  if (gChildErrors == 0 || ScriptErrorCount() > gOwnCountAtChildLast) return LastScriptError();
  return gChildLast;
}

bool InstallScriptErrorListener() {
  if (!gInstalled) {
    testing::UnitTest::GetInstance()->listeners().Append(new ScriptErrorListener);
    ChildReport& hooks = ChildReportHooks();
    hooks.mark = MarkFork;
    hooks.send = SendChildErrors;
    hooks.receive = ReceiveChildErrors;
  }
  gInstalled = true;
  return true;
}

bool ScriptErrorListenerInstalled() { return gInstalled; }

void ExpectScriptErrorsInThisTest() { gTest.wholeTest = true; }

ExpectScriptError::ExpectScriptError(bool required)
    : start_(ScriptErrorsSeen()), required_(required) {}

ExpectScriptError::~ExpectScriptError() {
  const int seen = ScriptErrorsSeen() - start_;
  if (required_) EXPECT_GT(seen, 0) << "a script error was expected";
  gTest.expected += seen;
}
