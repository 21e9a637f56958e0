#include "app/game_event_log.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// What the current last action has caused so far: how often each event was added since the
// action was stored, and the value of each event's latest addition.
struct ActionTally {
  std::vector<int> totals = std::vector<int>(GameEventLog::kEventCount, 0);
  std::map<int, int> lastValues;
};

struct EventLogState {
  std::vector<int> readCounts = std::vector<int>(GameEventLog::kEventCount, 0);
  std::vector<int> writeCounts = std::vector<int>(GameEventLog::kEventCount, 0);
  bool paused = false;
  ActionTally lastAction;
  std::map<std::string, int> namedCounts;
  LastAction record;
};

EventLogState gLog;

bool IsValidId(int id) { return id >= 0 && id < GameEventLog::kEventCount; }

}  // namespace

void GameEventLog::AddEvent(int id, int value) {
  if (gLog.paused) return;
  if (!IsValidId(id)) {
    std::fputs("Error: Tried to add invalid event id", stdout);
    return;
  }
  gLog.writeCounts[id] += 1;
  gLog.lastAction.totals[id] += 1;
  gLog.lastAction.lastValues[id] = value;
}

bool GameEventLog::IsEvent(int id) {
  if (!IsValidId(id)) {
    std::fputs("Error: Tried to retrieve invalid event id", stdout);
    return false;
  }
  return gLog.readCounts[id] != 0;
}

int GameEventLog::GetEventCount(int id) {
  if (!IsValidId(id)) {
    std::fputs("Error: Tried to retrieve invalid event id", stdout);
    return 0;
  }
  return gLog.readCounts[id];
}

void GameEventLog::EndFrame() {
  gLog.readCounts = gLog.writeCounts;
  gLog.writeCounts.assign(kEventCount, 0);
}

void GameEventLog::TogglePause() { gLog.paused = !gLog.paused; }

bool GameEventLog::IsPaused() { return gLog.paused; }

void GameEventLog::Reset() { gLog = EventLogState{}; }

void GameEventLog::AddNamedCount(const std::string& name, int amount) {
  if (!gLog.paused) gLog.namedCounts[name] += amount;
}

int GameEventLog::GetNamedCount(const std::string& name) {
  const auto it = gLog.namedCounts.find(name);
  return it == gLog.namedCounts.end() ? 0 : it->second;
}

void GameEventLog::ResetNamedCount(const std::string& name) { gLog.namedCounts[name] = 0; }

void GameEventLog::SetLastAction(const LastAction& action) {
  if (action == gLog.record) return;
  gLog.record = action;
  gLog.lastAction = ActionTally{};
}

bool GameEventLog::HasLastAction() { return gLog.record.pawn >= 0 || !gLog.record.action.empty(); }

LastAction GameEventLog::GetLastAction() { return gLog.record; }

int GameEventLog::GetLastActionPawn() { return gLog.record.pawn; }

int GameEventLog::GetLastActionTeam() { return gLog.record.team; }

void GameEventLog::SetActionFlag() { gLog.record.flags |= LastAction::kHurtFlag; }

void GameEventLog::ResetLastAction() {
  gLog.record = LastAction{};
  gLog.lastAction = ActionTally{};
}
