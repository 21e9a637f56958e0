// A whole run played through the program's own input, on a fixed seed: mouse and key events
// pushed into the frame loop, and the developer console opened with its back-quote key and fed
// its command line where a mission is won without playing it.
//
// The first program starts on an empty user folder: the profile selector opens by itself and a
// profile is made in it (whole_run_profile.png); New game leads to the hangar, where the squad
// list picks a squad (whole_run_squads.png) and the pilot screen a pilot (whole_run_pilots.png);
// the hangar's and the advanced options' Start begin the run (whole_run_world.png). A click on
// the first island and on the greeting's Continue, then on an offered region and its box's start
// button, open the first mission. It is played turn by turn: the mechs deployed with clicks, then
// each mech selected, moved and (with an enemy in a weapon's reach) fired with clicks, and "End
// Turn" (whole_run_turn.png); once in its first turn, after the first shot, the pointer rests on
// Reset Turn (whole_run_reset.png) and Backspace and the question's Yes bring every unit back
// where the turn began, and the turn is played again. At the next player turn the console's
// "win" ends it won, the results screen shows (whole_run_results.png) and its Continue brings
// the island back with the region secured (whole_run_island.png). Each shot is aimed with the
// pointer resting on an enemy, the weapon's preview read there before the click; once the board has
// settled the mech has spent its action and the enemy shows what the preview said. The grid is the
// run's own: nothing tops it up, and a turn that lost it fails. The program types no "save": the
// game saved the run by itself once the map was back with no window over it, and the program ends,
// leaving beside the run what the island showed.
//
// A second program, on the folder the first left, clicks Continue: the island comes back as the
// first program saw it when the game saved it (the regions, the grid, the reputation, the armory,
// the mechs and their pilots), with its secured region (whole_run_continued.png). The console gives
// a spare core and a weapon for the armory; a click on the first mech's tab opens the upgrade
// screen, a click on the reactor's button spends the core and the weapon is dragged from the armory
// into the mech's empty second slot (whole_run_upgrade.png); a right click closes the screen. A
// second mission, taken from the island with clicks, is won through the console
// (whole_run_second_results.png). The console's "boss" runs the island's turns on to the corporate
// tower, whose mission is won the same way (whole_run_first_tower_results.png); the corporation's
// reward window (opened by the console when the island's quest was not met) is claimed with clicks
// (whole_run_first_reward.png); the finished island's store buys a weapon
// with a click and its undo takes it back (whole_run_first_store.png); Leave takes the squad to
// the world view, where the next island's notice is closed (whole_run_first_left.png). The run
// is saved there.
//
// A third program continues on the world view (whole_run_world_continued.png), flies into the
// second island with a click, wins a mission and the tower and leaves: with two islands secured
// the volcano opens (whole_run_volcano.png) and the run is saved. A fourth continues there, clicks
// the volcano and its box's start button, deploys the squad on the final mission's first board
// and saves at the player's turn (whole_run_final_first.png). A fifth continues into that turn
// (whole_run_final_continued.png); the console wins the first stage and the second board comes
// up with the squad standing on it (whole_run_final_second.png); winning it plays the ending,
// pressed through with a key to the credits (whole_run_ending_*.png), and the run-end screen
// shows (whole_run_run_end.png). A click on a traveller leaves it; the title's statistics list
// the won run (whole_run_statistics.png) and the achievements window opens with its victory
// achievement unlocked (whole_run_achievements.png). The run's save is gone and the profile's
// files keep what it earned.
//
// Each program is a test of its own, started on a copy of the folder the program before it left
// (kept beside the test), so that the five run side by side.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "battle_ui/pawn_box.h"
#include "board/board.h"
#include "board/power_bar.h"
#include "campaign/corp_reward.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "campaign/pilot_news.h"
#include "campaign/squad_control.h"
#include "core/random.h"
#include "devtools/console.h"
#include "main/game_drive.h"
#include "main/mech_shots.h"
#include "menus/ach_screen.h"
#include "menus/ending_sequence.h"
#include "menus/hangar.h"
#include "menus/main_menu.h"
#include "menus/pilot_screen.h"
#include "menus/profile_selector.h"
#include "menus/squad_list.h"
#include "menus/stats_window.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/stat_tracker.h"
#include "skills/skill.h"
#include "support/tests_dir.h"
#include "units/pawn.h"
#include "units/pilot.h"
#include "upgrade/corp_store.h"
#include "upgrade/research_control.h"

namespace {

constexpr int kSeed = 4242;
constexpr int kGiveUpFrame = 9000;

// What the children saw.
struct Seen : DriveSeen {
  // The first program.
  bool profileMade = false;
  int squadPicked = -1;
  std::string pilotPicked;
  bool runStarted = false;
  bool islandEntered = false;
  int selections = 0;
  int moves = 0;
  int shots = 0;
  int turnsEnded = 0;
  bool wonByConsole = false;
  bool resultsShown = false;
  bool turnReset = false;
  int securedAfterFirst = -1;
  // The second.
  int securedContinued = -1;
  bool continuedAsSaved = false;
  bool coreSpent = false;
  bool weaponEquipped = false;
  bool secondWon = false;
  // The end of an island (the second program and the third).
  int towersWon = 0;
  bool rewardShown = false;
  bool rewardClaimed = false;
  bool storeUsed = false;
  bool worldSaved = false;
  // The third.
  bool worldContinued = false;
  bool secondIsland = false;
  bool volcanoOpen = false;
  // The fourth.
  bool volcanoContinued = false;
  bool finalStarted = false;
  bool missionSaved = false;
  // The fifth.
  bool missionContinued = false;
  bool firstStageWon = false;
  bool secondStage = false;
  std::vector<int> endingStages;
  std::string runEndTitle;
  bool backOnTitle = false;
  bool statsShowRun = false;
  bool achievementsOpened = false;
  bool victoryUnlocked = false;
};
Seen gSeen;

// The folder the program runs in (set before the child starts).
std::string gFolder;
// What the first program leaves beside the run the game saved: the island as it showed it then.
constexpr const char* kIslandWhenSaved = "/island_when_saved.txt";

int CountSecured(IslandMap& islands) {
  int n = 0;
  for (int i = 0; i < IslandMap::kRegionCount; ++i)
    if (const IncidentRegion* r = islands.GetRegion(i);
        r != nullptr && r->GetState() == IncidentRegion::REGION_SECURED)
      ++n;
  return n;
}

// The game of every program: the run's screens reached and played through the hand.
struct RunGame : DriveGame {
  RunGame() : DriveGame(kGiveUpFrame) {}

