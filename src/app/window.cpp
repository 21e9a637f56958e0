// The window, its GL context, full-screen switching and the render size.
#include <cstdio>

#include "app/app.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "app/settings.h"

void PrintSDLError() {
  const char* error = SDL_GetError();
  if (error && error[0] != '\0') {
    printf("SDL Error: %s\n", error);
    SDL_ClearError();
  }
}

bool CApp::CreateWindow() {
  printf("Creating Window...\n");
  fflush(stdout);

  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (GetSetting("windowpos_x", 0) != 0) {
    x = GetSetting("windowpos_x", 0);
    y = GetSetting("windowpos_y", 0);
  }

  Point size = GetRenderSize();
  window =
      SDL_CreateWindow("Korvane", x, y, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) {
    printf("SDL Error: %s\n", SDL_GetError());
    fflush(stdout);
    return false;
  }

  printf("Creating OpenGL Context...\n");
  fflush(stdout);
  glContext = SDL_GL_CreateContext(window);
  PrintSDLError();
  SDL_GL_MakeCurrent(window, glContext);

  SDL_GetWindowSize(window, &windowedSize.x, &windowedSize.y);
  SDL_GetWindowPosition(window, &windowedPos.x, &windowedPos.y);
  SetSetting("windowpos_x", windowedPos.x);
  SetSetting("windowpos_y", windowedPos.y);
  return true;
}

bool CApp::IsOutsideDisplay(int px, int py, const SDL_Rect& bounds) {
  return px > bounds.x + bounds.w || py > bounds.y + bounds.h || px < bounds.x || py < bounds.y;
}

void CApp::KeepWindowOnScreen() {
  SDL_Rect bounds{0, 0, 0, 0};
  SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds);
  PrintSDLError();
  int px = 0, py = 0;
  SDL_GetWindowPosition(window, &px, &py);
  // The display's right and bottom edges, not its width and height: a display to the right of
  // or below the first one does not start at 0.
  if (IsOutsideDisplay(px, py, bounds)) {
    int w = GetWindowWidth(), h = GetWindowHeight();
    SDL_SetWindowPosition(window, bounds.x + (bounds.w - w) / 2, bounds.y + (bounds.h - h) / 2);
    OnWindowMoved();
  }
}

void CApp::ReloadForNewSize() {
  if (services.ReloadLayout()) GameEventLog::AddEvent(GameEvent::LayoutReloaded, kAnyEventValue);
}

void CApp::OnWindowResize(int w, int h) {
  printf("OnWindowResize %d, %d\n", w, h);
  if (w < 1024 || h < 720) {
    if (w < 1025) w = 1024;
    if (h < 721) h = 720;
    SDL_SetWindowSize(window, w, h);
  }
  Uint32 flags = window ? SDL_GetWindowFlags(window) : 0;
  if (!(flags & SDL_WINDOW_MAXIMIZED) && GetSetting("fullscreen", 0) != 1 && window)
    SDL_GetWindowSize(window, &windowedSize.x, &windowedSize.y);
  StoreWindowSize(Point(w, h));
  UpdateRenderSize();
  ReloadForNewSize();
}

void CApp::UpdateRenderSize() {
  float s = GetUIScale();
  int W = WindowSizeX(), H = WindowSizeY();
  if (renderThroughFbo) {
    int m = W < 1280 ? W : 1280;
    int g = static_cast<int>(static_cast<float>(H) / static_cast<float>(W) * static_cast<float>(m));
    int bw, bh;
    if (g > 719) {
      bw = m;
      bh = g;
    } else {
      bw = static_cast<int>(static_cast<float>(W) / static_cast<float>(H) * 720.0f);
      bh = 720;
    }
    StoreRenderSize(Point(static_cast<int>(static_cast<float>(bw) * s),
                          static_cast<int>(static_cast<float>(bh) * s)));
    UpdateFrameBuffer();
  } else {
    StoreRenderSize(Point(static_cast<int>(static_cast<float>(W) * s),
                          static_cast<int>(static_cast<float>(H) * s)));
  }
  ReloadForNewSize();
}

void CApp::UpdateFrameBuffer() {
  if (!fboSupported) return;
  services.Renderer().ResizeFrameBuffer(GetRenderSize());
}

void CApp::ApplyStretchSetting() {
  if (IsStretched() == renderThroughFbo) return;
  renderThroughFbo = IsStretched();
  if (renderThroughFbo && !fboSupported) {
    renderThroughFbo = false;
    return;
  }
  UpdateRenderSize();
}

void CApp::OnWindowMoved() {
  if (!window) return;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) || GetSetting("fullscreen", 0) == 1) {
    SetSetting("max_id", SDL_GetWindowDisplayIndex(window));
  } else {
    SDL_GetWindowPosition(window, &windowedPos.x, &windowedPos.y);
    SetSetting("windowpos_x", windowedPos.x);
    SetSetting("windowpos_y", windowedPos.y);
  }
}

void CApp::OnMaximize() {
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SetSetting("fullscreen", 1);
  SetFrameLimitFromDisplay();
}

void CApp::OnRestore() {}

void CApp::HandleWindowModeRequests() {
  if (GameEventLog::IsEvent(GameEvent::ResetWindow)) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_RestoreWindow(window);
    SDL_SetWindowSize(window, 1280, 720);
    OnWindowResize(1280, 720);
    SetFrameLimitFromDisplay();
  }
  if (GameEventLog::IsEvent(GameEvent::EnterFullscreen)) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SetSetting("fullscreen", 1);
    SetFrameLimitFromDisplay();
  } else if (GameEventLog::IsEvent(GameEvent::LeaveFullscreen)) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_RestoreWindow(window);
    SDL_SetWindowPosition(window, windowedPos.x, windowedPos.y);
    SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
    OnWindowResize(windowedSize.x, windowedSize.y);
    SetSetting("fullscreen", 0);
    SetFrameLimitFromDisplay();
  }
}
