#pragma once
// A bar with a value and a maximum: the health of units and of buildings, mountains and ice, a
// pilot's experience, the grid power. Changes keep the value within 0..maximum; only SetValue
// may store a value below 0. Animated changes are kept as short-lived change events (1.5 s
// each) so that the pips just lost or gained flash, and a previewed change blinks the pips it
// would take. The grid-power bar derives from it and answers its own maximum.

#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"

class ValueBar {
 public:
  static constexpr float kChangeSeconds = 1.5f;

  // Every construction restarts the blink shared by all bars (bar_blink.h).
  ValueBar();
  // A full bar of that maximum.
  explicit ValueBar(int max);
  // The value is clamped into 0..maximum.
  ValueBar(int value, int max);
  virtual ~ValueBar() = default;
  ValueBar(const ValueBar&) = default;
  ValueBar& operator=(const ValueBar&) = default;

  int GetValue() const { return value_; }
  virtual int GetMax() const { return max_; }
  bool IsFull() const { return value_ == max_; }
  bool IsEmpty() const { return value_ == 0; }
  // value / maximum; 0 while the maximum is 0 or less.
  float GetFraction() const;
  // value = maximum; answers it.
  int Fill();
  // The smaller of the argument and the maximum, with no lower bound; answers it.
  int SetValue(int value);
  // Sets the maximum and clamps the value into 0..maximum.
  void SetMax(int max);
  // Adds the delta, clamped so that the value stays in 0..maximum; the delta applied.
  virtual int Change(int delta);
  // The same, and an applied delta other than 0 starts a change event.
  int ChangeAnimated(int delta);
  // A change event of size 0: the bar flashes without a change of value.
  void FlashChange();
  // The applied deltas of the running change events, oldest first.
  const std::vector<int>& GetChanges() const { return changes_; }
  // The sum of the running events' amounts: above 0 a net loss still shows, below 0 a gain.
  int GetPending() const { return pending_; }
  // Drops every change event and forgets their sum.
  void ClearEvents();
  // Drops every change event and keeps their sum.
  void DropEvents();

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

  // Drawing (value_bar_draw.cpp): one pip per point of GetMax, filled up to the value, in a
  // frame. `Draw` fits the pips into `width` (into 160 from a maximum of 13 on); both answer
  // the frame's rectangle. Colours on the 0-255 scale.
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
