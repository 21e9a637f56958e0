// The battle state of a mission in a run save: the controller's keys, the enemy turn's keys and
// the board with its units, written into the region's table "player" and read back from it.

#include <string>

#include "board/board.h"
#include "board/state_check.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "mission/board_player.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "units/effect.h"
#include "units/pawn.h"

namespace {

// The count that keeps a loaded enemy turn from planning its environment step again.
constexpr int kEnvironmentPlanned = 1000;

// A battle's codes are stored as their numbers. Reading one back, a number outside the codes
// the game writes (first to last) refuses the save.
template <class Code>
int SaveNumber(Code code) {
  return static_cast<int>(code);
}

template <class Code>
Code ReadCode(const LuaTable& table, const char* key, Code fallback, Code first, Code last,
              const char* what) {
  const int number = table.GetInt(key, SaveNumber(fallback));
  if (number < SaveNumber(first) || number > SaveNumber(last))
    RefuseSave("\"" + std::string(key) + "\" " + std::to_string(number) + " is not " + what);
  return static_cast<Code>(number);
}

}  // namespace

void BoardPlayer::SetPodReward(const Effect& reward) {
  podReward = reward;
  // What the pod holds is drawn now, so that the run's saves keep it.
  podReward.ResolveRandomDrops(false);
  podRewardEmpty = podReward.IsEmpty();
}

void BoardPlayer::SaveBattle(LuaTableWriter& writer) {
  writer.WriteInt("battle_type", SaveNumber(battleType));
  writer.WriteInt("iCurrentTurn", currentTurn);
  writer.WriteInt("iTeamTurn", teamTurn);
  // A finished mission is stored as a player turn; its result makes the load end it again.
  writer.WriteInt("iState", SaveNumber(phase == kOver || phase == kClosed ? kPlayerTurn : phase));
  writer.WriteString("sMission", missionId);
  writer.WriteInt("iMissionType", SaveNumber(missionKind));
  writer.WriteString("sBriefingMessage", briefingMessage);
  writer.WriteValue("podReward", podReward.ToLuaText());
  writer.WriteBool("secret", secret != 0);
  writer.WriteBool("spawn_needed", spawnNeeded);
  writer.WriteInt("env_time", kEnvironmentPlanned);
  writer.WriteInt("actions", actions);
  writer.WriteInt("iUndoTurn", undoTurns);
  runner.Save(writer);
  writer.WriteInt("victory", SaveNumber(missionResult));
  writer.WriteIntList("undo_pawns", undoPawns);
  if (IsNextPhase()) writer.WriteInt("next_phase", nextPhaseSeed);
  writer.NewLine();
  writer.NewLine();
  writer.OpenTable("map_data");
  board->WriteState(writer, true);
  writer.CloseTable();
  writer.NewLine();
  writer.NewLine();
}

bool BoardPlayer::IsMissionName(const std::string& id) {
  // A mission object names itself: Mission_Kill.ID is "Mission_Kill". Any other global (a
  // library, the board, a unit type) is not one.
  if (id.empty()) return true;
  const LuaTable mission(id);
  return mission.IsTable() && mission.Get<std::string>("ID", std::string()) == id;
}