  void Init() override {
    DriveGame::Init();
    // The same run every time, however fast the machine draws: every frame counts a 32nd of a
    // second, and what the game seeds from the clock (the enemy's moves, the grid's resistance)
    // follows the frames.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }

  // What the island shows of the run, a line each: the island and its regions, the grid, the
  // reputation and cores, the armory, and each mech with its health and pilot.
  std::string RunSummary() {
    GameMap& map = *Map();
    std::string out = "island " + std::to_string(map.islandMap.GetIsland()) + "\n";
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      if (const IncidentRegion* r = map.islandMap.GetRegion(i))
        out += "region " + r->GetName() + ": " + std::to_string(static_cast<int>(r->GetState())) +
               "\n";
    out += "grid " + std::to_string(map.powerBar.GetValue()) + " of " +
           std::to_string(map.powerBar.GetMax()) + ", overflow " +
           std::to_string(map.powerBar.GetOverflow()) + "\n";
    out += "reputation " + std::to_string(map.squad.GetReputation()) + ", cores " +
           std::to_string(map.squad.GetCores()) + "\narmory";
    for (const std::string& item : map.squad.GetItems()) out += " " + item;
    out += "\n";
    for (Pawn* mech : map.squad.GetPawns()) {
      if (mech == nullptr) continue;
      out += mech->GetType() + ": health " + std::to_string(mech->GetHealth());
      if (const std::shared_ptr<Pilot> pilot = mech->GetPilot())
        out += ", pilot " + pilot->GetName() + " level " + std::to_string(pilot->GetLevel()) +
               " xp " + std::to_string(pilot->GetXp());
      out += "\n";
    }
    return out;
  }

  // The map stands still with no window open and no mission.
  bool MapIdle() {
    GameMap* map = Map();
    return map != nullptr && map->GetMission() == nullptr && map->resultScreen == nullptr &&
           !map->GetIntroTransition().active && !map->islandMap.IsZooming() &&
           !map->islandMap.IsAnimating() && !map->IsSquadWindowOpen();
  }

  // The title's Continue until the saved run's map has slid in; true once it has.
  bool ContinuedOnMap() {
    if (GetMode() == GameMode::kMainMenu) {
      ClickContinue();
      return false;
    }
    return Map() != nullptr && !Map()->GetIntroTransition().active && Into() >= 30;
  }

  // The step after a save: some frames for the save to reach the disk, then the program ends.
  void QuitOnceSaved() {
    if (Into() < 20) return;
    Next();
    PushQuit();
  }

  // A console line typed through the back-quote key: opened, the line, closed.
  void Console(const std::string& line) {
    hand.Then([] { Tap(SDLK_BACKQUOTE); });
    hand.Wait(3);
    hand.Then([line] { TypeLine(line); });
    hand.Wait(3);
    hand.Then([] { Tap(SDLK_BACKQUOTE); });
    hand.Wait(3);
  }

  // On the island: a click on an offered region, then its box's start button. True once the
  // mission has begun.
  bool StartMission() {
    if (Mission() != nullptr) return true;
    GameMap* map = Map();
    if (map == nullptr || frame % 10 != 0) return false;
    CorpWindow& greeting = map->squad.GetCorpWindow();
    if (greeting.IsOpen()) {
      if (greeting.IsContinueShown()) hand.Click(CentreOf(greeting.GetContinueButton().GetRect()));
      return false;
    }
    if (const std::optional<Point> at = NextMapClick(*map)) hand.Click(*at);
    return false;
  }

  // Deployment: a free tile of the zone for the picked mech, then the done button. True once
  // the player's turn has begun.
  bool Deploy(BoardPlayer& mission) {
    if (mission.GetState() != BoardPlayer::kDeployment)
      return mission.GetState() == BoardPlayer::kPlayerTurn;
    Board& board = *mission.GetBoard();
    if (board.IsBusy() || frame % 6 != 0) return false;
    if (board.AreMechsPlaced() || mission.GetDeployPick() >= BoardPlayer::kNoPick) {
      hand.Click(ButtonCentre("deployment_done"));
      return false;
    }
    for (Point p : mission.GetDeployZone())
      if (!board.IsPawnSpace(p)) {
        hand.Click(TileCentre(board, p));
        return false;
      }
    return false;
  }

  // The turn waits for the player: idle, faded in, no radio line over it, for some frames.
  bool TurnIdle(BoardPlayer& mission) {
    if (!mission.IsPlayerTurnIdle() || mission.GetBoardFade() < 1.0f || mission.IsVoicePopup() ||
        mission.GetBoard()->IsBusy()) {
      idle = 0;
      return false;
    }
    return ++idle > 12;
  }

  // ---- One player turn, mech by mech: select, move, arm, fire; then "End Turn" ----------------
  enum Act { kChoose, kSelect, kMove, kArm, kAim, kFired, kEnd, kEnded };
  Act act = kChoose;
  int unitId = -1;
  std::set<int> acted;
  Point moveTo;
  int weapon = -1;
  Point slot;
  Point target;
  Shot shot;
  int tries = 0;
  int waited = 0;
  int turnAtStart = 0;
  int idle = 0;

  void Go(Act next, std::optional<Point> click = std::nullopt) {
    act = next;
    waited = 0;
    tries = 0;
    if (click) hand.Click(*click);
  }
  // The click did not take (yet): some frames more, then again; then the mech is left.
  void Retry(Point at) {
    if (++waited < 10) return;
    waited = 0;
    if (++tries > 3) {
      printf("act %d of unit %d did not take\n", act, unitId);
      act = kChoose;
      return;
    }
    hand.Click(at);
  }

  // Where the mech goes and what it fires at: a tile of its reach from which a weapon reaches
  // an enemy, a move before staying put; else the tile nearest an enemy, and no shot.
  void Plan(BoardPlayer& mission, Board& board, Pawn& unit) {
    const Point here = unit.GetSpace();
    moveTo = here;
    weapon = -1;
    target = Point(-1, -1);
    const auto underButton = [&](Point p) {
      const Point at = TileCentre(board, p);
      return mission.GetUndoButton().GetRect().Contains(at.x, at.y, true) ||
             mission.GetResetButton().GetRect().Contains(at.x, at.y, true);
    };
    std::vector<Point> reach;
    for (Point p : board.GetReachable(here, unit.GetMoveSpeed(), unit.GetPathProf()))
      if (p != here && !board.IsPawnSpace(p) && board.GetSpace(p).teleporter == 0 &&
          !underButton(p))
        reach.push_back(p);
    reach.push_back(here);
    for (Point p : reach)
      for (int w : SingleClickWeapons(unit))
        if (weapon < 0 && EnemyInReach(board, unit, w, p).x >= 0) {
          moveTo = p;
          weapon = w;
        }
    if (weapon >= 0) return;
    reach.pop_back();
    int best = 1000;
    for (Point p : reach)
      for (Pawn* enemy : board.GetTeamPawns(TEAM_ENEMY))
        if (Distance(p, enemy->GetSpace()) < best) {
          best = Distance(p, enemy->GetSpace());
          moveTo = p;
        }
  }

  // The slot of the planned weapon in the unit box; false when it shows none.
  bool WeaponSlot(BoardPlayer& mission, Pawn& unit) {
    PawnBox& box = mission.GetPawnBox();
    const std::vector<std::shared_ptr<Skill>>& weapons = box.GetWeapons();
    for (size_t i = 0; i < weapons.size() && i < box.slotRects.size(); ++i) {
      if (weapons[i] != unit.GetSkill(weapon)) continue;
      const Rect2D r = box.slotRects[i];
      slot = box.GetOrigin() + Point(r.x + r.w / 2, r.y + r.h / 2);
      return true;
    }
    return false;
  }

  // The shot fired last: the preview read before the click; once the board has settled, the
  // mech has spent its action and the enemy shows what the preview said.
  void JudgeShot(Board& board, Pawn* unit) {
    ReadOutcome(board, shot);
    PrintShot(shot);
    if (!Expect(unit == nullptr || unit->IsDead() || !unit->IsActive(),
                "the click on the enemy fired the armed weapon") ||
        !Expect(DidWhatItSaid(shot), "the shot did to its enemy what its preview said"))
      return;
    ++gSeen.shots;
  }

  // Plays the player's turn; true once "End Turn" has been taken and the next turn is idle. The
  // grid is the run's own: nothing tops it up.
  bool PlayTurn(BoardPlayer& mission) {
    if (act == kEnded) {
      if (mission.GetCurrentTurn() == turnAtStart) {
        idle = 0;
        return false;
      }
      return TurnIdle(mission);
    }
    if (!TurnIdle(mission)) return false;
    Board& board = *mission.GetBoard();
    Pawn* unit = unitId >= 0 ? board.GetPawn(unitId) : nullptr;
    if (act == kFired) {
      JudgeShot(board, unit);
      act = kChoose;
      return false;
    }
    if (act != kChoose && act != kEnd && (unit == nullptr || unit->IsDead())) act = kChoose;
    switch (act) {
      case kChoose:
        unit = nullptr;
        for (Pawn* mech : board.GetTeamPawns(TEAM_MECH))
          if (mech->IsActive() && !acted.count(mech->GetId())) unit = mech;
        if (unit == nullptr) {
          turnAtStart = mission.GetCurrentTurn();
          Go(kEnd);
          return false;
        }
        unitId = unit->GetId();
        acted.insert(unitId);
        Go(kSelect, TileCentre(board, unit->GetSpace()));
        return false;
      case kSelect:
        if (mission.GetSelected() != unit) {
          Retry(TileCentre(board, unit->GetSpace()));
          return false;
        }
        ++gSeen.selections;
        Plan(mission, board, *unit);
        if (moveTo == unit->GetSpace()) {
          Go(kArm);
          return false;
        }
        Go(kMove, TileCentre(board, moveTo));
        return false;
      case kMove:
        if (unit->GetSpace() != moveTo) {
          Retry(TileCentre(board, moveTo));
          return false;
        }
        ++gSeen.moves;
        Go(kArm);
        return false;
      case kArm:
        if (weapon < 0 || !WeaponSlot(mission, *unit)) {
          act = kChoose;
          return false;
        }
        if (unit->GetArmedSkill() != weapon) {
          if (waited == 0 && tries == 0) hand.Click(slot);
          Retry(slot);
          return false;
        }
        target = EnemyInReach(board, *unit, weapon, unit->GetSpace());
        if (target.x < 0) {
          act = kChoose;
          return false;
        }
        // The pointer rests on the enemy: the board draws the weapon's preview there.
        hand.Hover(TileCentre(board, target));
        hand.Wait(6);
        Go(kAim);
        return false;
      case kAim:
        if (!ReadPreview(board, *unit, weapon, target, shot)) {
          act = kChoose;
          return false;
        }
        shot.turn = mission.GetCurrentTurn();
        Go(kFired, TileCentre(board, target));
        return false;
      case kFired:
        return false;
      case kEnd:
        if (mission.GetCurrentTurn() != turnAtStart ||
            mission.GetState() != BoardPlayer::kPlayerTurn) {
          ++gSeen.turnsEnded;
          act = kEnded;
          return false;
        }
        if (waited++ % 40 == 0) {
          if (waited == 1) shoot = "whole_run_turn.png";
          hand.Click(ButtonCentre("action_end"));
        }
        return false;
      case kEnded:
        return false;
    }
    return false;
  }

  // The squad's windows between missions: the greeting's Continue, the pilot news' Close.
  // True when none is open.
  bool CloseSquadWindows() {
    GameMap& map = *Map();
    if (!map.IsSquadWindowOpen()) return true;
    if (frame % 30 != 0) return false;
    CorpWindow& greeting = map.squad.GetCorpWindow();
    if (greeting.IsOpen()) {
      if (!greeting.IsContinueShown()) return false;
      hand.Click(CentreOf(greeting.GetContinueButton().GetRect()));
      return false;
    }
    PilotNews& news = map.squad.GetPilotNews();
    if (news.IsOpen()) {
      hand.Click(CentreOf(news.GetCloseButton().GetRect()));
      return false;
    }
    // The corporation's reward, offered once the island's quest is done: Continue past the
    // CEO's words, then a click on the first offer claims it.
    CorpReward& reward = map.squad.GetCorpReward();
    if (reward.IsOpen() && !reward.IsAnimating() && !reward.IsClaimed()) {
      if (reward.GetPage() != CorpReward::kOffersPage)
        hand.Click(CentreOf(reward.GetContinueButton().GetRect()));
      else if (!reward.GetItemRects().empty())
        hand.Click(CentreOf(reward.GetItemRects().front()));
    }
    return false;
  }

  // ---- A mission won through the console ("win") -------------------------------------------
  enum Quick { kQuickStart, kQuickEnd, kQuickResults, kQuickLeave, kQuickBack };
  Quick quick = kQuickStart;
  int quickRegion = -1;
  MissionResult quickResult = BoardPlayer::kRunning;

  // True once the mission is over and the island waits again; the region and its result kept.
  bool QuickMission(const std::string& resultsShot) {
    switch (quick) {
      case kQuickStart:
        if (!StartMission()) return false;
        quickRegion = Map()->islandMap.GetBattleRegion();
        quick = kQuickEnd;
        stepFrame = frame;
        return false;
      case kQuickEnd: {
        BoardPlayer& mission = *Mission();
        if (mission.GetBoardFade() < 1.0f || mission.GetBoard()->IsBusy() || Into() < 30)
          return false;
        Console("win");
        quick = kQuickResults;
        stepFrame = frame;
        return false;
      }
      case kQuickResults: {
        VictoryScreen* screen = Map()->resultScreen;
        if (screen == nullptr || !screen->IsContinueActive()) {
          WaitFor(false, 2000, "the mission ends and its results show");
          return false;
        }
        quickResult = Mission()->GetResult();
        if (!resultsShot.empty()) shoot = resultsShot;
        quick = kQuickLeave;
        stepFrame = frame;
        return false;
      }
      case kQuickLeave:
        if (!LeaveResults()) {
          WaitFor(false, 2000, "the results' Continue closes them");
          return false;
        }
        quick = kQuickBack;
        stepFrame = frame;
        return false;
      case kQuickBack:
        if (!CloseSquadWindows() || !MapIdle() || Into() < 40) return false;
        quick = kQuickStart;
        return true;
    }
    return false;
  }

  // The results screen: the pod's door opened if there is one, then Continue. True once the
  // screen and the mission are gone.
  bool LeaveResults() {
    GameMap* map = Map();
    if (map->resultScreen == nullptr) return Mission() == nullptr;
    VictoryScreen& screen = *map->resultScreen;
    if (frame % 10 != 0 || !screen.IsOpen()) return false;
    if (screen.IsPodPage() && !screen.IsPodOpened()) {
      const Rect2D door = BoxRef("pod_door").GetRect();
      hand.Click(Point(door.x + door.w / 2, door.y + door.h / 2 - VictoryScreen::kPodLift));
      return false;
    }
    if (screen.IsContinueActive()) hand.Click(CentreOf(screen.GetContinueRect()));
    return false;
  }
  // ---- The world view: an island or the volcano clicked ------------------------------------

  // On the world view a click on the island of `slot` (or the volcano); on an island the
  // greeting's Continue and the way into an offered region's box. True once the map waits on
  // the island with no window open.
  bool ReachIslandAt(int slot) {
    GameMap* map = Map();
    if (map == nullptr || frame % 6 != 0) return false;
    IslandMap& islands = map->islandMap;
    if (map->GetIntroTransition().active || islands.IsZooming() || islands.IsAnimating())
      return false;
    if (!CloseSquadWindows()) return false;
    if (islands.GetUnlockNotice().IsOpen()) {
      hand.Click(CentreOf(islands.GetUnlockNotice().GetContinueButton().GetRect()));
      return false;
    }
    if (islands.IsWorldView()) {
      hand.Click(CentreOf(islands.GetIslandScreenRect(slot)));
      return false;
    }
    return islands.GetIsland() == slot;
  }

  // ---- The end of an island: the tower, the store, leaving ---------------------------------
  enum Finish {
    kFinishBoss,
    kFinishTower,
    kFinishMission,
    kFinishReward,
    kFinishStore,
    kFinishBuy,
    kFinishUndo,
    kFinishStoreClose,
    kFinishLeave,
    kFinishAnswer,
    kFinishWorld,
    kFinishNotice,
    kFinishDone
  };
  Finish finish = kFinishBoss;
  std::string bought;
  int reputation = 0;

  CorpStore& Store() { return Map()->squad.GetStore(); }
  // The squad's copies of the item (the store may offer one it already has).
  int Owned(const std::string& id) {
    const std::vector<std::string>& items = Map()->squad.GetItems();
    return static_cast<int>(std::count(items.begin(), items.end(), id));
  }
  bool Owns(const std::string& id) { return Owned(id) > 0; }
  int ownedBefore = 0;
  void FinishNext(Finish next) {
    finish = next;
    stepFrame = frame;
  }

  // The island's turns run on to the tower ("boss"), its mission is won, the store (when
  // `shop`) buys a weapon and takes it back, and Leave takes the squad to the world view, where
  // the next island's notice is closed. True once the world view waits; `shot` names the
  // pictures.
  bool FinishIsland(const std::string& shot, bool shop) {
    SquadControl& squad = Map()->squad;
    IslandMap& islands = Map()->islandMap;
    switch (finish) {
      case kFinishBoss:
        Console("boss");
        FinishNext(kFinishTower);
        return false;
      case kFinishTower:
        // The ground shakes, then every other region is lost and the tower's mission waits.
        if (islands.GetTowerBattlePending() != -1 || !MapIdle()) {
          WaitFor(false, 1500, "the island's last turn brings the tower's mission");
          return false;
        }
        Expect(islands.GetRegion(islands.GetTower())->HasMission(), "the tower's mission offered");
        Expect(islands.CountOfferedRegions() == 1, "the tower's the only mission left");
        FinishNext(kFinishMission);
        return false;
      case kFinishMission:
        if (!QuickMission(shot + "_tower_results.png")) return false;
        Expect(quickRegion == islands.GetTower() && quickResult == BoardPlayer::kWon,
               "the tower's mission won");
        ++gSeen.towersWon;
        if (!Expect(squad.MayLeave() && squad.GetLeaveButton().IsActive(),
                    "the finished island lets the squad leave"))
          return false;
        shoot = shot + "_finished.png";
        FinishNext(shop ? kFinishReward : kFinishLeave);
        return false;
      case kFinishReward: {
        // The corporation's reward: offered when the island's quest was met, else opened with
        // the console's "reward"; Continue past the CEO's words and a click on an offer claim
        // it (CloseSquadWindows).
        CorpReward& reward = squad.GetCorpReward();
        if (!gSeen.rewardShown && !reward.IsOpen()) {
          if (Into() == 20) Console("reward");
          WaitFor(false, 300, "the corporation's reward window opens");
          return false;
        }
        if (reward.IsOpen() && !gSeen.rewardShown) {
          gSeen.rewardShown = true;
          hand.Wait(20);
          hand.Then([this, shot] { shoot = shot + "_reward.png"; });
          hand.Wait(3);
          return false;
        }
        if (!CloseSquadWindows() || !MapIdle()) {
          WaitFor(false, 900, "a claimed reward closes its window");
          return false;
        }
        gSeen.rewardClaimed = reward.IsClaimed() || Expect(false, "the reward claimed");
        FinishNext(kFinishStore);
        return false;
      }
      case kFinishStore:
        if (!Store().IsOpen()) {
          if (Into() % 40 == 0) {
            Console("money 10");
            hand.Click(CentreOf(squad.GetStoreButton().GetRect()));
          }
          WaitFor(false, 400, "the store button opens the store");
          return false;
        }
        if (Store().IsAnimating() || Into() < 10) return false;
        reputation = squad.GetReputation();
        for (StoreEntry& entry : Store().GetStock())
          if (bought.empty() && !entry.effect.weapon.empty() && Store().CanBuy(entry) &&
              entry.GetRect().w > 0) {
            bought = entry.effect.weapon;
            ownedBefore = Owned(bought);
            hand.Click(CentreOf(entry.GetRect()));
          }
        if (!Expect(!bought.empty(), "a weapon the squad can buy")) return false;
        hand.Wait(6);
        FinishNext(kFinishBuy);
        return false;
      case kFinishBuy:
        if (!Expect(Owned(bought) == ownedBefore + 1 && squad.GetReputation() < reputation &&
                        Store().GetUndoList().size() == 1,
                    "a click on a weapon buys it"))
          return false;
        shoot = shot + "_store.png";
        hand.Wait(3);
        hand.Click(CentreOf(Store().GetUndoButton().GetRect()));
        hand.Wait(6);
        FinishNext(kFinishUndo);
        return false;
      case kFinishUndo:
        printf("bought %s: %d copies before, %d after undo; reputation %d, then %d\n",
               bought.c_str(), ownedBefore, Owned(bought), reputation, squad.GetReputation());
        gSeen.storeUsed =
            Expect(Owned(bought) == ownedBefore && squad.GetReputation() == reputation &&
                       Store().GetUndoList().empty(),
                   "undo takes it back");
        hand.Click(CentreOf(Store().GetLeaveButton().GetRect()));
        hand.Wait(20);
        FinishNext(kFinishStoreClose);
        return false;
      case kFinishStoreClose:
        if (Store().IsOpen()) {
          WaitFor(false, 200, "the store's Continue closes it");
          return false;
        }
        FinishNext(kFinishLeave);
        return false;
      case kFinishLeave:
        if (!MapIdle() || Into() < 10) return false;
        hand.Click(CentreOf(squad.GetLeaveButton().GetRect()));
        hand.Wait(10);
        FinishNext(kFinishAnswer);
        return false;
      case kFinishAnswer:
        // Leaving asks first unless the settings say not to ask.
        if (squad.GetLeaveConfirm().IsOpen()) {
          hand.Click(CentreOf(squad.GetLeaveConfirm().GetYesButton().GetRect()));
          hand.Wait(10);
        }
        FinishNext(kFinishWorld);
        return false;
      case kFinishWorld:
        if (!islands.IsWorldView() || islands.IsZooming() || islands.IsAnimating()) {
          WaitFor(false, 600, "Leave takes the squad to the world view");
          return false;
        }
        FinishNext(kFinishNotice);
        return false;
      case kFinishNotice:
        if (islands.GetUnlockNotice().IsOpen()) {
          if (Into() == 30) shoot = shot + "_left.png";
          if (Into() > 40 && Into() % 30 == 11)
            hand.Click(CentreOf(islands.GetUnlockNotice().GetContinueButton().GetRect()));
          WaitFor(false, 600, "a click closes the unlock notice");
          return false;
        }
        if (!CloseSquadWindows() || Into() < 20) return false;
        FinishNext(kFinishDone);
        return false;
      case kFinishDone:
        finish = kFinishBoss;
        bought.clear();
        return true;
    }
    return false;
  }
};

// ---- The first program: a profile, the hangar, the first island and a mission played --------

struct FirstGame : RunGame {
  enum {
    kProfile,
    kToHangar,
    kSquads,
    kSquadPicked,
    kPilots,
    kPilotPicked,
    kStart,
    kWorld,
    kIsland,
    kMission,
    kDeploy,
    kTurn,
    kWin,
    kResults,
    kLeave,
    kBackOnIsland,
    kSaved,
    kDone
  };

