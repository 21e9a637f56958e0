// The pixel work of the generated variants: the island boundary trace and the outline
// silhouette with its pivot.
#include "render/image_variants.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A pixel that both the trace and the silhouette count as solid.
constexpr std::uint32_t kOpaque = 0xFF808080u;

// Both corners are included: 2, 2 to 7, 7 fills 6 x 6 pixels. The rectangle has to lie inside the
// map.
PixelMap WithRect(int w, int h, int x0, int y0, int x1, int y1, std::uint32_t colour = kOpaque) {
  PixelMap map(w, h);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) map.Set(x, y, colour);
  return map;
}

// The square covers 2 to 7 both ways. The walk starts one row below it, at y = 8, passes the right
// corner, follows the top and ends halfway up the left side, so points may lie just outside the
// solid pixels.
TEST(IslandTrace, TracesTheSquareFromTheLowestRowsLeftEdge) {
  const PixelMap map = WithRect(12, 12, 2, 2, 7, 7);
  const std::vector<Point> want = {{3, 8}, {8, 8}, {7, 2}, {2, 2}, {2, 5}};
  EXPECT_EQ(TraceIslandOutline(map), want);
}

// The walk must stop even when there is no way back to its start: an empty map gives no points and
// a lone pixel gives just its own place.
TEST(IslandTrace, EndsOnShapesThatNeverComeBack) {
  struct Case {
    const char* what;
    PixelMap map;
    std::vector<Point> want;
  };
  PixelMap lone(9, 9);
  lone.Set(4, 4, kOpaque);
  const std::vector<Case> cases = {
      {"no solid pixel", PixelMap(9, 9), {}},
      {"a lone pixel", lone, {{4, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(TraceIslandOutline(c.map), c.want) << c.what;
}

// Teeth of 4 x 8 pixels, 3 apart, on a base 5 rows high: four corners a tooth.
PixelMap Comb(int teeth) {
  // The size leaves an empty border around the comb. With 3 teeth the map is 25 wide and the base
  // covers x from 1 to 22.
  PixelMap map(teeth * 7 + 4, 16);
  for (int x = 1; x < teeth * 7 + 2; ++x)
    for (int y = 10; y <= 14; ++y) map.Set(x, y, kOpaque);
  // The teeth end at row 9 and the base starts at row 10, so they touch and the comb is one
  // island.
  for (int t = 0; t < teeth; ++t)
    for (int y = 2; y < 10; ++y)
      for (int x = 2 + 7 * t; x < 6 + 7 * t; ++x) map.Set(x, y, kOpaque);
  return map;
}

// Three teeth give 12 corners and four more points for the base and the ends, 16 in all. With 200
// teeth there would be some 800 corners, so the list is cut off at the limit.
TEST(IslandTrace, KeepsAtMostTheLimitOfPoints) {
  const std::vector<Point> few = TraceIslandOutline(Comb(3));
  EXPECT_EQ(few.size(), 16u);
  EXPECT_EQ(few.front(), Point(2, 15));
  EXPECT_EQ(few.back(), Point(1, 12));
  EXPECT_EQ(static_cast<int>(TraceIslandOutline(Comb(200)).size()), kIslandOutlineLimit);
}

TEST(Silhouette, MarksSolidPixelsAndTheirNeighbours) {
  const Silhouette s = MakeSilhouette(WithRect(8, 8, 3, 3, 4, 4));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The 2 x 2 block at 3 to 4 grows by one pixel on each side, corners included, to 2 to 5.
      const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 5;
      EXPECT_EQ(s.map.Get(x, y), inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
    }
  }
}

TEST(Silhouette, PivotIsTheBoxCentreRoundedUpInX) {
  struct Case {
    int x0, y0, x1, y1;
    Point pivot;
  };
  // Marked box = the rectangle grown by one pixel.
  const std::vector<Case> cases = {
      {3, 3, 4, 4, {4, 3}},  // box 2..5: x ceil(1.5) + 2 = 4, y 2 + 3 / 2 = 3
      {1, 1, 1, 1, {1, 1}},  // box 0..2
      {0, 0, 9, 4, {5, 2}},  // box 0..9 x 0..5 (the edge stops it)
      {5, 2, 8, 2, {7, 2}},  // box 4..9 x 1..3
  };
  for (const Case& c : cases) {
    const Silhouette s = MakeSilhouette(WithRect(10, 10, c.x0, c.y0, c.x1, c.y1));
    EXPECT_EQ(s.pivot, c.pivot) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
  }
}

TEST(Silhouette, OnlySolidPixelsCount) {
  struct Case {
    std::uint32_t pixel;
    bool marked;
  };
  // Alpha 126 to 254 counts unless red, green and blue are each 0, 1, 2 or 255.
  const std::vector<Case> cases = {
      {PackColor(10, 20, 30, 255), true},  {PackColor(10, 20, 30, 126), true},
      {PackColor(10, 20, 30, 125), false}, {PackColor(0, 1, 255, 200), false},
      {PackColor(0, 3, 255, 200), true},   {PackColor(2, 2, 2, 254), false},
  };
  // The pixel sits at (2, 2): (1, 1) is its diagonal neighbour and follows the pixel, (0, 0) is
  // two steps away and stays clear in each case.
  for (const Case& c : cases) {
    PixelMap map(5, 5);
    map.Set(2, 2, c.pixel);
    EXPECT_EQ(MakeSilhouette(map).map.Get(0, 0) != 0, false);
    EXPECT_EQ(MakeSilhouette(map).map.Get(1, 1) != 0, c.marked) << std::hex << c.pixel;
  }
}

// With no marked pixel there is no box to take a centre from, so only the map is checked here, not
// the pivot.
TEST(Silhouette, APictureWithoutSolidPixelsGivesATransparentOutline) {
  const Silhouette s = MakeSilhouette(PixelMap(6, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(s.map.Get(x, y), 0u);
}

}  // namespace
