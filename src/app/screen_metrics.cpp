/*
 * Keeps the last pixel sizes stored for the drawing surface and the window, and derives every UI
 * measurement from them on demand. Storing a size also stores its aspect ratio, while scale,
 * screen size and centre are worked out afresh at each call, so a new size takes effect at the
 * next query. Both the render and the window measurements divide by the one scale taken from the
 * window height.
 */
#include "app/screen_metrics.h"

#include <cstdio>

#include "app/settings.h"

namespace {

struct Metrics {
  Point renderSize{376, 640};
  Point windowSize{376, 640};
  // Not derived from the start-up sizes: they only matter once real sizes are stored.
  float renderAspect = 1.0f;
  float windowAspect = 1.0f;
};

Metrics gMetrics;

float AspectOf(Point size) {
  // A height of zero or less counts as 1, which keeps the division defined: (800, 0) gives 800.0.
  int divisor = size.y > 0 ? size.y : 1;
  return static_cast<float>(size.x) / static_cast<float>(divisor);
}

}  // namespace

void StoreRenderSize(Point size) {
  gMetrics.renderSize = size;
  gMetrics.renderAspect = AspectOf(size);
}

void StoreWindowSize(Point size) {
  gMetrics.windowSize = size;
  gMetrics.windowAspect = AspectOf(size);
}

int GetRenderWidth() { return gMetrics.renderSize.x; }
int GetRenderHeight() { return gMetrics.renderSize.y; }
Point GetRenderSize() { return gMetrics.renderSize; }
int GetWindowWidth() { return gMetrics.windowSize.x; }
int GetWindowHeight() { return gMetrics.windowSize.y; }

float GetUIScale() {
  if (gMetrics.windowSize.y >= 720) return 1.0f;
  return static_cast<float>(gMetrics.windowSize.y) / 720.0f;
}

// With a window 360 high the scale is 0.5, so a render size of (720, 360) gives a height of 720
// and, at aspect 2.0, a width of 1440.
int ScreenSizeY() {
  return static_cast<int>(static_cast<float>(gMetrics.renderSize.y) / GetUIScale());
}

// Truncates twice: the height in UI units first, then the product.
int ScreenSizeX() {
  return static_cast<int>(static_cast<float>(ScreenSizeY()) * gMetrics.renderAspect);
}

Point GetScreenSize() { return Point(ScreenSizeX(), ScreenSizeY()); }

Point GetScreenCenter() { return Point(ScreenSizeX() / 2, ScreenSizeY() / 2); }

int WindowSizeY() {
  return static_cast<int>(static_cast<float>(gMetrics.windowSize.y) / GetUIScale());
}

int WindowSizeX() {
  return static_cast<int>(static_cast<float>(WindowSizeY()) * gMetrics.windowAspect);
}

Point GetWindowSizeUI() { return Point(WindowSizeX(), WindowSizeY()); }

bool IsNarrowScreen() { return ScreenSizeX() < 1280; }

// The lookup also enters "fbo_support" as 0 in the settings store when the key is missing.
bool UsesWideFramebuffer() { return GetSetting("fbo_support", 0) == 1 && WindowSizeX() > 1280; }

bool IsOffScreen(Point p) {
  return p.x < 0 || p.y < 0 || p.x > ScreenSizeX() || p.y > ScreenSizeY();
}

int GetIconSize() { return 32; }

float GetFontScaleFactor() { return 1.0f; }

void ResetScreenMetrics() { gMetrics = Metrics{}; }
