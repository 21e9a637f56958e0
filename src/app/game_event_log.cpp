#include "app/game_event_log.h"

#include <cstdio>
#include <map>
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
  LastAction action;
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

void GameEventLog::AddNamedCount(const std::string& name, int amount) {
  if (!gLog.paused) gLog.namedCounts[name] += amount;
}

int GameEventLog::GetNamedCount(const std::string& name) {
  auto it = gLog.namedCounts.find(name);
  return it == gLog.namedCounts.end() ? 0 : it->second;
}

void GameEventLog::ResetNamedCount(const std::string& name) { gLog.namedCounts[name] = 0; }

void GameEventLog::SetLastAction(const LastAction& action) {
  const LastAction& a = gLog.action;
  if (a.pawn == action.pawn && a.team == action.team && a.action == action.action &&
      a.origin == action.origin && a.type == action.type && a.turn == action.turn &&
      a.target == action.target)
    return;
  gLog.action = action;
  gLog.lastAction = ActionTally{};
}

bool GameEventLog::HasLastAction() { return gLog.action.pawn != -1 || !gLog.action.action.empty(); }

LastAction GameEventLog::GetLastAction() { return gLog.action; }

int GameEventLog::GetLastActionPawn() { return gLog.action.pawn; }

int GameEventLog::GetLastActionTeam() { return gLog.action.team; }

void GameEventLog::SetActionFlag() { gLog.action.flags |= 1; }

void GameEventLog::ResetLastAction() { gLog.action = LastAction{}; }

void GameEventLog::Reset() { gLog = EventLogState{}; }
