// The program with its real subsystems, played from the title into a mission with the gamepad
// alone: a virtual game controller is attached to SDL, so the stick's motion and the buttons
// reach the game as a person's controller events do. On the title the d-pad selects "New game"
// and A takes it; Start skips the opening scene and opens the hangar's advanced options, whose
// Start is reached with the d-pad and taken with A. On the campaign map the stick steers the
// gamepad cursor onto the first island and A enters it; A closes the corporation's greeting;
// the stick steers onto an offered region and A opens it, which starts the mission. The map is
// saved with the cursor on the island (map_gamepad_world.png) and on the region
// (map_gamepad_island.png), and the mission once it shows (map_gamepad_mission.png).
//
// A second run goes the same way to the island and there, with the setting "debug" 1 and Ctrl
// held, clicks the offered region with the mouse: the region is secured at once and the turn
// runs on, and no mission starts.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/settings.h"
#include "battle_ui/tutorial_switches.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/advanced_options.h"
#include "menus/hangar.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "support/child.h"
#include "support/map_clicks.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "ui/gamepad.h"

namespace {

constexpr int kGiveUpFrame = 6000;

// What the child saw.
struct Seen {
  bool controllerFound = false;  // the virtual controller was attached
  bool newGameTaken = false;     // the title left for the hangar
  bool advancedOpened = false;   // the hangar's advanced options opened
  bool mapShown = false;
  bool cursorMoved = false;  // the stick moved the map's gamepad cursor
  bool islandEntered = false;
  bool greeted = false;  // the greeting was open and closed with A
  bool regionHovered = false;
  bool missionStarted = false;
  bool missionShown = false;
  bool mouseUsed = false;  // the game ever left gamepad mode once in it
  // The developer's shortcut instead of A on the island: a Ctrl-click with "debug" 1.
  bool ctrlClick = false;
  int turnBefore = -1;
  bool regionSecured = false;  // the clicked region secured at once, its turn run on
};
Seen gSeen;

struct PadGame : Game {
  std::string shoot;

  void Init() override {
    Game::Init();
    // Another test's window on the same virtual display may hold the focus: SDL drops a
    // controller's events for a program without it unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A controller as SDL sees one: the program finds it through SDL's device event.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index >= 0) pad = SDL_JoystickOpen(index);
    gSeen.controllerFound = pad != nullptr;
  }

  void Update() override {
    SetTutorialsSuppressed(true);
    Game::Update();
    ++frame;
    if (frame >= kGiveUpFrame || !pad) {
      PushQuit();
      return;
    }
    if (IsGamepad()) padModeSeen = true;
    if (padModeSeen && !IsGamepad()) gSeen.mouseUsed = true;
    // A progress line in the log, for a failed run.
    if (frame % 300 == 0)
      printf("frame %d: mode %d, gamepad %d, leaving %d, hangar %d, advanced %d, pad index %d\n",
             frame, static_cast<int>(GetMode()), IsGamepad() ? 1 : 0,
             GetMainMenu().IsLeavingForHangar() ? 1 : 0, GetMainMenu().GetHangar().IsOpen() ? 1 : 0,
             GetMainMenu().GetHangar().GetAdvancedOptions().IsOpen() ? 1 : 0,
             GetMainMenu().GetHangar().GetAdvancedOptions().GetPadIndex());
    if (release != SDL_CONTROLLER_BUTTON_INVALID) {
      SDL_JoystickSetVirtualButton(pad, release, 0);
      release = SDL_CONTROLLER_BUTTON_INVALID;
      return;
    }
    if (GetMode() == GameMode::kMainMenu) return Menu();
    GameMap* map = GetGameMap();
    if (map == nullptr) return;
    if (map->GetMission() != nullptr) return Mission(*map->GetMission());
    Map(*map);
  }

  // A press now, the release on the next frame.
  void Tap(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad, button, 1);
    release = button;
  }

