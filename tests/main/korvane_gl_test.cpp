// The program with its real subsystems on the virtual display: start-up reaches the frame
// loop, a window close ends the run with status 0, and the log tells the whole way.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/process.h"
#include "game/game.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

// The real game, whose first update closes the window the way a player would.
struct ClosingGame : Game {
  void Update() override {
    Game::Update();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
};

struct ClosingServices : KorvaneServices {
  GameRoot* CreateGame() override { return new ClosingGame(); }
};

TEST(Korvane, StartsUpRunsAFrameAndClosesCleanly) {
  std::string dir = MakeTempDir("korvane");
  int status = RunInChild([&] {
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // Start-up makes a "data" folder in the working directory: keep it out of the tree.
    if (chdir(dir.c_str()) != 0) return 92;
    InstallEngineLinks();
    ClosingServices services;
    const char* args[] = {"korvane", "foo"};
    return AppMain(2, const_cast<char**>(args), services);
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;

  const char* lines[] = {"Invalid argument: foo",
                         "Initializing Thai line breaker...",
                         "Initializing SDL...",
                         "Korvane: 1.2.88 (1-12-2023)",
                         "Creating OpenGL Context...",
                         "Video Initialized",
                         "Initializing ZUD API",
                         "Lua Initialized",
                         "Retrieving resources...",
                         "Initializing ImGui...",
                         "Running Game!",
                         "Generating world..."};
  size_t pos = 0;
  for (const char* line : lines) {
    size_t at = log.find(std::string(line) + "\n", pos);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << log;
    pos = at;
  }
  // Lines that report a failed step start with "Error"; an SDL notice may appear on this display.
  EXPECT_EQ(log.find("\nError"), std::string::npos) << log;
}

}  // namespace
