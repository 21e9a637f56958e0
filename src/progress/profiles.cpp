#include "progress/profiles.h"

#include "app/save_cache.h"

void Profile::FlushBufferedSaves(Profile* /*profile*/, int /*flag*/) {
  // Stand-in: profiles buffer no saves until the profile issue; the flush request is what a quit
  // needs.
  RequestSaveFlush();
}

void LoadAllProfiles() {}

Profile* GetProfile(const std::string& /*name*/) { return nullptr; }

void Profile::ClearTutorials(Profile* profile) {
  if (profile) profile->seenTutorials_.clear();
}

void Profile::SetUnlockAll(Profile* profile, bool on) {
  if (profile) profile->unlockAll_ = on;
}

void Profile::UnlockAllPilots(Profile* profile) {
  if (profile) profile->allPilotsUnlocked_ = true;
}

void Profile::UnlockAllAchievements(Profile* profile) {
  if (profile) profile->allAchievements_ = true;
}

void Profile::MarkAchievementUnlocked(Profile* profile, const std::string& id) {
  if (profile) profile->achievements_.insert(id);
}
