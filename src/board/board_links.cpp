/*
 * Keeps the default achievement trackers as counts by id; an unknown id starts at 0, and reading
 * it adds no entry.
 */
#include "board/board_links.h"

void BoardLinks::AddAchievementProgress(const std::string& id, int amount, int) {
  trackers[id] += amount;
}

void BoardLinks::ResetTracker(const std::string& id) { trackers[id] = 0; }

void BoardLinks::AddTrackerCount(const std::string& id, int n) { trackers[id] += n; }

int BoardLinks::GetTracker(const std::string& id) const {
  const auto it = trackers.find(id);
  return it == trackers.end() ? 0 : it->second;
}
