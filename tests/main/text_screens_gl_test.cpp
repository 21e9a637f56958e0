// The program with its real subsystems prints text: a test screen in every classic font id,
// then the script-error screen. Both frames are saved beside the test program
// (text_screen.png, script_error_screen.png) for a person to look at, and checked for lit
// pixels where the text belongs.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/process.h"
#include "game/game.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "main/screen_capture.h"
#include "script/lua_env.h"
#include "support/child.h"
#include "support/exe_dir.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "text/print.h"

namespace {

const char kError[] =
    "Lua Error: [string \"scripts/missions.lua\"]:12: attempt to index a nil value (field "
    "'pawn'), shown here to see the error text wrap over several lines";

struct Frame : CapturedFrame {
  Frame() = default;
  explicit Frame(CapturedFrame f) : CapturedFrame(std::move(f)) {}
  int Bright(int y0, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = 0; x < w; ++x)
        if (rgb[(static_cast<size_t>(y) * w + x) * 3] > 160) ++n;
    return n;
  }
};

Frame Capture(const std::string& file) { return Frame(CaptureFrame(file)); }

// A screen of text in every classic font id.
struct TextScreenGame : Game {
  void Draw() override {
    int y = 20;
    for (int id : {5, 9, 10, 11, 12, 13, 15, 16, 18, 20}) {
      PointF size = PrintString(
          id,
          "Font " + std::to_string(id) + ": The quick brown fox jumps over the lazy dog 0123456789",
          40, y, COLOR_WHITE);
      y += static_cast<int>(size.y) + 6;
    }
    PrintStringWrappedCentered(12, 500,
                               "Centred and wrapped: a longer text that the layout breaks into "
                               "lines at spaces, keeping each line within its width.",
                               900, y + 20, COLOR_YELLOW);
    PrintStringOutlined(15, Point(40, y + 20), "Outlined text", COLOR_WHITE, COLOR_RED);
    PrintStringRight(13, Point(1240, y + 60), "Right-aligned text", COLOR_GREEN);
  }
};

struct ScreenshotServices : KorvaneServices {
  GameRoot* CreateGame() override { return new TextScreenGame(); }
  FrameRenderer& Renderer() override { return watched; }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); }};
  void FrameDrawn() {
    ++frame;
    if (frame == 3) {
      textScreen = Capture("text_screen.png");
      gActiveLua.SetError(kError);
    } else if (frame == 6) {
      errorScreen = Capture("script_error_screen.png");
      PushQuit();
    }
  }
  int frame = 0;
  Frame textScreen, errorScreen;
};

TEST(TextScreens, TheTestScreenAndTheScriptErrorScreenShowText) {
  std::string dir = MakeTempDir("text_screens");
  int status = RunInChild([&] {
    return RunProgramIn<ScreenshotServices>(
        dir,
        [](ScreenshotServices& services) {
          if (services.frame < 6) return 93;
          // Every classic line of the test screen is lit.
          if (services.textScreen.Bright(20, 300) < 3000) return 94;
          // The error text starts at half height - 10; the notice follows it.
          const int mid = services.errorScreen.h / 2;
          if (services.errorScreen.Bright(mid - 10, mid + 20) < 300) return 95;
          if (services.errorScreen.Bright(mid + 40, mid + 140) < 300) return 96;
          if (services.errorScreen.Bright(0, mid - 12) != 0) return 97;
          return 0;
        },
        /*stopOnScriptError=*/false);
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  for (const char* name : {"c&c.ttf", "DovrikFont8.ttf", "DovrikFont10.ttf", "DovrikFont11.ttf",
                           "DovrikFont11Bold.ttf", "DovrikFont12Bold.ttf", "Dovrik13.ttf",
                           "Dovrik15.ttf", "DovrikFont12.ttf"}) {
    const std::string line = std::string("Loading font fonts/") + name + " (Scale: 1.0x)\n";
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
  }
}

}  // namespace
