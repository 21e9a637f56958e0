#include "core/point.h"

#include <cmath>
#include <cstdlib>

Point::Point(const PointF& p) : x(static_cast<int>(p.x)), y(static_cast<int>(p.y)) {}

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
  float dx = static_cast<float>(x - other.x);
  float dy = static_cast<float>(y - other.y);
  return std::sqrt(dx * dx + dy * dy);
}

int Point::Manhattan(const Point& other) const {
  return std::abs(x - other.x) + std::abs(y - other.y);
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
  float a = degrees * 3.1415927f / 180.0f;
  float c = std::cos(a), s = std::sin(a);
  return PointF(c * x - s * y, s * x + c * y);
}

PointF PointF::Normalized() const {
  float len = std::sqrt(x * x + y * y);
  if (len == 0.0f) return PointF(0.0f, 0.0f);
  return PointF(x / len, y / len);
}
