// The achievement catalogue: completion and failure rules on a tracker, the squad keys, the
// reset groups and the run-saved trackers.
#include "progress/achievement_catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Both rules get the same value because they are separate answers: Squad_Bomber_1 at 29 is neither
// complete nor failed, while Archive_A_1 one short of its 3 already counts as failed.
TEST(AchievementCatalogue, CompletionAndFailureRules) {
  struct Case {
    const char* id;
    int tracker;
    bool complete;
    bool failed;
  };
  // Limits are tested from both sides: Pinnacle_B_3 holds at 2 and fails at 3, Global_Meta_Rescue
  // fails at 99999 and completes at 100000. An id without a rule acts as if it needed 1.
  // kAchievementFailed + 40 is well past the 30 of Squad_Bomber_1 and still fails, so the mark has
  // to win over the count.
  const Case cases[] = {
      // A failed tracker never completes, whatever the rule.
      {"Archive_A_1", kAchievementFailed, false, true},
      {"Rust_A_3", kAchievementFailed, false, true},      // = 0
      {"Pinnacle_B_3", kAchievementFailed, false, true},  // below 3
      {"Global_Meta_Unlock", kAchievementFailed, false, true},
      {"Pinnacle_B_3", 0, true, false},
      {"Pinnacle_B_3", 1, true, false},
      {"Pinnacle_B_3", 2, true, false},
      {"Pinnacle_B_3", 3, false, true},
      {"Rust_A_3", 0, true, false},
      {"Rust_A_3", 1, false, true},
      {"Squad_Spiders_2", 0, false, true},
      {"Squad_Spiders_2", 1, true, false},
      {"Global_Victory_Any", 1, true, false},
      {"Global_Victory_Hard", 1, true, false},
      {"Global_Meta_Unlock", 1, true, false},
      {"Global_Pilot_Face", 1, true, false},
      {"Global_Pilot_Max", 1, true, false},
      {"Not_In_The_Catalogue", 0, false, true},
      {"Not_In_The_Catalogue", 1, true, false},
      {"Archive_A_1", 2, false, true},
      {"Archive_A_1", 3, true, false},
      {"Global_Meta_Rescue", 99999, false, true},
      {"Global_Meta_Rescue", 100000, true, false},
      {"Squad_Bomber_1", 0, false, false},
      {"Squad_Bomber_1", 29, false, false},
      {"Squad_Bomber_1", 30, true, false},
      {"Squad_Bomber_1", kAchievementFailed, false, true},
      {"Squad_Bomber_1", kAchievementFailed + 40, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.tracker));
    EXPECT_EQ(IsAchievementComplete(c.id, c.tracker), c.complete);
    EXPECT_EQ(IsAchievementFailed(c.id, c.tracker), c.failed);
  }
}

TEST(AchievementCatalogue, SquadKeysAndGroups) {
  EXPECT_EQ(GetSquadKey(0), "Archive_A");
  EXPECT_EQ(GetSquadKey(3), "Detritus_A");
  EXPECT_EQ(GetSquadKey(4), "Archive_B");
  EXPECT_EQ(GetSquadKey(8), "Random");
  EXPECT_EQ(GetSquadKey(10), "Secret");
  EXPECT_EQ(GetSquadKey(15), "Squad_Cataclysm");
  EXPECT_EQ(GetSquadKey(16), "Squad_Advanced6");
  EXPECT_EQ(GetSquadKey(17), "");
  // An index past either end gives an empty key; 17 is the first one after the last squad.
  EXPECT_EQ(GetSquadKey(-1), "");

  EXPECT_EQ(MissionTrackerIds().size(), 11u);
  EXPECT_EQ(IslandTrackerIds().size(), 8u);
  EXPECT_EQ(RunTrackerIds().size(), 14u);
  // An assert, since front() and back() on an empty list would be undefined.
  ASSERT_EQ(RunSavedTrackerIds().size(), 21u);
  EXPECT_EQ(RunSavedTrackerIds().front(), "Detritus_B_2");
  EXPECT_EQ(RunSavedTrackerIds().back(), "Squad_Cataclysm_3");
  // No id is in two groups.
  std::set<std::string> all;
  // insert() answers false in second for an id already in the set, so a repeat inside one group is
  // caught as well.
  for (const auto* group : {&MissionTrackerIds(), &IslandTrackerIds(), &RunTrackerIds()})
    for (const std::string& id : *group) EXPECT_TRUE(all.insert(id).second) << id;
  EXPECT_EQ(VictoryRecordId("Rust_A", 3), "Rust_A_Victory_3");
}

}  // namespace
