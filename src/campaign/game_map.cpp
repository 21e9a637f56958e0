#include "campaign/game_map.h"

#include <algorithm>

#include "app/game_event_log.h"
#include "battle_ui/voice_box.h"
#include "board/tip_link.h"
#include "core/random.h"
#include "mission/board_player.h"
#include "sound/sound.h"
#include "units/pawn.h"

int GameMap::GetSector() const { return sector <= 0 ? 1 : std::min(sector + 1, 4); }

int GameMap::GetTeamTurn() const {
  return missionPlayer ? missionPlayer->GetTeamTurn() : TEAM_NONE;
}

bool GameMap::IsIslandUnlocked(int island) const {
  return island >= 0 && island < static_cast<int>(unlockedIslands.size()) &&
         unlockedIslands[static_cast<std::size_t>(island)];
}

int GameMap::GetTurnCount() const { return missionPlayer ? missionPlayer->GetTurnCount() : 0; }

ValueBar GameMap::GetPower() { return power; }

void GameMap::AddObjective(const std::string& text, const std::string& param1,
                           const std::string& param2, int type, int rep, int potential,
                           int category) {
  if (missionPlayer)
    missionPlayer->AddObjectiveLine(text, param1, param2, type, rep, potential, category);
}

void GameMap::AddNote(const std::string& text) {
  if (missionPlayer) missionPlayer->AddNote(text);
}

void GameMap::AddVoicePopup(const VoicePopup& popup) { QueueVoicePopup(popup); }

bool GameMap::IsVoicePopup() const {
  return missionPlayer ? missionPlayer->IsVoicePopup() : IsVoiceQueued();
}

void GameMap::AddTip(const std::string& key, Point at) {
  if (missionPlayer)
    missionPlayer->QueueTip(key, at);
  else
    tips.push_back({key, at, false, false});
}

bool GameMap::IsTip() const {
  return !tips.empty() || (missionPlayer && missionPlayer->HasPendingTips());
}

void GameMap::ClearTips() {
  if (missionPlayer) missionPlayer->CloseAllTips();
  tips.clear();
}

void GameMap::CloseTipsAt(Point at) {
  if (missionPlayer) missionPlayer->CloseTipsAt(at);
  tips.erase(
      std::remove_if(tips.begin(), tips.end(), [&](const MapTip& tip) { return tip.at == at; }),
      tips.end());
}

void GameMap::AddTutorial(const std::string& key, Point at) {
  EngineLink<TipLink>::Get().ShowTutorialTip(key, at, false);
}

void GameMap::AddPermaTip(const std::string& key, Point at) {
  if (missionPlayer) missionPlayer->QueuePermanentTip(key, at);
}

void GameMap::AddVerticalInterfaceTip(const std::string& key, Point at, bool flag) {
  if (missionPlayer)
    missionPlayer->ShowTutorialTip(key, at, 1, flag ? 1 : 0);
  else
    tips.push_back({key, at, true, true});
}

void GameMap::AddInterfaceTip(const std::string& key, Point at, bool flag) {
  if (missionPlayer)
    missionPlayer->ShowTutorialTip(key, at, 2, flag ? 1 : 0);
  else
    tips.push_back({key, at, false, true});
}

void GameMap::BlockNextTurn() {
  if (missionPlayer) missionPlayer->BlockNextTurn();
}

Pawn* GameMap::GetRandomVoice() const {
  if (squad.pawns.empty()) return nullptr;
  return squad.pawns[static_cast<std::size_t>(random_int(static_cast<int>(squad.pawns.size())))];
}

int GameMap::GetAnotherVoice(int first, int second) const {
  std::vector<int> others;
  for (const Pawn* pawn : squad.pawns)
    if (pawn->GetId() != first && pawn->GetId() != second) others.push_back(pawn->GetId());
  if (others.empty()) return -1;
  return others[static_cast<std::size_t>(random_int(static_cast<int>(others.size())))];
}

void GameMap::ModifyPowerGrid(int amount) {
  if (MissionTakesPowerChanges()) power.ChangePower(amount, false);
}

Pawn* GameMap::GetPawn(int id) const {
  for (Pawn* pawn : squad.pawns)
    if (pawn->GetId() == id) return pawn;
  return nullptr;
}

bool GameMap::IsEvent(int id) const { return GameEventLog::IsEvent(id); }

int GameMap::GetEventCount(int id) const { return GameEventLog::GetEventCount(id); }

bool GameMap::IsMechClass(const std::string& className) const {
  return std::any_of(squad.pawns.begin(), squad.pawns.end(), [&](const Pawn* pawn) {
    return pawn->IsMech() && pawn->GetClass() == className;
  });
}

void GameMap::TriggerSound(const std::string& event) { PlaySound(event, "", 0); }

void GameMap::RemoveItem(const std::string& id) {
  auto it = std::find(inventory.begin(), inventory.end(), id);
  if (it != inventory.end()) inventory.erase(it);
}

std::string GameMap::GetItems() const {
  std::string text;
  for (const std::string& id : inventory)
    if (!id.empty()) text += id + ",";
  return text;
}

void GameMap::StartNewGame(const Squad& chosen) {
  squad = chosen;
  // A new run may play every map again.
  BoardPlayer::UsedMaps().clear();
}

std::string GameMap::GetSaveText() { return "GameData = {}\n"; }
