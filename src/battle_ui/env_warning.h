#pragma once
// The environment warning box of a mission: the title and text of the mission's environment
// effect, and whether the pointer is over it.
//
// Stand-in: the mission-flow issue fills it and the rewards-and-battle-state issue draws it;
// until then it keeps the environment's name and draws a plain frame. Its hover is real.

#include <string>

#include "core/geometry.h"

class EnvWarning {
 public:
  // The mission's environment object (its Lua name); empty for none.
  void SetEnvironment(const std::string& id) { environment = id; }
  const std::string& GetEnvironment() const { return environment; }
  // Hover of the box: nothing in gamepad mode; the highlight sound when the pointer enters.
  void UpdateHover(int x, int y);
  bool IsHovered() const { return hovered; }
  void SetRect(const Rect2D& r) { rect = r; }
  const Rect2D& GetRect() const { return rect; }
  void Draw() const;

  bool visible = true;

 private:
  std::string environment;
  Rect2D rect{20, 560, 260, 40};
  bool hovered = false;
};
