// The achievement record: which progress counts, unlocks with their difficulty and the pop-up
// queue, the reset groups, the victory records and their five achievements, and the record's
// tables in the profile and in the run save.
#include "progress/achievement_record.h"

#include <gmock/gmock.h>

#include "app/settings.h"
#include "core/lua_table_writer.h"
#include "progress/achievement_catalogue.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "support/script_error_log.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AchievementRecordTest : public ::testing::Test {
 protected:
  // Difficulty and suspension live outside the record, so a fresh fixture does not reset them.
  // They are set here and again in TearDown, or a test that ends at difficulty 3 or suspended
  // would change the results of the next one.
  void SetUp() override {
    SetDifficulty(1);
    SetAchievementsSuspended(false);
    ASSERT_FALSE(env.Init());
  }
  void TearDown() override {
    SetDifficulty(1);
    SetAchievementsSuspended(false);
  }

  // Runs the text and answers its global "T".
  LuaTable Run(const std::string& text) {
    // RunString answers the error text, empty when the script ran. The text has to assign the
    // global T, which is what the returned table refers to.
    EXPECT_EQ(env.RunString(text), "");
    return LuaTable(env, "T");
  }

  // Joins id and difficulty, as in "Rust_A_3@1", so one ElementsAre checks the ids, their
  // difficulties, their order and that there is no extra entry.
  std::vector<std::string> UnlockedIds() const {
    std::vector<std::string> ids;
    for (const UnlockEntry& e : record.GetUnlocked())
      ids.push_back(e.id + "@" + std::to_string(e.difficulty));
    return ids;
  }

  LuaEnv env;
  AchievementRecord record;
};

TEST_F(AchievementRecordTest, TheSquadKeyLimitsProgressToTheSquadAndGlobalIds) {
  // With an empty key there is no squad limit, so the Archive_A id is refused only under Rust_A.
  for (const char* key : {"Rust_A", ""}) {
    SCOPED_TRACE(std::string("key '") + key + "'");
    AchievementRecord r;
    r.SetSquadKey(key);
    EXPECT_EQ(r.CanProgress("Archive_A_1"), std::string(key).empty());
    EXPECT_TRUE(r.CanProgress("Rust_A_2"));
    EXPECT_TRUE(r.CanProgress("Global_Meta_Block"));
  }
  record.SetSquadKey("Rust_A");
  // 3 is enough to complete Archive_A_1, so the squad key alone causes the refusal.
  EXPECT_FALSE(record.AddProgress("Archive_A_1", 3, false));
  EXPECT_EQ(record.GetTracker("Archive_A_1"), 0) << "a refused id keeps its count";
}

TEST_F(AchievementRecordTest, AnUnlockAtAHigherDifficultyBlocksUntilAHigherOne) {
  record.RecordUnlock("Archive_A_2", 2);
  SetDifficulty(1);
  // The entry at 2 outranks the current difficulty 1. The 5 is dropped, not saved for later, which
  // the tracker still at 0 shows.
  EXPECT_FALSE(record.AddProgress("Archive_A_2", 5, false));
  EXPECT_EQ(record.GetTracker("Archive_A_2"), 0);
  SetDifficulty(3);
  EXPECT_TRUE(record.AddProgress("Archive_A_2", 2, false));
  // A single element: the entry at 2 was raised to 3, with no second one added beside it.
  EXPECT_THAT(UnlockedIds(), ElementsAre("Archive_A_2@3"));
  EXPECT_FALSE(record.HasQueuedUnlocks()) << "not a first unlock";
}

// Rust_A_3 is complete at 0, so adding 0 to a tracker with no entry unlocks it at once. Such an id
// may therefore be checked only when its condition is really decided; an earlier call would hand
// it out.
TEST_F(AchievementRecordTest, CheckingAnAbsentZeroRuleUnlocksIt) {
  EXPECT_TRUE(record.AddProgress("Rust_A_3", 0, false));
  EXPECT_THAT(UnlockedIds(), ElementsAre("Rust_A_3@1"));
  EXPECT_THAT(record.GetUnlockQueue(), ElementsAre("Rust_A_3"));
  EXPECT_TRUE(record.GetTrackers().count("Rust_A_3"));
}

