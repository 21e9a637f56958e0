/*
 * Draws a check box with its label, tests the pointer against both and flips the state on a left
 * press. A press carries no position: it is judged by the pointer stored at the last mouse move,
 * so moves must arrive first. The label's hit area gets its size in Draw, so before the first Draw
 * only the box can be hovered.
 */
#include "ui/toggle_box.h"

#include <climits>

#include "core/colors.h"
#include "render/gl_primitives.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/ui_box.h"

namespace {

constexpr const char* kConfirmSound = "/ui/general/button_confirm";
constexpr GL_Color kInactive(125, 125, 125, 1);

bool StrictlyInside(const Rect2D& r, Point p) {
  return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
}

}  // namespace

ToggleBox::ToggleBox(const std::string& label, Point position)
    : box_(position.x, position.y, kBoxSize, kBoxSize), label_(label) {}

std::string ToggleBox::GetLabelText() const { return ::GetText(label_, "", "", ""); }

bool ToggleBox::IsHovered() const {
  return StrictlyInside(box_, pointer_) || StrictlyInside(labelRect_, pointer_);
}

void ToggleBox::OnMouseMove(int x, int y) {
  // The old hover state is read before the pointer is replaced, so the sound plays on entering,
  // not on every move inside.
  const bool was = active_ && IsHovered();
  pointer_ = Point(x, y);
  if (active_ && IsHovered() && !was) PlaySound(Button::kHoverSound, "", -1);
}

bool ToggleBox::Activate() {
  if (!active_ || !IsHighlighted()) return false;
  PlaySound(kConfirmSound, "", -1);
  isOn_ = !isOn_;
  return true;
}

bool ToggleBox::OnMouseButton(int state, int button) {
  if (state != 1 || button != 1) return false;
  return Activate();
}

void ToggleBox::SetPosition(Point position) {
  // The width depends on the font, so a later SetFont does not recentre the box. 17 is half of box
  // plus 10-pixel gap, rounded down: a label 100 wide puts the box at position.x - 67.
  const int labelWidth = static_cast<int>(GetTextSize(font_, INT_MAX, GetLabelText()).x);
  box_.x = position.x - (labelWidth / 2 + 17);
  box_.y = position.y;
  labelRect_.x = box_.x + box_.w;
  labelRect_.y = box_.y;
}

void ToggleBox::Draw() {
  GL_Color c = COLOR_WHITE;
  if (!active_)
    c = kInactive;
  else if (IsHovered())
    c = kUiGold;
  DrawRectOutline(box_, 2, c, kUiDarkFill);
  if (isOn_)
    DrawRect(static_cast<float>(box_.x + 4), static_cast<float>(box_.y + 4),
             static_cast<float>(box_.w - 8), static_cast<float>(box_.h - 8), c);
  const Point at(box_.x + box_.w + 10, box_.y + 6);
  const PointF size = PrintString(font_, GetLabelText(), at.x, at.y, c);
  // The hit area follows the printed size: a text of 100 x 14 gives 115 x 22, starting level with
  // the box's top.
  labelRect_ =
      Rect2D(at.x - 8, at.y - 6, static_cast<int>(size.x) + 15, static_cast<int>(size.y) + 8);
}
