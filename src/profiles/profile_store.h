#pragma once
// The registry of player profiles: each "profile_" folder of the user folder holds one. At
// start-up every profile folder is loaded; afterwards the store says which profile is current,
// creates and deletes profiles and switches between them. Every file goes through the file layer
// into the save-game cache; the disk is written at the cache's next flush.

#include <string>
#include <vector>

#include "profiles/profile.h"
#include "profiles/profile_name.h"
#include "progress/profiles.h"

// The profile of the key; an empty key is replaced by the current key (the caller's string is
// overwritten with it). A key not in the store gives a static default profile that is never
// saved; the call never fails.
Profile& GetProfile(std::string& key);
// The same for a key the caller does not keep (GetProfile("") is the current profile).
Profile& GetProfile(const std::string& key);
// The current key is a key of the store.
bool HasCurrentProfile();
bool ProfileExists(const std::string& key);
// Some profile has exactly this visible name (case-sensitive).
bool IsProfileNameTaken(const std::string& name);
// The folder keys and the visible names, in the order the profiles were loaded or created.
std::vector<std::string> GetProfileNames();
std::vector<std::string> GetProfileVisibleNames();
// The current profile's folder (ending in "/"); "" without a current profile.
std::string GetCurrentProfileFolder();
// Flushes the current profile's buffered saves, makes the key current (whether or not a profile
// of that key exists) and stores it as "last_profile".
void SetCurrentProfile(const std::string& key);
// Makes and saves a profile under SanitizeProfileName of the name, the name as its visible name,
// and makes it current; a key that exists already only becomes current (true). Otherwise the
// save's result.
bool CreateProfile(const std::string& name, bool tutorials);
// Removes the profile's nine files and its folder; false, keeping the profile, when the folder
// cannot go (the files are gone all the same) or the key is not a plain folder key
// (IsProfileFolderKey), which touches nothing. Deleting the current profile leaves none.
bool DeleteProfile(const std::string& key);
// Rebuilds the store from the user folder's "profile_" + key folders whose key is a folder key
// (IsProfileFolderKey), making no folder, then makes "last_profile" current.
void LoadAllProfiles();
// Loads one profile folder into the store (a new profile, then "profile.lua" over it).
void LoadProfileFolder(const std::string& key);
// Empties the store (no current profile) and makes the default profile fresh again; for tests
// and benchmarks.
void ResetProfileStore();

// The store as SanitizeProfileName asks it.
class StoreProfileKeys : public ProfileKeys {
 public:
  bool ProfileExists(const std::string& key) const override { return ::ProfileExists(key); }
};

// The layers below reach the current profile through this link (installed by the program).
class StoreProfileLink : public ProfileLink {
 public:
  AchievementRecord& GetAchievements() override;
  StatTracker& GetStatTracker() override;
  bool AddAchievementProgress(const std::string& id, int amount, bool set) override;
  bool IsTutorialSeen(const std::string& key) override;
  void MarkTutorialSeen(const std::string& key) override;
  std::vector<std::string> SeenTutorials() override;
  // The default profile (never a stored one) and the session's progress start afresh.
  void Reset() override;
};
