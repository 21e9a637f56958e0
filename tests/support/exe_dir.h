#pragma once
// The folder of the running test program, with a trailing slash: the build lays out the data
// folder, the tools and the pictures the tests save beside it.

#include <unistd.h>

#include <climits>
#include <string>

inline std::string ExecutableDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  std::string exe(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/') + 1);
}
