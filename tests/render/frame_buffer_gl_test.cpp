// The off-screen frame buffer on a real GL context: what is drawn into it comes out on the
// window the same way up, and nearest scaling doubles pixels exactly.
#include <gtest/gtest.h>

#include <vector>

#include "app/screen_metrics.h"
#include "gl_window.h"
#include "render/frame_buffer.h"
#include "render/gl_primitives.h"

namespace {

// The window is twice the render size.
constexpr int kRenderW = 32;
constexpr int kRenderH = 16;
constexpr int kWindowW = 64;
constexpr int kWindowH = 32;

class FrameBufferTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(kWindowW, kWindowH);
    ASSERT_TRUE(glGenFramebuffers != nullptr) << "no frame buffer objects";
    ResetScreenMetrics();
    StoreWindowSize(Point(kWindowW, kWindowH));
    StoreRenderSize(Point(kRenderW, kRenderH));
    GL_QueryDefaultFrameBuffer();
  }
  void TearDown() override {
    ResetScreenMetrics();
    GLWindowTest::TearDown();
  }

  // As the frame does it: back to the window, cleared, the picture drawn without blending.
  static void ShowOnWindow(const FrameBuffer& fb, bool linear) {
    GL_BindFrameBuffer(nullptr);
    GL_SetViewport(0, 0, kWindowW, kWindowH);
    GL_SetOrtho(0.0f, kWindowW, kWindowH, 0.0f, -50.0f, 50.0f);
    GL_ClearColor();
    GL_DisableBlend();
    GL_LoadIdentity();
    GL_DrawFrameBuffer(fb, linear, kWindowW, kWindowH);
    GL_EnableAlphaBlend();
    GL_UnbindShaderProgram();
  }
};

TEST_F(FrameBufferTest, ThePictureComesOutUpright) {
  for (bool fixed : {false, true}) {
    ASSERT_TRUE(InitLayer(fixed));
    FrameBuffer* fb = GL_CreateFrameBuffer();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->size, Point(kRenderW, kRenderH));
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    // Red over the top half (UI y points down), read back in the buffer's own bottom-up rows.
    BeginFrame(kRenderW, kRenderH);
    GL_DrawRect(false, 0, 0, kRenderW, kRenderH / 2, COLOR_RED, COLOR_NONE);
    EXPECT_EQ(PixelAt(4, 2, kRenderH)[0], 255) << fixed;
    EXPECT_EQ(PixelAt(4, 13, kRenderH)[0], 0) << fixed;

    for (bool linear : {false, true}) {
      ShowOnWindow(*fb, linear);
      EXPECT_EQ(PixelAt(kWindowW / 2, 4)[0], 255) << fixed << linear;
      EXPECT_EQ(PixelAt(kWindowW / 2, kWindowH - 4)[0], 0) << fixed << linear;
      GLint filter = 0;
      glBindTexture(GL_TEXTURE_2D, fb->colourTexture);
      glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
      EXPECT_EQ(filter, GL_NEAREST) << "linear filtering is only for the one draw";
      GL_BindFrameBuffer(fb);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << fixed;
    GL_DeleteFrameBuffer(fb);
    GL_BindFrameBuffer(nullptr);
    GL_DeleteShaderPrograms();
  }
  GL_DeleteFrameBuffer(nullptr);
}

