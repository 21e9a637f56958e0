// Screen shake: what a request asks of the gamepad, how long and how hard it shakes, and the
// movement between random targets and back to rest.
#include "render/shaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "core/random.h"

namespace {

// Reads the state that owners keep to themselves.
class ShakerProbe : public Shaker {
 public:
  float TimeLeft() const { return timeLeft_; }
  int Strength() const { return strength_; }
  PointF Target() const { return target_; }
  bool AtRest() const { return atRest_; }
};

struct RumbleCall {
  float strength;
  float ms;
};

struct RecordingRumble : ShakeRumble {
  std::vector<RumbleCall> rumbles;
  void Rumble(float strength, float ms) override { rumbles.push_back({strength, ms}); }
};

class ShakerTest : public testing::Test {
 protected:
  void SetUp() override {
    EngineLink<ShakeRumble>::Install(&rumble);
    SetSetting("disable_shake", 0);
    SetFrameTicks(0.5f);
    SeedRandom(7);
  }
  void TearDown() override {
    ResetEngineLinks();
    SetSetting("disable_shake", 0);
    FrameTimer::Reset();
  }

  // Every following frame takes `ticks` sixteenths of a second.
  static void SetFrameTicks(float ticks) {
    FrameTimer::Reset();
    const double ms = ticks * 1000.0 / 16.0;
    FrameTimer::UpdateAt(ms, ms);
  }

