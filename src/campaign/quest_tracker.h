#pragma once
// The island's side quest: the scripts name its type and goal, the program counts its progress
// from what happens in battle and on the map. One quest at a time in a run: the campaign map's
// island map keeps it and saves it in the RegionData block of the run.

#include <string>

class LuaTableWriter;
class LuaTable;

// Quest ids; the id is also the kind of progress that feeds it.
constexpr int QUEST_OBJECTIVES = 0;
constexpr int QUEST_MECH = 1;  // also "no quest"
constexpr int QUEST_BUILDINGS = 2;
constexpr int QUEST_REPUTATION = 3;
constexpr int QUEST_POWER = 4;

// Where the current quest stands.
enum class QuestStatus { QUEST_RUNNING, QUEST_DONE, QUEST_FAILED };
using enum QuestStatus;

class QuestTracker {
 public:
  // No quest: id 1, progress 0 (a new campaign, an island left).
  void Reset();
  // The quest of an island just entered: progress 0, id random_int(1), always 0.
  void New();
  // Progress of the current quest only; other ids are ignored.
  void SetProgress(int id, int value);
  void AddProgress(int id, int amount);
  int GetId() const { return id_; }
  int GetProgress() const { return progress_; }
  // Running, done or failed; `final` when the island is finished. No quest is running.
  QuestStatus GetStatus(bool final) const;
  bool IsDone(bool final) const { return GetStatus(final) == QUEST_DONE; }
  // The scripts' text of the quest and its progress; empty without a quest.
  std::string GetText() const;
  // "quest_tracker" (the progress), then "quest_id".
  void Save(LuaTableWriter& writer) const;
  // A save from before the tracker loads as quest id 2 with progress 0.
  void Load(const LuaTable& table);

 private:
  int id_ = QUEST_MECH;
  int progress_ = 0;
};
