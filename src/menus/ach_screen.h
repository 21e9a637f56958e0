#pragma once
// The achievements window: every squad's and the general achievements, page by page.
//
// Stand-in: the achievements window is not built yet. Until then Populate leaves it closed: an
// open window takes every event, and this one would have nothing to show and no way out.

#include "ui/focus_window.h"

class AchScreen : public FocusWindow {
 public:
  // Fills the window for the mode (0: from the in-game menu) and opens it.
  void Populate(int /*mode*/) {}
};
