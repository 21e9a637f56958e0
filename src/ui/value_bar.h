#pragma once
// A bar with a value and a maximum: the health of units and of buildings, mountains and ice.
// The value always stays within 0..maximum. Animated changes are kept as short-lived change
// events (1.5 s each) so that the pips just lost or gained flash, and a previewed change blinks
// the pips it would take.

#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"

class ValueBar {
 public:
  static constexpr float kChangeSeconds = 1.5f;

  ValueBar() = default;
  // A full bar of that maximum.
  explicit ValueBar(int max) : value_(max < 0 ? 0 : max), max_(max < 0 ? 0 : max) {}
  ValueBar(int value, int max);

  int GetValue() const { return value_; }
  int GetMax() const { return max_; }
  bool IsFull() const { return value_ == max_; }
  void Fill() { value_ = max_; }
  // The smaller of the argument and the maximum (never below 0).
  void SetValue(int value);
  // Sets the maximum and clamps the value into 0..maximum.
  void SetMax(int max);
  // Adds the delta, clamped so that the value stays in 0..maximum; the delta applied.
  int Change(int delta);
  // The same, and an applied delta other than 0 starts a change event.
  int ChangeAnimated(int delta);
  // A change event of size 0: the bar flashes without a change of value.
  void FlashChange();
  // The applied deltas of the running change events, oldest first.
  const std::vector<int>& GetChanges() const { return changes_; }
  // Drops every change event.
  void ClearEvents();

  // The previewed change: a negative preview marks the top pips as about to be lost.
  void SetPreview(int amount) { preview_ = amount; }
  void AddPreview(int delta) { preview_ += delta; }
  void ClearPreview() { preview_ = 0; }
  int GetPreview() const { return preview_; }
  // -1: some change event runs. A pip index: that pip lies in the range still changing.
  bool IsSegmentChanging(int segment) const;
  // The alpha of a changing pip: 1 for the first third of its event, fading over the second,
  // 0 for the last.
  float GetSegmentFlash(int segment) const;
  // Advances the change events and retires the finished ones; every draw does it first.
  void UpdateEvents();

  // Drawing (value_bar_draw.cpp): one pip per point of the maximum, filled up to the value, in
  // a frame. `Draw` fits the pips into `width`; both answer the frame's rectangle. Colours on
  // the 0-255 scale.
  Rect2D Draw(Point position, int width, int height, GL_Color pip, GL_Color frame);
  Rect2D DrawSegments(Rect2D pips, GL_Color pip, GL_Color frame);

 private:
  struct ChangeEvent {
    int amount;  // minus the applied delta: a loss of 2 is 2
    AnimTracker tracker;
  };
  void StartEvent(int amount);

  int value_ = 0;
  int max_ = 0;
  int preview_ = 0;
  int pending_ = 0;  // the sum of the running events' amounts
  std::vector<int> changes_;
  std::vector<ChangeEvent> events_;
};