TEST_F(FrameBufferTest, NearestScalingAtTwiceTheSizeDoublesPixelsExactly) {
  ASSERT_TRUE(InitLayer(false));
  FrameBuffer* fb = GL_CreateFrameBuffer();
  BeginFrame(kRenderW, kRenderH);
  // A pattern that differs in every pixel of a row and every row.
  GL_DisableBlend();
  for (int y = 0; y < kRenderH; ++y)
    for (int x = 0; x < kRenderW; ++x)
      GL_DrawRect(false, static_cast<float>(x), static_cast<float>(y), 1, 1,
                  GL_Color(static_cast<float>(x * 8), static_cast<float>(y * 16),
                           static_cast<float>((x + y) % 2 * 255)),
                  COLOR_NONE);
  std::vector<unsigned char> small(kRenderW * kRenderH * 4);
  glReadPixels(0, 0, kRenderW, kRenderH, GL_RGBA, GL_UNSIGNED_BYTE, small.data());

  ShowOnWindow(*fb, false);
  std::vector<unsigned char> big(kWindowW * kWindowH * 4);
  glReadPixels(0, 0, kWindowW, kWindowH, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
  int mismatches = 0;
  for (int y = 0; y < kWindowH; ++y) {
    for (int x = 0; x < kWindowW; ++x) {
      for (int c = 0; c < 3; ++c) {
        if (big[static_cast<size_t>((y * kWindowW + x) * 4 + c)] !=
            small[static_cast<size_t>(((y / 2) * kRenderW + x / 2) * 4 + c)])
          ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  GL_DeleteFrameBuffer(fb);
}

TEST_F(FrameBufferTest, TheDepthStencilTextureHasTheScreenSizeInUIUnits) {
  ASSERT_TRUE(InitLayer(false));
  FrameBuffer* fb = GL_CreateFrameBuffer();
  GLint w = 0, h = 0;
  glBindTexture(GL_TEXTURE_2D, fb->depthStencilTexture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  // A 32-line window is below 720 lines: UI units are larger than pixels.
  EXPECT_EQ(w, ScreenSizeX());
  EXPECT_EQ(h, ScreenSizeY());
  EXPECT_GT(h, kRenderH);

  // The stencil works in the render-sized area regardless.
  BeginFrame(kRenderW, kRenderH);
  GL_SetStencilMode(STENCIL_WRITE, 1, 0xFF, GL_ALWAYS);
  GL_DrawRect(false, 0, 0, 8, 8, COLOR_WHITE, COLOR_NONE);
  GL_SetStencilMode(STENCIL_TEST, 1, 0xFF, GL_NOTEQUAL);
  GL_DrawRect(false, 0, 0, kRenderW, kRenderH, COLOR_BLUE, COLOR_NONE);
  GL_SetStencilMode(STENCIL_OFF, 0, 0, 0);
  EXPECT_EQ(PixelAt(2, 2, kRenderH), (RGB{0, 0, 0}));
  EXPECT_EQ(PixelAt(20, 10, kRenderH), (RGB{50, 50, 255}));
  GL_UnbindShaderProgram();
  GL_DeleteFrameBuffer(fb);
}

TEST_F(FrameBufferTest, TheLastColumnIsDrawnWhenTheScreenSizeTruncatesShort) {
  ASSERT_TRUE(InitLayer(false));
  // 724 x 720: the screen width in UI units comes out as 723.
  StoreWindowSize(Point(724, 720));
  StoreRenderSize(Point(724, 720));
  ASSERT_EQ(ScreenSizeX(), 723);
  FrameBuffer* fb = GL_CreateFrameBuffer();
  GLint w = 0;
  glBindTexture(GL_TEXTURE_2D, fb->depthStencilTexture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  EXPECT_EQ(w, 724);
  BeginFrame(724, 720);
  GL_DrawRect(false, 0, 0, 724, 720, COLOR_RED, COLOR_NONE);
  GL_UnbindShaderProgram();
  EXPECT_EQ(PixelAt(723, 10, 720), (RGB{255, 50, 50}));
  GL_DeleteFrameBuffer(fb);
}

TEST_F(FrameBufferTest, OnTheFixedFunctionPathTheLastColourDoesNotTintThePicture) {
  ASSERT_TRUE(InitLayer(true));
  FrameBuffer* fb = GL_CreateFrameBuffer();
  BeginFrame(kRenderW, kRenderH);
  GL_DrawRect(false, 0, 0, kRenderW, kRenderH, COLOR_WHITE, COLOR_NONE);
  GL_PushColor(GL_Color(0.0f, 0.0f, 1.0f, 1.0f));  // left on the stack, as a caller may
  ShowOnWindow(*fb, false);
  EXPECT_EQ(PixelAt(10, 10), (RGB{255, 255, 255}));
  GL_DeleteFrameBuffer(fb);
}

}  // namespace
