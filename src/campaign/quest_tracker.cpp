#include "campaign/quest_tracker.h"

#include "core/lua_table_writer.h"
#include "core/random.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_table.h"

namespace {
int gQuestId = QUEST_MECH;
int gProgress = 0;
}  // namespace

void ResetQuest() {
  gQuestId = QUEST_MECH;
  gProgress = 0;
}

void NewQuest() {
  gProgress = 0;
  gQuestId = random_int(1);
}

void SetQuestProgress(int id, int value) {
  if (id == gQuestId) gProgress = value;
}

void AddQuestProgress(int id, int amount) {
  if (id == gQuestId) gProgress += amount;
}

int GetQuestId() { return gQuestId; }

int GetQuestProgress() { return gProgress; }

QuestStatus GetQuestStatus(bool final) {
  if (gQuestId == QUEST_MECH) return QUEST_RUNNING;
  const std::string type = CallLuaFunction<std::string>(gActiveLua, "getQuestType", gQuestId);
  const int goal = CallLuaFunction<int>(gActiveLua, "getQuestGoal", gQuestId);
  if (type == "less") {
    if (gProgress > goal) return QUEST_FAILED;
    return final ? QUEST_DONE : QUEST_RUNNING;
  }
  if (gProgress >= goal) return QUEST_DONE;
  return final ? QUEST_FAILED : QUEST_RUNNING;
}

bool IsQuestDone(bool final) { return GetQuestStatus(final) == QUEST_DONE; }

std::string GetQuestText() {
  if (gQuestId == QUEST_MECH) return "";
  return CallLuaFunction<std::string>(gActiveLua, "getQuestText", gQuestId, gProgress);
}

void SaveQuest(LuaTableWriter& writer) {
  writer.WriteInt("quest_tracker", gProgress);
  writer.WriteInt("quest_id", gQuestId);
}

void RestoreQuest(int id, int progress) {
  gQuestId = id;
  gProgress = progress;
}

void LoadQuest(const LuaTable& table) {
  gQuestId = table.GetInt("quest_id", QUEST_BUILDINGS);
  gProgress = table.GetInt("quest_tracker", 0);
}
