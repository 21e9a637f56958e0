// The island quest: its status from the scripts' type and goal, progress by id, its save, and
// the board's report of a mech's lost health reaching it in the program.

#include "campaign/quest_tracker.h"

#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "board/board_fixture.h"
#include "core/lua_table_writer.h"
#include "main/engine_links.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "units/pawn.h"

namespace {

class QuestTracker : public GameBoardTest {
 protected:
  void SetUp() override {
    GameBoardTest::SetUp();
    ResetQuest();
    ASSERT_EQ(gActiveLua.RunString("QuestCalls = 0\n"
                                   "QUESTS[7] = { Type = 'less', Goal = 0, Text = 'X' }\n"
                                   "QUESTS[8] = { Type = 'more', Goal = 3, Text = 'X' }\n"
                                   "local t, g = getQuestType, getQuestGoal\n"
                                   "getQuestType = function(id) QuestCalls = QuestCalls + 1 "
                                   "return t(id) end\n"
                                   "getQuestGoal = function(id) QuestCalls = QuestCalls + 1 "
                                   "return g(id) end"),
              "");
  }
  void TearDown() override {
    ResetQuest();
    GameBoardTest::TearDown();
  }
  // A quest of that id with that progress, as a save would restore it.
  static void Quest(int id, int progress) {
    ASSERT_EQ(gActiveLua.RunString("QuestSave = { quest_id = " + std::to_string(id) +
                                   ", quest_tracker = " + std::to_string(progress) + " }"),
              "");
    LoadQuest(LuaTable("QuestSave"));
  }
  static int ScriptCalls() { return gActiveLua.GetInt("QuestCalls", -1); }
};

TEST_F(QuestTracker, NoQuestIsRunningWithoutAskingTheScripts) {
  EXPECT_EQ(GetQuestId(), QUEST_MECH);
  EXPECT_EQ(GetQuestStatus(true), QUEST_RUNNING);
  EXPECT_EQ(GetQuestStatus(false), QUEST_RUNNING);
  EXPECT_EQ(GetQuestText(), "");
  EXPECT_EQ(ScriptCalls(), 0);
}

TEST_F(QuestTracker, StatusFollowsTypeGoalAndFinality) {
  struct Case {
    int id, progress;
    bool final;
    QuestStatus status;
  };
  const Case cases[] = {
      {7, 0, false, QUEST_RUNNING}, {7, 0, true, QUEST_DONE},     {7, 1, false, QUEST_FAILED},
      {7, 1, true, QUEST_FAILED},   {8, 2, false, QUEST_RUNNING}, {8, 3, false, QUEST_DONE},
      {8, 2, true, QUEST_FAILED},   {8, 4, true, QUEST_DONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.progress) + " " +
                 std::to_string(c.final));
    Quest(c.id, c.progress);
    EXPECT_EQ(GetQuestStatus(c.final), c.status);
    EXPECT_EQ(IsQuestDone(c.final), c.status == QUEST_DONE);
  }
}

TEST_F(QuestTracker, ProgressCountsOnlyForTheCurrentQuest) {
  NewQuest();
  EXPECT_EQ(GetQuestId(), QUEST_OBJECTIVES);
  AddQuestProgress(QUEST_BUILDINGS, 3);
  SetQuestProgress(QUEST_REPUTATION, 9);
  EXPECT_EQ(GetQuestProgress(), 0);
  AddQuestProgress(QUEST_OBJECTIVES, 2);
  AddQuestProgress(QUEST_OBJECTIVES, 1);
  EXPECT_EQ(GetQuestProgress(), 3);
  SetQuestProgress(QUEST_OBJECTIVES, 1);
  EXPECT_EQ(GetQuestProgress(), 1);
  for (int i = 0; i < 5; ++i) {
    NewQuest();
    EXPECT_EQ(GetQuestId(), 0);
    EXPECT_EQ(GetQuestProgress(), 0);
  }
}

// The victory screen sets the progress to 1 when an objective is missed: the island's reward
// is earned only by a finished island with none missed.
TEST_F(QuestTracker, OurIslandQuestIsMetByAFinishedIslandWithNoObjectiveMissed) {
  NewQuest();
  EXPECT_FALSE(GetQuestText().empty());
  EXPECT_EQ(GetQuestStatus(false), QUEST_RUNNING);
  EXPECT_TRUE(IsQuestDone(true));
  SetQuestProgress(QUEST_OBJECTIVES, 1);
  EXPECT_EQ(GetQuestStatus(false), QUEST_FAILED);
  EXPECT_FALSE(IsQuestDone(false));
  EXPECT_FALSE(IsQuestDone(true));
}

TEST_F(QuestTracker, SaveWritesProgressThenIdAndOldSavesLoadAsQuestTwo) {
  Quest(8, 2);
  LuaTableWriter w;
  SaveQuest(w);
  const std::string text = w.GetText();
  const auto progress = text.find("quest_tracker = 2");
  const auto id = text.find("quest_id = 8");
  ASSERT_NE(progress, std::string::npos) << text;
  ASSERT_NE(id, std::string::npos) << text;
  EXPECT_LT(progress, id);

  ASSERT_EQ(gActiveLua.RunString("QuestSave = { quest_tracker = 4 }"), "");
  LoadQuest(LuaTable("QuestSave"));
  EXPECT_EQ(GetQuestId(), QUEST_BUILDINGS);
  EXPECT_EQ(GetQuestProgress(), 4);
  ASSERT_EQ(gActiveLua.RunString("QuestSave = {}"), "");
  LoadQuest(LuaTable("QuestSave"));
  EXPECT_EQ(GetQuestId(), QUEST_BUILDINGS);
  EXPECT_EQ(GetQuestProgress(), 0);
}

TEST_F(QuestTracker, AnUndoneMoveReachesTheTrackerThroughTheProgramsLinks) {
  InstallEngineLinks();
  Quest(QUEST_MECH, 0);
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(2, 2));
  mech->SaveUndoState(Point(2, 2));
  mech->state.health.SetValue(1);  // lost 2 since the move
  mech->UndoMove();
  EXPECT_EQ(GetQuestProgress(), -2);
  board.ClearBoard();
}

}  // namespace
