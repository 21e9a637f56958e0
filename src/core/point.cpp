/*
 * Implements the arithmetic of the integer and float points. Integer sums and differences go
 * through unsigned values, where wrapping is defined, while scaling goes through float and stops
 * at the ends of the int range. Lengths and distances are computed in float, and no function here
 * changes its operands.
 */
#include "core/point.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int WrappingSub(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

int ScaledCoordinate(int value, int n) {
  // Both factors become floats first, so large values lose their low bits: 16777217 times 1 gives
  // 16777216.
  const float product = std::roundf(static_cast<float>(value) * static_cast<float>(n));
  // 2^31 is the first float past the int range; the lowest int is exactly representable.
  if (product >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (product <= static_cast<float>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

}  // namespace

// The cast drops the fraction toward zero: (1.9, -1.9) becomes (1, -1).
Point::Point(const PointF& p) : x(static_cast<int>(p.x)), y(static_cast<int>(p.y)) {}

Point Point::operator+(const Point& o) const {
  return Point(WrappingAdd(x, o.x), WrappingAdd(y, o.y));
}

Point Point::operator-(const Point& o) const {
  return Point(WrappingSub(x, o.x), WrappingSub(y, o.y));
}

Point Point::operator*(int n) const {
  return Point(ScaledCoordinate(x, n), ScaledCoordinate(y, n));
}

// Coordinates never reach the range where these products overflow; the wrap is kept unsigned
// so that it stays defined.
int Point::DistanceSquared(const Point& other) const {
  unsigned dx = static_cast<unsigned>(x) - static_cast<unsigned>(other.x);
  unsigned dy = static_cast<unsigned>(y) - static_cast<unsigned>(other.y);
  return static_cast<int>(dx * dx + dy * dy);
}

float Point::Length() const {
  unsigned ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
  return std::sqrt(static_cast<float>(static_cast<int>(ux * ux + uy * uy)));
}

float Point::Distance(const Point& other) const {
  // A double holds the difference of two ints exactly, so points far apart do not overflow before
  // the narrowing to float.
  float dx = static_cast<float>(static_cast<double>(x) - other.x);
  float dy = static_cast<float>(static_cast<double>(y) - other.y);
  return std::sqrt(dx * dx + dy * dy);
}

// Computed in 64 bits; a distance past the int range (only between points near opposite ends of
// it) stops at its end.
int Point::Manhattan(const Point& other) const {
  // Widening x before the subtraction makes both the difference and its absolute value fit.
  const std::int64_t dx = std::abs(static_cast<std::int64_t>(x) - other.x);
  const std::int64_t dy = std::abs(static_cast<std::int64_t>(y) - other.y);
  return static_cast<int>(std::min<std::int64_t>(dx + dy, std::numeric_limits<int>::max()));
}

std::string Point::GetString() const {
  return "Point( " + std::to_string(x) + ", " + std::to_string(y) + " )";
}

float PointF::DistanceSquared(const PointF& other) const {
  float dx = x - other.x, dy = y - other.y;
  return dx * dx + dy * dy;
}

float PointF::Distance(const PointF& other) const { return std::sqrt(DistanceSquared(other)); }

PointF PointF::Rotate(float degrees) const {
  // With y growing downwards a positive angle turns clockwise on screen: (1, 0) rotated by 90
  // gives about (0, 1), which is down.
  float a = degrees * 3.1415927f / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  return PointF(c * x - s * y, s * x + c * y);
}

PointF PointF::Normalized() const {
  float len = std::sqrt(x * x + y * y);
  // A zero vector has no direction and stays zero; dividing by its length would give not-a-number.
  if (len == 0.0f) return PointF(0.0f, 0.0f);
  return PointF(x / len, y / len);
}
