// The program with its real subsystems shows a won mission's results and its pod page, reached
// from the main menu's Continue and played through SDL events as a player's mouse makes them.
//
// A first program makes the saved run: New game, the first island, a click on an offered region,
// the mechs deployed with clicks; at the first player turn the mission is brought to its last
// turn with one enemy left and a pod collected on the board (a weapon and two cores), and the run
// is saved there.
//
// A second program in the same folder clicks Continue: the mission comes back at its last turn
// (victory_flow_last_turn.png), a click on "End Turn" wins it and the results screen opens with
// the board flying into its frame (victory_flow_board.png); once every row is revealed
// (victory_flow_rows.png: the pod's objective, the pilot rows) a click on Continue leads to the
// pod page (victory_flow_pod_closed.png), where Continue waits for the door; a click on the door
// opens it (victory_flow_pod_open.png: the weapon and the cores), a click on Continue closes the
// screen and the squad holds the pod's contents; the map shows the region secured
// (victory_flow_map.png). The run saved when the mission ended is kept aside.
//
// A third program, in a window of 1024 x 768, continues that run saved after the mission's end:
// the results page shows again with the board already in its frame (victory_flow_reopened.png).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "battle_ui/rep_obj.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "game/game.h"
#include "main/game_drive.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "units/effect.h"
#include "units/pawn.h"

