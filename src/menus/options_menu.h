#pragma once
// The options screen, opened from the main menu and from the in-game menu.
//
// Stand-in: the options window is not built yet. Until then it never opens: an open window
// takes every event, and this one would have nothing to show and no way out.

#include "ui/focus_window.h"

class OptionsMenu : public FocusWindow {
 public:
  OptionsMenu() { SetSilent(true); }
  void Open() override {}
  // The pending action code, reset by taking it; -1 for none.
  virtual int TakeAction() { return -1; }
};
