// Least form of the start of a unit's turn, until the turn rules are built: it records its
// call and keeps the turns left.
#include "units/pawn.h"

void Pawn::StartTurn(int turnsRemaining) {
  boardCalls.push_back("StartTurn " + std::to_string(turnsRemaining));
  iTurnsRemaining = turnsRemaining;
}