TEST_F(AchievementRecordTest, AFailedTrackerTakesNoMoreProgress) {
  // One below the mark is still an ordinary count, so the next single step lands exactly on
  // kAchievementFailed. From there both ways of adding leave the value alone.
  record.UpdateTracker("Squad_Mist_2", kAchievementFailed - 1, true);
  EXPECT_TRUE(record.CanProgress("Squad_Mist_2"));
  record.AddTrackerCount("Squad_Mist_2", 1);
  EXPECT_EQ(record.GetTracker("Squad_Mist_2"), kAchievementFailed);
  EXPECT_FALSE(record.CanProgress("Squad_Mist_2"));
  record.AddTrackerCount("Squad_Mist_2", 1);
  EXPECT_FALSE(record.AddProgress("Squad_Mist_2", 1, false));
  EXPECT_EQ(record.GetTracker("Squad_Mist_2"), kAchievementFailed);
}

TEST_F(AchievementRecordTest, NothingCountsWhileSuspended) {
  SetAchievementsSuspended(true);
  // The same call unlocks Rust_A_3 when nothing is suspended, so the refusal here can come only
  // from the suspension.
  EXPECT_FALSE(record.AddProgress("Rust_A_3", 0, false));
  record.AddTrackerCount("Archive_A_1", 2);
  EXPECT_EQ(record.GetTracker("Archive_A_1"), 0);
  EXPECT_THAT(record.GetUnlocked(), IsEmpty());
}

TEST_F(AchievementRecordTest, OnlyAFirstUnlockIsQueuedAndRecordUnlockNeverQueues) {
  record.RecordUnlock("Global_Meta_Block", 0);
  EXPECT_FALSE(record.HasQueuedUnlocks());
  SetDifficulty(2);
  // True reports the unlock at the higher difficulty, not a pop-up: the id already had an entry
  // from RecordUnlock, so the queue stays empty.
  EXPECT_TRUE(record.AddProgress("Global_Meta_Block", 100, false));
  EXPECT_FALSE(record.HasQueuedUnlocks());
  EXPECT_TRUE(record.AddProgress("Archive_A_3", 1, false));
  EXPECT_THAT(record.GetUnlockQueue(), ElementsAre("Archive_A_3"));
  EXPECT_FALSE(record.AddProgress("Archive_A_3", 1, false)) << "unlocked at this difficulty";
  EXPECT_THAT(record.GetUnlockQueue(), ElementsAre("Archive_A_3"));
}

TEST_F(AchievementRecordTest, EachResetGroupResetsExactlyItsIds) {
  struct Group {
    const char* name;
    // A pointer to the reset method lets one loop run all three resets, each on a fresh record.
    void (AchievementRecord::*reset)();
    std::vector<const std::vector<std::string>*> zeroed;
  };
  const Group groups[] = {
      {"mission", &AchievementRecord::ResetMissionTrackers, {&MissionTrackerIds()}},
      {"island", &AchievementRecord::ResetIslandTrackers, {&IslandTrackerIds()}},
      {"run",
       &AchievementRecord::ResetGameTrackers,
       {&RunTrackerIds(), &IslandTrackerIds(), &MissionTrackerIds()}},
  };
  // Every reset is checked against the ids of all three lists and these two, so one that clears
  // too much shows up as well as one that clears too little.
  std::vector<std::string> every = {"Global_Meta_Block", "Archive_A_2"};
  for (const auto* list : {&MissionTrackerIds(), &IslandTrackerIds(), &RunTrackerIds()})
    every.insert(every.end(), list->begin(), list->end());
  for (const Group& g : groups) {
    SCOPED_TRACE(g.name);
    AchievementRecord r;
    // Any value but 0 would do; it makes a cleared tracker differ from an untouched one.
    for (const std::string& id : every) r.UpdateTracker(id, 7, true);
    (r.*g.reset)();
    for (const std::string& id : every) {
      bool zero = false;
      // The expected value comes from the lists themselves: after the mission reset a mission id
      // reads 0 and an island id still 7, while the run reset clears the ids of all three lists.
      for (const auto* list : g.zeroed)
        zero = zero || std::find(list->begin(), list->end(), id) != list->end();
      EXPECT_EQ(r.GetTracker(id), zero ? 0 : 7) << id;
    }
  }
}

