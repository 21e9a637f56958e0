// Crash reports: each case dies in a forked child, which must end with status 1 and leave its
// report in the user folder.
#include "app/crash_handler.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "support/child.h"
#include "support/temp_home.h"

namespace {

struct Report {
  int status;
  std::string text;
};

// Runs `die` in a child with its own user folder; returns the exit status and the one report.
Report DieInChild(const std::function<void()>& die) {
  std::string dir = MakeTempDir("crash");
  Report report;
  report.status = RunInChild([&] {
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    if (freopen("/dev/null", "w", stdout) == nullptr) return 90;
    InstallCrashHandlers();
    die();
    return 91;  // not reached: every case ends in a report
  });
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/Korvane")) {
    std::string name = entry.path().filename().string();
    if (name.rfind("CrashReportOSX_", 0) == 0) {
      ++found;
      report.text = ReadFile(entry.path().string());
    }
  }
  EXPECT_EQ(found, 1);
  return report;
}

// `die` on a thread of its own: the throw record is per thread, and an earlier test may have
// left one on the main thread.
std::function<void()> OnFreshThread(std::function<void()> die) {
  return [die] { std::thread(die).join(); };
}

// The operands are read back from volatile copies: a division whose dividend the compiler knows
// (1 here) may be rewritten without the divide instruction, and then nothing traps.
__attribute__((noinline, no_sanitize("undefined"))) int Divide(int a, int b) {
  volatile int dividend = a;
  volatile int divisor = b;
  return dividend / divisor;
}

TEST(CrashReport, SignalsWriteTheirLineAndACallStack) {
  struct Case {
    std::function<void()> die;
    std::string line;
  };
  volatile int zero = 0;
  const Case cases[] = {
      {[] { raise(SIGINT); }, "Caught SIGINT: Interactive attention signal, (usually ctrl+c)\n"},
      {[] { raise(SIGTERM); }, "Caught SIGTERM: a termination request was sent to the program\n"},
      {[&] { printf("%d", Divide(1, zero)); }, "Caught SIGFPE: (integer divide by zero)\n"},
      {[] { abort(); }, "Caught SIGABRT: usually caused by an abort() or assert()\n"},
  };
  for (const auto& c : cases) {
    Report r = DieInChild(c.die);
    EXPECT_EQ(r.status, 1) << c.line;
    EXPECT_EQ(r.text.rfind(c.line + "Callstack:\n\t", 0), 0u) << r.text;
  }
}

TEST(CrashReport, EscapedExceptionNamesItsTypeMessageAndWhereItWasThrown) {
  Report r = DieInChild([] {
    try {
      throw std::runtime_error("the reactor melted");
    } catch (const std::exception& e) {
      ReportMainException(e.what());
    }
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.text.rfind("Uncaught c++ exception!\nException: std::runtime_error\n"
                         "Msg: the reactor melted\nCallstack:\n",
                         0),
            0u)
      << r.text;
  // The stack of the throw is readable: our own frames carry their names.
  EXPECT_NE(r.text.find("__cxa_throw"), std::string::npos) << r.text;
}

TEST(CrashReport, TerminateWithoutAThrowSaysUnknown) {
  Report r = DieInChild(OnFreshThread([] { std::terminate(); }));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.text, "Uncaught c++ exception!\nException: Unknown\nMsg: None\n");
}

TEST(CrashReport, MainGuardWithoutARecordedThrowGivesTheReason) {
  Report r = DieInChild(OnFreshThread([] { ReportMainException("Unknown"); }));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.text, "Uncaught c++ exception!\nReason: Unknown\n");
}

TEST(CrashReport, ThrowRecordsArePerThread) {
  // A throw on another thread must not become the main thread's record.
  Report r = DieInChild(OnFreshThread([] {
    std::thread([] {
      try {
        throw std::logic_error("elsewhere");
      } catch (...) {
      }
    }).join();
    ReportMainException("here");
  }));
  EXPECT_EQ(r.text, "Uncaught c++ exception!\nReason: here\n");
}

TEST(CrashReport, FileNameHasNoLeadingZeros) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 2;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  EXPECT_EQ(CrashReportFileName(t), "CrashReportOSX_2024_3_2_9_5_3.txt");
}

TEST(CrashReport, SignalLinesFollowTheCode) {
  EXPECT_STREQ(CrashSignalLine(SIGFPE, FPE_FLTDIV),
               "Caught SIGFPE: (floating-point divide by zero)\n");
  EXPECT_STREQ(CrashSignalLine(SIGFPE, 99), "Caught SIGFPE: Arithmetic Exception\n");
  EXPECT_STREQ(CrashSignalLine(SIGILL, ILL_BADSTK), "Caught SIGILL: (internal stack error)\n");
  EXPECT_STREQ(CrashSignalLine(SIGILL, 0), "Caught SIGILL: Illegal Instruction\n");
  EXPECT_STREQ(CrashSignalLine(SIGSEGV, 1), "Caught SIGSEGV: Segmentation Fault\n");
}

}  // namespace
