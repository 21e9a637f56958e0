// The island quest: its status from the scripts' type and goal, progress by id, its save, and
// the board's report of a mech's lost health reaching it in the program.

#include "campaign/quest_tracker.h"

#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "board/board_fixture.h"
#include "board/campaign_link.h"
#include "core/lua_table_writer.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "units/pawn.h"

namespace {

// Tests run on the game's own quest scripts plus two made-up quests with known goals, and count
// how often the scripts are asked for a type or a goal.
class QuestTrackerTest : public GameBoardTest {
 protected:
  void SetUp() override {
    GameBoardTest::SetUp();
    quest.Reset();
    // The locals t and g keep the original functions. Without them each wrapper would look up its
    // own new global name and call itself without end.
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
    quest.Reset();
    GameBoardTest::TearDown();
  }
  // A quest of that id with that progress, as a save would restore it.
  void Quest(int id, int progress) {
    // A failed ASSERT in a helper leaves only the helper, so the calling test would go on with the
    // quest it had before.
    ASSERT_EQ(gActiveLua.RunString("QuestSave = { quest_id = " + std::to_string(id) +
                                   ", quest_tracker = " + std::to_string(progress) + " }"),
              "");
    quest.Load(LuaTable("QuestSave"));
  }
  // The fallback of -1 tells a missing counter apart from a count of zero, so a setup that did not
  // run cannot pass as no calls.
  static int ScriptCalls() { return gActiveLua.GetInt("QuestCalls", -1); }

  QuestTracker quest;
};

TEST_F(QuestTrackerTest, NoQuestIsRunningWithoutAskingTheScripts) {
  EXPECT_EQ(quest.GetId(), QUEST_MECH);
  // Even the final verdict is running for a tracker that was just reset, and the count below shows
  // that this is settled before any script is called.
  EXPECT_EQ(quest.GetStatus(true), QUEST_RUNNING);
  EXPECT_EQ(quest.GetStatus(false), QUEST_RUNNING);
  EXPECT_EQ(quest.GetText(), "");
  EXPECT_EQ(ScriptCalls(), 0);
}

TEST_F(QuestTrackerTest, StatusFollowsTypeGoalAndFinality) {
  struct Case {
    int id, progress;
    bool final;
    QuestStatus status;
  };
  // For 'less' with goal 0, progress 0 could still be spoiled, so it is done only at the end,
  // while 1 fails at once. For 'more' with goal 3, reaching 3 is done at once, while 2 is still
  // running and fails only at the end.
  const Case cases[] = {
      {7, 0, false, QUEST_RUNNING}, {7, 0, true, QUEST_DONE},     {7, 1, false, QUEST_FAILED},
      {7, 1, true, QUEST_FAILED},   {8, 2, false, QUEST_RUNNING}, {8, 3, false, QUEST_DONE},
      {8, 2, true, QUEST_FAILED},   {8, 4, true, QUEST_DONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.progress) + " " +
                 std::to_string(c.final));
    Quest(c.id, c.progress);
    EXPECT_EQ(quest.GetStatus(c.final), c.status);
    EXPECT_EQ(quest.IsDone(c.final), c.status == QUEST_DONE);
  }
}

TEST_F(QuestTrackerTest, ProgressCountsOnlyForTheCurrentQuest) {
  quest.New();
  EXPECT_EQ(quest.GetId(), QUEST_OBJECTIVES);
  // Quest 0 is current, so both the add and the set for other ids must be dropped without a trace.
  quest.AddProgress(QUEST_BUILDINGS, 3);
  quest.SetProgress(QUEST_REPUTATION, 9);
  EXPECT_EQ(quest.GetProgress(), 0);
  quest.AddProgress(QUEST_OBJECTIVES, 2);
  quest.AddProgress(QUEST_OBJECTIVES, 1);
  EXPECT_EQ(quest.GetProgress(), 3);
  // Setting replaces the total where adding sums: 2 + 1 gave 3, and now it is 1.
  quest.SetProgress(QUEST_OBJECTIVES, 1);
  EXPECT_EQ(quest.GetProgress(), 1);
  // The first pass shows that a new quest clears the progress of 1 left above; the others show
  // that the choice stays at quest 0 each time.
  for (int i = 0; i < 5; ++i) {
    quest.New();
    EXPECT_EQ(quest.GetId(), 0);
    EXPECT_EQ(quest.GetProgress(), 0);
  }
}

