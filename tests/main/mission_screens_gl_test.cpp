// The program with its real subsystems plays our first mission through its own input path, as a
// player with the mouse does: a click on "New game" in the main menu, on the campaign map a click
// on the first island and, once it is entered and the corporation's greeting has been closed
// with a click on Continue, one on an offered region (the map is saved as
// map_world.png and map_island.png), whose mission box opens with the CEO's briefing
// (map_box_opening.png); once it stands open the pointer goes onto the start button over its
// minimap (map_box_hover.png) and a click there zooms the minimap into the battle
// (map_box_zoom.png); then clicks on tiles of the
// deployment zone and on the deployment's done button; then in every player turn each mech is
// clicked on the board, moved by a click on a tile of its reach from which one of its weapons
// reaches an enemy, read off the board's highlighted tiles (the turn's first move is undone
// with the undo button and made again), armed by a click on a weapon slot of the unit box and
// fired by a click on an enemy, and the turn ends with a click on "End Turn", until the mission
// is won and its results screen is left with a click on Continue (the pod's door clicked first
// when a pod was collected). Every frame counts a fixed step, so the run plays the same way
// every time. The run goes on (when a perfect mission has done the island's quest, the
// corporation's reward is claimed with a click on its first offer): the won region is secured and
// the next regions are offered (map_after_mission.png), a click on one of them starts the second
// mission (map_island_next.png), which is deployed the same way; at its first player turn its grid
// is taken to 0 through the run's power bar, the run is lost and its end shows in the main menu:
// the lost run's panel, where a click on a traveller's card opens the next run's hangar. A
// second run only ends its turns (the second one with the gamepad: a d-pad press selects a mech, X
// arms its repair for the hint bar, B lets the mech go and Y ends the turn) and loses: once the
// hint bar has shown, its grid is left with one point and no defense. The battle screen is saved
// beside the test program for a person to look at: the player turn (mission_player_turn.png), a
// mech aiming at an enemy (mission_aiming.png), the enemy activity warning
// (mission_enemy_warning.png) and gamepad mode with its hint bar (mission_gamepad.png), the run-end
// panel over the finished run (run_end_lost.png), and the won mission's results screen once its
// Continue shows (mission_results.png). The tutorial tips are switched off, as for a player who has
// seen them.
//
// The run starts on an empty user folder, where the profile selector opens by itself: its empty
// row is clicked, the create page's name field is clicked, emptied with Backspace and given
// "Alpha" as typed text, and Create is clicked (the two pages are saved as
// program_selector_list.png and program_selector_create.png).
//
// After the won run the next run's hangar is left with Escape and the title's Statistics entry
// is clicked: the run's game heads the list
// (program_stats_list.png), a click on its row shows its details (program_stats_details.png)
// and the list button goes back; the squad button opens the squad list, whose other squad is
// chosen; the pilot button opens the pilot window, Escape closes it, and Done the statistics.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "battle_ui/pawn_box.h"
#include "battle_ui/tutorial_switches.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/power_bar.h"
#include "campaign/corp_reward.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "campaign/pilot_news.h"
#include "core/random.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/mech_shots.h"
#include "main/screen_capture.h"
#include "menus/ending_sequence.h"
#include "menus/main_menu.h"
#include "menus/profile_selector.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/stat_tracker.h"
#include "script/lua_lookups.h"
#include "skills/skill.h"
#include "support/child.h"
#include "support/map_clicks.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kGiveUpFrame = 12000;
constexpr int kSeed = 1234;

// What the child saw.
struct Seen {
  bool play = true;  // select, move, undo, arm and fire; otherwise only end turns
  bool deployed = false;
  bool playerTurn = false;
  bool aiming = false;
  bool warning = false;
  bool gamepadHints = false;
  bool greeted = false;        // the corporation's greeting was closed with Continue
  int pilotNews = 0;           // pilot news windows shown after the mission
  bool rewardOffered = false;  // the corporation's reward was offered and claimed
  int turns = 0;
  int selections = 0;
  int moves = 0;
  int undos = 0;
  std::vector<Shot> shots;
  std::vector<int> turnsWithAShot;
  int missionResult = 0;  // the mission's result: 1 complete, 3 disabled
  // The run's missions: how many started, the first one's result and region, and what the map
  // showed once its results were left (the region secured, the next regions offered).
  int missions = 0;
  int firstResult = 0;
  int firstRegion = -1;
  int regionAfter = -1;
  int offeredAfter = 0;
  // The region's mission box: it opened with the CEO's briefing, the pointer was over its start
  // button, its minimap zoomed into the battle; the missions that began after their box's zoom.
  bool boxBriefing = false;
  bool startHovered = false;
  bool zoomed = false;
  int missionsByBox = 0;
  // The second mission reached its deployment, and its grid was taken to 0.
  bool secondDeployed = false;
  bool secondGridDown = false;
  std::string resultsTitle;
  std::vector<std::string> resultsLines;
  // The results screen showed, its Continue was clicked (and the pod opened when there was one).
  bool resultsShown = false;
  bool resultsContinued = false;
  bool podOpened = false;
  bool backInMenu = false;
  // The campaign map was clicked on: an island in the world view, a region on the island.
  bool mapShown = false;
  bool islandShown = false;
  int runResult = 0;      // the run's end as the map reports it: 1 won, 2 lost
  bool gridDown = false;  // the mission's grid bar was seen empty
  int runEndKind = 0;     // the run-end screen's: 1 the run was won, 2 lost
  bool sawEnding = false;
  bool sawRoll = false;
  std::string runEndTitle;
  bool panelShot = false;
  // The title with New game after the run-end screen, or the next run's hangar when a traveller
  // was chosen.
  bool backToTitle = false;
  int travellers = 0;       // the traveller cards the run-end screen offered
  bool sawOpening = false;  // the new profile's opening scene played before the hangar
  // The current profile's play time of the game (the objective panel's clock): when the mission
  // was first seen and last seen.
  float clockFirst = -1.0f;
  float clockLast = -1.0f;
  std::string profileKey;  // the current profile's folder key during the mission
  // The profile step: the selector opened by itself, the field was seen empty, then reading
  // "Alpha" as typed.
  bool selectorOpened = false;
  bool fieldEmptied = false;
  std::string typedName;
  // The statistics window from the title after the won run: opened with the filed game in row
  // 1 (its squad and score those of the run), its details shown and left, the squad chooser
  // opened and its choice shown, the pilot window opened in its form without the traveller,
  // and Done closing it.
  bool statsOpened = false;
  bool statsRowIsTheRun = false;
  bool statsDetails = false;
  bool statsBackToList = false;
  bool statsSquadChosen = false;
  bool statsPilotForStats = false;
  bool statsClosed = false;
};
Seen gSeen;

