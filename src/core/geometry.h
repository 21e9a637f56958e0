#pragma once
// Small geometry shared by the whole program: the integer rectangle Rect2D, directions over the
// four board directions, a point-in-polygon test and a few float formulas.

#include <vector>

#include "core/point.h"

struct Rect2D {
  int x = -1;
  int y = -1;
  int w = -1;
  int h = -1;

  Rect2D() = default;
  Rect2D(int px, int py, int pw, int ph) : x(px), y(py), w(pw), h(ph) {}
  Rect2D(Point pos, Point size) : x(pos.x), y(pos.y), w(size.x), h(size.y) {}
  Rect2D(Point pos, int pw, int ph) : x(pos.x), y(pos.y), w(pw), h(ph) {}

  // Inclusive: both edges count, so a width of w accepts w + 1 columns. Exclusive: neither.
  bool Contains(int px, int py, bool inclusive) const;
  // (x + d, y + d, w - 2d, h - 2d); a negative d grows it.
  Rect2D Inset(int d) const;
};

// The DIR_ index of the vector's dominant axis and sign; a tie goes to the vertical axis.
// DIR_NONE for (0, 0).
int GetDirection(Point v);
// The direction from one point to another by the same rule; DIR_NONE for equal points.
int GetDirectionTo(PointF from, PointF to);
// The two directions across `dir`: {DIR_DOWN, DIR_UP} for a horizontal one, {DIR_RIGHT,
// DIR_LEFT} for a vertical one, nothing for any other value.
std::vector<int> GetPerpendicularDirections(int dir);

// Even-odd crossing test in integer arithmetic; a point on the right or bottom edge is outside.
bool PointInPolygon(Point p, const std::vector<Point>& polygon);
// Degrees in [0, 360) of the vector (x, y); (0, y) gives 90 for y > 0, else 270.
float GetAngleDegrees(float x, float y);
float GetAngleDegrees(PointF v);
// The point of the segment a-b nearest q; a when a and b coincide.
PointF ClosestPointOnSegment(PointF a, PointF b, PointF q);
// (s sqrt(b^2 - 4ac) - b) / 2a with s = 1, or -1 for the other root. Not a number when the
// equation has no real root.
float SolveQuadratic(bool other, float a, float b, float c);
