#pragma once
// The grid power bar as the board's buildings see it: the grid-defence roll of a hit and the
// pulse of the pips a preview would take. The battle interface's bar derives from it; without a
// bar every hit is taken.
//
// Stand-in: the grid-power issue builds the bar (its pips, hover and tooltip); until then it
// is a plain value bar that takes no pointer.

#include "ui/value_bar.h"

class PowerBar : public ValueBar {
 public:
  PowerBar() = default;
  PowerBar(int value, int max) : ValueBar(value, max) {}
  virtual ~PowerBar() = default;

  // True when the hit of `damage` is taken, false when the grid resists it.
  virtual bool RollResist(int) { return true; }
  // The pulse of the pips about to be lost, between 0.2 and 0.8; a steady middle value without
  // the battle interface's bar.
  virtual float GetPulse() const { return 0.5f; }
  // Hover of the bar; true when the pointer is over it.
  virtual bool MouseMove(int, int) { return false; }
  bool IsEmpty() const { return GetValue() <= 0; }
};