  void Stick(int x, int y) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
  }

  // The title: the d-pad onto "New game", then A. The opening scene and the hangar: Start. The
  // advanced options: the d-pad down to their Start, then A.
  void Menu() {
    if (frame % 8 != 0) return;
    MainMenu& menu = GetMainMenu();
    Hangar& hangar = menu.GetHangar();
    if (hangar.GetAdvancedOptions().IsOpen()) {
      gSeen.advancedOpened = true;
      if (hangar.GetAdvancedOptions().GetPadIndex() < AdvancedOptions::kPadStart)
        return Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
      return Tap(SDL_CONTROLLER_BUTTON_A);
    }
    if (hangar.IsOpen()) {
      if (hangar.GetLaunchState() != Hangar::kLaunchIdle || hangar.GetFadeProgress() < 1.0f) return;
      return Tap(SDL_CONTROLLER_BUTTON_START);
    }
    if (menu.IsLeavingForHangar()) {
      gSeen.newGameTaken = true;
      return Tap(SDL_CONTROLLER_BUTTON_START);
    }
    if (!menu.AreEntriesIn()) return;
    for (const MainMenu::EntryView& entry : menu.Buttons()) {
      if (entry.textKey != "Button_MainNew") continue;
      if (IsGamepad() && menu.GetSelectedIndex() == entry.index)
        return Tap(SDL_CONTROLLER_BUTTON_A);
      return Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
  }

  // The map: A closes the greeting; otherwise the stick steers the cursor onto the next place a
  // player picks (the first island, then an offered region), and A takes it once it is hovered.
  void Map(GameMap& map) {
    IslandMap& islands = map.islandMap;
    gSeen.mapShown = true;
    if (!islands.IsWorldView()) gSeen.islandEntered = true;
    if (map.squad.IsWindowOpen()) {
      Stick(0, 0);
      if (map.squad.GetCorpWindow().IsOpen() && map.squad.GetCorpWindow().IsContinueShown() &&
          frame % 8 == 0) {
        gSeen.greeted = true;
        Tap(SDL_CONTROLLER_BUTTON_A);
      }
      return;
    }
    if (gSeen.ctrlClick && clicked != nullptr &&
        clicked->GetState() == IncidentRegion::REGION_SECURED)
      return Secured(map);
    const std::optional<Point> target = NextMapClick(map);
    if (!target) {
      Stick(0, 0);
      return;
    }
    if (gSeen.ctrlClick && !islands.IsWorldView()) return CtrlClick(map, *target);
    const Point cursor = islands.GetGamepadCursor();
    if (lastCursor.x >= 0 && cursor != lastCursor) gSeen.cursorMoved = true;
    lastCursor = cursor;
    const bool onTarget = islands.IsWorldView() ? islands.GetHoveredIsland() == 0
                                                : islands.GetHoveredRegion() != nullptr &&
                                                      islands.GetHoveredRegion()->HasMission();
    if (onTarget && IsGamepad() && cursor.x >= 0) {
      Stick(0, 0);
      if (islands.IsWorldView()) {
        if (!worldShot) {
          worldShot = true;
          shoot = "map_gamepad_world.png";
          return;
        }
      } else {
        gSeen.regionHovered = true;
        if (!islandShot) {
          islandShot = true;
          shoot = "map_gamepad_island.png";
          return;
        }
      }
      if (frame % 8 == 0) Tap(SDL_CONTROLLER_BUTTON_A);
      return;
    }
    // SDL reports the stick only when it moves: a stick held still while another window on the
    // same display took the game back to the mouse is let go for a frame, so that its next
    // motion switches the game to the gamepad again.
    if (!IsGamepad() && frame % 10 == 0) {
      Stick(0, 0);
      return;
    }
    // Full deflection far off, less near the point; never inside the dead zone.
    const float dx = static_cast<float>(target->x - (cursor.x < 0 ? target->x - 1 : cursor.x));
    const float dy = static_cast<float>(target->y - (cursor.y < 0 ? target->y : cursor.y));
    const float distance = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
    const float reach = std::clamp(distance / 80.0f, 0.4f, 1.0f) * 32767.0f;
    Stick(static_cast<int>(dx / distance * reach), static_cast<int>(dy / distance * reach));
  }

  // With "debug" 1 and Ctrl held, a click on the offered region as SDL delivers it; the modifier
  // state is SDL's own, which a pushed key event does not change.
  void CtrlClick(GameMap& map, Point at) {
    IslandMap& islands = map.islandMap;
    Stick(0, 0);
    if (clicked == nullptr) {
      // The region NextMapClick points into: the first offered one.
      for (int i = 0; i < IslandMap::kRegionCount && clicked == nullptr; ++i)
        if (islands.GetRegion(i)->HasMission()) clicked = islands.GetRegion(i);
      gSeen.turnBefore = islands.GetTurn();
      SetSetting("debug", 1);
    }
    SDL_SetModState(KMOD_LCTRL);
    RetryingClick(at, clickFrames++);
  }

  void Secured(GameMap& map) {
    SDL_SetModState(KMOD_NONE);
    gSeen.regionSecured = map.islandMap.GetTurn() == gSeen.turnBefore + 1 &&
                          map.islandMap.GetOpenRegion() == nullptr && map.GetMission() == nullptr;
    PushQuit();
  }

  void Mission(BoardPlayer& mission) {
    Stick(0, 0);
    gSeen.missionStarted = true;
    if (mission.GetState() != BoardPlayer::kDeployment || mission.GetBoardFade() < 1.0f) return;
    if (++missionFrames == 20) shoot = "map_gamepad_mission.png";
    if (missionFrames == 24) {
      gSeen.missionShown = true;
      PushQuit();
    }
  }

  SDL_Joystick* pad = nullptr;
  IncidentRegion* clicked = nullptr;
  int clickFrames = 0;
  SDL_GameControllerButton release = SDL_CONTROLLER_BUTTON_INVALID;
  int frame = 0;
  int missionFrames = 0;
  bool padModeSeen = false;
  bool worldShot = false;
  bool islandShot = false;
  Point lastCursor{-1, -1};
};

