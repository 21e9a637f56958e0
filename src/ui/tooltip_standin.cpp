// Stand-in: the plain tooltip box, a dark box with a light frame and the title over the text
// wrapped at a fixed width, until the themed tooltip drawing of issue 47 (pointer and tooltips).
#include <algorithm>
#include <climits>

#include "render/gl_primitives.h"
#include "text/font_control.h"
#include "text/print.h"
#include "ui/tooltip.h"
#include "ui/tooltip_shadow.h"

namespace {
constexpr int kWrap = 300;
constexpr int kPad = 10;
constexpr GL_Color kFill(13, 15, 23, 1);
constexpr GL_Color kFrame(73, 92, 121, 1);
}  // namespace

Rect2D DrawTooltip(Point at, const std::string& text, const std::string& title, int, bool) {
  const int titleFont = g_FontControl.GetFontStyle("TooltipTitle", 0);
  const int textFont = g_FontControl.GetFontStyle("TooltipText", 0);
  const PointF titleSize = title.empty() ? PointF(0, 0) : GetTextSize(titleFont, INT_MAX, title);
  const PointF textSize = GetTextSize(textFont, kWrap, text);
  const int w = static_cast<int>(std::max(titleSize.x, textSize.x)) + 2 * kPad;
  const int titleH = title.empty() ? 0 : static_cast<int>(titleSize.y) + kPad / 2;
  const int h = titleH + static_cast<int>(textSize.y) + 2 * kPad;
  const Rect2D box(at.x, at.y, w, h);
  DrawTooltipShadow(box);
  DrawRectOutline(box, 2, kFrame, kFill);
  if (!title.empty()) PrintString(titleFont, title, at.x + kPad, at.y + kPad, COLOR_WHITE);
  PrintStringWrapped(textFont, Point(at.x + kPad, at.y + kPad + titleH), kWrap, text, COLOR_WHITE);
  return box;
}
