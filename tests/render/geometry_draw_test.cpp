/*
 * Records the draw of one rectangle and checks its vertices by bounding box and colour, leaving
 * their number and order free.
 */
#include "render/geometry_draw.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "draw_recorder.h"

namespace {

TEST(DrawRect2DTest, FillsTheRectangleInOneColour) {
  ScopedDrawRecorder rec;
  DrawRect2D(Rect2D(1, 2, 30, 40), GL_Color(255, 51, 0, 0.5f));
  ASSERT_EQ(rec.draws.size(), 1u);
  const auto& v = rec.draws[0].colored;
  // Stops here when empty, since v[0] seeds the bounds.
  ASSERT_FALSE(v.empty());
  float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
  for (const ColoredVertex& p : v) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    // No gradient: every corner has the one colour.
    EXPECT_FLOAT_EQ(p.r, 1.0f);
    // 51 / 255 = 0.2; alpha is passed as a fraction already.
    EXPECT_FLOAT_EQ(p.g, 0.2f);
    EXPECT_FLOAT_EQ(p.b, 0.0f);
    EXPECT_FLOAT_EQ(p.a, 0.5f);
  }
  EXPECT_EQ(minX, 1.0f);
  // 1 + 30: the last two arguments are a size, not a corner.
  EXPECT_EQ(maxX, 31.0f);
  EXPECT_EQ(minY, 2.0f);
  EXPECT_EQ(maxY, 42.0f);
}

}  // namespace
