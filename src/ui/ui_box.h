#pragma once
// The themed boxes every screen draws with: the translucent dark box with an inset frame, the
// framed rectangle, and the shaded plate of a button without pictures. Free functions over the
// colour primitives; they keep no state. The window header is in window_header.h.

#include <string>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "text/ui_box_hook.h"

// The theme's colours.
inline constexpr GL_Color kUiFrameColour(73, 92, 121, 1);
inline constexpr GL_Color kUiDarkFill(13, 15, 23, 1);
inline constexpr GL_Color kUiHeaderFill(35, 42, 59, 1);
inline constexpr GL_Color kUiGold(217, 199, 136, 1);
inline constexpr GL_Color kUiGoldFill(108.5f, 99.5f, 68, 1);  // half of gold
inline constexpr GL_Color kUiPlate(48, 61, 81, 1);
inline constexpr GL_Color kUiPlateLit(77, 80, 83, 1);
inline constexpr GL_Color kUiPlateEdge(193, 161, 91, 1);

// The dark fill (alpha 0.95) over the whole box with a 2-pixel frame 4 pixels inside it.
void DrawUiBox(int x, int y, int w, int h);
void DrawUiBox(const Rect2D& rect);
void DrawUiBox(Point pos, int w, int h);
void DrawUiBox(Point pos, Point size);

// A 2-pixel frame over the opaque dark fill; `darken` then covers it with black at alpha 0.5.
void DrawUiFrame(Point pos, Point size, bool darken);
// The frame of DrawUiFrame, never darkened.
void DrawUiRect(const Rect2D& rect);

// The plate of a button without pictures: a fill and a one-pixel edge whose corner pixels stay
// empty, with one point diagonally inside each corner, so the corners look rounded. The edge
// follows the current tint.
void DrawButtonPlate(const Rect2D& rect, bool highlighted);

// A dark framed panel with a style-0 header carrying the title, and the tooltip shadow.
void DrawTitledPanel(const Rect2D& rect, const std::string& title);

// The named boxes of the text layer draw through this.
class ThemedUiBoxes : public UiBoxes {
 public:
  void DrawBox(int x, int y, int w, int h) override { DrawUiBox(x, y, w, h); }
  void DrawFrame(Point pos, Point size, bool darken) override { DrawUiFrame(pos, size, darken); }
};