  RecordingRumble rumble;
  std::vector<RumbleCall>& rumbles = rumble.rumbles;
};

TEST_F(ShakerTest, RequestGivesRumbleLengthAndStrength) {
  struct Case {
    float seconds;
    float strength;
    float rumble;
    float ms;
    int shakeStrength;
  };
  const Case cases[] = {
      {0.1f, -1.0f, 0.8f, 200.0f, 2},   // short knock: rumble twice as long
      {0.5f, -1.0f, 1.0f, 750.0f, 3},   // under a second: half as long again
      {2.0f, 0.3f, 0.3f, 2000.0f, 3},   // a given strength goes to the rumble unchanged
      {0.15f, -1.0f, 1.0f, 225.0f, 3},  // 0.15 s is no longer a knock
      {1.0f, -1.0f, 1.0f, 1000.0f, 3},  // a second or more rumbles as long as it shakes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    rumbles.clear();
    ShakerProbe s;
    s.StartScreenShake(c.seconds, c.strength);
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_FLOAT_EQ(rumbles[0].strength, c.rumble);
    EXPECT_FLOAT_EQ(rumbles[0].ms, c.ms);
    EXPECT_FLOAT_EQ(s.TimeLeft(), c.seconds);
    EXPECT_EQ(s.Strength(), c.shakeStrength);
    EXPECT_TRUE(s.IsShaking());
  }
}

TEST_F(ShakerTest, StartShakeUsesTheDefaultRumble) {
  ShakerProbe s;
  s.StartShake(0.1f);
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_FLOAT_EQ(rumbles[0].strength, 0.8f);
  EXPECT_FLOAT_EQ(rumbles[0].ms, 200.0f);
}

TEST_F(ShakerTest, ShorterShakeNeverShortensOrWeakensARunningOne) {
  ShakerProbe s;
  s.StartScreenShake(1.0f, -1.0f);
  s.StartScreenShake(0.5f, -1.0f);
  EXPECT_FLOAT_EQ(s.TimeLeft(), 1.0f);
  s.StartScreenShake(0.1f, -1.0f);  // a knock would lower the strength to 2
  EXPECT_FLOAT_EQ(s.TimeLeft(), 1.0f);
  EXPECT_EQ(s.Strength(), 3);
  EXPECT_EQ(rumbles.size(), 3u);  // every request still rumbles

  ShakerProbe weak;
  weak.StartScreenShake(0.1f, -1.0f);
  weak.StartScreenShake(0.5f, -1.0f);  // a longer one takes over, strength included
  EXPECT_FLOAT_EQ(weak.TimeLeft(), 0.5f);
  EXPECT_EQ(weak.Strength(), 3);
}

TEST_F(ShakerTest, DisabledShakeStopsARunningOneButStillRumbles) {
  ShakerProbe s;
  s.StartScreenShake(1.0f, -1.0f);
  SetSetting("disable_shake", 1);
  s.StartScreenShake(0.5f, -1.0f);
  EXPECT_FALSE(s.IsShaking());
  EXPECT_EQ(s.TimeLeft(), 0.0f);
  EXPECT_EQ(rumbles.size(), 2u);
  EXPECT_EQ(s.GetOffset().x, 0.0f);
  EXPECT_EQ(s.GetOffset().y, 0.0f);
}

TEST_F(ShakerTest, TargetsLieOnTheStrengthGrid) {
  struct Case {
    float seconds;  // sets the strength: 3 from 0.15 s, 2 below
    std::set<float> values;
  };
  // The way home aims at (0, 0), which is on the grid of strength 2 only; the long shake
  // never heads home.
  const Case cases[] = {{1000.0f, {-3.0f, -1.0f, 1.0f}}, {0.1f, {-2.0f, 0.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    ShakerProbe s;
    std::set<float> seen;
    for (int i = 0; i < 400; ++i) {
      if (!s.IsShaking()) s.StartScreenShake(c.seconds, -1.0f);  // knocks end quickly
      s.Update();
      seen.insert(s.Target().x);
      seen.insert(s.Target().y);
    }
    EXPECT_EQ(seen, c.values);
  }
}

TEST_F(ShakerTest, OffsetNeverOvershootsItsTarget) {
  // 0.4 ticks per frame: a straight step would pass a target two units away.
  SetFrameTicks(0.4f);
  ShakerProbe s;
  s.StartScreenShake(1000.0f, -1.0f);
  for (int i = 0; i < 500; ++i) {
    const PointF o = s.Update();
    ASSERT_LE(std::fabs(o.x), 3.0f) << i;
    ASSERT_LE(std::fabs(o.y), 3.0f) << i;
  }
}

TEST_F(ShakerTest, MovesToATargetInOneSixteenthOfASecond) {
  SetFrameTicks(0.25f);
  ShakerProbe s;
  s.StartScreenShake(1000.0f, -1.0f);
  PointF o = s.Update();  // takes the first target from (0, 0)
  EXPECT_TRUE(s.AtRest());
  const PointF target = s.Target();
  EXPECT_FLOAT_EQ(o.x, target.x * 0.25f);
  EXPECT_FLOAT_EQ(o.y, target.y * 0.25f);
  for (int i = 0; i < 3; ++i) o = s.Update();
  EXPECT_FLOAT_EQ(o.x, target.x);
  EXPECT_FLOAT_EQ(o.y, target.y);
  EXPECT_FLOAT_EQ(s.GetOffset().x, target.x);
}

TEST_F(ShakerTest, ReturnsToRestAfterTheTimeRanOut) {
  SetFrameTicks(0.25f);  // 1/64 s per frame
  ShakerProbe s;
  // Run until the offset is off the origin when the time runs out.
  PointF o(0.0f, 0.0f);
  bool away = false;
  for (int attempt = 0; attempt < 50 && !away; ++attempt) {
    s.StartScreenShake(0.1f, -1.0f);
    while (s.IsShaking()) o = s.Update();
    away = std::round(o.x) != 0.0f || std::round(o.y) != 0.0f;
  }
  ASSERT_TRUE(away);
  // The time is over: GetOffset reports rest at once, Update still shows the way back.
  EXPECT_EQ(s.GetOffset().x, 0.0f);
  EXPECT_EQ(s.GetOffset().y, 0.0f);
  bool moved = false;
  for (int i = 0; i < 16; ++i) {
    const PointF next = s.Update();
    moved = moved || next.x != o.x || next.y != o.y;
    o = next;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(s.AtRest());
  EXPECT_EQ(o.x, 0.0f);
  EXPECT_EQ(o.y, 0.0f);
  // Settled: it stays there.
  for (int i = 0; i < 4; ++i) o = s.Update();
  EXPECT_EQ(o.x, 0.0f);
  EXPECT_EQ(o.y, 0.0f);
}

TEST_F(ShakerTest, StopShakeEndsTheTimeAtOnce) {
  ShakerProbe s;
  s.StartScreenShake(2.0f, -1.0f);
  s.StopShake();
  EXPECT_FALSE(s.IsShaking());
  EXPECT_EQ(s.TimeLeft(), 0.0f);
}

}  // namespace
