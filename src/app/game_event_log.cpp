#include "app/game_event_log.h"

#include <algorithm>
#include <climits>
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
  int raisedActions = 0;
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
  if (gLog.paused) return;
  // A counter stops at the ends of the int range instead of wrapping.
  int& count = gLog.namedCounts[name];
  const long long sum = static_cast<long long>(count) + amount;
  count = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int GameEventLog::GetNamedCount(const std::string& name) {
  const auto it = gLog.namedCounts.find(name);
  return it == gLog.namedCounts.end() ? 0 : it->second;
}

void GameEventLog::ResetNamedCount(const std::string& name) { gLog.namedCounts[name] = 0; }

void GameEventLog::SetLastAction(const LastAction& action) {
  const LastAction& stored = gLog.record;
  // A record without a unit never replaces one with a unit; a repeat of the same unit, team
  // and weapon keeps the stored record and its tallies counting.
  if (action.pawn == -1 && stored.pawn != -1) return;
  if (action.pawn == stored.pawn && action.team == stored.team && action.action == stored.action)
    return;
  gLog.record = action;
  gLog.lastAction = ActionTally{};
}

bool GameEventLog::HasLastAction() { return gLog.record.pawn != -1; }

LastAction GameEventLog::GetLastAction() { return gLog.record; }

int GameEventLog::GetLastActionPawn() { return gLog.record.pawn; }

int GameEventLog::GetLastActionTeam() { return gLog.record.team; }

void GameEventLog::SetActionFlag() { gLog.record.flags |= LastAction::kHurtFlag; }

void GameEventLog::RaiseLastActionEvent(int) { ++gLog.raisedActions; }

int GameEventLog::GetRaisedLastActionCount() { return gLog.raisedActions; }

// Turn, target, flags and the tallies stay until the next record replaces them.
void GameEventLog::ResetLastAction() {
  gLog.record.pawn = -1;
  gLog.record.team = -1;
  gLog.record.action.clear();
  gLog.record.origin = Point(-1, -1);
}
