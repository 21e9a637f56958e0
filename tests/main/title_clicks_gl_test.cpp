// The program with its real subsystems, its title clicked through SDL events as a quick player's
// mouse sends them. A move and a press that arrive in the same frame act on the entry under the
// press, not on the one the pointer rested on before. A double click on Statistics or Options
// opens the window and leaves it open: the second press belongs to the entry. The options window
// left open by a double click is saved beside the test program (title_clicks_double.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "menus/stats_window.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 1500;

enum Step {
  kRest,          // the pointer rests on Statistics
  kQuickOptions,  // in one frame: moved to Options, pressed and released there
  kQuickOpened,   // which window that opened
  kCloseOptions,
  kDoubleStats,  // a double click on Statistics
  kStatsKept,
  kCloseStats,
  kDoubleOptions,  // a double click on Options
  kOptionsKept,
  kFinished
};

struct Seen {
  int step = kRest;
  int frame = 0;
  bool quickOpenedOptions = false;
  bool quickOpenedStats = false;
  bool statsKept = false;
  bool optionsKept = false;
};
Seen gSeen;

// A press and a release at the point in the same frame, the pointer moved there first; the press
// is the second of a double click when `clicks` is 2.
void PressAndRelease(Point ui, Uint8 clicks) {
  MoveTo(ui);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    const Point at = ToWindow(ui);
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = clicks;
    e.button.x = at.x;
    e.button.y = at.y;
    Push(e);
  }
}

struct TitleGame : Game {
  int frame = 0;
  int stepFrame = 0;
  std::string shoot;

  int Into() const { return frame - stepFrame; }
  void Next(int s) {
    gSeen.step = s;
    stepFrame = frame + 1;
  }
  bool EntryCentre(const std::string& key, Point& at) {
    for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
      if (b.textKey == key) {
        at = CentreOf(b.rect);
        return true;
      }
    return false;
  }
  bool AnyWindowOpen() {
    return GetOptionsMenu().IsOpen() || GetMainMenu().GetStatScreen().IsOpen();
  }
  void Update() override {
    Game::Update();
    gSeen.frame = ++frame;
    if (frame == kGiveUpFrame) PushQuit();
    if (GetMode() != GameMode::kMainMenu || !GetMainMenu().AreEntriesIn()) return;
    Point stats;
    Point options;
    if (!EntryCentre("Button_MainStats", stats) || !EntryCentre("Button_MainOptions", options))
      return;
    StatScreen& statScreen = GetMainMenu().GetStatScreen();
    switch (gSeen.step) {
      case kRest:
        MoveTo(stats);
        if (Into() > 10) Next(kQuickOptions);
        break;
      case kQuickOptions:
        PressAndRelease(options, 1);
        Next(kQuickOpened);
        break;
      case kQuickOpened:
        if (Into() < 10) break;
        gSeen.quickOpenedOptions = GetOptionsMenu().IsOpen();
        gSeen.quickOpenedStats = statScreen.IsOpen();
        Next(kCloseOptions);
        break;
      case kCloseOptions:
      case kCloseStats:
        if (!AnyWindowOpen() && Into() > 10) {
          Next(gSeen.step == kCloseOptions ? kDoubleStats : kDoubleOptions);
        } else if (AnyWindowOpen() && Into() % 10 == 0) {
          TapKey(SDLK_ESCAPE);
        }
        break;
      case kDoubleStats:
      case kDoubleOptions: {
        const Point at = gSeen.step == kDoubleStats ? stats : options;
        if (Into() == 0) PressAndRelease(at, 1);
        if (Into() == 2) {
          PressAndRelease(at, 2);
          Next(gSeen.step == kDoubleStats ? kStatsKept : kOptionsKept);
        }
        break;
      }
      case kStatsKept:
        if (Into() == 20) {
          gSeen.statsKept = statScreen.IsOpen();
          Next(kCloseStats);
        }
        break;
      case kOptionsKept:
        if (Into() == 20) shoot = "title_clicks_double.png";
        if (Into() == 21) {
          gSeen.optionsKept = GetOptionsMenu().IsOpen();
          Next(kFinished);
        }
        break;
      case kFinished:
        if (shoot.empty()) PushQuit();
        break;
      default:
        break;
    }
  }
};

using TitleServices = ShootingServices<TitleGame>;

TEST(TitleClicks, APressActsWhereItHappensAndADoubleClickKeepsTheWindowOpen) {
  const std::string dir = MakeTempDir("title_clicks");
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<TitleServices>(dir, [](TitleServices&) {
      printf("step %d at frame %d; quick: options %d stats %d; kept: stats %d options %d\n",
             gSeen.step, gSeen.frame, gSeen.quickOpenedOptions ? 1 : 0,
             gSeen.quickOpenedStats ? 1 : 0, gSeen.statsKept ? 1 : 0, gSeen.optionsKept ? 1 : 0);
      if (gSeen.step != kFinished) return 80 + gSeen.step;
      if (!gSeen.quickOpenedOptions || gSeen.quickOpenedStats) return 91;
      if (!gSeen.statsKept) return 92;
      if (!gSeen.optionsKept) return 93;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
