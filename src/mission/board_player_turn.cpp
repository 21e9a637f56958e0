// The turn controls: end turn, undo move and reset turn.
//
// Stand-in: the mission-flow issue builds this file (the controls' layout, clicks and
// confirmations); until then the battle screen draws the three buttons where their layout puts
// them, and the gamepad form as its panel.

#include "app/settings.h"
#include "mission/board_player.h"
#include "ui/gamepad.h"

void BoardPlayer::LayoutTurnControls() {
  if (IsGamepad()) {
    DrawGamepadTurnPanel();
  } else if (iState == kPlayerTurn && !testDrive) {
    endTurnButton.Draw();
    undoButton.Draw();
    resetButton.Draw();
  }
}
