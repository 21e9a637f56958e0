// What the primitives submit: vertex positions, colours after the 0-255 division and the tint,
// and vertex counts, seen through the draw recorder.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen_metrics.h"
#include "draw_recorder.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/shape_batch.h"

namespace {

// Tolerance for values that went through a division or trigonometry; exact positions use
// EXPECT_FLOAT_EQ instead.
constexpr float kEps = 1e-4f;

// Corner coordinates, smallest and largest, not a position with a size.
struct Box {
  float x0, y0, x1, y1;
};

// Starts from v[0] and widens from there, so n must be at least 1; callers assert the vertex count
// first where a wrong count would make them read past the end.
Box BoundsOf(const ColoredVertex* v, size_t n) {
  Box b{v[0].x, v[0].y, v[0].x, v[0].y};
  for (size_t i = 1; i < n; ++i) {
    b.x0 = std::min(b.x0, v[i].x);
    b.y0 = std::min(b.y0, v[i].y);
    b.x1 = std::max(b.x1, v[i].x);
    b.y1 = std::max(b.y1, v[i].y);
  }
  return b;
}

void ExpectColour(const ColoredVertex& v, float r, float g, float b, float a, const char* what) {
  EXPECT_NEAR(v.r, r, kEps) << what;
  EXPECT_NEAR(v.g, g, kEps) << what;
  EXPECT_NEAR(v.b, b, kEps) << what;
  EXPECT_NEAR(v.a, a, kEps) << what;
}

// The recorder is a member, so each test starts with its own empty list. Within a test the draws
// pile up, which is why the tests clear rec.draws before they count again.
class PrimitivesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Metrics are shared by the whole process, so they are reset before equal window and render
    // sizes are stored. Line positions are checked to half a unit and would move with another
    // scale.
    ResetScreenMetrics();
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
  }
  ScopedDrawRecorder rec;
};

TEST_F(PrimitivesTest, RectangleColoursAreDividedBy255AndTinted) {
  struct Case {
    GL_Color tint;
    float alpha;
  };
  // The second tint halves only alpha, so the expected red, green and blue are the same in both
  // rows.
  const Case cases[] = {{GL_Color(1, 1, 1, 1), 1.0f}, {GL_Color(1, 1, 1, 0.5f), 0.5f}};
  for (const Case& c : cases) {
    rec.draws.clear();
    GL_PushTint(c.tint);
    EXPECT_TRUE(DrawRect(2, 3, 10, 20, COLOR_RED));
    // Popped before the assertions: a failing ASSERT returns from the test at once and would leave
    // the tint on the shared stack for later tests.
    GL_PopTint();
    ASSERT_EQ(rec.draws.size(), 1u);
    const RecordedDraw& d = rec.draws[0];
    EXPECT_EQ(d.mode, static_cast<unsigned>(GL_TRIANGLES));
    // Two triangles of three vertices. It is an ASSERT because BoundsOf below reads six vertices.
    ASSERT_EQ(d.colored.size(), 6u);
    for (const ColoredVertex& v : d.colored)
      ExpectColour(v, 1.0f, 0.196078f, 0.196078f, c.alpha, "red");
    Box b = BoundsOf(d.colored.data(), 6);
    EXPECT_FLOAT_EQ(b.x0, 2.0f);
    EXPECT_FLOAT_EQ(b.y0, 3.0f);
    // Width and height are added to the corner: 2 + 10 = 12 and 3 + 20 = 23.
    EXPECT_FLOAT_EQ(b.x1, 12.0f);
    EXPECT_FLOAT_EQ(b.y1, 23.0f);
  }
  // Small values are divided too: the primitives never guess the scale.
  rec.draws.clear();
  DrawRect(0, 0, 1, 1, GL_Color(1, 1, 1, 1));
  ExpectColour(rec.draws[0].colored[0], 1 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1, "small");
}

TEST_F(PrimitivesTest, GradientsRunLeftToRightOrBottomToTop) {
  for (bool vertical : {false, true}) {
    rec.draws.clear();
    GL_DrawRect(vertical, 0, 0, 10, 10, COLOR_WHITE, COLOR_BLACK);
    ASSERT_EQ(rec.draws.size(), 1u);
    for (const ColoredVertex& v : rec.draws[0].colored) {
      // Vertical: black (c2) along y = 0, white (c1) along y = 10. Horizontal: white at x = 0.
      const float key = vertical ? v.y : v.x;
      // The square spans 0 to 10, so a vertex's key is either 0 or 10. At y = 10 a vertical
      // gradient expects 1 (white), at x = 10 a horizontal one expects 0 (black).
      const float expected = vertical ? (key == 0.0f ? 0.0f : 1.0f) : (key == 0.0f ? 1.0f : 0.0f);
      ExpectColour(v, expected, expected, expected, 1, vertical ? "vertical" : "horizontal");
    }
  }
}

