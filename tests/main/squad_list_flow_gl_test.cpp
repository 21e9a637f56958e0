// The program with its real subsystems, on a profile with five coins to spend: the squad list
// opened over the title screen by a test owner (as the hangar opens it), then driven by SDL
// events only: the Right key turns to page 2 and the previous arrow back to page 1, a click on a
// locked squad buys it, a second click chooses it and the owner takes the choice, and after
// opening it again its Achievements button opens the achievements window over it, which Escape
// closes before a second Escape closes the list. The list and the achievements window over it
// are saved beside the test program (squad_list_flow.png, squad_list_flow_achievements.png) for
// a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/squad_list.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 1500;
// Squad 1 sits at position 3 of page 1; it costs 2 coins.
constexpr int kSquad = 1;
constexpr int kPosition = 3;

enum Step {
  kOpen,
  kNextPage,
  kPrevPage,
  kBuy,
  kChoose,
  kReopen,
  kAchievements,
  kCloseAch,
  kCloseList,
  kFinished
};

struct Seen {
  int step = kOpen;
  int frame = 0;
  bool turnedByKey = false;
  bool turnedByArrow = false;
  bool bought = false;
  bool stayedOpen = false;
  int choice = -1;
  bool achievementsOver = false;
  bool listKeptUnderAch = false;
};
Seen gSeen;

// A test owner: the title screen with a squad list in front of it, which takes every input
// while it is open, is drawn over the screen and gives up its choice after each input.
struct SquadListGame : Game {
  std::unique_ptr<SquadList> list;
  int frame = 0;
  int stepFrame = 0;
  std::string shoot;

  bool ListOpen() const { return list && list->IsOpen(); }
  void TakeChoice() {
    const int choice = list->TakeChoice();
    if (choice != -1) gSeen.choice = choice;
  }
  void Draw() override {
    Game::Draw();
    if (ListOpen()) list->Draw();
  }
  void OnPointerButton(int state, int button) override {
    if (!ListOpen()) return Game::OnPointerButton(state, button);
    list->OnMouseButton(state, button);
    TakeChoice();
  }
  void OnPointerMove(int x, int y) override {
    if (!ListOpen()) return Game::OnPointerMove(x, y);
    list->OnMouseMove(x, y);
  }
  void OnKey(int state, int key) override {
    if (!ListOpen()) return Game::OnKey(state, key);
    list->OnKey(state, key);
    TakeChoice();
  }
  void OnControllerButton(int state, int button) override {
    if (!ListOpen()) return Game::OnControllerButton(state, button);
    list->OnGamepadButton(state, button);
    TakeChoice();
  }

  void Next(int s) {
    gSeen.step = s;
    stepFrame = frame + 1;
  }
  void ClickAt(Point ui) { RetryingClick(ui, frame - stepFrame); }

  void Update() override {
    Game::Update();
    gSeen.frame = ++frame;
    const int into = frame - stepFrame;
    switch (gSeen.step) {
      case kOpen:
        if (GetMode() == GameMode::kMainMenu && frame > 5) {
          list = std::make_unique<SquadList>();
          list->Open();
          Next(kNextPage);
        }
        break;
      case kNextPage:
        if (into < 3) break;
        if (list->GetPage() == 1) {
          gSeen.turnedByKey = true;
          Next(kPrevPage);
        } else if (into % 6 == 3) {
          TapKey(SDLK_RIGHT);
        }
        break;
      case kPrevPage:
        if (into < 2) break;
        if (list->GetPage() == 0) {
          gSeen.turnedByArrow = true;
          shoot = "squad_list_flow.png";
          Next(kBuy);
        } else {
          ClickAt(CentreOf(list->GetPrevPageButton().GetRect()));
        }
        break;
      case kBuy:
        if (into < 2) break;
        if (GetProfile("").IsSquadUnlocked(kSquad)) {
          gSeen.bought = true;
          gSeen.stayedOpen = list->IsOpen();
          Next(kChoose);
        } else {
          ClickAt(CentreOf(list->GetSquadButton(kPosition).GetRect()));
        }
        break;
      case kChoose:
        if (into < 2) break;
        if (!list->IsOpen()) {
          Next(kReopen);
        } else {
          ClickAt(CentreOf(list->GetSquadButton(kPosition).GetRect()));
        }
        break;
      case kReopen:
        list->Open();
        Next(kAchievements);
        break;
      case kAchievements:
        if (into < 3) break;
        if (list->GetAchScreen().IsOpen()) {
          gSeen.achievementsOver = true;
          if (into > 8) {
            shoot = "squad_list_flow_achievements.png";
            Next(kCloseAch);
          }
        } else {
          ClickAt(CentreOf(list->GetAchievementsButton().GetRect()));
        }
        break;
      case kCloseAch:
        if (into < 2) break;
        if (!list->GetAchScreen().IsOpen()) {
          gSeen.listKeptUnderAch = list->IsOpen();
          Next(kCloseList);
        } else if (into % 6 == 2) {
          TapKey(SDLK_ESCAPE);
        }
        break;
      case kCloseList:
        if (into < 2) break;
        if (!list->IsOpen()) {
          Next(kFinished);
          PushQuit();
        } else if (into % 6 == 2) {
          TapKey(SDLK_ESCAPE);
        }
        break;
      default:
        break;
    }
    if (frame == kGiveUpFrame) PushQuit();
  }
};

using SquadListServices = ShootingServices<SquadListGame>;

TEST(SquadListFlow, PagesTurnASquadIsBoughtThenChosenAndTheAchievementsOpenOverTheList) {
  const std::string dir = MakeTempDir("squad_list_flow");
  std::filesystem::create_directories(dir + "/Korvane/profile_Alpha");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  [\"last_profile\"] = \"Alpha\",\n}\n";
  // Five squad achievements: five coins.
  std::ofstream(dir + "/Korvane/profile_Alpha/profile.lua")
      << "Profile = {\n  [\"version\"] = 1, [\"visible_name\"] = \"Alpha\",\n"
         "  [\"hide_tutorials\"] = true, [\"opening\"] = true,\n"
         "  [\"pilots\"] = {\"Pilot_Original\"},\n"
         "  [\"achievements\"] = {[\"Archive_A_1\"] = 1, [\"Archive_A_2\"] = 1,\n"
         "    [\"Archive_A_3\"] = 1, [\"Archive_B_1\"] = 1, [\"Archive_B_2\"] = 1},\n"
         "}\n";
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<SquadListServices>(dir, [&](SquadListServices&) {
      printf("step %d at frame %d: key %d, arrow %d, bought %d (open %d), choice %d, ach %d/%d\n",
             gSeen.step, gSeen.frame, gSeen.turnedByKey ? 1 : 0, gSeen.turnedByArrow ? 1 : 0,
             gSeen.bought ? 1 : 0, gSeen.stayedOpen ? 1 : 0, gSeen.choice,
             gSeen.achievementsOver ? 1 : 0, gSeen.listKeptUnderAch ? 1 : 0);
      if (gSeen.step != kFinished) return 80 + gSeen.step;
      if (!gSeen.turnedByKey || !gSeen.turnedByArrow) return 90;
      if (!gSeen.bought || !gSeen.stayedOpen) return 91;
      if (gSeen.choice != kSquad) return 92;
      return gSeen.achievementsOver && gSeen.listKeptUnderAch ? 0 : 93;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