void PadButton(int button, bool down) {
  SDL_Event press{};
  press.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  press.cbutton.button = static_cast<Uint8>(button);
  Push(press);
}

// The pointer over the tile's middle, in UI units.
Point TileCentre(Board& board, Point tile) { return board.TileToScreen(tile) + Point(0, 21); }

Point Middle(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

// A click as SDL delivers it, one event a frame: the pointer onto the point, the press, the
// release (each with the pointer put there again: other windows on the same virtual display may
// take the pointer away).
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

struct PlayingGame : Game {
  void Init() override {
    Game::Init();
    SeedRandom(kSeed);
    // The same run every time, however fast the machine draws: every frame counts a 32nd of a
    // second (the longest step a slow frame counts anyway), and what the game seeds from the
    // clock (the enemy's moves, the grid's resistance) follows the frames.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }

  void Update() override {
    // The player has seen the tutorial tips: none waits to be dismissed over the hint bar.
    SetTutorialsSuppressed(true);
    // The run begins on this update: the same seed as ever, whatever the hangar drew.
    if (GetMode() == GameMode::kMainMenu && GetMainMenu().GetHangar().IsLaunchDone())
      SeedRandom(kSeed);
    // The run's greeting line draws its words at random: on the world view, before the first
    // island, the radio stays off, so that the island's battles come from the seed as they
    // always did.
    if (GameMap* map = GetGameMap(); map != nullptr && gSeen.missions == 0) {
      const bool quiet = map->islandMap.IsWorldView();
      if (quiet || radioOff) VoicePopupsSuppressed = quiet;
      radioOff = quiet;
    }
    if (GameMap* map = GetGameMap(); map != nullptr && map->CheckGameOver() != RunEnd::kNone) {
      if (gSeen.runResult == 0)
        printf("the run ends: %d, the mission's result %d\n", RunEndNumber(map->CheckGameOver()),
               gSeen.missionResult);
      gSeen.runResult = RunEndNumber(map->CheckGameOver());
    }
    Game::Update();
    ++frame;
    if (frame >= kGiveUpFrame) {
      PushQuit();
      return;
    }
    if (GetMode() == GameMode::kMainMenu) {
      if (GetMainMenu().GetProfileSelector().IsOpen()) return MakeProfile();
      // Making the profile draws random numbers: the run starts from the seed afresh, in the
      // frame before the first press on New game, as after the start-up.
      if (gSeen.selectorOpened && !reseeded) {
        if (frame % 3 != 0) return;
        reseeded = true;
        SeedRandom(kSeed);
        return;
      }
      if (GetMainMenu().IsShowingGameOver()) return RunEnd();
      if (gSeen.backInMenu) return BackOnTitle();
      return ClickMenu();
    }
    GameMap* map = GetGameMap();
    BoardPlayer* mission = map ? map->GetMission() : nullptr;
    if (mission != nullptr && mission != lastMission) {
      lastMission = mission;
      ++gSeen.missions;
      if (zoomedThisBox) ++gSeen.missionsByBox;
      zoomedThisBox = false;
      // The winning run's battles come from a seed of their own, however many frames their
      // box's minimap drew (the miniature board's weather draws from the generator too).
      if (gSeen.play) SeedRandom(kSeed + 1);
      if (gSeen.missions == 1) gSeen.firstRegion = map->islandMap.GetBattleRegion();
    }
    if (mission == nullptr) {
      if (map == nullptr) return;
      WatchBox(*map);
      // The first mission's results were left: its region and the regions offered next.
      if (gSeen.missions == 1 && gSeen.regionAfter == -1 && gSeen.firstRegion >= 0) {
        if (const IncidentRegion* region = map->islandMap.GetRegion(gSeen.firstRegion))
          gSeen.regionAfter = static_cast<int>(region->GetState());
        gSeen.offeredAfter = map->islandMap.CountOfferedRegions();
        mapShot = "map_after_mission.png";
      }
      // A progress line in the log, for a failed run.
      if (frame % 300 == 0)
        printf(
            "frame %d on the map: squad window %d (greeting %d, reward %d, news %d), island "
            "window %d, box %d, busy %d/%d/%d, click %d\n",
            frame, map->squad.IsWindowOpen() ? 1 : 0, map->squad.IsCorpWindowOpen() ? 1 : 0,
            map->squad.GetCorpReward().IsOpen() ? 1 : 0, map->squad.GetPilotNews().IsOpen() ? 1 : 0,
            map->islandMap.IsWindowOpen() ? 1 : 0,
            map->islandMap.GetOpenRegion() != nullptr ? 1 : 0,
            map->GetIntroTransition().active ? 1 : 0, map->islandMap.IsZooming() ? 1 : 0,
            map->islandMap.IsAnimating() ? 1 : 0, NextMapClick(*map).has_value() ? 1 : 0);
      if (map->squad.IsWindowOpen())
        CloseSquadWindows(*map);
      else
        PickOnMap(*map);
      return;
    }
    const float clock = GetProfile("").GetGameTime();
    if (gSeen.clockFirst < 0.0f) gSeen.clockFirst = clock;
    gSeen.clockLast = clock;
    gSeen.profileKey = GetProfile("").GetFolderName();
    // A progress line in the log, for a failed run.
    if (frame % 300 == 0)
      printf("frame %d: phase %d, turn %d, step %d, pick %d, busy %d, hover %d,%d\n", frame,
             static_cast<int>(mission->GetState()), mission->GetCurrentTurn(), step,
             mission->GetDeployPick(), mission->GetBoard()->IsBusy() ? 1 : 0,
             mission->GetHoverTile().x, mission->GetHoverTile().y);
    if (mission->GetPowerBar() != nullptr && mission->GetPowerBar()->IsEmpty())
      gSeen.gridDown = true;
    // The won run's second mission: deployed as the first, then its grid is taken to 0 through
    // the run's power bar, which loses the run.
    if (gSeen.missions >= 2) return SecondMission(*mission);
    const VictoryScreen& results = mission->GetResultsScreen();
    gSeen.missionResult = static_cast<int>(mission->GetResult());
    gSeen.firstResult = static_cast<int>(mission->GetResult());
    gSeen.resultsTitle = results.GetTitle();
    gSeen.resultsLines.clear();
    for (const RepObj& line : results.GetObjectives()) gSeen.resultsLines.push_back(line.text);
    if (map->resultScreen != nullptr) return Results(*map->resultScreen);
    if (mission->GetState() == BoardPlayer::kDeployment) return Deploy(*mission);
    CountTurn(*mission);
    if (mission->GetState() == BoardPlayer::kPlayerTurn) {
      if (firing) return WatchShot(*mission);
      return gSeen.play ? PlayTurn(*mission) : EndTurnsOnly(*mission);
    }
    if (mission->GetState() == BoardPlayer::kEnemyPhase ||
        mission->GetState() == BoardPlayer::kEnemyTurn)
      gSeen.warning = gSeen.warning || mission->GetEnemyActivityFade() >= 1.0f;
  }

  static void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(e);
  }

  static void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    Push(e);
  }

  // The selector on the empty folder: the empty row, then on the create page the field is
  // clicked, emptied, "Alpha" typed and Create clicked.
  void MakeProfile() {
    ProfileSelector& selector = GetMainMenu().GetProfileSelector();
    gSeen.selectorOpened = true;
    if (clicker.Busy()) return clicker.Frame();
    ++profileFrames;
    if (!selector.IsCreating()) {
      if (profileFrames == 5) shootSelector = "program_selector_list.png";
      if (profileFrames > 8 && profileFrames % 10 == 0)
        clicker.Start(Middle(selector.GetRowButton(0).GetRect()));
      createFrames = 0;
      return;
    }
    ++createFrames;
    if (createFrames == 3) clicker.Start(Middle(selector.GetNameRect()));
    if (createFrames == 6)
      for (int i = 0; i < 8; ++i) {
        PushKey(SDLK_BACKSPACE, true);
        PushKey(SDLK_BACKSPACE, false);
      }
    if (createFrames == 9) {
      gSeen.fieldEmptied = selector.GetNameField().GetText().empty() &&
                           selector.GetCreateMessage() == "New_Profile_Unnamed";
      PushText("Alpha");
    }
    if (createFrames == 12) {
      gSeen.typedName = selector.GetNameField().GetText();
      shootSelector = "program_selector_create.png";
    }
    if (createFrames >= 15 && createFrames % 10 == 5)
      clicker.Start(Middle(selector.GetCreateButton().GetRect()));
  }

  // New game once the title's entries have slid in, then (after the entries have left and, the
  // first time, the opening scene has played, which the mouse cannot skip) the hangar's Start,
  // the advanced options' Start, then the launch.
  void ClickMenu() {
    const int at = frame % 3;
    Point target;
    // The hangar's recruits are drawn when it opens: the same ones on every run.
    if (GetMainMenu().IsLeavingForHangar() && !GetMainMenu().GetHangar().IsOpen()) {
      gSeen.sawOpening = gSeen.sawOpening || GetMainMenu().GetVoiceBox().IsActive();
      SeedRandom(kSeed);
    }
    // The winning run goes with the mouse alone; the other skips the opening with Escape.
    if (!NextNewRunClick(GetMainMenu(), target, gSeen.play)) return;
    if (!GetMainMenu().GetHangar().IsOpen()) SeedRandom(kSeed);
    MoveTo(target);
    if (at != 0) Click(target, at == 1);
  }

  // The open region's mission box as the player sees it: its opening (saved once), the
  // briefing, the start button under the pointer (saved once), the zoom (saved once).
  void WatchBox(GameMap& map) {
    const IncidentRegion* box = map.islandMap.GetOpenRegion();
    if (box == nullptr) return;
    if (box->IsBoxOpen() && box->GetVoice().IsActive() && !box->GetCeoLine().empty())
      gSeen.boxBriefing = true;
    if (box->IsBoxOpen() && box->GetOpenTimer().active &&
        box->GetOpenTimer().GetProgress(-1.0f) > 0.3f && !boxShots[0]) {
      boxShots[0] = true;
      mapShot = "map_box_opening.png";
    }
    if (box->IsOverStartButton() && !box->IsStarting()) {
      gSeen.startHovered = true;
      if (!boxShots[1]) {
        boxShots[1] = true;
        mapShot = "map_box_hover.png";
      }
    }
    if (box->IsStarting()) {
      gSeen.zoomed = true;
      zoomedThisBox = true;
      if (box->GetStartTimer().GetProgress(-1.0f) > 0.3f && !boxShots[2]) {
        boxShots[2] = true;
        mapShot = "map_box_zoom.png";
      }
    }
  }

  // On the campaign map, once the run has slid in and the camera stands still: a click on the
  // first island, then (its offered regions revealed) a click on one of them, then, once its
  // mission box stands open, one on the start button over the box's minimap.
  void PickOnMap(GameMap& map) {
    if (clicker.Busy()) return clicker.Frame();
    if (++mapFrames % 10 != 0) return;
    const std::optional<Point> at = NextMapClick(map);
    if (!at) return;
    if (map.islandMap.GetOpenRegion() != nullptr) {
      // The start button of the open box: the pointer rests on it for a while, then clicks.
      if (!pointedAtStart) {
        pointedAtStart = true;
        MoveTo(*at);
        return;
      }
      pointedAtStart = false;
    } else if (map.islandMap.IsWorldView()) {
      gSeen.mapShown = true;
      mapShot = "map_world.png";
    } else {
      gSeen.islandShown = true;
      mapShot = gSeen.missions == 0 ? "map_island.png" : "map_island_next.png";
    }
    clicker.Start(*at);
  }

  // Between missions the squad's windows wait for the player: the corporation's greeting
  // closes with a click on Continue once it has grown; of the pilot news after a mission the
  // first window closes with a click on Close, the next ones with the gamepad's A; then the
  // corporation's reward, when offered, is claimed.
  void CloseSquadWindows(GameMap& map) {
    if (clicker.Busy()) return clicker.Frame();
    if (frame % 10 != 0) return;
    CorpWindow& greeting = map.squad.GetCorpWindow();
    if (greeting.IsOpen() && greeting.IsContinueShown()) {
      gSeen.greeted = true;
      return clicker.Start(Middle(greeting.GetContinueButton().GetRect()));
    }
    PilotNews& news = map.squad.GetPilotNews();
    if (!news.IsOpen()) return CorpRewardWindow(map);
    if (news.GetPilot() != newsShown) {
      newsShown = news.GetPilot();
      ++gSeen.pilotNews;
    }
    if (gSeen.pilotNews == 1) return clicker.Start(Middle(news.GetCloseButton().GetRect()));
    PadButton(SDL_CONTROLLER_BUTTON_A, true);
    PadButton(SDL_CONTROLLER_BUTTON_A, false);
  }

  // The corporation's reward, offered once the island's quest is done (a perfect first mission
  // can do it), waits behind the pilot news: Continue past the CEO's words, then a click on the
  // first offer claims it and the window closes.
  void CorpRewardWindow(GameMap& map) {
    CorpReward& reward = map.squad.GetCorpReward();
    if (!reward.IsOpen() || reward.IsAnimating() || reward.IsClaimed()) return;
    gSeen.rewardOffered = true;
    if (reward.GetPage() != CorpReward::kOffersPage)
      return clicker.Start(Middle(reward.GetContinueButton().GetRect()));
    if (!reward.GetItemRects().empty()) clicker.Start(Middle(reward.GetItemRects().front()));
  }

  // One step every third frame: point at a free tile of the zone, press, release; with the
  // picked mech down, the same on the done button.
  void Deploy(BoardPlayer& mission) {
    Board& board = *mission.GetBoard();
    if (board.IsBusy() || frame % 3 != 0) return;
    Point target;
    // A placed mech ends its pick; the done button puts the ones not yet placed in the zone.
    if (board.AreMechsPlaced() || mission.GetDeployPick() >= BoardPlayer::kNoPick) {
      target = Middle(GetButtonRect("deployment_done"));
    } else {
      const std::vector<Point>& zone = mission.GetDeployZone();
      auto free =
          std::find_if(zone.begin(), zone.end(), [&](Point p) { return !board.IsPawnSpace(p); });
      if (free == zone.end()) return;
      target = TileCentre(board, *free);
    }
    gSeen.deployed = true;
    const int at = (frame / 3) % 3;
    MoveTo(target);
    if (at != 0) Click(target, at == 1);
  }

  // True while the turn is not idle (the screen is kept once when it is), or a radio line (the
  // island's CEO greets the squad) is up over the board.
  bool Settling(BoardPlayer& mission) {
    if (!mission.IsPlayerTurnIdle() || mission.GetBoardFade() < 1.0f || mission.IsVoicePopup()) {
      idle = 0;
      return true;
    }
    ++idle;
    if (idle == 10 && !gSeen.playerTurn) shootPlayerTurn = true;
    return idle < 12;
  }

  void ClickEndTurn() {
    const Point at = Middle(GetButtonRect("action_end"));
    const int step3 = idle % 3;
    MoveTo(at);
    if (step3 != 0) Click(at, step3 == 1);
  }

  // The losing run: each turn ended by a click on "End Turn"; in the second turn the gamepad
  // takes over (its first press only switches the input), a d-pad press selects a mech, X arms
  // its repair for the hint bar, B twice lets it go and Y ends the turn. Once the hint bar has
  // shown, the grid is left with one point and no defense, so that the first building the enemy
  // hits ends the mission lost (with its whole grid the squad's idle run may outlast the enemy,
  // whatever the seed).
  void EndTurnsOnly(BoardPlayer& mission) {
    if (gSeen.gamepadHints && !gridWeakened && mission.GetPowerBar() != nullptr) {
      PowerBar& bar = *mission.GetPowerBar();
      bar.SetNoResist(true);
      bar.ChangePower(1 - bar.GetValue(), true);
      gridWeakened = true;
    }
    if (Settling(mission)) return;
    if (gSeen.turns == 1) {
      if (idle == 14) {
        PadButton(SDL_CONTROLLER_BUTTON_X, true);
        PadButton(SDL_CONTROLLER_BUTTON_X, false);
      }
      if (idle == 20) {
        PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
      }
      // X arms the selected mech's repair: the bar then names the repair and the cancel.
      if (idle == 26) {
        PadButton(SDL_CONTROLLER_BUTTON_X, true);
        PadButton(SDL_CONTROLLER_BUTTON_X, false);
      }
      Pawn* const selected = mission.GetSelected();
      if (idle > 30 && !gSeen.gamepadHints && selected != nullptr && selected->IsMech() &&
          selected->GetArmedSkill() != -1)
        shootGamepad = true;
      if (idle == 200 || (gSeen.gamepadHints && idle % 30 == 0)) {
        // The d-pad selected the mech and X armed it: B disarms it, B lets it go, then Y ends
        // the turn.
        for (int i = 0; i < 2; ++i) {
          PadButton(SDL_CONTROLLER_BUTTON_B, true);
          PadButton(SDL_CONTROLLER_BUTTON_B, false);
        }
        PadButton(SDL_CONTROLLER_BUTTON_Y, true);
        PadButton(SDL_CONTROLLER_BUTTON_Y, false);
      }
    } else if (idle >= 30) {
      ClickEndTurn();
    }
  }

  enum Step { kChoose, kSelect, kMove, kUndo, kArm, kAim, kEnd };

  // The winning run, one mech at a time: click it, click the tile it moves to (the first move of
  // the turn is undone and made again), click the weapon's slot, click the enemy.
  void PlayTurn(BoardPlayer& mission) {
    // The run's grid carries over from the hangar, not full; this player's plain defence could
    // lose it before the mission ends, so it is topped up while the player acts.
    if (PowerBar* bar = mission.GetPowerBar(); bar != nullptr && bar->GetValue() < bar->GetMax())
      bar->ChangePower(bar->GetMax() - bar->GetValue(), true);
    if (clicker.Busy()) return clicker.Frame();
    if (Settling(mission)) return;
    Board& board = *mission.GetBoard();
    Pawn* unit = current >= 0 ? board.GetPawn(current) : nullptr;
    if (step != kChoose && step != kEnd && (unit == nullptr || unit->IsDead())) step = kChoose;
    ++waited;
    switch (step) {
      case kChoose: {
        unit = nullptr;
        for (Pawn* mech : board.GetTeamPawns(TEAM_MECH))
          if (mech->IsActive() && !done.count(mech->GetId())) unit = mech;
        if (unit == nullptr) {
          step = kEnd;
          return;
        }
        current = unit->GetId();
        done.insert(current);
        return Go(kSelect, TileCentre(board, unit->GetSpace()));
      }
      case kSelect:
        if (mission.GetSelected() != unit) return Retry(TileCentre(board, unit->GetSpace()));
        ++gSeen.selections;
        Plan(mission, board, *unit);
        if (moveTo == unit->GetSpace()) return Arm(mission, *unit);
        from = unit->GetSpace();
        return Go(kMove, TileCentre(board, moveTo));
      case kMove:
        if (unit->GetSpace() != moveTo) return Retry(TileCentre(board, moveTo));
        ++gSeen.moves;
        if (!undoneThisTurn) {
          undoneThisTurn = true;
          return Go(kUndo, Middle(mission.GetUndoButton().GetRect()));
        }
        return Arm(mission, *unit);
      case kUndo:
        if (unit->GetSpace() != from) return Retry(Middle(mission.GetUndoButton().GetRect()));
        ++gSeen.undos;
        // Selected again, the mech makes the same move once more.
        return Go(kSelect, TileCentre(board, unit->GetSpace()));
      case kArm:
        if (unit->GetArmedSkill() != weapon) {
          // What the unit box shows, for a failed run's log.
          if (waited == 8)
            printf(
                "arming unit %d: weapon %d, armed %d, box unit %d, slots %zu, can use %d, "
                "uses %d of %d\n",
                current, weapon, unit->GetArmedSkill(),
                mission.GetPawnBox().GetPawn() ? mission.GetPawnBox().GetPawn()->GetId() : -1,
                mission.GetPawnBox().GetWeapons().size(), unit->CanUseWeapons() ? 1 : 0,
                unit->GetSkill(weapon)->GetUses(), unit->GetSkill(weapon)->GetLimited());
          return Retry(slot);
        }
        target = EnemyInReach(board, *unit, weapon, unit->GetSpace());
        if (target.x < 0) {
          step = kChoose;
          return;
        }
        MoveTo(TileCentre(board, target));
        return Go(kAim, TileCentre(board, target), false);
      case kAim:
        // The pointer has rested on the enemy: the preview is up; the click fires.
        if (waited < 6) return;
        Fire(board, *unit);
        return;
      case kEnd:
        return ClickEndTurn();
    }
  }

  // The next step after a click on `at` (none for a step that only waits).
  void Go(Step next, Point at, bool click = true) {
    step = next;
    waited = 0;
    tries = 0;
    if (click) clicker.Start(at);
  }

  // The click did not take (yet): a few frames more, then again, then the mech is left.
  void Retry(Point at) {
    if (waited < 8) return;
    waited = 0;
    if (++tries > 3) {
      printf("step %d of unit %d did not take\n", step, current);
      step = kChoose;
      return;
    }
    clicker.Start(at);
  }

  // Where the mech goes and what it fires at, read off the board as a player reads its
  // highlighted tiles: the tiles its move lights up that a path of its speed reaches, and from
  // each the tiles each single-click weapon's area lights up. A tile from which a weapon's area
  // holds an enemy that a shot can reach (not burrowed out of sight or still emerging; one
  // without a shield before a shielded one) is taken, a move before staying put; without one,
  // the tile nearest to an enemy.
  void Plan(BoardPlayer& mission, Board& board, Pawn& unit) {
    const Point here = unit.GetSpace();
    moveTo = here;
    weapon = -1;
    // The tiles of the move's area that a path of the mech's speed reaches (the area itself is
    // every tile within range, walls and all).
    std::vector<Point> reach = unit.GetTargetArea(0, here);
    const PointList walkable = board.GetReachable(here, unit.GetMoveSpeed(), unit.GetPathProf());
    std::erase_if(reach, [&](Point p) {
      return std::find(walkable.begin(), walkable.end(), p) == walkable.end();
    });
    // A teleporter pad would carry the mech elsewhere, and a click on a tile under the undo or
    // reset buttons presses the button: the move's tile is never one of those.
    const auto underButton = [&](Point p) {
      const Point at = TileCentre(board, p);
      return mission.GetUndoButton().GetRect().Contains(at.x, at.y, true) ||
             mission.GetResetButton().GetRect().Contains(at.x, at.y, true);
    };
    reach.erase(std::remove_if(reach.begin(), reach.end(),
                               [&](Point p) {
                                 return p == here || board.IsPawnSpace(p) ||
                                        board.GetSpace(p).teleporter != 0 || underButton(p);
                               }),
                reach.end());
    // Staying put comes last.
    reach.push_back(here);
    int best = 0;  // 3 a move onto an unshielded enemy, 2 a move onto a shielded one, 1 staying
    for (Point p : reach)
      for (int w : SingleClickWeapons(unit)) {
        const Point enemy = EnemyInReach(board, unit, w, p);
        if (enemy.x < 0) continue;
        const int score = p == here ? 1 : board.GetPawn(enemy)->IsShield() ? 2 : 3;
        if (score <= best) continue;
        best = score;
        moveTo = p;
        weapon = w;
      }
    if (weapon >= 0) return;
    reach.pop_back();
    const std::vector<Pawn*> enemies = board.GetTeamPawns(TEAM_ENEMY);
    int nearest = 1000;
    for (Point p : reach)
      for (Pawn* enemy : enemies)
        if (!enemy->IsDead() && Distance(p, enemy->GetSpace()) < nearest) {
          nearest = Distance(p, enemy->GetSpace());
          moveTo = p;
        }
  }

  // A click on the slot of the planned weapon in the unit box; a mech without a target is done.
  void Arm(BoardPlayer& mission, Pawn& unit) {
    if (weapon < 0) {
      step = kChoose;
      return;
    }
    PawnBox& box = mission.GetPawnBox();
    const std::vector<std::shared_ptr<Skill>>& weapons = box.GetWeapons();
    for (size_t i = 0; i < weapons.size() && i < box.slotRects.size(); ++i) {
      if (weapons[i] != unit.GetSkill(weapon)) continue;
      const Rect2D r = box.slotRects[i];
      slot = Point(r.x + box.GetOrigin().x + r.w / 2, r.y + box.GetOrigin().y + r.h / 2);
      return Go(kArm, slot);
    }
    step = kChoose;
  }

  // The preview's word on the enemy's tile, kept with the enemy's state; then the click.
  void Fire(Board& board, Pawn& unit) {
    Shot shot;
    if (!ReadPreview(board, unit, weapon, target, shot)) {
      step = kChoose;
      return;
    }
    shot.turn = gSeen.turns;
    shots.push_back(shot);
    gSeen.aiming = true;
    shootAiming = !aimingShot;
    firing = true;
    firedAt = frame;
    clicker.Start(TileCentre(board, target));
    step = kChoose;
  }

  // The click's frames, then the shot plays out; what it did to the enemy is kept.
  void WatchShot(BoardPlayer& mission) {
    if (clicker.Busy()) return clicker.Frame();
    Board& board = *mission.GetBoard();
    if (board.IsBusy() || frame - firedAt < 10) return;
    firing = false;
    Shot& shot = shots.back();
    ReadOutcome(board, shot);
    gSeen.shots.push_back(shot);
    if (gSeen.turnsWithAShot.empty() || gSeen.turnsWithAShot.back() != shot.turn)
      gSeen.turnsWithAShot.push_back(shot.turn);
  }

  // A new turn of the player's counts once and starts the mechs afresh.
  void CountTurn(BoardPlayer& mission) {
    if (mission.GetCurrentTurn() != lastTurn) {
      lastTurn = mission.GetCurrentTurn();
      gSeen.turns = lastTurn - 1;
      done.clear();
      undoneThisTurn = false;
      step = kChoose;
      current = -1;
    }
  }

  static Rect2D GetButtonRect(const std::string& name) {
    // The layout's rectangle of a text button (x, y, w, h as the layout script gives them).
    Button button(name);
    return button.GetRect();
  }

  void SecondMission(BoardPlayer& mission) {
    if (mission.GetState() == BoardPlayer::kDeployment) {
      gSeen.secondDeployed = true;
      return Deploy(mission);
    }
    PowerBar* bar = mission.GetPowerBar();
    if (mission.GetState() != BoardPlayer::kPlayerTurn || bar == nullptr || gSeen.secondGridDown)
      return;
    bar->SetNoResist(true);
    bar->ChangePower(-bar->GetValue(), true);
    gSeen.secondGridDown = bar->IsEmpty();
  }

  // The results screen, with the mouse: once Continue shows it is clicked; on the pod page the
  // door is clicked first (the page stands 50 pixels higher than its layout).
  void Results(VictoryScreen& screen) {
    gSeen.resultsShown = true;
    if (clicker.Busy()) return clicker.Frame();
    if (!screen.IsOpen()) return;
    if (screen.IsPodPage() && !screen.IsPodOpened()) {
      const Rect2D door = BoxRef("pod_door").GetRect();
      gSeen.podOpened = true;
      return clicker.Start(
          Point(door.x + door.w / 2, door.y + door.h / 2 - VictoryScreen::kPodLift));
    }
    if (!screen.IsContinueActive() || frame % 10 != 0) return;
    gSeen.resultsContinued = true;
    clicker.Start(Middle(screen.GetContinueRect()));
  }

  // The run's end: the ending, pressed through with a key now and then, then the panel, saved
  // once it has grown and clicked.
  void RunEnd() {
    const MainMenu& menu = GetMainMenu();
    if (!gSeen.backInMenu) {
      gSeen.backInMenu = true;
      gSeen.runEndKind = menu.GetGameOverTitle() == "Gameover_Saved" ? 1 : 2;
    }
    const EndingSequence& ending = menu.GetEnding();
    if (ending.IsActive()) {
      gSeen.sawEnding = true;
      // The run that only ends turns leaves a won run's ending to the winning run's test.
      if (!gSeen.play) return Finish();
      gSeen.sawRoll = gSeen.sawRoll || ending.GetStage() == EndingSequence::kCreditsStage;
      if (frame % 16 == 0) PushSpace(true);
      if (frame % 16 == 1) PushSpace(false);
      return;
    }
    ++panelFrames;
    gSeen.runEndTitle = menu.GetGameOverTitle();
    gSeen.travellers = static_cast<int>(menu.GetTravellers().size());
    if (panelFrames == 30) shootRunEnd = true;
    if (panelFrames > 32) {
      // The first traveller's card when the squad offers one, else anywhere.
      Point at(ScreenSizeX() / 2, 40);
      if (!menu.GetPilotCardRects().empty()) at = CentreOf(menu.GetPilotCardRects().front());
      const int step3 = panelFrames % 3;
      MoveTo(at);
      if (step3 != 0) Click(at, step3 == 1);
    }
  }

  static void PushSpace(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_SPACE;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(SDLK_SPACE);
    Push(e);
  }

  // Back on the title after the run-end screen: New game is offered again. The won run then
  // looks at its statistics.
  void BackOnTitle() {
    // A chosen traveller opens the next run's hangar at once.
    if (GetMainMenu().GetHangar().IsOpen()) {
      gSeen.backToTitle = gSeen.travellers > 0;
      if (!gSeen.play) return Finish();
      // The won run leaves the hangar with Escape, for the title's statistics.
      if (!leftHangar) {
        leftHangar = true;
        PushKey(SDLK_ESCAPE, true);
        PushKey(SDLK_ESCAPE, false);
      }
      return;
    }
    // Without one the title comes back: its entries slide in again first.
    if (!GetMainMenu().AreEntriesIn() && ++titleFrames < 200) return;
    for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
      if (b.textKey == "Button_MainNew") gSeen.backToTitle = true;
    if (!gSeen.play) return Finish();
    StatisticsWindow();
  }

  // One step every few frames, each click one event a frame. The battle's gamepad picture is
  // not taken over the title.
  void StatisticsWindow() {
    shootGamepad = false;
    if (clicker.Busy()) return clicker.Frame();
    if (++statsWait < 6) return;
    statsWait = 0;
    StatScreen& stats = GetMainMenu().GetStatScreen();
    switch (statsStep++) {
      case 0:
        // A second squad, as if bought, for the squad chooser to offer.
        GetProfile("").UnlockSquad(1);
        for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
          if (b.textKey == "Button_MainStats") clicker.Start(Middle(b.rect));
        return;
      case 1: {
        gSeen.statsOpened = stats.IsOpen() && stats.GetListedCount() >= 1;
        if (!gSeen.statsOpened) return Finish();
        const StatTracker& tracker = *stats.GetTracker();
        const std::vector<GameRecord> top = tracker.GetTopGames(-1);
        gSeen.statsRowIsTheRun = !top.empty() && top[0].squad == tracker.GetCurrent().squad &&
                                 top[0].score == tracker.GetCurrent().score;
        shootSelector = "program_stats_list.png";
        return;
      }
      case 2:
        return clicker.Start(Middle(stats.GetRowButton(0).GetRect()));
      case 3:
        gSeen.statsDetails = stats.GetSelectedGame() == 0;
        shootSelector = "program_stats_details.png";
        return;
      case 4:
        return clicker.Start(Middle(stats.GetListButton().GetRect()));
      case 5:
        gSeen.statsBackToList = stats.GetSelectedGame() == -1;
        return clicker.Start(Middle(stats.GetSquadButton().GetRect()));
      case 6: {
        // Squad 1 stands at the first page's fourth place.
        SquadList& chooser = stats.GetSquadChooser();
        if (!chooser.IsOpen() || chooser.GetPage() != 0 || chooser.GetSquadAt(3) != 1)
          return Finish();
        return clicker.Start(Middle(chooser.GetSquadButton(3).GetRect()));
      }
      case 7:
        gSeen.statsSquadChosen = stats.GetFilterSquad() == 1;
        return clicker.Start(Middle(stats.GetPilotButton().GetRect()));
      case 8:
        if (stats.GetPilotChooser().IsOpen())
          gSeen.statsPilotForStats =
              stats.GetPilotChooser().GetOpener() == PilotScreen::kStatistics;
        PushKey(SDLK_ESCAPE, true);
        PushKey(SDLK_ESCAPE, false);
        return;
      case 9: {
        if (stats.GetPilotChooser().IsOpen()) return Finish();
        const Rect2D done = stats.GetDoneButton().GetRect();
        return clicker.Start(Point(done.x + done.w / 2, done.y + done.h - 8));
      }
      default:
        gSeen.statsClosed = !stats.IsOpen();
        return Finish();
    }
  }

  void Finish() { PushQuit(); }

  int frame = 0;
  int mapFrames = 0;
  std::string mapShot;  // the picture of the campaign map the next frame is saved as
  bool boxShots[3] = {false, false, false};  // the box opening, hovered, zooming saved
  bool zoomedThisBox = false;
  bool pointedAtStart = false;  // the pointer was put on the open box's start button
  int profileFrames = 0;
  int createFrames = 0;
  bool reseeded = false;
  std::string shootSelector;  // the picture of the selector or the statistics the next frame is
                              // saved as
  int panelFrames = 0;
  int titleFrames = 0;
  bool leftHangar = false;
  bool shootRunEnd = false;
  int statsStep = 0;
  int statsWait = 0;
  int idle = 0;
  int lastTurn = 0;
  bool shootPlayerTurn = false;
  bool shootGamepad = false;
  bool gridWeakened = false;
  std::shared_ptr<Pilot> newsShown;
  bool shootAiming = false;
  bool aimingShot = false;
  // The winning run's play.
  Clicker clicker;
  const BoardPlayer* lastMission = nullptr;
  bool radioOff = false;
  Step step = kChoose;
  int waited = 0;
  int tries = 0;
  int current = -1;  // the id of the mech being played
  std::set<int> done;
  bool undoneThisTurn = false;
  Point from, moveTo, slot, target;
  int weapon = -1;
  bool firing = false;
  int firedAt = 0;
  std::vector<Shot> shots;
};

