#pragma once
// The achievement trackers of the current profile as a weapon launch reaches them: a tracker
// reset on the profile's achievement record, and progress added on the profile. The profiles
// live above the battle model; they implement this and install it (EngineLink<AchievementLink>).
// Until they do, the default link keeps the tracker values itself so that they can be read back.

#include <map>
#include <string>

class AchievementLink {
 public:
  virtual ~AchievementLink() = default;
  // The tracker of the achievement back to 0.
  virtual void ResetTracker(const std::string& id);
  // `amount` more on the achievement's tracker; `flag` is handed on to the profile.
  virtual void AddAchievementProgress(const std::string& id, int amount, int flag);

  // What the default link recorded: every tracker reset or advanced, by id.
  const std::map<std::string, int>& GetTrackers() const { return trackers; }
  int GetTracker(const std::string& id) const;
  void ClearTrackers() { trackers.clear(); }

 private:
  std::map<std::string, int> trackers;
};
