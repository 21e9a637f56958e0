// The value bar: its value stays within 0..maximum, and animated changes are kept for drawing.
#include "ui/value_bar.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueBarTest, AnimatedChangesKeepTheDeltaThatApplied) {
  ValueBar bar(2, 3);
  EXPECT_EQ(bar.ChangeAnimated(-5), -2);
  EXPECT_EQ(bar.GetValue(), 0);
  EXPECT_EQ(bar.ChangeAnimated(1), 1);
  EXPECT_EQ(bar.Change(1), 1);
  EXPECT_EQ(bar.GetChanges(), (std::vector<int>{-2, 1}));
  const ValueBar copy = bar;
  EXPECT_EQ(copy.GetChanges(), bar.GetChanges());
}

}  // namespace
