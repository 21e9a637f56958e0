// A value bar on screen: a plain row of pips in a frame. Change and preview flashes come with
// the widget toolkit's full bar.
#include "render/gl_primitives.h"
#include "ui/value_bar.h"

namespace {
// Maxima from this size on share a fixed width.
constexpr int kWideBar = 13;
constexpr int kWideWidth = 160;
}  // namespace

Rect2D ValueBar::Draw(Point position, int width, int height, GL_Color pip, GL_Color frame) const {
  const int pipWidth = (max_ < kWideBar ? width : kWideWidth) / (max_ + 1);
  return DrawSegments(Rect2D(position.x, position.y, pipWidth, height), pip, frame);
}

Rect2D ValueBar::DrawSegments(Rect2D pips, GL_Color pip, GL_Color frame) const {
  const int w = pips.w;
  const int h = pips.h;
  const int total = w * max_;
  const Rect2D box(pips.x + 2 + (29 - total) / 2, pips.y + 6 - h, total + 3, h);
  DrawRect(box.x, box.y, box.w, box.h, frame);
  DrawRect(box.x + 1, box.y + 1, total + 1, h - 2, COLOR_BLUE_DARK);
  for (int i = 0; i < value_; ++i) DrawRect(box.x + 2 + i * w, box.y + 2, w - 1, h - 4, pip);
  return box;
}
