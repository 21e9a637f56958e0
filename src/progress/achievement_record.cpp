/*
 * Moves tracker counts towards unlocks and keeps both in step with the profile and the run save.
 * Gameplay counts enter through AddProgress, which asks CanProgress, changes the tracker, tests
 * the catalogue's rule and then records the unlock. Victory records skip those checks and go
 * straight to RecordUnlock; the global victory achievements are then derived from them by a
 * recount. Loading follows the same route, so unlocks have to be in place before the recount runs.
 */
#include "progress/achievement_record.h"

#include <algorithm>

#include "app/settings.h"
#include "core/lua_table_writer.h"
#include "progress/achievement_catalogue.h"
#include "progress/overlay_helper.h"
#include "progress/profile_bounds.h"
#include "script/lua_table.h"

namespace {
// One flag for all records, not a counter: a single call with false ends the suspension however
// many times it was set.
bool gAchievementsSuspended = false;
}  // namespace

void SetAchievementsSuspended(bool suspended) { gAchievementsSuspended = suspended; }
bool AreAchievementsSuspended() { return gAchievementsSuspended; }

// The lookup inserts a missing id at 0, which is why this and the methods built on it are not
// const.
int AchievementRecord::GetTracker(const std::string& id) { return trackers_[id]; }

void AchievementRecord::UpdateTracker(const std::string& id, int value, bool set) {
  if (set)
    trackers_[id] = value;
  else
    trackers_[id] += value;
}

// The count may pass the goal here without an unlock; a later AddProgress makes the test.
void AchievementRecord::AddTrackerCount(const std::string& id, int n) {
  if (CanProgress(id)) trackers_[id] += n;
}

void AchievementRecord::ResetTracker(const std::string& id) { trackers_[id] = 0; }

bool AchievementRecord::CanProgress(const std::string& id) {
  if (gAchievementsSuspended) return false;
  if (GetTracker(id) > kAchievementFailed - 1) return false;
  // The squad is matched as a substring: with key "Rust_A", "Rust_A_2" passes and "Rust_B_2" does
  // not. An empty key lets ids of every squad through.
  if (!squadKey_.empty() && id.find(squadKey_) == std::string::npos &&
      id.find("Global") == std::string::npos)
    return false;
  // An unlock at a lower difficulty does not block: unlocked at 1 and played at 2, the id can
  // progress again and be raised to 2.
  return !IsUnlocked(id, -2);
}

bool AchievementRecord::IsUnlocked(const std::string& id, int minimum) const {
  if (minimum == -2) minimum = GetDifficulty();
  const auto it = unlockedAt_.find(id);
  return it != unlockedAt_.end() && unlocked_[it->second].difficulty >= minimum;
}

int AchievementRecord::GetUnlockDifficulty(const std::string& id) const {
  const auto it = unlockedAt_.find(id);
  return it == unlockedAt_.end() ? -2 : unlocked_[it->second].difficulty;
}

bool AchievementRecord::IsComplete(const std::string& id) {
  return IsAchievementComplete(id, GetTracker(id));
}

bool AchievementRecord::IsFailed(const std::string& id) {
  return IsAchievementFailed(id, GetTracker(id));
}

bool AchievementRecord::AddProgress(const std::string& id, int amount, bool set) {
  if (!CanProgress(id)) return false;
  UpdateTracker(id, amount, set);
  if (!IsComplete(id)) return false;
  // Has to be read before RecordUnlock, after which the id always counts as unlocked and no notice
  // would be queued.
  const bool before = IsUnlocked(id, -1);
  RecordUnlock(id, GetDifficulty());
  if (!before) unlockQueue_.push_back(id);
  return true;
}

void AchievementRecord::RecordUnlock(const std::string& id, int difficulty) {
  // The size before the append is the index the new entry will get. These indices stay valid only
  // while entries are neither removed nor reordered.
  const auto [it, fresh] = unlockedAt_.try_emplace(id, unlocked_.size());
  if (!fresh) {
    UnlockEntry& known = unlocked_[it->second];
    known.difficulty = std::max(known.difficulty, difficulty);
    return;
  }
  unlocked_.push_back({id, difficulty});
  OverlayHelper::SetAchievement(id);
}

void AchievementRecord::RecordSquadVictory(int islands, int difficulty) {
  RecordUnlock(VictoryRecordId(squadKey_, islands), difficulty);
  // Adding 0 leaves the count alone and only runs the test, so "Random_2" unlocks if its tracker
  // is still 0 at the end of the run.
  AddProgress("Random_2", 0, false);
  RecountVictoryAchievements();
}

