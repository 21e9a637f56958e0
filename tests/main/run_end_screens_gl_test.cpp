// The program with its real subsystems ends a run with the developer command "victory", run
// through the command registry as the console runs a line: a click on "New game" starts the run,
// the command wins it, the ending plays and is pressed through with keys (a key now and then, which
// does nothing until the victory texts have risen, then starts the credits roll, then ends it), and
// the run-end panel of a saved timeline shows over the run; a click on a traveller's card opens
// the next run's hangar (without travellers, any click returns to the title with New game). The
// ending's stages and the panel are saved beside the test program (program_ending_*.png,
// program_run_end_victory.png) for a person to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "campaign/game_map.h"
#include "core/console_commands.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/ending_sequence.h"
#include "menus/main_menu.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"

namespace {

constexpr int kGiveUpFrame = 5000;

// The command that ends the run (empty: the run is abandoned), and the picture of its panel.
std::string gCommand;
std::string gPanelPicture;

struct Seen {
  bool started = false;
  bool declared = false;
  std::vector<int> stages;  // each stage the ending showed, in order
  std::string title;
  bool panelShot = false;
  // Back on the title with New game, or in the next run's hangar after a traveller was chosen.
  bool backToTitle = false;
  int travellers = 0;  // the traveller cards the panel offered
};
Seen gSeen;

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  Push(e);
}

struct WinningGame : Game {
  void Init() override {
    Game::Init();
    // Every frame counts a 32nd of a second, however fast the machine draws: the ending's stages
    // take the same frames every time, and a key every 16 frames is one every half second.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }

  void Update() override {
    Game::Update();
    ++frame;
    if (frame >= kGiveUpFrame) return PushQuit();
    MainMenu& menu = GetMainMenu();
    if (GetMode() == GameMode::kCampaign) {
      gSeen.started = true;
      // The corporation's greeting on the first island is closed with Continue first.
      if (CorpWindow& greeting = GetGameMap()->squad.GetCorpWindow(); greeting.IsOpen()) {
        if (greeting.IsContinueShown()) {
          const Rect2D r = greeting.GetContinueButton().GetRect();
          const Point target(r.x + r.w / 2, r.y + r.h / 2);
          MoveTo(target);
          if (frame % 3 != 0) Click(target, frame % 3 == 1);
        }
        return;
      }
      // A few frames into the run, the command as the console runs a line.
      if (!gSeen.declared && ++campaignFrames == 30) {
        ConsoleReplies replies;
        if (gCommand.empty()) {
          // The run abandoned, as the in-game menu's abandon does.
          GetGameMap()->SetGameOver();
          gSeen.declared = true;
        } else {
          gSeen.declared = GetConsoleCommands().Answer(gCommand, replies);
        }
      }
      return;
    }
    if (GetMode() != GameMode::kMainMenu) return;
    if (menu.GetEnding().IsActive()) return Ending(menu.GetEnding());
    if (menu.IsShowingGameOver()) return Panel(menu);
    if (panelFrames > 0) {
      // A chosen traveller opens the next run's hangar; without one the title's entries slide
      // in again.
      if (menu.GetHangar().IsOpen()) {
        gSeen.backToTitle = true;
        return PushQuit();
      }
      if (!menu.AreEntriesIn() && ++titleFrames < 200) return;
      for (const MainMenu::EntryView& b : menu.Buttons())
        if (b.textKey == "Button_MainNew") gSeen.backToTitle = true;
      return PushQuit();
    }
    if (!gSeen.started) ClickNewGame(menu);
  }

  // New game, the hangar's Start, the advanced options' Start, then the launch.
  void ClickNewGame(MainMenu& menu) {
    const int at = frame % 3;
    Point target;
    if (!NextNewRunClick(menu, target)) return;
    MoveTo(target);
    if (at != 0) Click(target, at == 1);
  }

  // A key every half second; before the texts have risen it changes nothing.
  void Ending(const EndingSequence& ending) {
    const int stage = ending.GetStage();
    if (gSeen.stages.empty() || gSeen.stages.back() != stage) {
      gSeen.stages.push_back(stage);
      shootStage = stage;
    }
    if (stage == EndingSequence::kVictoryTextStage && ending.GetStageProgress() >= 1.0f)
      shootStage = 5;
    if (frame % 16 == 0) PushKey(SDLK_SPACE, true);
    if (frame % 16 == 1) PushKey(SDLK_SPACE, false);
  }

  void Panel(const MainMenu& menu) {
    ++panelFrames;
    gSeen.title = menu.GetGameOverTitle();
    gSeen.travellers = static_cast<int>(menu.GetTravellers().size());
    if (panelFrames == 30) shootPanel = true;
    gSeen.travellers = static_cast<int>(menu.GetTravellers().size());
    if (panelFrames > 32) {
      // The first traveller's card when the squad offers one, else anywhere.
      Point at(ScreenSizeX() / 2, 40);
      if (!menu.GetPilotCardRects().empty()) at = CentreOf(menu.GetPilotCardRects().front());
      MoveTo(at);
      if (panelFrames % 3 != 0) Click(at, panelFrames % 3 == 1);
    }
  }

  int frame = 0;
  int campaignFrames = 0;
  int panelFrames = 0;
  int titleFrames = 0;
  int shootStage = -1;
  bool shootPanel = false;
};

struct WinningServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new WinningGame(); }
  FrameRenderer& Renderer() override { return watched; }
  // Only the frames whose picture is saved are drawn with their pixels.
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); },
                          [this] { return game && (game->shootStage >= 0 || game->shootPanel); }};
  void FrameDrawn() {
    if (!game) return;
    static const char* names[] = {"island",       "space",   "scroll_away",
                                  "texts_rising", "credits", "texts"};
    if (game->shootStage >= 0) {
      const int stage = game->shootStage;
      game->shootStage = -1;
      if (!shot[stage]) CaptureFrame(std::string("program_ending_") + names[stage] + ".png");
      shot[stage] = true;
    }
    if (game->shootPanel) {
      game->shootPanel = false;
      gSeen.panelShot = true;
      CaptureFrame(gPanelPicture);
    }
  }
  WinningGame* game = nullptr;
  bool shot[6] = {};
};

