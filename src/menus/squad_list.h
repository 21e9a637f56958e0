#pragma once
// The squad list window: the owner opens it, draws it and passes it input while it is open,
// and takes the chosen squad index afterwards.
//
// Stand-in: the squad list window with its squad cards, coins and purchases is not built yet.
// Until then this is a plain column of the squads the current profile has unlocked (0 to 15),
// one text button each: a click, or A on the highlighted
// entry, chooses that squad and closes the window; Escape, the back key and B close it.

#include <vector>

#include "core/geometry.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class SquadList : public FocusWindow {
 public:
  SquadList() = default;

  // Lists the unlocked squads again; nothing chosen.
  void Open() override;
  // The chosen squad, -1 for none; cleared by taking it.
  int TakeChoice();

  void Draw() override;
  void OnMouseMove(int x, int y) override;
  void OnMouseButton(int state, int button) override;
  void OnGamepadButton(int state, int button) override;
  void OnKey(int state, int key) override;

  const std::vector<int>& GetSquads() const { return squads_; }
  // The entry's rectangle as last laid out.
  Rect2D GetEntryRect(int index) const;

 private:
  void Choose(int index);

  std::vector<int> squads_;
  std::vector<KaijuButton> buttons_;
  int chosen_ = -1;
  int padSelected_ = 0;
};
