/*
 * Sizes and draws boxes around text that may be in a language other than the game's.
 * DrawTooltipBox measures both texts first, because the box and a right-aligned label tab need the
 * final width, then draws tab, box and shadow, and prints the texts last. The text language is
 * shared state: it is switched around each measurement and print and ends at 0, whatever it was
 * before the call.
 */
#include "ui/tooltip_box.h"

#include <algorithm>

#include "app/languages.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/tooltip_shadow.h"

namespace {

constexpr GL_Color kFill(13, 15, 23, 1);
constexpr GL_Color kTab(73, 92, 121, 1);
// The triangle takes its colour on the 0-1 scale.
constexpr GL_Color kTabUnit(73 / 255.0f, 92 / 255.0f, 121 / 255.0f, 1);
constexpr GL_Color kLabelOutline(13, 15, 23, 1);
constexpr GL_Color kDebugBox(255, 0, 0, 1);
constexpr int kLabelFont = 18;

// Glyphs and line breaks can depend on the language, so the text is measured under the id it will
// be printed with.
PointF SizeIn(int language, int font, int wrap, const std::string& text) {
  SetTextLanguage(language);
  const PointF size = GetTextSize(font, wrap, text);
  SetTextLanguage(0);
  return size;
}

}  // namespace

Rect2D GetTooltipBoxRect(Point at, const std::string& text, int font, int wrap, int language) {
  const PointF size = SizeIn(language, font, wrap, text);
  return Rect2D(at.x, at.y, static_cast<int>(size.x + 37.0f), static_cast<int>(size.y + 35.0f));
}

Rect2D DrawTooltipBox(Point at, const std::string& first, const std::string& second, int font,
                      int wrap, int thickness, GL_Color outline, int firstLanguage,
                      int secondLanguage, Point firstOffset, Point secondOffset, bool debugBox,
                      const std::string& labelKey) {
  const PointF a = SizeIn(firstLanguage, font, wrap, first);
  const PointF b = SizeIn(secondLanguage, font, wrap, second);
  // The margins are 20 left and 17 right, 19 above and 16 below. Texts of 100 x 20 at offset (0,
  // 0) and 150 x 40 at (0, 25) need 137 x 55 and 187 x 100, so the box is 187 x 100.
  const int w = std::max(static_cast<int>(a.x + 37.0f + firstOffset.x),
                         static_cast<int>(b.x + 37.0f + secondOffset.x));
  const int h = std::max(static_cast<int>(a.y + 35.0f + firstOffset.y),
                         static_cast<int>(b.y + 35.0f + secondOffset.y));
  Point origin(at.x + 15, at.y + 17);
  // Shifts both texts down within the same box; its height does not grow, so the lower margin
  // shrinks by 2.
  if (font == 84 || font == 54) origin.y += 2;

  if (!labelKey.empty()) {
    const std::string label = GetText(labelKey, "", "", "");
    const PointF measured = GetTextSize(kLabelFont, 1000, label);
    const Point l(static_cast<int>(measured.x) + 7, static_cast<int>(measured.y) + 7);
    const auto corner = [](Point t, int dx, int dy) {
      return PointF(static_cast<float>(t.x + dx), static_cast<float>(t.y + dy));
    };
    if (!IsRightToLeftText()) {
      // The tab stands on the box's top edge, outside the returned rectangle. A label of 80 x 15
      // makes it 87 x 22, and the triangle slopes down over another 22 pixels to its right.
      const Point t(at.x, at.y - l.y);
      DrawRect(static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(l.x),
               static_cast<float>(l.y), kTab);
      GL_DrawTriangle(corner(t, l.x, 0), corner(t, l.x, l.y), corner(t, l.x + l.y, l.y), kTabUnit);
      PrintStringOutlined(kLabelFont, Point(at.x + 8, t.y + 8), label, COLOR_WHITE, kLabelOutline);
    } else {
      // The mirror image: the tab ends at the box's right edge and the triangle slopes down to its
      // left.
      const Point t(at.x + w - l.x, at.y - l.y);
      DrawRect(static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(l.x),
               static_cast<float>(l.y), kTab);
      GL_DrawTriangle(corner(t, 0, 0), corner(t, -l.y, l.y), corner(t, 0, l.y), kTabUnit);
      PrintStringRightOutlined(kLabelFont, Point(at.x + w - 8, t.y + 8), label, COLOR_WHITE,
                               kLabelOutline);
    }
  }

  const Rect2D box(at.x, at.y, w, h);
  DrawRectOutline(box, thickness, outline, kFill);
  DrawTooltipShadow(box);
  // Left pushed on purpose, as by the tooltips.
  GL_PushColor(GL_Color(1.0f, 1.0f, 1.0f, 1.0f));

  SetTextLanguage(firstLanguage);
  PrintStringWrapped(font, Point(origin.x + firstOffset.x + 5, origin.y + firstOffset.y + 2), wrap,
                     first, COLOR_WHITE);
  SetTextLanguage(secondLanguage);
  const Point secondAt(origin.x + secondOffset.x + 5, origin.y + secondOffset.y + 2);
  const PointF printed = PrintStringWrapped(font, secondAt, wrap, second, COLOR_WHITE);
  // Uses the size the print call returned, not the measured `b`, so the outline shows where the
  // text really went.
  if (debugBox)
    DrawRectOutline(secondAt, Point(static_cast<int>(printed.x), static_cast<int>(printed.y)), 1,
                    kDebugBox, COLOR_NONE);
  // Must follow the last print, or later texts would be measured and printed in the second text's
  // language.
  SetTextLanguage(0);
  return box;
}
