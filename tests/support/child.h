#pragma once
// Runs a piece of a test in a forked child, for code that redirects standard output, ends the
// process or changes process-wide state. The child's result becomes its exit status; a child
// killed by a signal gives 128 + the signal number.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

// What a child hands back to the test that started it besides its status, when the program
// sets it: the script-error listener (support/script_error_listener.cpp) carries the script
// errors reported in a child to the test. `mark` runs before the fork, `send` in the child as its
// body returns (given the mark and the write end of a pipe), `receive` in the test with the read
// end, until the child has ended.
struct ChildReport {
  int (*mark)() = nullptr;
  void (*send)(int fd, int mark) = nullptr;
  void (*receive)(int fd) = nullptr;
};
inline ChildReport& ChildReportHooks() {
  static ChildReport hooks;
  return hooks;
}

inline int RunInChild(const std::function<int()>& body) {
  fflush(stdout);
  fflush(stderr);
  const ChildReport hooks = ChildReportHooks();
  int report[2] = {-1, -1};
  // Close-on-exec: a program the child starts does not hold the pipe open.
  const bool reports = hooks.mark && hooks.send && hooks.receive && pipe2(report, O_CLOEXEC) == 0;
  const int mark = reports ? hooks.mark() : 0;
  pid_t pid = fork();
  if (pid == 0) {
    if (reports) close(report[0]);
    int code = body();
    fflush(stdout);
    if (reports) hooks.send(report[1], mark);
    _exit(code);
  }
  if (reports) {
    close(report[1]);
    if (pid > 0) hooks.receive(report[0]);
    close(report[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

// Runs this test program again for the tests `filter` names (disabled ones included), outside any
// sharding; its exit status (-1 when it did not exit) and everything it printed.
inline std::pair<int, std::string> RunThisProgram(const std::string& filter) {
  const std::string command =
      "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX /proc/" + std::to_string(getpid()) +
      "/exe --gtest_also_run_disabled_tests --gtest_filter=" + filter + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::make_pair(-1, out);
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, out);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