TEST_F(AchievementRecordTest, AVictoryRecordKeepsOneEntryAtTheHighestDifficulty) {
  record.SetSquadKey("Pinnacle_A");
  record.RecordSquadVictory(3, 1);
  record.RecordSquadVictory(3, 3);
  int entries = 0;
  // Counted by hand, because asking for the id's difficulty alone would not reveal a duplicate
  // entry.
  for (const UnlockEntry& e : record.GetUnlocked())
    if (e.id == "Pinnacle_A_Victory_3") {
      ++entries;
      EXPECT_EQ(e.difficulty, 3);
    }
  EXPECT_EQ(entries, 1);
  // The -1 stands for no particular difficulty; the tests pass it to ask whether the id is
  // unlocked at all.
  EXPECT_TRUE(record.IsUnlocked("Global_Victory_Any", -1));

  AchievementRecord random;
  random.SetSquadKey("Random");
  random.RecordSquadVictory(2, 1);
  EXPECT_TRUE(random.IsUnlocked("Random_2", -1)) << "checked at the end of a won run";
}

TEST_F(AchievementRecordTest, TheHardVictoryNeedsHardOrUnfair) {
  for (int difficulty : {0, 1, 2, 3}) {
    SCOPED_TRACE(difficulty);
    // A new record for each difficulty, since unlocks stay. The global difficulty remains 1
    // throughout, so the one passed to RecordSquadVictory decides.
    AchievementRecord r;
    r.SetSquadKey("Rust_B");
    r.RecordSquadVictory(2, difficulty);
    EXPECT_EQ(r.IsUnlocked("Global_Victory_Hard", -1), difficulty >= 2);
    EXPECT_TRUE(r.IsUnlocked("Global_Victory_Any", -1));
  }
}

TEST_F(AchievementRecordTest, ReadingFiveSquadsVictoriesUnlocksTheVictoryAchievements) {
  ExpectScriptErrorsInThisTest();  // a tracker that is no number, on purpose
  const LuaTable profile =
      Run("T = { achievements = { Archive_A_Victory_2 = 1, Rust_A_Victory_2 = 1, "
          "Pinnacle_A_Victory_2 = 1, Detritus_A_Victory_2 = 0, Squad_Mist_Victory_2 = 1, "
          "Global_Meta_Block = 2 }, trackers = { Archive_B_1 = 4, Global_Meta_Rescue = 'x' } }");
  // Read takes the stored unlocks over quietly and then recounts the victories. Five squads have
  // one, which is enough for Four but not for Complete, and their difficulties of 0 and 1 are too
  // low for Hard.
  record.Read(profile);
  EXPECT_TRUE(record.IsUnlocked("Global_Victory_Any", -1));
  EXPECT_TRUE(record.IsUnlocked("Global_Victory_Four", -1));
  EXPECT_FALSE(record.IsUnlocked("Global_Victory_Complete", -1)) << "five of ten";
  EXPECT_FALSE(record.IsUnlocked("Global_Victory_Hard", -1));
  EXPECT_EQ(record.GetUnlockDifficulty("Global_Meta_Block"), 2);
  EXPECT_EQ(record.GetTracker("Archive_B_1"), 4);
  EXPECT_EQ(record.GetTracker("Global_Meta_Rescue"), 0) << "not a number";
  // rfind with position 0 can match only at the start of the id, so this is a prefix test.
  for (const std::string& id : record.GetUnlockQueue())
    EXPECT_EQ(id.rfind("Global_Victory", 0), 0u) << "only the recount queues: " << id;
  EXPECT_THAT(record.GetUnlockQueue(), ElementsAre("Global_Victory_Any", "Global_Victory_Four"));
}

