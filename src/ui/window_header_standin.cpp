// Stand-in: the plain window header, a box across the top of the window with its title centred,
// until the themed header of issue 48 (boxes, frames and headers).
#include "render/gl_primitives.h"
#include "text/font_control.h"
#include "text/print.h"
#include "ui/window_header.h"

namespace {
constexpr int kHeight = 30;
constexpr GL_Color kFill(38, 46, 64, 1);
constexpr GL_Color kFrame(217, 199, 136, 1);
}  // namespace

Point DrawWindowHeader(const Rect2D& rect, const std::string& title, const std::string& subtitle,
                       int, int, int) {
  const Point at(rect.x, rect.y - kHeight);
  DrawRectOutline(at.x, at.y, rect.w, kHeight, 2, kFrame, kFill);
  const int font = g_FontControl.GetFontStyle("TooltipTitle", 0);
  const std::string text = subtitle.empty() ? title : title + " - " + subtitle;
  PrintStringCentered(font, Point(at.x + rect.w / 2, at.y + 7), text, COLOR_WHITE);
  return at;
}
