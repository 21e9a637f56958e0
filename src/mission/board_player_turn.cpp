// The turn controls: end turn, undo move and reset turn.
//
// Stand-in: the mission-flow issue builds this file (the controls' layout, clicks and
// confirmations); until then the battle screen draws the three buttons where their layout puts
// them, and the gamepad form as its panel, and a loaded turn reset takes its count and bonus.

#include <algorithm>

#include "app/settings.h"
#include "board/board.h"
#include "mission/board_player.h"
#include "ui/gamepad.h"
#include "units/pawn.h"

void BoardPlayer::LayoutTurnControls() {
  if (IsGamepad()) {
    DrawGamepadTurnPanel();
  } else if (iState == kPlayerTurn && !testDrive) {
    endTurnButton.Draw();
    undoButton.Draw();
    resetButton.Draw();
  }
}

void BoardPlayer::AfterTurnReset() {
  iUndoTurn = std::max(iUndoTurn - 1, 0);
  for (Pawn* unit : board->GetPawnList()) unit->ApplyResetBonus();
}
