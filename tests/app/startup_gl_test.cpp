// The whole program run in a child on the virtual display, with recording subsystems: the
// start-up order in log.txt, the ways a run ends and their exit statuses.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(Startup, ClosingTheWindowEndsARunWithStatusZero) {
  RecordingServices services;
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
                {"Invalid argument: foo\n", "Initializing Thai line breaker...\n",
                 "Initializing SDL...\n", "Compiled SDL version ", "Linked SDL version ",
                 "Korvane: 1.2.88 (1-12-2023)\n", "Initializing Video\n", "Creating Window...\n",
                 "Creating OpenGL Context...\n", "Video Initialized\n",
                 "Opengl version = ", "Initializing Lua Environment\n", "Lua Initialized\n",
                 "Retrieving resources...\n", "Running Game!\n", "Generating world...\n"});
  char compiled[64];
  snprintf(compiled, sizeof(compiled), "Compiled SDL version %d.%d.%d ...\n", SDL_MAJOR_VERSION,
           SDL_MINOR_VERSION, SDL_PATCHLEVEL);
  EXPECT_NE(run.log.find(compiled), std::string::npos);
  EXPECT_EQ(run.log.find("Generating world..."), run.log.rfind("Generating world..."));
}

TEST(Startup, ExitStatusFollowsHowTheRunEnded) {
  // `reached` is the last start-up line of the run; `notReached` must not appear.
  struct Case {
    const char* name;
    bool thaiOk;
    ResourceLoadResult load;
    int status;
    const char* reached;
    const char* notReached;
  };
  const Case cases[] = {
      {"game asks to quit", true, ResourceLoadResult::Loaded, 0, "Generating world...\n", ""},
      {"start-up fails", false, ResourceLoadResult::Loaded, 255,
       "Error initializing Thai line breaker\n", "Initializing SDL..."},
      {"quit during loading", true, ResourceLoadResult::Quit, 0,
       "Resource Loading Failure (or voluntary quit)!\n", "Running Game!"},
      {"archive cannot be read", true, ResourceLoadResult::Failed, 2,
       "Resource Loading Failure (or voluntary quit)!\n", "Running Game!"},
  };
  for (const auto& c : cases) {
    RecordingServices services;
    services.thaiOk = c.thaiOk;
    services.loadResult = c.load;
    services.setUpGame = [](RecordingGame& g) { g.quit = true; };
    ProgramRun run = RunProgram({"korvane"}, services);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.log;
    EXPECT_NE(run.log.find(c.reached), std::string::npos) << c.name << "\n" << run.log;
    if (*c.notReached) {
      EXPECT_EQ(run.log.find(c.notReached), std::string::npos) << c.name;
    }
  }
}

}  // namespace
