#pragma once
// The data folder that the build lays out beside the test programs.

#include <unistd.h>

#include <climits>
#include <string>

inline std::string DataDir() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  std::string exe(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return exe.substr(0, exe.rfind('/')) + "/data/";
}
