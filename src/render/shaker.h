#pragma once
// Screen shake: a drawing offset that jumps between random targets for a while after an impact
// and then settles back to (0, 0). The board, units and map regions derive from it; some boxes
// hold one. Every shake request also asks the gamepad to rumble, through ShakeRumble (the
// gamepad sits above the drawing code).

#include "core/point.h"

class Shaker {
 public:
  Shaker() = default;

  // Shakes for `seconds`; strength -1 lets the rumble take its default for the length. A
  // shorter shake never shortens or weakens a running one; with "disable_shake" set any
  // running shake stops instead. The rumble is asked for either way.
  void StartScreenShake(float seconds, float strength);
  void StartShake(float seconds) { StartScreenShake(seconds, -1.0f); }

  // One frame step; returns the new offset, which still shows the way back after the time
  // ran out.
  PointF Update();
  // The offset while shaking, else (0, 0).
  PointF GetOffset() const;
  bool IsShaking() const { return timeLeft_ > 0.0f; }
  void StopShake() { timeLeft_ = 0.0f; }

 protected:
  PointF target_{0.0f, 0.0f};
  PointF offset_{0.0f, 0.0f};
  PointF velocity_{0.0f, 0.0f};  // per 1/16 s tick
  float timeLeft_ = 0.0f;
  bool atRest_ = false;  // the last target was taken from (0, 0), or the shake is heading home
  int strength_ = 3;     // half-range of the random targets, in pixels
};

// The gamepad rumble that goes with every shake request (the widget toolkit's gamepad, above
// this layer); installed through EngineLink<ShakeRumble>. The default does nothing.
class ShakeRumble {
 public:
  virtual ~ShakeRumble() = default;
  virtual void Rumble(float /*strength*/, float /*milliseconds*/) {}
};