// The victory screen sets the progress to 1 when an objective is missed: the island's reward
// is earned only by a finished island with none missed.
TEST_F(QuestTrackerTest, OurIslandQuestIsMetByAFinishedIslandWithNoObjectiveMissed) {
  quest.New();
  EXPECT_FALSE(quest.GetText().empty());
  EXPECT_EQ(quest.GetStatus(false), QUEST_RUNNING);
  EXPECT_TRUE(quest.IsDone(true));
  // One miss already fails the quest before the island is finished, and finishing it does not turn
  // the verdict back.
  quest.SetProgress(QUEST_OBJECTIVES, 1);
  EXPECT_EQ(quest.GetStatus(false), QUEST_FAILED);
  EXPECT_FALSE(quest.IsDone(false));
  EXPECT_FALSE(quest.IsDone(true));
}

TEST_F(QuestTrackerTest, SaveWritesProgressThenIdAndOldSavesLoadAsQuestTwo) {
  Quest(8, 2);
  LuaTableWriter w;
  quest.Save(w);
  const std::string text = w.GetText();
  // The saved text is searched for the name with its value, so this checks what was written as
  // well as where it stands.
  const auto progress = text.find("quest_tracker = 2");
  const auto id = text.find("quest_id = 8");
  ASSERT_NE(progress, std::string::npos) << text;
  ASSERT_NE(id, std::string::npos) << text;
  EXPECT_LT(progress, id);

  // The table has progress but no id: the id falls back to QUEST_BUILDINGS, and the progress of 4
  // is still taken.
  ASSERT_EQ(gActiveLua.RunString("QuestSave = { quest_tracker = 4 }"), "");
  quest.Load(LuaTable("QuestSave"));
  EXPECT_EQ(quest.GetId(), QUEST_BUILDINGS);
  EXPECT_EQ(quest.GetProgress(), 4);
  // Loading an empty table must set the progress back to 0 and not keep the 4 from the load
  // before.
  ASSERT_EQ(gActiveLua.RunString("QuestSave = {}"), "");
  quest.Load(LuaTable("QuestSave"));
  EXPECT_EQ(quest.GetId(), QUEST_BUILDINGS);
  EXPECT_EQ(quest.GetProgress(), 0);
}

// The campaign link's report, as the program's link hands it to the run's quest.
class QuestOfTheRun : public CampaignLink {
 public:
  // Only a reference is kept, so the tracker must outlive the link.
  explicit QuestOfTheRun(QuestTracker& quest) : quest_(quest) {}
  // The id is passed on unchanged, which leaves it to the tracker to ignore reports for a quest
  // that is not current.
  void AddQuestProgress(int id, int amount) override { quest_.AddProgress(id, amount); }
  void SetQuestProgress(int id, int value) override { quest_.SetProgress(id, value); }

 private:
  QuestTracker& quest_;
};

TEST_F(QuestTrackerTest, AnUndoneMoveReachesTheQuestThroughTheCampaignLink) {
  QuestOfTheRun link(quest);
  EngineLink<CampaignLink>::Install(&link);
  // Progress counts only for the current quest, so the mech's quest is loaded before anything is
  // reported.
  Quest(QUEST_MECH, 0);
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* mech = Mech();
  board.AddPawn(mech, Point(2, 2));
  // The undo state is taken at full health, before the damage, so the undo has something to give
  // back.
  mech->SaveUndoState(Point(2, 2));
  mech->state.health.SetValue(1);  // lost 2 since the move
  mech->UndoMove();
  // Health goes from 1 back to 3, and the 2 points regained are reported as -2. Starting from 0,
  // the progress must go below zero, so it is not held at a lower limit.
  EXPECT_EQ(quest.GetProgress(), -2);
  board.ClearBoard();
}

}  // namespace
