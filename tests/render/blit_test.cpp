// What the image blits submit: colour scaling, tint, texture coordinates with flip and
// sub-rectangles, and the messages for bad input, seen through the draw recorder.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include "draw_recorder.h"
#include "render/gl_blit.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"

namespace {

// Drives the GL_ blit calls with small textures and checks the vertices, texture name and filter
// flag that reach the recorder. The fixture's ScopedDrawRecorder is in place for the whole test,
// so a blit appends to rec.draws and the test reads it back. Tests that blit repeatedly clear
// rec.draws first, since the checks expect exactly one draw. Texture target, tint and linear
// filtering are global state and have to be put back after use.
constexpr float kEps = 1e-5f;

class BlitTest : public testing::Test {
 protected:
  void SetUp() override { GL_SetTextureTarget(GL_TEXTURE_2D); }
  // The flip test ends with the rectangle target set, so it is put back here for whatever runs
  // next.
  void TearDown() override { GL_SetTextureTarget(GL_TEXTURE_2D); }

  // The colour of the single recorded quad (all six vertices must agree).
  GL_Color QuadColour() {
    EXPECT_EQ(rec.draws.size(), 1u);
    const auto& v = rec.draws.back().textured;
    EXPECT_EQ(v.size(), 6u);
    for (const auto& q : v) {
      EXPECT_EQ(q.r, v[0].r);
      EXPECT_EQ(q.a, v[0].a);
    }
    return GL_Color(v[0].r, v[0].g, v[0].b, v[0].a);
  }

  Texture tex{7, 16, 16};
  ScopedDrawRecorder rec;
};

TEST_F(BlitTest, ColoursAreDividedOnlyWhenAComponentExceedsOne) {
  struct Case {
    GL_Color in;
    GL_Color out;
  };
  // One component above 1 divides all three: with blue at 1.5, red 1 becomes 1/255 as well.
  // Exactly 1 does not count as above, and alpha is never divided.
  const Case cases[] = {
      {GL_Color(255, 255, 255, 1), GL_Color(1, 1, 1, 1)},
      {GL_Color(1, 1, 1, 1), GL_Color(1, 1, 1, 1)},
      {GL_Color(1, 1, 1.5f, 0.5f), GL_Color(1 / 255.0f, 1 / 255.0f, 1.5f / 255.0f, 0.5f)},
      {GL_Color(0.5f, 0.25f, 0, 0.75f), GL_Color(0.5f, 0.25f, 0, 0.75f)},
  };
  for (const Case& c : cases) {
    rec.draws.clear();
    GL_BlitImageCommon(&tex, false, false, 0, 0, 16, 16, 0, c.in.r, c.in.g, c.in.b, c.in.a);
    GL_Color got = QuadColour();
    // Blue differs in each case (255, 1, 1.5, 0), so printing it names the failing one.
    EXPECT_NEAR(got.r, c.out.r, kEps) << c.in.b;
    EXPECT_NEAR(got.g, c.out.g, kEps) << c.in.b;
    EXPECT_NEAR(got.b, c.out.b, kEps) << c.in.b;
    EXPECT_NEAR(got.a, c.out.a, kEps) << c.in.b;
  }
}

TEST_F(BlitTest, ATintAboveOneTurnsTheColourIntoTheOtherScale) {
  // The tint is applied before the scale is chosen: 0.8 x 2 = 1.6 exceeds 1, so 1.6 / 255 is
  // submitted. Alpha is just 1.0 x 0.5.
  GL_PushTint(GL_Color(2, 2, 2, 0.5f));
  GL_LowBlitImage(&tex, false, 0, 0, 8, 8, 0, 0, 1, 1, 0.8f, 0.8f, 0.8f, 1.0f);
  GL_PopTint();
  GL_Color got = QuadColour();
  EXPECT_NEAR(got.r, 1.6f / 255.0f, kEps);
  EXPECT_NEAR(got.b, 1.6f / 255.0f, kEps);
  EXPECT_NEAR(got.a, 0.5f, kEps);
}

TEST_F(BlitTest, FlipAndTargetSetTheTextureCoordinates) {
  struct Case {
    unsigned target;
    bool flipX;
    float left, right, bottom;  // s at x, s at x + w, t at y + h
  };
  // The rectangle target takes coordinates in pixels of the drawn size, cut to whole numbers: 20.7
  // gives 20 and 10.2 gives 10. The position keeps its fraction, 5 + 20.7 = 25.7.
  const Case cases[] = {
      {GL_TEXTURE_2D, false, 0, 1, 1},
      {GL_TEXTURE_2D, true, 1, 0, 1},
      {GL_TEXTURE_RECTANGLE_ARB, false, 0, 20, 10},
      {GL_TEXTURE_RECTANGLE_ARB, true, 20, 0, 10},
  };
  for (const Case& c : cases) {
    GL_SetTextureTarget(c.target);
    rec.draws.clear();
    GL_BlitImageCommon(&tex, false, c.flipX, 5, 5, 20.7f, 10.2f, 0, 1, 1, 1, 1);
    ASSERT_EQ(rec.draws.size(), 1u);
    const auto& v = rec.draws[0].textured;
    EXPECT_EQ(rec.draws[0].texture, 7u);
    EXPECT_FLOAT_EQ(v[0].s, c.left) << c.flipX;  // (x, y)
    EXPECT_FLOAT_EQ(v[0].t, 0.0f);
    EXPECT_FLOAT_EQ(v[2].s, c.right) << c.flipX;  // (x + w, y + h)
    EXPECT_FLOAT_EQ(v[2].t, c.bottom);
    EXPECT_FLOAT_EQ(v[2].x, 25.7f);
  }
}

TEST_F(BlitTest, ASubRectangleMapsCoordinatesIntoItsPartOfTheTexture) {
  // A coordinate s becomes offsetU + s x scaleU, so 0 maps to 0.5 and 1 to 1.0. The vertical
  // values are left at their defaults, and t still reaches 1.
  Texture half = tex;
  half.subRect = true;
  half.offsetU = 0.5f;
  half.scaleU = 0.5f;
  GL_BlitImageCommon(&half, true, false, 0, 0, 8, 8, 0, 1, 1, 1, 1);
  ASSERT_EQ(rec.draws.size(), 1u);
  const auto& v = rec.draws[0].textured;
  EXPECT_FLOAT_EQ(v[0].s, 0.5f);
  EXPECT_FLOAT_EQ(v[1].s, 1.0f);
  EXPECT_FLOAT_EQ(v[2].t, 1.0f);
  EXPECT_TRUE(rec.draws[0].linear);

  // The colour overload swaps s0 and s1 for a flip, takes its alpha from the argument and the
  // filter from the layer's flag.
  rec.draws.clear();
  GL_SetLinearFiltering(true);
  GL_LowBlitImage(&half, true, 0, 0, 8, 8, 0, 1, 0, 1, 0.25f, GL_Color(1, 1, 1, 0.9f));
  // Reset before the assertions, because a failing ASSERT returns at once and would leave the
  // filter on for later tests.
  GL_SetLinearFiltering(false);
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_FLOAT_EQ(rec.draws[0].textured[0].s, 1.0f);
  EXPECT_FLOAT_EQ(rec.draws[0].textured[1].s, 0.5f);
  EXPECT_FLOAT_EQ(rec.draws[0].textured[0].a, 0.25f);
  EXPECT_TRUE(rec.draws[0].linear);
}

TEST_F(BlitTest, ANullTextureIsReportedWithoutNewlinesAndStillDrawn) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(GL_BlitPixelImage(nullptr, false, 0, 0, 4, 4, 0, 1, 1, 1, 1));
  std::string out = testing::internal::GetCapturedStdout();
  // A single call leaves three messages run together, one from each blit function named. The
  // comparison is exact, so a newline or another order fails.
  EXPECT_EQ(out,
            "Null Texture at GL_BlitPixelImageNull Texture at GL_BlitImageCommontex failed in "
            "GL_LowBlitImage");
  ASSERT_EQ(rec.draws.size(), 1u);
  EXPECT_EQ(rec.draws[0].texture, 0u);
}

