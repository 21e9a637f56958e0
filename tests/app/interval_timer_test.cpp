#include "app/interval_timer.h"

#include <gtest/gtest.h>

#include <set>

#include "app/frame_timer.h"
#include "core/random.h"

namespace {

class IntervalTimerTest : public testing::Test {
 protected:
  // Frames of exactly 1/32 s.
  void SetUp() override {
    FrameTimer::Reset();
    FrameTimer::UpdateAt(31.25, 31.25);
  }
  void TearDown() override { FrameTimer::Reset(); }

  // The frame (1-based) in which the timer fires, counting from now; 0 when it does not fire
  // within `limit` frames.
  static int FramesUntilExpired(IntervalTimer& t, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      t.Tick();
      if (t.Expired()) return frame;
    }
    return 0;
  }
};

TEST_F(IntervalTimerTest, FixedPeriodFiresOnceMoreThanItsTimeHasPassedAndAgainAfterIt) {
  IntervalTimer t;
  t.Init(500, 500);
  EXPECT_FALSE(t.IsRunning());
  t.Start(-1);
  // 16 frames make exactly 0.5 s, which is not yet "more than" the period.
  EXPECT_EQ(FramesUntilExpired(t, 100), 17);
  EXPECT_TRUE(t.IsRunning());
  // Each period starts at 0.
  EXPECT_EQ(FramesUntilExpired(t, 100), 17);
}

TEST_F(IntervalTimerTest, FirstPeriodFromStartThenTheRange) {
  IntervalTimer t;
  t.Init(500, -1);  // max -1: the min
  t.Start(250);
  EXPECT_EQ(FramesUntilExpired(t, 100), 9);  // 8 frames are exactly 0.25 s
  EXPECT_EQ(FramesUntilExpired(t, 100), 17);
}

TEST_F(IntervalTimerTest, ExpiredAnswersOncePerFiring) {
  IntervalTimer t;
  t.Init(100, 100);
  t.Start(-1);
  for (int i = 0; i < 4; ++i) t.Tick();  // 0.125 s
  EXPECT_TRUE(t.Expired());
  EXPECT_FALSE(t.Expired());
}

TEST_F(IntervalTimerTest, StoppedTimerDoesNotCountOrFire) {
  IntervalTimer t;
  t.Init(100, 100);
  t.Start(-1);
  t.Stop();
  EXPECT_EQ(FramesUntilExpired(t, 20), 0);
  EXPECT_FALSE(t.IsRunning());
}

TEST_F(IntervalTimerTest, RandomPeriodsIncludeBothBounds) {
  // Periods of 31 or 32 ms: one frame of 31.25 ms passes the first and not the second.
  SeedRandom(7);
  IntervalTimer t;
  t.Init(31, 32);
  std::set<int> frames;
  for (int i = 0; i < 100; ++i) {
    t.Start(-1);
    frames.insert(FramesUntilExpired(t, 5));
  }
  EXPECT_EQ(frames, (std::set<int>{1, 2}));
}

TEST_F(IntervalTimerTest, SetRangeChangesOnlyTheBounds) {
  IntervalTimer t;
  t.Init(1000, 1000);
  t.Start(-1);
  t.SetRange(100, 100);
  // The running period stays 1 s (33 frames); the next one uses the new range.
  EXPECT_EQ(FramesUntilExpired(t, 100), 33);
  EXPECT_EQ(FramesUntilExpired(t, 100), 4);
}

}  // namespace
