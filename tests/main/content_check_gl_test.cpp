// The start-up's content check with our shipped data: the program's start reports nothing
// missing; an identifier taken away from the scripts afterwards is reported on a line of its own
// that names it, and the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "main/content_check.h"
#include "main/screen_capture.h"
#include "script/lua_env.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

using Lines = std::vector<std::string>;

Lines gShipped;
Lines gTakenAway;
bool gRanOn = false;

struct CheckingGame : Game {
  void Update() override {
    Game::Update();
    ++frame;
    if (frame == 1) {
      gShipped = CheckContent();
      gActiveLua.RunString("Corp_Snow = nil ANIMS.hangar_shadow = nil createIncidents = nil");
      gTakenAway = CheckContent();
    }
    if (frame == 3) {
      gRanOn = true;
      PushQuit();
    }
  }
  int frame = 0;
};

struct CheckingServices : KorvaneServices {
  GameRoot* CreateGame() override { return new CheckingGame(); }
};

TEST(ContentCheck, ShippedDataLacksNothingAndALackIsNamed) {
  const std::string dir = MakeTempDir("content_check");
  const int status = RunInChild([&] {
    return RunProgramIn<CheckingServices>(dir, [](CheckingServices&) {
      if (!gShipped.empty()) {
        for (const std::string& line : gShipped) printf("%s\n", line.c_str());
        return 80;
      }
      const Lines expected = {"Content check: missing corporation Corp_Snow",
                              "Content check: missing function createIncidents",
                              "Content check: missing animation hangar_shadow"};
      if (gTakenAway != expected) {
        for (const std::string& line : gTakenAway) printf("%s\n", line.c_str());
        return 81;
      }
      return gRanOn ? 0 : 82;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  // The start-up's own run of the check printed nothing; the later one printed its lines whole.
  const size_t first = log.find("Content check: ");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.substr(first, log.find('\n', first) - first),
            "Content check: missing corporation Corp_Snow");
  EXPECT_GT(first, log.find("Loading map data...")) << log;
}

}  // namespace
