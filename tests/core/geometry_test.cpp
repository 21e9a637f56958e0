/*
 * Checks the geometry helpers on whole-number rectangles, directions and polygons and on
 * floating-point angles, segments and quadratics. The functions take all their input as arguments,
 * so the tests share no state and run in any order. Much of the weight lies on borders: edges,
 * ties, empty or zero input and rounding, where a small change in a comparison would give another
 * answer.
 */
#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"

namespace {

// Without the flag a point must lie strictly inside, so x = 0 fails. With it, both x = 0 and x + w
// = 10 count, and 11 and -1 are still outside.
TEST(Rect2DTest, ContainsCountsTheEdgesOnlyWhenInclusive) {
  const Rect2D r(0, 0, 10, 10);
  struct Case {
    int x, y;
    bool inclusive;
    bool expected;
  };
  for (const Case& c : {Case{10, 10, true, true}, Case{10, 10, false, false},
                        Case{0, 5, false, false}, Case{0, 5, true, true}, Case{5, 5, false, true},
                        Case{11, 5, true, false}, Case{-1, 5, true, false}}) {
    EXPECT_EQ(r.Contains(c.x, c.y, c.inclusive), c.expected)
        << c.x << "," << c.y << " inclusive " << c.inclusive;
  }
}

// The corner moves by d and each size loses 2d: for d = 2, 10 - 4 = 6, and for d = -1, 10 + 2 =
// 12.
TEST(Rect2DTest, InsetShrinksAndANegativeInsetGrows) {
  struct Case {
    int d;
    Rect2D expected;
  };
  for (const Case& c : {Case{2, Rect2D(2, 2, 6, 6)}, Case{-1, Rect2D(-1, -1, 12, 12)}}) {
    const Rect2D r = Rect2D(0, 0, 10, 10).Inset(c.d);
    EXPECT_EQ(r.x, c.expected.x) << c.d;
    EXPECT_EQ(r.y, c.expected.y) << c.d;
    EXPECT_EQ(r.w, c.expected.w) << c.d;
    EXPECT_EQ(r.h, c.expected.h) << c.d;
  }
}

// The sideways part wins only when it is strictly larger, so (3, -3) is up and not right.
TEST(DirectionTest, DominantAxisWithTiesToTheVertical) {
  struct Case {
    Point v;
    int expected;
  };
  for (const Case& c :
       {Case{Point(3, -3), DIR_UP}, Case{Point(-5, 2), DIR_LEFT}, Case{Point(0, 0), DIR_NONE},
        Case{Point(7, 1), DIR_RIGHT}, Case{Point(-3, 3), DIR_DOWN}}) {
    EXPECT_EQ(GetDirection(c.v), c.expected) << c.v.x << "," << c.v.y;
  }
}

// The difference is judged as floats: (0.5, 0.1) cut to whole numbers would be (0, 0) and give no
// direction.
TEST(DirectionTest, DirectionToAPoint) {
  struct Case {
    PointF from, to;
    int expected;
  };
  for (const Case& c :
       {Case{PointF(1, 1), PointF(1, 1), DIR_NONE},
        Case{PointF(0, 0), PointF(0.5f, 0.1f), DIR_RIGHT},
        Case{PointF(0, 0), PointF(-2, -2), DIR_UP}, Case{PointF(5, 5), PointF(5, 9), DIR_DOWN},
        Case{PointF(5, 5), PointF(1, 4), DIR_LEFT}}) {
    EXPECT_EQ(GetDirectionTo(c.from, c.to), c.expected) << c.to.x << "," << c.to.y;
  }
}

// The order of each pair is part of the result: down before up, right before left. Numbers outside
// 0 to 3 give an empty list.
TEST(DirectionTest, PerpendicularDirections) {
  EXPECT_EQ(GetPerpendicularDirections(DIR_RIGHT), (std::vector<int>{DIR_DOWN, DIR_UP}));
  EXPECT_EQ(GetPerpendicularDirections(DIR_LEFT), (std::vector<int>{DIR_DOWN, DIR_UP}));
  EXPECT_EQ(GetPerpendicularDirections(DIR_UP), (std::vector<int>{DIR_RIGHT, DIR_LEFT}));
  EXPECT_EQ(GetPerpendicularDirections(DIR_DOWN), (std::vector<int>{DIR_RIGHT, DIR_LEFT}));
  EXPECT_TRUE(GetPerpendicularDirections(4).empty());
  EXPECT_TRUE(GetPerpendicularDirections(-1).empty());
}

// The left and top edges belong to the square and the right and bottom ones do not, so a point on
// the border between two adjoining squares falls in just one.
TEST(PolygonTest, PointInSquare) {
  const std::vector<Point> square = {Point(0, 0), Point(10, 0), Point(10, 10), Point(0, 10)};
  struct Case {
    Point p;
    bool expected;
  };
  for (const Case& c :
       {Case{Point(5, 5), true}, Case{Point(10, 5), false}, Case{Point(0, 5), true},
        Case{Point(-1, 5), false}, Case{Point(5, 10), false}, Case{Point(5, 0), true}}) {
    EXPECT_EQ(PointInPolygon(c.p, square), c.expected) << c.p.x << "," << c.p.y;
  }
  EXPECT_FALSE(PointInPolygon(Point(0, 0), {}));
}

TEST(PolygonTest, CrossingUsesTruncatingDivision) {
  // The edge from (0, 0) to (3, 10) crosses y = 5 at 1.5, computed as 15 / 10 = 1: the point
  // (1, 5) is then not left of that edge and counts as inside, though it lies just outside.
  const std::vector<Point> triangle = {Point(3, 10), Point(0, 0), Point(10, 0)};
  EXPECT_TRUE(PointInPolygon(Point(1, 5), triangle));
  // Here 0 is left of the truncated crossing at 1 and also left of the right-hand edge: two
  // crossings, so the point is outside.
  EXPECT_FALSE(PointInPolygon(Point(0, 5), triangle));
  EXPECT_TRUE(PointInPolygon(Point(5, 5), triangle));
}

// Angles run clockwise on screen from the positive x axis, as y grows downwards: (0, 2) is 90. The
// zero vector has no angle of its own and gives 270, the same as straight up.
TEST(FloatGeometryTest, AngleDegrees) {
  struct Case {
    float x, y;
    float expected;
  };
  for (const Case& c : {Case{0, 0, 270}, Case{1, -1, 315}, Case{-1, 0, 180}, Case{0, 2, 90},
                        Case{0, -2, 270}, Case{1, 1, 45}, Case{-1, -1, 225}}) {
    EXPECT_NEAR(GetAngleDegrees(c.x, c.y), c.expected, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(GetAngleDegrees(PointF(c.x, c.y)), c.expected, 1e-3f);
  }
}

TEST(FloatGeometryTest, ClosestPointOnSegmentClampsToTheEnds) {
  struct Case {
    PointF q;
    PointF expected;
  };
  const PointF a(0, 0), b(10, 0);
  // The point (14, -2) projects to 1.4 times the segment's length and is held at its end, (10, 0).
  for (const Case& c : {Case{PointF(5, 3), PointF(5, 0)}, Case{PointF(-4, 2), PointF(0, 0)},
                        Case{PointF(14, -2), PointF(10, 0)}}) {
    const PointF p = ClosestPointOnSegment(a, b, c.q);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.q.x;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.q.x;
  }
  // A segment of zero length has no direction to project on; its single point is the answer.
  const PointF same = ClosestPointOnSegment(PointF(2, 3), PointF(2, 3), PointF(9, 9));
  EXPECT_EQ(same.x, 2.0f);
  EXPECT_EQ(same.y, 3.0f);
}

TEST(FloatGeometryTest, SolveQuadraticGivesEitherRoot) {
  // x^2 - 3x + 2 = 0: roots 2 and 1.
  EXPECT_FLOAT_EQ(SolveQuadratic(false, 1, -3, 2), 2.0f);
  // The flag picks the smaller root here: (3 - 1) / 2 = 1, against (3 + 1) / 2 = 2. Without a real
  // root, as for x^2 + 1 with its discriminant of -4, the result is NaN.
  EXPECT_FLOAT_EQ(SolveQuadratic(true, 1, -3, 2), 1.0f);
  EXPECT_TRUE(std::isnan(SolveQuadratic(false, 1, 0, 1)));
}

}  // namespace
