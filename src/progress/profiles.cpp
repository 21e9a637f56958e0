#include "progress/profiles.h"

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/save_flush.h"

namespace {
bool gAchievementsSuspended = false;
}  // namespace

void SetAchievementsSuspended(bool suspended) { gAchievementsSuspended = suspended; }
bool AreAchievementsSuspended() { return gAchievementsSuspended; }

void Profile::FlushBufferedSaves(Profile* profile, int /*flag*/) {
  if (profile && !profile->bufferedSave_.empty()) {
    WriteTextFile(profile->GetCurrentProfileFolder() + "saveData.lua", profile->bufferedSave_);
    profile->bufferedSave_.clear();
  }
  RequestSaveFlush();
}

std::string Profile::GetCurrentProfileFolder() const { return GetUserFolder(); }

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

namespace {
std::set<std::string>& SeenTutorialKeys() {
  static std::set<std::string> seen;
  return seen;
}
}  // namespace

bool IsTutorialSeen(const std::string& key) { return SeenTutorialKeys().count(key) > 0; }

void MarkTutorialSeen(const std::string& key) { SeenTutorialKeys().insert(key); }

void ResetSeenTutorials() { SeenTutorialKeys().clear(); }