void BoardPlayer::LoadBattle(const LuaTable& table) {
  // A save is outside input: what the controller cannot hold refuses the whole save before
  // anything changes (a wrong-typed value throws from the reads below).
  if (!table.IsTable()) RefuseSave("the battle is not a table");
  if (!table.GetTable("map_data").IsTable()) RefuseSave("\"map_data\" is missing or not a table");
  // A finished mission is never stored as such (its result ends it again on loading).
  const MissionPhase savedPhase =
      ReadCode(table, "iState", kPlayerTurn, kPlayerTurn, kSetup, "a phase");
  const MissionKind savedKind =
      ReadCode(table, "iMissionType", MissionKind::kOrdinary, MissionKind::kOrdinary,
               MissionKind::kTutorial, "a kind of mission");
  // Saved before the key existed: told from the battle below.
  const bool battleTypeSaved = table.GetInt("battle_type", -1) != -1;
  const BattleType savedBattleType =
      battleTypeSaved ? ReadCode(table, "battle_type", BattleType::kOrdinary, BattleType::kOrdinary,
                                 BattleType::kFinalCaveStage, "a kind of battle")
                      : BattleType::kOrdinary;
  const MissionResult savedResult =
      ReadCode(table, "victory", kRunning, MissionResult::kWon, MissionResult::kLost, "a result");
  const std::string savedMission = table.GetString("sMission", std::string("Mission"));
  if (!IsMissionName(savedMission))
    RefuseSave("\"sMission\" \"" + savedMission + "\" is not a mission");
  if (table.Exists("undo_pawns") && !table.GetTable("undo_pawns").IsTable())
    RefuseSave("\"undo_pawns\" is not a list");
  const std::vector<int> savedUndo = table.GetIntList("undo_pawns");
  if (savedUndo.size() > static_cast<std::size_t>(kMaxSaveListLength))
    RefuseSave("\"undo_pawns\" has more than " + std::to_string(kMaxSaveListLength) + " entries");
  std::string refusal;
  if (!CheckBoardState(table.GetTable("map_data"), refusal)) RefuseSave("map_data: " + refusal);

  battleType = savedBattleType;
  if (!battleTypeSaved) {
    battleType = IsLavaMap()     ? BattleType::kFinalCaveStage
                 : IsNextPhase() ? BattleType::kFinalFirstStage
                                 : BattleType::kOrdinary;
  }
  currentTurn = table.GetInt("iCurrentTurn", 0);
  teamTurn = table.GetInt("iTeamTurn", 1);
  SetPhase(savedPhase);
  undoTurns = table.GetInt("iUndoTurn", 0);
  actions = table.GetInt("actions", 0);
  missionResult = savedResult;
  nextPhaseSeed = table.GetInt("next_phase", -1);
  spawnNeeded = table.GetBool("spawn_needed", false);
  environmentPlanTimer = static_cast<float>(table.GetInt("env_time", 0));
  undoPawns = savedUndo;
  if (phase == kEnemyTurn) runner.Resume();
  missionId = savedMission;
  missionKind = savedKind;
  briefingMessage = table.Exists("sBriefingMessage")
                        ? table.GetString("sBriefingMessage", std::string())
                        : GetBriefing();
  // Read strictly: a value that is no reward record is a damaged save, not an empty reward.
  SetPodReward(table.Get<Effect>("podReward", Effect()));
  secret = table.GetBool("secret", false) ? 1 : 0;

  // A loaded battle is drawn at the board's scale, as a started one is.
  board->SetUseBoardScale(true);
  if (!board->ReadState(table.GetTable("map_data"))) RefuseSave("the board refused \"map_data\"");
  board->SetTurn(currentTurn);
  runner.SetBoard(board);
  runner.Load(table);
  voiceBox.SetPawnHolder(board);
  resultsScreen.SetPawns(board->GetTeamPawns(TEAM_MECH));
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, board);
  envWarning.SetEnvironment(CallLuaMethod<std::string>(gActiveLua, missionId, "GetEnvironment"));

  tileHighlightFade = 0.5f;
  boardFade = 0.0f;
  endTurnGlow = 1.0f;

  if (missionResult == kRunning) {
    if (phase != kSetup) board->PlayBoardTransition(true);
  } else {
    CallLuaMethod<void>(gActiveLua, missionId, "MissionEnd");
    if (IsNextPhase()) {
      ChangeTurn(kOver);
      bannerTimer.Start(0.0f);
      bannerKey.clear();
    } else {
      FillResults();
      SetPhase(kClosed);
      resultsScreen.Reopen();
      board->RemoveHostileUnits();
    }
  }

  for (Pawn* unit : board->GetPawnList())
    if (unit->IsMech()) unit->SetTurnShieldReady(teamTurn == TEAM_PLAYER);
}