TEST_F(PrimitivesTest, TheNoneColourIsKnownByRedGreenBlueAlone) {
  // The second colour is "none" with a changed alpha. It must still be recognised, so that all
  // vertices take c1 with its own alpha of 0.25, and no FLT_MAX reaches a vertex.
  GL_DrawRect(true, 0, 0, 4, 4, GL_Color(0, 255, 0, 0.25f), COLOR_NONE.WithAlpha(0.5f));
  ASSERT_EQ(rec.draws.size(), 1u);
  for (const ColoredVertex& v : rec.draws[0].colored) ExpectColour(v, 0, 1, 0, 0.25f, "solid c1");
  EXPECT_TRUE(IsNoneColor(COLOR_NONE.WithAlpha(0.0f)));
  // Two channels at FLT_MAX are not enough; blue has to match as well.
  EXPECT_FALSE(IsNoneColor(GL_Color(FLT_MAX, FLT_MAX, 0, 1)));
}

TEST_F(PrimitivesTest, LinesOfWidthOneAreShiftedByHalfAUnit) {
  struct Case {
    float width;
    Box expected;
  };
  // A line along y = 0 covers half its width on either side. Width 1 gives y -0.5 to 0.5, then
  // both axes move by -0.5: x -0.5 to 9.5, y -1 to 0. Width 2 stays in place, y -1 to 1.
  const Case cases[] = {{1.0f, {-0.5f, -1.0f, 9.5f, 0.0f}}, {2.0f, {0.0f, -1.0f, 10.0f, 1.0f}}};
  for (const Case& c : cases) {
    rec.draws.clear();
    GL_DrawLine(0, 0, 10, 0, c.width, COLOR_WHITE, COLOR_NONE);
    ASSERT_EQ(rec.draws.size(), 1u) << c.width;
    ASSERT_EQ(rec.draws[0].colored.size(), 6u);
    Box b = BoundsOf(rec.draws[0].colored.data(), 6);
    EXPECT_FLOAT_EQ(b.x0, c.expected.x0) << c.width;
    EXPECT_FLOAT_EQ(b.y0, c.expected.y0) << c.width;
    EXPECT_FLOAT_EQ(b.x1, c.expected.x1) << c.width;
    EXPECT_FLOAT_EQ(b.y1, c.expected.y1) << c.width;
  }
  // c1 at the start, c2 at the end.
  rec.draws.clear();
  // Width 4 is not shifted, so the start lies exactly at x = 0. With width 1 no vertex would match
  // the comparison below.
  GL_DrawLine(0, 0, 10, 0, 4, COLOR_WHITE, COLOR_BLACK);
  for (const ColoredVertex& v : rec.draws[0].colored)
    EXPECT_FLOAT_EQ(v.r, v.x == 0.0f ? 1.0f : 0.0f);
  // A zero-length line draws nothing.
  rec.draws.clear();
  GL_DrawLine(3, 3, 3, 3, 2, COLOR_WHITE, COLOR_NONE);
  EXPECT_TRUE(rec.draws.empty());
}

TEST_F(PrimitivesTest, OutlineSidesSitOnPixelCentres) {
  EXPECT_TRUE(DrawRectOutline(0, 0, 10, 10, 1, COLOR_WHITE, COLOR_NONE));
  ASSERT_EQ(rec.draws.size(), 1u);  // no fill, all four sides in one draw
  const auto& v = rec.draws[0].colored;
  // Four sides of six vertices each. The loop below relies on this when it steps through the array
  // by 6.
  ASSERT_EQ(v.size(), 24u);
  // Top at y = 0.5, right at x = 9.5, bottom at y = 9.5, left at x = 0.5, each one unit wide.
  const Box expected[4] = {
      {0.5f, 0, 9.5f, 1}, {9, 0.5f, 10, 9.5f}, {0.5f, 9, 9.5f, 10}, {0, 0.5f, 1, 9.5f}};
  for (size_t side = 0; side < 4; ++side) {
    // The sides lie in the order top, right, bottom, left, so side 2, the bottom, starts at vertex
    // 12.
    Box b = BoundsOf(v.data() + 6 * side, 6);
    EXPECT_NEAR(b.x0, expected[side].x0, kEps) << side;
    EXPECT_NEAR(b.y0, expected[side].y0, kEps) << side;
    EXPECT_NEAR(b.x1, expected[side].x1, kEps) << side;
    EXPECT_NEAR(b.y1, expected[side].y1, kEps) << side;
  }
  // A fill comes first, unsnapped.
  rec.draws.clear();
  DrawRectOutline(0, 0, 10, 10, 2, COLOR_WHITE, COLOR_BLACK);
  // The fill is a draw of its own, unlike the four sides, which share one.
  ASSERT_EQ(rec.draws.size(), 2u);
  Box fill = BoundsOf(rec.draws[0].colored.data(), 6);
  EXPECT_FLOAT_EQ(fill.x1, 10.0f);
  EXPECT_FLOAT_EQ(rec.draws[0].colored[0].r, 0.0f);
}

