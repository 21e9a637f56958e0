/*
 * Fixes the arithmetic and text form of the whole-number point and its floating-point counterpart.
 * The tests cover the special default values, conversion from floats, distances, rotation and
 * results that do not fit an int. Sums and differences wrap around, whereas products and Manhattan
 * distances stop at the ends of the range, so the two rules must not be mixed up when an operator
 * changes.
 */
#include "core/point.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PointTest, DefaultMeansNoPointAndIsNotTheOrigin) {
  Point p;
  // The marker is one above the smallest int, so its negation still fits; the last check below
  // keeps it apart from the smallest int itself.
  EXPECT_EQ(p.x, -2147483647);
  EXPECT_EQ(p.y, -2147483647);
  EXPECT_EQ(p, Point(-2147483647, -2147483647));
  EXPECT_NE(p, Point(0, 0));
  EXPECT_NE(p, Point(-2147483647 - 1, -2147483647 - 1));
}

TEST(PointTest, EqualityNeedsBothCoordinates) {
  EXPECT_EQ(Point(2, 3), Point(2, 3));
  EXPECT_NE(Point(2, 3), Point(2, 4));
  EXPECT_NE(Point(2, 3), Point(3, 3));
}

// The fraction is dropped, not rounded down: -1.7 becomes -1, where rounding down would give -2.
TEST(PointTest, FromPointFTruncatesTowardZero) {
  struct Case {
    PointF in;
    Point out;
  };
  const Case cases[] = {
      {PointF(-1.7f, 2.9f), Point(-1, 2)},
      {PointF(0.99f, -0.99f), Point(0, 0)},
      {PointF(5.0f, -5.0f), Point(5, -5)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Point(c.in), c.out) << c.in.x << ", " << c.in.y;
  }
}

TEST(PointTest, GetStringPrintsBothCoordinatesWithSigns) {
  struct Case {
    Point p;
    const char* text;
  };
  const Case cases[] = {
      {Point(1, 2), "Point( 1, 2 )"},
      {Point(-3, -40), "Point( -3, -40 )"},
      {Point(0, 7), "Point( 0, 7 )"},
      {Point(), "Point( -2147483647, -2147483647 )"},
  };
  // Both functions must give the same text, spaces included, and the default point prints its
  // marker values like any others.
  for (const Case& c : cases) {
    EXPECT_EQ(c.p.GetString(), c.text);
    EXPECT_EQ(c.p.GetLuaString(), c.text);
  }
}

TEST(PointTest, Distances) {
  struct Case {
    Point a, b;
    int manhattan;
    int distanceSquared;
    float distance;
  };
  // In the last row the differences are 2 and 3: 2 + 3 = 5, 4 + 9 = 13, and the root of 13 is
  // about 3.6055512.
  const Case cases[] = {
      {Point(0, 0), Point(-3, 4), 7, 25, 5.0f},
      {Point(0, 0), Point(3, 4), 7, 25, 5.0f},
      {Point(2, 2), Point(2, 2), 0, 0, 0.0f},
      {Point(-1, 5), Point(1, 2), 5, 13, 3.6055512f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.GetString() + " to " + c.b.GetString());
    EXPECT_EQ(c.a.Manhattan(c.b), c.manhattan);
    EXPECT_EQ(c.b.Manhattan(c.a), c.manhattan);
    EXPECT_EQ(c.a.DistanceSquared(c.b), c.distanceSquared);
    EXPECT_FLOAT_EQ(c.a.Distance(c.b), c.distance);
  }
}

