#pragma once
// One player's lasting progress: names, unlocked squads, pilots and islands, tutorials seen, the
// pilot carried into the next run, achievements, lifetime statistics, the last hangar choices
// and play time. Stored as the table "Profile" of "profile.lua" in the profile's folder; a few
// values also travel with the saved run. The profile store owns every profile.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/achievement_record.h"
#include "progress/squad_record.h"
#include "progress/stat_tracker.h"

class LuaTable;
class LuaTableWriter;
class Pilot;

class Profile;

// The length of a profile's squad list: squads 0 to 15 can be unlocked.
constexpr int kSquadCount = 16;

// The text of "TipTitle_" + the squad's key.
std::string GetSquadTitle(int squad);
// For last_squad 8 or 9 the text of "SquadName_Filler", otherwise the last squad's title.
std::string GetCurrentSquadName(const Profile& profile);
// The coin price of squads 1 to 16 (2147483647: not for sale); 0 for any other index.
int GetSquadCoinPrice(int squad);
// Removes a random entry of the list and answers it; "" for an empty list.
std::string TakeRandomString(std::vector<std::string>& list);

class Profile {
 public:
  Profile() = default;

  // Identity and defaults of a new or loaded profile: squad 0 unlocked, the original pilot,
  // tutorials hidden unless `tutorials`. A profile is saved only after this.
  void InitNew(const std::string& key, const std::string& visibleName, bool tutorials);
  // The user folder + "profile_" + key + "/", created on every call.
  std::string GetFolder() const;
  // The folder key.
  const std::string& GetFolderName() const { return name_; }
  // The name shown to the player.
  const std::string& GetName() const { return visibleName_; }

  // The whole profile as "profile.lua" (or kept for the next flush with "buffered_save" 1).
  // False, writing nothing, before InitNew.
  bool Save();
  // "profile.lua", or when it does not define "Profile" its backup (the broken file is moved
  // to ".corrupted"). Run as save text, in an environment of its own.
  void Load();
  // "Warning_ProfileCorrupted" once after both files failed; "" otherwise.
  std::string TakeCorruptedWarning();
  // The loaded file had no "version"; answered once.
  bool TakeOldProfileFlag();
  bool GetOpening() const { return opening_; }
  void SetOpening(bool on) { opening_ = on; }
  StatTracker& GetStatTracker() { return stats_; }
  AchievementRecord& GetAchievements() { return achievements_; }
  // The record's AddProgress; saved (and the save's result answered) on an unlock.
  bool AddAchievementProgress(const std::string& id, int amount, bool set);
  // The profile's part of the run save, inside "GameData".
  void WriteRunData(LuaTableWriter& writer);
  // The profile's part of a run save, read aside: the hangar's squad, the squad key and the
  // run's achievement trackers, the game in progress, and for a save without one the people it
  // saved, which count to the score.
  struct RunData {
    int lastSquad = 0;
    AchievementRecord::SquadInfo squadInfo;
    std::optional<GameRecord> current;
    std::optional<int> addedScore;
  };
  // Reads the part without changing the profile; refuses (DamagedSave) entries of other types
  // than WriteRunData writes.
  RunData ParseRunData(const LuaTable& gameData) const;
  // The part of an accepted save becomes the profile's.
  void ApplyRunData(const RunData& data);
  // The profile's part as WriteRunData would write it once `data` were applied; the profile
  // stays as it is.
  void WriteRunData(LuaTableWriter& writer, const RunData& data) const;

  // Run text held back by "buffered_save"; written by FlushBufferedSaves.
  void SetBufferedSaveText(const std::string& text) { bufferedRun_ = text; }
  void ClearBufferedSaveText() { bufferedRun_.clear(); }
  const std::string& GetBufferedSaveText() const { return bufferedRun_; }
  const std::string& GetBufferedProfileText() const { return bufferedProfile_; }
  // Writes both buffered texts (not for a profile without InitNew) and always asks for a save
  // flush.
  void FlushBufferedSaves();

  // ---- Squads and coins ----------------------------------------------------------------------
  bool IsSquadUnlocked(int squad) const;
  // Any index but 0 also unlocks squads 8 and 9; an index outside 0 to 15 is ignored.
  void UnlockSquad(int squad);
  // Not saved.
  void SetUnlockAll(bool on) { unlockAll_ = on; }
  bool IsUnlockAll() const { return unlockAll_; }
  int GetSquadCount() const { return static_cast<int>(squads_.size()); }
  bool IsSquadAchievementUnlocked(int squad, int n) const;
  unsigned CountUnlockedAchievements() const;
  int GetAvailableCoins() const;
  // Recorded at normal difficulty, then saved.
  void MarkAchievementUnlocked(const std::string& id);
  void UnlockAllAchievements();

