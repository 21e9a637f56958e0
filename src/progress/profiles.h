#pragma once
// Player profiles: each "profile_" folder of the user folder holds one player's profile and
// run.
// Stand-in: profiles are not read or written until the profile issue (not filed yet); until then
// none is loaded, GetProfile answers null and the developer shortcuts change only the object.

#include <set>
#include <string>
#include <utility>
#include <vector>

class Profile {
 public:
  explicit Profile(std::string name) : name_(std::move(name)) {}
  const std::string& GetName() const { return name_; }

  // Writes the profile's buffered saves and asks for a save flush. The flag is not read.
  // A null profile (a quit before any profile was loaded) only asks for the flush, so that
  // the settings saved on quitting still reach the disk.
  static void FlushBufferedSaves(Profile* profile, int flag);

  // Developer shortcuts; each does nothing without a profile.
  static void ClearTutorials(Profile* profile);
  static void SetUnlockAll(Profile* profile, bool on);
  static void UnlockAllPilots(Profile* profile);
  static void UnlockAllAchievements(Profile* profile);
  static void MarkAchievementUnlocked(Profile* profile, const std::string& id);

  const std::vector<std::string>& SeenTutorials() const { return seenTutorials_; }
  bool IsUnlockAll() const { return unlockAll_; }
  bool AllPilotsUnlocked() const { return allPilotsUnlocked_; }
  bool AllAchievementsUnlocked() const { return allAchievements_; }
  const std::set<std::string>& UnlockedAchievements() const { return achievements_; }

 private:
  std::string name_;
  std::vector<std::string> seenTutorials_;
  bool unlockAll_ = false;
  bool allPilotsUnlocked_ = false;
  bool allAchievements_ = false;
  std::set<std::string> achievements_;
};

// Finds and loads the profiles of the user folder; a start-up step.
void LoadAllProfiles();
// The profile of that name, the current one for the empty name; null when there is none.
Profile* GetProfile(const std::string& name);
