/*
 * Measures, places and draws framed tooltips: a wrapped text under an optional title. The key
 * variants look their texts up and pass them on; the placing functions call MeasureTooltip to
 * choose a corner, and all drawing ends in DrawTooltip, which measures again and corrects the
 * horizontal position only. Each drawing leaves one white entry pushed on the colour stack.
 */
#include "ui/tooltip.h"

#include <algorithm>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip_shadow.h"

namespace {

constexpr GL_Color kFill(13, 15, 23, 0.95f);

int SizeStep() { return g_FontControl.FindFontStyle("TooltipText", 0); }

std::string Look(const std::string& key) { return GetText(key, "", "", ""); }

// The text of prefix + key; none for an empty key, whose bare prefix is no text.
std::string KeyText(const char* prefix, const std::string& key) {
  return key.empty() ? std::string() : Look(prefix + key);
}

}  // namespace

int GetTooltipTitleFont() { return g_FontControl.GetFontStyle("TooltipTitle", 0); }
int GetTooltipTextFont() { return g_FontControl.GetFontStyle("TooltipText", 0); }
// Measuring and printing must both use this width, or the lines would break differently from the
// box's size. A size step of 2 gives 340 here and a padding of 16.
int GetTooltipWrapWidth() { return 280 + 30 * SizeStep(); }

Point GetTooltipPadding() {
  const int p = 2 * SizeStep() + 12;
  return Point(p, p);
}

// The result's x and y are offsets from the anchor, not a screen position; they stay 0 unless the
// alignment is 1 or 2. `extra` counts only for alignment 2, as further height to centre along with
// the text.
Rect2D MeasureTooltip(const std::string& text, const std::string& title, int alignment, int extra) {
  const int wrap = GetTooltipWrapWidth();
  PointF size(0.0f, 0.0f);
  if (!title.empty()) {
    const PointF t = GetTextSize(GetTooltipTitleFont(), wrap, title);
    size = PointF(t.x, t.y + 10.0f);
  }
  const PointF x = GetTextSize(GetTooltipTextFont(), wrap, text);
  size.y += x.y;
  size.x = std::max(size.x, x.x);

  Point offset(0, 0);
  // The offsets halve the text size before padding is added: a text 200 wide gives x = -100, and a
  // height of 40 with `extra` 20 gives y = -30.
  if (alignment == 1)
    offset.x = static_cast<int>(-size.x / 2.0f);
  else if (alignment == 2)
    offset.y = static_cast<int>(-(static_cast<float>(extra) + size.y) / 2.0f);
  const int p = GetTooltipPadding().x;
  return Rect2D(offset.x, offset.y, static_cast<int>(size.x + 7.0f + 2.0f * p),
                static_cast<int>(size.y + 3.0f + 2.0f * p));
}

Rect2D DrawTooltip(Point at, const std::string& text, const std::string& title, int alignment,
                   GL_Color outline) {
  const Rect2D measured = MeasureTooltip(text, title, alignment, 0);
  Rect2D box(at.x + measured.x, at.y + measured.y, measured.w, measured.h);
  // The right edge is corrected first, so a box too wide for the screen ends up with its left side
  // at 10. A box starting at 0 to 9 is left there.
  if (box.x + box.w > ScreenSizeX() - 10) box.x = ScreenSizeX() - box.w - 10;
  if (box.x < 0) box.x = 10;

  DrawRectOutline(box, title.empty() ? 2 : 3, outline, kFill);
  DrawTooltipShadow(box);
  // Left pushed on purpose: callers print after the box in white.
  GL_PushColor(GL_Color(1.0f, 1.0f, 1.0f, 1.0f));

  const int p = GetTooltipPadding().x;
  const int wrap = GetTooltipWrapWidth();
  int textY = box.y + p + 3;
  if (!title.empty()) {
    const int font = GetTooltipTitleFont();
    const PointF t = GetTextSize(font, wrap, title);
    int x = box.x + p + 5;
    // Right-to-left titles are moved by their measured width so that they end `p` pixels inside
    // the box's right edge.
    if (IsRightToLeftText()) x = box.x + box.w - p - static_cast<int>(t.x);
    PrintStringWrapped(font, Point(x, box.y + p + 3), wrap, title, COLOR_WHITE);
    textY = box.y + p + static_cast<int>(t.y) + 11;
  }
  PrintStringWrapped(GetTooltipTextFont(), Point(box.x + p + 5, textY), wrap, text, COLOR_WHITE);
  return box;
}

Rect2D DrawTooltipForKeyAt(Point at, const std::string& key) {
  return DrawTooltip(at, KeyText("TipText_", key), KeyText("TipTitle_", key), 0, COLOR_WHITE);
}

Rect2D DrawTooltipBeside(const Rect2D& rect, const std::string& text, const std::string& title,
                         bool forceLeft) {
  Point at(rect.x + rect.w + 10, rect.y);
  const Rect2D box = MeasureTooltip(text, title, 0, 0);
  // With a screen 1000 wide, a box that would end at 980 or beyond goes to the left of `rect`. If
  // that makes x negative, DrawTooltip moves it to 10.
  if (at.x + box.w >= ScreenSizeX() - 20 || forceLeft) at.x = rect.x - box.w - 10;
  if (at.y <= 19) at.y = 20;
  // Runs after the top limit and so wins over it: a box too tall for both margins keeps its bottom
  // 20 pixels clear and may start above 20.
  if (at.y + box.h >= ScreenSizeY() - 20) at.y = ScreenSizeY() - box.h - 20;
  return DrawTooltip(at, text, title, 0, COLOR_WHITE);
}

Rect2D DrawTooltipForKey(const Rect2D& rect, const std::string& key, bool forceLeft) {
  return DrawTooltipBeside(rect, KeyText("TipText_", key), KeyText("TipTitle_", key), forceLeft);
}

Rect2D DrawTooltipLeftOf(Point at, const std::string& text, const std::string& title) {
  const Rect2D box = MeasureTooltip(text, title, 0, 0);
  // The box ends at at.x unless it would start off-screen: 200 wide at x = 150 gives -50, which
  // DrawTooltip turns into 10.
  return DrawTooltip(Point(at.x - box.w, at.y), text, title, 0, COLOR_WHITE);
}

Rect2D DrawTooltipForKeyLeftOf(Point at, const std::string& key) {
  return DrawTooltipLeftOf(at, KeyText("TipText_", key), KeyText("TipTitle_", key));
}

Rect2D DrawLocalizedTooltipLeftOf(Point at, const std::string& textKey,
                                  const std::string& titleKey) {
  // These keys are complete: no prefix is added, and an empty key is looked up too, unlike in
  // KeyText.
  return DrawTooltipLeftOf(at, Look(textKey), Look(titleKey));
}
