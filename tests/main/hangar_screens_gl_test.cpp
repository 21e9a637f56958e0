// The program with its real subsystems, driven by SDL events as a player's: "New game" opens the
// hangar (the sky scrolling, the lights pulsing, the squad on its platforms, the bottom bar), in
// the default window at scale 2, in a 1920 x 1080 one at scale 3 and in a 1024 x 768 one, with the
// hangar around its picture to every edge of the screen (its ground line from edge to edge), and
// with the gamepad's bar; the start button opens the advanced options (mouse and gamepad); their
// Start launches the mechs, kept at the third drop's step 13 and with the last platform open;
// then the first run begins.
// Every scene is saved beside the test program (hangar_*.png) for a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/hangar.h"
#include "menus/main_menu.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 8000;

struct Seen {
  std::vector<std::string> shots;
  float skyFirst = -1.0f;
  float skyLast = -1.0f;
  int scaleDefault = 0;
  int scaleLarge = 0;
  // The picture's top left corner on the screen: at or beyond the screen's top left corner, so
  // that the art reaches the left and top edges instead of floating in the dark.
  Point originDefault{1, 1};
  Point originLarge{1, 1};
  // The share of each size's screen in the clear colour or the black of an empty screen.
  std::vector<std::pair<std::string, double>> blackShares;
  // The screen edges where the ground line was missing ("hangar_1920.png at x 1918").
  std::vector<std::string> groundMisses;
  bool launchedAtThirteen = false;
  bool runStarted = false;
  int squadSize = 0;
};
Seen gSeen;

struct HangarGame : Game {
  enum Step {
    kOpen,
    kDefault,
    kLarge,
    kSmall,
    kGamepad,
    kAdvanced,
    kAdvancedPad,
    kLaunch,
    kLast,
    kRun
  };

  void Shoot(const std::string& name) {
    shoot = name;
    gSeen.shots.push_back(name);
  }
  void Next() {
    ++step;
    stepFrame = frame;
  }
  // A move, a press and a release on three frames.
  void ClickAt(Point ui) {
    const int at = (frame - stepFrame) % 3;
    MoveTo(ui);
    if (at != 0) Click(ui, at == 1);
  }

  void Update() override {
    Game::Update();
    ++frame;
    if (frame >= kGiveUpFrame) return PushQuit();
    if (GetMode() != GameMode::kMainMenu) {
      gSeen.runStarted = true;
      if (++runFrames == 10) PushQuit();
      return;
    }
    MainMenu& menu = GetMainMenu();
    Hangar& hangar = menu.GetHangar();
    const int inStep = frame - stepFrame;
    Point target;
    switch (step) {
      case kOpen:
        // New game; the hangar fades in, and the sky moves a while.
        if (!hangar.IsOpen()) {
          if (frame > 5 && NextNewRunClick(menu, target)) ClickAt(target);
        } else if (hangar.GetFadeProgress() >= 1.0f) {
          if (gSeen.skyFirst < 0.0f) gSeen.skyFirst = hangar.GetSkyScroll();
          if (inStep > 90) Next();
        }
        break;
      case kDefault:
        if (inStep == 1) {
          gSeen.scaleDefault = hangar.GetHangarScale();
          gSeen.originDefault = hangar.GetArtOrigin();
          gSeen.skyLast = hangar.GetSkyScroll();
          Shoot("hangar_default.png");
        } else if (inStep == 3) {
          ResizeWindow(1920, 1080);
          Next();
        }
        break;
      case kLarge:
        if (inStep == 20) {
          gSeen.scaleLarge = hangar.GetHangarScale();
          gSeen.originLarge = hangar.GetArtOrigin();
          Shoot("hangar_1920.png");
        } else if (inStep == 22) {
          ResizeWindow(1024, 768);
          Next();
        }
        break;
      case kSmall:
        if (inStep == 20) {
          Shoot("hangar_1024.png");
        } else if (inStep == 22) {
          ResizeWindow(1280, 720);
          Next();
        }
        break;
      case kGamepad:
        if (inStep == 10) SetGamepadMode();
        if (inStep == 20) Shoot("hangar_gamepad.png");
        if (inStep == 22) {
          SetMouseMode();
          Next();
        }
        break;
      case kAdvanced:
        if (!hangar.GetAdvancedOptions().IsOpen()) {
          if (NextNewRunClick(menu, target)) ClickAt(target);
        } else if (inStep > 40 && shotAdvanced == 0) {
          shotAdvanced = frame;
          Shoot("hangar_advanced.png");
        } else if (shotAdvanced != 0 && frame == shotAdvanced + 2) {
          SetGamepadMode();
        } else if (shotAdvanced != 0 && frame == shotAdvanced + 10) {
          Shoot("hangar_advanced_gamepad.png");
        } else if (shotAdvanced != 0 && frame == shotAdvanced + 12) {
          SetMouseMode();
          Next();
        }
        break;
      case kAdvancedPad:
        // The advanced options' Start: the launch begins.
        if (hangar.GetLaunchState() == Hangar::kLaunchIdle) {
          if (inStep > 3 && NextNewRunClick(menu, target)) ClickAt(target);
        } else {
          Next();
        }
        break;
      case kLaunch:
        if (hangar.GetDropAnimation(2).GetFrame() == 13 && !gSeen.launchedAtThirteen) {
          gSeen.launchedAtThirteen = true;
          Shoot("hangar_launch_13.png");
          Next();
        }
        break;
      case kLast:
        if (hangar.GetLaunchState() == 2 && hangar.GetDropTracker(2).GetProgress(-1.0f) >= 0.6f) {
          Shoot("hangar_launch_last.png");
          gSeen.squadSize = static_cast<int>(hangar.GetCurrentSquad().pawns.size());
          Next();
        }
        break;
      default:
        break;
    }
  }

