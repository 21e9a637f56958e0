/*
 * Draws one sliding menu bar and keeps its hit rectangle in step with it. Two trackers carry the
 * state: one for the slide, which ResetHover starts and SlideOut runs backwards, and one for the
 * highlight, which follows hovering or selection. Each frame PlaceAt must come before DrawSliding,
 * which advances both trackers and widens the rectangle for the label.
 */
#include "menus/menu_button.h"

#include <algorithm>

#include "app/settings.h"
#include "core/colors.h"
#include "render/geometry_draw.h"
#include "text/print.h"

namespace {

constexpr GL_Color kBar(13, 15, 23, 1);
constexpr GL_Color kMouseHighlight(24, 26, 34, 1);
constexpr GL_Color kGamepadHighlight(217, 199, 136, 1);
constexpr GL_Color kActiveLabel(255, 255, 255, 1);
constexpr GL_Color kInactiveLabel(190, 190, 190, 1);

}  // namespace

MenuButton::MenuButton(const std::string& label, bool small)
    : Button(), layoutWidth_(small ? 300 : 345), small_(small) {
  SetText(label);
}

void MenuButton::OnMouseMove(int x, int y) {
  if (slideTracker_.GetProgress(-1.0f) <= 0.0f) return;
  Button::OnMouseMove(x, y);
}

void MenuButton::ResetHover() {
  slideTracker_.SetDuration(0.55f);
  slideTracker_.SetEase(0.0f, 0.15f);
  slideTracker_.Start(0.0f);
  highlightTracker_.Stop(false);
}

bool MenuButton::IsHovered() const {
  if (!IsShown()) return false;
  return Button::IsHovered();
}

int MenuButton::GetHeight() const { return (IsTouchMode() ? 55 : 45) - (small_ ? 15 : 0); }

void MenuButton::PlaceAt(int y) { rect_ = Rect2D(0, y, layoutWidth_, GetHeight()); }

void MenuButton::SlideOut() { slideTracker_.StartReverse(-1.0f); }

void MenuButton::DrawSliding() {
  slideTracker_.Update();
  highlightTracker_.Update();
  const float s = slideTracker_.GetProgress(-1.0f);
  if (s < kShowFrom) return;
  // Calls the base class directly to put the pointer off the entry, so no old hover stays lit
  // beside the gamepad's selection.
  if (IsGamepad()) Button::OnMouseMove(-1, -1);

  const float g = highlightTracker_.GetProgress(-1.0f);
  if (ShouldDrawHighlight()) {
    if (g < 1.0f && !highlightTracker_.active) {
      highlightTracker_.SetDuration(0.15f);
      // Both directions go on from the time already reached, so a highlight left halfway turns
      // back from there.
      highlightTracker_.Start(highlightTracker_.time);
    }
  } else if (!(highlightTracker_.active && highlightTracker_.reverse)) {
    highlightTracker_.SetDuration(0.1f);
    highlightTracker_.StartReverse(highlightTracker_.time);
  }

  const int font = small_ ? 15 : 18;
  const std::string label = GetShownLabel();
  const int labelWidth = static_cast<int>(GetTextSize(font, 1000, label).x);
  // The label starts at 70, which leaves 20 pixels to its right: a label 300 wide gives 390
  // instead of 345.
  rect_.w = std::max(layoutWidth_, labelWidth + 90);

  // Rescales the shown part of the slide to 0 to 1: 0.35 gives 0, 0.675 gives 0.5.
  const float f = (s - kShowFrom) / (1.0f - kShowFrom);
  const float extension = g * (small_ ? 100.0f : 150.0f);
  const int width = static_cast<int>(static_cast<float>(rect_.w) * f + extension);
  const Rect2D bar(rect_.x, rect_.y, width, rect_.h);
  DrawRect2D(bar, kBar.WithAlpha(IsActive() ? 0.75f : 0.35f));
  if (IsGamepad())
    DrawRect2D(bar, kGamepadHighlight.WithAlpha(0.75f * g));
  else
    DrawRect2D(bar, kMouseHighlight.WithAlpha(g));

  const GL_Color colour = IsActive() || ShouldDrawHighlight() ? kActiveLabel : kInactiveLabel;
  const int labelY = rect_.y + rect_.h / 2 - 12 + (small_ ? 5 : 0);
  PrintStringAt(font, Point(rect_.x + 70, labelY), label, colour.WithAlpha(f));
}
