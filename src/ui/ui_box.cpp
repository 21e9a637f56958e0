#include "ui/ui_box.h"

#include <GL/glew.h>

#include "render/gl_layer.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "ui/tooltip_shadow.h"
#include "ui/window_header.h"

namespace {

constexpr int kFrameThickness = 2;

float F(int v) { return static_cast<float>(v); }

}  // namespace

void DrawUiBox(int x, int y, int w, int h) {
  DrawRect(F(x), F(y), F(w), F(h), kUiDarkFill.WithAlpha(0.95f));
  DrawRectOutline(x + 4, y + 4, w - 8, h - 8, kFrameThickness, kUiFrameColour, COLOR_NONE);
}

void DrawUiBox(const Rect2D& rect) { DrawUiBox(rect.x, rect.y, rect.w, rect.h); }
void DrawUiBox(Point pos, int w, int h) { DrawUiBox(pos.x, pos.y, w, h); }
void DrawUiBox(Point pos, Point size) { DrawUiBox(pos.x, pos.y, size.x, size.y); }

void DrawUiFrame(Point pos, Point size, bool darken) {
  DrawRectOutline(pos, size, kFrameThickness, kUiFrameColour, kUiDarkFill);
  if (darken) DrawRect(F(pos.x), F(pos.y), F(size.x), F(size.y), COLOR_BLACK.WithAlpha(0.5f));
}

void DrawUiRect(const Rect2D& rect) {
  DrawUiFrame(Point(rect.x, rect.y), Point(rect.w, rect.h), false);
}

void DrawButtonPlate(const Rect2D& rect, bool highlighted) {
  const float x = F(rect.x);
  const float y = F(rect.y - 1);  // the edge sits one pixel above the rectangle
  const float w = F(rect.w);
  const float h = F(rect.h);
  DrawRect(F(rect.x + 2), F(rect.y + 1), F(rect.w - 4), F(rect.h - 4),
           highlighted ? kUiPlateLit : kUiPlate);

  const GL_Color t = GL_GetTint();
  const GL_Color e = kUiPlateEdge.Normalize();
  const float r = e.r * t.r, g = e.g * t.g, b = e.b * t.b, a = e.a * t.a;
  auto v = [&](float px, float py) { return ColoredVertex{px, py, r, g, b, a}; };
  // One-pixel lines that leave the corner pixels out: each runs from the centre of its first
  // pixel to three quarters of a pixel past the centre of its last, so that both the diamond
  // rule and rasterizers that light the pixels whose centres lie within [start, end) in the
  // line's direction (less half a pixel) light exactly the pixels between the corners.
  const ColoredVertex edges[8] = {
      v(x + 1.5f, y + 0.5f),         v(x + w - 0.75f, y + 0.5f),      // top, rightwards
      v(x + w - 0.5f, y + 1.5f),     v(x + w - 0.5f, y + h - 0.75f),  // right, downwards
      v(x + w - 1.5f, y + h - 0.5f), v(x + 0.75f, y + h - 0.5f),      // bottom, leftwards
      v(x + 0.5f, y + h - 1.5f),     v(x + 0.5f, y + 0.75f),          // left, upwards
  };
  GL_SetLineWidth(1.0f);
  GL_DrawVertices(GL_LINES, edges, 8);
  const ColoredVertex corners[4] = {v(x + 1.5f, y + 1.5f), v(x + w - 1.5f, y + 1.5f),
                                    v(x + w - 1.5f, y + h - 1.5f), v(x + 1.5f, y + h - 1.5f)};
  GL_SetPointSmooth(false);
  GL_DrawVertices(GL_POINTS, corners, 4);
}

void DrawTitledPanel(const Rect2D& rect, const std::string& title) {
  DrawRectOutline(rect, kFrameThickness, kUiFrameColour, kUiDarkFill);
  DrawWindowHeader(rect, title, "", 0, 0, 0);
  DrawTooltipShadow(rect);
}
