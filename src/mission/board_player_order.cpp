// The attack-order panel of the battle screen: refreshed from the board each frame, and the
// board's attack numbers shown while the player looks at it.

#include "app/settings.h"
#include "board/board.h"
#include "mission/board_player.h"
#include "ui/gamepad.h"

bool BoardPlayer::IsOrderViewHeld() const {
  if (phase == kOver || phase == kClosed || confirmBox.IsOpen()) return false;
  return overlayKeyHeld || (IsGamepad() && gGamepad.IsRightStickDown());
}

void BoardPlayer::UpdateOrderOverlay() {
  orderOverlay.Refresh(*board, envWarning);
  orderOverlay.UpdateDisplayFade();
  const bool held = IsOrderViewHeld();
  const bool shown = orderOverlay.IsHovered() || held || orderOverlay.IsDisplayOn();
  board->SetTurnOrderHover(shown ? orderOverlay.GetFirstEnemyNumber() : -1);
  orderOverlay.SetSelected(held);
}
