// The program with its real subsystems plays our first mission through its own input path:
// a click on "New game" in the main menu, clicks on tiles of the deployment zone for the mechs
// and one on the deployment's done button, then a click on "End Turn" in every player turn (in
// the second one the gamepad's Y instead), until the mission is over and the run's result shows
// in the main menu. On the way the battle screen is saved beside
// the test program for a person to look at: the player turn (mission_player_turn.png), the enemy
// activity warning (mission_enemy_warning.png) and gamepad mode with its hint bar
// (mission_gamepad.png). The tutorial tips are switched off, as for a player who has seen them:
// until the mission's input routing lands, nothing here could dismiss one.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tutorial_switches.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "game/game.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "script/lua_lookups.h"
#include "support/child.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/button.h"
#include "units/pawn.h"

namespace {

constexpr int kGiveUpFrame = 6000;

// What the child saw.
struct Seen {
  bool deployed = false;
  bool playerTurn = false;
  bool warning = false;
  bool gamepadHints = false;
  int turns = 0;
  int missionResult = 0;  // the mission's result: 1 complete, 3 disabled
  std::string resultsTitle;
  size_t resultsLines = 0;
  bool backInMenu = false;
};
Seen gSeen;

void Push(SDL_Event event) { SDL_PushEvent(&event); }

// UI units to window pixels, the inverse of the frame's conversion.
Point ToWindow(Point ui) {
  return Point(ui.x * WindowSizeX() / ScreenSizeX(), ui.y * WindowSizeY() / ScreenSizeY());
}

void MoveTo(Point ui) {
  const Point at = ToWindow(ui);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = at.x;
  move.motion.y = at.y;
  Push(move);
}

void Click(Point ui, bool down) {
  const Point at = ToWindow(ui);
  SDL_Event click{};
  click.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = at.x;
  click.button.y = at.y;
  Push(click);
}

void PadButton(int button, bool down) {
  SDL_Event press{};
  press.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  press.cbutton.button = static_cast<Uint8>(button);
  Push(press);
}

// The pointer over the tile's middle, in UI units.
Point TileCentre(Board& board, Point tile) { return board.TileToScreen(tile) + Point(0, 21); }

struct PlayingGame : Game {
  void Update() override {
    // The player has seen the tutorial tips: none waits to be dismissed over the hint bar.
    SetTutorialsSuppressed(true);
    Game::Update();
    ++frame;
    if (frame >= kGiveUpFrame) {
      PushQuit();
      return;
    }
    if (GetMode() == kModeMainMenu) {
      if (GetMainMenu().IsShowingGameOver()) return Finish();
      return ClickMenu();
    }
    GameMap* map = GetGameMap();
    BoardPlayer* mission = map ? map->GetMission() : nullptr;
    if (mission == nullptr) return;
    // A progress line in the log, for a failed run.
    if (frame % 300 == 0)
      printf("frame %d: phase %d, pick %d, placed %d, busy %d, hover %d,%d\n", frame,
             mission->GetState(), mission->GetDeployPick(),
             mission->GetBoard()->AreMechsPlaced() ? 1 : 0, mission->GetBoard()->IsBusy() ? 1 : 0,
             mission->GetHoverTile().x, mission->GetHoverTile().y);
    const VictoryScreen& results = mission->GetResultsScreen();
    gSeen.missionResult = mission->victory;
    gSeen.resultsTitle = results.GetTitle();
    gSeen.resultsLines = results.GetObjectives().size();
    if (mission->GetState() == BoardPlayer::kDeployment) return Deploy(*mission);
    CountTurn(*mission);
    if (mission->GetState() == BoardPlayer::kPlayerTurn) return PlayerTurn(*mission);
    if (mission->GetState() == BoardPlayer::kEnemyPhase ||
        mission->GetState() == BoardPlayer::kEnemyTurn)
      gSeen.warning = gSeen.warning || mission->GetOverlayFade() >= 1.0f;
  }

  void ClickMenu() {
    const int step = frame % 3;
    for (const MainMenu::MenuButton& b : GetMainMenu().Buttons()) {
      if (b.textKey != "Button_MainNew") continue;
      const Point at(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2);
      MoveTo(at);
      if (step != 0) Click(at, step == 1);
    }
  }

  // One step every third frame: point at a free tile of the zone, press, release; with the
  // picked mech down, the same on the done button.
  void Deploy(BoardPlayer& mission) {
    Board& board = *mission.GetBoard();
    if (board.IsBusy() || frame % 3 != 0) return;
    Point target;
    // A placed mech ends its pick; the done button puts the ones not yet placed in the zone.
    if (board.AreMechsPlaced() || mission.GetDeployPick() >= BoardPlayer::kNoPick) {
      const Rect2D done = GetButtonRect("deployment_done");
      target = Point(done.x + done.w / 2, done.y + done.h / 2);
    } else {
      const std::vector<Point>& zone = mission.GetDeployZone();
      auto free =
          std::find_if(zone.begin(), zone.end(), [&](Point p) { return !board.IsPawnSpace(p); });
      if (free == zone.end()) return;
      target = TileCentre(board, *free);
    }
    gSeen.deployed = true;
    const int step = (frame / 3) % 3;
    MoveTo(target);
    if (step != 0) Click(target, step == 1);
  }

