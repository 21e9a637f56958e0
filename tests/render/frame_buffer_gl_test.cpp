// The off-screen frame buffer on a real GL context: what is drawn into it comes out on the
// window the same way up.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "render/gl_layer.h"

namespace {

constexpr int kW = 64;
constexpr int kH = 32;

class FrameBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    GLenum glew = glewInit();
    ASSERT_TRUE(glew == GLEW_OK || glew == GLEW_ERROR_NO_GLX_DISPLAY) << glewGetErrorString(glew);
    ASSERT_TRUE(glGenFramebuffers != nullptr) << "no frame buffer objects";
    GL_SetTextureTarget(GL_TEXTURE_2D);
    GL_QueryDefaultFrameBuffer();
  }

  void TearDown() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // Red component of the pixel at (x, y) in GL's bottom-up rows of the bound frame buffer.
  static int RedAt(int x, int y) {
    unsigned char pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0];
  }

  static void SetUpView() {
    GL_SetViewport(0, 0, kW, kH);
    GL_SetOrtho(0.0f, static_cast<float>(kW), static_cast<float>(kH), 0.0f, -50.0f, 50.0f);
    GL_LoadIdentity();
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

TEST_F(FrameBufferTest, TopHalfDrawnIntoTheBufferShowsAtTheTopOfTheWindow) {
  FrameBuffer* fb = GL_CreateFrameBuffer(kW, kH);
  ASSERT_NE(fb, nullptr);
  EXPECT_EQ(fb->width, kW);
  EXPECT_EQ(fb->height, kH);
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

  // Red over the top half (UI y points down).
  GL_BindFrameBuffer(fb);
  SetUpView();
  GL_ClearColorAndStencil();
  GL_DrawRect(0, 0, kW, kH / 2, 255.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(RedAt(kW / 2, kH - 4), 255);  // GL rows run bottom-up: the top is the last row
  EXPECT_EQ(RedAt(kW / 2, 3), 0);

  // Scaled to the window, the picture keeps its way up, sharp or smooth.
  for (bool smooth : {false, true}) {
    GL_BindFrameBuffer(nullptr);
    SetUpView();
    GL_ClearColor();
    GL_DisableBlend();
    GL_DrawFrameBuffer(fb, smooth, kW, kH);
    GL_EnableAlphaBlend();
    EXPECT_EQ(RedAt(kW / 2, kH - 4), 255) << smooth;
    EXPECT_EQ(RedAt(kW / 2, 3), 0) << smooth;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  GL_DeleteFrameBuffer(fb);
  GL_DeleteFrameBuffer(nullptr);
}

}  // namespace
