// The program with its real subsystems in a 1024 x 768 window, driven through SDL events as a
// player would: Escape on the title opens the options window, a click on Hotkeys shows the hotkey
// page, a click on the last key button (the second key of full screen, bottom right) waits for a
// key and J binds it; Confirm leaves the page. The page lies inside the screen, every key button
// inside the page. Saved beside the test program for a person to look at: small_screen_hotkeys.png
// and small_screen_bound.png.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 900;
// The key button of full screen's second key: the last of the page.
constexpr int kLastKeyButton = HotkeyIndex::Fullscreen + kHotkeyCount;

enum Step { kResize, kOpen, kPage, kWait, kBind, kConfirm, kFinished };

struct Seen {
  int step = kResize;
  int frame = 0;
  Rect2D screen;
  Rect2D hotkeyBox;
  std::vector<Rect2D> keyButtons;
  Rect2D resetButton, confirmButton;
  int boundKey = 0;
};
Seen gSeen;

bool Inside(const Rect2D& inner, const Rect2D& outer) {
  return inner.w > 0 && inner.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

struct SmallGame : Game {
  int frame = 0;
  int stepFrame = 0;
  std::string shoot;

  void ClickAt(Point ui) { RetryingClick(ui, frame - stepFrame); }
  void Next(int s, const std::string& picture = "") {
    gSeen.step = s;
    stepFrame = frame + 1;
    if (!picture.empty()) shoot = picture;
  }
  void Init() override {
    Game::Init();
    // Every frame counts a 32nd of a second, however fast the machine draws: the frames this
    // program waits for the screens' animations stand for the same time on every machine.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }
  void Update() override {
    Game::Update();
    gSeen.frame = ++frame;
    OptionsMenu& options = GetOptionsMenu();
    if (frame < 6) return;
    switch (gSeen.step) {
      case kResize:
        if (frame == 6) ResizeWindow(1024, 768);
        if (ScreenSizeX() == 1024 && ScreenSizeY() == 768 && frame > 20) Next(kOpen);
        break;
      case kOpen:
        if (options.IsOpen() && options.GetWindowRect().w > 0)
          Next(kPage);
        else if ((frame - stepFrame) % 10 == 0)
          TapKey(SDLK_ESCAPE);
        break;
      case kPage:
        if (options.IsHotkeyPageShown())
          Next(kWait, "small_screen_hotkeys.png");
        else
          ClickAt(CentreOf(options.GetHotkeysButton().GetRect()));
        break;
      case kWait:
        if (options.GetPendingHotkey() == kLastKeyButton) {
          gSeen.screen = Rect2D(0, 0, ScreenSizeX(), ScreenSizeY());
          gSeen.hotkeyBox = options.GetHotkeyBoxRect();
          for (int b = 0; b < 2 * kHotkeyCount; ++b) {
            const int i = b % kHotkeyCount;
            if (i >= HotkeyIndex::Unused9 && i <= HotkeyIndex::Unused11) continue;
            gSeen.keyButtons.push_back(options.GetHotkeyButton(b).GetRect());
          }
          gSeen.resetButton = options.GetResetHotkeysButton().GetRect();
          gSeen.confirmButton = options.GetConfirmHotkeysButton().GetRect();
          TapKey(SDLK_j);
          Next(kBind);
        } else if (frame - stepFrame > 3) {
          ClickAt(CentreOf(options.GetHotkeyButton(kLastKeyButton).GetRect()));
        }
        break;
      case kBind:
        if (options.GetPendingHotkey() == -1) {
          gSeen.boundKey = GetHotkey(HotkeyIndex::Fullscreen).secondary;
          Next(kConfirm, "small_screen_bound.png");
        }
        break;
      case kConfirm:
        if (!options.IsHotkeyPageShown())
          Next(kFinished);
        else if (frame - stepFrame > 3)
          ClickAt(CentreOf(options.GetConfirmHotkeysButton().GetRect()));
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

using SmallServices = ShootingServices<SmallGame>;

TEST(SmallScreenFlow, TheHotkeyPageFitsAndBindsAt1024x768) {
  const std::string dir = MakeTempDir("small_screen_flow");
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<SmallServices>(dir, [](SmallServices&) {
      const Rect2D& box = gSeen.hotkeyBox;
      printf("step %d at frame %d; screen %dx%d; hotkey page %d,%d %dx%d\n", gSeen.step,
             gSeen.frame, gSeen.screen.w, gSeen.screen.h, box.x, box.y, box.w, box.h);
      if (gSeen.step != kFinished) return 80 + gSeen.step;
      if (gSeen.screen.w != 1024 || gSeen.screen.h != 768) return 90;
      if (!Inside(box, gSeen.screen)) return 91;
      for (const Rect2D& r : gSeen.keyButtons)
        if (!Inside(r, box)) return 92;
      if (!Inside(gSeen.resetButton, box) || !Inside(gSeen.confirmButton, box)) return 93;
      if (gSeen.boundKey != SDLK_j) return 94;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
