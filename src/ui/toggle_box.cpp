#include "ui/toggle_box.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/languages.h"
#include "app/settings.h"
#include "core/colors.h"
#include "render/gl_primitives.h"
#include "sound/sound.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/button.h"
#include "ui/ui_box.h"

namespace {

constexpr GL_Color kInactive(125, 125, 125, 1);

bool StrictlyInside(const Rect2D& r, Point p) { return r.Contains(p.x, p.y, false); }

// These two settings say "off" with 1, so their boxes show the opposite of the value.
bool ShowsInverted(const std::string& name) { return name == "no_limit" || name == "no_confirm"; }

}  // namespace

ToggleBox::ToggleBox(const std::string& label, Point position)
    : box_(position.x, position.y, kBoxSize, kBoxSize), boxHitRect_(box_), label_(label) {}

int ToggleBox::WrapWidth() const { return wrapWidth_ > 0 ? wrapWidth_ : INT_MAX; }

std::string ToggleBox::GetLabelText() const {
  return labelText_.empty() ? ::GetText(label_, "", "", "") : labelText_;
}

bool ToggleBox::IsHovered() const {
  return StrictlyInside(box_, pointer_) || StrictlyInside(boxHitRect_, pointer_) ||
         StrictlyInside(labelRect_, pointer_) || StrictlyInside(extraHitRect_, pointer_);
}

Rect2D ToggleBox::GetHitRect() const {
  return Rect2D(box_.x, box_.y + 9 - labelRect_.h / 2, box_.w + labelRect_.w + 10, labelRect_.h);
}

void ToggleBox::BindSetting(const std::string& name) {
  settingName_ = name;
  isOn_ = GetSetting(name, 0) == 1;
}

void ToggleBox::OnMouseMove(int x, int y) {
  const bool was = active_ && IsHovered();
  pointer_ = Point(x, y);
  if (active_ && IsHovered() && !was) PlaySound(Button::kHoverSound, "", -1);
}

bool ToggleBox::Activate() {
  if (!active_ || !IsHighlighted()) return false;
  PlaySound(kConfirmSound, "", -1);
  isOn_ = !isOn_;
  if (!settingName_.empty()) {
    ToggleSetting(settingName_);
    isOn_ = GetSetting(settingName_, 0) == 1;
  }
  return true;
}

bool ToggleBox::OnMouseButton(int state, int button) {
  if (state != 1 || button != 1) return false;
  return Activate();
}

void ToggleBox::SetTextOffset(Point offset) {
  labelOffset_ = offset;
  labelRect_.x = box_.x + box_.w + offset.x;
  labelRect_.y = box_.y + offset.y;
}

void ToggleBox::SetPosition(Point p) {
  int x = p.x;
  mirrored_ = IsRightToLeftText() && rightAnchor_ >= 0;
  if (mirrored_) x = p.x + rightAnchor_ - box_.w;
  if (centred_) {
    const int labelWidth = static_cast<int>(GetTextSize(font_, WrapWidth(), GetLabelText()).x);
    x -= labelWidth / 2 + 17;
  }
  box_.x = x;
  box_.y = p.y;
  if (mirrored_)
    labelRect_.x = box_.x - labelRect_.w;
  else
    labelRect_.x = box_.x + box_.w + labelOffset_.x;
  labelRect_.y = box_.y + labelOffset_.y;
  boxHitRect_ = GetBoxRect();
}

Point ToggleBox::GetPosition() const {
  if (mirrored_) return Point(box_.x + box_.w - rightAnchor_, box_.y);
  return Point(box_.x, box_.y);
}

int ToggleBox::GetHeight() const {
  const float h = GetTextSize(font_, WrapWidth(), GetLabelText()).y;
  return std::max(25, static_cast<int>(std::ceil(h)));
}

void ToggleBox::Draw() {
  GL_Color c = COLOR_WHITE;
  if (!active_)
    c = kInactive;
  else if (IsHovered())
    c = kUiGold;
  DrawRectOutline(box_, 2, c, kUiDarkFill);

  if (!settingName_.empty()) {
    const int value = GetSetting(settingName_, 0);
    isOn_ = ShowsInverted(settingName_) ? value == 0 : value == 1;
  }
  if (isOn_)
    DrawRect(static_cast<float>(box_.x + 4), static_cast<float>(box_.y + 4),
             static_cast<float>(box_.w - 8), static_cast<float>(box_.h - 8), c);

  const std::string text = GetLabelText();
  int tx = mirrored_ ? box_.x - 10 - labelOffset_.x : box_.x + box_.w + 10 + labelOffset_.x;
  int ty = box_.y + labelOffset_.y;
  PointF size;
  // Mirrored, the label is placed here, so the engine's own right-to-left placement stays off.
  if (mirrored_) SetTextRightToLeft(false);
  if (wrapWidth_ <= 0) {
    ty += 6;
    size =
        mirrored_ ? PrintStringRight(font_, text, tx, ty, c) : PrintString(font_, text, tx, ty, c);
  } else {
    const PointF measured = GetTextSize(font_, wrapWidth_, text);
    ty += 16 - static_cast<int>(measured.y) / 2;
    size = mirrored_ ? PrintStringWrappedRight(font_, wrapWidth_, text, tx, ty, c)
                     : PrintStringWrapped(font_, wrapWidth_, text, tx, ty, c);
  }
  if (mirrored_) SetTextRightToLeft(true);

  const int w = static_cast<int>(size.x) + 15;
  const int h = static_cast<int>(size.y) + 8;
  const int left = mirrored_ ? tx + 8 - w : tx - 8;
  labelRect_ = Rect2D(left, ty - 6, w, h);
}
