/*
 * Checks how an AnimTracker moves its time at a fixed frame length, and what its progress and wave
 * functions make of that time. The global FrameTimer supplies the frame length, which must be set
 * before the first step. Start or StartReverse sets time and direction, then each Update adds or
 * subtracts one frame, slowed by the easing if that is on. Tests of the curves write the time
 * field directly and need no update.
 */
#include "render/anim_tracker.h"

#include <gtest/gtest.h>

#include "app/frame_timer.h"

namespace {

// Every frame of these tests lasts `seconds` (at most 1/32 s).
void SetFrameTime(double seconds) {
  // FrameTimer works in milliseconds. After the reset a single update sets the frame length, which
  // then holds until the next call.
  FrameTimer::Reset();
  FrameTimer::UpdateAt(seconds * 1000.0, seconds * 1000.0);
}

class AnimTrackerTest : public testing::Test {
 protected:
  void SetUp() override { SetFrameTime(0.01); }
  void TearDown() override { FrameTimer::Reset(); }

  static void Run(AnimTracker& t, int frames) {
    for (int i = 0; i < frames; ++i) t.Update();
  }
};

TEST_F(AnimTrackerTest, ForwardRunEndsOnlyWhenItPassesTheDurationAndKeepsTheOvershoot) {
  SetFrameTime(0.03125);  // exact in binary, so 32 frames make exactly 1 s
  AnimTracker t(1.0f, false);
  t.Start(0.0f);
  Run(t, 32);
  // Reaching the duration is not yet the end: 32 steps give exactly 1 and the run goes on. The
  // 33rd gives 1.03125 and ends it, and GetProgress limits that to 1.
  EXPECT_FLOAT_EQ(t.time, 1.0f);
  EXPECT_TRUE(t.active);
  EXPECT_FALSE(t.done);

  t.Update();
  EXPECT_FALSE(t.active);
  EXPECT_TRUE(t.done);
  EXPECT_GT(t.time, 1.0f);
  EXPECT_EQ(t.GetProgress(-1.0f), 1.0f);
  EXPECT_TRUE(t.ConsumeDone());
  EXPECT_FALSE(t.ConsumeDone());
}

TEST_F(AnimTrackerTest, LoopCarriesTheOvershootIntoTheNextCycle) {
  AnimTracker t(1.0f, true);
  t.Start(0.95f);
  Run(t, 10);  // 0.1 s
  // 0.95 + 0.1 = 1.05, and taking off one duration leaves 0.05. The done flag marks the finished
  // pass while the loop keeps running.
  EXPECT_NEAR(t.time, 0.05f, 1e-4f);
  EXPECT_TRUE(t.done);
  EXPECT_TRUE(t.active);
}

TEST_F(AnimTrackerTest, ReverseLoopCarriesTheOvershootBelowZeroToTheTop) {
  AnimTracker t(1.0f, true);
  t.StartReverse(0.05f);
  Run(t, 10);
  // 0.05 - 0.1 = -0.05, and adding one duration gives 0.95.
  EXPECT_NEAR(t.time, 0.95f, 1e-4f);
  EXPECT_TRUE(t.done);
  EXPECT_TRUE(t.active);
  EXPECT_TRUE(t.reverse);
}

TEST_F(AnimTrackerTest, ReverseWithoutLoopStopsAtZeroOrBelow) {
  AnimTracker t(0.02f, false);
  // A negative start means the full duration, 0.02. Two steps bring it to about zero, and the
  // third covers rounding.
  t.StartReverse(-1.0f);
  Run(t, 3);
  EXPECT_FALSE(t.active);
  EXPECT_TRUE(t.done);
  EXPECT_EQ(t.GetProgress(-1.0f), 0.0f);
}

TEST_F(AnimTrackerTest, StartsClampTheirTime) {
  struct Case {
    bool reverse;
    float t;
    float expected;
  };
  for (const Case& c : {Case{true, -1.0f, 2.0f}, Case{true, 5.0f, 2.0f}, Case{false, -3.0f, 0.0f},
                        Case{false, 0.5f, 0.5f}}) {
    AnimTracker t(2.0f, false);
    // Set beforehand to show that a start clears it.
    t.done = true;
    if (c.reverse)
      t.StartReverse(c.t);
    else
      t.Start(c.t);
    EXPECT_EQ(t.time, c.expected) << c.reverse << " " << c.t;
    EXPECT_TRUE(t.active);
    EXPECT_EQ(t.reverse, c.reverse);
    EXPECT_FALSE(t.done);
  }
}

TEST_F(AnimTrackerTest, EasedTrackerStartsAtATenthOfTheFrameTime) {
  AnimTracker t(1.0f, false);
  t.SetDefaultEase();
  t.Start(0.0f);
  t.Update();
  // The easing factor would be 0 at progress 0 and the run would never leave it, so it is held at
  // a tenth: 0.01 x 0.1 = 0.001.
  EXPECT_NEAR(t.time, 0.001f, 1e-6f);
}

TEST_F(AnimTrackerTest, EasingFollowsTheDirectionOfTheRun) {
  // At p = 0.2 a forward run is past its 0.15 ease-in; a backward run swaps the fractions and
  // is still inside the 0.35 ease-out, at 0.2 / 0.35 of the speed.
  struct Case {
    bool reverse;
    float expected;
  };
  for (const Case& c : {Case{false, 0.21f}, Case{true, 0.2f - 0.01f * 0.2f / 0.35f}}) {
    AnimTracker t(1.0f, false);
    t.SetDefaultEase();
    if (c.reverse)
      t.StartReverse(0.2f);
    else
      t.Start(0.2f);
    t.Update();
    EXPECT_NEAR(t.time, c.expected, 1e-5f) << c.reverse;
  }
  // Near the far end of a forward run: (1 - p) / 0.35.
  AnimTracker t(1.0f, false);
  t.SetDefaultEase();
  // (1 - 0.825) / 0.35 = 0.5, so half a frame is added.
  t.Start(0.825f);
  t.Update();
  EXPECT_NEAR(t.time, 0.825f + 0.005f, 1e-5f);
}

TEST_F(AnimTrackerTest, StopKeepsOrResetsTheTimeAndLeavesTheFlags) {
  AnimTracker t(1.0f, false);
  t.StartReverse(0.5f);
  t.done = true;
  t.Stop(true);
  EXPECT_FALSE(t.active);
  EXPECT_EQ(t.time, 0.5f);
  EXPECT_TRUE(t.reverse);
  EXPECT_TRUE(t.done);
  t.Stop(false);
  EXPECT_EQ(t.time, 0.0f);
  t.Update();
  EXPECT_EQ(t.time, 0.0f);  // inactive: no step
}

TEST_F(AnimTrackerTest, ProgressWithAZeroDivisor) {
  AnimTracker t(1.0f, false);
  t.time = 0.3f;
  // With a zero divisor a time above zero counts as finished and a zero time as not begun. A
  // negative divisor stands for the tracker's own duration.
  EXPECT_EQ(t.GetProgress(0.0f), 1.0f);
  t.time = 0.0f;
  EXPECT_EQ(t.GetProgress(0.0f), 0.0f);
  t.time = 0.3f;
  EXPECT_FLOAT_EQ(t.GetProgress(0.6f), 0.5f);
  EXPECT_FLOAT_EQ(t.GetProgress(-1.0f), 0.3f);
}

TEST_F(AnimTrackerTest, WaveShapes) {
  struct Case {
    float time;
    float fade;      // GetFadeInOut(0.2, 0.8)
    float triangle;  // GetTriangleWave
    float pingPong;  // GetPingPong(false)
  };
  // At 0.1 the fade is 0.1 / 0.2 = 0.5, and at 0.9 it is (1 - 0.9) / (1 - 0.8) = 0.5. The triangle
  // doubles the distance to the nearer end.
  for (const Case& c : {Case{0.1f, 0.5f, 0.2f, 0.2f}, Case{0.5f, 1.0f, 1.0f, 1.0f},
                        Case{0.9f, 0.5f, 0.2f, 0.2f}, Case{0.0f, 0.0f, 0.0f, 0.0f}}) {
    AnimTracker t(1.0f, false);
    t.time = c.time;
    EXPECT_NEAR(t.GetFadeInOut(0.2f, 0.8f), c.fade, 1e-5f) << c.time;
    EXPECT_NEAR(t.GetTriangleWave(), c.triangle, 1e-5f) << c.time;
    EXPECT_NEAR(t.GetPingPong(false), c.pingPong, 1e-5f) << c.time;
    EXPECT_NEAR(t.GetPingPong(true), 1.0f - c.pingPong, 1e-5f) << c.time;
  }
}

TEST_F(AnimTrackerTest, SetProgressAndDurationDoNotRescale) {
  AnimTracker t(2.0f, false);
  t.SetProgress(1.5f);
  EXPECT_EQ(t.time, 3.0f);  // unclamped
  // The time stays at 3 while the duration doubles, so the same time now means 0.75 of the run
  // instead of 1.5.
  t.SetDuration(4.0f);
  EXPECT_EQ(t.time, 3.0f);
  EXPECT_FALSE(t.active);
}

}  // namespace
