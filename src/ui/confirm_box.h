#pragma once
// The yes/no dialog that a screen embeds and polls for the player's answer.
//
// Stand-in: the value-bar-and-confirm issue builds the dialog itself. Until then it never
// opens and its answer stays pending.

#include "ui/focus_window.h"

class ConfirmBox : public FocusWindow {
 public:
  static constexpr int kPending = 2;

  // 2 while the player has not answered.
  virtual int GetResult() const { return kPending; }
};