  // ---- Pilots --------------------------------------------------------------------------------
  bool HasPilot(const std::string& id) const;
  void UnlockPilot(const std::string& id);
  void UnlockAllPilots();
  // The pilot a secret pod offers; "" when the scripts list none.
  std::string ChooseSecretPilot();
  void SetPilot(std::shared_ptr<Pilot> pilot);
  std::shared_ptr<Pilot> GetPilot() const { return pilot_; }
  const std::vector<std::string>& GetPilots() const { return pilots_; }

  // ---- Islands and tutorials -----------------------------------------------------------------
  int GetUnlockedIsland() const { return unlockedIsland_; }
  void SetUnlockedIsland(int n);
  bool IsIslandUnlocked(int n) const { return unlockedIsland_ >= n; }
  bool IsTutorialSeen(const std::string& id) const;
  void MarkTutorialSeen(const std::string& id);
  // Not saved.
  void ClearTutorials() { tutorials_.clear(); }
  bool AreTutorialsShown() const { return !hideTutorials_; }
  void ToggleTutorials();
  void SetHideTutorials(bool hide);
  const std::vector<std::string>& SeenTutorials() const { return tutorials_; }

  // ---- Hangar choices ------------------------------------------------------------------------
  int GetLastSquad() const { return lastSquad_; }
  void SetLastSquad(int squad);
  int GetLastPilot() const { return lastPilot_; }
  void SetLastPilot(int value);
  std::vector<int> GetLastCustom() const { return lastCustom_; }
  // Not saved by itself.
  void SetLastCustom(const std::vector<int>& list) { lastCustom_ = list; }

  // ---- Run events ----------------------------------------------------------------------------
  void StartGame();
  void StartMission();
  void ResetMissionTrackers() { achievements_.ResetMissionTrackers(); }
  void RecordGameEnd(int islands, bool victory);
  void CheckVictoryAchievements(int islands);
  void RecordIslandSecured();
  void RecordPodRecovered(bool secretPod);
  bool AddScore(int n);
  int GetGameScore() const { return stats_.GetScore(); }
  void AddStatTotals(int total, int kills) { stats_.AddTotals(total, kills); }
  void AddPlayTime();
  float GetGameTime() const { return stats_.GetGameTime(); }
  float GetTimer() const { return timer_; }
  int GetGamesPlayed() const { return stats_.GetGames(); }
  int GetGameIslands() const { return stats_.GetGameIslands(); }
  void RecordDeath(int kind, const std::string& deadType, int killerId,
                   const std::string& killerType) {
    stats_.RecordDeath(kind, deadType, killerId, killerType);
  }
  void AddEnemyDamage(int amount, int ignored, const std::string& type) {
    stats_.AddEnemyDamage(amount, ignored, type);
  }
  void AddPilotDeath(const std::string& pilotId) { stats_.AddPilotDeath(pilotId); }
  void AddFailure() { stats_.AddFailure(); }

 private:
  // The current squad's record with its index replaced by last_squad.
  SquadRecord CurrentSquad() const;
  // The squad key, trackers and game in progress of `data` into the two records.
  void ApplyRunRecord(const RunData& data, AchievementRecord& achievements,
                      StatTracker& stats) const;
  void ReadProfileTable(const LuaTable& table);

  std::string name_;
  std::string visibleName_;
  int unlockedIsland_ = 0;
  std::vector<bool> squads_ = std::vector<bool>(kSquadCount, false);
  float timer_ = 0;
  std::vector<std::string> pilots_;
  bool initialised_ = false;
  bool unlockAll_ = false;
  std::vector<std::string> tutorials_;
  bool hideTutorials_ = false;
  std::shared_ptr<Pilot> pilot_;
  AchievementRecord achievements_;
  StatTracker stats_;
  int lastSquad_ = 0;
  int lastPilot_ = 1;
  std::vector<int> lastCustom_;
  bool opening_ = false;
  bool oldProfile_ = false;
  bool corrupted_ = false;
  std::string bufferedProfile_;
  std::string bufferedRun_;
};
