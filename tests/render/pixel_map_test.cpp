// Pixel maps: the solidity and edge tests, grey conversion and the packed layouts.
#include "render/pixel_map.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks PixelMap::IsSolid one pixel at a time against colour and alpha, then on coordinates
// outside a map.
TEST(PixelMap, SolidityFollowsAlphaAndTheKeyColours) {
  struct Case {
    int r, g, b, a;
    bool solid;
  };
  // For the plain grey the limit lies between alpha 125 and 126. Black at 200 and white at 254 are
  // not solid, yet both are at 255, while (10, 0, 0) at 200 already is.
  const Case cases[] = {
      {0, 0, 0, 200, false},      {10, 0, 0, 200, true},   {255, 255, 255, 254, false},
      {255, 255, 255, 255, true}, {0, 0, 0, 255, true},    {90, 90, 90, 125, false},
      {90, 90, 90, 126, true},    {1, 2, 255, 126, false}, {0, 3, 0, 126, true},
      {0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const uint32_t p = PackColor(c.r, c.g, c.b, c.a);
    PixelMap map(&p, 1, 1);
    EXPECT_EQ(map.IsSolid(0, 0), c.solid) << c.r << "," << c.g << "," << c.b << "," << c.a;
  }
  // All four pixels are solid, so a false answer below can come only from the bounds check.
  PixelMap solid(2, 2);
  for (int i = 0; i < 4; ++i) solid.Set(i % 2, i / 2, PackColor(9, 9, 9, 255));
  EXPECT_FALSE(solid.IsSolid(-1, 0));
  EXPECT_FALSE(solid.IsSolid(2, 0));
  EXPECT_FALSE(solid.IsSolid(0, 2));
}

TEST(PixelMap, EdgesAreSolidPixelsBesideNonSolidOnes) {
  // 3 x 3 solid block inside a 5 x 5 transparent map.
  PixelMap map(5, 5);
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) map.Set(x, y, PackColor(50, 50, 50, 255));
  EXPECT_TRUE(map.IsEdge(1, 1));
  EXPECT_TRUE(map.IsEdge(Point(3, 2)));
  EXPECT_FALSE(map.IsEdge(2, 2));  // all four neighbours solid
  EXPECT_FALSE(map.IsEdge(0, 0));  // not solid itself

  // With no transparent pixel in the map, (0, 0) can be an edge only through its neighbours
  // outside it.
  PixelMap full(2, 2);
  for (int i = 0; i < 4; ++i) full.Set(i % 2, i / 2, PackColor(50, 50, 50, 255));
  EXPECT_TRUE(full.IsEdge(0, 0));  // outside counts as not solid
}

TEST(PixelMap, MakeGreyTakesTheGreenOfSolidPixels) {
  // The second pixel has alpha 100, too low to be solid, so MakeGrey must leave its colour as it
  // was.
  const uint32_t pixels[2] = {PackColor(10, 200, 30, 255), PackColor(10, 200, 30, 100)};
  PixelMap map(pixels, 2, 1);
  PixelMap copy = map;  // copies share the pixels
  map.MakeGrey();
  EXPECT_EQ(copy.Get(0, 0), PackColor(200, 200, 200, 255));
  EXPECT_EQ(copy.Get(1, 0), PackColor(10, 200, 30, 100));
  EXPECT_EQ(pixels[0], PackColor(10, 200, 30, 255));  // the source was copied, not adopted
}

TEST(PixelMap, PackedLayouts) {
  const uint32_t packed = PackColor(1, 2, 3, 4);
  unsigned char bytes[4];
  // Compares bytes in memory order, red first, which is what a texture upload as RGBA bytes reads.
  std::memcpy(bytes, &packed, 4);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[3], 4);

  const unsigned char red[4] = {255, 0, 0, 255};
  uint32_t value;
  std::memcpy(&value, red, 4);
  GL_Color c = UnpackColor(value);
  EXPECT_FLOAT_EQ(c.r, 255.0f);
  EXPECT_FLOAT_EQ(c.g, 0.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  // Only alpha is scaled to 0-1, here 51 / 255 = 0.2; red above stays at 255.
  EXPECT_FLOAT_EQ(UnpackColor(PackColor(0, 0, 0, 51)).a, 0.2f);

  const uint16_t la = PackLumAlpha(200, 7);
  EXPECT_EQ(la, 200 + 7 * 256);
  EXPECT_EQ(LumAlphaLum(la), 200);
  EXPECT_EQ(LumAlphaAlpha(la), 7);

  PixelMap8 lum(3, 2);
  EXPECT_EQ(lum.Get(2, 1), 0);  // new maps start at 0
  lum.Set(2, 1, 77);
  // Rows follow one another without padding: x + y * width = 2 + 1 * 3 = 5.
  EXPECT_EQ(lum.Pixels()[5], 77);
}

}  // namespace
