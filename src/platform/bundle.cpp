/*
 * Derives the data folder from the running executable's own path, which readlink returns without a
 * terminating zero.
 */
#include "platform/bundle.h"

#include <unistd.h>

#include <climits>

std::string BundleResourcesFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return {};
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  return exe.substr(0, slash) + "/data";
}