  std::string shoot;
  int frame = 0;
  int step = kOpen;
  int stepFrame = 0;
  int shotAdvanced = 0;
  int runFrames = 0;
};

// The shooting services that also measure the hangar's pictures at each size: the pixels
// darker than anything the hangar draws over a large part of the screen.
struct HangarShots : KorvaneServices {
  GameRoot* CreateGame() override { return game = new HangarGame(); }
  FrameRenderer& Renderer() override { return watched; }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); },
                          [this] { return game && !game->shoot.empty(); }};
  void FrameDrawn() {
    if (!game || game->shoot.empty()) return;
    const std::string name = game->shoot;
    const CapturedFrame f = CaptureFrame(name);
    game->shoot.clear();
    if (name != "hangar_default.png" && name != "hangar_1920.png" && name != "hangar_1024.png")
      return;
    int black = 0;
    for (std::size_t i = 0; i + 2 < f.rgb.size(); i += 3)
      if (std::max({f.rgb[i], f.rgb[i + 1], f.rgb[i + 2]}) <= 10) ++black;
    gSeen.blackShares.emplace_back(name, static_cast<double>(black) / (f.w * f.h));
    // The ground line, the deck's top edge (150 to 154 down the picture), reaches the screen's
    // left and right edges: across the picture's side walls and the walls drawn beside it.
    Hangar& hangar = game->GetMainMenu().GetHangar();
    const int y = hangar.GetArtOrigin().y + hangar.GetHangarScale() * 152;
    for (const int x : {1, f.w - 2}) {
      if (y < 0 || y >= f.h) {
        gSeen.groundMisses.push_back(name + " off the screen");
        continue;
      }
      const std::size_t i = (static_cast<std::size_t>(y) * f.w + x) * 3;
      if (std::abs(f.rgb[i] - 73) > 12 || std::abs(f.rgb[i + 1] - 92) > 12 ||
          std::abs(f.rgb[i + 2] - 121) > 12)
        gSeen.groundMisses.push_back(name + " at x " + std::to_string(x));
    }
  }
  HangarGame* game = nullptr;
};

TEST(HangarScreens, NewGameTheHangarAtThreeSizesTheOptionsAndTheLaunch) {
  const std::string dir = MakeTempDir("hangar_screens");
  const int status = RunInChild([&] {
    return RunProgramIn<HangarShots>(dir, [](HangarShots&) {
      for (const auto& [name, share] : gSeen.blackShares) {
        printf("%s: %.4f of the screen black\n", name.c_str(), share);
        if (share > 0.01) return 86;
      }
      if (gSeen.blackShares.size() != 3) return 87;
      for (const std::string& miss : gSeen.groundMisses)
        printf("no ground line: %s\n", miss.c_str());
      if (!gSeen.groundMisses.empty()) return 88;
      if (gSeen.shots.size() != 8) return 80;
      if (!(gSeen.skyLast > gSeen.skyFirst)) return 81;
      if (gSeen.scaleDefault != 2 || gSeen.scaleLarge != 3) return 82;
      if (!gSeen.launchedAtThirteen || gSeen.squadSize != 3) return 83;
      for (const Point& origin : {gSeen.originDefault, gSeen.originLarge})
        if (origin.x > 0 || origin.y > 0) return 85;
      return gSeen.runStarted ? 0 : 84;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  EXPECT_EQ(status, 0) << log;
}

}  // namespace
