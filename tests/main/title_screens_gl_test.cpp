// The program with its real subsystems, from its start, draws the title screen: the intro at
// three moments (the backdrop layers sliding in from the right, then the entries from the left),
// the title at 1280 x 720 and at 1920 x 1080 (backdrop scale 3, entries lower), an entry
// highlighted under the mouse and in gamepad colours, the title in Japanese, and the opening scene
// that a new profile's first New game plays before the hangar, which Escape skips. Every scene is
// saved beside the test program (title_*.png) for a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 6000;
constexpr int kJapanese = 10;

struct Seen {
  std::vector<std::string> shots;
  std::vector<float> introAt;  // the intro's progress at each of its three pictures
  int entryTop720 = 0;
  int entryTop1080 = 0;
  int profileTop720 = 0;
  int scale720 = 0;
  int scale1080 = 0;
  float mouseHighlight = 0.0f;
  int gamepadSelection = -1;
  bool openingShown = false;
  bool hangarAfterEscape = false;
};
Seen gSeen;

struct TitleGame : Game {
  enum Step { kIntro, kTitle, kHover, kLarge, kGamepad, kJapaneseTitle, kOpening, kDone };

  void Shoot(const std::string& name) {
    shoot = name;
    gSeen.shots.push_back(name);
  }
  void Next() {
    ++step;
    stepFrame = frame;
  }

  void Update() override {
    Game::Update();
    ++frame;
    if (frame >= kGiveUpFrame || GetMode() != GameMode::kMainMenu) return PushQuit();
    MainMenu& menu = GetMainMenu();
    const int inStep = frame - stepFrame;
    switch (step) {
      case kIntro: {
        // Three moments of the intro: the layers far out, the entries starting, nearly in.
        const float p = menu.GetIntroTracker().GetProgress(-1.0f);
        const float moments[] = {0.15f, 0.45f, 0.75f};
        const std::size_t n = gSeen.introAt.size();
        if (n < 3 && p >= moments[n]) {
          gSeen.introAt.push_back(p);
          Shoot("title_intro_" + std::to_string(n + 1) + ".png");
        }
        if (n == 3 && menu.AreEntriesIn()) Next();
        break;
      }
      case kTitle:
        // The intro's eased end: the front layer comes to rest a while after the entries.
        if (menu.GetIntroTracker().GetProgress(-1.0f) < 1.0f) {
          stepFrame = frame;
        } else if (inStep == 2) {
          gSeen.entryTop720 = menu.GetEntry(0).GetRect().y;
          gSeen.profileTop720 = menu.GetEntry(MainMenu::kEntryProfile).GetRect().y;
          gSeen.scale720 = menu.GetBackgroundScale();
          Shoot("title_1280.png");
        } else if (inStep == 4) {
          Next();
        }
        break;
      case kHover: {
        const Rect2D r = menu.GetEntry(MainMenu::kEntryOptions).GetRect();
        if (inStep < 20) MoveTo(Point(r.x + 100, r.y + r.h / 2));
        // The highlight grows on the clock, and frames whose picture nobody reads are short:
        // the picture is taken once it is whole, or at the step's last frame.
        if (inStep >= 20 && hoverShotAt == 0) {
          gSeen.mouseHighlight = menu.GetEntry(MainMenu::kEntryOptions).GetHighlightProgress();
          if (gSeen.mouseHighlight >= 1.0f || inStep == kHoverLastFrame) {
            Shoot("title_hover_mouse.png");
            hoverShotAt = inStep;
          }
        } else if (hoverShotAt != 0 && inStep == hoverShotAt + 2) {
          MoveTo(Point(900, 100));
          ResizeWindow(1920, 1080);
          Next();
        }
        break;
      }
      case kLarge:
        if (inStep == 20) {
          gSeen.entryTop1080 = menu.GetEntry(0).GetRect().y;
          gSeen.scale1080 = menu.GetBackgroundScale();
          Shoot("title_1920.png");
        } else if (inStep == 22) {
          ResizeWindow(1280, 720);
          Next();
        }
        break;
      case kGamepad:
        if (inStep == 5) SetGamepadMode();
        if (inStep == 8) PushPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        if (inStep == 25) {
          gSeen.gamepadSelection = menu.GetSelectedIndex();
          Shoot("title_gamepad.png");
        } else if (inStep == 27) {
          SetMouseMode();
          Next();
        }
        break;
      case kJapaneseTitle:
        if (inStep == 2) SetLanguage(kJapanese);
        if (inStep == 15) Shoot("title_japanese.png");
        if (inStep == 17) {
          SetLanguage(1);
          Next();
        }
        break;
      case kOpening: {
        // New game: the entries leave and the opening scene's first line shows.
        Point target;
        if (!menu.IsLeavingForHangar() && !menu.GetHangar().IsOpen()) {
          if (NextNewRunClick(menu, target, true)) {
            MoveTo(target);
            const int at = inStep % 3;
            if (at != 0) Click(target, at == 1);
          }
        } else if (menu.GetVoiceBox().IsActive() && !gSeen.openingShown) {
          if (++voiceFrames == 45) {
            gSeen.openingShown = true;
            Shoot("title_opening.png");
          }
        } else if (gSeen.openingShown && !menu.GetHangar().IsOpen()) {
          TapKey(SDLK_ESCAPE);
        } else if (menu.GetHangar().IsOpen()) {
          gSeen.hangarAfterEscape = gSeen.openingShown;
          Next();
        }
        break;
      }
      default:
        if (inStep == 5) PushQuit();
        break;
    }
  }
  // A press and release of a controller button (the game's gamepad input).
  static void PushPad(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = SDL_PRESSED;
    Push(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    Push(e);
  }

  static constexpr int kHoverLastFrame = 300;
  int hoverShotAt = 0;
  int frame = 0;
  int stepFrame = 0;
  int step = kIntro;
  int voiceFrames = 0;
  std::string shoot;
};

TEST(TitleOnScreen, IntroTitleSizesHighlightsJapaneseAndTheOpening) {
  const std::string dir = MakeTempDir("title_screens");
  const int status = RunInChild([&] {
    return RunProgramIn<ShootingServices<TitleGame>>(dir, [](ShootingServices<TitleGame>&) {
      for (const std::string& shot : gSeen.shots) fprintf(stderr, "saved %s\n", shot.c_str());
      if (gSeen.introAt.size() != 3) return 80;
      if (gSeen.entryTop720 != 210 || gSeen.profileTop720 != 720 - 135) return 81;
      if (gSeen.scale720 != 2) return 82;
      // The front layer is 310 high: 1080 / (310 + 50).
      if (gSeen.entryTop1080 != 285 || gSeen.scale1080 != 3) return 83;
      if (gSeen.mouseHighlight < 1.0f) return 84;
      // The d-pad moved the selection from New game (no saved run) to Options.
      if (gSeen.gamepadSelection != MainMenu::kEntryOptions) return 85;
      if (!gSeen.openingShown || !gSeen.hangarAfterEscape) return 86;
      return gSeen.shots.size() == 9 ? 0 : 87;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
