/*
 * Draws the title tab with its bar above a window, and the smaller tab labels of sections. Both
 * measure the text first, derive the tab's width from it, and then lay out a rectangle with a
 * triangle on its free end, mirrored for right-to-left text. DrawWindowHeader takes its sizes from
 * StyleOf and may shrink the title's font before the tab is measured, so the tab fits the title as
 * printed.
 */
#include "ui/window_header.h"

#include "app/languages.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "text/font_control.h"
#include "text/print.h"
#include "ui/ui_box.h"

namespace {

struct HeaderStyle {
  int font;
  int tabHeight;
  int barHeight;
  int frame;
  int tabMargin;
  Point inset;
  int offset;  // of the bar above the rectangle
};

HeaderStyle StyleOf(int style) {
  if (style == 1) return HeaderStyle{12, 32, 25, 3, 20, Point(10, 10), -20};
  return HeaderStyle{18, 50, 40, 2, 10, Point(15, 13), -38};
}

constexpr int kMeasureWrap = 1000;
constexpr int kSubtitleFont = 16;

float F(int v) { return static_cast<float>(v); }

}  // namespace

int GetHeaderFontSize(int style) { return style == 1 ? 12 : 18; }

Point DrawWindowHeader(const Rect2D& rect, const std::string& title, const std::string& subtitle,
                       int style, int e1, int e2) {
  const HeaderStyle s = StyleOf(style);
  const bool gold = style == 1 || style == 2;
  const GL_Color frame = gold ? kUiGold : kUiFrameColour;
  const GL_Color fill = gold ? kUiGoldFill : kUiHeaderFill;
  const bool rtl = IsArabic();

  const PointF full = GetTextSize(s.font, kMeasureWrap, title);
  const int font = FitFontToWidth(s.font, title, rect.w);
  const PointF fitted = GetTextSize(font, kMeasureWrap, title);
  const int titleWidth = static_cast<int>(fitted.x) + (rtl ? 10 : 0);
  // The height lost by shrinking the font. Adding it to the text's position keeps a smaller title
  // low in a tab whose height does not change.
  const int lost = static_cast<int>(full.y - fitted.y);  // moves a smaller title down and right

  const Point o(rect.x, rect.y + s.offset);
  const int tab = e1 + e2 + titleWidth + s.tabMargin;
  const int h = s.tabHeight;
  const int half = h / 2;
  // The tab starts 10 pixels above the bar. In style 1 with rect.y 100, the bar runs from 80 to
  // 105 and the tab from 70 to 102.
  const Point base(o.x, o.y - 10);

  DrawRectOutline(base.x, base.y + 10, rect.w, s.barHeight, s.frame, frame, fill);
  const GL_Color solid = frame.Normalize();
  if (!rtl) {
    DrawRect(F(base.x), F(base.y), F(tab), F(h), frame);
    // The slanted end lies outside the tab's width: a triangle over the upper half and a square
    // under it, each half the tab's height wide. A tab 110 wide and 32 high therefore reaches 126
    // pixels from the left.
    GL_DrawTriangle(PointF(F(base.x + tab), F(base.y)), PointF(F(base.x + tab), F(base.y + half)),
                    PointF(F(base.x + tab + half), F(base.y + half)), solid);
    DrawRect(F(base.x + tab), F(base.y + half), F(half), F(half), frame);
    PrintStringOutlined(font, Point(base.x + s.inset.x + e2 + lost, base.y + s.inset.y + lost),
                        title, COLOR_WHITE, kUiHeaderFill);
  } else {
    // Mirrored: the tab ends at the right edge of the rectangle and its slant reaches to the left.
    const int left = base.x + rect.w - tab;
    DrawRect(F(left), F(base.y), F(tab), F(h), frame);
    GL_DrawTriangle(PointF(F(left), F(base.y)), PointF(F(left), F(base.y + half)),
                    PointF(F(left - half), F(base.y + half)), solid);
    DrawRect(F(left - half), F(base.y + half), F(half), F(half), frame);
    PrintStringRightOutlined(
        font, Point(base.x + rect.w - e2 - s.inset.x - lost, base.y + s.inset.y + lost), title,
        COLOR_WHITE, kUiHeaderFill);
  }

  if (!subtitle.empty()) {
    const int w = e1 + e2 + titleWidth;
    const int subFont = FitFontToWidth(kSubtitleFont, subtitle, w);
    PrintStringCentered(subFont, Point(o.x + w + (rect.w - w) / 2 + 17, o.y + 14), subtitle,
                        COLOR_WHITE);
  }
  return Point(tab, h);
}

Point DrawTabLabel(const std::string& text, Point position, int width, bool highlight, int font) {
  const GL_Color colour = highlight && IsGamepad() ? kUiGold : kUiFrameColour;
  const PointF size = GetTextSize(font, kMeasureWrap, text);
  const int w = static_cast<int>(size.x) + 20;
  const int h = static_cast<int>(size.y);
  const GL_Color solid = colour.Normalize();
  int left = position.x;
  if (IsRightToLeftText()) {
    // The label ends at the section's right edge: with a width of 200 and a text 80 wide, the tab
    // is 100 wide and starts 100 in.
    left = position.x + width - w;
    GL_DrawTriangle(PointF(F(left), F(position.y)), PointF(F(left), F(position.y + h)),
                    PointF(F(left - h), F(position.y + h)), solid);
  } else {
    // The triangle is as wide as the tab is high and is not part of the size returned.
    GL_DrawTriangle(PointF(F(left + w), F(position.y)), PointF(F(left + w), F(position.y + h)),
                    PointF(F(left + w + h), F(position.y + h)), solid);
  }
  DrawRect(F(left), F(position.y), F(w), F(h), colour);
  const int down = IsArabic() ? 0 : 2;
  PrintStringOutlined(font, Point(left + 10, position.y + down), text, COLOR_WHITE, kUiHeaderFill);
  return Point(w, h);
}
