#include "progress/achievements.h"

namespace {
std::map<std::string, int>& Trackers() {
  static std::map<std::string, int> trackers;
  return trackers;
}
}  // namespace

void AddAchievementProgress(const std::string& id, int amount, int /*extra*/) {
  Trackers()[id] += amount;
}

void ResetTracker(const std::string& id) { Trackers()[id] = 0; }

void AddTrackerCount(const std::string& id, int n) { Trackers()[id] += n; }

int GetTracker(const std::string& id) {
  const auto it = Trackers().find(id);
  return it == Trackers().end() ? 0 : it->second;
}

const std::map<std::string, int>& GetTrackers() { return Trackers(); }

void ResetAchievementTrackers() { Trackers().clear(); }
