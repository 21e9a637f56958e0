// The value bar: its value stays within 0..maximum, and animated changes are kept for drawing.
#include "ui/value_bar.h"

#include <gtest/gtest.h>

#include "app/frame_timer.h"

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

// Frame steps of 1/32 s.
class ValueBarEvents : public testing::Test {
 protected:
  void SetUp() override {
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }
  void TearDown() override { FrameTimer::Reset(); }
  static void Run(ValueBar& bar, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 32.0f + 0.5f); ++i) bar.UpdateEvents();
  }
  static std::vector<int> Changing(const ValueBar& bar) {
    std::vector<int> pips;
    for (int i = 0; i < bar.GetMax(); ++i)
      if (bar.IsSegmentChanging(i)) pips.push_back(i);
    return pips;
  }
};

TEST_F(ValueBarEvents, ALossFlashesThePipsLostForOneAndAHalfSeconds) {
  ValueBar bar(3);
  EXPECT_EQ(bar.ChangeAnimated(-5), -3);
  EXPECT_TRUE(bar.IsSegmentChanging(-1));
  EXPECT_EQ(Changing(bar), (std::vector<int>{0, 1, 2}));
  Run(bar, 0.25f);
  EXPECT_FLOAT_EQ(bar.GetSegmentFlash(1), 1.0f);
  Run(bar, 0.5f);
  EXPECT_GT(bar.GetSegmentFlash(1), 0.0f);
  EXPECT_LT(bar.GetSegmentFlash(1), 1.0f);
  Run(bar, 0.5f);
  EXPECT_FLOAT_EQ(bar.GetSegmentFlash(1), 0.0f);
  Run(bar, 0.3f);
  EXPECT_FALSE(bar.IsSegmentChanging(-1));
  EXPECT_TRUE(Changing(bar).empty());
  EXPECT_TRUE(bar.GetChanges().empty());
}

TEST_F(ValueBarEvents, GainsZeroChangesAndFlashes) {
  ValueBar gain(1, 5);
  EXPECT_EQ(gain.ChangeAnimated(2), 2);
  EXPECT_EQ(Changing(gain), (std::vector<int>{1, 2}));

  ValueBar none(2, 4);
  EXPECT_EQ(none.ChangeAnimated(0), 0);
  EXPECT_FALSE(none.IsSegmentChanging(-1)) << "no change, no event";

  // A flash over a running loss of 2: nothing is shown as changing until the loss ends.
  ValueBar flash(4);
  flash.ChangeAnimated(-2);
  Run(flash, 0.5f);
  flash.FlashChange();
  EXPECT_TRUE(flash.IsSegmentChanging(-1));
  EXPECT_TRUE(Changing(flash).empty());
  Run(flash, 1.1f);
  EXPECT_EQ(Changing(flash), (std::vector<int>{0, 1})) << "the loss ended; the flash runs";
}

TEST_F(ValueBarEvents, PreviewIsKeptAndCopied) {
  ValueBar bar(5);
  bar.SetPreview(-2);
  bar.AddPreview(-1);
  const ValueBar copy = bar;
  EXPECT_EQ(copy.GetPreview(), -3);
  bar.ChangeAnimated(-1);
  const ValueBar running = bar;
  EXPECT_TRUE(running.IsSegmentChanging(-1)) << "a copy keeps the running changes";
}

}  // namespace
