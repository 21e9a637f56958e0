// The power records: which pool each unit of power comes from, and their arithmetic.
#include "skills/power_slots.h"

#include <gtest/gtest.h>

namespace {

// The arguments are three pairs of free and used units, in the order normal, bonus, undo.
// ExpectPools lists them in the same order.
ReactorPower Reactor(int normal, int usedNormal, int bonus, int usedBonus, int undo, int usedUndo) {
  ReactorPower r;
  r.iNormalPower = normal;
  r.iUsedPower = usedNormal;
  r.iBonusPower = bonus;
  r.iUsedBonus = usedBonus;
  r.iUndoPower = undo;
  r.iUsedUndo = usedUndo;
  return r;
}

void ExpectPools(const ReactorPower& r, std::vector<int> pools) {
  EXPECT_EQ((std::vector<int>{r.iNormalPower, r.iUsedPower, r.iBonusPower, r.iUsedBonus,
                              r.iUndoPower, r.iUsedUndo}),
            pools);
}

TEST(PowerSlots, PoweredMeansTheFirstSlotIsOn) {
  EXPECT_FALSE(PowerSlots().IsFirstOn());
  EXPECT_FALSE(PowerSlots(3).IsFirstOn());
  // Any pool's code in the first slot counts as on, here 2, while power in a later slot alone does
  // not.
  EXPECT_TRUE(PowerSlots(std::vector<int>{2, 0}).IsFirstOn());
  EXPECT_FALSE(PowerSlots(std::vector<int>{0, 1}).IsFirstOn());
}

TEST(PowerSlots, ClearAndCommitKeepTheLength) {
  PowerSlots s(std::vector<int>{1, 3, 0, 3});
  // Only the 3s change, to 1: slots fed from the undo pool become normal ones, and empty slots
  // stay empty.
  s.CommitTemporary();
  EXPECT_EQ(s.slots, (std::vector<int>{1, 1, 0, 1}));
  s.Clear();
  EXPECT_EQ(s.slots, (std::vector<int>{0, 0, 0, 0}));
}

TEST(ReactorPower, TakesNormalThenUndoThenBonusAndRefundsExactly) {
  ReactorPower r = Reactor(1, 0, 1, 0, 1, 0);
  const PowerSlots s = r.TakeSlots(3);
  // Each slot stores the pool its unit came from: 1 normal, 3 undo, 2 bonus. The refund below
  // relies on these codes to put each unit back.
  EXPECT_EQ(s.slots, (std::vector<int>{1, 3, 2}));
  EXPECT_FALSE(s.classPenalty);
  EXPECT_EQ(r.GetFree(), 0);
  ExpectPools(r, {0, 1, 0, 1, 0, 1});
  // With nothing free the result is 0, the code of an empty slot.
  EXPECT_EQ(r.TakeOne(), 0);
  r.RefundSlots(s);
  ExpectPools(r, {1, 0, 1, 0, 1, 0});
}

TEST(ReactorPower, TryTakeSlotsTakesAllOrNothing) {
  struct Row {
    std::vector<int> slots;
    bool taken;
    std::vector<int> pools;
  };
  // Each row starts with two normal, one bonus and one undo unit free. A refused request must
  // leave these as they were, even where part of it could have been met.
  for (const Row& row : {
           Row{{0, 1}, false, {2, 0, 1, 0, 1, 0}},    // not powered
           Row{{2, 2}, false, {2, 0, 1, 0, 1, 0}},    // two bonus units, one free
           Row{{1, 2, 3}, true, {1, 1, 0, 1, 0, 1}},  // one of each
           Row{{1, 1, 0}, true, {0, 2, 1, 0, 1, 0}},  // off slots need nothing
       }) {
    ReactorPower r = Reactor(2, 0, 1, 0, 1, 0);
    EXPECT_EQ(r.TryTakeSlots(PowerSlots(row.slots)), row.taken);
    ExpectPools(r, row.pools);
  }
}

TEST(ReactorPower, TakeUndoTakesFreeCoresFirstAndStopsWhenNoneAreLeft) {
  ReactorPower r = Reactor(4, 0, 0, 0, 2, 1);
  EXPECT_EQ(r.TakeUndo(0), 0);
  EXPECT_EQ(r.TakeUndo(1), 1);
  // The free undo unit is gone and not moved to used, so the pool itself has shrunk from 3 to 2.
  ExpectPools(r, {4, 0, 0, 0, 1, 1});
  // Five are asked for but one free and one used remain, so both go and the result is the 2 really
  // taken.
  EXPECT_EQ(r.TakeUndo(5), 2);
  ExpectPools(r, {4, 0, 0, 0, 0, 0});
  EXPECT_FALSE(r.HasUndoPower());
}

TEST(ReactorPower, ResetCommitAndCounts) {
  ReactorPower r = Reactor(1, 2, 3, 4, 5, 6);
  // The total is 1 + 2 + 5 + 6, the free count 1 + 3 + 5, and the sum takes in all six.
  EXPECT_EQ(r.GetTotal(), 14);  // no bonus power
  EXPECT_EQ(r.GetFree(), 9);    // no power in use
  EXPECT_EQ(r.GetSum(), 21);
  ReactorPower reset = r;
  reset.ResetUsed();
  // Used units return to their pools, 1 + 2 normal and 5 + 6 undo, but bonus power is dropped
  // altogether, the free units too.
  ExpectPools(reset, {3, 0, 0, 0, 11, 0});
  r.CommitUndo();
  // Undo power joins normal power side by side: free 1 + 5 = 6 and used 2 + 6 = 8. Bonus is
  // untouched.
  ExpectPools(r, {6, 8, 3, 4, 0, 0});
}

// The bonus is set anew after a reset; the normal cores in use must survive any other caller.
TEST(ReactorPower, SetBonusEmptiesOnlyTheBonusPool) {
  ReactorPower r = Reactor(0, 3, 0, 2, 0, 0);
  r.SetBonus(1);
  ExpectPools(r, {0, 3, 1, 0, 0, 0});
  EXPECT_EQ(r.GetTotal(), 3);
}

TEST(PowerSlots, PipPositions) {
  struct Row {
    bool small;
    std::vector<Point> expected;
  };
  // Pips stand 36 apart at full size and 18 apart when small; the small ones also sit 4 lower.
  for (const Row& row : {Row{false, {Point(49, 50), Point(85, 50), Point(121, 50)}},
                         Row{true, {Point(75, 54), Point(93, 54), Point(111, 54)}}}) {
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(PowerSlots::PipPosition(i, 3, Point(100, 50), row.small), row.expected[i]);
  }
}

TEST(ReactorPower, CoreBarHasAnEleventhPositionForBonusPower) {
  EXPECT_EQ(Reactor(3, 0, 0, 0, 0, 0).CorePositions(), 10);
  EXPECT_EQ(Reactor(3, 0, 1, 0, 0, 0).CorePositions(), 11);
  // A bonus unit in use keeps the extra position, so the bar does not shrink when it is spent.
  EXPECT_EQ(Reactor(3, 0, 0, 1, 0, 0).CorePositions(), 11);
}

}  // namespace