// Coordinates near the ends of the int range come from scripts and files: the operators give a
// defined result for them instead of overflowing.
TEST(PointTest, OperatorsNeverOverflow) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so a
  // minus sign in front of it would not give an int constant.
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  struct Case {
    Point result, expected;
  };
  // For example, -2147483647 - 2 is one below the range and wraps to the largest int, while the
  // smallest int times -1 is one above it and stops there.
  const Case cases[] = {
      {Point(1, 2) + Point(3, -4), Point(4, -2)},
      {Point(1, 1) - Point(4, 5), Point(-3, -4)},
      {Point(3, -2) * 2, Point(6, -4)},
      {Point(2, -3) * -1, Point(-2, 3)},
      // sums and differences wrap
      {Point(kMax, 0) + Point(1, 0), Point(kMin, 0)},
      {Point(kMin, 5) + Point(-1, 0), Point(kMax, 5)},
      {Point() - Point(0, 2), Point(-2147483647, kMax)},
      {Point(kMax, kMin) - Point(kMin, kMax), Point(-1, 1)},
      // products stop at the ends of the range
      {Point(0, 2) * kMin, Point(0, kMin)},
      {Point(kMax, kMin) * kMax, Point(kMax, kMin)},
      {Point(kMin, 1) * -1, Point(kMax, -1)},
      {Point(1073741824, -1073741824) * 2, Point(kMax, kMin)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.expected.GetString();

  // The exact sum is 2147483652 + 2147483652, far past the range, so it stops at the largest int.
  // Two lines down the exact distance is 2147483647, which just fits.
  EXPECT_EQ(Point().Manhattan(Point(5, 5)), kMax);
  EXPECT_EQ(Point(kMax, 0).Manhattan(Point(kMin, 0)), kMax);
  EXPECT_EQ(Point(-2147483647, 0).Manhattan(Point(0, 0)), kMax);
  // The difference is larger than an int can hold, so it must not be formed as an int before the
  // root is taken.
  EXPECT_FLOAT_EQ(Point(kMax, 0).Distance(Point(kMin, 0)), 4294967295.0f);
}

TEST(PointTest, LengthIsFromTheOrigin) {
  EXPECT_FLOAT_EQ(Point(3, 4).Length(), 5.0f);
  EXPECT_FLOAT_EQ(Point(-3, -4).Length(), 5.0f);
  EXPECT_FLOAT_EQ(Point(0, 0).Length(), 0.0f);
}

// This default differs from the whole-number point's marker, so a check for one does not fit the
// other.
TEST(PointFTest, DefaultIsMinusOne) {
  PointF p;
  EXPECT_EQ(p.x, -1.0f);
  EXPECT_EQ(p.y, -1.0f);
}

// The zero vector has length 0, and dividing by it would give NaN; it must come back unchanged.
TEST(PointFTest, NormalizedKeepsDirectionAndZeroStaysZero) {
  PointF zero = PointF(0.0f, 0.0f).Normalized();
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);

  PointF n = PointF(3.0f, -4.0f).Normalized();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, -0.8f);
}

// With y growing downwards, turning (1, 0) by 90 degrees gives (0, 1), from right to down.
TEST(PointFTest, RotatePositiveAnglesTurnClockwiseOnScreen) {
  struct Case {
    PointF in;
    float degrees;
    PointF out;
  };
  const Case cases[] = {
      {PointF(1.0f, 0.0f), 90.0f, PointF(0.0f, 1.0f)},
      {PointF(1.0f, 0.0f), -90.0f, PointF(0.0f, -1.0f)},
      {PointF(0.0f, 1.0f), 90.0f, PointF(-1.0f, 0.0f)},
      {PointF(2.0f, 0.0f), 180.0f, PointF(-2.0f, 0.0f)},
      {PointF(1.0f, 1.0f), 0.0f, PointF(1.0f, 1.0f)},
  };
  for (const Case& c : cases) {
    PointF r = c.in.Rotate(c.degrees);
    // Sine and cosine of 90 degrees are not exact in floating point, so a zero may come out as a
    // tiny number.
    EXPECT_NEAR(r.x, c.out.x, 1e-5f) << c.degrees;
    EXPECT_NEAR(r.y, c.out.y, 1e-5f) << c.degrees;
  }
}

TEST(PointFTest, DistanceInSinglePrecision) {
  PointF a(1.0f, 1.0f), b(4.0f, 5.0f);
  EXPECT_FLOAT_EQ(a.DistanceSquared(b), 25.0f);
  EXPECT_FLOAT_EQ(a.Distance(b), 5.0f);
  EXPECT_FLOAT_EQ(b.Distance(a), 5.0f);
}

}  // namespace
