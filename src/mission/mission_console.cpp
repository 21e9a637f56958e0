/*
 * Registers the developer console commands that act on a running mission. BoardPlayer::Update
 * claims them for its mission on every frame through TakeConsoleCommands, and the Add helper looks
 * that mission up at the moment a command is typed, so registration can come before any mission
 * exists. A command that finds no mission passes the call on. "debugai" goes by the enemy
 * planner's own pointer instead and is registered without the helper.
 */
#include "mission/mission_console.h"

#include <climits>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "battle_ui/voice_box.h"
#include "board/board.h"
#include "board/board_space.h"
#include "board/weather.h"
#include "core/console_commands.h"
#include "core/text_convert.h"
#include "mission/ai_planner.h"
#include "mission/board_player.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "units/effect.h"
#include "units/pawn.h"

namespace {

// Not owned. A mission that goes away must call ReleaseConsoleCommands first, or the next command
// would reach a dead object.
BoardPlayer* gConsolePlayer = nullptr;

using MissionCommand = void (*)(BoardPlayer&, const ConsoleCall&);

void Add(ConsoleCommands& commands, const std::string& name, MissionCommand command) {
  commands.Add(name, [command](const ConsoleCall& call) {
    if (BoardPlayer* player = BoardPlayer::GetConsolePlayer())
      command(*player, call);
    else
      call.Pass();
  });
}

// Forwards the enemy turn runner's history lines to the console.
class CallReplies : public ConsoleReplies {
 public:
  explicit CallReplies(const ConsoleCall& call) : call_(call) {}
  void Reply(const std::string& text) override { call_.Reply(text); }
  void Log(const std::string& text) override { call_.Log(text); }

 private:
  // A reference, so the object may live only as long as the handler that received the call.
  const ConsoleCall& call_;
};

// The weather command: amount (3 when missing) and seconds (-1, for good, when missing).
void SetWeather(BoardPlayer& player, const ConsoleCall& call, int kind, Point at, Point size,
                const std::string& label) {
  const std::vector<std::string> args = call.ArgList();
  const int amount = args.empty() ? 3 : StringToInt(args[0]);
  const float seconds = args.size() < 2 ? -1.0f : StringToFloat(args[1]);
  player.GetBoard()->SetWeather(amount, kind, at, size, seconds);
  call.Reply("set " + label + " to " + std::to_string(amount));
}

// A unit id of the "text" command: -1 when missing, 2000 for the CEO.
int VoiceUnit(const std::vector<std::string>& args, std::size_t i) {
  // The event name is args[0], so units start at index 1; "text Gameover" alone gives -1 for both.
  if (args.size() <= i) return -1;
  if (args[i] == "PAWN_ID_CEO") return 2000;
  return StringToInt(args[i]);
}

void Win(BoardPlayer& player, const ConsoleCall&) {
  // During deployment the mechs are placed first, with an empty list of points, before the result
  // is forced.
  if (player.GetState() == BoardPlayer::kDeployment) player.GetBoard()->PlaceMechs(PointList());
  player.ForceResult(BoardPlayer::kWon);
}

}  // namespace

void BoardPlayer::TakeConsoleCommands() { gConsolePlayer = this; }

void BoardPlayer::ReleaseConsoleCommands() {
  // Only the current holder lets go, so an older mission released late does not take the commands
  // from the newer one.
  if (gConsolePlayer == this) gConsolePlayer = nullptr;
}

BoardPlayer* BoardPlayer::GetConsolePlayer() { return gConsolePlayer; }

void RegisterMissionCommands(ConsoleCommands& commands) {
  commands.Add("debugai", [](const ConsoleCall& call) {
    if (AiPlanner* planner = AiPlanner::GetConsolePlanner())
      planner->ToggleDebugOverlay();
    else
      call.Pass();
  });
  Add(commands, "display",
      [](BoardPlayer& player, const ConsoleCall&) { player.ToggleDisplayMode(); });
  Add(commands, "turn", [](BoardPlayer& player, const ConsoleCall& call) {
    const std::string args = call.Args();
    // Without this check an empty argument would go into the number conversion and change the
    // turn.
    if (args.empty()) {
      call.Log("Need a turn number!");
      return;
    }
    player.SetCurrentTurn(StringToInt(args));
    call.Log("Changed turn!");
  });
  Add(commands, "secret", [](BoardPlayer& player, const ConsoleCall&) {
    if (player.CanRevealSecret()) player.MakeSecretPod();
  });
  // The reward is fixed and resolved first, then the landing point is chosen, and only then does
  // the pod start to come in.
  Add(commands, "pod", [](BoardPlayer& player, const ConsoleCall&) {
    Effect reward;
    reward.pilot = "Pilot_Arrogant";
    reward.cores = 1;
    reward.ResolveRandomDrops(false);
    player.SetPodReward(reward);
    player.GetBoard()->ChoosePodPoint();
    player.GetBoard()->StartPodIncoming();
  });
  Add(commands, "rain", [](BoardPlayer& player, const ConsoleCall& call) {
    SetWeather(player, call, RAIN_NORMAL, Point(0, 0), Point(8, 8), "rain");
  });
  // Unlike rain, which is given the area (0,0) with size 8 by 8, snow gets a 3 by 3 patch starting
  // at (2,4).
  Add(commands, "snow", [](BoardPlayer& player, const ConsoleCall& call) {
    SetWeather(player, call, RAIN_SNOW, Point(2, 4), Point(3, 3), "snow");
  });
  Add(commands, "resist", [](BoardPlayer&, const ConsoleCall&) {
    GameEventLog::AddEvent(GameEvent::BuildingResisted, INT_MAX);
  });
  // The argument is only the suffix: "tileset grass" sets "tiles_grass". The mission's own
  // customTile stays as it was.
  Add(commands, "tileset", [](BoardPlayer&, const ConsoleCall& call) {
    BoardSpace::SetTileset("tiles_" + call.Args());
  });
  Add(commands, "text", [](BoardPlayer&, const ConsoleCall& call) {
    const std::vector<std::string> args = call.ArgList();
    if (args.empty()) {
      TriggerVoiceEvent("Gameover", -1, -1, -1);
      return;
    }
    TriggerVoiceEvent(args[0], VoiceUnit(args, 1), VoiceUnit(args, 2), 100);
  });
  Add(commands, "win", Win);
  Add(commands, "end", Win);
  // Places no mechs, unlike "win". ClearBusy is called because Update closes a finished mission
  // only while the board is not busy.
  Add(commands, "instantwin", [](BoardPlayer& player, const ConsoleCall&) {
    player.ForceResult(BoardPlayer::kWon);
    player.GetBoard()->ClearBusy();
  });
  Add(commands, "kill",
      [](BoardPlayer& player, const ConsoleCall&) { player.GetBoard()->KillPawns(TEAM_ENEMY); });
  Add(commands, "hide", [](BoardPlayer& player, const ConsoleCall&) { player.ToggleHidden(); });
  Add(commands, "history", [](BoardPlayer& player, const ConsoleCall& call) {
    CallReplies replies(call);
    player.GetRunner().PrintHistory(replies);
  });
  Add(commands, "state",
      [](BoardPlayer& player, const ConsoleCall&) { player.ReplayTurnBanner(); });
}

// Replays only the banner and its sound; phase and turn are untouched. The key and subtitle are
// set before StartBanner.
void BoardPlayer::ReplayTurnBanner() {
  bannerKey = "State_Player";
  PlaySound("/ui/battle/player_turn", "", -1);
  bannerSubtitle = TurnSubtitle(GetTurnLimit());
  StartBanner();
}
