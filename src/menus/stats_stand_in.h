#pragma once
// Stand-in: the statistics window (StatScreen) is not built yet. Until then the title's
// Statistics entry opens this least window: a panel with its title that any click, Escape, the
// back key or gamepad B closes.

#include "ui/focus_window.h"

class StatsStandIn : public FocusWindow {
 public:
  void Draw() override;
  void OnMouseButton(int state, int button) override;
  void OnGamepadButton(int state, int button) override;
  void OnKey(int state, int key) override;
};
