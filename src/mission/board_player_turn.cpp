// The mission controller's turn controls: ending the turn, undoing a move, resetting the turn,
// and the presses on their buttons.
//
// Stand-in: the mission-flow issue builds the turn controls (the end-turn confirmation, the
// reset from the undo save, the attack-order toggle); until then the turn ends at once, a move
// is undone from the undo list and a reset does nothing.

#include "board/board.h"
#include "mission/board_player.h"
#include "units/pawn.h"

void BoardPlayer::EndTurn() {
  DeactivateUnits();
  ChangeTurn(kEnemyPhase);
}

void BoardPlayer::UndoMove() {
  if (!CanUndoMove()) return;
  Pawn* unit = board->GetPawn(undo_pawns.back());
  undo_pawns.pop_back();
  if (unit == nullptr) return;
  unit->UndoMove();
  if (unit != selected) DeselectUnit();
}

void BoardPlayer::ResetTurn() {}

bool BoardPlayer::OnTurnButtons(int state, int button) {
  if (state != 1 || button != 1) return false;
  if (iState == kDeployment) return DeploymentClick();
  if (iState != kPlayerTurn) return false;
  if (!testDrive && endTurnButton.IsHovered()) {
    DeselectUnit();
    endTurnButton.OnMouseMove(-1, -1);
    EndTurn();
  }
  if (undoButton.IsHovered()) {
    UndoMove();
    return true;
  }
  if (spaceInfo.IsHovered()) return true;
  if (resetButton.IsHovered()) {
    ResetTurn();
    resetButton.OnMouseMove(-1, -1);
  }
  return false;
}
