#include "profiles/profile_store.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "app/file_helper.h"
#include "app/save_flush.h"
#include "app/settings.h"

namespace {

struct Store {
  Store() { profiles.max_load_factor(1.0f); }
  std::unordered_map<std::string, Profile> profiles;
  std::string current;
  std::vector<std::string> keys;
  std::vector<std::string> visibleNames;
};

Store& TheStore() {
  static Store store;
  return store;
}

// Stands for every key that is not in the store; never initialised, so never saved.
Profile& DefaultProfile() {
  static Profile fallback;
  return fallback;
}

// Every file a profile folder may hold, in the order they are removed.
constexpr const char* kProfileFiles[] = {
    "profile.lua",         "saveData.lua",          "undoSave.lua",
    "undoLastSave.lua",    "saveData.lua.old",      "profile.lua.backup",
    "saveData.lua.backup", "profile.lua.corrupted", "saveData.lua.corrupted"};

}  // namespace

Profile& GetProfile(std::string& key) {
  Store& s = TheStore();
  if (key.empty()) key = s.current;
  const auto it = s.profiles.find(key);
  return it == s.profiles.end() ? DefaultProfile() : it->second;
}

Profile& GetProfile(const std::string& key) {
  std::string copy = key;
  return GetProfile(copy);
}

bool HasCurrentProfile() { return ProfileExists(TheStore().current); }

bool ProfileExists(const std::string& key) { return TheStore().profiles.count(key) != 0; }

bool IsProfileNameTaken(const std::string& name) {
  for (const auto& [key, profile] : TheStore().profiles)
    if (profile.GetName() == name) return true;
  return false;
}

std::vector<std::string> GetProfileNames() { return TheStore().keys; }

std::vector<std::string> GetProfileVisibleNames() { return TheStore().visibleNames; }

std::string GetCurrentProfileFolder() {
  return HasCurrentProfile() ? GetProfile("").GetFolder() : "";
}

void SetCurrentProfile(const std::string& key) {
  GetProfile("").FlushBufferedSaves();
  TheStore().current = key;
  SaveSettingsWithProfile(key);
}

bool CreateProfile(const std::string& name, bool tutorials) {
  Store& s = TheStore();
  const std::string key = SanitizeProfileName(name, StoreProfileKeys());
  if (ProfileExists(key)) {
    SetCurrentProfile(key);
    return true;
  }
  Profile& profile = s.profiles[key];
  profile.InitNew(key, name, tutorials);
  const bool saved = profile.Save();
  s.keys.push_back(key);
  s.visibleNames.push_back(name);
  SetCurrentProfile(key);
  return saved;
}

bool DeleteProfile(const std::string& key) {
  Store& s = TheStore();
  const auto it = s.profiles.find(key);
  // Only a plain key's own folder is ever emptied and removed.
  if (it == s.profiles.end() || !IsProfileFolderKey(key)) return false;
  const std::string folder = it->second.GetFolder();
  for (const char* file : kProfileFiles) RemoveFile(folder + file, false);
  const bool deleted = DeleteFolder(folder);
  RequestSaveFlush();
  if (!deleted) return false;
  // The visible name at the key's place, not every equal one: two profiles may share a visible
  // name, and the two lists must stay in step.
  const auto at = std::find(s.keys.begin(), s.keys.end(), key);
  if (at != s.keys.end()) {
    const auto index = at - s.keys.begin();
    if (index < static_cast<std::ptrdiff_t>(s.visibleNames.size()))
      s.visibleNames.erase(s.visibleNames.begin() + index);
    s.keys.erase(at);
  }
  s.profiles.erase(it);
  if (key == s.current) SetCurrentProfile("");
  RequestSaveFlush();
  return true;
}

void LoadProfileFolder(const std::string& key) {
  Store& s = TheStore();
  Profile& profile = s.profiles[key] = Profile();
  profile.InitNew(key, key, false);
  profile.Load();
  // One row per key: a folder loaded again takes its old place.
  const auto at = std::find(s.keys.begin(), s.keys.end(), key);
  if (at == s.keys.end()) {
    s.keys.push_back(key);
    s.visibleNames.push_back(profile.GetName());
  } else {
    const auto index = static_cast<std::size_t>(at - s.keys.begin());
    if (index < s.visibleNames.size()) s.visibleNames[index] = profile.GetName();
  }
}

void LoadAllProfiles() {
  Store& s = TheStore();
  s.profiles.clear();
  s.keys.clear();
  s.visibleNames.clear();
  const std::string folder = GetUserFolder();
  const std::string prefix = "profile_";
  for (const std::string& entry : ListFolder(folder)) {
    // Only "profile_" + a folder key: "old_profile_Sam" is no profile, and a key the file layer
    // would read as a path ("profile_a\\b") could never be read, written or deleted.
    if (entry.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string key = entry.substr(prefix.size());
    if (!IsProfileFolderKey(key)) {
      printf("Ignoring folder %s: not a profile name\n", entry.c_str());
      continue;
    }
    printf("Found profile: %s\n", entry.c_str());
    if (FolderExists(folder + entry))
      LoadProfileFolder(key);
    else
      printf("Error, %s is not a directory\n", entry.c_str());
  }
  SetCurrentProfile(GetLastProfile());
}

void ResetProfileStore() {
  Store& s = TheStore();
  s.profiles.clear();
  s.keys.clear();
  s.visibleNames.clear();
  s.current.clear();
  DefaultProfile() = Profile();
}

AchievementRecord& StoreProfileLink::GetAchievements() { return GetProfile("").GetAchievements(); }

StatTracker& StoreProfileLink::GetStatTracker() { return GetProfile("").GetStatTracker(); }

bool StoreProfileLink::AddAchievementProgress(const std::string& id, int amount, bool set) {
  return GetProfile("").AddAchievementProgress(id, amount, set);
}

bool StoreProfileLink::IsTutorialSeen(const std::string& key) {
  return GetProfile("").IsTutorialSeen(key);
}

void StoreProfileLink::MarkTutorialSeen(const std::string& key) {
  GetProfile("").MarkTutorialSeen(key);
}

std::vector<std::string> StoreProfileLink::SeenTutorials() {
  return GetProfile("").SeenTutorials();
}

void StoreProfileLink::Reset() {
  ProfileLink::Reset();
  DefaultProfile() = Profile();
}
