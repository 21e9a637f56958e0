#pragma once
// Player profiles: each "profile_" folder of the user folder holds one player's profile and
// run.
// Stand-in: profiles are not read or written until the profile store exists; until then
// none is loaded, GetProfile answers null and the developer shortcuts change only the object.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "progress/achievement_record.h"
#include "progress/stat_tracker.h"

class Pilot;

class Profile {
 public:
  explicit Profile(std::string name) : name_(std::move(name)) {}
  const std::string& GetName() const { return name_; }

  // Writes the profile's buffered saves and asks for a save flush. The flag is not read.
  // A null profile (a quit before any profile was loaded) only asks for the flush, so that
  // the settings saved on quitting still reach the disk.
  static void FlushBufferedSaves(Profile* profile, int flag);

  // Stand-in: the profile's own file and score wait for the profile store; until then Save
  // writes nothing, the score is 0 and a game end is not recorded.
  void Save() {}
  int GetGameScore() const { return 0; }
  void RecordGameEnd(int /*islandsSecured*/, bool /*won*/) {}
  // The time-travelling pilot offered to the next run; null for none.
  void SetPilot(std::shared_ptr<Pilot> pilot) { pilot_ = std::move(pilot); }
  // The folder of the profile's files, ending in "/". Until profiles have folders of their own,
  // the user folder.
  std::string GetCurrentProfileFolder() const;
  AchievementRecord& GetAchievements() { return achievementRecord_; }
  StatTracker& GetStatTracker() { return statTracker_; }
  // The record's AddProgress; the profile is saved when it reports an unlock.
  void AddAchievementProgress(const std::string& id, int amount, bool set);

  // The run save held back by the setting "buffered_save"; written as "saveData.lua" by the
  // next FlushBufferedSaves.
  void SetBufferedSaveText(const std::string& text) { bufferedSave_ = text; }
  void ClearBufferedSaveText() { bufferedSave_.clear(); }
  const std::string& GetBufferedSaveText() const { return bufferedSave_; }

  // Developer shortcuts; each does nothing without a profile.
  static void ClearTutorials(Profile* profile);
  static void SetUnlockAll(Profile* profile, bool on);
  static void UnlockAllPilots(Profile* profile);
  static void UnlockAllAchievements(Profile* profile);
  static void MarkAchievementUnlocked(Profile* profile, const std::string& id);

  // A tutorial counts as seen when it is in the seen list or every tutorial is hidden
  // ("hide_tutorials").
  bool IsTutorialSeen(const std::string& key) const;
  // Adds the key to the seen list unless it counts as seen already, and saves.
  void MarkTutorialSeen(const std::string& key);
  // Hides (or shows again) every tutorial, and saves.
  void SetHideTutorials(bool hide);
  bool AreTutorialsShown() const { return !hideTutorials_; }
  const std::vector<std::string>& SeenTutorials() const { return seenTutorials_; }
  bool IsUnlockAll() const { return unlockAll_; }
  // Stand-in: the profile store keeps one unlock bit per squad (0 to 15); until then no bit is
  // on, so a squad counts as unlocked only while unlock_all is on.
  bool IsSquadUnlocked(int squad) const { return unlockAll_ && squad >= 0 && squad < 16; }
  bool AllPilotsUnlocked() const { return allPilotsUnlocked_; }
  bool AllAchievementsUnlocked() const { return allAchievements_; }
  const std::set<std::string>& UnlockedAchievements() const { return achievements_; }

  // Stand-in: the profile store keeps these with the profile's file and its statistics; until
  // then they live in the object only.
  // How many islands beyond the first the profile has unlocked.
  int GetUnlockedIsland() const { return unlockedIslands_; }
  // Keeps the larger value.
  void SetUnlockedIsland(int count) { unlockedIslands_ = std::max(unlockedIslands_, count); }
  // The unlocked-island count is at least the id.
  bool IsIslandUnlocked(int id) const { return unlockedIslands_ >= id; }
  int GetGamesPlayed() const { return gamesPlayed_; }
  void SetGamesPlayed(int count) { gamesPlayed_ = count; }
  // Seconds played in the current game.
  int GetGameTime() const { return gameSeconds_; }
  void SetGameTime(int seconds) { gameSeconds_ = seconds; }
  void RecordIslandSecured() { ++islandsSecured_; }
  int GetIslandsSecured() const { return islandsSecured_; }

 private:
  std::string name_;
  std::vector<std::string> seenTutorials_;
  bool hideTutorials_ = false;
  bool unlockAll_ = false;
  bool allPilotsUnlocked_ = false;
  bool allAchievements_ = false;
  std::set<std::string> achievements_;
  std::string bufferedSave_;
  std::shared_ptr<Pilot> pilot_;
  AchievementRecord achievementRecord_;
  StatTracker statTracker_;
  int unlockedIslands_ = 0;
  int gamesPlayed_ = 0;
  int gameSeconds_ = 0;
  int islandsSecured_ = 0;
};

// The current profile's achievement record.
// Stand-in: until the profile store loads profiles, the record of GetTutorialProfile().
AchievementRecord& GetCurrentAchievements();

// Finds and loads the profiles of the user folder; a start-up step.
void LoadAllProfiles();
// The profile of that name, the current one for the empty name; null when there is none.
Profile* GetProfile(const std::string& name);

// The profile that records the tutorials seen: the current one.
// Stand-in: until the profile store loads profiles there is no current one, and
// a profile of this session only (kept in memory, never saved) stands in, so that a tutorial
// still shows once per session.
Profile& GetTutorialProfile();
// Forgets the session's tutorials (part of ResetProgressState).
void ResetSessionTutorials();
// Whether the current profile has seen the tutorial key (every key, with tutorials hidden), and
// recording it as seen; both on GetTutorialProfile().
bool IsTutorialSeen(const std::string& key);
void MarkTutorialSeen(const std::string& key);
