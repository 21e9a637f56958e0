#pragma once
// The check box of option screens and dialogs: a 25 x 25 box with its label beside it. A left
// press on the box or its label toggles it (Activate).
//
// Stand-in: the option-controls work builds the whole check box (a bound setting, wrapped and
// right-to-left labels, extra hit areas, its height in a list). This least form has what the
// confirm dialog needs: a label, a position, a font, the checked state, hover and a left press.

#include <string>

#include "core/geometry.h"
#include "core/point.h"
#include "ui/options_item.h"

class ToggleBox : public OptionsItem {
 public:
  static constexpr int kBoxSize = 25;

  ToggleBox(const std::string& label, Point position);

  void OnMouseMove(int x, int y) override;
  // Hovered while active, or the screen's selected item.
  bool IsHighlighted() const override { return (active_ && IsHovered()) || selected_; }
  // Flips the box when it is active and highlighted; answers whether it flipped.
  bool Activate() override;
  void Draw() override;
  void SetFont(int font) override { font_ = font; }
  bool IsActive() const override { return active_; }
  Point GetPosition() const override { return Point(box_.x, box_.y); }

  // A left press (state 1, button 1) activates; every other mouse event is ignored.
  bool OnMouseButton(int state, int button);

  // Centred: `position.x` is the centre of box and label together.
  void SetPosition(Point position);
  void SetChecked(bool on) { isOn_ = on; }
  bool IsChecked() const { return isOn_; }
  void SetActive(bool active) { active_ = active; }
  // The pointer strictly inside the box or the label's area.
  bool IsHovered() const;
  Rect2D GetBoxRect() const { return box_; }
  std::string GetLabelText() const;

 protected:
  void OnSetPosition(Point position) override { SetPosition(position); }

 private:
  Rect2D box_;
  Rect2D labelRect_{-1, -1, 0, 0};
  bool isOn_ = false;
  Point pointer_;
  std::string label_;
  int font_ = 12;
  bool active_ = true;
};
