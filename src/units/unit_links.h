#pragma once
// What units ask of the layers above the battle model: tutorial tips and voice lines of the
// battle interface, and achievement progress of the current profile. The executable installs
// the real services once they exist; until then, and in tests that install nothing, every
// call does nothing. Tests install a recording fake and remove it.

#include <string>

#include "core/point.h"

class UnitLinks {
 public:
  virtual ~UnitLinks() = default;
  // Shows the tip once per profile at a board point (always when forced).
  virtual void ShowTutorialTip(const std::string& /*key*/, Point /*location*/, bool /*force*/) {}
  // The scripts' voice event of that id for up to two units (-1: none).
  virtual void TriggerVoiceEvent(const std::string& /*event*/, int /*unit*/, int /*unit2*/,
                                 int /*extra*/) {}
  // Adds to the achievement's progress in the current profile.
  virtual void AddAchievementProgress(const std::string& /*id*/, int /*amount*/) {}
};

// Null puts the do-nothing links back.
void SetUnitLinks(UnitLinks* links);
UnitLinks& GetUnitLinks();

void ShowTutorialTip(const std::string& key, Point location, bool force);
void TriggerVoiceEvent(const std::string& event, int unit, int unit2, int extra);
void AddAchievementProgress(const std::string& id, int amount);
