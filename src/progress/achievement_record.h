#pragma once
// One profile's achievements: a tracker (a count) per achievement id, the ids unlocked with the
// highest difficulty of each unlock (won runs are recorded here too, as victory records), the
// key of the current run's squad, and the queues of unlocks waiting for the pop-up. It decides
// whether progress may count, applies the catalogue's completion rules, reports first unlocks
// to ZUD Galaxy and writes its parts of "profile.lua" and of the run save.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "render/anim_tracker.h"

class LuaTableWriter;
class LuaTable;

// While suspended no progress counts anywhere: a run save being rebuilt, a weapon tip's preview
// battle, a test drive or the tutorial earn nothing.
void SetAchievementsSuspended(bool suspended);
bool AreAchievementsSuspended();

struct UnlockEntry {
  std::string id;
  int difficulty = 0;  // 0 easy, 1 normal, 2 hard, 3 unfair
};

class AchievementRecord {
 public:
  // The count, created at 0 when absent.
  int GetTracker(const std::string& id);
  // With `set` the count becomes the value, else the value is added. No checks.
  void UpdateTracker(const std::string& id, int value, bool set);
  // Adds n when the id may progress; no completion test.
  void AddTrackerCount(const std::string& id, int n);
  void ResetTracker(const std::string& id);

  // Not suspended, the tracker below 2000000, the id the current squad's or a global one, and
  // not unlocked at the current difficulty or a higher one.
  bool CanProgress(const std::string& id);
  // An unlock of the id at `minimum` or above; -1 any difficulty, -2 the current one.
  bool IsUnlocked(const std::string& id, int minimum) const;
  // The difficulty of the id's unlock; -2 when it is not unlocked.
  int GetUnlockDifficulty(const std::string& id) const;
  bool IsComplete(const std::string& id);
  bool IsFailed(const std::string& id);

  // Counts the amount (or sets the tracker to it) when the id may progress; on completion the
  // unlock is recorded at the current difficulty and a first unlock queued for the pop-up.
  // True when an unlock was recorded.
  bool AddProgress(const std::string& id, int amount, bool set);
  // A new id is appended and reported to ZUD Galaxy; a known one keeps the larger difficulty.
  void RecordUnlock(const std::string& id, int difficulty);
  // The won run's victory record, the end-of-run check of "Random_2", and the recount.
  void RecordSquadVictory(int islands, int difficulty);
  // The five "Global_Victory" achievements from the victory records of squads 0 to 15.
  void RecountVictoryAchievements();

  void ResetMissionTrackers();
  void ResetIslandTrackers();
  // The run group, then the island and the mission groups.
  void ResetGameTrackers();

  void SetSquadKey(const std::string& key) { squadKey_ = key; }
  const std::string& GetSquadKey() const { return squadKey_; }
  void QueuePilotUnlock(const std::string& pilotId) { pilotQueue_.push_back(pilotId); }
  bool HasQueuedUnlocks() const { return !unlockQueue_.empty(); }
  const std::vector<std::string>& GetUnlockQueue() const { return unlockQueue_; }
  const std::vector<std::string>& GetPilotQueue() const { return pilotQueue_; }
  const std::vector<UnlockEntry>& GetUnlocked() const { return unlocked_; }
  const std::unordered_map<std::string, int>& GetTrackers() const { return trackers_; }

  // The profile's part: "achievements" (each unlock's difficulty) and "trackers" (the counts
  // that are not 0).
  void Write(LuaTableWriter& writer) const;
  // Adds the "Profile" table's unlocks and trackers (unlocks are reported again, nothing is
  // queued for them), then recounts the victories. Each of the two holds at most
  // kMaxSaveListLength ids (more are cut with a log line); the read takes time in proportion to
  // their length.
  void Read(const LuaTable& profile);
  // The run's part: "ach_info" with the squad key and the run-saved trackers that have an entry.
  void WriteSquadInfo(LuaTableWriter& writer) const;
  // The run's part as a save holds it, read without changing the record.
  struct SquadInfo {
    std::string squadKey;
    std::vector<std::pair<std::string, int>> trackers;
  };
  static SquadInfo ParseSquadInfo(const LuaTable& data);
  // The squad key becomes the info's; its trackers are set, the others kept.
  void ApplySquadInfo(const SquadInfo& info);
  void ReadSquadInfo(const LuaTable& data) { ApplySquadInfo(ParseSquadInfo(data)); }

  // Queues the pop-up's notice of the id without recording an unlock (the developer console's
  // preview).
  void QueueUnlockNotice(const std::string& id) { unlockQueue_.push_back(id); }

  // The unlock pop-up, drawn by the game over every screen once per frame: one notice of 4 s at
  // a time at the top right, pilots before achievements, fading in and out; a new batch of
  // unlocks is stored to ZUD Galaxy once. Defined in unlock_popup.cpp.
  void DrawUnlockPopup();
  // The pointer position, for the pop-up's hover (strictly inside the last box drawn); (-1, -1)
  // for none.
  void UpdatePopupHover(int x, int y);
  bool IsPopupShowing() const { return popupShowing_; }
  // The notice on screen, or the last one, was a pilot's.
  bool IsPopupPilot() const { return popupIsPilot_; }
  bool IsPopupHovered() const { return popupHovered_; }
  // The last box drawn; (-1, -1, -1, -1) before the first.
  const Rect2D& GetPopupRect() const { return popupRect_; }
  const AnimTracker& GetPopupTimer() const { return popupTimer_; }

 private:
  std::unordered_map<std::string, int> trackers_;
  std::vector<UnlockEntry> unlocked_;
  // The place of each id in unlocked_.
  std::unordered_map<std::string, std::size_t> unlockedAt_;
  std::string squadKey_;
  AnimTracker popupTimer_{2.0f, false};
  std::vector<std::string> unlockQueue_;
  std::vector<std::string> pilotQueue_;
  bool popupShowing_ = false;
  bool popupIsPilot_ = false;
  bool popupHovered_ = false;
  Rect2D popupRect_{-1, -1, -1, -1};
};
