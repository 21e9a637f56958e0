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
  LastActionRecord lastRecord;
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

void GameEventLog::SetLastAction(const LastActionRecord& record) {
  const LastActionRecord& stored = gLog.lastRecord;
  if (record.unitId == -1 && stored.unitId != -1) return;
  if (record.unitId == stored.unitId && record.team == stored.team && record.text == stored.text)
    return;
  gLog.lastRecord = record;
  gLog.lastAction = ActionTally{};
}

LastActionRecord GameEventLog::GetLastAction() { return gLog.lastRecord; }

bool GameEventLog::HasLastAction() { return gLog.lastRecord.unitId != -1; }

void GameEventLog::ResetLastAction() {
  gLog.lastRecord.unitId = -1;
  gLog.lastRecord.team = -1;
  gLog.lastRecord.text.clear();
  gLog.lastRecord.point = Point(-1, -1);
}
