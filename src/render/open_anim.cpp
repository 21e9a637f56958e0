/*
 * Draws a box opening in two equal halves of the progress: a horizontal line widening from the
 * centre, then the styled box unfolding from that line. Draw steps the time and then paints, so an
 * owner calls either Draw or its own Update followed by DrawCurrent; doing both would step twice
 * in a frame.
 */
#include "render/open_anim.h"

#include "core/colors.h"
#include "core/engine_link.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"

void OpenAnim::Draw(const Rect2D& r, int style) { Draw(Point(r.x, r.y), Point(r.w, r.h), style); }

void OpenAnim::Draw(Point pos, Point size, int style) {
  Update();
  DrawCurrent(Rect2D(pos.x, pos.y, size.x, size.y), style);
}

void OpenAnim::DrawCurrent(const Rect2D& r, int style) const {
  const Point pos(r.x, r.y);
  const Point size(r.w, r.h);
  float d = GetProgress(-1.0f);
  // Once over, the effect is pinned to its exact end: fully open, or, when reversed, a line of no
  // length.
  if (done) d = reverse ? 0.0f : 1.0f;

  GL_PushMatrix();
  GL_Translate(pos);
  const int hw = size.x / 2;
  const int hh = size.y / 2;
  if (d < 0.5f) {
    // For a width of 100 and d = 0.25, w is 25 and the line runs from 25 to 75.
    const float w = 2.0f * d * static_cast<float>(hw);
    const int x1 = static_cast<int>(static_cast<float>(hw) - w);
    const int x2 = static_cast<int>(static_cast<float>(hw) + w);
    GL_DrawLine(2, PointF(static_cast<float>(x1), static_cast<float>(hh)),
                PointF(static_cast<float>(x2), static_cast<float>(hh)),
                style == 2 ? COLOR_WHITE : COLOR_BLUE_LIGHT, COLOR_NONE);
  } else {
    const float f = (d - 0.5f) * 2.0f;
    // Moving down before squashing keeps the box centred: at height 60 and f = 0.5 it starts at 15
    // and is 30 high.
    GL_Translate(0.0f, static_cast<float>(hh) - f * static_cast<float>(hh), 0.0f);
    GL_Scale(1.0f, f, 0.0f);
    if (style == 0) {
      DrawRectOutline(0, 0, size.x, size.y, 1, COLOR_BLUE_LIGHT, COLOR_BLUE_DARK);
    } else if (style == 2) {
      DrawRectOutline(0, 0, size.x, size.y, 3, COLOR_WHITE, COLOR_BLACK);
      EngineLink<TooltipShadow>::Get().Draw(Rect2D(0, 0, size.x, size.y));
    } else {
      GL_DrawRect(Point(0, 0), size, false, COLOR_BLUE_DARK.WithAlpha(0.95f), COLOR_NONE);
      DrawRectOutline(4, 4, size.x - 8, size.y - 8, 1, COLOR_BLUE_LIGHT, COLOR_NONE);
    }
  }
  GL_PopMatrix();
}