// A recorder sees a batch's shapes as the drawing functions submit them alone, one draw each,
// with the tint of the moment each was added.
TEST_F(PrimitivesTest, ABatchSubmitsEachShapeAsItsFunctionUnderARecorder) {
  const GL_Color c = COLOR_GREEN.WithAlpha(0.5f);
  // Pairs a drawing function with the batch call that should equal it. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*alone)(GL_Color);
    void (*batched)(ShapeBatch&, GL_Color);
  };
  // The list covers both the shifted width 1 and a wider line. The zero-length line draws nothing
  // either way, so there two empty lists are compared.
  const Case cases[] = {
      {"rect", [](GL_Color k) { DrawRect(2, 3, 10, 20, k); },
       [](ShapeBatch& b, GL_Color k) { b.AddRect(2, 3, 10, 20, k); }},
      {"line of width 1",
       [](GL_Color k) { GL_DrawLine(1, PointF(0, 0), PointF(10, 4), k, COLOR_NONE); },
       [](ShapeBatch& b, GL_Color k) { b.AddLine(1, PointF(0, 0), PointF(10, 4), k); }},
      {"line of width 3",
       [](GL_Color k) { GL_DrawLine(3, PointF(5, 0), PointF(5, 9), k, COLOR_NONE); },
       [](ShapeBatch& b, GL_Color k) { b.AddLine(3, PointF(5, 0), PointF(5, 9), k); }},
      {"zero-length line",
       [](GL_Color k) { GL_DrawLine(2, PointF(3, 3), PointF(3, 3), k, COLOR_NONE); },
       [](ShapeBatch& b, GL_Color k) { b.AddLine(2, PointF(3, 3), PointF(3, 3), k); }},
      {"outline", [](GL_Color k) { DrawRectOutline(1, 1, 9, 7, 1, k, COLOR_NONE); },
       [](ShapeBatch& b, GL_Color k) { b.AddRectOutline(1, 1, 9, 7, 1, k, COLOR_NONE); }},
      {"filled outline", [](GL_Color k) { DrawRectOutline(1, 1, 9, 7, 2, k, COLOR_RED); },
       [](ShapeBatch& b, GL_Color k) { b.AddRectOutline(1, 1, 9, 7, 2, k, COLOR_RED); }},
  };
  // Compares with != and no tolerance, as both ways should do the same arithmetic. The sizes are
  // checked first, so that neither index can run past the shorter list.
  const auto same = [](const std::vector<RecordedDraw>& a, const std::vector<RecordedDraw>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].mode != b[i].mode || a[i].colored.size() != b[i].colored.size()) return false;
      for (size_t k = 0; k < a[i].colored.size(); ++k) {
        const ColoredVertex& u = a[i].colored[k];
        const ColoredVertex& v = b[i].colored[k];
        if (u.x != v.x || u.y != v.y || u.r != v.r || u.g != v.g || u.b != v.b || u.a != v.a)
          return false;
      }
    }
    return true;
  };
  // A tint other than white makes a batch that ignores it show up: green is halved, and the alpha
  // of 0.5 becomes 0.25.
  GL_PushTint(GL_Color(1, 0.5f, 1, 0.5f));
  for (const Case& k : cases) {
    rec.draws.clear();
    k.alone(c);
    // A copy, because rec.draws is cleared and filled again by the batch.
    const std::vector<RecordedDraw> alone = rec.draws;
    rec.draws.clear();
    {
      // The inner block ends the batch's life before the second comparison. The first one shows
      // that the shape was submitted when added, the second that the destructor does not submit it
      // again.
      ShapeBatch batch;
      k.batched(batch, c);
      EXPECT_TRUE(same(rec.draws, alone)) << k.name << ": submitted when added";
    }
    EXPECT_TRUE(same(rec.draws, alone)) << k.name << ": nothing more at the end";
  }
  GL_PopTint();
}

