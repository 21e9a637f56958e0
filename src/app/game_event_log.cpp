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
  bool hasAction = false;
  LastAction action;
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

void GameEventLog::SetLastAction(const LastAction& a) {
  if (gLog.hasAction) {
    const LastAction& old = gLog.action;
    if (a.pawnId == -1 && old.pawnId != -1) return;
    if (a.pawnId == old.pawnId && a.team == old.team && a.turn == old.turn && a.text == old.text)
      return;
  }
  gLog.action = a;
  gLog.hasAction = true;
  gLog.lastAction = ActionTally{};
}

bool GameEventLog::HasLastAction() { return gLog.hasAction; }

LastAction GameEventLog::GetLastAction() { return gLog.action; }

int GameEventLog::GetLastActionPawn() { return gLog.action.pawnId; }

int GameEventLog::GetLastActionTeam() { return gLog.action.team; }

void GameEventLog::SetActionFlag() { gLog.action.damaged = true; }

void GameEventLog::RaiseLastActionEvent(int) { ++gLog.raisedActions; }

int GameEventLog::GetRaisedLastActionCount() { return gLog.raisedActions; }

void GameEventLog::ResetLastAction() {
  gLog.action = LastAction{};
  gLog.hasAction = false;
}
