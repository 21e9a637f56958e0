// The window, its GL context, full-screen switching and the render size.
#include <algorithm>
#include <cstdio>

#include "app/app.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/real_window_size.h"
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

  // The size the window had when it was last laid out windowed, made to fit the display the
  // window opens on (a 1280 x 720 window does not fit a 1024 x 768 screen).
  Point size = GetRenderSize();
  if (GetSetting("windowsize_x", 0) >= kSmallestWidth &&
      GetSetting("windowsize_y", 0) >= kSmallestHeight)
    size = Point(GetSetting("windowsize_x", 0), GetSetting("windowsize_y", 0));
  SDL_Rect usable{0, 0, 0, 0};
  const int display = DisplayAt(x, y);
  usableAtOpening.reset();
  if (UsableDisplayBounds(display, usable)) {
    usableAtOpening = UsableBounds{display, usable};
    const SDL_Rect placed = PlaceOnDisplay(size, usable);
    size = Point(placed.w, placed.h);
    // A remembered place is kept when the window lies wholly on the display there.
    if (x == SDL_WINDOWPOS_CENTERED || !LiesOnDisplay(SDL_Rect{x, y, size.x, size.y}, usable)) {
      x = placed.x;
      y = placed.y;
    }
  }
  window =
      SDL_CreateWindow("Korvane", x, y, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) {
    printf("SDL Error: %s\n", SDL_GetError());
    fflush(stdout);
    return false;
  }
  windowOpenedAt = GetTimeMs();
  // Black until the first frame, which may come some time later.
  PaintWindowBlack(window);
  followsConfigures = TellsWindowConfigures(window);
  configuredSize.reset();

  printf("Creating OpenGL Context...\n");
  fflush(stdout);
  glContext = SDL_GL_CreateContext(window);
  PrintSDLError();
  SDL_GL_MakeCurrent(window, glContext);

  SDL_GetWindowSize(window, &windowedSize.x, &windowedSize.y);
  SDL_GetWindowPosition(window, &windowedPos.x, &windowedPos.y);
  SetSetting("windowpos_x", windowedPos.x);
  SetSetting("windowpos_y", windowedPos.y);
  StoreWindowSize(windowedSize);
  return true;
}

int CApp::DisplayAt(int x, int y) {
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && x >= bounds.x && x < bounds.x + bounds.w &&
        y >= bounds.y && y < bounds.y + bounds.h)
      return i;
  }
  return 0;
}

bool CApp::UsableDisplayBounds(int display, SDL_Rect& bounds) {
  const bool ok = SDL_GetDisplayUsableBounds(display, &bounds) == 0 ||
                  SDL_GetDisplayBounds(display, &bounds) == 0;
  SDL_ClearError();
  return ok && bounds.w > 0 && bounds.h > 0;
}

bool CApp::LiesOnDisplay(const SDL_Rect& window, const SDL_Rect& bounds) {
  return window.x >= bounds.x && window.y >= bounds.y &&
         window.x + window.w <= bounds.x + bounds.w && window.y + window.h <= bounds.y + bounds.h;
}

SDL_Rect CApp::PlaceOnDisplay(Point size, const SDL_Rect& bounds) {
  // Never below the smallest window, even on a display smaller than that.
  const int w = std::max(kSmallestWidth, std::min(size.x, bounds.w));
  const int h = std::max(kSmallestHeight, std::min(size.y, bounds.h));
  return SDL_Rect{bounds.x + std::max(0, (bounds.w - w) / 2),
                  bounds.y + std::max(0, (bounds.h - h) / 2), w, h};
}

bool CApp::IsOutsideDisplay(int px, int py, const SDL_Rect& bounds) {
  return px > bounds.x + bounds.w || py > bounds.y + bounds.h || px < bounds.x || py < bounds.y;
}