  int profileFrames = 0;
  int createFrames = 0;
  int region = -1;
  int securedBefore = 0;

  Hangar& TheHangar() { return GetMainMenu().GetHangar(); }

  // ---- Reset Turn, once, after the first shot of the first turn -------------------------------
  // The units where the turn began, by id: tile and health.
  std::vector<std::pair<int, std::pair<Point, int>>> turnStart;
  enum { kResetWaits, kResetAsked, kResetAnswered, kResetDone };
  int reset = kResetWaits;
  GameMap* mapBeforeReset = nullptr;
  int resetFrames = 0;

  std::vector<std::pair<int, std::pair<Point, int>>> UnitsNow(Board& board) {
    std::vector<std::pair<int, std::pair<Point, int>>> units;
    for (Pawn* unit : board.GetPawnList())
      if (!unit->IsDead()) units.push_back({unit->GetId(), {unit->GetSpace(), unit->GetHealth()}});
    std::sort(units.begin(), units.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return units;
  }

  // The turn's start is noted as the turn waits for its first act; once the first shot has
  // landed, the pointer rests on Reset Turn (its tooltip shows, whole_run_reset.png), Backspace
  // asks and a click on Yes answers. The game loads the turn's start: every unit stands where it
  // stood, whole as it was, with no reset left, and the turn is played again. True while the
  // reset has the turn.
  bool ResetTheTurnOnce() {
    if (reset == kResetDone) return false;
    BoardPlayer* mission = Mission();
    if (mission == nullptr) return reset != kResetWaits;
    Board& board = *mission->GetBoard();
    const bool settled = mission->IsPlayerTurnIdle() && !board.IsBusy() &&
                         mission->GetBoardFade() >= 1.0f && !mission->IsVoicePopup();
    switch (reset) {
      case kResetWaits:
        if (turnStart.empty() && settled && act == kChoose && acted.empty() &&
            gSeen.turnsEnded == 0)
          turnStart = UnitsNow(board);
        if (turnStart.empty() || gSeen.shots < 1 || act != kChoose || !settled ||
            gSeen.turnsEnded > 0)
          return false;
        if (!Expect(mission->CanResetTurn(), "Reset Turn offered after a shot")) return true;
        {
          const Point at = CentreOf(mission->GetResetButton().GetRect());
          hand.Hover(at);
          hand.Wait(8);
          hand.Then([this] {
            Expect(Mission()->GetResetButton().IsHovered(), "the pointer on Reset Turn");
            shoot = "whole_run_reset.png";
          });
          hand.Wait(2);
          hand.Key(SDLK_BACKSPACE);
        }
        reset = kResetAsked;
        resetFrames = 0;
        return true;
      case kResetAsked: {
        ConfirmBox& box = mission->GetConfirmBox();
        if (!box.IsOpen()) {
          Expect(++resetFrames < 200, "Backspace asks to reset the turn");
          return true;
        }
        if (!Expect(box.GetTitleKey() == "Reset_Turn_Title", "the reset's question")) return true;
        mapBeforeReset = Map();
        hand.Wait(6);
        hand.Click(CentreOf(box.GetYesButton().GetRect()));
        reset = kResetAnswered;
        resetFrames = 0;
        return true;
      }
      case kResetAnswered:
        if (Map() == mapBeforeReset || !settled) {
          Expect(++resetFrames < 1500, "Yes loads the turn's start");
          return true;
        }
        Expect(UnitsNow(board) == turnStart, "every unit back where the turn began");
        Expect(mission->GetUndoTurns() == 0 && !mission->CanResetTurn(), "no reset left");
        gSeen.turnReset = true;
        reset = kResetDone;
        act = kChoose;
        acted.clear();
        return false;
      default:
        return false;
    }
  }

  // The selector on the empty folder: the empty row, then on the create page the field is
  // clicked, emptied, "Alpha" typed and Create clicked.
  void MakeProfile() {
    ProfileSelector& selector = GetMainMenu().GetProfileSelector();
    ++profileFrames;
    if (!selector.IsCreating()) {
      if (profileFrames > 8 && profileFrames % 20 == 0)
        hand.Click(CentreOf(selector.GetRowButton(0).GetRect()));
      createFrames = 0;
      return;
    }
    ++createFrames;
    if (createFrames == 3) hand.Click(CentreOf(selector.GetNameRect()));
    if (createFrames == 12)
      for (int i = 0; i < 8; ++i) Tap(SDLK_BACKSPACE);
    if (createFrames == 15) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      SDL_strlcpy(e.text.text, "Alpha", sizeof(e.text.text));
      Push(e);
    }
    if (createFrames == 18) shoot = "whole_run_profile.png";
    if (createFrames >= 21 && createFrames % 20 == 1)
      hand.Click(CentreOf(selector.GetCreateButton().GetRect()));
  }

