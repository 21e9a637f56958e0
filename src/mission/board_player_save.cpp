// A mission's battle state in the run save: the controller's keys and its board with the units.
//
// Stand-in: the rewards-and-battle-state issue builds this file (every key, the enemy turn
// runner's state, the pod reward, the reload of a finished mission); until then the least form
// writes and reads the phase, the turn, the result and the board, enough to go on with a
// battle from a save.

#include "board/board.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "mission/board_player.h"
#include "script/lua_env.h"
#include "script/lua_table.h"

void BoardPlayer::SaveBattle(LuaTableWriter& writer) {
  writer.WriteInt("battle_type", battle_type);
  writer.WriteInt("iCurrentTurn", iCurrentTurn);
  writer.WriteInt("iTeamTurn", iTeamTurn);
  writer.WriteInt("iState", iState == kOver || iState == kClosed ? kPlayerTurn : iState);
  writer.WriteString("sMission", sMission);
  writer.WriteInt("iMissionType", iMissionType);
  writer.WriteInt("actions", actions);
  writer.WriteInt("iUndoTurn", iUndoTurn);
  writer.WriteInt("victory", victory);
  writer.NewLine();
  writer.NewLine();
  writer.OpenTable("map_data");
  board->WriteState(writer, true);
  writer.CloseTable();
  writer.NewLine();
  writer.NewLine();
}

void BoardPlayer::LoadBattle(const LuaTable& table) {
  battle_type = table.GetInt("battle_type", 0);
  iCurrentTurn = table.GetInt("iCurrentTurn", 0);
  iTeamTurn = table.GetInt("iTeamTurn", 1);
  iState = table.GetInt("iState", kPlayerTurn);
  sMission = table.GetString("sMission", std::string());
  iMissionType = table.GetInt("iMissionType", 0);
  actions = table.GetInt("actions", 0);
  iUndoTurn = table.GetInt("iUndoTurn", 0);
  victory = table.GetInt("victory", kRunning);
  board->ReadState(table.GetTable("map_data"));
  board->SetUseBoardScale(true);
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, board);
  runner.SetBoard(board);
  voiceBox.SetPawnHolder(board);
  if (iState == kEnemyTurn) runner.Resume();
  if (gridBar == nullptr) gridBar = &ownGridBar;
  UpdateDeployZone();
  ResetFade();
  if (victory != kRunning) FillResults();
}
