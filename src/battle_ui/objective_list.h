#pragma once
// The objectives panel of a mission: the turns left and one line per objective.
//
// Stand-in: the objectives issue builds the panel; until then it keeps its lines and draws a
// plain box with one bar per line.

#include <string>
#include <vector>

#include "core/geometry.h"

class ObjectiveList {
 public:
  struct Line {
    std::string text;
    int state = 0;
    int value = 0;
    int flag = 0;
    int extra = 0;
  };

  void Clear() { lines.clear(); }
  void SetTurnsLeft(int turns) { turnsLeft = turns; }
  int GetTurnsLeft() const { return turnsLeft; }
  void AddObjective(const std::string& text, int state, int value, int flag, int extra) {
    lines.push_back({text, state, value, flag, extra});
  }
  const std::vector<Line>& GetLines() const { return lines; }
  // Stand-in: the objectives issue gives the two final-mission flags their titles and layout
  // (A: the lava board, B: the first board of the final mission); until then they are kept.
  void SetFinalMissionA(bool on) { finalA = on; }
  void SetFinalMissionB(bool on) { finalB = on; }
  bool IsFinalMissionA() const { return finalA; }
  bool IsFinalMissionB() const { return finalB; }
  // True when the pointer is over the panel.
  bool OnMouseMove(int x, int y) { return rect.Contains(x, y, false); }
  void Draw() const;

 private:
  std::vector<Line> lines;
  int turnsLeft = -1;
  bool finalA = false;
  bool finalB = false;
  Rect2D rect{1000, 120, 260, 120};
};
