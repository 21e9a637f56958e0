// The mission's objectives panel and the scripts' tips, and the small answers the campaign map
// and the scripts ask of a mission: its turn, its tileset, its score.
#include <algorithm>

#include "app/settings.h"
#include "board/board.h"
#include "board/board_space.h"
#include "mission/board_player.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "ui/mouse.h"

// ---- Objectives --------------------------------------------------------------------------------

void BoardPlayer::RefreshObjectives(bool boardBusy) {
  // A board without a mission (the editor's test play, a test drive) counts no turns.
  if (editorTest || testDrive) {
    objectives.SetTurnsLeft(-1);
    return;
  }
  objectivesTimer.Update();
  if (objectivesTimer.active || boardBusy) return;
  objectives.Clear();
  CallLuaMethod<void>(gActiveLua, missionId, "BaseObjectives");
  if (!missionId.empty()) objectives.SetTurnsLeft(GetTurnLimit());
  const PodState pod = board->GetPodSpaceState();
  if (pod != PodState::kNone) {
    const int state = pod == PodState::kSecured ? 2 : pod == PodState::kDestroyed ? 1 : 0;
    objectives.AddObjective(secret != 0 ? "Secret_Objective" : "Pod_Objective", state, 3, 1, 0);
  }
  objectives.SetFinalMissionA(BoardSpace::GetTileset() == "tiles_lava");
  objectives.SetFinalMissionB(battleType == BattleType::kFinalCaveStage);
  objectives.SetBriefing(briefingMessage);
  objectivesTimer.Start(0.0f);
}

void BoardPlayer::AddObjectiveLine(const std::string& text, const std::string& param1,
                                   const std::string& param2, int type, int reputation,
                                   int potential, int category) {
  const int lost = std::clamp(potential - reputation, 0, std::max(potential, 0));
  objectives.AddObjective(text, param1, param2, type, category, potential, lost);
}

void BoardPlayer::AddNote(const std::string& text) { objectives.SetNote(text); }

bool BoardPlayer::ObjectivesMouseMove(int x, int y) {
  objectives.OnMouseMove(x, y);
  return objectives.IsOver(x, y);
}

bool BoardPlayer::ObjectivesMouseButton(int state, int button) {
  // The enemy's turns leave the panel as it is.
  if (phase == kEnemyPhase || phase == kEnemyTurn) return false;
  return objectives.OnMouseButton(state, button);
}

bool BoardPlayer::TipMouseButton(int state, int button) {
  TipBox& tip = tipQueue.front();
  if (state == 1 && button == 1 && tip.MouseClick()) return true;
  // The touch bonus tip points at the objectives panel, which answers under it.
  if (tip.GetText() == "Tutorial_CombatBonusTouch" || state != 1 || button != 1) return false;
  const Point at = gMouse.GetPosition();
  return objectives.IsOver(at.x, at.y);
}

void BoardPlayer::DrawObjectives() {
  // A test drive plays no run, so it has no play time to show.
  objectives.SetTimerHidden(testDrive || editorTest);
  // The panel draws itself through its grid-power effects.
  objectives.DrawPowerEffects();
}

void BoardPlayer::DrawObjectiveTooltips() { objectives.DrawTooltips(); }

// ---- Tips --------------------------------------------------------------------------------------

void BoardPlayer::QueueTip(const std::string& key, Point tile) {
  tipQueue.emplace_back(Point(-1, -1), key, false, tile);
  tipQueue.back().SetBoard(board);
}

void BoardPlayer::QueuePermanentTip(const std::string& key, Point tile) {
  tipQueue.emplace_back(Point(-1, -1), key, true, tile);
  if (key == "Tutorial_CombatAiming" && IsTouch()) tipQueue.back().SetArrowMode(TipArrow::Left);
  tipQueue.back().SetBoard(board);
}

void BoardPlayer::CloseTipsAt(Point tile) {
  auto closing = std::stable_partition(tipQueue.begin(), tipQueue.end(),
                                       [&](const TipBox& tip) { return tip.GetTile() != tile; });
  for (auto it = closing; it != tipQueue.end(); ++it) it->Close();
  tipQueue.erase(closing, tipQueue.end());
}

// ---- The tileset and the score -----------------------------------------------------------------

void BoardPlayer::SetTileset(const std::string& name) {
  tilesetName = name;
  BoardSpace::LoadTileset("tiles_" + name);
}

int BoardPlayer::GetRescuedScore() const {
  return missionResult == kWon ? board->GetTotalBuildingHealth() : 0;
}

int BoardPlayer::GetEnemyKillCount() const {
  return missionResult == kWon ? board->GetEnemyKills() : 0;
}