TEST_F(AchievementRecordTest, TheProfileTablesRoundTripWithoutZeroTrackers) {
  record.RecordUnlock("Rust_A_1", 2);
  record.RecordUnlock("Global_Meta_Block", 0);
  record.UpdateTracker("Squad_Heat_3", 5, true);
  // A zero tracker can be left out of the profile because a missing one reads as 0 anyway. An
  // unlock at difficulty 0 cannot: it is a real entry and has to come back.
  record.UpdateTracker("Archive_A_1", 0, true);
  LuaTableWriter writer;
  writer.OpenTable("T");
  record.Write(writer);
  writer.CloseTable();
  EXPECT_EQ(writer.GetText().find("Archive_A_1"), std::string::npos) << writer.GetText();

  AchievementRecord back;
  back.Read(Run(writer.GetText()));
  EXPECT_EQ(back.GetUnlockDifficulty("Rust_A_1"), 2);
  EXPECT_EQ(back.GetUnlockDifficulty("Global_Meta_Block"), 0);
  EXPECT_EQ(back.GetTracker("Squad_Heat_3"), 5);
  // Loaded unlocks are not new ones, and with no victory records here the recount adds nothing.
  EXPECT_FALSE(back.HasQueuedUnlocks());
}

TEST_F(AchievementRecordTest, TheRunPartWritesTheSquadAndRunSavedTrackersInOrder) {
  record.SetSquadKey("Squad_Mist");
  record.UpdateTracker("Squad_Mist_1", 3, true);
  record.UpdateTracker("Detritus_B_2", 0, true);  // an entry at 0 is written
  record.UpdateTracker("Archive_A_1", 2, true);
  record.UpdateTracker("Global_Meta_Block", 9, true);  // not run-saved
  LuaTableWriter writer;
  writer.OpenTable("T");
  record.WriteSquadInfo(writer);
  writer.CloseTable();
  const std::string& text = writer.GetText();
  // The order is that of RunSavedTrackerIds, not of the updates: Detritus_B_2 was set second but
  // is written first, and Squad_Mist_1 was set first but comes last.
  EXPECT_EQ(text,
            "T = {[\"ach_info\"] = {[\"squad\"] = \"Squad_Mist\", [\"trackers\"] = "
            "{[\"Detritus_B_2\"] = 0, [\"Archive_A_1\"] = 2, [\"Squad_Mist_1\"] = 3, },\n},\n}\n")
      << "ids without an entry are omitted";

  AchievementRecord back;
  // An old count of 8 shows that reading replaces the value: the result is 3, not 11.
  back.UpdateTracker("Squad_Mist_1", 8, true);
  back.ReadSquadInfo(Run(text));
  EXPECT_EQ(back.GetSquadKey(), "Squad_Mist");
  EXPECT_EQ(back.GetTracker("Squad_Mist_1"), 3);
  EXPECT_EQ(back.GetTracker("Archive_A_1"), 2);
  EXPECT_EQ(back.GetTracker("Global_Meta_Block"), 0);

  AchievementRecord empty;
  // A key left from before must not survive the read, or it would go on limiting progress to that
  // squad.
  empty.SetSquadKey("Rust_A");
  empty.ReadSquadInfo(Run("T = {}"));
  EXPECT_EQ(empty.GetSquadKey(), "") << "an absent ach_info reads as empty";
}

// GetTracker, IsComplete and CanProgress each leave an entry at 0 behind, hence three. For a
// run-saved id this matters: WriteSquadInfo writes entries at 0, so a mere check can add a line to
// the run save.
TEST_F(AchievementRecordTest, EveryTrackerReadCreatesItsEntry) {
  EXPECT_EQ(record.GetTracker("Archive_A_2"), 0);
  EXPECT_FALSE(record.IsComplete("Archive_B_3"));
  record.CanProgress("Rust_B_2");
  EXPECT_EQ(record.GetTrackers().size(), 3u);
}

}  // namespace
