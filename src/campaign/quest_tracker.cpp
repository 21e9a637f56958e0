/*
 * Holds a quest id and a progress count, and asks the active Lua scripts for type, goal and text
 * at every query, so a save needs only the two numbers.
 */
#include "campaign/quest_tracker.h"

#include "core/lua_table_writer.h"
#include "core/random.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_table.h"

void QuestTracker::Reset() {
  id_ = QUEST_MECH;
  progress_ = 0;
}

void QuestTracker::New() {
  progress_ = 0;
  id_ = random_int(1);
}

void QuestTracker::SetProgress(int id, int value) {
  if (id == id_) progress_ = value;
}

void QuestTracker::AddProgress(int id, int amount) {
  if (id == id_) progress_ += amount;
}

QuestStatus QuestTracker::GetStatus(bool final) const {
  if (id_ == QUEST_MECH) return QUEST_RUNNING;
  const std::string type = CallLuaFunction<std::string>(gActiveLua, "getQuestType", id_);
  const int goal = CallLuaFunction<int>(gActiveLua, "getQuestGoal", id_);
  // A "less" goal is a ceiling: with goal 2, progress 3 fails at once, while progress 2 stays
  // running until `final` turns it into done.
  if (type == "less") {
    if (progress_ > goal) return QUEST_FAILED;
    return final ? QUEST_DONE : QUEST_RUNNING;
  }
  // Other types treat the goal as a floor: with goal 5, progress 5 is done at once and 4 fails
  // only when final.
  if (progress_ >= goal) return QUEST_DONE;
  return final ? QUEST_FAILED : QUEST_RUNNING;
}

std::string QuestTracker::GetText() const {
  if (id_ == QUEST_MECH) return "";
  return CallLuaFunction<std::string>(gActiveLua, "getQuestText", id_, progress_);
}

void QuestTracker::Save(LuaTableWriter& writer) const {
  writer.WriteInt("quest_tracker", progress_);
  writer.WriteInt("quest_id", id_);
}

void QuestTracker::Load(const LuaTable& table) {
  id_ = table.GetInt("quest_id", QUEST_BUILDINGS);
  progress_ = table.GetInt("quest_tracker", 0);
}
