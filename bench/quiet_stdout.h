#pragma once
// What every benchmark program shares: standard output quietened while loaders run, and the end
// of a program whose set-up failed.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

// Sends standard output to /dev/null for the object's lifetime: loaders' progress lines would
// bury a benchmark's report.
class QuietStdout {
 public:
  QuietStdout() {
    fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~QuietStdout() {
    fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_ = -1;
};

// Ends the program with status 1 and the reason on standard error: a benchmark that cannot set
// up, or whose scripts fail while it runs, measures something else, and SkipWithError alone still
// lets the program exit 0. Called from main or from inside a benchmark; the report printed so far
// is kept, and nothing of the half-made set-up is torn down.
[[noreturn]] inline void FailBenchmark(const char* program, const std::string& reason) {
  std::cout.flush();
  fflush(stdout);
  fprintf(stderr, "%s: %s\n", program, reason.c_str());
  fflush(stderr);
  std::_Exit(1);
}
