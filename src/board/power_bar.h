#pragma once
// The grid power bar as the board's buildings see it: the grid-defence roll of a hit and the
// pulse of the pips a preview would take. The battle interface's bar derives from it; without a
// bar every hit is taken.

class PowerBar {
 public:
  virtual ~PowerBar() = default;

  // True when the hit of `damage` is taken, false when the grid resists it.
  virtual bool RollResist(int) { return true; }
  // The pulse of the pips about to be lost, between 0.2 and 0.8; a steady middle value without
  // the battle interface's bar.
  virtual float GetPulse() const { return 0.5f; }
};
