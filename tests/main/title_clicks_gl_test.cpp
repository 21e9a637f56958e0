// The program with its real subsystems, its title clicked through SDL events as a quick player's
// mouse sends them. A move and a press that arrive in the same frame act on the entry under the
// press, not on the one the pointer rested on before. A double click on Statistics or Options
// opens the window and leaves it open: the second press belongs to the entry. The options window
// left open by a double click is saved beside the test program (title_clicks_double.png). And the
// title takes a click on an entry from the frame the entry is drawn, while the entries still
// slide in (the frame of that click is saved as title_clicks_early.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/frame_timer.h"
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

// What the early click saw.
struct Early {
  bool clicked = false;
  float slideAtClick = 0.0f;
  bool entriesInAtClick = true;
  bool opened = false;
};
Early gEarly;

// Clicks Options in the first frame it is drawn (the click reaches the menu in the next frame,
// the slide one step further on), then waits for the options window.
struct EarlyClickGame : Game {
  int frame = 0;
  int clickFrame = 0;
  std::string shoot;

  void Init() override {
    Game::Init();
    // A 60th of a second a frame however fast the machine draws, so that a frame falls on the
    // first part of the slide.
    FrameTimer::SetFixedStep(1000.0 / 60.0);
  }
  void Update() override {
    Game::Update();
    ++frame;
    if (frame == kGiveUpFrame) PushQuit();
    if (GetMode() != GameMode::kMainMenu) return;
    MenuButton& options = GetMainMenu().GetEntry(MainMenu::kEntryOptions);
    if (!gEarly.clicked && options.IsShown()) {
      gEarly.clicked = true;
      gEarly.slideAtClick = options.GetSlideProgress();
      gEarly.entriesInAtClick = GetMainMenu().AreEntriesIn();
      clickFrame = frame;
      shoot = "title_clicks_early.png";
      PressAndRelease(CentreOf(options.GetRect()), 1);
      return;
    }
    if (!gEarly.clicked) return;
    if (GetOptionsMenu().IsOpen()) {
      gEarly.opened = true;
      PushQuit();
    } else if (frame - clickFrame > 30) {
      PushQuit();
    }
  }
};

using EarlyClickServices = ShootingServices<EarlyClickGame>;

TEST(TitleClicks, AnEntryTakesAClickFromTheFrameItIsDrawnWhileTheEntriesSlideIn) {
  const std::string dir = MakeTempDir("title_clicks_early");
  const int status = RunInChild([&] {
    gEarly = Early();
    return RunProgramIn<EarlyClickServices>(dir, [](EarlyClickServices&) {
      printf("clicked %d at slide %.2f (entries in: %d); options opened %d\n",
             gEarly.clicked ? 1 : 0, gEarly.slideAtClick, gEarly.entriesInAtClick ? 1 : 0,
             gEarly.opened ? 1 : 0);
      if (!gEarly.clicked) return 80;
      if (gEarly.slideAtClick >= 0.5f || gEarly.entriesInAtClick) return 81;
      if (!gEarly.opened) return 82;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
