// The steps of start-up before the application object exists: write check, settings, log
// redirection and the command line. Each runs in a child, since it redirects standard output.
#include "app/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "app/services.h"
#include "app/settings.h"
#include "support/child.h"
#include "support/temp_home.h"

namespace {

struct SwitchServices : AppServices {
  bool forceAlsa = false;
  bool softwareCursor = false;
  bool TakeArgument(const std::string& arg) override {
    if (arg == "force_alsa_audio") return forceAlsa = true;
    if (arg == "disable_hw_cursor") return softwareCursor = true;
    return false;
  }
};

// Only a start without any session bus gets the refusing address; a bus set or found stays.
TEST(PrepareProcess, TheSessionBusIsNeverStartedForTheGame) {
  const std::string runtime = MakeTempDir("runtime");
  const std::string withBus = MakeTempDir("runtime_bus");
  FILE* socket = fopen((withBus + "/bus").c_str(), "w");
  ASSERT_NE(socket, nullptr);
  fclose(socket);
  struct Case {
    const char* address;
    std::string runtimeDir;
    const char* expected;
  } cases[] = {
      {nullptr, runtime, "disabled:"},
      {nullptr, "", "disabled:"},
      {nullptr, withBus, nullptr},
      {"unix:path=/run/user/1000/bus", runtime, "unix:path=/run/user/1000/bus"},
  };
  for (const Case& c : cases) {
    const int code = RunInChild([&] {
      if (c.address)
        setenv("DBUS_SESSION_BUS_ADDRESS", c.address, 1);
      else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
      if (c.runtimeDir.empty())
        unsetenv("XDG_RUNTIME_DIR");
      else
        setenv("XDG_RUNTIME_DIR", c.runtimeDir.c_str(), 1);
      KeepDBusFromStartingABus();
      const char* now = getenv("DBUS_SESSION_BUS_ADDRESS");
      if (!c.expected) return now ? 3 : 0;
      return now && std::string(now) == c.expected ? 0 : 4;
    });
    EXPECT_EQ(code, 0) << (c.address ? c.address : "no address") << " " << c.runtimeDir;
  }
}

TEST(PrepareProcess, LogsGoToTheUserFolderAndArgumentsAreApplied) {
  std::string dir = MakeTempDir("prepare");
  int code = RunInChild([&] {
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // Start-up makes a "data" folder in the working directory: keep it out of the tree.
    if (chdir(dir.c_str()) != 0) return 92;
    SwitchServices services;
    const char* args[] = {"korvane", "force_alsa_audio", "disable_hw_cursor", "foo"};
    PrepareProcess(4, const_cast<char**>(args), services);
    bool ok = services.forceAlsa && services.softwareCursor && GetSetting("io_failed", -1) == 0 &&
              GetSetting("launch_failed", -1) == 1;
    return ok ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
  std::string folder = dir + "/Korvane/";
  std::string log = ReadFile(folder + "log.txt");
  EXPECT_EQ(log, "Invalid argument: foo\n");
  EXPECT_TRUE(std::filesystem::exists(folder + "error.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder + "io_test.txt"));
}

TEST(PrepareProcess, AnUnwritableUserFolderSendsTheLogsToTheWorkingDirectory) {
  std::string dir = MakeTempDir("readonly");
  // A plain file where the data folder should be: no folder can be made below it, even as root.
  std::string blocker = dir + "/blocked";
  FILE* f = fopen(blocker.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  std::string cwd = dir + "/install";
  std::filesystem::create_directories(cwd);

  int code = RunInChild([&] {
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    if (chdir(cwd.c_str()) != 0) return 4;
    AppServices services;
    const char* args[] = {"korvane"};
    PrepareProcess(1, const_cast<char**>(args), services);
    return GetSetting("io_failed", -1) == 1 ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
  std::string log = ReadFile(cwd + "/log.txt");
  EXPECT_EQ(log.rfind("Redirected logging to installation folder\n", 0), 0u) << log;
  EXPECT_TRUE(std::filesystem::exists(cwd + "/error.txt"));
  EXPECT_TRUE(std::filesystem::exists(cwd + "/io_test.txt"));
}

}  // namespace
