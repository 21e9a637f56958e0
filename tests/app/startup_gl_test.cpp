// The whole program run in a child on the virtual display, with recording subsystems: the
// start-up steps in order in log.txt, the ways a run ends and their exit statuses.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/process.h"
#include "recording_services.h"
#include "support/child.h"
#include "support/temp_home.h"

namespace {

struct ProgramRun {
  int status;
  std::string log;
};

ProgramRun RunProgram(const std::vector<const char*>& args, RecordingServices& services) {
  std::string dir = MakeTempDir("startup");
  ProgramRun run;
  run.status = RunInChild([&] {
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // Start-up makes a "data" folder in the working directory: keep it out of the tree.
    if (chdir(dir.c_str()) != 0) return 92;
    return AppMain(static_cast<int>(args.size()), const_cast<char**>(args.data()), services);
  });
  run.log = ReadFile(dir + "/Korvane/log.txt");
  return run;
}

// Each line appears, in this order, as the start of a line of the log.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines) {
  size_t pos = 0;
  for (const auto& line : lines) {
    size_t at = log.find(line, pos);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << log;
    EXPECT_TRUE(at == 0 || log[at - 1] == '\n') << line;
    pos = at + line.size();
  }
}

// A step that prints its own line and goes on, or ends the start-up with a status.
StartupStep Step(const std::string& name, const std::string& logLine,
                 std::optional<int> status = std::nullopt) {
  return {name, logLine, [name, status](CApp&) {
            printf("ran %s\n", name.c_str());
            return status;
          }};
}

TEST(Startup, ClosingTheWindowEndsARunWithStatusZero) {
  RecordingServices services;
  services.steps.insert(services.steps.begin(), Step("thai", "Initializing Thai line breaker..."));
  services.steps.push_back(Step("scripts", "Initializing Lua Environment"));
  services.steps.push_back(Step("silent", ""));
  services.setUpGame = [](RecordingGame& g) {
    g.onUpdate = [] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    };
  };
  ProgramRun run = RunProgram({"korvane", "foo"}, services);
  EXPECT_EQ(run.status, 0) << run.log;
  ExpectInOrder(run.log,
                {"Invalid argument: foo\n", "Initializing Thai line breaker...\n", "ran thai\n",
                 "Initializing SDL...\n", "Compiled SDL version ", "Linked SDL version ",
                 "Korvane: 1.2.88 (1-12-2023)\n", "Initializing Video\n", "Creating Window...\n",
                 "Creating OpenGL Context...\n", "Video Initialized\n",
                 "Opengl version = ", "Initializing Lua Environment\n", "ran scripts\n",
                 "ran silent\n", "Running Game!\n", "Generating world...\n"});
  char compiled[64];
  snprintf(compiled, sizeof(compiled), "Compiled SDL version %d.%d.%d ...\n", SDL_MAJOR_VERSION,
           SDL_MINOR_VERSION, SDL_PATCHLEVEL);
  EXPECT_NE(run.log.find(compiled), std::string::npos);
  EXPECT_EQ(run.log.find("Generating world..."), run.log.rfind("Generating world..."));
  // Each step's time, by name, once the start-up is through; then the game's creation.
  ExpectInOrder(run.log, {"ran silent\n", "Start-up steps:\n", "  thai ", "  scripts ", "  silent ",
                          "  total ", "Running Game!\n", "World generated in "});
}

TEST(Startup, AStepThatEndsTheStartUpGivesTheExitStatus) {
  // `status` ends the start-up at the second step; the third never runs.
  struct Case {
    const char* name;
    std::optional<int> status;
    int exit;
    const char* notReached;
  };
  const Case cases[] = {
      {"every step goes on", std::nullopt, 0, "ran never"},
      {"a failed step", -1, 255, "Running Game!"},
      {"a quit during loading", 0, 0, "Running Game!"},
      {"an unreadable archive", 2, 2, "Running Game!"},
  };
  for (const auto& c : cases) {
    RecordingServices services;
    services.steps.push_back(Step("first", "First step"));
    services.steps.push_back(Step("second", "Second step", c.status));
    if (c.status) services.steps.push_back(Step("never", ""));
    services.setUpGame = [](RecordingGame& g) { g.quit = true; };
    ProgramRun run = RunProgram({"korvane"}, services);
    EXPECT_EQ(run.status, c.exit) << c.name << "\n" << run.log;
    ExpectInOrder(run.log, {"Video Initialized\n", "First step\n", "ran first\n", "Second step\n",
                            "ran second\n"});
    EXPECT_EQ(run.log.find(c.notReached), std::string::npos) << c.name << "\n" << run.log;
    EXPECT_EQ(run.log.find("ran never"), std::string::npos) << c.name;
  }
}

}  // namespace
