#pragma once
// The current profile as the layers below the profile store see it: its achievement record,
// its statistics and the tutorials it has seen. The profile store (src/profiles) owns the
// profiles and answers ProfileLink with the current one (the store's static default profile
// while none is current). Without the store (tests of the lower layers) the defaults answer a
// record of the session's own, kept in memory and never saved.

#include <string>
#include <vector>

#include "progress/achievement_record.h"
#include "progress/stat_tracker.h"

// What a session without the profile store counts in.
class SessionProgress {
 public:
  AchievementRecord& GetAchievements() { return achievements_; }
  StatTracker& GetStatTracker() { return stats_; }
  // Every tutorial counts as seen while they are hidden.
  bool IsTutorialSeen(const std::string& key) const;
  void MarkTutorialSeen(const std::string& key);
  void SetHideTutorials(bool hide) { hideTutorials_ = hide; }
  const std::vector<std::string>& SeenTutorials() const { return seenTutorials_; }

 private:
  AchievementRecord achievements_;
  StatTracker stats_;
  std::vector<std::string> seenTutorials_;
  bool hideTutorials_ = false;
};

SessionProgress& GetSessionProgress();

// The current profile. The defaults answer the session's progress.
class ProfileLink {
 public:
  virtual ~ProfileLink() = default;
  virtual AchievementRecord& GetAchievements() { return GetSessionProgress().GetAchievements(); }
  virtual StatTracker& GetStatTracker() { return GetSessionProgress().GetStatTracker(); }
  // The record's AddProgress; a profile is saved when it reports an unlock.
  virtual bool AddAchievementProgress(const std::string& id, int amount, bool set) {
    return GetSessionProgress().GetAchievements().AddProgress(id, amount, set);
  }
  virtual bool IsTutorialSeen(const std::string& key) {
    return GetSessionProgress().IsTutorialSeen(key);
  }
  // Recorded unless seen already; a profile is saved.
  virtual void MarkTutorialSeen(const std::string& key) {
    GetSessionProgress().MarkTutorialSeen(key);
  }
  virtual std::vector<std::string> SeenTutorials() { return GetSessionProgress().SeenTutorials(); }
  // Back to a fresh start (ResetProgressState): the session's progress, and the store's
  // default profile.
  virtual void Reset() { GetSessionProgress() = SessionProgress(); }
};

// The current profile's achievement record and statistics.
AchievementRecord& GetCurrentAchievements();
StatTracker& GetCurrentStatistics();
// Whether the current profile has seen the tutorial key (every key, with tutorials hidden), and
// recording it as seen.
bool IsTutorialSeen(const std::string& key);
void MarkTutorialSeen(const std::string& key);
