// The window frame's geometry: nine slices reaching 7 pixels around the rectangle, background
// tiles only where there is room, texture coordinates for both texture kinds.
#include "ui/window_frame.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "ui/widget_fixture.h"

namespace {

class WindowFrameTest : public WidgetTest {
 protected:
  // The base SetUp comes first because it prepares the resources and the texture target. The ids
  // 31, 32 and 33 tell outline, mask and base apart in the recorded draws, and the 64-pixel size
  // is the scale between the two kinds of texture coordinates.
  void SetUp() override {
    WidgetTest::SetUp();
    gResourceControl.AddImage("img/window_outline.png", 31, 64, 64);
    gResourceControl.AddImage("img/window_mask.png", 32, 64, 64);
    gResourceControl.AddImage("img/window_base.png", 33, 64, 64);
  }
  // One test switches to rectangle textures, so the usual target is put back for whatever runs
  // next.
  void TearDown() override {
    GL_SetTextureTarget(GL_TEXTURE_2D);
    WidgetTest::TearDown();
  }
};

// An empty list returns the inverted start values, so callers check the number of vertices first.
Bounds QuadBounds(const std::vector<QuadVertex>& quads) {
  Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const QuadVertex& v : quads) {
    b.x0 = std::min(b.x0, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.x1 = std::max(b.x1, v.x);
    b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

TEST_F(WindowFrameTest, TheOutlineCoversTheRectangleGrownBy7) {
  // Frames whose grown size holds a corner piece (31 pixels); smaller ones reach past it.
  for (Point size : {Point(300, 200), Point(40, 30), Point(50, 50)}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    WindowFrame frame(100, 50, size.x, size.y);
    // Nine slices with four corners each.
    ASSERT_EQ(frame.GetSliceQuads().size(), 36u);
    const Bounds b = QuadBounds(frame.GetSliceQuads());
    EXPECT_EQ(b.x0, 93);
    EXPECT_EQ(b.y0, 43);
    EXPECT_EQ(b.x1, 100 + size.x + 7);
    EXPECT_EQ(b.y1, 50 + size.y + 7);
  }
}

TEST_F(WindowFrameTest, BackgroundTilesNeedRoom) {
  struct Case {
    int w, h;
    size_t tiles;
  };
  // Rows while 11 + 17k - 3 < h, columns while 10j + 4 < w.
  const Case cases[] = {{100, 8, 0}, {4, 100, 0}, {5, 9, 1}, {100, 9, 10}, {15, 26, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    WindowFrame frame(100, 50, c.w, c.h);
    EXPECT_EQ(frame.GetTileQuads().size(), c.tiles * 4);
    if (c.tiles > 0) {
      const Bounds b = QuadBounds(frame.GetTileQuads());
      EXPECT_EQ(b.x0, 100);
      // The first row starts 11 below the grown top edge, at 54, while the columns start at the
      // rectangle's own left edge.
      EXPECT_EQ(b.y0, 50 - 7 + 11);
    }
  }
}

TEST_F(WindowFrameTest, TextureCoordinatesFollowTheTextureKind) {
  WindowFrame normalised(0, 0, 100, 100);
  const QuadVertex& tile = normalised.GetTileQuads().at(0);
  // The coordinates are fixed when a frame is constructed, so the switch must come between the two
  // frames. The first one keeps its 0-1 values even though its slices are read after the switch.
  GL_SetTextureTarget(GL_TEXTURE_RECTANGLE);
  WindowFrame pixels(0, 0, 100, 100);
  const QuadVertex& rawTile = pixels.GetTileQuads().at(0);
  EXPECT_FLOAT_EQ(rawTile.s, tile.s * 64);
  EXPECT_FLOAT_EQ(rawTile.t, tile.t * 64);
  float maxS = 0;
  for (const QuadVertex& v : normalised.GetSliceQuads()) maxS = std::max(maxS, v.s);
  EXPECT_FLOAT_EQ(maxS, 1.0f);
  for (const QuadVertex& v : pixels.GetSliceQuads()) maxS = std::max(maxS, v.s);
  EXPECT_FLOAT_EQ(maxS, 64.0f);
  // The patch of the base picture: 27 to 37 across, 28 to 45 down.
  float s0 = 1e9f, s1 = 0, t0 = 1e9f, t1 = 0;
  // The first four vertices are one tile; its patch of 10 x 17 pixels matches the spacing of the
  // columns and rows.
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& v = pixels.GetTileQuads()[static_cast<size_t>(i)];
    s0 = std::min(s0, v.s);
    s1 = std::max(s1, v.s);
    t0 = std::min(t0, v.t);
    t1 = std::max(t1, v.t);
  }
  EXPECT_EQ(s0, 27);
  EXPECT_EQ(s1, 37);
  EXPECT_EQ(t0, 28);
  EXPECT_EQ(t1, 45);
}

TEST_F(WindowFrameTest, DrawingGoesMaskBackgroundOutline) {
  WindowFrame frame(100, 50, 200, 100);
  // Drops anything recorded so far, leaving just the draws of DrawAt. Draws without a texture are
  // skipped below, so the ids show the order of the pictures.
  rec.draws.clear();
  frame.DrawAt(10, 20);
  std::vector<unsigned> textures;
  for (const RecordedDraw& d : rec.draws)
    if (d.texture != 0) textures.push_back(d.texture);
  EXPECT_EQ(textures, (std::vector<unsigned>{32, 33, 31}));
}

}  // namespace
