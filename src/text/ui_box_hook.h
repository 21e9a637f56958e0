#pragma once
// The themed window box and frame belong to the widget toolkit, which sits above text in the
// dependency order; the named boxes draw them through these hooks. The program installs the
// toolkit's functions at start-up; until then, and in tests that install nothing, they draw
// nothing.

#include <functional>

#include "core/point.h"

struct UiBoxHooks {
  // The standard window box over (x, y, w, h).
  std::function<void(int x, int y, int w, int h)> drawUiBox;
  // The themed frame over (pos, size); `darken` covers it with translucent black.
  std::function<void(Point pos, Point size, bool darken)> drawUiFrame;
};

// Missing members draw nothing.
void SetUiBoxHooks(UiBoxHooks hooks);
void CallDrawUiBox(int x, int y, int w, int h);
void CallDrawUiFrame(Point pos, Point size, bool darken);