TEST(MapWithGamepad, TheGamepadAloneGoesFromTheTitleIntoAMission) {
  const std::string dir = MakeTempDir("map_gamepad");
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  speed = 1000,\n  no_confirm = 1,\n}\n";
  const int status = RunInChild([&] {
    gSeen = Seen();
    return RunProgramIn<ShootingServices<PadGame>>(dir, [](ShootingServices<PadGame>&) {
      if (!gSeen.controllerFound) return 140;
      if (!gSeen.newGameTaken || !gSeen.advancedOpened) return 141;
      if (!gSeen.mapShown) return 142;
      if (!gSeen.cursorMoved) return 143;
      if (!gSeen.islandEntered) return 144;
      if (!gSeen.greeted) return 145;
      if (!gSeen.regionHovered) return 146;
      if (!gSeen.missionStarted) return 147;
      if (!gSeen.missionShown) return 148;
      if (gSeen.mouseUsed) return 149;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  EXPECT_NE(log.find("Found a valid controller"), std::string::npos) << log;
}

TEST(MapWithGamepad, ACtrlClickWithDebugSecuresTheRegionInTheRunningGame) {
  const std::string dir = MakeTempDir("map_ctrl_click");
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  speed = 1000,\n  no_confirm = 1,\n}\n";
  const int status = RunInChild([&] {
    gSeen = Seen();
    gSeen.ctrlClick = true;
    return RunProgramIn<ShootingServices<PadGame>>(dir, [](ShootingServices<PadGame>&) {
      if (!gSeen.islandEntered || !gSeen.greeted) return 150;
      if (!gSeen.regionSecured) return 151;
      if (gSeen.missionStarted) return 152;
      return 0;
    });
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
}

}  // namespace
