#include "ui/tooltip_shadow.h"

#include <string>

#include "render/image_data.h"
#include "render/resource_control.h"

namespace {

// Looked up at every drawing rather than kept: the resource store may free and reload its
// images (tests do), and a kept record would then dangle.
const ImageData& Piece(int index) {
  return *gResourceControl.GetImage("ui/tooltipshadow_" + std::to_string(index) + ".png");
}

}  // namespace

void DrawTooltipShadow(const Rect2D& r) {
  Piece(0).Render(r.x, r.y + r.h, false, COLOR_WHITE);
  Piece(1).RenderStretched(Point(r.x + 23, r.y + r.h), Point(r.w - 23, 24), COLOR_WHITE);
  Piece(2).Render(r.x + r.w, r.y + r.h, false, COLOR_WHITE);
  DrawTooltipShadowRight(r);
}

void DrawTooltipShadowRight(const Rect2D& r) {
  Piece(3).RenderStretched(Point(r.x + r.w, r.y + 23), Point(18, r.h - 23), COLOR_WHITE);
  Piece(4).Render(r.x + r.w, r.y + 4, false, COLOR_WHITE);
}