// Runs the program in a fresh folder with that command; the child's status is what its check
// answers, 0 when it holds.
void RunEndingWith(const std::string& tag, const std::string& command, const std::string& picture,
                   int (*check)()) {
  const std::string dir = MakeTempDir(tag);
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua") << "Settings = {\n  no_confirm = 1,\n}\n";
  const int status = RunInChild([&] {
    gSeen = Seen();
    gCommand = command;
    gPanelPicture = picture;
    return RunProgramIn<WinningServices>(dir, [&](WinningServices&) {
      if (!gSeen.started || !gSeen.declared) return 80;
      return check();
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  // Every text and picture name the ending and the panel ask for is ours.
  EXPECT_EQ(log.find(" not defined: "), std::string::npos) << log;
}

TEST(RunEndOnScreen, VictoryPlaysTheEndingThenThePanelThenTheTitle) {
  RunEndingWith("run_end_victory", "victory", "program_run_end_victory.png", [] {
    // Every stage in order, none skipped by the early keys.
    if (gSeen.stages != std::vector<int>{0, 1, 2, 3, 4}) return 81;
    if (gSeen.title != "Gameover_Saved" || !gSeen.panelShot) return 82;
    if (!gSeen.backToTitle) return 83;
    return 0;
  });
}

TEST(RunEndOnScreen, AnAbandonedRunShowsTheLostTimelineThenTheTitle) {
  RunEndingWith("run_end_lost", "", "program_run_end_lost.png", [] {
    if (!gSeen.stages.empty()) return 81;
    // A squad with a human pilot offers a traveller; one without has nobody to carry on.
    const std::string lostTitle = gSeen.travellers > 0 ? "Gameover_Timeline" : "Gameover_Over";
    if (gSeen.title != lostTitle || !gSeen.panelShot) return 82;
    if (!gSeen.backToTitle) return 83;
    return 0;
  });
}

}  // namespace
