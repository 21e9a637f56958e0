#pragma once
// What the board's tiles ask of the layers above the battle model: tutorial tips and voice
// events of the battle interface, achievement progress of the current profile and the
// controller's rumble. The game installs its implementation once; while none is installed
// every call does nothing. Tests install a recording one.

#include <string>

#include "core/point.h"

class BoardLinks {
 public:
  virtual ~BoardLinks() = default;

  // A tip shown once per profile at a board point.
  virtual void ShowTutorialTip(const std::string&, Point, bool) {}
  // Closes the tips shown at a board point.
  virtual void CloseTipsAt(Point) {}
  // Event name, unit ids (-1 for none) and an extra value (-1 for none).
  virtual void TriggerVoiceEvent(const std::string&, int, int, int) {}
  // On the current profile: achievement id, amount and the extra flag.
  virtual void AddAchievementProgress(const std::string&, int, int) {}
  // Rumbles the controller for a named event ("shield_down", "webbed").
  virtual void RumbleForEvent(const std::string&) {}
};

// Null puts back the default, which does nothing.
void SetBoardLinks(BoardLinks* links);
BoardLinks& GetBoardLinks();
