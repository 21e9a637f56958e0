// The loading screen: a frame picture with a fill picture that grows with the share of archive
// entries read, centred on the screen and presented on its own, outside the frame loop. Every
// step is logged while verbose loading is on, so that a machine that fails to draw leaves a
// trail in the log.
#include <GL/glew.h>
#include <SDL2/SDL_video.h>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/frame_buffer.h"
#include "render/gl_blit.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"

namespace {

// In UI units before the UI scale: the bar's size, its corner relative to the screen centre,
// and the fill's visible width from nothing to everything loaded.
constexpr float kBarWidth = 340.0f;
constexpr float kBarHeight = 90.0f;
constexpr float kBarLeft = -170.0f;
constexpr float kBarTop = -55.0f;
constexpr float kFillStart = 83.0f;
constexpr float kFillRange = 180.0f;

}  // namespace

void ResourceControl::RenderLoadingScreen(float from, float to) {
  LoadingLog("Starting frame...\n");
  GL_BeginFrame();

  const bool throughFrameBuffer = useFrameBuffer && loadingFrameBuffer;
  if (throughFrameBuffer) {
    LoadingLog("Using Frame Buffer\n");
    GL_BindFrameBuffer(loadingFrameBuffer);
  } else {
    LoadingLog("No Frame Buffer found\n");
    if (GetSetting("fbo_support", 0) == 1) GL_BindFrameBuffer(nullptr);
  }

  const float renderW = static_cast<float>(GetRenderWidth());
  const float renderH = static_cast<float>(GetRenderHeight());
  GL_SetViewport(0, 0, GetRenderWidth(), GetRenderHeight());
  GL_SetOrtho(0.0f, renderW, renderH, 0.0f, -50.0f, 50.0f);
  GL_ClearColorAndStencil();
  GL_LoadIdentity();
  GL_Scale(GetUIScale(), GetUIScale(), 1.0f);

  LoadingLog("Rendering Loading Bar...\n");
  DrawLoadingBar(from, to);

  if (throughFrameBuffer) {
    GL_BindFrameBuffer(nullptr);
    GL_SetViewport(0, 0, GetWindowWidth(), GetWindowHeight());
    GL_ClearColor();
    GL_DisableBlend();
    GL_LoadIdentity();
    GL_DrawFrameBuffer(*loadingFrameBuffer, true, renderW, renderH);
    GL_EnableAlphaBlend();
  }

  LoadingLog("Swapping...\n");
  GL_UnbindShaderProgram();
  if (window) SDL_GL_SwapWindow(window);
  LoadingLog("Finished frame!\n");
}

void ResourceControl::DrawLoadingBar(float from, float to) {
  const float progress = static_cast<float>(loadedCount) / static_cast<float>(totalCount);
  const float fill = from + (to - from) * progress;

  GL_PushMatrix();
  GL_Translate(static_cast<float>(ScreenSizeX() / 2), static_cast<float>(ScreenSizeY() / 2), 0.0f);
  if (IsPhoneUI()) GL_Scale(2.0f, 2.0f, 1.0f);
  GL_Translate(kBarLeft, kBarTop, 0.0f);

  LoadingLog("Drawing the Box...\n");
  GL_BlitPixelImage(loadingMain, false, 0.0f, 0.0f, kBarWidth, kBarHeight, 0.0f, 1.0f, 1.0f, 1.0f,
                    1.0f);

  const float w = fill * kFillRange + kFillStart;
  if (GL_GetTextureTarget() == GL_TEXTURE_2D) {
    LoadingLog("Drawing the Bar (2D Texture)...\n");
    GL_LowBlitImage(loadingBar, false, 0.0f, 0.0f, w, kBarHeight, 0.0f, w / kBarWidth, 0.0f, 1.0f,
                    1.0f, GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
  } else {
    LoadingLog("Drawing the Bar (Rect Texture)...\n");
    GL_LowBlitImage(loadingBar, false, 0.0f, 0.0f, w, kBarHeight, 0.0f, w, 0.0f, kBarHeight, 1.0f,
                    GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
  }
  GL_PopMatrix();
}
