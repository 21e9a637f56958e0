#pragma once
// The check box of option screens and dialogs: a 25 x 25 box with its label beside it, usually
// bound to an integer setting, which it reads at every draw and toggles when clicked. The box,
// its label and an optional extra area take the pointer; the gamepad's confirm button reaches it
// through the screen's Activate of its selected item. In a right-to-left language a box with a
// right anchor is mirrored: the label stands to the left of the box.

#include <string>

#include "core/geometry.h"
#include "core/point.h"
#include "ui/options_item.h"

class ToggleBox : public OptionsItem {
 public:
  static constexpr int kBoxSize = 25;
  static constexpr const char* kConfirmSound = "/ui/general/button_confirm";

  // The box at `position`; `label` is a text key.
  ToggleBox(const std::string& label, Point position);

  // OptionsItem.
  void OnMouseMove(int x, int y) override;
  // Hovered while active, or the screen's selected item.
  bool IsHighlighted() const override { return (active_ && IsHovered()) || selected_; }
  // Flips the box when it is active and highlighted (and toggles its setting); answers whether
  // it flipped.
  bool Activate() override;
  void Draw() override;
  void SetFont(int font) override { font_ = font; }
  void SetTextOffset(Point offset) override;
  bool IsActive() const override { return active_; }
  Point GetPosition() const override;
  // The label's height in its font and wrap width, rounded up; at least 25.
  int GetHeight() const override;

  // Centred (the default): `position.x` is the centre of box and label together.
  void SetPosition(Point position);
  // A left press (state 1, button 1) activates; answers whether the box flipped.
  bool OnMouseButton(int state, int button);

  // Binds the box to an integer setting and reads it.
  void BindSetting(const std::string& name);
  void SetChecked(bool on) { isOn_ = on; }
  bool IsChecked() const { return isOn_; }
  void SetActive(bool active) { active_ = active; }
  void SetCentred(bool centred) { centred_ = centred; }
  // 0 or more: mirrored in a right-to-left language, the box ending at position.x + anchor.
  void SetRightAnchor(int anchor) { rightAnchor_ = anchor; }
  // An extra area that counts as the box.
  void SetExtraHitRect(const Rect2D& rect) { extraHitRect_ = rect; }
  // Shown in place of the label key's text when not empty.
  void SetLabelText(const std::string& text) { labelText_ = text; }
  std::string GetLabelText() const;
  // The pointer strictly inside the box, its label or the extra area.
  bool IsHovered() const;
  Rect2D GetBoxRect() const { return box_; }
  // The row a screen highlights: box and label.
  Rect2D GetHitRect() const;
  Rect2D GetLabelRect() const { return labelRect_; }
  bool IsMirrored() const { return mirrored_; }

 protected:
  void OnSetPosition(Point position) override { SetPosition(position); }

 private:
  int WrapWidth() const;

  Rect2D box_;
  Rect2D labelRect_{-1, -1, 0, 0};
  Rect2D boxHitRect_;
  bool isOn_ = false;
  Point pointer_;
  std::string label_;
  std::string labelText_;
  int font_ = 12;
  Point labelOffset_{0, 0};
  bool active_ = true;
  bool centred_ = true;
  std::string settingName_;
  Rect2D extraHitRect_{0, 0, 0, 0};
  int rightAnchor_ = -1;
  bool mirrored_ = false;
};
