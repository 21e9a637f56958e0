/*
 * Answers direction, containment and angle questions by plain arithmetic, with no shared state.
 * GetDirectionTo reduces its float vector to a unit step along one axis and leaves the naming of
 * the direction to GetDirection. The other functions are independent formulas over points and
 * segments.
 */
#include "core/geometry.h"

#include <cmath>
#include <cstdlib>

#include "core/constants.h"

bool Rect2D::Contains(int px, int py, bool inclusive) const {
  if (inclusive) return x <= px && px <= x + w && y <= py && py <= y + h;
  return x < px && px < x + w && y < py && py < y + h;
}

Rect2D Rect2D::Inset(int d) const { return Rect2D(x + d, y + d, w - 2 * d, h - 2 * d); }

int GetDirection(Point v) {
  if (v.x == 0 && v.y == 0) return DIR_NONE;
  if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? DIR_RIGHT : DIR_LEFT;
  return v.y > 0 ? DIR_DOWN : DIR_UP;
}

namespace {

int SignOf(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

}  // namespace

int GetDirectionTo(PointF from, PointF to) {
  const PointF d = PointF(to.x - from.x, to.y - from.y).Normalized();
  // Snapping to a whole step comes first because Point(PointF) truncates: a normalized (0.8, 0.6)
  // would become (0, 0) and read as DIR_NONE.
  const PointF unit = std::fabs(d.x) > std::fabs(d.y)
                          ? PointF(static_cast<float>(SignOf(d.x)), 0.0f)
                          : PointF(0.0f, static_cast<float>(SignOf(d.y)));
  return GetDirection(Point(unit));
}

std::vector<int> GetPerpendicularDirections(int dir) {
  if (dir == DIR_RIGHT || dir == DIR_LEFT) return {DIR_DOWN, DIR_UP};
  if (dir == DIR_UP || dir == DIR_DOWN) return {DIR_RIGHT, DIR_LEFT};
  return {};
}

bool PointInPolygon(Point p, const std::vector<Point>& polygon) {
  bool inside = false;
  const size_t n = polygon.size();
  // j trails i by one and starts at the last vertex, so the closing edge is tested too.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    // Skips edges that do not cross the row of p, horizontal ones included, so the division below
    // never has a zero divisor.
    if ((a.y > p.y) == (b.y > p.y)) continue;
    // Wide product: screen-sized coordinates never need it, but it keeps the sum defined.
    const long long cross = a.x + static_cast<long long>(p.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (p.x < cross) inside = !inside;
  }
  return inside;
}

float GetAngleDegrees(float x, float y) {
  if (x == 0.0f) return y > 0.0f ? 90.0f : 270.0f;
  // atan covers only -90 to 90 degrees, so the left half adds half a turn: (-1, 1) gives -45 + 180
  // = 135.
  float a = std::atan(y / x);
  if (x < 0.0f)
    a += 3.1415927f;
  else if (y < 0.0f)
    a += 2.0f * 3.1415927f;
  return a * 57.295776f;
}

float GetAngleDegrees(PointF v) { return GetAngleDegrees(v.x, v.y); }

PointF ClosestPointOnSegment(PointF a, PointF b, PointF q) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float lengthSq = dx * dx + dy * dy;
  if (lengthSq == 0.0f) return a;
  float t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / lengthSq;
  // t is the position of q's projection along the segment, 0 at a and 1 at b; clamping keeps the
  // result between the ends.
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return PointF(a.x + t * dx, a.y + t * dy);
}

float SolveQuadratic(bool other, float a, float b, float c) {
  const float s = other ? -1.0f : 1.0f;
  return (s * std::sqrt(b * b - 4.0f * a * c) - b) / (2.0f * a);
}
