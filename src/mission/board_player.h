#pragma once
// The mission controller: plays one mission on its own board.
//
// Stand-in: the mission-setup issue builds the mission controller. Until then it has no board
// and only remembers the two switches that the map editor sets.

#include "mission/board_manager.h"

class BoardPlayer : public BoardManager {
 public:
  // Marks the board as the map editor's test board.
  void SetEditorTest(bool editorTest) { editorTest_ = editorTest; }
  bool IsEditorTest() const { return editorTest_; }
  // Automated (enemy-only) display of a test play.
  void SetDisplayMode(bool automated) { automated_ = automated; }
  bool GetDisplayMode() const { return automated_; }
  Board* GetOwnBoard() const { return nullptr; }

 private:
  bool editorTest_ = false;
  bool automated_ = false;
};
