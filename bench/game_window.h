#pragma once
// A hidden window with the game's drawing set-up, its scripts and every picture of
// resource.dat, for the benchmarks that draw.
#include <GL/glew.h>
#include <SDL2/SDL.h>

#include "app/event.h"
#include "app/screen_metrics.h"
#include "lua_api/lua_api.h"
#include "quiet_stdout.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "script/lua_env.h"

// The window, or null when a step fails.
inline SDL_Window* OpenGameWindow(const char* title, int w, int h) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_Window* window = SDL_CreateWindow(title, 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window || !SDL_GL_CreateContext(window)) return nullptr;
  glewInit();
  GL_SetTextureTarget(GL_TEXTURE_2D);
  StoreWindowSize(Point(w, h));
  StoreRenderSize(Point(w, h));
  GL_QueryDefaultFrameBuffer();
  QuietStdout quiet;
  if (!GL_Init()) return nullptr;
  InstallLuaBindings();
  if (gActiveLua.Init()) return nullptr;
  gResourceControl.SetWindow(window);
  CEvent events;
  if (gResourceControl.LoadResources(events) != ResourceLoadResult::Loaded) return nullptr;
  return window;
}
