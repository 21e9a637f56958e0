#pragma once
// The island's side quest: the scripts name its type and goal, the program counts its progress
// from what happens in battle and on the map. One quest at a time, process-wide; saved in the
// RegionData block of the run.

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

// No quest: id 1, progress 0 (a new campaign, an island left).
void ResetQuest();
// The quest of an island just entered: progress 0, id random_int(1), always 0.
void NewQuest();
// Progress of the current quest only; other ids are ignored.
void SetQuestProgress(int id, int value);
void AddQuestProgress(int id, int amount);
int GetQuestId();
int GetQuestProgress();
// Running, done or failed; `final` when the island is finished. No quest is running.
QuestStatus GetQuestStatus(bool final);
bool IsQuestDone(bool final);
// The scripts' text of the quest and its progress; empty without a quest.
std::string GetQuestText();
// "quest_tracker" (the progress), then "quest_id".
void SaveQuest(LuaTableWriter& writer);
// A save from before the tracker loads as quest id 2 with progress 0.
void LoadQuest(const LuaTable& table);
// Puts back a quest taken earlier with GetQuestId and GetQuestProgress.
void RestoreQuest(int id, int progress);
