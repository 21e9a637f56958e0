#pragma once
// What the board and its tiles ask of the layers above them: tutorial tips, voice events,
// achievement progress and trackers, and quest progress. The defaults do nothing and answer 0;
// the game installs its own links once, tests install a recording one and reset it.

#include <string>

#include "app/point.h"

class BoardLinks {
 public:
  virtual ~BoardLinks() = default;

  // A tutorial tip shown once per profile at a board point.
  virtual void ShowTutorialTip(const std::string& /*key*/, Point /*at*/, bool /*force*/) {}
  // A voice event with up to two units (-1: none) and an extra value (-1: none).
  virtual void TriggerVoiceEvent(const std::string& /*event*/, int /*id1*/, int /*id2*/,
                                 int /*extra*/) {}
  // The current profile's achievement progress.
  virtual void AddAchievementProgress(const std::string& /*id*/, int /*amount*/) {}
  // The current profile's achievement trackers.
  virtual void ResetTracker(const std::string& /*id*/) {}
  virtual void AddTrackerCount(const std::string& /*id*/, int /*n*/) {}
  virtual int GetTracker(const std::string& /*id*/) const { return 0; }
  // Progress of a quest when it is the current one.
  virtual void AddQuestProgress(int /*quest*/, int /*amount*/) {}
};

// The installed links; never null (the do-nothing links when none is installed).
BoardLinks& GetBoardLinks();
// Installs links that outlive their use; null goes back to the do-nothing links.
void SetBoardLinks(BoardLinks* links);
