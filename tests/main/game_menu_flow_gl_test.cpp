// The program with its real subsystems plays into our first battle and uses the in-game menu as
// a player does, through SDL events: a click on "New game", clicks that deploy the mechs; then in
// the player's first turn a click on the battle's options button opens the menu, a click on
// "Abandon Timeline" asks, and Yes ends the run with its lost result in the main menu. A second run
// opens the menu with Escape, leaves for the main menu, and its Continue brings back the battle in
// the same turn. The menu over the battle and the abandon question are saved beside the test
// program (game_menu_in_battle.png, game_menu_in_battle_abandon.png) for a person to look at. The
// tutorial tips are switched off, as for a player who has seen them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "battle_ui/tutorial_switches.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/game_menu.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "support/child.h"
#include "support/map_clicks.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/button.h"

namespace {

constexpr int kGiveUpFrame = 3000;

enum Step {
  kNew,
  kDeploy,
  kSettle,
  kOpenMenu,
  kAbandon,
  kYes,
  kRunOver,
  kMainMenu,
  kContinue,
  kBack,
  kFinished
};

// What the child saw; kept outside the game, which the frame deletes before the check.
struct Seen {
  bool abandon = true;  // the first run; else the second
  int step = kNew;
  int frame = 0;
  int turnBefore = -1;
  int turnAfter = -1;
  bool menuOverBattle = false;
  bool gameOverShown = false;
  bool runGone = false;
};
Seen gSeen;

struct PlayingGame : Game {
  int frame = 0;
  int stepFrame = 0;
  std::string shoot;

  void ClickAt(Point ui) { RetryingClick(ui, frame - stepFrame); }
  void Next(int s) {
    gSeen.step = s;
    stepFrame = frame + 1;
  }
  // New game, the hangar's Start, the advanced options' Start, then the launch.
  void ClickNewRun() {
    Point target;
    if (NextNewRunClick(GetMainMenu(), target)) ClickAt(target);
  }
  void ClickMainMenu(const std::string& key) {
    for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
      if (b.textKey == key) ClickAt(CentreOf(b.rect));
  }
  BoardPlayer* Mission() {
    GameMap* map = GetGameMap();
    return map ? map->GetMission() : nullptr;
  }
  bool TurnIdle() {
    BoardPlayer* mission = Mission();
    return mission && mission->GetState() == BoardPlayer::kPlayerTurn &&
           mission->IsPlayerTurnIdle() && mission->GetBoardFade() >= 1.0f;
  }

  // Each mech onto a free tile of the zone, then the done button, a click every sixth frame.
  void Deploy(BoardPlayer& mission) {
    Board& board = *mission.GetBoard();
    if (board.IsBusy()) return;
    Point target;
    if (board.AreMechsPlaced() || mission.GetDeployPick() >= BoardPlayer::kNoPick) {
      target = CentreOf(Button("deployment_done").GetRect());
    } else {
      const std::vector<Point>& zone = mission.GetDeployZone();
      auto free =
          std::find_if(zone.begin(), zone.end(), [&](Point p) { return !board.IsPawnSpace(p); });
      if (free == zone.end()) return;
      target = board.TileToScreen(*free) + Point(0, 21);
    }
    ClickAt(target);
  }