  void Steps() override {
    switch (gSeen.step) {
      case kProfile:
        if (GetMode() != GameMode::kMainMenu) return;
        if (GetMainMenu().GetProfileSelector().IsOpen()) return MakeProfile();
        if (profileFrames == 0) {
          Expect(Into() < 600, "the selector opens on an empty folder");
          return;
        }
        gSeen.profileMade = Expect(HasCurrentProfile() && GetProfile("").GetFolderName() == "Alpha",
                                   "the profile made in the selector is current");
        Next();
        return;
      case kToHangar: {
        Hangar& hangar = TheHangar();
        if (hangar.IsOpen() && hangar.GetFadeProgress() >= 1.0f &&
            hangar.GetLaunchState() == Hangar::kLaunchIdle) {
          if (Into() < 20) return;
          Next();
          return;
        }
        // New game, once the entries are in; the opening scene is skipped with Escape.
        Point at;
        if (!hangar.IsOpen() && frame % 6 == 0 && NextNewRunClick(GetMainMenu(), at))
          hand.Click(at);
        WaitFor(false, 1500, "New game opens the hangar");
        return;
      }
      case kSquads: {
        SquadList& list = TheHangar().GetSquadList();
        if (!list.IsOpen()) {
          if (Into() % 40 == 0) hand.Click(CentreOf(TheHangar().GetSquadButton().GetRect()));
          WaitFor(false, 400, "the squad button opens the squad list");
          return;
        }
        if (Into() < 20) return;
        // An unlocked squad other than the current one when there is one.
        int position = -1;
        for (int p = 0; p < SquadList::kShownPositions; ++p) {
          const int squad = list.GetSquadAt(p);
          if (squad < 0 || !GetProfile("").IsSquadUnlocked(squad)) continue;
          if (position < 0 || squad != TheHangar().GetCurrentSquadIndex()) position = p;
        }
        if (!Expect(position >= 0, "an unlocked squad in the list")) return;
        gSeen.squadPicked = list.GetSquadAt(position);
        shoot = "whole_run_squads.png";
        hand.Wait(3);
        hand.Click(CentreOf(list.GetSquadButton(position).GetRect()));
        Next();
        return;
      }
      case kSquadPicked:
        if (TheHangar().GetSquadList().IsOpen()) {
          WaitFor(false, 300, "a click on a squad chooses it and closes the list");
          return;
        }
        if (Into() < 20) return;
        Expect(TheHangar().GetCurrentSquadIndex() == gSeen.squadPicked, "the picked squad");
        Next();
        return;
      case kPilots: {
        PilotScreen& pilots = TheHangar().GetPilotScreen();
        if (!pilots.IsOpen()) {
          if (Into() % 40 == 0) hand.Click(CentreOf(TheHangar().GetPilotsButton().GetRect()));
          WaitFor(false, 400, "the pilots button opens the pilot screen");
          return;
        }
        if (Into() < 20) return;
        const std::shared_ptr<Pilot> current =
            TheHangar().GetPilots().empty() ? nullptr : TheHangar().GetPilots().front();
        // Another pilot of the profile's when it has one, else its own.
        int entry = -1;
        for (int i = 0; i < pilots.GetEntryCount(); ++i)
          if (pilots.IsPilotAvailable(i) && pilots.GetPilot(i) &&
              (entry < 0 || pilots.GetPilot(i) != current))
            entry = i;
        if (!Expect(entry >= 0, "a pilot to choose")) return;
        gSeen.pilotPicked = pilots.GetPilot(entry)->GetId();
        shoot = "whole_run_pilots.png";
        hand.Wait(3);
        hand.Click(CentreOf(pilots.GetEntryButton(entry).GetRect()));
        Next();
        return;
      }
      case kPilotPicked:
        if (TheHangar().GetPilotScreen().IsOpen()) {
          WaitFor(false, 300, "a click on a pilot chooses it and closes the screen");
          return;
        }
        if (Into() < 20) return;
        Expect(!TheHangar().GetPilots().empty() &&
                   TheHangar().GetPilots().front()->GetId() == gSeen.pilotPicked,
               "the picked pilot in the first mech");
        Next();
        return;
      case kStart: {
        if (GetMode() != GameMode::kMainMenu) {
          gSeen.runStarted = true;
          Next();
          return;
        }
        if (TheHangar().IsLaunchDone()) SeedRandom(kSeed);
        Point at;
        if (frame % 6 == 0 && NextNewRunClick(GetMainMenu(), at)) hand.Click(at);
        WaitFor(false, 1500, "the hangar's Start begins the run");
        return;
      }
      case kWorld:
        if (Map() == nullptr || !MapIdle() || !Map()->islandMap.IsWorldView()) {
          stepFrame = frame;
          return;
        }
        if (Into() < 30) return;
        shoot = "whole_run_world.png";
        Next();
        return;
      case kIsland:
        if (ReachIsland()) {
          gSeen.islandEntered = true;
          securedBefore = CountSecured(Map()->islandMap);
          Next();
        }
        return;
      case kMission:
        if (!StartMission()) return;
        region = Map()->islandMap.GetBattleRegion();
        SeedRandom(kSeed + 1);
        Next();
        return;
      case kDeploy:
        if (Deploy(*Mission())) Next();
        return;
      case kTurn:
        if (ResetTheTurnOnce()) return;
        if (!PlayTurn(*Mission())) return;
        printf("after turn %d: grid %d of %d\n", gSeen.turnsEnded, Map()->powerBar.GetValue(),
               Map()->powerBar.GetMax());
        if (!Expect(!Map()->IsGridDown(), "the grid holds through the enemy's turn")) return;
        // A turn whose mechs found nothing to fire at (the board as the enemy left it) is
        // followed by another, up to three.
        if (gSeen.shots == 0 && gSeen.turnsEnded < 3 &&
            Mission()->GetState() == BoardPlayer::kPlayerTurn) {
          act = kChoose;
          acted.clear();
          return;
        }
        Next();
        return;
      case kWin:
        Console("win");
        Next();
        return;
      case kResults: {
        if (Map()->resultScreen == nullptr) {
          WaitFor(false, 1500, "\"win\" ends the mission and its results show");
          return;
        }
        gSeen.wonByConsole = Expect(Mission()->GetResult() == BoardPlayer::kWon, "the mission won");
        if (!Map()->resultScreen->IsContinueActive()) return;
        gSeen.resultsShown = true;
        shoot = "whole_run_results.png";
        Next();
        return;
      }
      case kLeave:
        if (!LeaveResults()) {
          WaitFor(false, 1500, "the results' Continue brings the island back");
          return;
        }
        Next();
        return;
      case kBackOnIsland: {
        GameMap& map = *Map();
        if (map.IsSquadWindowOpen()) {
          // The pilot news after a mission, closed with its Close button.
          PilotNews& news = map.squad.GetPilotNews();
          if (news.IsOpen() && Into() % 30 == 0)
            hand.Click(CentreOf(news.GetCloseButton().GetRect()));
          return;
        }
        if (!MapIdle() || Into() < 60) return;
        const IncidentRegion* won = map.islandMap.GetRegion(region);
        gSeen.securedAfterFirst = CountSecured(map.islandMap);
        Expect(won != nullptr && won->GetState() == IncidentRegion::REGION_SECURED,
               "the won region secured");
        shoot = "whole_run_island.png";
        // No save of the test's own: the next program's Continue takes the run the game saved
        // by itself once the map was back with no window over it (the map turning saveable
        // again writes the run). What the island shows now is kept beside it.
        const std::string seen = RunSummary();
        printf("the island when the game saved the run:\n%s", seen.c_str());
        std::ofstream(gFolder + kIslandWhenSaved) << seen;
        Next();
        return;
      }
      case kSaved:
        return QuitOnceSaved();
      default:
        return;
    }
  }
};

// ---- The second program: Continue on the saved island, and the island to its end ----------

constexpr const char* kArmoryWeapon = "Brute_Shieldbash";

struct IslandGame : RunGame {
  enum {
    kContinue,
    kGive,
    kUpgradeOpen,
    kCore,
    kEquip,
    kUpgradeClose,
    kSecond,
    kFinish,
    kWorldSaved,
    kDone
  };

