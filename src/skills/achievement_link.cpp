/*
 * Keeps achievement progress in a map by id, adding an entry at 0 on first use.
 */
#include "skills/achievement_link.h"

void AchievementLink::ResetTracker(const std::string& id) { trackers[id] = 0; }

void AchievementLink::AddAchievementProgress(const std::string& id, int amount, int) {
  trackers[id] += amount;
}

// Unlike operator[], find adds no entry for an unknown id.
int AchievementLink::GetTracker(const std::string& id) const {
  const auto it = trackers.find(id);
  return it == trackers.end() ? 0 : it->second;
}
