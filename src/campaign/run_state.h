#pragma once
// The pieces of the live run that stand outside its campaign map. A run save is read into a new
// campaign map, but the read sets these as it goes: the run's settings, the game-event log's
// counters (the experience a battle still owes) and its last action, and the globals of the game's
// environment (the blocks the save copied in and what the scripts built from them). A refused read
// puts them back, with the links the live run had: the campaign's reward receiver, the bar that
// building grid-defence rolls use, and the squad whose passives and weapon previews count.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "board/corporation.h"
#include "script/save_globals.h"

class EffectApplier;
class GameMap;
class PowerBar;

class LiveRunState {
 public:
  // Takes the pieces as they stand.
  LiveRunState();
  LiveRunState(const LiveRunState&) = delete;
  LiveRunState& operator=(const LiveRunState&) = delete;
  // Puts them back after a refused read; `live` is the run that goes on (null: none).
  void Restore(GameMap* live);

 private:
  // The run's settings that were set; the others were not.
  std::map<std::string, int> settings_;
  std::map<std::string, int> eventCounts_;
  GameEventLog::SavedLastAction lastAction_;
  std::vector<std::string> previewClasses_;
  std::vector<std::string> previewTypes_;
  EffectApplier* applier_ = nullptr;
  PowerBar* gridBar_ = nullptr;
  GlobalsSnapshot globals_;
};
