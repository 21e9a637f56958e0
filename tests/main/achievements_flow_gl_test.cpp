// The program with its real subsystems, on a profile that has unlocked a squad and one of its
// achievements and a general achievement: a click on the title screen's Achievements entry opens
// the achievements window on the squads, a click on the General tab shows the general ones,
// hovering an icon in each view highlights it and shows its tooltip, and a click on Done closes
// the window, all through SDL events. Both views are saved beside the test program
// (achievements_flow_squads.png, achievements_flow_general.png) for a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/ach_screen.h"
#include "menus/main_menu.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 1500;
// Rust_A_1 in the squad view, Global_Victory_Any in the general view.
constexpr int kSquadIcon = 3;
constexpr int kGeneralIcon = AchScreen::kFirstGeneral;

enum Step { kOpen, kHoverSquad, kGeneral, kHoverGeneral, kDone, kFinished };

struct Seen {
  int step = kOpen;
  int frame = 0;
  bool squadViewFirst = false;
  bool fullForm = false;
  bool squadIconHovered = false;
  bool generalIconHovered = false;
  bool closedByDone = false;
};
Seen gSeen;

struct BrowsingGame : Game {
  int frame = 0;
  int stepFrame = 0;
  std::string shoot;

  void Next(int s) {
    gSeen.step = s;
    stepFrame = frame + 1;
  }
  void ClickAt(Point ui) { RetryingClick(ui, frame - stepFrame); }

  void Update() override {
    Game::Update();
    gSeen.frame = ++frame;
    // The root object hands out its menu for reading; the test moves the pointer onto the
    // window's own buttons, so it reads their places from the window.
    AchScreen& window = const_cast<MainMenu&>(GetMainMenu()).GetAchievementScreen();
    const int into = frame - stepFrame;
    switch (gSeen.step) {
      case kOpen:
        if (window.IsOpen()) {
          gSeen.squadViewFirst = window.GetView() == AchView::kSquads;
          gSeen.fullForm = window.GetForm() == AchScreenForm::kFull;
          Next(kHoverSquad);
        } else if (GetMode() == GameMode::kMainMenu && frame > 5) {
          for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
            if (b.textKey == "Button_MainAchievs") ClickAt(CentreOf(b.rect));
        }
        break;
      case kHoverSquad:
        // The icons take their places at the window's first drawing.
        if (into < 3) break;
        if (window.GetButton(kSquadIcon).IsHighlighted()) {
          gSeen.squadIconHovered = true;
          if (into > 12) {
            shoot = "achievements_flow_squads.png";
            Next(kGeneral);
          }
        } else if (into % 6 == 3) {
          MoveTo(CentreOf(window.GetButton(kSquadIcon).GetRect()));
        }
        break;
      case kGeneral:
        if (into < 2) break;
        if (window.GetView() == AchView::kGeneral)
          Next(kHoverGeneral);
        else
          ClickAt(CentreOf(window.GetGeneralTab().GetRect()));
        break;
      case kHoverGeneral:
        if (into < 3) break;
        if (window.GetButton(kGeneralIcon).IsHighlighted()) {
          gSeen.generalIconHovered = true;
          if (into > 12) {
            shoot = "achievements_flow_general.png";
            Next(kDone);
          }
        } else if (into % 6 == 3) {
          MoveTo(CentreOf(window.GetButton(kGeneralIcon).GetRect()));
        }
        break;
      case kDone:
        if (into < 2) break;
        if (!window.IsOpen()) {
          gSeen.closedByDone = GetMode() == GameMode::kMainMenu;
          Next(kFinished);
          PushQuit();
        } else {
          ClickAt(CentreOf(window.GetDoneButton().GetRect()));
        }
        break;
      default:
        break;
    }
    if (frame == kGiveUpFrame) PushQuit();
  }
};

using BrowsingServices = ShootingServices<BrowsingGame>;

TEST(AchievementsFlow, TheTitleScreensEntryOpensBothViewsWithTooltipsAndDoneCloses) {
  const std::string dir = MakeTempDir("achievements_flow");
  std::filesystem::create_directories(dir + "/Korvane/profile_Alpha");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  [\"last_profile\"] = \"Alpha\",\n}\n";
  // Squad 1 (and with it the random and the custom squad) unlocked, one of its achievements and
  // the first general one.
  std::ofstream(dir + "/Korvane/profile_Alpha/profile.lua")
      << "Profile = {\n  [\"version\"] = 1, [\"visible_name\"] = \"Alpha\",\n"
         "  [\"hide_tutorials\"] = true, [\"opening\"] = true,\n"
         "  [\"squads\"] = {true, true, false, false, false, false, false, false, true, true,\n"
         "    false, false, false, false, false, false},\n"
         "  [\"pilots\"] = {\"Pilot_Original\"},\n"
         "  [\"achievements\"] = {[\"Rust_A_1\"] = 1, [\"Global_Victory_Any\"] = 1},\n"
         "}\n";
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<BrowsingServices>(dir, [&](BrowsingServices&) {
      printf("step %d at frame %d: squads first %d, full form %d, hovered %d/%d, done %d\n",
             gSeen.step, gSeen.frame, gSeen.squadViewFirst ? 1 : 0, gSeen.fullForm ? 1 : 0,
             gSeen.squadIconHovered ? 1 : 0, gSeen.generalIconHovered ? 1 : 0,
             gSeen.closedByDone ? 1 : 0);
      if (gSeen.step != kFinished) return 80 + gSeen.step;
      if (!gSeen.squadViewFirst || !gSeen.fullForm) return 90;
      if (!gSeen.squadIconHovered || !gSeen.generalIconHovered) return 91;
      return gSeen.closedByDone ? 0 : 92;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