// The frames whose picture is saved are drawn with their pixels, the others without (the run
// plays thousands of frames, most of them waiting for the enemy or an animation): a picture that
// a frame without pixels would have taken is taken in the next frame that has them.
struct PlayingServices : KorvaneServices {
  GameRoot* CreateGame() override { return game = new PlayingGame(); }
  FrameRenderer& Renderer() override { return watched; }
  WatchedRenderer watched{KorvaneServices::Renderer(), [this] { FrameDrawn(); },
                          [this] { return PictureDue(); }};
  // A picture may be taken after this frame.
  bool PictureDue() {
    if (!game) return false;
    GameMap* map = game->GetGameMap();
    BoardPlayer* mission = map ? map->GetMission() : nullptr;
    return !game->shootSelector.empty() || !game->mapShot.empty() || game->shootPlayerTurn ||
           game->shootAiming || (game->shootGamepad && !gSeen.gamepadHints) || game->shootRunEnd ||
           (map && map->resultScreen && !resultsShot) ||
           (mission && !warningShot && mission->GetEnemyActivityFade() >= 1.0f);
  }
  void FrameDrawn() {
    if (!game || !watched.pixels) return;
    GameMap* map = game->GetGameMap();
    BoardPlayer* mission = map ? map->GetMission() : nullptr;
    if (!game->shootSelector.empty()) {
      CaptureFrame(game->shootSelector);
      game->shootSelector.clear();
    }
    if (!game->mapShot.empty()) {
      CaptureFrame(game->mapShot);
      game->mapShot.clear();
    }
    if (game->shootPlayerTurn) {
      game->shootPlayerTurn = false;
      gSeen.playerTurn = true;
      CaptureFrame(gSeen.play ? "mission_player_turn.png" : "mission_player_turn_lost.png");
    }
    if (game->shootAiming) {
      game->shootAiming = false;
      game->aimingShot = true;
      CaptureFrame("mission_aiming.png");
    }
    // The picture is the frame in which the hint bar is first seen, taken once: saving every
    // frame until then cost minutes.
    if (game->shootGamepad && !gSeen.gamepadHints) {
      gSeen.gamepadHints = mission != nullptr && !mission->CollectGamepadHints().empty();
      if (gSeen.gamepadHints) CaptureFrame("mission_gamepad.png");
    }
    if (game->shootRunEnd) {
      game->shootRunEnd = false;
      gSeen.panelShot = true;
      CaptureFrame(gSeen.runEndKind == 1 ? "run_end_won.png" : "run_end_lost.png");
    }
    if (map && map->resultScreen && map->resultScreen->IsContinueActive() && !resultsShot) {
      resultsShot = true;
      CaptureFrame("mission_results.png");
    }
    if (mission && !warningShot && mission->GetEnemyActivityFade() >= 1.0f) {
      warningShot = true;
      CaptureFrame(gSeen.play ? "mission_enemy_warning.png" : "mission_enemy_warning_lost.png");
    }
  }
  PlayingGame* game = nullptr;
  bool warningShot = false;
  bool resultsShot = false;
};

