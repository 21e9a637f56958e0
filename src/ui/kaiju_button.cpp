/*
 * Draws the themed buttons straight from lines, rectangles and triangles. Both Draw methods first
 * reload the layout after a resize, then choose frame and fill from the active flag and the
 * highlight, draw the panel and put the label on top. Labels are placed from the rectangle's
 * centre plus a small shift per font. KaijuContinue::Draw also stores the slanted end in
 * hitPolygon_, which ContainsPoint reads, so hit testing follows the last drawn frame.
 */
#include "ui/kaiju_button.h"

#include <algorithm>
#include <climits>

#include "app/languages.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/shape_batch.h"
#include "text/print.h"
#include "ui/gamepad_glyphs.h"
#include "ui/ui_box.h"

namespace {

constexpr GL_Color kLitFrame(217, 235, 200, 1);
constexpr GL_Color kRestFill(24, 28, 41, 1);

float F(int v) { return static_cast<float>(v); }

// The confirm button's glyph (button 0) of the player's controller family.
void DrawConfirmGlyph(Point at) {
  if (ImageData* glyph = GetGamepadButtonImage(0)) glyph->Render(at, false, COLOR_WHITE);
}

// The slanted panel: a top edge from (o.x - h, o.y) to (o.x + d, o.y), the right and bottom
// edges, and the slant from the top-left corner down to (o.x, o.y + h).
void DrawSlantedOutline(Point o, int d, int h, int width, GL_Color c) {
  // The slant runs h pixels sideways over h pixels down, so it lies at 45 degrees and an inset
  // outline with a smaller h stays parallel to it.
  ShapeBatch batch;
  batch.AddLine(width, PointF(F(o.x - h), F(o.y)), PointF(F(o.x + d), F(o.y)), c);
  batch.AddLine(width, PointF(F(o.x + d), F(o.y)), PointF(F(o.x + d), F(o.y + h)), c);
  batch.AddLine(width, PointF(F(o.x), F(o.y + h)), PointF(F(o.x + d), F(o.y + h)), c);
  batch.AddLine(width, PointF(F(o.x - h), F(o.y)), PointF(F(o.x), F(o.y + h)), c);
}

// The mirrored panel: the slant at the right end, from (o.x + d + h, o.y) down to
// (o.x + d, o.y + h), the left edge straight.
void DrawSlantedOutlineRight(Point o, int d, int h, int width, GL_Color c) {
  ShapeBatch batch;
  batch.AddLine(width, PointF(F(o.x), F(o.y)), PointF(F(o.x + d + h), F(o.y)), c);
  batch.AddLine(width, PointF(F(o.x), F(o.y)), PointF(F(o.x), F(o.y + h)), c);
  batch.AddLine(width, PointF(F(o.x), F(o.y + h)), PointF(F(o.x + d), F(o.y + h)), c);
  batch.AddLine(width, PointF(F(o.x + d + h), F(o.y)), PointF(F(o.x + d), F(o.y + h)), c);
}

}  // namespace

// Integer halves plus the shift: font 18 in a 200 by 80 box at (0, 0) with no offset gives (100 +
// 2, 40 - 12) = (102, 28). Fonts without a branch use (2, -8).
Point GetCenteredTextPos(int font, const Rect2D& rect, Point offset) {
  Point d(2, -8);
  if (font == 12)
    d = Point(1, -6);
  else if (font == 15)
    d = Point(2, -6);
  else if (font == 18)
    d = Point(2, -12);
  else if (font == 20)
    d = (IsCJKLanguage() || IsThai() || IsArabic()) ? Point(2, -15) : Point(2, -20);
  return Point(rect.x + rect.w / 2 + d.x + offset.x, rect.y + rect.h / 2 + d.y + offset.y);
}