  ResearchControl& Upgrade() { return Map()->squad.GetUpgradeScreen(); }
  int reactor = 0;
  int cores = 0;

  void Steps() override {
    if (gSeen.step > kContinue) {
      GameMap* map = Map();
      if (map == nullptr) return;
    }
    switch (gSeen.step) {
      case kContinue:
        if (GetMode() == GameMode::kMainMenu) return ClickContinue();
        if (!MapIdle() || Into() < 30) return;
        gSeen.securedContinued = CountSecured(Map()->islandMap);
        Expect(!Map()->islandMap.IsWorldView(), "the run continues on the island");
        {
          // The run the game saved by itself after the first mission comes back whole.
          const std::string saved = ReadFile(gFolder + kIslandWhenSaved);
          const std::string now = RunSummary();
          if (saved != now) printf("saved:\n%s\ncontinued:\n%s", saved.c_str(), now.c_str());
          gSeen.continuedAsSaved =
              Expect(!saved.empty() && saved == now, "Continue brings the island back as it was");
        }
        shoot = "whole_run_continued.png";
        Next();
        return;
      case kGive:
        // A spare core and a weapon in the armory, as a mission's reward would give them.
        Console("cores 1");
        Console("weapon " + std::string(kArmoryWeapon));
        Next();
        return;
      case kUpgradeOpen: {
        ResearchControl& u = Upgrade();
        if (!u.IsOpen() || u.IsSliding() || u.GetCurrentTab() != 0) {
          if (Into() % 30 == 0) hand.Click(CentreOf(u.GetTabRect(0)));
          WaitFor(false, 400, "a mech's tab opens the upgrade screen");
          return;
        }
        if (Into() < 15) return;
        cores = Map()->squad.GetCores();
        reactor = u.GetShownMech()->GetReactor().GetTotal();
        Expect(cores >= 1 && Owns(kArmoryWeapon), "the console's core and weapon");
        hand.Click(CentreOf(u.GetReactorButton().GetRect()));
        hand.Wait(4);
        Next();
        return;
      }
      case kCore: {
        ResearchControl& u = Upgrade();
        gSeen.coreSpent = Expect(Map()->squad.GetCores() == cores - 1 &&
                                     u.GetShownMech()->GetReactor().GetTotal() == reactor + 1,
                                 "the reactor's button spends a core");
        // The armory's weapon into the empty second slot.
        int armory = -1;
        for (int i = 3; i < u.GetItemCount() && armory < 0; ++i)
          if (u.GetItem(i).HasWeapon() && u.GetItem(i).GetWeapon()->GetId() == kArmoryWeapon)
            armory = i;
        if (!Expect(armory >= 0 && u.GetItem(1).IsEmpty(), "the weapon in the armory, a free slot"))
          return;
        hand.Drag(CentreOf(u.GetItem(armory).GetRect()), CentreOf(u.GetItem(1).GetRect()), [] {});
        hand.Wait(6);
        Next();
        return;
      }
      case kEquip: {
        ResearchControl& u = Upgrade();
        gSeen.weaponEquipped =
            Expect(u.GetItem(1).HasWeapon() && u.GetItem(1).GetWeapon()->GetId() == kArmoryWeapon,
                   "the weapon dragged into the second slot");
        shoot = "whole_run_upgrade.png";
        hand.Wait(3);
        hand.Click(CentreOf(u.GetPanelRect()), SDL_BUTTON_RIGHT);
        hand.Wait(20);
        Next();
        return;
      }
      case kUpgradeClose:
        if (Upgrade().IsOpen()) {
          WaitFor(false, 200, "a right click closes the upgrade screen");
          return;
        }
        Next();
        return;
      case kSecond:
        if (!QuickMission("whole_run_second_results.png")) return;
        {
          const IncidentRegion* won = Map()->islandMap.GetRegion(quickRegion);
          gSeen.secondWon =
              Expect(quickResult == BoardPlayer::kWon, "the second mission won") &&
              Expect(won != nullptr && won->GetState() == IncidentRegion::REGION_SECURED,
                     "the second region secured");
        }
        Next();
        return;
      case kFinish:
        if (!FinishIsland("whole_run_first", true)) return;
        gSeen.worldSaved =
            Expect(Map()->islandMap.IsWorldView() && Map()->islandMap.IsIslandUnlocked(1),
                   "the next island unlocked on the world view");
        Console("save");
        Next();
        return;
      case kWorldSaved:
        return QuitOnceSaved();
      default:
        return;
    }
  }
};

// ---- The third program: Continue on the world view, the second island to its end ---------

struct SecondIslandGame : RunGame {
  enum { kContinue, kIsland, kMission, kFinish, kSaved, kDone };

