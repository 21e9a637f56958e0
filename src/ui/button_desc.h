#pragma once
// The layout of a named button as the scripts' GetButton describes it (Lua class "Button"):
// either an image at a position or a hit rectangle with a label. The widget toolkit builds its
// buttons from it.

#include <string>
#include <utility>

#include "core/geometry.h"
#include "core/point.h"

struct ButtonDesc {
  std::string image;
  Point pos{0, 0};
  std::string label;
  Rect2D hitstats;
  int textSetting = 9;     // the label's font setting, which the button layout copies
  bool imageFlag = false;  // passed to the button's image set-up by the image form

  ButtonDesc() = default;
  ButtonDesc(std::string img, Point p) : image(std::move(img)), pos(p) {}
  ButtonDesc(std::string img, Point p, bool flag)
      : image(std::move(img)), pos(p), imageFlag(flag) {}
  ButtonDesc(Rect2D rect, std::string text, int setting = 9)
      : pos(rect.x, rect.y), label(std::move(text)), hitstats(rect), textSetting(setting) {}
};
