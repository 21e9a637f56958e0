#include "app/frame_timer.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame60 = 1000.0 / 60.0;
constexpr float kSteady60 = 1.0f / 60.0f;  // seconds per frame at 60 fps
constexpr float kMaxDelta = 0.03125f;

class FrameTimerTest : public testing::Test {
 protected:
  void SetUp() override { FrameTimer::Reset(); }
  void TearDown() override { FrameTimer::Reset(); }

  // Steps the timer as a frame that took `ms`, the clock reading the same at both reads.
  void Step(double ms) {
    now_ += ms;
    FrameTimer::UpdateAt(now_, now_);
  }

  double now_ = 5000.0;
};

TEST_F(FrameTimerTest, StartsAtZero) {
  EXPECT_EQ(FrameTimer::GetDelta(), 0.0f);
  EXPECT_EQ(FrameTimer::GetScaledDelta(), 0.0f);
}

TEST_F(FrameTimerTest, FirstUpdateGivesTheCappedStep) {
  Step(0.0);
  EXPECT_EQ(FrameTimer::GetScaledDelta(), 0.5f);
  EXPECT_EQ(FrameTimer::GetDelta(), 0.03125f);
}

TEST_F(FrameTimerTest, FirstUpdateFromTheRealClockGivesTheCappedStep) {
  FrameTimer::Update();
  EXPECT_EQ(FrameTimer::GetScaledDelta(), 0.5f);
  EXPECT_EQ(FrameTimer::GetDelta(), 0.03125f);
}

TEST_F(FrameTimerTest, SteadySixtyFpsSettlesAfterFiveFrames) {
  Step(0.0);
  for (int i = 0; i < 4; ++i) Step(kFrame60);
  // One slot still holds the first, capped step.
  EXPECT_GT(FrameTimer::GetDelta(), kSteady60 + 0.001f);
  Step(kFrame60);
  EXPECT_NEAR(FrameTimer::GetDelta(), kSteady60, 1e-5f);
  EXPECT_NEAR(FrameTimer::GetScaledDelta(), 16.0f * kSteady60, 1e-4f);
  for (int i = 0; i < 7; ++i) {
    Step(kFrame60);
    EXPECT_NEAR(FrameTimer::GetDelta(), kSteady60, 1e-5f);
  }
}

TEST_F(FrameTimerTest, StallRaisesTheStepByAFifthOfTheCapForFiveFrames) {
  Step(0.0);
  for (int i = 0; i < 10; ++i) Step(kFrame60);
  const float steady = FrameTimer::GetDelta();
  const float bound = (kMaxDelta - steady) / 5.0f;

  Step(100.0);
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(frame);
    float raise = FrameTimer::GetDelta() - steady;
    EXPECT_GT(raise, 0.0f);
    EXPECT_LE(raise, bound + 1e-6f);
    Step(kFrame60);
  }
  EXPECT_NEAR(FrameTimer::GetDelta(), steady, 1e-6f);
}

TEST_F(FrameTimerTest, EveryStepIsCappedAtAThirtySecondOfASecond) {
  Step(0.0);
  for (int i = 0; i < 5; ++i) Step(1000.0);
  EXPECT_EQ(FrameTimer::GetDelta(), kMaxDelta);
}

TEST_F(FrameTimerTest, BackwardsClockGivesARawStepOfZero) {
  Step(0.0);
  Step(-500.0);
  // Four slots hold the first step (0.5 ticks), one holds 0.
  EXPECT_EQ(FrameTimer::GetScaledDelta(), 0.4f);
  for (int i = 0; i < 4; ++i) Step(-10.0);
  EXPECT_EQ(FrameTimer::GetScaledDelta(), 0.0f);
  EXPECT_EQ(FrameTimer::GetDelta(), 0.0f);
}

TEST_F(FrameTimerTest, NextStepIsMeasuredFromTheEndReading) {
  FrameTimer::UpdateAt(1000.0, 1100.0);
  FrameTimer::UpdateAt(1100.0 + 15.625, 1200.0);  // a quarter tick after the end reading
  // Measured from 1000 it would be capped at 0.5 and the average would stay 0.5.
  EXPECT_FLOAT_EQ(FrameTimer::GetScaledDelta(), (0.5f * 4 + 0.25f) / 5.0f);
}

TEST_F(FrameTimerTest, ResetForgetsTheHistory) {
  Step(0.0);
  for (int i = 0; i < 5; ++i) Step(kFrame60);
  FrameTimer::Reset();
  EXPECT_EQ(FrameTimer::GetDelta(), 0.0f);
  FrameTimer::UpdateAt(now_ + kFrame60, now_ + kFrame60);
  EXPECT_EQ(FrameTimer::GetDelta(), 0.03125f);  // measured from 0 again, so capped
}

// Under a fixed step a slow or stalled frame counts the same as any other, and the clock the
// game's seeds come from is the sum of the steps, so that a driven run plays the same each time.
TEST_F(FrameTimerTest, FixedStepIgnoresTheClockAndCountsItsSteps) {
  Step(0.0);
  for (int i = 0; i < 5; ++i) Step(100.0);  // a stall in the history
  FrameTimer::SetFixedStep(kFrame60);
  for (int i = 0; i < 3; ++i) FrameTimer::Update();
  EXPECT_FLOAT_EQ(FrameTimer::GetDelta(), kSteady60);
  EXPECT_DOUBLE_EQ(FrameTimer::GetSeedClockMs(), 3 * kFrame60);
  FrameTimer::SetFixedStep(0.0);
  EXPECT_GT(FrameTimer::GetSeedClockMs(), 1.5e12);  // the wall clock again
}

TEST(GetTimeMsTest, IsWallClockMilliseconds) {
  double t = GetTimeMs();
  EXPECT_GT(t, 1.5e12);  // after 2017
  EXPECT_LT(t, 1.0e13);  // seconds were not counted as milliseconds twice
}

}  // namespace
