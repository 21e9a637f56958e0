#pragma once
// Integer and float 2D values: tile coordinates, screen positions, sizes and directions.
// A default Point means "no point" and is deliberately not (0, 0).

#include <string>

struct PointF;

struct Point {
  int x;
  int y;

  Point() : x(-2147483647), y(-2147483647) {}
  Point(int px, int py) : x(px), y(py) {}
  explicit Point(const PointF& p);

  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
  // Sums and differences wrap around as two's complement does, so that no coordinate a script
  // or a file hands over can make them undefined.
  Point operator+(const Point& o) const;
  Point operator-(const Point& o) const;
  // Each coordinate times n in single precision, rounded half away from zero; a product beyond
  // the int range stops at its end.
  Point operator*(int n) const;

  int DistanceSquared(const Point& other) const;
  float Length() const;
  float Distance(const Point& other) const;
  int Manhattan(const Point& other) const;
  std::string GetString() const;
  std::string GetLuaString() const { return GetString(); }
};

struct PointF {
  float x;
  float y;

  PointF() : x(-1.0f), y(-1.0f) {}
  PointF(float px, float py) : x(px), y(py) {}

  float DistanceSquared(const PointF& other) const;
  float Distance(const PointF& other) const;
  PointF Rotate(float degrees) const;
  PointF Normalized() const;
};
