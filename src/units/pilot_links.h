#pragma once
// What pilots reach above the battle model: the developer console, the current profile's
// achievements and the campaign's current corporation. The program installs links that forward
// to those subsystems (EngineLink<PilotLinks>); until then, and in tests that install none, the
// defaults answer: console lines and achievement progress go nowhere, and there is no current
// corporation.

#include <string>

// The part of the current corporation's record that pilots read.
struct PilotCorporation {
  std::string ceoPilot;  // the CEO's pilot id
  int sector = -1;       // the campaign sector of its island: 0 to 3, 4 final; -1 none
};

class PilotLinks {
 public:
  virtual ~PilotLinks() = default;
  virtual void ConsoleLog(const std::string& /*text*/) {}
  // The current profile's progress on an achievement.
  virtual void AddAchievementProgress(const std::string& /*id*/, int /*amount*/, int /*extra*/) {}
  virtual PilotCorporation GetCurrentCorporation() { return {}; }
};
