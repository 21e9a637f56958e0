#pragma once
// Whether a panel's frame stands whole on a saved screen: a picture drawn over the frame leaves
// pixels of another colour along it.

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"

// The pixels along the middle of the 2-unit frame drawn around `r` (interface units) that are
// not the frame's colour, from `from` units right of its left edge on; `scale` is window pixels
// per interface unit, the screen `w` x `h`.
inline int FramePixelsCovered(const std::vector<unsigned char>& image, int w, int h, float scale,
                              const Rect2D& r, GL_Color colour, int from = 0) {
  int covered = 0;
  const auto check = [&](float ux, float uy) {
    if (ux < static_cast<float>(r.x + from)) return;
    const int x = static_cast<int>(ux * scale), y = static_cast<int>(uy * scale);
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const unsigned char* p = &image[(static_cast<std::size_t>(y) * w + x) * 3];
    if (std::abs(p[0] - static_cast<int>(colour.r)) > 6 ||
        std::abs(p[1] - static_cast<int>(colour.g)) > 6 ||
        std::abs(p[2] - static_cast<int>(colour.b)) > 6)
      ++covered;
  };
  const float left = r.x + 1.0f, right = r.x + r.w - 1.0f;
  const float top = r.y + 1.0f, bottom = r.y + r.h - 1.0f;
  for (float ux = left; ux <= right; ux += 0.5f) {
    check(ux, top);
    check(ux, bottom);
  }
  for (float uy = top; uy <= bottom; uy += 0.5f) {
    check(left, uy);
    check(right, uy);
  }
  return covered;
}

// The pixels along the first rows inside the top and bottom edges of the 2-unit frame around `r`
// that are not the panel's `fill`, from `from` units right of its left edge on: a picture cut at
// the frame leaves its pixels there, one shown whole stands clear of them.
inline int InnerRowsCovered(const std::vector<unsigned char>& image, int w, int h, float scale,
                            const Rect2D& r, GL_Color fill, int from = 0) {
  int covered = 0;
  const float top = r.y + 2.5f, bottom = r.y + r.h - 2.5f;
  for (float ux = r.x + from + 2.5f; ux <= r.x + r.w - 2.5f; ux += 0.5f)
    for (const float uy : {top, bottom}) {
      const int x = static_cast<int>(ux * scale), y = static_cast<int>(uy * scale);
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      const unsigned char* p = &image[(static_cast<std::size_t>(y) * w + x) * 3];
      if (std::abs(p[0] - static_cast<int>(fill.r)) > 6 ||
          std::abs(p[1] - static_cast<int>(fill.g)) > 6 ||
          std::abs(p[2] - static_cast<int>(fill.b)) > 6)
        ++covered;
    }
  return covered;
}