void KaijuButton::Draw() {
  if (RefreshLayoutIfResized()) LoadLayoutFromLua();

  const bool lit = ShouldDrawHighlight();
  GL_Color frame = kUiFrameColour;
  GL_Color fill = kRestFill;
  // Inactive is tested first, so a disabled button shows neither hover nor selection colours.
  if (!active_) {
    frame = frameColour_;
    fill = fillColour_;
  } else if (lit && IsGamepad()) {
    frame = kUiGold;
    fill = kUiGoldFill;
  } else if (lit) {
    frame = kLitFrame;
    fill = kUiHeaderFill;
  }
  frame = frame.WithAlpha(alpha_);
  fill = fill.WithAlpha(alpha_);

  if (style_ == 0) {
    int thickness = active_ ? 1 : borderWidth_;
    // Comes after the choice above, so a box under 25 pixels wide gets 2 whether active or not,
    // whatever SetBorderWidth set.
    if (rect_.w < 25) thickness = 2;
    DrawRectOutline(rect_, thickness, frame, fill);
    if (active_)
      DrawRectOutline(rect_.x + 2, rect_.y + 2, rect_.w - 4, rect_.h - 4, 2, frame, COLOR_NONE);
  }

  if (label_.empty()) return;
  const std::string text = GetDisplayText();
  const Point anchor = GetCenteredTextPos(font_, rect_, textOffset_);
  GL_Color colour = textColour_.WithAlpha(alpha_);
  if (style_ == 0) {
    if (wrapWidth_ > 0) {
      // Half the measured height is taken off to centre the block: one 40 pixels high is placed at
      // anchor.y - 20 + 10, 10 above the anchor.
      const PointF size = GetTextSize(font_, wrapWidth_, text);
      PrintStringWrappedCentered(font_, wrapWidth_, text, anchor.x,
                                 anchor.y - static_cast<int>(size.y / 2) + 10, colour);
    } else {
      PrintStringCentered(font_, anchor, text, colour);
    }
    return;
  }
  // Only the mouse highlight recolours the entry; in gamepad mode the selection bar drawn by the
  // screen marks it.
  if (!IsGamepad() && IsHighlighted()) colour = kUiGold.WithAlpha(alpha_);
  if (style_ == 1) DrawRect(F(rect_.x), F(rect_.y + 8), 10, 10, colour);
  // Style 2 keeps the same 28 pixel indent without a bullet. Only anchor.y is used below, so the x
  // of textOffset_ has no effect here.
  const int x = rect_.x + 28;
  if (wrapWidth_ > 0) {
    const PointF size = GetTextSize(font_, wrapWidth_, text);
    PrintStringWrapped(font_, wrapWidth_, text, x, anchor.y - static_cast<int>(size.y / 2) + 8,
                       colour);
  } else {
    PrintString(font_, text, x, anchor.y - 2, colour);
  }
}

Rect2D KaijuContinue::GetRect() {
  if (large_) {
    rect_.h = kLargeHeight;
    rect_.w = std::max(kLargeMinWidth, GetTextWidth());
  }
  return rect_;
}

bool KaijuContinue::ContainsPoint(int x, int y) const {
  return Button::ContainsPoint(x, y) || PointInPolygon(Point(x, y), hitPolygon_);
}

void KaijuContinue::Draw() {
  if (RefreshLayoutIfResized()) LoadLayoutFromLua();

  Point o(rect_.x, rect_.y + 1);
  // In large mode this also writes the new size into rect_, which the label's centring at the end
  // reads.
  const Rect2D r = GetRect();
  const int w = r.w;
  const int h = r.h;
  if (large_) font_ = kLargeFont;
  const std::string text = label_.empty() ? std::string() : GetDisplayText();
  const int tw = static_cast<int>(GetTextSize(font_, INT_MAX, text).x);

  // With the glyph a nearly full panel grows to the left; its right end stays.
  int d = w;
  // With w 200 and tw 180 only 20 pixels are spare, so d becomes 230 and o.x moves 30 left, which
  // keeps o.x + d unchanged. From 50 spare pixels on, nothing grows.
  if (showGamepadGlyph_ && w - tw <= 49) {
    d = tw + 50;
    o.x -= d - w;
  }

  GL_Color frame = ShouldDrawHighlight() ? kLitFrame : kUiFrameColour;
  GL_Color fill = ShouldDrawHighlight() ? kUiHeaderFill : kRestFill;
  if (!active_) {
    frame = kUiHeaderFill;
    fill = kUiDarkFill;
  }

  DrawRect(F(o.x), F(o.y), F(d), F(h), fill);
  if (secondOutline_) {
    const Point e(o.x + d, o.y);
    hitPolygon_ = {e, Point(e.x, e.y + h), Point(e.x + h, e.y)};
    GL_DrawTriangle(PointF(F(e.x), F(e.y)), PointF(F(e.x), F(e.y + h)), PointF(F(e.x + h), F(e.y)),
                    fill.Normalize());
    DrawSlantedOutlineRight(o, d, h, 1, frame);
    DrawSlantedOutlineRight(Point(o.x + 4, o.y + 3), d - 6, h - 6, 2, frame);
  } else {
    hitPolygon_ = {o, Point(o.x, o.y + h), Point(o.x - h, o.y)};
    GL_DrawTriangle(PointF(F(o.x), F(o.y)), PointF(F(o.x), F(o.y + h)), PointF(F(o.x - h), F(o.y)),
                    fill.Normalize());
    DrawSlantedOutline(o, d, h, 1, frame);
    DrawSlantedOutline(Point(o.x + 2, o.y + 3), d - 6, h - 6, 2, frame);
  }

  if (showGamepadGlyph_) DrawConfirmGlyph(Point(o.x + 4, o.y + 10));

  if (label_.empty()) return;
  // The shift is applied to rect_, not to the widened panel, so the label stays put when the glyph
  // makes the panel grow. Font 20 passes an empty rectangle to get just its language-dependent
  // shift.
  Point at(2, -8);
  if (font_ == 12)
    at = Point(1, -6);
  else if (font_ == 18)
    at = Point(2, -12);
  else if (font_ == 20)
    at = GetCenteredTextPos(20, Rect2D(0, 0, 0, 0), Point(0, 0));
  PrintStringCentered(font_, Point(rect_.x + rect_.w / 2 + at.x, rect_.y + rect_.h / 2 + at.y),
                      text, COLOR_WHITE);
}
