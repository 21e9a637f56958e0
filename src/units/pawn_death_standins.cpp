// Least forms of the death steps the per-frame update runs, until the death rules land: each
// records its call.
#include "units/pawn.h"

void Pawn::HandleDeath() {
  boardCalls.push_back("HandleDeath");
  killed = false;
}

void Pawn::PlayDeathEffect() {
  boardCalls.push_back("PlayDeathEffect");
  deathEffectPlayed = false;
}
