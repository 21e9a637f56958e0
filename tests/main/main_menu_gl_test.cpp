// The program with its real subsystems shows the least main menu on its first frames, and a
// player's clicks reach it the way SDL delivers them: "New game" starts a run, "Continue" (shown
// only beside a run save) loads it, "Quit" ends the program. The menu is saved beside the test
// program (main_menu*.png) for a person to look at; a failed write check shows its warning.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/screen_metrics.h"
#include "campaign/game_map.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

// What the child process is asked to do, and what it saw.
std::string gButton;   // the text key of the button to click
std::string gPicture;  // the file the menu is saved as
bool gSawButton = false;
int gModeAfterClick = -1;
bool gBattleAfterClick = false;
int gLastFrame = 0;
int gLitInButtons = 0;
int gLitBelowButtons = 0;
std::string gMessage;

constexpr int kClickFrame = 6;
constexpr int kCheckFrame = 40;
constexpr int kGiveUpFrame = 300;
// The way to a new run waits for the hangar's fade and launch, which take seconds.
constexpr int kNewRunGiveUpFrame = 6000;

struct ClickingGame : Game {
  void Update() override {
    Game::Update();
    gLastFrame = ++frame;
    // A move onto the button, a press and a release, each with the pointer put on the button
    // again, repeated while the menu is still in front: other windows on the same virtual
    // display (tests run side by side) may take the pointer or a click away.
    const int step = (frame - kClickFrame) % 3;
    if (gButton == "Button_MainNew") return ClickToNewRun(step);
    if (frame >= kClickFrame && frame < kCheckFrame && GetMode() == kModeMainMenu) {
      for (const MainMenu::EntryView& b : GetMainMenu().Buttons()) {
        if (b.textKey != gButton) continue;
        gSawButton = true;
        const Point at = ToWindow(Point(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2));
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = at.x;
        move.motion.y = at.y;
        Push(move);
        if (step == 0) continue;
        SDL_Event click{};
        click.type = step == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = at.x;
        click.button.y = at.y;
        Push(click);
      }
    } else if (frame == kCheckFrame || frame == kGiveUpFrame) {
      gModeAfterClick = GetMode();
      gBattleAfterClick = GetGameMap() != nullptr && GetGameMap()->GetMission() != nullptr;
      PushQuit();
    }
  }
  // "New game" opens the hangar: its start button, the advanced options' Start, then the launch,
  // after which the run begins; the mode is taken a few frames later.
  void ClickToNewRun(int step) {
    Point target;
    if (GetMode() == kModeMainMenu && frame >= kClickFrame && frame < kNewRunGiveUpFrame) {
      if (GetMainMenu().Buttons().size() > 0 && !GetMainMenu().GetHangar().IsOpen())
        gSawButton = true;
      if (!NextNewRunClick(GetMainMenu(), target)) return;
      MoveTo(target);
      if (step != 0) Click(target, step == 1);
    } else if (GetMode() != kModeMainMenu && ++runFrames == 20) {
      gModeAfterClick = GetMode();
      PushQuit();
    } else if (frame == kNewRunGiveUpFrame) {
      gModeAfterClick = GetMode();
      PushQuit();
    }
  }
  int frame = 0;
  int runFrames = 0;
};

struct ClickingServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new ClickingGame(); }
  FrameRenderer& Renderer() override { return watched; }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); }};
  void FrameDrawn() {
    if (!game || game->frame != kClickFrame - 1) return;
    const CapturedFrame f = CaptureFrame(gPicture);
    gMessage = game->GetMainMenu().GetMessage();
    const std::vector<MainMenu::EntryView> buttons = game->GetMainMenu().Buttons();
    if (!buttons.empty()) {
      const Rect2D& last = buttons.back().rect;
      const int top = ToWindow(Point(0, last.y + last.h + 8)).y;
      for (int y = std::max(0, top); y < std::min(f.h, top + 80); ++y)
        for (int x = 0; x < f.w; ++x)
          if (f.rgb[(static_cast<size_t>(y) * f.w + x) * 3] > 160) ++gLitBelowButtons;
    }
    // Lit text inside the buttons' rectangles (in window pixels).
    for (const MainMenu::EntryView& b : game->GetMainMenu().Buttons()) {
      const Point from = ToWindow(Point(b.rect.x + 8, b.rect.y + 8));
      const Point to = ToWindow(Point(b.rect.x + b.rect.w - 8, b.rect.y + b.rect.h - 8));
      for (int y = std::max(0, from.y); y < std::min(f.h, to.y); ++y)
        for (int x = std::max(0, from.x); x < std::min(f.w, to.x); ++x)
          if (f.rgb[(static_cast<size_t>(y) * f.w + x) * 3] > 160) ++gLitInButtons;
    }
  }
  ClickingGame* game = nullptr;
};

