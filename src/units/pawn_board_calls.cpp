// The operations the board calls on a unit whose full rules come with the unit's turn: each
// records its call and keeps the least state the board reads.
#include "board/board.h"
#include "units/pawn.h"

void Pawn::Update() {
  idleTracker.Update();
  deathTracker.Update();
  pulseTracker.Update();
  boostTracker.Update();
  for (Animation& a : animations) a.Update();
  UpdateMovement();
  if (killed && board && !pushTracker.active) HandleDeath();
  if (deathEffectPlayed && board && !board->IsBoardBusyForUnits()) PlayDeathEffect();
}

bool Pawn::ApplyTurnEffects(int phase) {
  boardCalls.push_back("ApplyTurnEffects " + std::to_string(phase));
  return false;
}

void Pawn::GrantDoubleShot() { boardCalls.push_back("GrantDoubleShot"); }

GL_Color Pawn::TakePingColor() {
  const GL_Color c = pendingPing;
  pendingPing = COLOR_NONE;
  return c;
}
