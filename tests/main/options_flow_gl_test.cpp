// The program with its real subsystems, driven through SDL events as a player would: on the
// title, Escape opens the options window; a click on "Large text" turns large texts on, a click
// on the full-screen box asks for the whole screen (the game laid out for the size the window
// really has), the default-size button brings back the 1280 x 720
// window, and Done closes the window, writing settings.lua. Opened again, its Language button
// opens the language window, and a click on Japanese shows the loading notice for one frame
// before the window comes back in Japanese, and Done shows the title in Japanese, with "language"
// 10 in the written settings. The screens on the way are saved beside the test program for a person
// to look at: options_flow_large.png, options_flow_fullscreen.png, options_flow_default_size.png,
// options_flow_language.png, options_flow_japanese_options.png and
// options_flow_japanese_title.png.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/real_window_size.h"
#include "app/save_flush.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/options_menu.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 900;

// The steps of the player's way, each waiting for what the last one did.
enum Step {
  kOpen,
  kLarge,
  kFullscreen,
  kDefaultSize,
  kDone,
  kReopen,
  kLanguage,
  kJapanese,
  kWaitApplied,
  kFinished
};

// What the child saw; kept outside the game, which the frame deletes before the check.
struct Seen {
  int step = kOpen;
  int frame = 0;
  bool largeSaved = false;
  bool largeBeforeDone = false;
  Point fullscreenWindow;
  Point fullscreenReal;
  int fullscreenSetting = -1;
  Point defaultWindow;
  int defaultFullscreenSetting = -1;
  int noticeFrames = 0;
};
Seen gSeen;

struct PlayingGame : Game {
  int frame = 0;
  int stepFrame = 0;
  std::string shoot;  // the picture the next drawn frame is saved as