TEST_F(BlitTest, MultiColourQuadsBecomeTrianglePairs) {
  // Eight vertices form two quads, red from x = 0 to 4 and green from 8 to 12.
  std::vector<TexturedVertex> quads = {
      {0, 0, 0, 0, 1, 0, 0, 1},  {4, 0, 1, 0, 1, 0, 0, 1}, {4, 4, 1, 1, 1, 0, 0, 1},
      {0, 4, 0, 1, 1, 0, 0, 1},  {8, 0, 0, 0, 0, 1, 0, 1}, {12, 0, 1, 0, 0, 1, 0, 1},
      {12, 4, 1, 1, 0, 1, 0, 1}, {8, 4, 0, 1, 0, 1, 0, 1},
  };
  GL_PushTint(GL_Color(0.5f, 0.5f, 0.5f, 0.5f));
  GL_BlitMultiColor(&tex, quads, false);
  GL_PopTint();
  ASSERT_EQ(rec.draws.size(), 1u);
  const auto& v = rec.draws[0].textured;
  ASSERT_EQ(v.size(), 12u);
  const float xs[12] = {0, 4, 4, 0, 4, 0, 8, 12, 12, 8, 12, 8};  // q0 q1 q2 q0 q2 q3
  for (size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(v[i].x, xs[i]) << i;
  EXPECT_FLOAT_EQ(v[0].r, 0.5f);  // tinted, not divided
  EXPECT_FLOAT_EQ(v[0].a, 0.5f);

  rec.draws.clear();
  // Six is not a multiple of four, so the whole batch is refused, including the complete first
  // quad.
  quads.resize(6);
  testing::internal::CaptureStdout();
  GL_BlitMultiColor(&tex, quads, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bad vertex count 6 for BlitMultiColor\n");
  EXPECT_TRUE(rec.draws.empty());
}

}  // namespace
