#include "render/image_variants.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

Silhouette MakeSilhouette(const PixelMap& picture) {
  const int w = picture.Width();
  const int h = picture.Height();
  PixelMap out(w, h);
  int minX = INT_MAX, maxX = 0, minY = INT_MAX, maxY = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool marked = false;
      for (int dy = -1; dy <= 1 && !marked; ++dy)
        for (int dx = -1; dx <= 1 && !marked; ++dx) marked = picture.IsSolid(x + dx, y + dy);
      if (!marked) continue;
      out.Set(x, y, 0xFFFFFFFFu);
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  // In 64 bits: with nothing marked the box is (INT_MAX, 0) on both axes.
  const std::int64_t spanX = static_cast<std::int64_t>(maxX) - minX;
  const std::int64_t spanY = static_cast<std::int64_t>(maxY) - minY;
  const auto pivotX = static_cast<int>(std::ceil(static_cast<double>(spanX) * 0.5) + minX);
  const auto pivotY = static_cast<int>(minY + spanY / 2);
  return Silhouette{out, Point(pivotX, pivotY)};
}

namespace {

// Clockwise on screen (y grows downwards), from straight up.
const Point kDirections[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
// Tried in this order relative to the current direction.
const int kSearchOrder[8] = {0, 1, -1, 2, -2, 3, -3, -4};

Point Add(Point a, Point b) { return Point(a.x + b.x, a.y + b.y); }

int Manhattan(Point a, Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

}  // namespace

std::vector<Point> TraceIslandOutline(const PixelMap& picture) {
  bool found = false;
  Point start;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.IsEdge(x, y)) {
        start = Point(x, y);
        found = true;
        break;
      }
    }
  }
  if (!found) return {};

  std::vector<Point> points;
  points.reserve(kIslandOutlineLimit);
  Point current = start;
  Point previous = start;
  Point beforePrevious(INT_MAX, INT_MAX);
  int direction = 2;
  int run = 3;
  // Each step enters an edge pixel from one of eight sides, so a trace that comes back takes
  // fewer steps than this; one that would not (a lone pixel) stops here.
  const std::int64_t stepLimit =
      8 * static_cast<std::int64_t>(picture.Width()) * picture.Height() + 8;
  for (std::int64_t step = 0;
       step < stepLimit && (points.size() < 3 || Manhattan(start, current) >= 3); ++step) {
    int taken = -1;
    for (int offset : kSearchOrder) {
      const int k = (direction + offset + 8) % 8;
      const Point candidate = Add(current, kDirections[k]);
      if (picture.IsEdge(candidate) && candidate != previous && candidate != beforePrevious) {
        taken = k;
        break;
      }
    }
    if (taken < 0) {
      std::swap(current, previous);  // step back
      continue;
    }
    const Point next = Add(current, kDirections[taken]);
    beforePrevious = previous;
    previous = current;
    if ((run > 0 && taken != direction) || points.empty()) {
      const bool inside = picture.IsSolid(next.x + 1, next.y) &&
                          picture.IsSolid(next.x, next.y + 1) &&
                          picture.IsSolid(next.x + 1, next.y + 1);
      points.push_back(inside ? current : Add(current, Point(1, 1)));
      run = 0;
      // Room is kept for the final point.
      if (static_cast<int>(points.size()) == kIslandOutlineLimit - 1) {
        current = next;
        break;
      }
    } else {
      ++run;
    }
    current = next;
    direction = taken;
  }
  points.push_back(current);
  return points;
}