// Runs the program in a fresh folder at the fastest game speed (a turn ends without the question
// whether to leave mechs idle); the child's status is what its check answers, 0 when it holds.
std::string PlayMission(const std::string& tag, bool play, int (*check)(),
                        std::string* folder = nullptr) {
  const std::string dir = MakeTempDir(tag);
  if (folder) *folder = dir;
  std::filesystem::create_directories(dir + "/Korvane");
  std::ofstream(dir + "/Korvane/settings.lua")
      << "Settings = {\n  speed = 1000,\n  no_confirm = 1,\n  timer_ui = 1,\n}\n";
  const int status = RunInChild([&] {
    gSeen = Seen();
    gSeen.play = play;
    // A first start: the user folder holds no profile.
    return RunProgramIn<PlayingServices>(
        dir, [&](PlayingServices&) { return check(); }, true, false);
  });
  const std::string log = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << log;
  EXPECT_EQ(ScriptErrorIn(log), "") << log;
  // Every text, voice line, layout name and pilot ability the mission asks for is ours.
  EXPECT_EQ(log.find(" not defined: "), std::string::npos) << log;
  return log;
}

// A program that quits after a few frames of the main menu: the restart of a test's folder.
struct RestartGame : Game {
  void Update() override {
    Game::Update();
    if (++frame == 5) PushQuit();
  }
  int frame = 0;
};