  // Each player turn: the screen kept once, then the turn ended by a click on "End Turn"; in
  // the second turn the gamepad takes over (its first press only switches the input), the
  // cursor goes onto a mech for the hint bar, and Y ends the turn.
  void PlayerTurn(BoardPlayer& mission) {
    if (!mission.IsPlayerTurnIdle() || mission.GetBoardFade() < 1.0f) {
      idle = 0;
      return;
    }
    ++idle;
    if (idle == 10 && !gSeen.playerTurn) {
      shootPlayerTurn = true;
      return;
    }
    if (gSeen.turns == 1) {
      if (idle == 12) {
        PadButton(SDL_CONTROLLER_BUTTON_X, true);
        PadButton(SDL_CONTROLLER_BUTTON_X, false);
      }
      if (idle > 12 && idle < 200 && !gSeen.gamepadHints) return PointAtMech(mission);
      if (idle == 200 || (gSeen.gamepadHints && idle % 30 == 0)) {
        PadButton(SDL_CONTROLLER_BUTTON_Y, true);
        PadButton(SDL_CONTROLLER_BUTTON_Y, false);
      }
    } else if (idle >= 30) {
      const Rect2D end = GetButtonRect("action_end");
      const Point at(end.x + end.w / 2, end.y + end.h / 2);
      const int step = idle % 3;
      MoveTo(at);
      if (step != 0) Click(at, step == 1);
    }
  }

  // A new turn of the player's counts once.
  void CountTurn(BoardPlayer& mission) {
    if (mission.GetCurrentTurn() != lastTurn) {
      lastTurn = mission.GetCurrentTurn();
      gSeen.turns = lastTurn - 1;
    }
  }

  // In gamepad mode the cursor goes onto the first mech, and the hint bar is kept once the mech
  // shows as hovered. (The d-pad's cursor steps come with the mission's gamepad routing; until
  // then the cursor is put there the way that routing puts it.)
  void PointAtMech(BoardPlayer& mission) {
    Board& board = *mission.GetBoard();
    const std::vector<Pawn*> mechs = board.GetTeamPawns(TEAM_MECH);
    if (mechs.empty()) return;
    if (mission.GetHoverTile() == mechs.front()->GetSpace() && mission.GetHovered() != nullptr) {
      shootGamepad = true;
      return;
    }
    mission.SetCursorTile(mechs.front()->GetSpace());
  }

  static Rect2D GetButtonRect(const std::string& name) {
    // The layout's rectangle of a text button (x, y, w, h as the layout script gives them).
    Button button(name);
    return button.GetRect();
  }

  void Finish() {
    gSeen.backInMenu = true;
    PushQuit();
  }

  int frame = 0;
  int idle = 0;
  int lastTurn = 0;
  bool shootPlayerTurn = false;
  bool shootGamepad = false;
};

struct PlayingServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new PlayingGame(); }
  FrameRenderer& Renderer() override { return watched; }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); }};
  void FrameDrawn() {
    if (!game) return;
    GameMap* map = game->GetGameMap();
    BoardPlayer* mission = map ? map->GetMission() : nullptr;
    if (game->shootPlayerTurn) {
      game->shootPlayerTurn = false;
      gSeen.playerTurn = true;
      CaptureFrame("mission_player_turn.png");
    }
    if (game->shootGamepad && !gSeen.gamepadHints) {
      gSeen.gamepadHints = !mission || !mission->CollectGamepadHints().empty();
      CaptureFrame("mission_gamepad.png");
    }
    if (mission && !warningShot && mission->GetOverlayFade() >= 1.0f) {
      warningShot = true;
      CaptureFrame("mission_enemy_warning.png");
    }
  }
  PlayingGame* game = nullptr;
  bool warningShot = false;
};

TEST(MissionOnScreen, NewGamePlaysTheFirstMissionToItsEndAndBackToTheMenu) {
  const std::string dir = MakeTempDir("mission_on_screen");
  std::filesystem::create_directories(dir + "/Korvane");
  // The fastest game speed keeps the enemy's turns short; a turn ends without the question
  // whether to leave mechs idle.
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  speed = 1000,\n  no_confirm = 1,\n}\n";
  const int status = RunInChild([&] {
    return RunProgramIn<PlayingServices>(dir, [](PlayingServices&) {
      if (!gSeen.deployed) return 80;
      if (!gSeen.playerTurn) return 81;
      if (!gSeen.warning) return 82;
      if (gSeen.turns < 1) return 83;
      if (!gSeen.backInMenu) return 84;
      if (gSeen.missionResult != BoardPlayer::kWon && gSeen.missionResult != BoardPlayer::kLost)
        return 85;
      const bool won = gSeen.missionResult == BoardPlayer::kWon;
      if (!won && (gSeen.resultsTitle != "Victory_RegionLost" || gSeen.resultsLines != 1))
        return 86;
      if (!gSeen.gamepadHints) return 87;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
