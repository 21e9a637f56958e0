#include "support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::string CreateHome() {
  char pattern[] = "/tmp/korvane-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  std::string home = pattern;
  std::filesystem::create_directories(home + "/share");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
  // SDL's D-Bus library launches a session bus when it has no address, by forking; a child forked
  // from a sanitized program whose other threads are allocating can hang on the sanitizer's
  // allocator lock. The tests need no bus: the address given names nothing, so the library gives
  // up at once.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home + "/no-session-bus").c_str(), 1);
  return home;
}

// Set before main runs, so that no static initialiser sees the real home.
const std::string gHome = CreateHome();

// Test programs run many at a time: each draws with one software rasterizer thread and decodes
// pictures on two workers, unless the environment says otherwise.
const bool gThreadsCapped = [] {
  setenv("LP_NUM_THREADS", "1", 0);
  setenv("KORVANE_DECODE_WORKERS", "2", 0);
  return true;
}();

struct RemoveAtExit {
  ~RemoveAtExit() {
    std::error_code ec;
    std::filesystem::remove_all(gHome, ec);
  }
} gRemoveAtExit;

}  // namespace

const std::string& TestHome() { return gHome; }

std::string MakeTempDir(const std::string& tag) {
  std::string pattern = gHome + "/" + tag + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
