#pragma once
// The themed window box and frame belong to the widget toolkit, which sits above text in the
// dependency order; the named boxes draw them through UiBoxes (EngineLink<UiBoxes>).
// Stand-in: nothing installs it until the window boxes of issue 48 (boxes, frames and headers)
// exist; the default draws nothing.

#include "core/point.h"

class UiBoxes {
 public:
  virtual ~UiBoxes() = default;
  // The standard window box over (x, y, w, h).
  virtual void DrawBox(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
  // The themed frame over (pos, size); `darken` covers it with translucent black.
  virtual void DrawFrame(Point /*pos*/, Point /*size*/, bool /*darken*/) {}
};

void CallDrawUiBox(int x, int y, int w, int h);
void CallDrawUiFrame(Point pos, Point size, bool darken);