TEST_F(PrimitivesTest, CircleRingAndEllipseVertexCounts) {
  GL_DrawCircle(100, 50, 10, 370, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 1u);
  const auto& disc = rec.draws[0].colored;
  EXPECT_EQ(rec.draws[0].mode, static_cast<unsigned>(GL_TRIANGLE_STRIP));
  // Steps of 10 degrees from 0 to 360 make 37 pairs of rim and centre, 74 vertices; the 370 passed
  // in adds no further pair. Index 72 is therefore the rim at 360 degrees.
  ASSERT_EQ(disc.size(), 74u);
  EXPECT_NEAR(disc[0].x, 110.0f, kEps);
  EXPECT_NEAR(disc[1].x, 100.0f, kEps);   // rim, centre, rim, centre...
  EXPECT_NEAR(disc[72].x, 110.0f, kEps);  // 360 degrees closes it
  EXPECT_NEAR(disc[72].y, 50.0f, 1e-3f);

  rec.draws.clear();
  EXPECT_TRUE(GL_DrawArcOutline(0, 0, 10, 0, 360, 2, COLOR_WHITE));
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].colored.size(), 74u);  // 0..350 and the end angle, outer and inner
  // The inner vertex of the first pair: radius 10 less the width 2.
  EXPECT_NEAR(rec.draws[0].colored[1].x, 8.0f, kEps);
  // An arc that ends where it starts is refused, and the count below stays at 1 from the draw
  // before.
  EXPECT_FALSE(GL_DrawArcOutline(0, 0, 10, 90, 90, 2, COLOR_WHITE));
  EXPECT_EQ(rec.draws.size(), 1u);

  rec.draws.clear();
  EXPECT_TRUE(DrawEllipse(0, 0, 20, 10, COLOR_WHITE));
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].mode, static_cast<unsigned>(GL_TRIANGLE_FAN));
  // One vertex per degree, so index 90 is the point at 90 degrees, where y equals the vertical
  // radius of 10.
  ASSERT_EQ(rec.draws[0].colored.size(), 360u);
  EXPECT_NEAR(rec.draws[0].colored[0].x, 20.0f, kEps);  // the fan starts on the rim
  EXPECT_NEAR(rec.draws[0].colored[90].y, 10.0f, kEps);
}

TEST_F(PrimitivesTest, TriangleTakesZeroToOneColours) {
  GL_PushTint(GL_Color(0.5f, 1, 1, 1));
  EXPECT_TRUE(DrawTriangle(0, 0, 1, 0, 0, 1, GL_Color(0.8f, 0.4f, 1.0f, 0.5f)));
  GL_PopTint();
  ASSERT_EQ(rec.draws.size(), 1u);
  ASSERT_EQ(rec.draws[0].colored.size(), 3u);
  // Red is 0.8 * 0.5 = 0.4 from the tint alone. A division by 255 as in DrawRect would leave about
  // 0.0016.
  ExpectColour(rec.draws[0].colored[2], 0.4f, 0.4f, 1.0f, 0.5f, "triangle");
}

TEST_F(PrimitivesTest, PolygonFanThenOutline) {
  const std::vector<PointF> pentagon = {{0, 0}, {10, 0}, {12, 8}, {5, 12}, {-2, 8}};
  GL_DrawPolygon(pentagon, 2, COLOR_WHITE, COLOR_RED);
  ASSERT_EQ(rec.draws.size(), 6u);  // the fan, then five sides
  // Five points make a fan of three triangles, nine vertices. The third, at indices 6 to 8, is p0,
  // p3, p4, which is why x is 0 and then -2.
  EXPECT_EQ(rec.draws[0].colored.size(), 9u);
  EXPECT_FLOAT_EQ(rec.draws[0].colored[6].x, 0.0f);  // every triangle starts at p0
  EXPECT_FLOAT_EQ(rec.draws[0].colored[8].x, -2.0f);

  rec.draws.clear();
  // With COLOR_NONE as the last colour the five side draws are gone and one draw remains.
  GL_DrawPolygon(pentagon, 2, COLOR_WHITE, COLOR_NONE);
  EXPECT_EQ(rec.draws.size(), 1u);

  rec.draws.clear();
  // Three points are not a hexagon, so nothing is drawn.
  GL_DrawHexagon({{0, 0}, {1, 0}, {2, 1}}, COLOR_WHITE);
  EXPECT_TRUE(rec.draws.empty());
  GL_DrawHexagon({{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}, {-1, 1}}, COLOR_WHITE);
  ASSERT_EQ(rec.draws.size(), 1u);
  // Six points make four triangles of three vertices.
  EXPECT_EQ(rec.draws[0].colored.size(), 12u);
}

}  // namespace
