#pragma once
// The opening of pop-up boxes and panels: a line grows out of the middle of the box, then the
// box unfolds vertically from it. Start() opens, StartReverse(-1) closes; the owner draws it
// every frame and the drawing advances the time itself.

#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"

class OpenAnim : public AnimTracker {
 public:
  OpenAnim() : AnimTracker(0.22f, false) {}

  // Style 0: thin blue frame on dark blue; style 2: thick white frame on black with the
  // tooltip shadow; any other: dark blue panel with an inset thin frame.
  void Draw(Point pos, Point size, int style);
  void Draw(const Rect2D& r, int style);
  // The effect as it stands, without the frame's step: for an owner that steps it first to see
  // whether it is over (whose own drawing then replaces the effect's last, full-size step).
  void DrawCurrent(const Rect2D& r, int style) const;
};

// The tooltip-style shadow round a box belongs to the widget toolkit, above this layer; installed
// through EngineLink<TooltipShadow>. The default draws nothing.
class TooltipShadow {
 public:
  virtual ~TooltipShadow() = default;
  virtual void Draw(const Rect2D& /*box*/) {}
};