struct RestartServices : KorvaneServices {
  GameRoot* CreateGame() override { return new RestartGame(); }
};

TEST(MissionOnScreen, NewGamePlaysTheFirstMissionToItsEndAndBackToTheMenu) {
  std::string dir;
  PlayMission(
      "mission_won", true,
      [] {
        // Printed to standard output: the game sends standard error to its own file.
        printf(
            "%d turns: %d selections, %d moves, %d undone, %zu shots; mission %d, run %d, "
            "run end %d\n",
            gSeen.turns, gSeen.selections, gSeen.moves, gSeen.undos, gSeen.shots.size(),
            gSeen.missionResult, gSeen.runResult, gSeen.runEndKind);
        if (!gSeen.mapShown || !gSeen.islandShown || !gSeen.greeted) return 79;
        if (!gSeen.deployed) return 80;
        if (!gSeen.playerTurn || !gSeen.aiming) return 81;
        if (!gSeen.warning) return 82;
        if (!gSeen.backInMenu) return 84;
        if (gSeen.firstResult != static_cast<int>(BoardPlayer::kWon)) return 85;
        // The won mission's results showed and were left with a click on Continue.
        if (!gSeen.resultsShown || !gSeen.resultsContinued) return 77;
        // The run goes on: the won region is secured and the next regions are offered; a
        // second mission starts the same way, through a click on an offered region.
        if (gSeen.regionAfter != static_cast<int>(IncidentRegion::REGION_SECURED)) return 120;
        if (gSeen.offeredAfter < 1) return 121;
        if (gSeen.missions != 2 || !gSeen.secondDeployed) return 122;
        // Each mission began in its region's box: the CEO's briefing, the start button under
        // the pointer, a click on it and the minimap's zoom into the battle.
        if (!gSeen.boxBriefing) return 240;
        if (!gSeen.startHovered) return 241;
        if (!gSeen.zoomed) return 242;
        if (gSeen.missionsByBox != gSeen.missions) return 243;
        // Its grid taken to 0 (through the run's power bar) loses the run: no ending plays and
        // the lost run's panel follows.
        if (!gSeen.secondGridDown || gSeen.runResult != 2) return 123;
        if (gSeen.runEndKind != 2 || gSeen.sawEnding) return 91;
        const std::string lostTitle = gSeen.travellers > 0 ? "Gameover_Timeline" : "Gameover_Over";
        if (gSeen.runEndTitle != lostTitle || !gSeen.panelShot) return 92;
        if (!gSeen.backToTitle) return 93;
        if (!gSeen.statsOpened || !gSeen.statsRowIsTheRun) return 97;
        if (!gSeen.statsDetails || !gSeen.statsBackToList) return 98;
        if (!gSeen.statsSquadChosen || !gSeen.statsPilotForStats || !gSeen.statsClosed) return 99;
        // A won mission keeps the title empty and lists its objectives as judged at its end: the
        // first island's missions have one of their own, then the grid's; no pod.
        if (!gSeen.resultsTitle.empty() || gSeen.resultsLines.size() != 2 ||
            gSeen.resultsLines.back() != "Obj_GridDamage")
          return 86;
        // Every turn each mech was selected and moved, one move a turn undone, and a shot fired.
        if (gSeen.selections < 3 * gSeen.turns || gSeen.moves < gSeen.selections / 2) return 87;
        if (gSeen.undos < gSeen.turns) return 88;
        // The run is the profile made in the selector on the empty folder, and its clock ran.
        if (!gSeen.selectorOpened || !gSeen.fieldEmptied || gSeen.typedName != "Alpha") return 96;
        if (gSeen.profileKey != "Alpha") return 94;
        // The new profile's first game played the opening scene before the hangar.
        if (!gSeen.sawOpening) return 78;
        if (!(gSeen.clockLast > gSeen.clockFirst)) return 95;
        // At least one shot.
        if (gSeen.turnsWithAShot.empty()) {
          printf("shots in %zu of %d turns\n", gSeen.turnsWithAShot.size(), gSeen.turns);
          return 89;
        }
        // Each shot did to its enemy what its preview said: the damage, and the push.
        for (const Shot& shot : gSeen.shots) {
          PrintShot(shot);
          if (!DidWhatItSaid(shot)) return 90;
        }
        return 0;
      },
      &dir);
  // The ended run is filed in the profile's statistics.
  const std::string profile = ReadFile(dir + "/Korvane/profile_Alpha/profile.lua");
  EXPECT_NE(profile.find("[\"stat_tracker\"] = {"), std::string::npos) << profile;
  EXPECT_NE(profile.find("[\"games\"] = 1,"), std::string::npos) << profile;
  // A restart finds the profile and makes it current again.
  const int status = RunInChild([&] {
    return RunProgramIn<RestartServices>(dir, [](RestartServices&) {
      return HasCurrentProfile() && GetProfile("").GetFolderName() == "Alpha" ? 0 : 93;
    });
  });
  const std::string restarted = ReadFile(dir + "/Korvane/log.txt");
  EXPECT_EQ(status, 0) << restarted;
  EXPECT_NE(restarted.find("Found profile: profile_Alpha\n"), std::string::npos) << restarted;
}

