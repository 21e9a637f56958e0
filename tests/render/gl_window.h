#pragma once
// A hidden window with a compatibility GL context for the drawing-layer tests, and pixel
// read-back helpers. Rows read back run bottom-up, as GL stores them.

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/settings.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"

// A hidden window whose GL context owns textures that outlive the tests' own windows (the
// game's pictures, loaded once per test program): while it lives, every test window's context
// shares its objects with it, and SDL stays up from one test to the next.
struct TextureKeeper {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Uint32 id = 0;

  static TextureKeeper& Get() {
    static TextureKeeper keeper;
    return keeper;
  }
  // False before the first Open, and after a test quit SDL (its window and textures are gone).
  bool Alive() const {
    return window && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetWindowFromID(id) == window;
  }
  // Makes the keeper's window and context when they are not alive; false when SDL refuses.
  bool Open() {
    if (Alive()) return true;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    window = SDL_CreateWindow("keeper", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) {
      SDL_DestroyWindow(window);
      window = nullptr;
      return false;
    }
    id = SDL_GetWindowID(window);
    return true;
  }
};

class GLWindowTest : public testing::Test {
 protected:
  void OpenWindow(int w, int h) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    window_ = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    TextureKeeper& keeper = TextureKeeper::Get();
    const bool share = keeper.Alive();
    if (share) {
      SDL_GL_MakeCurrent(keeper.window, keeper.context);
      SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (share) SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    SDL_GL_MakeCurrent(window_, context_);
    GLenum glew = glewInit();
    ASSERT_TRUE(glew == GLEW_OK || glew == GLEW_ERROR_NO_GLX_DISPLAY) << glewGetErrorString(glew);
    width_ = w;
    height_ = h;
    GL_SetTextureTarget(GL_TEXTURE_2D);
  }

  // Chooses the path; output of the shader loading is swallowed.
  bool InitLayer(bool forceOpenGL1) {
    SetSetting("force_opengl_1", forceOpenGL1 ? 1 : 0);
    testing::internal::CaptureStdout();
    bool ok = GL_Init();
    initOutput_ = testing::internal::GetCapturedStdout();
    return ok;
  }

  void TearDown() override {
    GL_DeleteShaderPrograms();
    SetSetting("force_opengl_1", 0);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // With the keeper alive SDL stays up; the next test starts with no events left over.
    if (TextureKeeper::Get().Alive()) {
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    } else {
      SDL_Quit();
    }
  }

  // The frame set-up of the application: y down, UI units = pixels.
  void BeginFrame(int w, int h) {
    GL_BeginFrame();
    GL_SetViewport(0, 0, w, h);
    GL_SetOrtho(0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, -50.0f, 50.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    GL_ClearColorAndStencil();
    GL_LoadIdentity();
    GL_EnableAlphaBlend();
  }

  // RGB of the pixel at (x, y) in top-down UI coordinates of a surface `surfaceH` high.
  static std::array<int, 3> PixelAt(int x, int y, int surfaceH) {
    unsigned char p[4] = {};
    glReadPixels(x, surfaceH - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }
  std::array<int, 3> PixelAt(int x, int y) const { return PixelAt(x, y, height_); }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::string initOutput_;
};

using RGB = std::array<int, 3>;
