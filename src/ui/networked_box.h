#pragma once
// The base of interface boxes that react to the grid power: the box draws itself through
// DrawContent and names the rectangles the effects decorate.
//
// Stand-in: the grid-power effects (the five timers and the drawing that wraps DrawContent)
// wait for the value-bar-and-confirm work; until then the base has its three operations with
// their neutral answers and no effect.

#include <vector>

#include "core/geometry.h"

class NetworkedBox {
 public:
  virtual ~NetworkedBox() = default;
  virtual void DrawContent() {}
  virtual std::vector<Rect2D> GetEffectRects() { return {}; }
  virtual bool IsEffectSuppressed() { return false; }
};
