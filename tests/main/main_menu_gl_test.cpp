// The program with its real subsystems shows the title screen, and once its entries have slid
// in a player's clicks reach it the way SDL delivers them: "New game" leads through the hangar to
// a run, "Continue" (active only beside a run save) loads it, "Quit" ends the program. The title
// is saved beside the test program (main_menu*.png) for a person to look at; a failed write check
// shows its warning in the title's message box.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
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
#include "support/tests_dir.h"

namespace {

// What the child process is asked to do, and what it saw.
std::string gButton;   // the text key of the entry to click; none: the title is only looked at
std::string gPicture;  // the file the title is saved as
bool gSawButton = false;
std::optional<GameMode> gModeAfterClick;  // none until the click led somewhere
bool gBattleAfterClick = false;
int gLastFrame = 0;
int gLitInButtons = 0;
int gLitInMessage = 0;
std::string gMessage;

// The title's entries slide in over the intro's first seconds; the clicks start once all are in
// and go on for this many frames.
constexpr int kClickFrames = 34;
constexpr int kGiveUpFrame = 1500;
// The way to a new run waits for the hangar's fade and launch, which take seconds.
constexpr int kNewRunGiveUpFrame = 6000;

struct ClickingGame : Game {
  void Update() override {
    Game::Update();
    gLastFrame = ++frame;
    if (inFrame < 0 && GetMode() == GameMode::kMainMenu && GetMainMenu().AreEntriesIn())
      inFrame = frame;
    if (inFrame < 0) {
      if (frame >= kGiveUpFrame) PushQuit();
      return;
    }
    // Nothing to click: the title as it stands once its entries are in is all the test is after.
    if (gButton.empty()) return PushQuit();
    // A move onto the entry, a press and a release, each with the pointer put on the entry
    // again, repeated while the title is still in front: other windows on the same virtual
    // display (tests run side by side) may take the pointer or a click away.
    const int step = (frame - inFrame) % 3;
    if (gButton == "Button_MainNew") return ClickToNewRun(step);
    if (frame < inFrame + kClickFrames && GetMode() == GameMode::kMainMenu) {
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
    } else if (frame == inFrame + kClickFrames || frame == kGiveUpFrame) {
      gModeAfterClick = GetMode();
      gBattleAfterClick = GetGameMap() != nullptr && GetGameMap()->GetMission() != nullptr;
      PushQuit();
    }
  }
  // "New game" opens the hangar once the entries have left: its start button, the advanced
  // options' Start, then the launch, after which the run begins; the mode is taken a few frames
  // later.
  void ClickToNewRun(int step) {
    Point target;
    if (GetMode() == GameMode::kMainMenu && frame < kNewRunGiveUpFrame) {
      if (!GetMainMenu().Buttons().empty() && !GetMainMenu().GetHangar().IsOpen())
        gSawButton = true;
      if (!NextNewRunClick(GetMainMenu(), target)) return;
      MoveTo(target);
      if (step != 0) Click(target, step == 1);
    } else if (GetMode() != GameMode::kMainMenu && ++runFrames == 20) {
      gModeAfterClick = GetMode();
      PushQuit();
    } else if (frame == kNewRunGiveUpFrame) {
      gModeAfterClick = GetMode();
      PushQuit();
    }
  }
  int frame = 0;
  int inFrame = -1;  // the frame in which every entry had slid in
  int runFrames = 0;
};

struct ClickingServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new ClickingGame(); }
  FrameRenderer& Renderer() override { return watched; }
  // Only the frame that is read back is drawn with its pixels.
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); },
                          [this] { return game && game->frame == game->inFrame; }};
  // The title as it stands once its entries are in.
  void FrameDrawn() {
    if (!game || game->frame != game->inFrame) return;
    const CapturedFrame f = CaptureFrame(gPicture);
    MainMenu& menu = game->GetMainMenu();
    gMessage = menu.GetMessage();
    const auto lit = [&](const Rect2D& r) {
      int n = 0;
      const Point from = ToWindow(Point(r.x, r.y));
      const Point to = ToWindow(Point(r.x + r.w, r.y + r.h));
      for (int y = std::max(0, from.y); y < std::min(f.h, to.y); ++y)
        for (int x = std::max(0, from.x); x < std::min(f.w, to.x); ++x)
          if (f.rgb[(static_cast<size_t>(y) * f.w + x) * 3] > 160) ++n;
      return n;
    };
    // Lit text inside the entries' bars, and inside the message box.
    for (const MainMenu::EntryView& b : menu.Buttons())
      gLitInButtons += lit(Rect2D(b.rect.x + 60, b.rect.y + 8, b.rect.w - 68, b.rect.h - 16));
    if (menu.GetConfirmBox().IsOpen()) gLitInMessage = lit(menu.GetConfirmBox().GetBoxRect());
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
    std::filesystem::copy_file(TestsPath("/fuzz/seeds/run_save/real_player_turn.lua"),
                               dir + "/Korvane/profile_Alpha/saveData.lua");
  }
  Outcome out;
  out.status = RunInChild([&] {
    gButton = button;
    gPicture = tag + ".png";
    return RunProgramIn<ClickingServices>(dir, [&](ClickingServices&) {
      if (!gSawButton && !button.empty()) return 80;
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
    if (gModeAfterClick != GameMode::kCampaign) return 82;
    return access("Korvane/profile_Alpha/saveData.lua", F_OK) == 0 ? 0 : 83;
  });
  EXPECT_EQ(out.status, 0) << out.log;
  const size_t world = out.log.find("Generating world...\n");
  EXPECT_NE(world, std::string::npos) << out.log;
}

TEST(MainMenuClicks, ContinueLoadsTheRunSaveAndResumesItsBattle) {
  Outcome out = RunClicking("main_menu_continue", "Button_MainContinue", true, [] {
    if (gModeAfterClick != GameMode::kCampaign) return 82;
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
      "main_menu_io_failed", "", false,
      [] {
        if (gMessage != "Warning_FileWriteIssue") return 85;
        return gLitInMessage > 100 ? 0 : 86;
      },
      true);
  EXPECT_EQ(out.status, 0) << out.log;
}

TEST(MainMenuClicks, QuitEndsTheProgram) {
  Outcome out = RunClicking("main_menu_quit", "Button_MainQuit", false, [] {
    // The program ended on its own, before the test would have closed it.
    return !gModeAfterClick && gLastFrame < kGiveUpFrame ? 0 : 84;
  });
  EXPECT_EQ(out.status, 0) << out.log;
}

}  // namespace