  void Init() override {
    Game::Init();
    // Every frame counts a 32nd of a second, however fast the machine draws: the frames this
    // program waits for the screens' animations stand for the same time on every machine.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }

  void ClickAt(Point ui) { RetryingClick(ui, frame - stepFrame); }
  void Next(int s, const std::string& picture = "") {
    gSeen.step = s;
    stepFrame = frame + 1;
    if (!picture.empty()) shoot = picture;
  }
  void Update() override {
    Game::Update();
    gSeen.frame = ++frame;
    OptionsMenu& options = GetOptionsMenu();
    if (options.GetLanguageMenu().IsLoadingShown()) ++gSeen.noticeFrames;
    if (frame < 6) return;
    switch (gSeen.step) {
      case kOpen:
      case kReopen:
        if (options.IsOpen() && options.GetWindowRect().w > 0) {
          Next(gSeen.step == kOpen ? kLarge : kLanguage);
        } else if ((frame - stepFrame) % 10 == 0) {
          TapKey(SDLK_ESCAPE);
        }
        break;
      case kLarge:
        if (GetSetting("large_font", 0) == 1)
          Next(kFullscreen, "options_flow_large.png");
        else
          ClickAt(CentreOf(static_cast<ToggleBox&>(options.GetItem(5)).GetBoxRect()));
        break;
      case kFullscreen:
        // The frame applies the request in the next frame. Without a window manager (as here)
        // the window keeps its size whatever SDL reports, and the game lays out for that size.
        if (IsFullscreenSetting() && frame - stepFrame > 20) {
          gSeen.fullscreenWindow = Point(WindowSizeX(), WindowSizeY());
          gSeen.fullscreenReal = RealWindowSize(SDL_GL_GetCurrentWindow());
          gSeen.fullscreenSetting = GetSetting("fullscreen", 0);
          Next(kDefaultSize, "options_flow_fullscreen.png");
        } else if (!IsFullscreenSetting()) {
          ClickAt(CentreOf(static_cast<ToggleBox&>(options.GetItem(7)).GetBoxRect()));
        }
        break;
      case kDefaultSize:
        if (!IsFullscreenSetting() && WindowSizeX() == 1280 && WindowSizeY() == 720 &&
            frame - stepFrame > 20) {
          gSeen.defaultWindow = Point(WindowSizeX(), WindowSizeY());
          gSeen.defaultFullscreenSetting = GetSetting("fullscreen", 0);
          Next(kDone, "options_flow_default_size.png");
        } else if (IsFullscreenSetting() && options.GetItem(12).IsActive()) {
          ClickAt(CentreOf(static_cast<KaijuButton&>(options.GetItem(12)).GetRect()));
        } else if (frame - stepFrame > 200) {
          gSeen.defaultWindow = Point(WindowSizeX(), WindowSizeY());
          gSeen.defaultFullscreenSetting = GetSetting("fullscreen", 0);
          Next(kDone);
        }
        break;
      case kDone:
        if (!options.IsOpen()) {
          // The file as the save cache's background flush leaves it on the disk.
          WaitForSaveFlush();
          gSeen.largeSaved =
              ReadFile(GetUserFolder() + "settings.lua").find("[\"large_font\"] = 1") !=
              std::string::npos;
          Next(kReopen);
        } else {
          gSeen.largeBeforeDone = GetSetting("large_font", 0) == 1;
          ClickAt(CentreOf(options.GetDoneButton().GetRect()));
        }
        break;
      case kLanguage:
        if (options.GetLanguageMenu().IsOpen() && options.GetLanguageMenu().GetWindowRect().w > 0)
          Next(kJapanese, "options_flow_language.png");
        else
          ClickAt(CentreOf(static_cast<KaijuButton&>(options.GetItem(6)).GetRect()));
        break;
      case kJapanese:
        if (options.GetLanguageMenu().GetChosenLanguage() == 10 || GetLanguage() == 10)
          Next(kWaitApplied);
        else
          ClickAt(CentreOf(options.GetLanguageMenu().GetLanguageButton(11).GetRect()));
        break;
      case kWaitApplied:
        // The options window is back, in Japanese; Done leaves it for the title.
        if (GetLanguage() != 10 || options.GetLanguageMenu().IsOpen()) break;
        if (!options.IsOpen()) {
          if (frame - stepFrame > 5) {
            shoot = "options_flow_japanese_title.png";
            Next(kFinished);
          }
        } else {
          if (frame == stepFrame + 3) shoot = "options_flow_japanese_options.png";
          if (frame > stepFrame + 5) ClickAt(CentreOf(options.GetDoneButton().GetRect()));
        }
        break;
      case kFinished:
        if (shoot.empty()) PushQuit();
        break;
      default:
        break;
    }
    if (frame == kGiveUpFrame) PushQuit();
  }
};

using PlayingServices = ShootingServices<PlayingGame>;

TEST(OptionsFlow, EscapeLargeFullScreenDefaultSizeDoneThenLanguageJapanese) {
  const std::string dir = MakeTempDir("options_flow");
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<PlayingServices>(dir, [](PlayingServices&) {
      printf(
          "step %d at frame %d; full screen %dx%d (setting %d), default %dx%d (setting %d); "
          "large %d/%d; notice frames %d\n",
          gSeen.step, gSeen.frame, gSeen.fullscreenWindow.x, gSeen.fullscreenWindow.y,
          gSeen.fullscreenSetting, gSeen.defaultWindow.x, gSeen.defaultWindow.y,
          gSeen.defaultFullscreenSetting, gSeen.largeBeforeDone ? 1 : 0, gSeen.largeSaved ? 1 : 0,
          gSeen.noticeFrames);
      if (gSeen.step != kFinished) return 80 + gSeen.step;
      if (gSeen.fullscreenSetting != 1 || gSeen.fullscreenWindow.x <= 0 ||
          gSeen.fullscreenWindow != gSeen.fullscreenReal)
        return 90;
      if (gSeen.defaultFullscreenSetting != 0 || gSeen.defaultWindow != Point(1280, 720)) return 91;
      if (!gSeen.largeBeforeDone || !gSeen.largeSaved) return 92;
      if (gSeen.noticeFrames != 1) return 93;
      const std::string settings = ReadFile("Korvane/settings.lua");
      if (settings.find("[\"language\"] = 10") == std::string::npos) return 94;
      if (settings.find("[\"large_font\"] = 1") == std::string::npos) return 95;
      if (settings.find("[\"fullscreen\"] = 0") == std::string::npos) return 96;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
