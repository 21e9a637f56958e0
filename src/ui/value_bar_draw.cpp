// A value bar on screen: a row of pips in a frame; the pips of a running change flash, and a
// previewed loss blinks green.
#include "render/gl_primitives.h"
#include "render/shape_batch.h"
#include "ui/bar_blink.h"
#include "ui/value_bar.h"

namespace {
// Maxima from this size on share a fixed width.
constexpr int kWideBar = 13;
constexpr int kWideWidth = 160;
}  // namespace

Rect2D ValueBar::Draw(Point position, int width, int height, GL_Color pip, GL_Color frame) {
  const int pipWidth = (max_ < kWideBar ? width : kWideWidth) / (GetMax() + 1);
  return DrawSegments(Rect2D(position.x, position.y, pipWidth, height), pip, frame);
}

Rect2D ValueBar::DrawSegments(Rect2D pips, GL_Color pip, GL_Color frame) {
  UpdateEvents();
  const int w = pips.w;
  const int h = pips.h;
  const int n = GetMax();
  const int total = w * n;
  const Rect2D box(pips.x + 2 + (29 - total) / 2, pips.y + 6 - h, total + 3, h);
  // The frame, its ground and the pips in one draw.
  ShapeBatch batch;
  batch.AddRect(box.x, box.y, box.w, box.h, frame);
  batch.AddRect(box.x + 1, box.y + 1, total + 1, h - 2, COLOR_BLUE_DARK);
  for (int i = 0; i < n; ++i) {
    GL_Color colour;
    if (IsSegmentChanging(i)) {
      colour = (pending_ < 0 ? COLOR_YELLOW : COLOR_RED).WithAlpha(GetSegmentFlash(i));
    } else if (i < value_) {
      colour = preview_ != 0 && i >= value_ + preview_
                   ? COLOR_GREEN.WithAlpha(0.2f + 0.6f * GetBarBlinkWave())
                   : pip;
    } else {
      continue;
    }
    batch.AddRect(box.x + 2 + i * w, box.y + 2, w - 1, h - 4, colour);
  }
  return box;
}
