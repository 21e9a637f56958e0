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

}  // namespace

void BoardPlayer::SetPodReward(const Effect& reward) {
  podReward = reward;
  podRewardEmpty = podReward.IsEmpty();
}

void BoardPlayer::SaveBattle(LuaTableWriter& writer) {
  writer.WriteInt("battle_type", battle_type);
  writer.WriteInt("iCurrentTurn", iCurrentTurn);
  writer.WriteInt("iTeamTurn", iTeamTurn);
  // A finished mission is stored as a player turn; its result makes the load end it again.
  writer.WriteInt("iState", iState == kOver || iState == kClosed ? kPlayerTurn : iState);
  writer.WriteString("sMission", sMission);
  writer.WriteInt("iMissionType", iMissionType);
  writer.WriteString("sBriefingMessage", sBriefingMessage);
  writer.WriteValue("podReward", podReward.ToLuaText());
  writer.WriteBool("secret", secret != 0);
  writer.WriteBool("spawn_needed", spawnNeeded);
  writer.WriteInt("env_time", kEnvironmentPlanned);
  writer.WriteInt("actions", actions);
  writer.WriteInt("iUndoTurn", iUndoTurn);
  runner.Save(writer);
  writer.WriteInt("victory", victory);
  writer.WriteIntList("undo_pawns", undo_pawns);
  if (IsNextPhase()) writer.WriteInt("next_phase", next_phase);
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
  const int savedState = table.GetInt("iState", kPlayerTurn);
  if (savedState != kPlayerTurn && savedState != kEnemyPhase && savedState != kEnemyTurn &&
      savedState != kDeployment && savedState != kSetup)
    RefuseSave("\"iState\" " + std::to_string(savedState) + " is not a phase");
  const int savedResult = table.GetInt("victory", kRunning);
  if (savedResult != kRunning && savedResult != kWon && savedResult != kLost)
    RefuseSave("\"victory\" " + std::to_string(savedResult) + " is not a result");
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

  battle_type = table.GetInt("battle_type", -1);
  if (battle_type == -1) {
    // Saved before the key existed.
    battle_type = IsLavaMap() ? 3 : IsNextPhase() ? 2 : 0;
  }
  iCurrentTurn = table.GetInt("iCurrentTurn", 0);
  iTeamTurn = table.GetInt("iTeamTurn", 1);
  iState = savedState;
  iUndoTurn = table.GetInt("iUndoTurn", 0);
  actions = table.GetInt("actions", 0);
  victory = savedResult;
  next_phase = table.GetInt("next_phase", -1);
  spawnNeeded = table.GetBool("spawn_needed", false);
  environmentPlanTimer = static_cast<float>(table.GetInt("env_time", 0));
  undo_pawns = savedUndo;
  if (iState == kEnemyTurn) runner.Resume();
  sMission = savedMission;
  iMissionType = table.GetInt("iMissionType", 0);
  sBriefingMessage = table.Exists("sBriefingMessage")
                         ? table.GetString("sBriefingMessage", std::string())
                         : GetBriefing();
  // Read strictly: a value that is no reward record is a damaged save, not an empty reward.
  SetPodReward(table.Get<Effect>("podReward", Effect()));
  secret = table.GetBool("secret", false) ? 1 : 0;
  podReward.ResolveRandomDrops(false);

  // A loaded battle is drawn at the board's scale, as a started one is.
  board->SetUseBoardScale(true);
  if (!board->ReadState(table.GetTable("map_data"))) RefuseSave("the board refused \"map_data\"");
  board->SetTurn(iCurrentTurn);
  runner.SetBoard(board);
  runner.Load(table);
  voiceBox.SetPawnHolder(board);
  resultsScreen.SetPawns(board->GetTeamPawns(TEAM_MECH));
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, board);
  envWarning.SetEnvironment(CallLuaMethod<std::string>(gActiveLua, sMission, "GetEnvironment"));

  tileHighlightFade = 0.5f;
  boardFade = 0.0f;
  endTurnGlow = 1.0f;

  if (victory == kRunning) {
    if (iState != kSetup) board->PlayBoardTransition(true);
  } else {
    CallLuaMethod<void>(gActiveLua, sMission, "MissionEnd");
    if (IsNextPhase()) {
      ChangeTurn(kOver);
      bannerTimer.Start(0.0f);
      bannerKey.clear();
    } else {
      FillResults();
      iState = kClosed;
      resultsScreen.Reopen();
      board->RemoveHostileUnits();
    }
  }

  for (Pawn* unit : board->GetPawnList())
    if (unit->IsMech()) unit->SetTurnShieldReady(iTeamTurn == TEAM_PLAYER);
}