namespace {

constexpr int kGiveUpFrame = 5000;
constexpr const char* kPodWeapon = "Brute_Shieldbash";
constexpr int kPodCores = 2;

// What the child saw; kept outside the game.
struct Seen : DriveSeen {
  // The first program.
  bool arranged = false;
  // The second.
  bool resumed = false;
  bool won = false;
  bool boardFlying = false;
  bool rows = false;
  bool continueWaitedForDoor = false;
  bool podOpened = false;
  bool rewardGranted = false;
  bool regionSecured = false;
  bool endedSaveKept = false;
  // The third.
  bool reopened = false;
};
Seen gSeen;
// The folder where the second program keeps the run saved at the mission's end.
std::string gEndedCopy;

Rect2D ButtonRect(const std::string& name) { return Button(name).GetRect(); }

int Count(const std::vector<std::string>& ids, const std::string& id) {
  return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

// The frame loop's game: the steps of a program.
struct FlowGame : DriveGame {
  FlowGame() : DriveGame(kGiveUpFrame) {}

  void Init() override {
    DriveGame::Init();
    // Every frame counts a 32nd of a second, however fast the machine draws: the frames this
    // program waits for the screens' animations stand for the same time on every machine.
    FrameTimer::SetFixedStep(1000.0 / 32.0);
  }
};

// ---- The saved run ---------------------------------------------------------------------------

struct PrepareGame : FlowGame {
  enum { kToMission, kDeploy, kArrange, kSaved, kDone };

  void Steps() override {
    switch (gSeen.step) {
      case kToMission:
        return ToMission();
      case kDeploy:
        return Deploy(*Mission());
      case kArrange:
        return Arrange(*Mission());
      case kSaved:
        if (Into() < 20) return;
        Next();
        PushQuit();
        return;
      default:
        return;
    }
  }

  // New game, then on the map the first island, the greeting's Continue and an offered region.
  void ToMission() {
    if (GetMode() == GameMode::kMainMenu) {
      Point at;
      if (frame > 5 && frame % 6 == 0 && NextNewRunClick(GetMainMenu(), at)) hand.Click(at);
      return;
    }
    GameMap* map = Map();
    if (map == nullptr) return;
    if (map->GetMission() != nullptr) {
      Next();
      return;
    }
    if (frame % 10 != 0) return;
    CorpWindow& greeting = map->squad.GetCorpWindow();
    if (greeting.IsOpen()) {
      if (greeting.IsContinueShown()) hand.Click(CentreOf(greeting.GetContinueButton().GetRect()));
      return;
    }
    if (const std::optional<Point> at = NextMapClick(*map)) hand.Click(*at);
  }

  // A free tile of the zone for the picked mech, then the done button.
  void Deploy(BoardPlayer& mission) {
    if (mission.GetState() != BoardPlayer::kDeployment) {
      if (mission.GetState() == BoardPlayer::kPlayerTurn) Next();
      return;
    }
    Board& board = *mission.GetBoard();
    if (board.IsBusy() || frame % 6 != 0) return;
    if (board.AreMechsPlaced() || mission.GetDeployPick() >= BoardPlayer::kNoPick) {
      hand.Click(CentreOf(ButtonRect("deployment_done")));
      return;
    }
    for (Point p : mission.GetDeployZone())
      if (!board.IsPawnSpace(p)) {
        hand.Click(TileCentre(board, p));
        return;
      }
  }

  // At the idle first turn: the last turn, one enemy, a collected pod; then the save.
  void Arrange(BoardPlayer& mission) {
    if (!mission.IsPlayerTurnIdle() || mission.GetBoardFade() < 1.0f || mission.IsVoicePopup()) {
      stepFrame = frame;
      return;
    }
    if (Into() < 12) return;
    Board& board = *mission.GetBoard();
    std::vector<Pawn*> enemies = board.GetTeamPawns(TEAM_ENEMY);
    if (!Expect(!enemies.empty(), "an enemy on the board")) return;
    for (size_t i = 1; i < enemies.size(); ++i) board.RemovePawn(enemies[i]);
    // The pod on a free tile away from the mechs, already secured by the squad.
    std::optional<Point> pod;
    for (int x = 0; x < 8 && !pod; ++x)
      for (int y = 0; y < 8 && !pod; ++y) {
        const Point p(x, y);
        if (board.IsValid(p) && !board.IsPawnSpace(p) &&
            board.GetSpace(p).IsTerrain(TERRAIN_ROAD) && !board.GetSpace(p).IsItem())
          pod = p;
      }
    if (!Expect(pod.has_value(), "a free tile for the pod")) return;
    board.AddPod(*pod);
    board.GetSpace(*pod).DestroyPod(PodState::kSecured, SecretState::kNone);
    Effect reward;
    reward.weapon = kPodWeapon;
    reward.cores = kPodCores;
    mission.SetPodReward(reward);
    // The turns left count this one: the last turn is the one with one turn left.
    mission.SetCurrentTurn(mission.GetCurrentTurn() + mission.GetTurnLimit() - 1);
    gSeen.arranged = Expect(board.GetPodSpaceState() == PodState::kSecured, "the pod secured") &&
                     Expect(mission.GetTurnLimit() == 1, "the last turn") &&
                     Expect(board.GetTeamPawns(TEAM_ENEMY).size() == 1, "one enemy left");
    GameEventLog::AddEvent(GameEvent::SaveRun, kAnyEventValue);
    Next();
  }
};

// ---- Continued: the last turn won, the results and the pod ------------------------------------

struct WinGame : FlowGame {
  enum { kContinue, kEndTurn, kResults, kRows, kPodPage, kPodOpened, kClosed, kMap, kDone };

  int coresBefore = 0;
  int weaponsBefore = 0;
  int region = -1;
  // The step's frame at which the pod page's Continue showed; -1 while it has not.
  int continueShownAt = -1;

  VictoryScreen* Screen() { return Map() ? Map()->resultScreen : nullptr; }

  void Steps() override {
    switch (gSeen.step) {
      case kContinue: {
        if (GetMode() == GameMode::kMainMenu) return ClickContinue();
        BoardPlayer* mission = Mission();
        if (mission == nullptr || !mission->IsPlayerTurnIdle() || mission->GetBoardFade() < 1.0f ||
            mission->IsVoicePopup()) {
          stepFrame = frame;
          return;
        }
        if (Into() < 20) return;
        Board& board = *mission->GetBoard();
        gSeen.resumed = Expect(mission->GetTurnLimit() == 1,
                               "the last turn: turn " + std::to_string(mission->GetCurrentTurn()) +
                                   ", " + std::to_string(mission->GetTurnLimit()) + " left") &&
                        Expect(board.GetTeamPawns(TEAM_ENEMY).size() == 1, "one enemy left") &&
                        Expect(board.GetPodSpaceState() == PodState::kSecured, "the pod collected");
        coresBefore = Map()->squad.GetCores();
        weaponsBefore = Count(Map()->squad.GetItems(), kPodWeapon);
        region = Map()->islandMap.GetBattleRegion();
        shoot = "victory_flow_last_turn.png";
        Next();
        return;
      }
      case kEndTurn: {
        BoardPlayer* mission = Mission();
        if (mission->GetState() == BoardPlayer::kPlayerTurn) {
          if (Into() % 30 == 2) hand.Click(CentreOf(ButtonRect("action_end")));
          Expect(Into() < 300, "\"End Turn\" ends the last turn");
          return;
        }
        Next();
        return;
      }
      case kResults: {
        VictoryScreen* screen = Screen();
        if (screen == nullptr) {
          Expect(Into() < 1500, "the won mission opens its results");
          return;
        }
        gSeen.won = Expect(Mission()->GetResult() == BoardPlayer::kWon, "the mission won");
        gSeen.boardFlying = !screen->GetMapZoom().done;
        shoot = "victory_flow_board.png";
        Next();
        return;
      }
      case kRows: {
        VictoryScreen& screen = *Screen();
        if (!gSeen.endedSaveKept && gSeen.failure.empty()) KeepEndedSave();
        if (!screen.IsContinueActive()) {
          Expect(Into() < 1500, "Continue becomes active once the rows are revealed");
          return;
        }
        const std::vector<RepObj> objectives = screen.GetObjectives();
        const bool podRow = std::any_of(objectives.begin(), objectives.end(), [](const RepObj& o) {
          return o.category == REWARD_POD && o.text == "Pod_Objective";
        });
        gSeen.rows = Expect(podRow, "the pod's objective among the rows") &&
                     Expect(screen.GetShownRows().size() == objectives.size(),
                            "every objective's row revealed") &&
                     Expect(screen.GetPawns().size() == 3, "a pilot row for each mech") &&
                     Expect(screen.HasPod() && !screen.IsPodPage(), "the results page first");
        shoot = "victory_flow_rows.png";
        hand.Click(CentreOf(screen.GetContinueRect()));
        Next();
        return;
      }
      case kPodPage: {
        VictoryScreen& screen = *Screen();
        if (!screen.IsPodPage()) {
          if (Into() % 30 == 29) hand.Click(CentreOf(screen.GetContinueRect()));
          Expect(Into() < 200, "Continue leads to the pod page");
          return;
        }
        if (Into() < 15) return;
        gSeen.continueWaitedForDoor =
            Expect(!screen.IsContinueActive() && !screen.IsPodOpened(),
                   "Continue waits for the door") &&
            Expect(screen.GetPodItems().size() == 2, "the weapon and the cores, two items");
        shoot = "victory_flow_pod_closed.png";
        const Rect2D door = BoxRef("pod_door").GetRect();
        hand.Click(Point(door.x + door.w / 2, door.y + door.h / 2 - VictoryScreen::kPodLift));
        Next();
        return;
      }
      case kPodOpened: {
        VictoryScreen& screen = *Screen();
        if (!screen.IsPodOpened() || !screen.IsContinueActive()) {
          Expect(Into() < 300, "a click on the door opens the pod and Continue follows");
          continueShownAt = -1;
          return;
        }
        // The button takes its place on the pod page when it is drawn: the click waits some
        // frames after it shows, since the results page's rows may have put it lower.
        if (continueShownAt < 0) continueShownAt = Into();
        if (Into() < continueShownAt + 10) return;
        gSeen.podOpened = true;
        shoot = "victory_flow_pod_open.png";
        hand.Click(CentreOf(screen.GetContinueRect()));
        Next();
        return;
      }
      case kClosed:
        if (Screen() != nullptr || Mission() != nullptr) {
          Expect(Into() < 300, "Continue on the pod page closes the results");
          return;
        }
        gSeen.rewardGranted =
            Expect(Map()->squad.GetCores() == coresBefore + kPodCores, "the pod's cores") &&
            Expect(Count(Map()->squad.GetItems(), kPodWeapon) == weaponsBefore + 1,
                   "the pod's weapon in the armory");
        Next();
        return;
      case kMap: {
        if (Into() < 30) return;
        const IncidentRegion* won = Map()->islandMap.GetRegion(region);
        gSeen.regionSecured =
            Expect(won != nullptr && won->GetState() == IncidentRegion::REGION_SECURED,
                   "the won region secured");
        shoot = "victory_flow_map.png";
        Next();
        return;
      }
      case kDone:
        if (Into() > 3) PushQuit();
        return;
      default:
        return;
    }
  }

  // The run as saved when the mission ended, copied for the third program.
  void KeepEndedSave() {
    namespace fs = std::filesystem;
    const fs::path from = "Korvane";
    std::error_code error;
    fs::create_directories(gEndedCopy, error);
    fs::copy(from, fs::path(gEndedCopy) / "Korvane",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    const std::string save = ReadFile(gEndedCopy + "/Korvane/profile_Alpha/saveData.lua");
    gSeen.endedSaveKept = Expect(!error && save.find("[\"victory\"] = 1,") != std::string::npos,
                                 "the run saved with the mission won");
  }
};

// ---- Continued after the mission's end: the results page again ---------------------------------

struct ReopenGame : FlowGame {
  enum { kContinue, kShown, kDone };
  void Steps() override {
    switch (gSeen.step) {
      case kContinue:
        if (frame == 2) ResizeWindow(1024, 768);
        if (GetMode() == GameMode::kMainMenu) return ClickContinue();
        if (Map() == nullptr || Map()->resultScreen == nullptr) return;
        {
          VictoryScreen& screen = *Map()->resultScreen;
          gSeen.reopened = Expect(screen.IsShown(), "the results page shows") &&
                           Expect(screen.GetMapZoom().GetProgress(-1.0f) >= 1.0f,
                                  "the board already in its frame") &&
                           Expect(screen.HasPod(), "the pod kept");
        }
        Next();
        return;
      case kShown:
        if (Into() == 40) shoot = "victory_flow_reopened.png";
        if (Into() > 44) {
          Next();
          PushQuit();
        }
        return;
      default:
        return;
    }
  }
};

// Runs a program of game G in the folder; its status is the check's.
template <class G>
void Play(const std::string& dir, const std::function<int()>& check) {
  PlayProgram<G>(dir, gSeen, [&](ShootingServices<G>&) { return check(); });
}

TEST(VictoryFlow, ContinuedRunWonShowsTheResultsAndThePodAndReopensThem) {
  const std::string dir = FastFolder("victory_flow");
  const std::string ended = MakeTempDir("victory_flow_ended");
  gEndedCopy = ended;
  Play<PrepareGame>(dir, [] {
    if (!gSeen.failure.empty()) return 267;
    return gSeen.step == PrepareGame::kDone && gSeen.arranged ? 0 : 268;
  });
  ASSERT_FALSE(HasFailure());
  const std::string saved = ReadFile(dir + "/Korvane/profile_Alpha/saveData.lua");
  ASSERT_NE(saved.find(kPodWeapon), std::string::npos) << saved;

  Play<WinGame>(dir, [] {
    if (!gSeen.failure.empty()) return 269;
    if (gSeen.step != WinGame::kDone) return 270;
    if (!gSeen.resumed || !gSeen.won) return 271;
    if (!gSeen.boardFlying || !gSeen.rows) return 272;
    if (!gSeen.continueWaitedForDoor || !gSeen.podOpened) return 273;
    if (!gSeen.rewardGranted || !gSeen.regionSecured) return 274;
    if (!gSeen.endedSaveKept) return 275;
    return 0;
  });
  ASSERT_FALSE(HasFailure());

  Play<ReopenGame>(ended, [] {
    if (!gSeen.failure.empty()) return 276;
    if (gSeen.step != ReopenGame::kDone || !gSeen.reopened) return 277;
    return 0;
  });
}

}  // namespace
