/*
 * Keeps the session's own list of seen tutorials, and forwards the free functions for
 * achievements, statistics and tutorials to whichever ProfileLink the engine link holds.
 */
#include "progress/profiles.h"

#include <algorithm>

#include "core/engine_link.h"

bool SessionProgress::IsTutorialSeen(const std::string& key) const {
  return hideTutorials_ ||
         std::find(seenTutorials_.begin(), seenTutorials_.end(), key) != seenTutorials_.end();
}

void SessionProgress::MarkTutorialSeen(const std::string& key) {
  // Hidden tutorials count as seen, so a key marked while they are hidden is not added to the
  // list.
  if (!IsTutorialSeen(key)) seenTutorials_.push_back(key);
}

SessionProgress& GetSessionProgress() {
  static SessionProgress session;
  return session;
}

AchievementRecord& GetCurrentAchievements() {
  return EngineLink<ProfileLink>::Get().GetAchievements();
}

StatTracker& GetCurrentStatistics() { return EngineLink<ProfileLink>::Get().GetStatTracker(); }

bool IsTutorialSeen(const std::string& key) {
  return EngineLink<ProfileLink>::Get().IsTutorialSeen(key);
}

void MarkTutorialSeen(const std::string& key) {
  EngineLink<ProfileLink>::Get().MarkTutorialSeen(key);
}