TEST(MissionOnScreen, EndingEveryTurnEndsTheMissionWithItsResult) {
  PlayMission("mission_lost", false, [] {
    if (!gSeen.deployed) return 80;
    if (!gSeen.playerTurn) return 81;
    if (gSeen.turns < 1) return 83;
    if (!gSeen.backInMenu) return 84;
    // The lost mission opened no results screen: the run ended with the grid at 0.
    if (gSeen.resultsShown || gSeen.missions != 1) return 124;
    // The mission began through its region's box and the zoom of its minimap.
    if (!gSeen.boxBriefing || !gSeen.zoomed || gSeen.missionsByBox != 1) return 244;
    // The grid left with one point falls at the enemy's first building hit: the run is over and
    // lost (the mission itself keeps no result of its own: it ends in its game over).
    if (!gSeen.gridDown) return 85;
    if (gSeen.runResult != 2) return 86;
    if (gSeen.missionResult != static_cast<int>(BoardPlayer::kRunning)) return 86;
    if (!gSeen.gamepadHints) return 87;
    // The lost run's end shows the timeline panel at once; a click on a traveller's card opens
    // the next run's hangar (a squad without travellers: any click leaves for the title).
    const std::string lostTitle = gSeen.travellers > 0 ? "Gameover_Timeline" : "Gameover_Over";
    if (gSeen.runEndKind != 2 || gSeen.sawEnding || gSeen.runEndTitle != lostTitle) return 91;
    if (!gSeen.panelShot || !gSeen.backToTitle) return 93;
    return 0;
  });
}

}  // namespace
