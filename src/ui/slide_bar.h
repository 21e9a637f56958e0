#pragma once
// The horizontal slider of option screens: a value from 0 to 1 shown as a knob on a track. The
// mouse drags the knob or clicks it to a place on the track; while the bar is the screen's
// selected item the gamepad triggers push the knob (160 pixels a second at normal speed). The
// owning screen sets the value when it opens and reads it back to apply it; the knob follows
// the value at the next draw.

#include <string>

#include "core/geometry.h"
#include "core/point.h"
#include "ui/options_item.h"

class SlideBar : public OptionsItem {
 public:
  static constexpr const char* kConfirmSound = "/ui/general/button_confirm";

  explicit SlideBar(Point position);

  // OptionsItem.
  void OnMouseMove(int x, int y) override;
  bool IsHighlighted() const override { return knobHovered_ || trackHovered_ || selected_; }
  // Also moves the knob while a trigger is held (gamepad mode, selected).
  void Draw() override;
  void SetFont(int font) override { font_ = font; }
  bool IsActive() const override { return enabled_; }
  Point GetPosition() const override { return Point(track_.x, track_.y - 32); }
  bool ShowsSelectionBar() const override { return true; }
  // Only while selected: the right trigger (22) pushes right, the left one (23) left.
  void OnGamepadButton(int state, int button, int index) override;
  bool CanToggle() const override { return true; }
  bool IsAdjustable() const override { return true; }

  // The track moves to `p`; a width or height set before takes effect here.
  void SetPosition(Point p);
  void SetFraction(float fraction) { fraction_ = fraction; }
  float GetFraction() const { return fraction_; }
  // A disabled bar ignores the pointer and draws grey.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  Rect2D GetRect() const { return track_; }
  Rect2D GetKnobRect() const { return knob_; }
  int GetKnobMinX() const { return knobMinX_; }
  int GetKnobMaxX() const { return knobMaxX_; }
  // A text key drawn centred under the track; empty for none.
  void SetLabel(const std::string& label) { label_ = label; }

  // A left press at the pointer: on the knob it starts a drag; elsewhere on the track the knob
  // jumps there first. Answers whether the bar is enabled.
  bool OnPress(int x, int y);
  // Ends a drag (with the confirm sound).
  void OnRelease();
  bool IsDragging() const { return dragging_; }

 protected:
  void OnSetWidth(int width) override { track_.w = width; }
  void OnSetHeight(int height) override { track_.h = height; }
  void OnSetPosition(Point position) override { SetPosition(position); }

 private:
  // The knob's x clamped to its travel, and the value that puts it there.
  void MoveKnobTo(int x);
  void PlaceKnobFromFraction();

  Rect2D track_;
  Rect2D knob_;
  int knobMinX_ = 0;
  int knobMaxX_ = 0;
  float fraction_ = 0.0f;
  bool enabled_ = true;
  bool knobHovered_ = false;
  bool trackHovered_ = false;
  bool dragging_ = false;
  Point dragPointerStart_;
  Point dragKnobStart_;
  Point lastPointer_;
  int padDirection_ = 0;
  float padTravel_ = 0.0f;
  int padStartX_ = 0;
  int font_ = 12;
  std::string label_;
};
