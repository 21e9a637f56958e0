#pragma once
// What the battle model (board, tiles, units, pilots and weapons) asks of the layers above it:
// tutorial tips and voice events of the battle interface, the current profile's achievements
// and quests, the gamepad's rumble, the developer console and the campaign's current
// corporation. The program installs one implementation (EngineLink<BoardLinks>) in
// InstallEngineLinks; until the subsystems above exist, and in tests that install none, the
// defaults do nothing and answer with no corporation. The default keeps achievement trackers
// itself so that what a weapon or a tile counted can be read back.

#include <map>
#include <string>
#include <vector>

#include "core/engine_link.h"
#include "core/point.h"

// The current corporation's record: its CEO pilot id (seated in units of type "Corporate"),
// the campaign sector its island was entered in (0 to 3, 4 final; -1 none), its music, and the
// names the scripts read (the corporation, its CEO, the CEO's voice personality and the name
// its radio lines go by). Copied whole.
struct Corporation {
  std::string name;
  std::string ceo_personality;
  std::string ceo_name;
  std::string bark_name;
  std::string ceoPilot;
  int sector = -1;
  std::vector<std::string> mapMusic;
  std::vector<std::string> music;
};

class BoardLinks {
 public:
  virtual ~BoardLinks() = default;

  // A tutorial tip at a board point, once per profile unless forced.
  virtual void ShowTutorialTip(const std::string& /*key*/, Point /*at*/, bool /*force*/) {}
  // The tip counts as seen without being shown.
  virtual void MarkTutorialSeen(const std::string& /*key*/) {}
  // Closes the tips shown at a board point.
  virtual void CloseTipsAt(Point /*at*/) {}
  // A voice event with up to two units (-1: none) and an extra value (-1: none).
  virtual void TriggerVoiceEvent(const std::string& /*event*/, int /*id1*/, int /*id2*/,
                                 int /*extra*/) {}
  // The gamepad's rumble pattern of a named event ("shield_down", "webbed").
  virtual void RumbleForEvent(const std::string& /*event*/) {}
  // A line on the developer console.
  virtual void ConsoleLog(const std::string& /*text*/) {}
  virtual Corporation GetCurrentCorporation() { return {}; }

  // The current profile's achievement progress; `extra` is handed on to the profile. The
  // default adds it to the tracker of that id.
  virtual void AddAchievementProgress(const std::string& id, int amount, int extra = 0);
  // The achievement's tracker back to 0, advanced, read.
  virtual void ResetTracker(const std::string& id);
  virtual void AddTrackerCount(const std::string& id, int n);
  virtual int GetTracker(const std::string& id) const;
  // A unit's death in the current profile's lifetime statistics (kind 4 a mech, 6 an enemy),
  // with the killer's id and side word ("Enemy", "Neutral", "Ally").
  virtual void RecordUnitDeath(int /*kind*/, const std::string& /*type*/, int /*killer*/,
                               const std::string& /*side*/) {}
  // Progress of a quest when it is the current one.
  virtual void AddQuestProgress(int /*quest*/, int /*amount*/) {}

  // Every tracker the default recorded, by id.
  const std::map<std::string, int>& GetTrackers() const { return trackers; }
  void ClearTrackers() { trackers.clear(); }

 private:
  std::map<std::string, int> trackers;
};

inline BoardLinks& GetBoardLinks() { return EngineLink<BoardLinks>::Get(); }