// Wins by squad 0 on 2 and 4 islands and by squad 1 on 2 islands give squads = 2 and counts = 2.
// The trackers are set, not added to, so repeating the recount does not inflate them.
void AchievementRecord::RecountVictoryAchievements() {
  int squads = 0;
  bool islandWon[3] = {false, false, false};
  for (int squad = 0; squad <= 15; ++squad) {
    bool won = false;
    for (int islands = 2; islands <= 4; ++islands) {
      // The leading :: is needed because the member GetSquadKey hides the catalogue's function.
      const int d = GetUnlockDifficulty(VictoryRecordId(::GetSquadKey(squad), islands));
      if (d == -2) continue;
      won = true;
      islandWon[islands - 2] = true;
      AddProgress("Global_Victory_Any", 1, true);
      if (d == 2 || d == 3) AddProgress("Global_Victory_Hard", 1, true);
    }
    if (won) ++squads;
  }
  const int counts = static_cast<int>(std::count(std::begin(islandWon), std::end(islandWon), true));
  AddProgress("Global_Victory_Complete", squads, true);
  AddProgress("Global_Victory_Four", squads, true);
  AddProgress("Global_Victory_Islands", counts, true);
}

// Writing 0 also lifts the failed mark, since that is just a count of 2000000 or more.
void AchievementRecord::ResetMissionTrackers() {
  for (const std::string& id : MissionTrackerIds()) trackers_[id] = 0;
}

void AchievementRecord::ResetIslandTrackers() {
  for (const std::string& id : IslandTrackerIds()) trackers_[id] = 0;
}

void AchievementRecord::ResetGameTrackers() {
  for (const std::string& id : RunTrackerIds()) trackers_[id] = 0;
  ResetIslandTrackers();
  ResetMissionTrackers();
}

void AchievementRecord::Write(LuaTableWriter& writer) const {
  writer.NewLine();
  writer.OpenTable("achievements");
  for (const UnlockEntry& e : unlocked_)
    if (!e.id.empty()) writer.WriteInt(e.id, e.difficulty);
  writer.CloseTable();
  writer.NewLine();
  writer.OpenTable("trackers");
  // A count of 0 can be left out because a missing tracker reads as 0.
  for (const auto& [id, count] : trackers_)
    if (count != 0) writer.WriteInt(id, count);
  writer.CloseTable();
}

void AchievementRecord::Read(const LuaTable& profile) {
  const LuaTable achievements = profile.GetTable("achievements");
  std::vector<std::string> ids = achievements.GetKeys();
  TrimProfileList(ids, "achievements");
  for (const std::string& id : ids) RecordUnlock(id, achievements.GetInt(id, 0));
  const LuaTable trackers = profile.GetTable("trackers");
  ids = trackers.GetKeys();
  TrimProfileList(ids, "trackers");
  for (const std::string& id : ids) trackers_[id] = trackers.GetInt(id, 0);
  // Runs last because it needs the unlocks just read, and because the stored trackers would
  // otherwise overwrite the counts it sets.
  RecountVictoryAchievements();
}

void AchievementRecord::WriteSquadInfo(LuaTableWriter& writer) const {
  writer.OpenTable("ach_info");
  writer.WriteString("squad", squadKey_);
  writer.OpenTable("trackers");
  for (const std::string& id : RunSavedTrackerIds()) {
    const auto it = trackers_.find(id);
    // Zeros are written here, unlike in Write: ApplySquadInfo changes only the ids it finds, so a
    // missing one would keep whatever count the record already had.
    if (it != trackers_.end()) writer.WriteInt(id, it->second);
  }
  writer.CloseTable();
  writer.CloseTable();
}

AchievementRecord::SquadInfo AchievementRecord::ParseSquadInfo(const LuaTable& data) {
  SquadInfo parsed;
  const LuaTable info = data.GetTable("ach_info");
  parsed.squadKey = info.GetString("squad", std::string());
  const LuaTable trackers = info.GetTable("trackers");
  for (const std::string& id : trackers.GetKeys())
    parsed.trackers.emplace_back(id, trackers.GetInt(id, 0));
  return parsed;
}

void AchievementRecord::ApplySquadInfo(const SquadInfo& info) {
  squadKey_ = info.squadKey;
  for (const auto& [id, count] : info.trackers) trackers_[id] = count;
}
