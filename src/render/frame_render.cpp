/*
 * Draws one frame in a fixed order: choose the target, set the projection and UI scale, draw the
 * screen or the script error, cover it with black while reloading, draw the overlays, then stretch
 * the off-screen picture to the window if one was used, and draw the console last. Start must
 * succeed before Render, and the buffer made by ResizeFrameBuffer is kept until the size changes
 * or Release deletes it.
 */
#include "render/frame_render.h"

#include <GL/glew.h>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/frame_buffer.h"
#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"

bool GLFrameRenderer::Start(unsigned textureTarget, float paperWhite, bool frameBuffers) {
  GL_SetTextureTarget(textureTarget);
  GL_ApplyDisplaySettings(paperWhite);
  framesRendered_ = 0;
  if (!GL_Init(ShaderStart::TitleFirst)) return false;
  glDisable(GL_DITHER);
  glDepthFunc(GL_LEQUAL);
  GL_EnableAlphaBlend();
  if (frameBuffers) GL_QueryDefaultFrameBuffer();
  return true;
}

// GL_CreateFrameBuffer takes no size and uses the current render size, so that must already be the
// new one; otherwise the stored size still differs and the next call makes another buffer.
void GLFrameRenderer::ResizeFrameBuffer(Point size) {
  if (frameBuffer_ && frameBuffer_->size == size) return;
  if (frameBuffer_) GL_DeleteFrameBuffer(frameBuffer_);
  frameBuffer_ = GL_CreateFrameBuffer();
  gResourceControl.SetLoadingFrameBuffer(frameBuffer_);
}

void GLFrameRenderer::Render(const FrameView& view) {
  // The first frame has been shown: the shader variants it did not need are built now rather
  // than at start-up.
  if (++framesRendered_ == 2) GL_BuildWaitingShaders();
  GL_BeginFrame();

  const int rw = GetRenderWidth(), rh = GetRenderHeight();
  // Creating the off-screen buffer leaves it bound, so a direct frame binds the window's own
  // explicitly where the setting reports frame buffer support.
  if (view.throughFrameBuffer)
    GL_BindFrameBuffer(frameBuffer_);
  else if (GetSetting("fbo_support", 0) == 1)
    GL_BindFrameBuffer(nullptr);

  GL_SetViewport(0, 0, rw, rh);
  GL_SetOrtho(0.0f, static_cast<float>(rw), static_cast<float>(rh), 0.0f, -50.0f, 50.0f);
  GL_ClearColorAndStencil();
  GL_LoadIdentity();
  const float s = GetUIScale();
  GL_Scale(s, s, 1.0f);
  GL_ResetClipRect(0, 0, rw, rh, false);

  if (view.scriptError.empty())
    content_.DrawScreen(view.game);
  else
    DrawScriptErrorScreen(view.scriptError, rw, rh);

  // Images and texts are rebuilt in this frame: show black rather than half-built screens.
  if (view.reloading)
    GL_DrawRect(false, 0.0f, 0.0f, static_cast<float>(rw), static_cast<float>(rh),
                GL_Color(0.0f, 0.0f, 0.0f, 1.0f), COLOR_NONE);

  GL_ResetClipRect(0, 0, 0, 0, false);
  content_.DrawOverlays();

  if (view.throughFrameBuffer) {
    GL_BindFrameBuffer(nullptr);
    // The projection stays at rw x rh while the viewport becomes the window, so an unscaled quad
    // of rw x rh fills the window.
    GL_SetViewport(0, 0, GetWindowWidth(), GetWindowHeight());
    GL_ClearColor();
    // Blending is off so that alpha left in the buffer cannot mix the picture with the cleared
    // window.
    GL_DisableBlend();
    GL_LoadIdentity();
    // Whole multiples of 1280 x 720 scale sharply, anything else smoothly.
    const bool smooth = WindowSizeX() % 1280 > 1 || WindowSizeY() % 720 > 1;
    if (frameBuffer_)
      GL_DrawFrameBuffer(*frameBuffer_, smooth, static_cast<float>(rw), static_cast<float>(rh));
    GL_EnableAlphaBlend();
  }

  content_.DrawConsole();
  GL_UnbindShaderProgram();
}

void GLFrameRenderer::DrawScriptErrorScreen(const std::string& error, int width, int height) {
  float end = content_.PrintWrapped(error, width / 2 - 200, height / 2 - 10, 400, 12);
  content_.PrintCentered(
      "Press Any Key to attempt to continue. If this error persists, restart the game (your "
      "progress should be saved)",
      width / 2, static_cast<int>(end) + 50, 12);
}

void GLFrameRenderer::Release() {
  if (frameBuffer_) {
    GL_DeleteFrameBuffer(frameBuffer_);
    frameBuffer_ = nullptr;
  }
  GL_DeleteShaderPrograms();
}
