/*
 * Compares two unit states and wipes the status flags; the header's equality test is just the
 * inverse of the comparison here.
 */
#include "units/pawn_state.h"

bool PawnState::operator!=(const PawnState& o) const {
  return bFrozen != o.bFrozen || bAcid != o.bAcid || bGuard != o.bGuard ||
         bForceField != o.bForceField || bOnFire != o.bOnFire ||
         health.GetValue() != o.health.GetValue();
}

void PawnState::Clear() {
  bOnFire = bFrozen = bGuard = bAcid = bForceField = bBoosted = bInjured = bInfected = false;
  health.ClearEvents();
}