  void Steps() override {
    switch (gSeen.step) {
      case kContinue:
        if (!ContinuedOnMap()) return;
        gSeen.worldContinued =
            Expect(Map()->islandMap.IsWorldView(), "the run continues on the world view") &&
            Expect(Map()->islandMap.GetSecuredFlags()[0] && Map()->islandMap.IsIslandUnlocked(1),
                   "the first island secured, the second unlocked");
        shoot = "whole_run_world_continued.png";
        Next();
        return;
      case kIsland:
        if (!ReachIslandAt(1)) {
          WaitFor(false, 1500, "a click on the second island flies in");
          return;
        }
        if (!MapIdle() || Into() < 20) return;
        gSeen.secondIsland = true;
        shoot = "whole_run_second_island.png";
        Next();
        return;
      case kMission:
        if (!QuickMission("whole_run_second_island_results.png")) return;
        Expect(quickResult == BoardPlayer::kWon, "the second island's mission won");
        Next();
        return;
      case kFinish:
        if (!FinishIsland("whole_run_second", false)) return;
        if (Map()->islandMap.GetUnlockNotice().IsOpen() || Map()->IsSquadWindowOpen()) return;
        gSeen.volcanoOpen =
            Expect(Map()->islandMap.IsVolcanoOpen() && Map()->islandMap.GetFinalRegion() != nullptr,
                   "two islands left open the volcano");
        shoot = "whole_run_volcano.png";
        hand.Wait(3);
        hand.Then([this] { Console("save"); });
        Next();
        return;
      case kSaved:
        return QuitOnceSaved();
      default:
        return;
    }
  }
};

// ---- The fourth program: Continue on the volcano, the final mission begun and saved ------

struct VolcanoGame : RunGame {
  enum { kContinue, kVolcano, kDeploy, kTurn, kSaved, kDone };

