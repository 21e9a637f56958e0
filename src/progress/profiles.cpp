#include "progress/profiles.h"

#include <algorithm>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/save_flush.h"

namespace {
Profile& SessionProfile() {
  static Profile session("");
  return session;
}
}  // namespace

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
  if (!profile) return;
  profile->achievements_.insert(id);
  profile->achievementRecord_.RecordUnlock(id, 1);
  profile->Save();
}

void Profile::AddAchievementProgress(const std::string& id, int amount, bool set) {
  if (achievementRecord_.AddProgress(id, amount, set)) Save();
}

AchievementRecord& GetCurrentAchievements() { return GetTutorialProfile().GetAchievements(); }

bool Profile::IsTutorialSeen(const std::string& key) const {
  return hideTutorials_ ||
         std::find(seenTutorials_.begin(), seenTutorials_.end(), key) != seenTutorials_.end();
}

void Profile::MarkTutorialSeen(const std::string& key) {
  if (IsTutorialSeen(key)) return;
  seenTutorials_.push_back(key);
  Save();
}

void Profile::SetHideTutorials(bool hide) {
  hideTutorials_ = hide;
  Save();
}

Profile& GetTutorialProfile() {
  Profile* current = GetProfile("");
  return current ? *current : SessionProfile();
}

void ResetSessionTutorials() { SessionProfile() = Profile(""); }

bool IsTutorialSeen(const std::string& key) { return GetTutorialProfile().IsTutorialSeen(key); }

void MarkTutorialSeen(const std::string& key) { GetTutorialProfile().MarkTutorialSeen(key); }
