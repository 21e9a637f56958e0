#pragma once
// The attack-order panel and its button.
//
// Stand-in: the rewards-and-battle-state issue builds the panel; until then its button takes
// no pointer and nothing is drawn.

#include <string>

class OrderOverlay {
 public:
  explicit OrderOverlay(const std::string& button) : buttonName(button) {}
  bool MouseMove(int, int) { return false; }
  void Draw() const {}

 private:
  std::string buttonName;
};
