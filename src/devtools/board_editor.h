#pragma once
// The map editor: a board view that edits a board and can hand it to a test play.
//
// Stand-in: the map editor's tools and panels are not built yet; until then it is a board
// view that does nothing.

#include "mission/board_manager.h"

class BoardEditor : public BoardManager {
 public:
  // The "Automated Mode" check box: a test play runs the enemy only.
  bool IsAutomatedMode() const { return false; }
};