  void Update() override {
    SetTutorialsSuppressed(true);
    Game::Update();
    gSeen.frame = ++frame;
    GameMenu& menu = GetGameMenu();
    BoardPlayer* mission = Mission();
    switch (gSeen.step) {
      case kNew:
        if (mission) {
          Next(kDeploy);
        } else if (GameMap* map = GetGameMap(); map && map->squad.IsCorpWindowOpen() &&
                                                map->squad.GetCorpWindow().IsContinueShown()) {
          // The corporation's greeting on the first island waits for Continue.
          ClickAt(CentreOf(map->squad.GetCorpWindow().GetContinueButton().GetRect()));
        } else if (GameMap* map = GetGameMap()) {
          // On the campaign map: the first island, then one of its offered regions.
          if (const std::optional<Point> at = NextMapClick(*map)) ClickAt(*at);
        } else if (GetMode() == GameMode::kMainMenu && frame > 5) {
          ClickNewRun();
        }
        break;
      case kDeploy:
        if (mission && mission->GetState() == BoardPlayer::kPlayerTurn)
          Next(kSettle);
        else if (mission && mission->GetState() == BoardPlayer::kDeployment)
          Deploy(*mission);
        break;
      case kSettle:
        if (!TurnIdle()) {
          stepFrame = frame + 1;
        } else if (frame - stepFrame > 10) {
          gSeen.turnBefore = mission->GetCurrentTurn();
          Next(kOpenMenu);
        }
        break;
      case kOpenMenu:
        if (menu.IsOpen()) {
          gSeen.menuOverBattle = Mission() != nullptr;
          Next(gSeen.abandon ? kAbandon : kMainMenu);
        } else if (gSeen.abandon) {
          ClickAt(CentreOf(Button("options").GetRect()));
        } else if ((frame - stepFrame) % 10 == 0) {
          TapKey(SDLK_ESCAPE);
        }
        break;
      case kAbandon:
        // The dim fades in, then the picture is taken.
        if (frame - stepFrame == 10) shoot = "game_menu_in_battle.png";
        if (frame - stepFrame < 12) break;
        if (menu.GetAbandonConfirm().IsOpen()) {
          shoot = "game_menu_in_battle_abandon.png";
          Next(kYes);
        } else {
          ClickAt(CentreOf(menu.GetShownButtons().back()->GetRect()));
        }
        break;
      case kYes:
        if (frame - stepFrame < 6) break;
        if (!menu.IsOpen())
          Next(kRunOver);
        else
          ClickAt(CentreOf(menu.GetAbandonConfirm().GetYesButton().GetRect()));
        break;
      case kRunOver:
        if (GetMode() == GameMode::kMainMenu && GetMainMenu().IsShowingGameOver()) {
          gSeen.gameOverShown = true;
          gSeen.runGone = GetGameMap() == nullptr || GetGameMap()->CheckGameOver() == RunEnd::kLost;
          Next(kFinished);
          PushQuit();
        }
        break;
      case kMainMenu:
        if (GetMode() == GameMode::kMainMenu) {
          gSeen.runGone = GetGameMap() == nullptr;
          Next(kContinue);
        } else {
          // "Main Menu", the fourth entry.
          ClickAt(CentreOf(menu.GetShownButtons()[3]->GetRect()));
        }
        break;
      case kContinue:
        if (GetMode() == GameMode::kCampaign && mission) {
          Next(kBack);
        } else if (frame - stepFrame > 5) {
          ClickMainMenu("Button_MainContinue");
        }
        break;
      case kBack:
        if (TurnIdle() && frame - stepFrame > 10) {
          gSeen.turnAfter = mission->GetCurrentTurn();
          Next(kFinished);
          PushQuit();
        }
        break;
      default:
        break;
    }
    if (frame == kGiveUpFrame) PushQuit();
  }
};

using PlayingServices = ShootingServices<PlayingGame>;

// Runs the program in a fresh folder at the fastest game speed, without the turn's question; the
// child's status is what its check answers, 0 when it holds.
void PlayRun(const std::string& tag, bool abandon, int (*check)()) {
  const std::string dir = MakeTempDir(tag);
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  speed = 1000,\n  no_confirm = 1,\n}\n";
  const int status = RunInChild([&] {
    gSeen = Seen();
    gSeen.abandon = abandon;
    return RunProgramIn<PlayingServices>(dir, [&](PlayingServices&) {
      printf("step %d at frame %d, turn %d then %d, menu over the battle %d, run over %d/%d\n",
             gSeen.step, gSeen.frame, gSeen.turnBefore, gSeen.turnAfter,
             gSeen.menuOverBattle ? 1 : 0, gSeen.gameOverShown ? 1 : 0, gSeen.runGone ? 1 : 0);
      return check();
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  EXPECT_EQ(log.find(" not defined: "), std::string::npos) << log;
}

TEST(GameMenuFlow, OptionsButtonAbandonAndYesEndTheRun) {
  PlayRun("game_menu_abandon", true, [] {
    if (gSeen.step != kFinished) return 80 + gSeen.step;
    if (!gSeen.menuOverBattle) return 95;
    if (!gSeen.gameOverShown || !gSeen.runGone) return 96;
    return 0;
  });
}

TEST(GameMenuFlow, EscapeMainMenuAndContinueBringBackTheSameTurn) {
  PlayRun("game_menu_continue", false, [] {
    if (gSeen.step != kFinished) return 80 + gSeen.step;
    if (!gSeen.menuOverBattle || !gSeen.runGone) return 95;
    if (gSeen.turnBefore < 1 || gSeen.turnAfter != gSeen.turnBefore) return 96;
    return 0;
  });
}

}  // namespace