  void Steps() override {
    switch (gSeen.step) {
      case kContinue:
        if (!ContinuedOnMap()) return;
        gSeen.volcanoContinued =
            Expect(Map()->islandMap.IsVolcanoOpen() && Map()->islandMap.GetFinalRegion() != nullptr,
                   "the run continues with the volcano open");
        Next();
        return;
      case kVolcano: {
        // A click on the volcano opens the final mission's box; its start button begins it.
        if (Mission() != nullptr) {
          gSeen.finalStarted = Expect(Map()->IsFinalMissionRunning(), "the final mission runs");
          SeedRandom(kSeed + 2);
          Next();
          return;
        }
        GameMap& map = *Map();
        if (frame % 10 != 0 || !CloseSquadWindows()) return;
        if (map.islandMap.GetOpenRegion() != nullptr) {
          if (const std::optional<Point> at = NextMapClick(map)) hand.Click(*at);
        } else if (MapIdle()) {
          hand.Click(CentreOf(map.islandMap.GetIslandScreenRect(IslandMap::kVolcano)));
        }
        WaitFor(false, 1500, "the volcano's box starts the final mission");
        return;
      }
      case kDeploy:
        if (Deploy(*Mission())) Next();
        return;
      case kTurn:
        if (!TurnIdle(*Mission())) return;
        shoot = "whole_run_final_first.png";
        hand.Wait(3);
        hand.Then([this] { Console("save"); });
        gSeen.missionSaved = true;
        Next();
        return;
      case kSaved:
        return QuitOnceSaved();
      default:
        return;
    }
  }
};

// ---- The fifth program: the final mission continued, both stages won, the run's end -------

struct FinalGame : RunGame {
  enum {
    kContinue,
    kFirstWin,
    kSecondStage,
    kSecondWin,
    kEnding,
    kRunEnd,
    kTitle,
    kStats,
    kStatsClose,
    kAchievements,
    kAchievementsClose,
    kDone
  };
  Board* firstBoard = nullptr;

  StatScreen& Stats() { return GetMainMenu().GetStatScreen(); }
  AchScreen& Achievements() { return GetMainMenu().GetAchievementScreen(); }
  void ClickEntry(const std::string& key) {
    for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
      if (b.textKey == key) hand.Click(CentreOf(b.rect));
  }

