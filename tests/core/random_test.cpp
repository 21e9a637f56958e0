/*
 * Checks the random helpers against exact values and exact sets of values. The helpers draw from
 * one shared sequence, so the fixture seeds it before each test, and tests that compare sequences
 * seed it again themselves. Ranges and chances are tested by collecting the distinct results of
 * many draws and comparing the whole set, so both a stray value and a value that does not turn up
 * fail. Other tests place a helper between plain draws to see how many draws it uses up.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The largest set expected below has five values. With even odds, one given value stays away with
// a chance of 0.8 to the power 3000, and the fixed seed makes a run repeatable anyway.
constexpr int kDraws = 3000;

class RandomTest : public testing::Test {
 protected:
  // Runs before each test body, so a test's draws do not depend on which tests ran earlier.
  void SetUp() override { SeedRandom(20231201); }
};

// Keeps only which values came up. How often each came is lost, so these tests say nothing about
// even odds.
std::set<int> DrawMany(const std::function<int()>& draw) {
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) seen.insert(draw());
  return seen;
}

TEST_F(RandomTest, SameSeedRepeatsTheSequence) {
  SeedRandom(77);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random());
  SeedRandom(77);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random(), first[i]) << i;

  // Without a second seed, a generator that ignored the number it was seeded with would pass the
  // check above.
  SeedRandom(78);
  std::vector<int> other;
  for (int i = 0; i < 20; ++i) other.push_back(Random());
  EXPECT_NE(other, first);
}

// A sequence set aside goes on where it stopped, whatever was drawn or seeded in between, and
// may be taken up again from the same point.
TEST_F(RandomTest, ASavedStateGoesOnWhereItStopped) {
  SeedRandom(4242);
  std::vector<int> straight;
  for (int i = 0; i < 40; ++i) straight.push_back(Random());

  SeedRandom(4242);
  std::vector<int> paused;
  for (int i = 0; i < 15; ++i) paused.push_back(Random());
  const RandomState held = RandomState::Save();
  EXPECT_EQ(Random(), straight[15]) << "saving draws nothing";
  // Disturbs the shared sequence on purpose: the 25 draws after the restore match straight[15] to
  // straight[39] only if the whole state came back.
  SeedRandom(99);
  for (int i = 0; i < 100; ++i) Random();
  held.Restore();
  for (int i = 15; i < 40; ++i) paused.push_back(Random());
  EXPECT_EQ(paused, straight);

  held.Restore();
  EXPECT_EQ(Random(), straight[15]) << "restored twice";
  // Draws after a restore carry on from the restored point, not from before it.
  SeedRandom(99);
  const int afterSeed = Random();
  held.Restore();
  SeedRandom(99);
  EXPECT_EQ(Random(), afterSeed);
}

TEST_F(RandomTest, IntRangesGiveExactlyTheExpectedValues) {
  struct Case {
    std::string name;
    std::function<int()> draw;
    std::set<int> values;
  };
  // The upper bound is excluded and equal bounds give that bound. A reversed pair such as (5, 2)
  // has the span -3, whose remainders are 0 to 2, so the values are 5, 6 and 7.
  const Case cases[] = {
      {"random_int(0)", [] { return random_int(0); }, {0}},
      {"random_int(1)", [] { return random_int(1); }, {0}},
      {"random_int(5)", [] { return random_int(5); }, {0, 1, 2, 3, 4}},
      // The remainder's sign follows the dividend, which is never negative.
      {"random_int(-3)", [] { return random_int(-3); }, {0, 1, 2}},
      {"random_int(3, 3)", [] { return random_int(3, 3); }, {3}},
      {"random_int(2, 5)", [] { return random_int(2, 5); }, {2, 3, 4}},
      {"random_int(-5, -2)", [] { return random_int(-5, -2); }, {-5, -4, -3}},
      {"random_int(5, 2)", [] { return random_int(5, 2); }, {5, 6, 7}},
      {"RandomFlip(1)", [] { return RandomFlip(1); }, {-1}},
      {"RandomFlip(2)", [] { return RandomFlip(2); }, {-1, 1}},
      {"RandomFlip(0)", [] { return RandomFlip(0); }, {1}},
      {"RandomFlip(-4)", [] { return RandomFlip(-4); }, {1}},
      {"RandomIndexExcept(5, 2)", [] { return RandomIndexExcept(5, 2); }, {0, 1, 3, 4}},
      {"RandomIndexExcept(2, 0)", [] { return RandomIndexExcept(2, 0); }, {1}},
      {"RandomIndexExcept(0, 0)", [] { return RandomIndexExcept(0, 0); }, {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawMany(c.draw), c.values) << c.name;
  }
}

TEST_F(RandomTest, ChancesGiveExactlyTheExpectedOutcomes) {
  struct Case {
    std::string name;
    std::function<bool()> draw;
    std::set<int> outcomes;
  };
  const std::set<int> both = {0, 1};
  const Case cases[] = {
      {"random_bool(1)", [] { return random_bool(1); }, {1}},
      {"random_bool(2)", [] { return random_bool(2); }, both},
      {"random_bool(0)", [] { return random_bool(0); }, {0}},
      {"random_bool(-3)", [] { return random_bool(-3); }, {0}},
      {"random_bool(1, 0)", [] { return random_bool(1, 0); }, {0}},
      {"random_bool(1, -2)", [] { return random_bool(1, -2); }, {0}},
      {"random_bool(0, 5)", [] { return random_bool(0, 5); }, {0}},
      {"random_bool(5, 5)", [] { return random_bool(5, 5); }, {1}},
      {"random_bool(1, 2)", [] { return random_bool(1, 2); }, both},
      {"PercentChance(0)", [] { return PercentChance(0); }, {0}},
      {"PercentChance(100)", [] { return PercentChance(100); }, {1}},
      {"PercentChance(50)", [] { return PercentChance(50); }, both},
  };
  for (const Case& c : cases) {
    // Turns the outcome into 0 or 1 so that DrawMany can collect it; {0} means that the chance did
    // not come up in any draw.
    EXPECT_EQ(DrawMany([&] { return c.draw() ? 1 : 0; }), c.outcomes) << c.name;
  }
}

TEST_F(RandomTest, ExtremeIntBoundsDoNotTrap) {
  for (int i = 0; i < 100; ++i) {
    // The span is 4000000000, more than a 32-bit int holds (2147483647), so a plain int
    // subtraction of the bounds would overflow.
    EXPECT_GE(random_int(-2000000000, 2000000000), -2000000000);
  }
}

TEST_F(RandomTest, RandomNotRedrawsOnlyOnARepeat) {
  SeedRandom(5);
  const int v1 = Random();
  const int v2 = Random();
  const int v3 = Random();
  // If the first two draws were equal, RandomNot(v1) would have to go past v2 and the expectations
  // below would not hold.
  ASSERT_NE(v1, v2);

  // r is never negative, so -1 never causes a redraw.
  SeedRandom(5);
  EXPECT_EQ(RandomNot(-1), v1);
  EXPECT_EQ(Random(), v2);

  SeedRandom(5);
  // The first draw repeats v1 and is thrown away, the second is returned. The next plain draw
  // being v3 shows that exactly two were used.
  EXPECT_EQ(RandomNot(v1), v2);
  EXPECT_EQ(Random(), v3);
}

TEST_F(RandomTest, RandomIndexExceptBelowTwoDrawsNothing) {
  for (int n : {0, 1}) {
    SeedRandom(9);
    const int first = Random();
    SeedRandom(9);
    EXPECT_EQ(RandomIndexExcept(n, 0), 0) << n;
    EXPECT_EQ(Random(), first) << n;
  }
}

TEST_F(RandomTest, FloatsHaveThousandthResolution) {
  EXPECT_EQ(RandomFloat(0.5f, 0.5f), 0.5f);
  // 0.0004 is less than one step of 0.001, so zero is the only value left; the tiny negative limit
  // ends at zero too.
  EXPECT_EQ(RandomFloatBelow(0.0004f), 0.0f);
  EXPECT_EQ(RandomFloatBelow(0.0f), 0.0f);
  EXPECT_EQ(RandomFloatBelow(-0.0009f), 0.0f);

  struct Case {
    std::string name;
    std::function<float()> draw;
    std::set<int> thousandths;
  };
  const Case cases[] = {
      {"RandomFloatBelow(0.004)", [] { return RandomFloatBelow(0.004f); }, {0, 1, 2, 3}},
      {"RandomFloat(1, 1.003)", [] { return RandomFloat(1.0f, 1.003f); }, {1000, 1001, 1002}},
      {"RandomFloat(-0.002, 0)", [] { return RandomFloat(-0.002f, 0.0f); }, {-2, -1}},
      // A reversed range counts up from min.
      {"RandomFloat(2, 1.998)", [] { return RandomFloat(2.0f, 1.998f); }, {2000, 2001}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawMany([&] {
                float f = c.draw();
                // Rounds to the nearest thousandth, since f * 1000 can land just under a whole
                // number and a plain cast would then give one too few.
                int k = static_cast<int>(std::lround(f * 1000.0f));
                EXPECT_FLOAT_EQ(f, static_cast<float>(k) / 1000.0f) << c.name;
                return k;
              }),
              c.thousandths)
        << c.name;
  }
}

}  // namespace
