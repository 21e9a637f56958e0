#pragma once
// A bar with a value and a maximum: the health of units and of buildings, mountains and ice.
// The value always stays within 0..maximum.

#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"

class ValueBar {
 public:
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
  // The same, and the applied delta is kept as a change for the bar's drawing.
  int ChangeAnimated(int delta);
  // The applied deltas of the animated changes, oldest first.
  const std::vector<int>& GetChanges() const { return changes_; }

  // Drawing (value_bar_draw.cpp): one pip per point of the maximum, filled up to the value, in
  // a frame. `Draw` fits the pips into `width`; both answer the frame's rectangle. Colours on
  // the 0-255 scale.
  Rect2D Draw(Point position, int width, int height, GL_Color pip, GL_Color frame) const;
  Rect2D DrawSegments(Rect2D pips, GL_Color pip, GL_Color frame) const;

 private:
  int value_ = 0;
  int max_ = 0;
  std::vector<int> changes_;
};
