#pragma once
// The current squad's three achievements, as the in-game menu's timeline panel shows them.
//
// Stand-in: the squad panel of the campaign map draws the achievements; until it is built this
// panel has no achievements to show, draws nothing and keeps only its highlight. Its coin row
// (DrawCoins) is drawn, without the squad's island-victory table.

#include "core/point.h"

class SquadAchievementPanel {
 public:
  explicit SquadAchievementPanel(int mode) : mode_(mode) {}

  // Reads the current squad's achievements again.
  void Rebuild() {}
  // The gamepad highlight: achievement 0..2, -1 for none.
  void SetHighlight(int index) { highlight_ = index; }
  int GetHighlight() const { return highlight_; }
  int GetMode() const { return mode_; }
  void Draw(Point /*position*/, int /*spacing*/) {}
  void DrawFrame(Point /*position*/) {}
  void DrawTooltip(Point /*position*/, bool /*leftOf*/) {}
  void OnMouseMove(int /*x*/, int /*y*/) {}
  // A squad's coin row (the squad list): a 160 x 11 frame at the point and, from the point +
  // (75, -9), one small coin 25 apart for each of the squad's three achievements, lit when the
  // current profile has it (none for the secret squad). Stand-in: the squad's island-victory
  // table after the coins waits for the campaign map's squad panel. Drawn in
  // menus/squad_list_coins.cpp.
  void DrawCoins(int squad, Point point) const;

 private:
  int mode_;
  int highlight_ = -1;
};