void CApp::KeepWindowOnScreen() {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect bounds{0, 0, 0, 0};
  SDL_GetDisplayBounds(display, &bounds);
  PrintSDLError();
  SDL_Rect usable = bounds;
  // Right after CreateWindow on the display it asked about, what it learned still holds; any
  // later call asks again (a task bar may have moved meanwhile).
  if (usableAtOpening && usableAtOpening->display == display)
    usable = usableAtOpening->bounds;
  else
    UsableDisplayBounds(display, usable);
  usableAtOpening.reset();
  int px = 0, py = 0;
  SDL_GetWindowPosition(window, &px, &py);
  const Point size(GetWindowWidth(), GetWindowHeight());
  const SDL_Rect placed = PlaceOnDisplay(size, usable);
  // A window larger than its display is made to fit it.
  if (placed.w != size.x || placed.h != size.y) {
    SDL_SetWindowSize(window, placed.w, placed.h);
    OnWindowResize(placed.w, placed.h);
  }
  // The display's right and bottom edges, not its width and height: a display to the right of
  // or below the first one does not start at 0. A window reaching past them is moved too.
  if (IsOutsideDisplay(px, py, bounds) ||
      !LiesOnDisplay(SDL_Rect{px, py, placed.w, placed.h}, usable)) {
    SDL_SetWindowPosition(window, placed.x, placed.y);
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
  // The game is laid out for the size the window has, not the one asked for or reported: a
  // full-screen request that no window manager carries out leaves the window as it was. A size
  // below the smallest is one the window manager has not yet changed.
  const Point real = RealWindowSize(window);
  if (real.x >= 1024 && real.y >= 720 && real != Point(w, h)) {
    printf("The window is %d x %d\n", real.x, real.y);
    w = real.x;
    h = real.y;
  }
  Uint32 flags = window ? SDL_GetWindowFlags(window) : 0;
  if (!(flags & SDL_WINDOW_MAXIMIZED) && GetSetting("fullscreen", 0) != 1 && window) {
    SDL_GetWindowSize(window, &windowedSize.x, &windowedSize.y);
    // Remembered for the next start.
    SetSetting("windowsize_x", w);
    SetSetting("windowsize_y", h);
  }
  StoreWindowSize(Point(w, h));
  UpdateRenderSize();
  ReloadForNewSize();
}

void CApp::FollowRealWindowSize() {
  // A window below the smallest size is one that is still being set back to it.
  const Point real = RealWindowSize(window);
  if (real.x >= 1024 && real.y >= 720 && real != Point(GetWindowWidth(), GetWindowHeight()))
    OnWindowResize(real.x, real.y);
}

void CApp::FollowConfiguredWindowSize() {
  if (!followsConfigures) {
    FollowRealWindowSize();
    return;
  }
  if (!configuredSize) return;
  // The last configure event tells the size the window has now. SDL reports no resize when the
  // size is the one it last asked for or assumed (a full-screen request that a window manager
  // carries out later), so the events are followed here.
  const Point real = *configuredSize;
  configuredSize.reset();
  if (real.x >= 1024 && real.y >= 720 && real != Point(GetWindowWidth(), GetWindowHeight()))
    OnWindowResize(real.x, real.y);
}

void CApp::OnWindowSystemEvent(const SDL_Event& event) {
  Point size;
  if (ConfiguredWindowSize(event, window, size)) configuredSize = size;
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
    KeepWindowOnScreen();
    SetFrameLimitFromDisplay();
  }
  if (GameEventLog::IsEvent(GameEvent::EnterFullscreen)) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SetSetting("fullscreen", 1);
    SetFrameLimitFromDisplay();
    FollowRealWindowSize();
  } else if (GameEventLog::IsEvent(GameEvent::LeaveFullscreen)) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_RestoreWindow(window);
    SDL_SetWindowPosition(window, windowedPos.x, windowedPos.y);
    SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
    OnWindowResize(windowedSize.x, windowedSize.y);
    SetSetting("fullscreen", 0);
    KeepWindowOnScreen();
    SetFrameLimitFromDisplay();
  }
}
