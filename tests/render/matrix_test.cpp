// The shader path's matrices and matrix stack, the clip-rectangle conversion and the tint stack.
#include "render/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/screen_metrics.h"
#include "render/gl_stacks.h"
#include "resource_fixtures.h"
#include "support/script_error_log.h"

namespace {

// The matrix applied to (x, y, 0, 1); returns x, y and w.
std::array<float, 3> Apply(const Matrix4& m, float x, float y) {
  return {m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[3] * x + m[7] * y + m[15]};
}

void ExpectMaps(const Matrix4& m, float x, float y, float ex, float ey) {
  auto p = Apply(m, x, y);
  EXPECT_NEAR(p[0], ex, 1e-5f) << x << "," << y;
  EXPECT_NEAR(p[1], ey, 1e-5f) << x << "," << y;
  EXPECT_NEAR(p[2], 1.0f, 1e-6f);
}

TEST(Matrix, OrthographicMapsTheRenderBoxWithYDown) {
  Matrix4 m = MatrixOrtho(0, 1280, 720, 0, -50, 50);
  ExpectMaps(m, 0, 0, -1, 1);
  ExpectMaps(m, 1280, 720, 1, -1);
  ExpectMaps(m, 640, 360, 0, 0);
  EXPECT_FLOAT_EQ(m[10], -0.02f);
  EXPECT_FLOAT_EQ(m[14], 0.0f);
  EXPECT_FLOAT_EQ(m[15], 1.0f);
}

TEST(Matrix, RotationTurnsClockwiseOnAScreenWithYDown) {
  ExpectMaps(MatrixRotation(90, 0, 0, 1), 1, 0, 0, 1);    // right turns to down
  ExpectMaps(MatrixRotation(-90, 0, 0, 1), 1, 0, 0, -1);  // right turns to up
  ExpectMaps(MatrixRotation(180, 0, 0, 1), 2, 1, -2, -1);
  Matrix4 r = MatrixRotation(30, 0, 0, 1);
  EXPECT_NEAR(r[0], std::cos(3.1415927f / 6), 1e-6f);
  EXPECT_NEAR(r[10], 1.0f, 1e-6f);
}

TEST(Matrix, ScaleAndProductOrder) {
  ExpectMaps(MatrixScaling(2, 3, 0), 1, 1, 2, 3);
  // translation x scale: the scale acts first.
  Matrix4 ts = MatrixMultiply(MatrixTranslation(10, 0, 0), MatrixScaling(2, 2, 1));
  ExpectMaps(ts, 1, 1, 12, 2);
  Matrix4 st = MatrixMultiply(MatrixScaling(2, 2, 1), MatrixTranslation(10, 0, 0));
  ExpectMaps(st, 1, 1, 22, 2);
  EXPECT_EQ(MatrixMultiply(MATRIX_IDENTITY, ts), ts);
}

TEST(MatrixStack, TransformsMultiplyOnTheRightAndSkipNeutralValues) {
  MatrixStack s;
  EXPECT_FALSE(s.Translate(0, 0, 0));
  EXPECT_FALSE(s.Scale(1, 1, 1));
  EXPECT_FALSE(s.Rotate(0, 0, 0, 1));
  EXPECT_EQ(s.ModelView(), MATRIX_IDENTITY);

  EXPECT_TRUE(s.Translate(5, 0, 0));
  EXPECT_TRUE(s.Scale(2, 2, 0));  // the one-argument scale's z of 0 is not neutral
  ExpectMaps(s.ModelView(), 1, 1, 7, 2);
  EXPECT_FLOAT_EQ(s.ModelView()[10], 0.0f);

  s.SetProjection(MatrixOrtho(0, 100, 100, 0, -1, 1));
  ExpectMaps(s.ViewProjection(), 0, 0, -0.9f, 1.0f);  // (5, 0) in the 100 x 100 box
}

TEST(MatrixStack, SeventeenPushesOverflowOnceAndThePopsStillRestore) {
  MatrixStack s;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 17; ++i) {
    s.Translate(1, 0, 0);
    s.Push();
  }
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Matrix stack overflow!\n");
  EXPECT_EQ(s.Count(), MatrixStack::kDepth);

  testing::internal::CaptureStdout();
  for (int i = 16; i >= 1; --i) {
    ASSERT_TRUE(s.Pop());
    EXPECT_FLOAT_EQ(s.ModelView()[12], static_cast<float>(i)) << i;  // the matrix saved by push i
  }
  EXPECT_FALSE(s.Pop());
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Matrix stack underflow!\n");
  EXPECT_FLOAT_EQ(s.ModelView()[12], 1.0f);
}

TEST(ClipRect, ToWindowTurnsUIUnitsIntoBottomUpPixels) {
  struct Case {
    Point window, render;
    int x, y, w, h;
    bool toWindow;
    ClipRect expected;
  };
  const Case cases[] = {
      {{1280, 720}, {1280, 720}, 10, 20, 100, 50, true, {10, 650, 100, 50}},
      {{1280, 720}, {1280, 720}, 10, 20, 100, 50, false, {10, 20, 100, 50}},
      {{1920, 1080}, {1920, 1080}, 0, 0, 1920, 1080, true, {0, 0, 1920, 1080}},
      // Half-height window: UI scale 0.5, 720 UI units high.
      {{640, 360}, {640, 360}, 10, 20, 100, 50, true, {5, 325, 50, 25}},
  };
  for (const Case& c : cases) {
    ResetScreenMetrics();
    StoreWindowSize(c.window);
    StoreRenderSize(c.render);
    EXPECT_EQ(GL_MakeClipRect(c.x, c.y, c.w, c.h, c.toWindow), c.expected) << c.window.y;
  }
  ResetScreenMetrics();
}

TEST(TintStack, DefaultsToWhiteAndIgnoresAnEmptyStack) {
  GL_SetTint(GL_Color(0.1f, 0.1f, 0.1f, 0.1f));
  GL_PopTint();
  GL_Color t = GL_GetTint();
  EXPECT_EQ(t.r, 1.0f);
  EXPECT_EQ(t.a, 1.0f);
  GL_PushTint(GL_Color(0.5f, 0.5f, 0.5f, 1));
  GL_PushTint(GL_Color(0.2f, 0.2f, 0.2f, 1));
  GL_SetTint(GL_Color(0.3f, 0.3f, 0.3f, 1));
  EXPECT_EQ(GL_GetTint().r, 0.3f);
  GL_PopTint();
  EXPECT_EQ(GL_GetTint().r, 0.5f);
  GL_PopTint();
  EXPECT_EQ(GL_GetTint().r, 1.0f);
}

// A named mode is looked up in the colour maps that the game's scripts define: the stack test
// starts them, so the look-up reads real scripts and not whatever an earlier test left running.
class ColorModeStack : public testing::Test {
 protected:
  void SetUp() override { StartScripts(); }
  void TearDown() override { ResetEngineLinks(); }
  // Any script error fails the test (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
};

TEST_F(ColorModeStack, NamesAreLookedUpAndTheEmptyStackGivesZero) {
  EXPECT_EQ(GL_GetColorMode(), 0);
  GL_PushColorMode(3);
  EXPECT_EQ(GL_GetColorMode(), 3);
  GL_PushColorMode("no such mode");
  EXPECT_EQ(GL_GetColorMode(), 0);
  GL_PushColorMode(2);
  GL_PushColorMode("Default");
  EXPECT_EQ(GL_GetColorMode(), 0);
  for (int i = 0; i < 5; ++i) GL_PopColorMode();
  EXPECT_EQ(GL_GetColorMode(), 0);
}

}  // namespace