  void Steps() override {
    switch (gSeen.step) {
      case kContinue: {
        if (GetMode() == GameMode::kMainMenu) return ClickContinue();
        BoardPlayer* mission = Mission();
        if (mission == nullptr || !TurnIdle(*mission)) {
          WaitFor(false, 1500, "Continue brings back the final mission");
          return;
        }
        gSeen.missionContinued = Expect(
            Map()->IsFinalMissionRunning() && mission->GetState() == BoardPlayer::kPlayerTurn,
            "the final mission continues at the player's turn");
        shoot = "whole_run_final_continued.png";
        firstBoard = mission->GetBoard();
        Next();
        return;
      }
      case kFirstWin:
        Console("win");
        Next();
        return;
      case kSecondStage: {
        // The first stage won, the second board comes up with the same mechs.
        BoardPlayer* mission = Mission();
        if (mission == nullptr || mission->GetBoard() == firstBoard || !TurnIdle(*mission)) {
          WaitFor(false, 2500, "the first stage won brings the second");
          return;
        }
        gSeen.firstStageWon = true;
        const std::vector<Pawn*> mechs = mission->GetBoard()->GetTeamPawns(TEAM_MECH);
        const auto standing = std::count_if(mechs.begin(), mechs.end(), [&](Pawn* mech) {
          return mission->GetBoard()->IsValid(mech->GetSpace());
        });
        gSeen.secondStage =
            Expect(mechs.size() == 3 && standing == 3, "the squad stands on the second board") &&
            Expect(mission->GetBoard()->GetSlideOffset() == 0.0f,
                   "the second board has slid into its place");
        shoot = "whole_run_final_second.png";
        hand.Wait(3);
        Next();
        return;
      }
      case kSecondWin:
        Console("win");
        Next();
        return;
      case kEnding: {
        const EndingSequence& ending = GetMainMenu().GetEnding();
        if (GetMode() != GameMode::kMainMenu || !ending.IsActive()) {
          if (!gSeen.endingStages.empty()) Next();
          WaitFor(false, 2500, "the final mission won plays the ending");
          return;
        }
        // Each stage watched; a key now and then, which does nothing until the victory texts
        // have risen, then starts the credits and ends them.
        const int stage = ending.GetStage();
        if (gSeen.endingStages.empty() || gSeen.endingStages.back() != stage) {
          gSeen.endingStages.push_back(stage);
          static const char* names[] = {"island", "space", "scroll_away", "texts", "credits"};
          if (stage >= 0 && stage <= EndingSequence::kCreditsStage)
            shoot = std::string("whole_run_ending_") + names[stage] + ".png";
        }
        if (frame % 16 == 0) hand.Key(SDLK_SPACE);
        return;
      }
      case kRunEnd: {
        MainMenu& menu = GetMainMenu();
        if (menu.GetEnding().IsActive() || !menu.IsShowingGameOver()) {
          if (!gSeen.runEndTitle.empty()) Next();
          WaitFor(false, 2500, "the credits end on the run-end screen");
          return;
        }
        if (Into() == 30) {
          gSeen.runEndTitle = menu.GetGameOverTitle();
          shoot = "whole_run_run_end.png";
        }
        if (Into() < 40 || Into() % 20 != 0) return;
        // The first traveller's card when the squad offers one, else anywhere.
        Point at(ScreenSizeX() / 2, 40);
        if (!menu.GetPilotCardRects().empty()) at = CentreOf(menu.GetPilotCardRects().front());
        hand.Click(at);
        WaitFor(false, 600, "a click leaves the run-end screen");
        return;
      }
      case kTitle: {
        MainMenu& menu = GetMainMenu();
        if (menu.IsShowingGameOver()) return;
        // A chosen traveller opens the next run's hangar: Escape leaves it for the title.
        if (menu.GetHangar().IsOpen()) {
          if (Into() % 60 == 59) hand.Key(SDLK_ESCAPE);
          WaitFor(false, 1200, "Escape leaves the hangar");
          return;
        }
        if (!menu.AreEntriesIn() || Into() < 20) return;
        gSeen.backOnTitle = true;
        ClickEntry("Button_MainStats");
        Next();
        return;
      }
      case kStats: {
        if (!Stats().IsOpen() || Into() < 20) {
          WaitFor(false, 400, "the title's statistics entry opens the window");
          return;
        }
        const StatTracker& tracker = *Stats().GetTracker();
        const std::vector<GameRecord> top = tracker.GetTopGames(-1);
        gSeen.statsShowRun =
            Expect(Stats().GetListedCount() >= 1 && !top.empty(), "the statistics list a run") &&
            Expect(
                top[0].victory && top[0].islands == 2 && top[0].squad == tracker.GetCurrent().squad,
                "the statistics' first row is the won run of two islands");
        shoot = "whole_run_statistics.png";
        hand.Wait(3);
        const Rect2D done = Stats().GetDoneButton().GetRect();
        hand.Click(Point(done.x + done.w / 2, done.y + done.h - 8));
        Next();
        return;
      }
      case kStatsClose:
        if (Stats().IsOpen()) {
          WaitFor(false, 300, "Done closes the statistics");
          return;
        }
        if (Into() < 10) return;
        ClickEntry("Button_MainAchievs");
        Next();
        return;
      case kAchievements:
        if (!Achievements().IsOpen() || Into() < 20) {
          WaitFor(false, 400, "the title's achievements entry opens the window");
          return;
        }
        gSeen.achievementsOpened = true;
        gSeen.victoryUnlocked =
            Expect(GetProfile("").GetAchievements().IsUnlocked("Global_Victory_Any", 0),
                   "the won run unlocks its victory achievement");
        shoot = "whole_run_achievements.png";
        hand.Wait(3);
        hand.Click(CentreOf(Achievements().GetDoneButton().GetRect()));
        Next();
        return;
      case kAchievementsClose:
        if (Achievements().IsOpen()) {
          WaitFor(false, 300, "Done closes the achievements");
          return;
        }
        Next();
        return;
      case kDone:
        if (Into() > 10) PushQuit();
        return;
      default:
        return;
    }
  }
};

// The folders the programs start from. Each program is a test of its own, so that the five run
// side by side: the first starts on an empty folder, each other on a copy of the folder the one
// before left, kept beside the test (main/whole_run/<name>). Run with KORVANE_KEEP_RUN_FOLDERS
// naming a folder, each test copies the folder its program left there under its name, to be
// put beside the test when the game's runs change.
const std::string kFirstMissionWon = "first_mission_won";
const std::string kFirstIslandLeft = "first_island_left";
const std::string kVolcanoOpen = "volcano_open";
const std::string kFinalMissionSaved = "final_mission_saved";

// A user folder with the kept folder `from`'s files.
std::string FolderFrom(const std::string& from) {
  const std::string dir = MakeTempDir("whole_run_" + from);
  std::filesystem::copy(TestsPath("/main/whole_run/") + from, dir,
                        std::filesystem::copy_options::recursive);
  return dir;
}

// The program's save is there for the next; with KORVANE_KEEP_RUN_FOLDERS the folder, its log
// aside, is copied there as `name`.
void KeepFolder(const std::string& dir, const std::string& name) {
  EXPECT_FALSE(ReadFile(dir + "/Korvane/profile_Alpha/saveData.lua").empty());
  const char* keep = getenv("KORVANE_KEEP_RUN_FOLDERS");
  if (keep == nullptr) return;
  const std::filesystem::path to = std::filesystem::path(keep) / name;
  std::filesystem::remove_all(to);
  std::filesystem::copy(dir, to, std::filesystem::copy_options::recursive);
  for (const char* aside : {"log.txt", "error.txt", "io_test.txt"})
    std::filesystem::remove(to / "Korvane" / aside);
  // What the first program saw is for the second program only.
  if (name != kFirstMissionWon) std::filesystem::remove(to.string() + kIslandWhenSaved);
}

TEST(WholeRunFlow, TheFirstProgramMakesAProfileAndWinsTheFirstMission) {
  const std::string dir = FastFolder("whole_run");
  gFolder = dir;
  const int status = RunInChild([&] {
    gSeen = Seen();
    CurrentSeen() = &gSeen;
    return RunProgramIn<ShootingServices<FirstGame>>(
        dir,
        [](ShootingServices<FirstGame>&) {
          printf("step %d at frame %d%s%s\n", gSeen.step, gSeen.frame,
                 gSeen.failure.empty() ? "" : ": ", gSeen.failure.c_str());
          printf("selections %d, moves %d, shots %d, turns ended %d, turn reset %d\n",
                 gSeen.selections, gSeen.moves, gSeen.shots, gSeen.turnsEnded, gSeen.turnReset);
          if (!gSeen.failure.empty()) return 1;
          if (gSeen.step != FirstGame::kDone) return 2;
          if (!gSeen.profileMade || gSeen.squadPicked < 0 || gSeen.pilotPicked.empty()) return 3;
          if (!gSeen.runStarted || !gSeen.islandEntered) return 4;
          if (gSeen.selections < 1 || gSeen.moves < 1 || gSeen.shots < 1 || gSeen.turnsEnded < 1)
            return 5;
          if (!gSeen.turnReset) return 7;
          if (!gSeen.wonByConsole || !gSeen.resultsShown || gSeen.securedAfterFirst < 1) return 6;
          return 0;
        },
        true, false);
  });
  std::string log = ReadFile(dir + "/Korvane/log.txt");
  ASSERT_EQ(status, 0) << log << ReadFile(dir + "/Korvane/error.txt");
  ASSERT_EQ(ScriptErrorIn(log), "") << log;
  // The program typed no "save": the run on the disk is the one the game wrote by itself, and it
  // holds the regions the island showed secured.
  const std::string saved = ReadFile(dir + "/Korvane/profile_Alpha/saveData.lua");
  const std::string seen = ReadFile(dir + kIslandWhenSaved);
  int secured = 0;
  for (size_t at = seen.find("region "); at != std::string::npos; at = seen.find("region ", at)) {
    const size_t colon = seen.find(':', at);
    const size_t end = seen.find('\n', at);
    if (seen.compare(colon, end - colon, ": 2") == 0) {
      const std::string name = seen.substr(at + 7, colon - at - 7);
      EXPECT_NE(saved.find("[\"state\"] = 2, [\"name\"] = \"" + name + "\""), std::string::npos)
          << name << " secured in the game's save";
      ++secured;
    }
    at = end;
  }
  EXPECT_GE(secured, 1) << seen;
  KeepFolder(dir, kFirstMissionWon);
}

// The second program on the folder; its folder kept when it passed.
void PlayIsland(const std::string& dir) {
  gFolder = dir;
  PlayProgram<IslandGame>(dir, gSeen, [&](ShootingServices<IslandGame>&) {
    if (!gSeen.failure.empty()) return 11;
    if (gSeen.step != IslandGame::kDone) return 12;
    if (gSeen.securedContinued < 1 || !gSeen.continuedAsSaved) return 13;
    if (!gSeen.coreSpent || !gSeen.weaponEquipped) return 14;
    if (!gSeen.secondWon) return 15;
    if (gSeen.towersWon != 1 || !gSeen.rewardClaimed || !gSeen.storeUsed) return 16;
    return gSeen.worldSaved ? 0 : 17;
  });
  if (!testing::Test::HasFailure()) KeepFolder(dir, kFirstIslandLeft);
}

// The third program.
void PlaySecondIsland(const std::string& dir) {
  PlayProgram<SecondIslandGame>(dir, gSeen, [&](ShootingServices<SecondIslandGame>&) {
    if (!gSeen.failure.empty()) return 21;
    if (gSeen.step != SecondIslandGame::kDone) return 22;
    if (!gSeen.worldContinued || !gSeen.secondIsland) return 23;
    if (gSeen.towersWon != 1) return 24;
    return gSeen.volcanoOpen ? 0 : 25;
  });
  if (!testing::Test::HasFailure()) KeepFolder(dir, kVolcanoOpen);
}

// The fourth program.
void PlayVolcano(const std::string& dir) {
  PlayProgram<VolcanoGame>(dir, gSeen, [&](ShootingServices<VolcanoGame>&) {
    if (!gSeen.failure.empty()) return 31;
    if (gSeen.step != VolcanoGame::kDone) return 32;
    if (!gSeen.volcanoContinued || !gSeen.finalStarted) return 33;
    return gSeen.missionSaved ? 0 : 34;
  });
  if (!testing::Test::HasFailure()) KeepFolder(dir, kFinalMissionSaved);
}

// The fifth program; then the run is over: its save is gone, and the profile's files keep the
// won run and what it earned.
void PlayFinal(const std::string& dir) {
  PlayProgram<FinalGame>(dir, gSeen, [&](ShootingServices<FinalGame>&) {
    printf("ending stages:");
    for (int stage : gSeen.endingStages) printf(" %d", stage);
    printf("; run-end title \"%s\"\n", gSeen.runEndTitle.c_str());
    if (!gSeen.failure.empty()) return 41;
    if (gSeen.step != FinalGame::kDone) return 42;
    if (!gSeen.missionContinued || !gSeen.firstStageWon || !gSeen.secondStage) return 43;
    const std::vector<int> stages = {
        EndingSequence::kIslandStage, EndingSequence::kSpaceStage, EndingSequence::kScrollAwayStage,
        EndingSequence::kVictoryTextStage, EndingSequence::kCreditsStage};
    if (gSeen.endingStages != stages) return 44;
    if (gSeen.runEndTitle.empty() || !gSeen.backOnTitle) return 45;
    if (!gSeen.statsShowRun || !gSeen.achievementsOpened || !gSeen.victoryUnlocked) return 46;
    return 0;
  });
  if (testing::Test::HasFailure()) return;
  const std::string profile = dir + "/Korvane/profile_Alpha/";
  EXPECT_FALSE(std::filesystem::exists(profile + "saveData.lua"));
  std::string kept;
  for (const auto& entry : std::filesystem::directory_iterator(profile))
    kept += ReadFile(entry.path().string());
  EXPECT_NE(kept.find("Global_Victory_Any"), std::string::npos);
}

TEST(WholeRunFlow, TheSecondProgramContinuesAndFinishesTheFirstIsland) {
  PlayIsland(FolderFrom(kFirstMissionWon));
}

TEST(WholeRunFlow, TheThirdProgramContinuesAndOpensTheVolcano) {
  PlaySecondIsland(FolderFrom(kFirstIslandLeft));
}

TEST(WholeRunFlow, TheFourthProgramContinuesAndBeginsTheFinalMission) {
  PlayVolcano(FolderFrom(kVolcanoOpen));
}

TEST(WholeRunFlow, TheFifthProgramWinsTheFinalMissionAndEndsTheRun) {
  PlayFinal(FolderFrom(kFinalMissionSaved));
}

}  // namespace
