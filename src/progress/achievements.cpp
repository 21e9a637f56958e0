/*
 * Forwards the battle's counting to the current profile, with a guard that keeps a weapon tip's
 * preview from touching trackers. Progress goes through the profile link instead of the record.
 */
#include "progress/achievements.h"

#include "core/engine_link.h"
#include "progress/profiles.h"
#include "progress/statistics.h"

void AddAchievementProgress(const std::string& id, int amount, bool set) {
  EngineLink<ProfileLink>::Get().AddAchievementProgress(id, amount, set);
}

void ResetTracker(const std::string& id) {
  if (!TipPreviewActive) GetCurrentAchievements().ResetTracker(id);
}

void AddTrackerCount(const std::string& id, int n) {
  if (!TipPreviewActive) GetCurrentAchievements().AddTrackerCount(id, n);
}

int GetTracker(const std::string& id) { return GetCurrentAchievements().GetTracker(id); }

// The record applies no checks to this call, so the preview guard here is the only one.
void UpdateTracker(const std::string& id, int value, bool set) {
  if (!TipPreviewActive) GetCurrentAchievements().UpdateTracker(id, value, set);
}

// Returns a copy sorted by id, which later counting does not change.
std::map<std::string, int> GetTrackers() {
  const auto& trackers = GetCurrentAchievements().GetTrackers();
  return {trackers.begin(), trackers.end()};
}
