#include "render/resource_control.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include "app/event.h"
#include "app/settings.h"
#include "render/frame_buffer.h"
#include "render/gl_layer.h"

ResourceControl gResourceControl;

void ResourceControl::Init() {}

void ResourceControl::RenderLoadingScreen(float /*from*/, float /*to*/) {
  if (!window_) return;
  GL_BeginFrame();
  // The application may have left its own frame buffer bound.
  if (GetSetting("fbo_support", 0) == 1) GL_BindFrameBuffer(nullptr);
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  GL_SetViewport(0, 0, w, h);
  GL_ClearColor();
  GL_UnbindShaderProgram();
  SDL_GL_SwapWindow(window_);
}

ResourceLoadResult ResourceControl::LoadResources(CEvent& app) {
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quit = true;
    app.OnEvent(&event);
  }
  return quit ? ResourceLoadResult::Quit : ResourceLoadResult::Loaded;
}

void ResourceControl::ReloadData() {}

void ResourceControl::FreeImages() {}

int ResourceControl::GetColorModeId(const std::string& /*name*/) const { return 0; }
