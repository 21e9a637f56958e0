// The program with its real subsystems switches and deletes profiles through the profile
// selector, with the mouse as SDL delivers it. A first run makes the profiles "Alpha" (current)
// and "Beta", and Beta's folder gets a run save. Restarted, the title offers no Continue; a
// click on Profile opens the selector, a click on Beta's row makes Beta current, and Continue now
// shows (Beta's run). Profile again, a click on Beta's delete button (its cross) and on Yes
// removes Beta's folder and leaves no profile current: the selector stays, the title's Escape
// and a click beside the window do not leave it, until a click on Alpha's row. The list page
// with two profiles and the delete question are saved beside the test program
// (program_selector_two_profiles.png, program_selector_delete.png) for a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "menus/profile_selector.h"
#include "profiles/profile_store.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 1500;

Point Middle(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  Push(e);
}

// What the restarted program saw.
struct Seen {
  bool continueBefore = true;    // Continue on the title with Alpha current
  bool continueAfter = false;    // ... with Beta current
  std::string afterSwitch;       // the current profile after the click on Beta's row
  std::string pendingDelete;     // the folder name the delete question was about
  bool noneAfterDelete = false;  // no current profile, and the selector open
  bool stayedOpen = false;       // Escape and a click beside the window left it open
  std::vector<std::string> namesAfterDelete;
  std::string finalProfile;
  bool done = false;
};
Seen gSeen;

// A click as SDL delivers it, one event a frame: the pointer onto the point, the press, the
// release (each with the pointer put there again).
struct Clicker {
  void Start(Point p) {
    at = p;
    step = 0;
  }
  bool Busy() const { return step >= 0; }
  void Frame() {
    if (step < 0) return;
    MoveTo(at);
    if (step > 0) Click(at, step == 1);
    step = step == 2 ? -1 : step + 1;
  }
  Point at;
  int step = -1;
};

// The first run: Alpha and Beta, Alpha current, then the program ends.
struct MakingGame : Game {
  void Init() override {
    CreateProfile("Beta", true);
    SetCurrentProfile("Alpha");
    Game::Init();
  }
  void Update() override {
    Game::Update();
    if (++frame == 5) PushQuit();
  }
  int frame = 0;
};

struct MakingServices : KorvaneServices {
  GameRoot* CreateGame() override { return new MakingGame(); }
};

struct SwitchingGame : Game {
  enum Step { kTitle, kChooseBeta, kSwitched, kAskDelete, kQuestion, kAnswered, kChooseAlpha };

  void Update() override {
    Game::Update();
    if (++frame >= kGiveUpFrame) return PushQuit();
    if (clicker.Busy()) return clicker.Frame();
    if (++waited < 6) return;
    MainMenu& menu = GetMainMenu();
    ProfileSelector& selector = menu.GetProfileSelector();
    switch (step) {
      case kTitle:
        gSeen.continueBefore = HasEntry("Button_MainContinue");
        if (!selector.IsOpen()) return ClickEntry("Button_MainProfile");
        shoot = "program_selector_two_profiles.png";
        return Go(kChooseBeta, Middle(selector.GetRowButton(1).GetRect()));
      case kChooseBeta:
        if (selector.IsOpen()) return Go(kChooseBeta, Middle(selector.GetRowButton(1).GetRect()));
        gSeen.afterSwitch = GetProfile("").GetFolderName();
        gSeen.continueAfter = HasEntry("Button_MainContinue");
        step = kSwitched;
        return;
      case kSwitched:
        if (!selector.IsOpen()) return ClickEntry("Button_MainProfile");
        return Go(kAskDelete, Middle(selector.GetDeleteButton(1).GetRect()));
      case kAskDelete:
        if (!selector.GetConfirmBox().IsOpen())
          return Go(kAskDelete, Middle(selector.GetDeleteButton(1).GetRect()));
        gSeen.pendingDelete = selector.GetPendingDelete();
        shoot = "program_selector_delete.png";
        step = kQuestion;
        return;
      case kQuestion:
        return Go(kAnswered, Middle(selector.GetConfirmBox().GetYesButton().GetRect()));
      case kAnswered:
        if (selector.GetConfirmBox().IsOpen()) return Go(kQuestion, Point(-1, -1), false);
        gSeen.noneAfterDelete = !HasCurrentProfile() && selector.IsOpen();
        gSeen.namesAfterDelete = GetProfileNames();
        if (waited == 6) {
          PushKey(SDLK_ESCAPE, true);
          PushKey(SDLK_ESCAPE, false);
          return;
        }
        if (waited == 8) return clicker.Start(Point(5, 5));
        if (waited < 12) return;
        gSeen.stayedOpen = selector.IsOpen() && !IsOptionsOpen();
        return Go(kChooseAlpha, Middle(selector.GetRowButton(0).GetRect()));
      case kChooseAlpha:
        if (selector.IsOpen()) return Go(kChooseAlpha, Middle(selector.GetRowButton(0).GetRect()));
        gSeen.finalProfile = GetProfile("").GetFolderName();
        gSeen.done = true;
        return PushQuit();
    }
  }

  bool IsOptionsOpen() { return GetOptionsMenu().IsOpen(); }

  bool HasEntry(const std::string& key) {
    for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
      if (b.textKey == key) return true;
    return false;
  }
  void ClickEntry(const std::string& key) {
    for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
      if (b.textKey == key) return Go(step, Middle(b.rect));
  }
  // The next step after a click on `at` (none when `click` is false).
  void Go(Step next, Point at, bool click = true) {
    step = next;
    waited = 0;
    if (click) clicker.Start(at);
  }

  int frame = 0;
  int waited = 0;
  Step step = kTitle;
  Clicker clicker;
  std::string shoot;
};

TEST(ProfileSelectorOnScreen, SwitchesToAnotherProfileAndDeletesTheCurrentOne) {
  const std::string dir = MakeTempDir("profile_switch");
  std::filesystem::create_directories(dir + "/Korvane");
  const int made = RunInChild(
      [&] { return RunProgramIn<MakingServices>(dir, [](MakingServices&) { return 0; }); });
  ASSERT_EQ(made, 0) << ReadFile(dir + "/Korvane/log.txt");
  ASSERT_TRUE(std::filesystem::is_directory(dir + "/Korvane/profile_Beta"));
  std::ofstream(dir + "/Korvane/profile_Beta/saveData.lua") << "GameData = {}\n";

  // Each finding has a code of its own, so that a failure says which step went wrong.
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<ShootingServices<SwitchingGame>>(
        dir,
        [](ShootingServices<SwitchingGame>&) {
          if (gSeen.continueBefore) return 81;
          if (gSeen.afterSwitch != "Beta" || !gSeen.continueAfter) return 82;
          if (gSeen.pendingDelete != "Beta") return 83;
          if (!gSeen.noneAfterDelete) return 84;
          if (gSeen.namesAfterDelete != std::vector<std::string>{"Alpha"}) return 85;
          if (!gSeen.stayedOpen) return 86;
          if (gSeen.finalProfile != "Alpha" || !gSeen.done) return 87;
          return 0;
        },
        true, false);
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  EXPECT_EQ(log.find(" not defined: "), std::string::npos) << log;
  // Beta's folder is gone from the disk with its run; Alpha's stays.
  EXPECT_FALSE(std::filesystem::exists(dir + "/Korvane/profile_Beta"));
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/Korvane/profile_Alpha"));
}

}  // namespace
