#pragma once
// The notice that leaving an island opened a new island (and its corporation) for later runs:
// a titled panel over the darkened screen, the island's and the corporation's names, and a
// Continue button hanging below the panel. A press outside the panel, on Continue, or gamepad
// button 0 closes it.

#include "core/geometry.h"
#include "core/point.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class UnlockWindow : public FocusWindow {
 public:
  UnlockWindow();

  // Opens the notice for island 1 to 3.
  void Show(int island);
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;

  int GetIndex() const { return index; }
  const Rect2D& GetPanelRect() const { return panelRect; }
  KaijuContinue& GetContinueButton() { return continueButton; }

 private:
  int index = -1;
  Point pointer{-1, -1};
  Rect2D panelRect{-1, -1, 0, 0};
  KaijuContinue continueButton{"victory_done"};
};