struct Outcome {
  int status = -1;
  std::string log;
};

// Runs the program in a fresh folder (with a run save when asked), clicking `button`. The
// child's status says what it saw: 0 when the program ran and the check holds.
Outcome RunClicking(const std::string& tag, const std::string& button, bool withRunSave,
                    int (*check)(), bool writeCheckFails = false) {
  const std::string dir = MakeTempDir(tag);
  // The start-up's write check cannot create its probe file where a folder of that name is.
  if (writeCheckFails) std::filesystem::create_directories(dir + "/Korvane/io_test.txt");
  if (withRunSave) {
    // The run save of the profile the menu makes current ("Alpha").
    std::filesystem::create_directories(dir + "/Korvane/profile_Alpha");
    // A run the game saved at the player's turn of its first mission.
    std::filesystem::copy_file(KORVANE_TESTS_DIR "/fuzz/seeds/run_save/real_player_turn.lua",
                               dir + "/Korvane/profile_Alpha/saveData.lua");
  }
  Outcome out;
  out.status = RunInChild([&] {
    gButton = button;
    gPicture = tag + ".png";
    return RunProgramIn<ClickingServices>(dir, [&](ClickingServices&) {
      if (!gSawButton) return 80;
      if (gLitInButtons < 200) return 81;
      return check();
    });
  });
  out.log = ReadFile(dir + (writeCheckFails ? "/log.txt" : "/Korvane/log.txt"));
  EXPECT_EQ(ScriptErrorIn(out.log), "") << out.log;
  return out;
}

TEST(MainMenuClicks, NewGameStartsARunAndWritesItsSave) {
  Outcome out = RunClicking("main_menu", "Button_MainNew", false, [] {
    if (gModeAfterClick != Game::kModeCampaign) return 82;
    return access("Korvane/profile_Alpha/saveData.lua", F_OK) == 0 ? 0 : 83;
  });
  EXPECT_EQ(out.status, 0) << out.log;
  const size_t world = out.log.find("Generating world...\n");
  EXPECT_NE(world, std::string::npos) << out.log;
}

TEST(MainMenuClicks, ContinueLoadsTheRunSaveAndResumesItsBattle) {
  Outcome out = RunClicking("main_menu_continue", "Button_MainContinue", true, [] {
    if (gModeAfterClick != Game::kModeCampaign) return 82;
    if (!gBattleAfterClick) return 84;
    return access("Korvane/profile_Alpha/saveData.lua", F_OK) == 0 ? 0 : 83;
  });
  EXPECT_EQ(out.status, 0) << out.log;
  EXPECT_EQ(out.log.find("Save file corrupted"), std::string::npos) << out.log;
}

TEST(MainMenuClicks, ContinueIsNotOfferedWithoutARunSave) {
  Outcome out = RunClicking("main_menu_no_save", "Button_MainContinue", false, [] { return 0; });
  EXPECT_EQ(out.status, 80) << out.log;
}

TEST(MainMenuClicks, AFailedWriteCheckShowsItsWarning) {
  Outcome out = RunClicking(
      "main_menu_io_failed", "Button_MainNew", false,
      [] {
        if (gMessage != "Warning_FileWriteIssue") return 85;
        return gLitBelowButtons > 100 ? 0 : 86;
      },
      true);
  EXPECT_EQ(out.status, 0) << out.log;
}

TEST(MainMenuClicks, QuitEndsTheProgram) {
  Outcome out = RunClicking("main_menu_quit", "Button_MainQuit", false, [] {
    // The program ended on its own, before the test would have closed it.
    return gModeAfterClick == -1 && gLastFrame < kCheckFrame ? 0 : 84;
  });
  EXPECT_EQ(out.status, 0) << out.log;
}

}  // namespace
